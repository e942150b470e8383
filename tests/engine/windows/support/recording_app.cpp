// A test app library on the bare app table: it records, in order, everything the engine hands it
// and does what the test asks on the channel "test/control" (method calls in the standard
// encoding). Started with "--fail", its entry point leaves work behind and fails, so the engine
// must drop that work before it unloads the library.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "codec/standard_codec.h"
#include "engine/app_abi.h"

namespace {

using codec::EncodableList;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;

// TestHost::control sends on this same name, and the constructor registers onControl here.
constexpr char controlChannel[] = "test/control";

// When size is 0, data is never read and the result is an empty string.
std::string text(const uint8_t* data, size_t size) {
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

// Null when arguments is not a map or lacks the key; the returned pointer is only valid while
// arguments lives.
const EncodableValue* argument(const EncodableValue& arguments, const char* key) {
  const EncodableMap* map = arguments.asMap();
  if (map == nullptr) {
    return nullptr;
  }
  auto found = map->find(EncodableValue(key));
  return found != map->end() ? &found->second : nullptr;
}

// A missing key and a non-string value both give an empty string, so neither can be told apart
// from a sent empty text.
std::string textArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = argument(arguments, key);
  const std::string* textValue = value != nullptr ? value->asString() : nullptr;
  return textValue != nullptr ? *textValue : std::string();
}

// asNumber yields a double that is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2; a
// missing or non-numeric value gives 0.
std::int64_t numberArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = argument(arguments, key);
  const std::optional<double> number = value != nullptr ? value->asNumber() : std::nullopt;
  return number ? static_cast<std::int64_t>(*number) : 0;
}

// Holds the trace and every object whose address goes to the engine as user data, so it must
// outlive those callbacks; pimlet_app_main keeps the one live instance.
class RecordingApp {
 public:
  // Registers the frame, metrics, pointer and lifecycle callbacks with this as their user data,
  // then the control handler; struct_size is set to this build's size of the table.
  explicit RecordingApp(const PimletEngineApi* api) : _api(api) {
    PimletAppCallbacks callbacks{};
    callbacks.struct_size = sizeof(callbacks);
    callbacks.user_data = this;
    // Keeps the latest frame time for the vsync method, which reports -1 until the first frame.
    callbacks.on_frame = [](void* self, int64_t frameTimeUs) noexcept {
      static_cast<RecordingApp*>(self)->_lastFrameTimeUs = frameTimeUs;
      record(self, "frame");
    };
    // The pixel ratio is shown as a truncated whole percent: a ratio of 1.25 gives 125%, and 1.5
    // gives 150%.
    callbacks.on_metrics_changed = [](void* self, const PimletWindowMetrics* m) noexcept {
      record(self, "metrics " + std::to_string(m->physical_width) + "x" +
                       std::to_string(m->physical_height) + " at " +
                       std::to_string(int(m->device_pixel_ratio * 100)) + "%");
    };
    callbacks.on_pointer_event = [](void* self, const PimletPointerEvent* e) noexcept {
      // Phases 0 to 3 read as down, move, up and cancel; coordinates are truncated to whole
      // numbers.
      static const char* const phases[] = {"down", "move", "up", "cancel"};
      record(self, std::string("pointer ") + phases[e->phase] + " " + std::to_string(int(e->x)) +
                       "," + std::to_string(int(e->y)));
    };
    callbacks.on_lifecycle_changed = [](void* self, PimletLifecycleState state) noexcept {
      // The state is written as its number, not as a name.
      record(self, "lifecycle " + std::to_string(state));
    };
    api->set_app_callbacks(api->engine, &callbacks);
    api->set_message_handler(api->engine, controlChannel, &RecordingApp::onControl, this);
  }

  // Public so pimlet_app_main can add the start line; the static overload below serves the C
  // callbacks.
  void record(std::string line) { _trace.push_back(std::move(line)); }

  // Leaves work the engine must drop: a task, a timer, a frame request and a handler.
  void leaveWorkBehind() {
    // Task data points into _tasks, so if these ever ran, "task left behind" lines would appear in
    // the trace.
    _api->post_task(_api->engine, &RecordingApp::runTask, &remember("left behind"));
    _api->post_delayed_task(_api->engine, 1000, &RecordingApp::runTask,
                            &remember("left behind too"));
    _api->request_frame(_api->engine);
  }

 private:
  // User data for runTask: the app whose trace gets the line, and the name the line carries.
  struct NamedTask {
    RecordingApp* app;
    std::string name;
  };
  // User data for onInvokeReply: the app, and the tag its reply is filed under.
  struct PendingInvoke {
    RecordingApp* app;
    std::string tag;
  };

  // Trampoline from a void* user-data pointer to the member record.
  static void record(void* self, std::string line) {
    static_cast<RecordingApp*>(self)->record(std::move(line));
  }

  // A deque keeps the returned reference, which the engine holds as task data, valid as later
  // tasks are appended; entries are never removed.
  NamedTask& remember(const std::string& name) {
    return _tasks.emplace_back(NamedTask{this, name});
  }

  // Records "task <name>" when the engine runs a posted task.
  static void runTask(void* task) noexcept {
    auto* named = static_cast<NamedTask*>(task);
    named->app->record("task " + named->name);
  }

  // Always responds exactly once: with perform's reply, or with a bad_call error carrying the
  // decode error when the message is not a method call.
  static void onControl(void* self, const char*, const uint8_t* data, size_t size,
                        PimletResponseId response) noexcept {
    auto* app = static_cast<RecordingApp*>(self);
    const codec::Decoded<codec::MethodCall> call =
        codec::decodeMethodCall(codec::Bytes(data, data + size));
    const MethodReply reply = call.ok() ? app->perform(call.value->method, call.value->arguments)
                                        : MethodReply::error("bad_call", call.error);
    const codec::Bytes bytes = codec::encodeReply(reply);
    app->_api->respond(app->_api->engine, response, bytes.data(), bytes.size());
  }

  // Records the raw bytes of a reply to send or script as text.
  static void onReply(void* self, const uint8_t* data, size_t size) noexcept {
    record(self, "reply '" + text(data, size) + "'");
  }

  // Responds twice with the same response id and records both results as numbers, which shows in
  // the trace how the engine treats a second answer to one message.
  static void onEcho(void* self, const char* channel, const uint8_t* data, size_t size,
                     PimletResponseId response) noexcept {
    auto* app = static_cast<RecordingApp*>(self);
    const std::string message = text(data, size);
    app->record(std::string("message ") + channel + " '" + message + "'");
    const std::string answer = "echo " + message;
    const auto* bytes = reinterpret_cast<const uint8_t*>(answer.data());
    const PimletResult first =
        app->_api->respond(app->_api->engine, response, bytes, answer.size());
    const PimletResult second =
        app->_api->respond(app->_api->engine, response, bytes, answer.size());
    app->record("answered " + std::to_string(first) + ", again " + std::to_string(second));
  }

  // A reply to a method call the app made, kept by its tag as {kind, value, code, message}.
  static void onInvokeReply(void* pending, const uint8_t* data, size_t size) noexcept {
    // Each call owns its PendingInvoke in _invokes, so the tag is still known here after later
    // invokes have been queued.
    auto* invoke = static_cast<PendingInvoke*>(pending);
    const codec::Decoded<MethodReply> reply = codec::decodeReply(codec::Bytes(data, data + size));
    EncodableMap kept;
    if (!reply.ok()) {
      // invokeFromApp does not recognise this kind and returns nothing for it.
      kept[EncodableValue("kind")] = EncodableValue("undecodable");
    } else {
      // The names follow the kind's numeric value: 0 is success, 1 is error and 2 is
      // notImplemented.
      static const char* const kinds[] = {"success", "error", "notImplemented"};
      kept[EncodableValue("kind")] = EncodableValue(kinds[static_cast<int>(reply.value->kind)]);
      kept[EncodableValue("value")] = reply.value->value;
      kept[EncodableValue("code")] = EncodableValue(reply.value->errorCode);
      kept[EncodableValue("message")] = EncodableValue(reply.value->errorMessage.value_or(""));
    }
    // Replaces any earlier entry under this tag; until it is stored, the reply method returns
    // null, and invokeFromApp keeps polling.
    invoke->app->_replies[invoke->tag] = EncodableValue(std::move(kept));
  }

  // A call from the native side on a channel the app listens to: kept, and answered with null.
  static void onEvent(void* self, const char* channel, const uint8_t* data, size_t size,
                      PimletResponseId response) noexcept {
    // Keeps every incoming call in arrival order for the events method.
    auto* app = static_cast<RecordingApp*>(self);
    const codec::Decoded<codec::MethodCall> call =
        codec::decodeMethodCall(codec::Bytes(data, data + size));
    // An undecodable call is still kept, with method "?" and null arguments.
    app->_events.push_back(EncodableValue(EncodableMap{
        {EncodableValue("channel"), EncodableValue(channel)},
        {EncodableValue("method"), EncodableValue(call.ok() ? call.value->method : "?")},
        {EncodableValue("arguments"), call.ok() ? call.value->arguments : EncodableValue()}}));
    // An empty success is always sent, so the native sender's reply callback runs.
    const codec::Bytes reply = codec::encodeReply(MethodReply::success());
    app->_api->respond(app->_api->engine, response, reply.data(), reply.size());
  }

  // On any result other than OK, only "asset missing" is recorded and the bytes are ignored.
  static void onAsset(void* self, PimletResult result, const uint8_t* data, size_t size) noexcept {
    record(self, result == PIMLET_RESULT_OK ? "asset '" + text(data, size) + "'" : "asset missing");
  }

  // Dispatches a control call by method name; an unknown name gives notImplemented.
  MethodReply perform(const std::string& method, const EncodableValue& arguments) {
    const PimletEngineApi& api = *_api;
    if (method == "trace") {
      // Returns a copy of the trace so far; the trace is never cleared.
      EncodableList lines(_trace.begin(), _trace.end());
      return MethodReply::success(EncodableValue(std::move(lines)));
    }
    if (method == "echoValue") {
      return MethodReply::success(arguments);
    }
    if (method == "script") {
      // Work of several kinds started from one call, so their order is the engine's alone.
      api.post_task(api.engine, &RecordingApp::runTask, &remember("a"));
      api.post_delayed_task(api.engine, 80'000, &RecordingApp::runTask, &remember("late"));
      api.post_delayed_task(api.engine, 40'000, &RecordingApp::runTask, &remember("early"));
      const PimletTaskId cancelled =
          api.post_delayed_task(api.engine, 20'000, &RecordingApp::runTask, &remember("cancelled"));
      api.cancel_task(api.engine, cancelled);
      api.request_frame(api.engine);
      api.request_frame(api.engine);
      const std::string ping = "ping";
      // The reply from the native side on test/native is recorded by onReply.
      api.send_message(api.engine, "test/native", reinterpret_cast<const uint8_t*>(ping.data()),
                       ping.size(), &RecordingApp::onReply, this);
      // Posted last, after the frame requests and the message, so its place in the trace shows how
      // immediate tasks queue against them.
      api.post_task(api.engine, &RecordingApp::runTask, &remember("b"));
      return MethodReply::success();
    }
    if (method == "invoke") {
      // With "raw", those bytes go as they are, whether or not they are a call.
      const EncodableValue* callArguments = argument(arguments, "arguments");
      // Raw data must arrive as a byte vector to be sent unchanged; otherwise method and arguments
      // are encoded as a call.
      const EncodableValue* raw = argument(arguments, "raw");
      const auto* rawBytes = raw != nullptr ? raw->getIf<std::vector<std::uint8_t>>() : nullptr;
      const codec::Bytes message =
          rawBytes != nullptr ? *rawBytes
                              : codec::encodeMethodCall(
                                    {textArgument(arguments, "method"),
                                     callArguments != nullptr ? *callArguments : EncodableValue()});
      // A deque keeps &_invokes.back() valid for the engine while later invokes are appended.
      _invokes.push_back(PendingInvoke{this, textArgument(arguments, "tag")});
      api.send_message(api.engine, textArgument(arguments, "channel").c_str(), message.data(),
                       message.size(), &RecordingApp::onInvokeReply, &_invokes.back());
      return MethodReply::success();
    }
    if (method == "reply") {
      // Null while onInvokeReply has not yet filed this tag.
      auto found = _replies.find(textArgument(arguments, "tag"));
      return MethodReply::success(found != _replies.end() ? found->second : EncodableValue());
    }
    if (method == "listen") {
      // Later calls from the native side on this channel go to onEvent.
      api.set_message_handler(api.engine, textArgument(arguments, "channel").c_str(),
                              &RecordingApp::onEvent, this);
      return MethodReply::success();
    }
    if (method == "events") {
      // Returns a copy of every event kept so far.
      return MethodReply::success(EncodableValue(_events));
    }
    if (method == "requestFrame") {
      api.request_frame(api.engine);
      return MethodReply::success();
    }
    if (method == "postDelayed") {
      // A missing delayUs posts with 0, and a missing name records "task " with an empty name.
      api.post_delayed_task(api.engine, numberArgument(arguments, "delayUs"),
                            &RecordingApp::runTask, &remember(textArgument(arguments, "name")));
      return MethodReply::success();
    }
    if (method == "handle") {
      api.set_message_handler(api.engine, textArgument(arguments, "channel").c_str(),
                              &RecordingApp::onEcho, this);
      return MethodReply::success();
    }
    if (method == "send") {
      const std::string message = textArgument(arguments, "text");
      api.send_message(api.engine, textArgument(arguments, "channel").c_str(),
                       reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                       &RecordingApp::onReply, this);
      return MethodReply::success();
    }
    if (method == "present") {
      const EncodableValue* pixels = argument(arguments, "pixels");
      // Pixels must arrive as a list of 32-bit integers, one per pixel, so each row is width * 4
      // bytes; a width of 3 gives a stride of 12. Without such a list, a null pointer is passed,
      // and the engine's result code is returned as a number.
      const auto* list = pixels != nullptr ? pixels->getIf<std::vector<std::int32_t>>() : nullptr;
      const auto width = static_cast<int32_t>(numberArgument(arguments, "width"));
      const auto height = static_cast<int32_t>(numberArgument(arguments, "height"));
      const PimletResult result = api.present_frame(
          api.engine, list != nullptr ? list->data() : nullptr, width, height, width * 4);
      return MethodReply::success(EncodableValue(std::int32_t{result}));
    }
    if (method == "readAsset") {
      api.read_asset(api.engine, textArgument(arguments, "key").c_str(), &RecordingApp::onAsset,
                     this);
      return MethodReply::success();
    }
    if (method == "metrics") {
      // struct_size tells get_window_metrics how much of the struct this build has.
      PimletWindowMetrics metrics{};
      metrics.struct_size = sizeof(metrics);
      api.get_window_metrics(api.engine, &metrics);
      return MethodReply::success(EncodableValue(EncodableMap{
          {EncodableValue("width"), EncodableValue(std::int32_t{metrics.physical_width})},
          {EncodableValue("height"), EncodableValue(std::int32_t{metrics.physical_height})},
          {EncodableValue("ratio"), EncodableValue(metrics.device_pixel_ratio)}}));
    }
    if (method == "vsync") {
      PimletVsyncTiming timing{};
      timing.struct_size = sizeof(timing);
      api.get_vsync_timing(api.engine, &timing);
      return MethodReply::success(EncodableValue(EncodableMap{
          {EncodableValue("framesPerSecond"), EncodableValue(timing.frames_per_second)},
          {EncodableValue("phaseUs"), EncodableValue(timing.phase_us)},
          {EncodableValue("lastFrameUs"), EncodableValue(_lastFrameTimeUs)}}));
    }
    if (method == "folders") {
      return MethodReply::success(EncodableValue(EncodableMap{
          {EncodableValue("program"), EncodableValue(std::string(api.program_folder(api.engine)))},
          {EncodableValue("data"),
           EncodableValue(std::string(api.application_data_folder(api.engine)))}}));
    }
    if (method == "clock") {
      // Both stay 0 if wall_clock_now leaves them unset.
      std::int64_t utc = 0;
      std::int64_t offset = 0;
      api.wall_clock_now(api.engine, &utc, &offset);
      return MethodReply::success(EncodableValue(EncodableMap{
          {EncodableValue("monotonicUs"), EncodableValue(api.monotonic_now_us(api.engine))},
          {EncodableValue("utcMs"), EncodableValue(utc)},
          {EncodableValue("offsetMs"), EncodableValue(offset)}}));
    }
    if (method == "log") {
      const std::string line = textArgument(arguments, "text");
      api.log_message(api.engine, line.data(), line.size());
      return MethodReply::success();
    }
    if (method == "exit") {
      api.exit_process(api.engine, static_cast<int32_t>(numberArgument(arguments, "code")));
      return MethodReply::success();
    }
    return MethodReply::notImplemented();
  }

  const PimletEngineApi* _api;
  std::vector<std::string> _trace;
  std::deque<NamedTask> _tasks;
  std::deque<PendingInvoke> _invokes;
  std::map<std::string, EncodableValue> _replies;
  EncodableList _events;
  std::int64_t _lastFrameTimeUs = -1;
};

// The one instance the engine calls into; each start deletes the one before.
RecordingApp* liveApp = nullptr;

}  // namespace

PimletResult pimlet_app_main(const PimletEngineApi* api, int32_t argc,
                             const char* const* argv) noexcept {
  // Returns incompatible before any state is made when the API table lacks exit_process.
  if (!PIMLET_ENGINE_API_HAS(api, exit_process)) {
    return PIMLET_RESULT_INCOMPATIBLE;
  }
  // Deletes an instance from an earlier start, so only one app object exists at a time.
  delete liveApp;
  liveApp = new RecordingApp(api);
  std::string start = "start";
  // Arguments are joined after "start", so a and b give "start a b". "--fail" anywhere stops,
  // leaves work behind and fails; the instance stays alive, so that work still points at valid
  // memory.
  for (int32_t i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--fail") {
      liveApp->leaveWorkBehind();
      return PIMLET_RESULT_FAILED;
    }
    start += ' ';
    start += argv[i];
  }
  liveApp->record(start);
  return PIMLET_RESULT_OK;
}
