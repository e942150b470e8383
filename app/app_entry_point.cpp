// The app library's one exported entry point, which the engine finds by name.
#include "app/pimlet/main.h"
#include "engine/app_abi.h"

extern "C" PIMLET_APP_EXPORT PimletResult pimlet_app_main(const PimletEngineApi* api, int32_t,
                                                          const char* const*) noexcept {
  return app::startPimletApp(api);
}
