#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec/standard_codec.h"
#include "engine/engine.h"
#include "tests/engine/windows/support/codec_values.h"

namespace testsupport {

// What the pimlet program does with the engine, for tests: a top-level window at (100, 100)
// (frameless unless told otherwise) whose client area the engine's view fills, every message of
// it handed to the view controller first. The engine runs on this thread; `pumpUntil` runs the
// message loop.
class TestHost {
 public:
  struct Options {
    std::wstring appLibrary = L"recording_app.so";
    std::vector<std::string> arguments;
    std::wstring assets;
    int width = 300;
    int height = 300;
    DWORD style = WS_POPUP;
  };

  explicit TestHost(Options options);
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;
  ~TestHost();

  PimletViewController* controller() const { return _controller; }
  PimletEngineHandle* engine() const;
  PimletMessenger* messenger() const;
  PimletView* view() const;
  HWND window() const { return _window; }
  HWND viewWindow() const;

  // Runs the message loop until `done` holds; false when it did not within `guard`, which only
  // keeps a broken engine from hanging the test.
  bool pumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds guard = std::chrono::seconds(10));
  // Runs the message loop for a stretch of real time: only where a test shows that something
  // does not happen.
  void pumpFor(std::chrono::milliseconds span);

  // A method call to the app on `channel`, its reply decoded; none when no reply came.
  std::optional<codec::MethodReply> call(const std::string& channel, const std::string& method,
                                         codec::EncodableValue arguments = {});
  // The same on the recording app's channel "test/control".
  std::optional<codec::MethodReply> control(const std::string& method,
                                            codec::EncodableValue arguments = {});
  // The recording app's trace so far.
  std::vector<std::string> trace();

  // A method call that the recording app makes on `channel` (to a plug-in), and its reply.
  std::optional<codec::MethodReply> callFromApp(const std::string& channel,
                                                const std::string& method,
                                                codec::EncodableValue arguments = {});
  // The same with bytes that need not be a call at all.
  std::optional<codec::MethodReply> sendRawFromApp(const std::string& channel,
                                                   std::vector<std::uint8_t> bytes);
  // Makes the recording app listen to `channel`; `appEvents` then gives the calls it got there as
  // maps {channel, method, arguments}.
  void listenInApp(const std::string& channel);
  codec::EncodableList appEvents();

 private:
  std::optional<codec::MethodReply> invokeFromApp(codec::EncodableValue request,
                                                  const std::string& tag);
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;

  HWND _window = nullptr;
  PimletViewController* _controller = nullptr;
  int _nextTag = 1;
};

}  // namespace testsupport
