/*
 * Keeps one destruction callback with its user data; running it clears it first, so a second or
 * re-entrant run does nothing.
 */
#include "engine/windows/plugin_registrar.h"

namespace engine {

void PluginRegistrar::setDestructionCallback(PimletVoidCallback callback, void* userData) {
  _destruction = callback;
  _destructionData = userData;
}

void PluginRegistrar::runDestructionCallback() {
  PimletVoidCallback callback = _destruction;
  _destruction = nullptr;
  if (callback != nullptr) {
    callback(_destructionData);
  }
}

}  // namespace engine
