/* The layout facts of the app table that a C and a C++ compiler must agree on. */
#ifndef PIMLET_TESTS_ENGINE_APP_ABI_LAYOUT_H_
#define PIMLET_TESTS_ENGINE_APP_ABI_LAYOUT_H_

#include <stddef.h>

#include "engine/app_abi.h"

#define PIMLET_APP_ABI_LAYOUT(X)                        \
  X(sizeof(PimletEngineApi))                            \
  X(offsetof(PimletEngineApi, engine))                  \
  X(offsetof(PimletEngineApi, post_task))               \
  X(offsetof(PimletEngineApi, set_app_callbacks))       \
  X(offsetof(PimletEngineApi, send_message))            \
  X(offsetof(PimletEngineApi, exit_process))            \
  X(sizeof(PimletAppCallbacks))                         \
  X(offsetof(PimletAppCallbacks, user_data))            \
  X(offsetof(PimletAppCallbacks, on_lifecycle_changed)) \
  X(sizeof(PimletWindowMetrics))                        \
  X(offsetof(PimletWindowMetrics, device_pixel_ratio))  \
  X(sizeof(PimletPointerEvent))                         \
  X(offsetof(PimletPointerEvent, x))                    \
  X(offsetof(PimletPointerEvent, timestamp_us))         \
  X(offsetof(PimletEngineApi, get_vsync_timing))        \
  X(sizeof(PimletVsyncTiming))                          \
  X(offsetof(PimletVsyncTiming, phase_us))

#ifdef __cplusplus
extern "C" {
#endif

/* The layout facts in the order of PIMLET_APP_ABI_LAYOUT, as the C compiler sees them. */
size_t pimletAppAbiLayoutInC(size_t index);
size_t pimletAppAbiLayoutCountInC(void);

#ifdef __cplusplus
}
#endif

#endif
