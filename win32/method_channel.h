#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "engine/engine.h"
#include "win32/method_result.h"

namespace win32 {

// A method channel on the engine's messenger, in the standard method encoding, served from its
// construction until it is closed. Every call is answered exactly once: by the handler, through
// its result; without a handler, "not implemented"; an undecodable call, with the error
// `undecodableCode`; a handler that throws, with the error "failed" naming the method and what
// went wrong. Memory running out while a call is decoded or handled gives those errors too, and
// where not even they can be made, the empty reply and a debug line: no failure leaves the
// engine's callback. Events go to the app as method calls whose answers are ignored; the engine
// delivers them later, never inside the call that raised them.
class MethodChannel {
 public:
  static constexpr char kHandlerFailedCode[] = "failed";

  using Handler = std::function<void(const codec::MethodCall& call, MethodResult& result)>;
  // A handler that answers every call at once, with its return value.
  using ReplyingHandler = std::function<codec::MethodReply(const codec::MethodCall& call)>;

  MethodChannel(PimletMessenger* messenger, std::string name, std::string undecodableCode);
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;
  ~MethodChannel();

  void setHandler(Handler handler) { _handler = std::move(handler); }
  void setHandler(ReplyingHandler handler) {
    _handler = [handler = std::move(handler)](const codec::MethodCall& call, MethodResult& result) {
      result.reply(handler(call));
    };
  }
  void sendEvent(const std::string& method, codec::EncodableValue arguments = {});
  // Stops serving and lets go of the messenger, before the engine that owns it shuts down;
  // destroying the channel does the same.
  void close() noexcept;

 private:
  static void onMessage(void* userData, const char* channel, const uint8_t* data, size_t size,
                        PimletMessageResponse* response) noexcept;
  void serve(const uint8_t* data, size_t size, MethodResult& result) const noexcept;
  // The error `code` with the pieces of its message; the empty reply and a debug line when even
  // that cannot be made.
  void answerFailure(MethodResult& result, std::string_view code,
                     std::initializer_list<std::string_view> message) const noexcept;

  PimletMessenger* _messenger;
  std::string _name;
  std::string _undecodableCode;
  Handler _handler;
};

}  // namespace win32
