#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {

class WindowsEngine;

// What a plug-in registers with under its name: the engine's messenger and view, delegates for
// the top-level window's messages (kept by the engine, in registration order) and one callback
// for the engine's shutdown.
class PluginRegistrar {
 public:
  PluginRegistrar(WindowsEngine& engine, std::string name)
      : _engine(engine), _name(std::move(name)) {}
  PluginRegistrar(const PluginRegistrar&) = delete;
  PluginRegistrar& operator=(const PluginRegistrar&) = delete;

  WindowsEngine& engine() const { return _engine; }
  const std::string& name() const { return _name; }

  void setDestructionCallback(PimletVoidCallback callback, void* userData);
  // Calls the destruction callback once, if there is one.
  void runDestructionCallback();

 private:
  WindowsEngine& _engine;
  std::string _name;
  PimletVoidCallback _destruction = nullptr;
  void* _destructionData = nullptr;
};

}  // namespace engine
