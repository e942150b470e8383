#pragma once

#include "host/engine_project.h"
#include "host/overlay_controller.h"
#include "host/owned_view_controller.h"
#include "host/win32_window.h"

namespace host {

// The main window: embeds the engine's view, registers the plug-ins, serves the overlay channel and
// shows itself when the engine has rendered its first frame. The overlay answers top-level hit
// tests first; every other message reaches the engine and its plug-ins before the base handling.
class ViewHostWindow : public Win32Window {
 public:
  explicit ViewHostWindow(const EngineProject& project);
  ~ViewHostWindow() override;

  OverlayController& Overlay() { return overlay; }
  PimletViewController* ViewController() const { return view_controller.Get(); }

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool OnWindowCreated() override;
  void OnWindowDestroyed() override;

 private:
  static void RevealOnFrame(void* user_data) noexcept;

  EngineProject project;
  OwnedViewController view_controller;
  OverlayController overlay;
};

}  // namespace host
