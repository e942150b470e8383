/*
 * Hosts the engine's view controller in a top-level test window and drives it from the test
 * thread. The constructor makes the window and then the controller, windowProc offers each message
 * to the controller first, and pumpUntil runs the message loop until a condition holds or time
 * runs out. Calls to the app travel over the messenger on "test/control" and wait by pumping.
 * Calls the app itself makes are started with the "invoke" control method, then polled by tag
 * through "reply".
 */
#include "tests/engine/windows/support/test_host.h"

#include <algorithm>

#include "win32/window_class.h"
#include "win32/window_owner.h"

namespace testsupport {

namespace {

constexpr wchar_t className[] = L"PimletTestHost";

}  // namespace

TestHost::TestHost(Options options) {
  win32::registerWindowClass(className, &TestHost::windowProc, LoadCursorW(nullptr, IDC_ARROW));
  // this goes in as the creation parameter so windowProc can find the host; windowProc skips the
  // controller while _controller is null.
  _window =
      CreateWindowExW(0, className, L"Pimlet test host", options.style, 100, 100, options.width,
                      options.height, nullptr, nullptr, win32::thisModule(), this);

  // argv points into options.arguments, which lives for the whole constructor and so outlasts the
  // controller's creation.
  std::vector<const char*> argv;
  for (const std::string& argument : options.arguments) {
    argv.push_back(argument.c_str());
  }
  PimletEngineProject project{};
  project.struct_size = sizeof(project);
  // An empty assets path is passed as null.
  project.assets_path = options.assets.empty() ? nullptr : options.assets.c_str();
  project.icu_data_path = L"data\\icudtl.dat";
  project.app_library_path = options.appLibrary.c_str();
  project.entry_point_argument_count = static_cast<int32_t>(argv.size());
  project.entry_point_arguments = argv.data();
  // The client rect starts at 0,0, so right and bottom are its width and height.
  RECT client{};
  GetClientRect(_window, &client);
  _controller = PimletViewControllerCreate(client.right, client.bottom, &project);
  // If creation fails, there is no view to parent; exit_probe checks engine() for null to spot
  // this.
  if (HWND view = viewWindow()) {
    SetParent(view, _window);
    MoveWindow(view, 0, 0, client.right, client.bottom, TRUE);
  }
}

// The controller goes first, while the window it was parented into still exists.
TestHost::~TestHost() {
  PimletViewControllerDestroy(_controller);
  _controller = nullptr;
  win32::destroyOwnedWindow(_window);
}

PimletEngineHandle* TestHost::engine() const {
  return PimletViewControllerGetEngine(_controller);
}

PimletMessenger* TestHost::messenger() const {
  return engine() != nullptr ? PimletEngineGetMessenger(engine()) : nullptr;
}

PimletView* TestHost::view() const {
  return PimletViewControllerGetView(_controller);
}

HWND TestHost::viewWindow() const {
  return view() != nullptr ? PimletViewGetWindow(view()) : nullptr;
}

LRESULT CALLBACK TestHost::windowProc(HWND window, UINT message, WPARAM wparam,
                                      LPARAM lparam) noexcept {
  auto* self = win32::windowOwner<TestHost>(window, message, lparam);
  if (self != nullptr && self->_controller != nullptr) {
    LRESULT result = 0;
    // The controller gets first refusal; true means it handled the message and result is the
    // answer to return.
    if (PimletViewControllerHandleTopLevelWindowProc(self->_controller, window, message, wparam,
                                                     lparam, &result)) {
      return result;
    }
    // Keeps the child view filling the client area after a resize.
    if (message == WM_SIZE) {
      if (HWND view = self->viewWindow()) {
        RECT client{};
        GetClientRect(window, &client);
        MoveWindow(view, 0, 0, client.right, client.bottom, TRUE);
      }
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool TestHost::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(guard.count());
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
      // Checked after every dispatch, so it returns as soon as a callback has fired, without
      // draining the rest of the queue.
      if (done()) {
        return true;
      }
    }
    if (done()) {
      return true;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      return false;
    }
    // Sleeps until new input arrives or the deadline passes; with no handles given, it waits only
    // on the message queue.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
  }
}

void TestHost::pumpFor(std::chrono::milliseconds span) {
  pumpUntil([] { return false; }, span);
}

std::optional<codec::MethodReply> TestHost::call(const std::string& channel,
                                                 const std::string& method,
                                                 codec::EncodableValue arguments) {
  struct Pending {
    bool answered = false;
    codec::Bytes reply;
  } pending;
  const codec::Bytes message = codec::encodeMethodCall({method, std::move(arguments)});
  const int32_t sent = PimletMessengerSend(
      messenger(), channel.c_str(), message.data(), message.size(),
      [](void* userData, const uint8_t* data, size_t size) noexcept {
        auto* target = static_cast<Pending*>(userData);
        target->answered = true;
        target->reply.assign(data, data + size);
      },
      &pending);
  // Gives nothing when the send returns 0, when no answer comes within the default guard, or when
  // the reply does not decode.
  if (!sent || !pumpUntil([&] { return pending.answered; })) {
    return std::nullopt;
  }
  codec::Decoded<codec::MethodReply> reply = codec::decodeReply(pending.reply);
  return reply.ok() ? reply.value : std::nullopt;
}

std::optional<codec::MethodReply> TestHost::control(const std::string& method,
                                                    codec::EncodableValue arguments) {
  return call("test/control", method, std::move(arguments));
}

// Entries that are not strings become "?", and a failed call gives an empty list.
std::vector<std::string> TestHost::trace() {
  std::vector<std::string> lines;
  const std::optional<codec::MethodReply> reply = control("trace");
  if (reply && reply->kind == codec::MethodReply::Kind::success) {
    if (const codec::EncodableList* list = reply->value.asList()) {
      for (const codec::EncodableValue& line : *list) {
        lines.push_back(line.asString() != nullptr ? *line.asString() : "?");
      }
    }
  }
  return lines;
}

std::optional<codec::MethodReply> TestHost::callFromApp(const std::string& channel,
                                                        const std::string& method,
                                                        codec::EncodableValue arguments) {
  // Tags count up per host, so each reply is filed under its own key in the app.
  const std::string tag = std::to_string(_nextTag++);
  return invokeFromApp(map({{"channel", channel},
                            {"method", method},
                            {"arguments", std::move(arguments)},
                            {"tag", tag}}),
                       tag);
}

std::optional<codec::MethodReply> TestHost::sendRawFromApp(const std::string& channel,
                                                           std::vector<std::uint8_t> bytes) {
  const std::string tag = std::to_string(_nextTag++);
  return invokeFromApp(
      map({{"channel", channel}, {"raw", codec::EncodableValue(std::move(bytes))}, {"tag", tag}}),
      tag);
}

std::optional<codec::MethodReply> TestHost::invokeFromApp(codec::EncodableValue request,
                                                          const std::string& tag) {
  // onInvokeReply files the answer later, so each poll below is a full control round trip, pumped
  // from within this pumpUntil.
  if (!control("invoke", std::move(request))) {
    return std::nullopt;
  }
  codec::EncodableValue kept;
  const bool answered = pumpUntil([&] {
    const std::optional<codec::MethodReply> reply = control("reply", map({{"tag", tag}}));
    if (!reply || reply->value.isNull()) {
      return false;
    }
    kept = reply->value;
    return true;
  });
  if (!answered) {
    return std::nullopt;
  }
  // Reads back the kind, value, code and message map that onInvokeReply stores; "undecodable" or
  // any other kind gives nothing.
  const std::string kind =
      valueAt(kept, "kind")->asString() ? *valueAt(kept, "kind")->asString() : std::string();
  if (kind == "success") {
    return codec::MethodReply::success(*valueAt(kept, "value"));
  }
  if (kind == "error") {
    return codec::MethodReply::error(*valueAt(kept, "code")->asString(),
                                     *valueAt(kept, "message")->asString(),
                                     *valueAt(kept, "value"));
  }
  if (kind == "notImplemented") {
    return codec::MethodReply::notImplemented();
  }
  return std::nullopt;
}

void TestHost::listenInApp(const std::string& channel) {
  // The reply is ignored, so a failed listen only shows as missing events.
  control("listen", map({{"channel", channel}}));
}

codec::EncodableList TestHost::appEvents() {
  // Gives an empty list when the call fails or the value is not a list.
  const std::optional<codec::MethodReply> reply = control("events");
  if (!reply || reply->value.asList() == nullptr) {
    return {};
  }
  return *reply->value.asList();
}

}  // namespace testsupport
