#pragma once

#include "engine/engine.h"

#ifdef __cplusplus
extern "C" {
#endif

// Registers the window-management plug-in under the registration name "WindowManagerPlugin"; it
// serves the channel of plugins/window_manager/window_manager_protocol.h on the top-level window
// that holds the engine's view.
void WindowManagerPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);

#ifdef __cplusplus
}
#endif
