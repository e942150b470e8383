// The table of the headless engine: C functions that forward to the engine object. None lets an
// exception out; a failure that cannot be reported otherwise leaves the call without effect.
#include "engine/headless/headless_abi.h"

#include <string>

#include "engine/headless/headless_engine.h"

namespace engine {

namespace {

// Turns the app's buffer into owned bytes. A null pointer or a zero size gives an empty vector, so
// the engine never reads through a null pointer.
HeadlessEngine::Bytes bytesOf(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) {
    return {};
  }
  return HeadlessEngine::Bytes(data, data + size);
}

}  // namespace

// Groups the table's functions. Besides the engine's app calls, they reach its members directly
// (`_messenger`, the folder strings).
struct HeadlessAbi {
  // The opaque handle in the table is the engine's own address, set by makeHeadlessEngineApi and
  // cast back here, so it is only meaningful for a table made there.
  static HeadlessEngine& self(PimletEngine* engine) {
    return *reinterpret_cast<HeadlessEngine*>(engine);
  }

  // Runs the work and turns any exception into `fallback`. Without the catch, an exception leaving
  // a noexcept function would end the program instead of returning to the C caller.
  template <typename Work, typename Result>
  static Result guarded(Work&& work, Result fallback) noexcept {
    try {
      return work();
    } catch (...) {
      return fallback;
    }
  }

  // The same for work without a result: an exception just ends the call with no effect.
  template <typename Work>
  static void guarded(Work&& work) noexcept {
    try {
      work();
    } catch (...) {
    }
  }

  static void postTask(PimletEngine* engine, PimletTaskCallback callback, void* userData) noexcept {
    guarded([&] { self(engine).appPostTask(callback, userData); });
  }

  // An exception comes back to the app as task id 0.
  static PimletTaskId postDelayedTask(PimletEngine* engine, int64_t delayUs,
                                      PimletTaskCallback callback, void* userData) noexcept {
    return guarded([&] { return self(engine).appPostDelayedTask(delayUs, callback, userData); },
                   PimletTaskId{0});
  }

  static void cancelTask(PimletEngine* engine, PimletTaskId id) noexcept {
    guarded([&] { self(engine).appCancelTask(id); });
  }

  // Microseconds on the engine's virtual clock, the unit TimePoint counts in.
  static int64_t monotonicNow(PimletEngine* engine) noexcept { return self(engine).now().count(); }

  static void wallClockNow(PimletEngine* engine, int64_t* utcMs, int64_t* localOffsetMs) noexcept {
    self(engine).appWallClock(utcMs, localOffsetMs);
  }

  static void setAppCallbacks(PimletEngine* engine, const PimletAppCallbacks* callbacks) noexcept {
    self(engine).appSetCallbacks(callbacks);
  }

  static void releaseApp(PimletEngine* engine) noexcept {
    guarded([&] { self(engine).appRelease(); });
  }

  static void requestFrame(PimletEngine* engine) noexcept { self(engine).appRequestFrame(); }

  // An exception from copying or storing the frame becomes PIMLET_RESULT_FAILED for the app.
  static PimletResult presentFrame(PimletEngine* engine, const void* pixels, int32_t width,
                                   int32_t height, int32_t strideBytes) noexcept {
    return guarded([&] { return self(engine).appPresentFrame(pixels, width, height, strideBytes); },
                   PimletResult{PIMLET_RESULT_FAILED});
  }

  static void getWindowMetrics(PimletEngine* engine, PimletWindowMetrics* metrics) noexcept {
    self(engine).appGetWindowMetrics(metrics);
  }

  static void sendMessage(PimletEngine* engine, const char* channel, const uint8_t* data,
                          size_t size, PimletReplyCallback reply, void* userData) noexcept {
    guarded([&] {
      HeadlessEngine& target = self(engine);
      // After the app has let go, or without a channel name, the message is dropped and the reply
      // callback is never called.
      if (target._appGone || channel == nullptr) {
        return;
      }
      // bytesOf copies the payload before the messenger sees it, so the app's buffer is not
      // referenced after this call returns.
      target._messenger.sendFromApp(channel, bytesOf(data, size), reply, userData);
    });
  }

  static void setMessageHandler(PimletEngine* engine, const char* channel,
                                PimletMessageHandler handler, void* userData) noexcept {
    guarded([&] {
      HeadlessEngine& target = self(engine);
      if (target._appGone || channel == nullptr) {
        return;
      }
      target._messenger.setAppHandler(channel, handler, userData);
    });
  }

  static PimletResult respond(PimletEngine* engine, PimletResponseId response, const uint8_t* data,
                              size_t size) noexcept {
    // Unlike sending and handler registration, no app-gone check is made here before the bytes go
    // to the messenger.
    return guarded(
        [&] { return self(engine)._messenger.respondFromApp(response, bytesOf(data, size)); },
        PimletResult{PIMLET_RESULT_FAILED});
  }

  static void readAsset(PimletEngine* engine, const char* key, PimletAssetCallback callback,
                        void* userData) noexcept {
    guarded([&] { self(engine).appReadAsset(key, callback, userData); });
  }

  static const char* programFolder(PimletEngine* engine) noexcept {
    // The pointer is into the engine's own string: it stays valid until the folder is set again or
    // the engine is destroyed.
    return self(engine)._programFolder.c_str();
  }

  static const char* applicationDataFolder(PimletEngine* engine) noexcept {
    return self(engine)._applicationDataFolder.c_str();
  }

  static void logMessage(PimletEngine* engine, const char* text, size_t size) noexcept {
    // The view covers exactly `size` bytes, so the app's text need not end in a null.
    guarded([&] { self(engine).appLog(std::string_view(text != nullptr ? text : "", size)); });
  }

  static void exitProcess(PimletEngine* engine, int32_t exitCode) noexcept {
    // Here the exit code is recorded rather than carried out; see exitCode().
    guarded([&] { self(engine).appExit(exitCode); });
  }
};

// struct_size and abi_version let the app check which table layout it was given, and `engine` is
// the handle each function casts back.
PimletEngineApi makeHeadlessEngineApi(HeadlessEngine* engine) {
  // Value-initialised, so any slot not assigned below stays zero.
  PimletEngineApi api{};
  api.struct_size = sizeof(PimletEngineApi);
  api.abi_version = PIMLET_APP_ABI_VERSION;
  api.engine = reinterpret_cast<PimletEngine*>(engine);
  api.post_task = &HeadlessAbi::postTask;
  api.post_delayed_task = &HeadlessAbi::postDelayedTask;
  api.cancel_task = &HeadlessAbi::cancelTask;
  api.monotonic_now_us = &HeadlessAbi::monotonicNow;
  api.wall_clock_now = &HeadlessAbi::wallClockNow;
  api.set_app_callbacks = &HeadlessAbi::setAppCallbacks;
  api.release_app = &HeadlessAbi::releaseApp;
  api.request_frame = &HeadlessAbi::requestFrame;
  api.present_frame = &HeadlessAbi::presentFrame;
  api.get_window_metrics = &HeadlessAbi::getWindowMetrics;
  api.send_message = &HeadlessAbi::sendMessage;
  api.set_message_handler = &HeadlessAbi::setMessageHandler;
  api.respond = &HeadlessAbi::respond;
  api.read_asset = &HeadlessAbi::readAsset;
  api.program_folder = &HeadlessAbi::programFolder;
  api.application_data_folder = &HeadlessAbi::applicationDataFolder;
  api.log_message = &HeadlessAbi::logMessage;
  api.exit_process = &HeadlessAbi::exitProcess;
  return api;
}

}  // namespace engine
