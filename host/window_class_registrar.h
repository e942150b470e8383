#pragma once

#include <windows.h>

namespace host {

// The host's one window class, registered by the first window creation and unregistered when the
// last window object is gone. Process-wide: made on first use and never freed.
class WindowClassRegistrar {
 public:
  static WindowClassRegistrar& Instance();

  static constexpr const wchar_t* kClassName = L"PIMLET_HOST_WINDOW";

  // Registers the class unless it is registered; a failed registration shows as a failed
  // window creation.
  void EnsureRegistered();
  void Unregister();

 private:
  WindowClassRegistrar() = default;

  bool class_registered = false;
};

}  // namespace host
