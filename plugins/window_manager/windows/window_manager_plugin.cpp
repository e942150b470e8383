#include "plugins/window_manager/windows/window_manager_plugin.h"

#include "plugins/window_manager/windows/window_manager.h"

void WindowManagerPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  using plugins::window_manager::WindowManager;
  if (registrar == nullptr) {
    return;
  }
  try {
    auto* plugin = new WindowManager(registrar);
    PimletPluginRegistrarSetDestructionCallback(
        registrar, [](void* userData) noexcept { delete static_cast<WindowManager*>(userData); },
        plugin);
  } catch (...) {
    // Out of memory: the channel stays unserved and the app's calls fail as not implemented.
  }
}
