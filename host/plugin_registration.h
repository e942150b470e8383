#pragma once

#include "engine/engine.h"

namespace host {

// Registers every platform plug-in with the engine, each through the registrar of its name.
void RegisterAllPlugins(PimletEngineHandle* engine);

}  // namespace host
