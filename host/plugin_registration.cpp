/*
 * Registers the host's platform plug-ins with one engine. A fixed table pairs each plug-in's
 * registrar name with its registration function, and RegisterAllPlugins walks it in order. For
 * each entry it fetches the registrar of that name from the engine and passes it to the function.
 */
#include "host/plugin_registration.h"

#include <array>

#include "plugins/idle/windows/idle_plugins.h"
#include "plugins/screen/windows/screen_plugin.h"
#include "plugins/tray/windows/tray_plugin.h"
#include "plugins/window_manager/windows/window_manager_plugin.h"

namespace host {

namespace {

// One table entry; `name` is the key passed to PimletEngineGetPluginRegistrar, so each plug-in
// gets the registrar of its own name.
struct PluginRegistration {
  const char* name;
  void (*register_with_registrar)(PimletPluginRegistrar* registrar);
};

// The app reaches the screen, tray and window manager; the others are registered and idle.
constexpr std::array kPlugins{
    PluginRegistration{"AudioPlaybackPlugin", AudioPlaybackPluginRegisterWithRegistrar},
    PluginRegistration{"CloudDocumentStorePlugin", CloudDocumentStorePluginRegisterWithRegistrar},
    PluginRegistration{"NetworkConnectivityPlugin", NetworkConnectivityPluginRegisterWithRegistrar},
    PluginRegistration{"FileSelectorPlugin", FileSelectorPluginRegisterWithRegistrar},
    PluginRegistration{"CloudAuthPlugin", CloudAuthPluginRegisterWithRegistrar},
    PluginRegistration{"CloudCorePlugin", CloudCorePluginRegisterWithRegistrar},
    PluginRegistration{"CloudStoragePlugin", CloudStoragePluginRegisterWithRegistrar},
    PluginRegistration{"TimeZonePlugin", TimeZonePluginRegisterWithRegistrar},
    PluginRegistration{"ScreenPlugin", ScreenPluginRegisterWithRegistrar},
    PluginRegistration{"TrayPlugin", TrayPluginRegisterWithRegistrar},
    PluginRegistration{"UrlLauncherPlugin", UrlLauncherPluginRegisterWithRegistrar},
    PluginRegistration{"WindowManagerPlugin", WindowManagerPluginRegisterWithRegistrar},
};

}  // namespace

// Visits all twelve entries in table order, once per call; calling it twice on the same engine
// registers each plug-in twice.
void RegisterAllPlugins(PimletEngineHandle* engine) {
  for (const PluginRegistration& plugin : kPlugins) {
    // The registrar is handed over as the engine returns it, without a null check, so each
    // registration function receives whatever the engine gives for that name.
    plugin.register_with_registrar(PimletEngineGetPluginRegistrar(engine, plugin.name));
  }
}

}  // namespace host
