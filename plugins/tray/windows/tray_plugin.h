#pragma once

#include "engine/engine.h"

#ifdef __cplusplus
extern "C" {
#endif

// Registers the system-tray plug-in (one icon with its tooltip and context menu) under the
// registration name "TrayPlugin"; it serves the channel of plugins/tray/tray_protocol.h.
void TrayPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);

#ifdef __cplusplus
}
#endif
