#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace host_testing {

// Records the position and size that windows of one class are asked to be created with, before
// the system fits them to the screen.
class WindowCreationSpy {
 public:
  struct Request {
    RECT bounds;  // left, top and right/bottom from the requested size
    DWORD style;
    DWORD extended_style;
    std::wstring title;
  };

  explicit WindowCreationSpy(std::wstring class_name);
  ~WindowCreationSpy();
  WindowCreationSpy(const WindowCreationSpy&) = delete;
  WindowCreationSpy& operator=(const WindowCreationSpy&) = delete;

  const std::vector<Request>& Requests() const { return requests; }

 private:
  static LRESULT CALLBACK OnHook(int code, WPARAM wparam, LPARAM lparam);

  std::wstring class_name;
  std::vector<Request> requests;
  HHOOK hook = nullptr;
};

}  // namespace host_testing
