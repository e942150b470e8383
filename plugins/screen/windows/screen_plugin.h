#pragma once

#include "engine/engine.h"

#ifdef __cplusplus
extern "C" {
#endif

// Registers the screen plug-in (displays, their work areas, the cursor position) under the
// registration name "ScreenPlugin"; it serves the channel of plugins/screen/screen_protocol.h.
void ScreenPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);

#ifdef __cplusplus
}
#endif
