#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

namespace engine {

// A window of one of the engine's own classes, whose messages go to a handler; destroyed with
// the object. The handler answers a message with a result, or leaves it to default processing.
class EngineWindow {
 public:
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wparam, LPARAM lparam)>;

  enum class Kind { view, messageOnly };

  // The view is a visible child of the size given, first under the message-only parent until the
  // host makes it a child of its own window. Null when the window cannot be made.
  static std::unique_ptr<EngineWindow> create(Kind kind, int width, int height, Handler handler);
  EngineWindow(const EngineWindow&) = delete;
  EngineWindow& operator=(const EngineWindow&) = delete;
  ~EngineWindow();

  HWND handle() const { return _handle; }

 private:
  explicit EngineWindow(Handler handler) : _handler(std::move(handler)) {}
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;

  HWND _handle = nullptr;
  Handler _handler;
};

}  // namespace engine
