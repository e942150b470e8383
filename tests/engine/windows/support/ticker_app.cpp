// A test app library on the toolkit: one ticker runs as long as the toolkit lets it, which it
// does not while the app is in the background. The channel "test/ticker" (standard encoding)
// tells the test how many ticks came and in which lifecycle state the app is, and waits with the
// app's own timer.
#include <memory>
#include <optional>
#include <vector>

#include "codec/standard_codec.h"
#include "engine/app_abi.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/scheduler/ticker.h"

namespace {

using codec::EncodableValue;
using codec::MethodReply;

class TickerApp {
 public:
  explicit TickerApp(std::unique_ptr<toolkit::EngineBinding> binding)
      : _binding(std::move(binding)),
        _ticker(_binding->frameScheduler(), [this](toolkit::Duration) { ++_ticks; }) {
    _binding->messenger().setHandler(
        "test/ticker", [this](toolkit::Bytes message, toolkit::MessageResponse response) {
          handle(message, response);
        });
    _ticker.start();
  }

 private:
  void handle(const toolkit::Bytes& message, const toolkit::MessageResponse& response) {
    const codec::Decoded<codec::MethodCall> call = codec::decodeMethodCall(message);
    if (!call.ok()) {
      response.respond(codec::encodeReply(MethodReply::error("bad_call", call.error)));
      return;
    }
    const std::string& method = call.value->method;
    if (method == "ticks") {
      response.respond(codec::encodeReply(MethodReply::success(EncodableValue(_ticks))));
    } else if (method == "lifecycle") {
      const auto state = _binding->lifecycleState();
      response.respond(codec::encodeReply(MethodReply::success(
          state ? EncodableValue(static_cast<std::int32_t>(*state)) : EncodableValue())));
    } else if (method == "wait") {
      // Answered from the app's own timer, so the engine's timers are what the test waits on.
      const auto delay = call.value->arguments.asNumber().value_or(0);
      _waits.push_back(_binding->loop().startTimer(
          toolkit::Duration(static_cast<std::int64_t>(delay * 1000)),
          [response] { response.respond(codec::encodeReply(MethodReply::success())); }));
    } else {
      response.respond(codec::encodeReply(MethodReply::notImplemented()));
    }
  }

  std::unique_ptr<toolkit::EngineBinding> _binding;
  toolkit::FrameTicker _ticker;
  std::int32_t _ticks = 0;
  std::vector<toolkit::Timer> _waits;
};

std::unique_ptr<TickerApp> liveApp;

}  // namespace

PimletResult pimlet_app_main(const PimletEngineApi* api, int32_t, const char* const*) noexcept {
  try {
    std::unique_ptr<toolkit::EngineBinding> binding = toolkit::EngineBinding::tryCreate(api);
    if (!binding) {
      return PIMLET_RESULT_INCOMPATIBLE;
    }
    liveApp = std::make_unique<TickerApp>(std::move(binding));
    return PIMLET_RESULT_OK;
  } catch (...) {
    return PIMLET_RESULT_FAILED;
  }
}
