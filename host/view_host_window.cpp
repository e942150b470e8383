/*
 * Hosts the engine's view inside the main window. OnWindowCreated creates the view controller at
 * the client size, registers plug-ins, embeds the view window and wires the overlay. It then asks
 * for a frame, whose callback reveals the window. HandleMessage gives the overlay, then the
 * engine, then the base class each message in turn. Destruction and window teardown both release
 * the overlay before the view controller.
 */
#include "host/view_host_window.h"

#include "host/engine_project_descriptor.h"
#include "host/plugin_registration.h"

namespace host {

// Keeps its own copy of the project, so the caller's project need not outlive the window.
ViewHostWindow::ViewHostWindow(const EngineProject& project) : project(project) {}

ViewHostWindow::~ViewHostWindow() {
  // The overlay lets go first, then the view controller, while both objects still exist: the
  // engine's shutdown sends messages to this window's handler, which reads them.
  overlay.DetachFromView();
  overlay.UnbindChannel();
  view_controller.Reset();
}

bool ViewHostWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) {
    return false;
  }
  const RECT bounds = ClientBounds();
  const EngineProjectDescriptor descriptor(project);
  // The engine's view is created at the current client size; AttachContent below keeps it matched
  // to later sizes.
  view_controller.Reset(PimletViewControllerCreate(bounds.right - bounds.left,
                                                   bounds.bottom - bounds.top, descriptor.Get()));
  PimletEngineHandle* const engine = PimletViewControllerGetEngine(view_controller.Get());
  PimletView* const view = PimletViewControllerGetView(view_controller.Get());
  // A false return here makes CreateHidden fail, and RunPimlet then exits with 1.
  if (engine == nullptr || view == nullptr) {
    return false;
  }
  RegisterAllPlugins(engine);
  const HWND view_window = PimletViewGetWindow(view);
  AttachContent(view_window);
  // The overlay channel is served on the messenger of this engine; UnbindChannel must run before
  // the controller is reset.
  overlay.BindChannel(PimletEngineGetMessenger(engine));
  overlay.AttachToView(view_window);
  overlay.AttachToPresentation(view);
  // `this` is the user data given back to RevealOnFrame, so the window is shown only once the
  // engine has produced a frame.
  PimletEngineSetNextFrameCallback(engine, &ViewHostWindow::RevealOnFrame, this);
  // Requests a frame so that the next-frame callback has one to follow.
  PimletViewControllerForceRedraw(view_controller.Get());
  return true;
}

LRESULT ViewHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                      LPARAM lparam) noexcept {
  if (message == WM_NCHITTEST) {
    // Hit tests are answered here only while click-through is on; otherwise they continue to the
    // engine and the base handler.
    if (const std::optional<LRESULT> hit = overlay.HitTestTopLevel(window, lparam)) {
      return *hit;
    }
  }
  if (view_controller) {
    LRESULT result = 0;
    // A nonzero return means the engine or a plug-in consumed the message and `result` holds its
    // answer.
    if (PimletViewControllerHandleTopLevelWindowProc(view_controller.Get(), window, message, wparam,
                                                     lparam, &result) != 0) {
      return result;
    }
  }
  // Font changes not consumed above reload the engine's system fonts, then still reach the base
  // handler.
  if (message == WM_FONTCHANGE && view_controller) {
    PimletEngineReloadSystemFonts(PimletViewControllerGetEngine(view_controller.Get()));
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

// Runs from Win32Window::Teardown, which is reached on WM_DESTROY and at the start of
// CreateHidden, so it may run with no controller held.
void ViewHostWindow::OnWindowDestroyed() {
  overlay.DetachFromView();
  // The channel and the alpha floor belong to the engine, which goes with the view controller.
  overlay.UnbindChannel();
  view_controller.Reset();
  Win32Window::OnWindowDestroyed();
}

void ViewHostWindow::RevealOnFrame(void* user_data) noexcept {
  // `user_data` is the window registered in OnWindowCreated.
  static_cast<ViewHostWindow*>(user_data)->Reveal();
}

}  // namespace host
