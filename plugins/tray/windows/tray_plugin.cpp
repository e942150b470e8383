#include "plugins/tray/windows/tray_plugin.h"

#include "plugins/tray/windows/tray_icon.h"

void TrayPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  using plugins::tray::TrayIcon;
  if (registrar == nullptr) {
    return;
  }
  try {
    TrayIcon* tray = TrayIcon::create(registrar);
    if (tray == nullptr) {
      return;
    }
    PimletPluginRegistrarSetDestructionCallback(
        registrar, [](void* userData) noexcept { delete static_cast<TrayIcon*>(userData); }, tray);
  } catch (...) {
    // Out of memory: the channel stays unserved and the app's calls fail as not implemented.
  }
}
