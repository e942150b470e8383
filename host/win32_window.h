#pragma once

#include <windows.h>

#include <string>

namespace host {

// A DPI-aware top-level window bound to its object: created hidden at a position and size in
// logical units scaled by the DPI of the monitor at the origin. It keeps one child window filling
// its client area and gives derived classes hooks for messages, creation and destruction.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Destroys any window this object has, then creates a new one, hidden. False when the window
  // cannot be made or `OnWindowCreated` fails; in the latter case the hidden window stays until
  // the object goes.
  [[nodiscard]] bool CreateHidden(const std::wstring& title, POINT origin, SIZE size);
  // Destroys the window, if any; unregisters the window class when no window object is left.
  void Teardown();
  RECT ClientBounds() const;
  // Makes `child` the child that fills the client area and has the keyboard focus.
  void AttachContent(HWND child);
  // Whether the window's destruction posts the quit message.
  void SetExitOnClose(bool exit);
  // Shows and activates the window in its normal size and place.
  void Reveal();
  HWND GetHandle() const { return window_handle; }

  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) noexcept;

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  virtual bool OnWindowCreated();
  virtual void OnWindowDestroyed();

 private:
  bool exit_on_close = false;
  HWND window_handle = nullptr;
  HWND child_content = nullptr;
};

}  // namespace host
