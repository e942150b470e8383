#pragma once

#include <functional>
#include <string>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "engine/engine.h"

namespace plugins {

// A plug-in's method channel on the engine's messenger, in the standard method encoding. Every
// call is answered exactly once with what the handler returns: an undecodable call with the
// error `undecodableCode`, a handler that throws with the error "failed". Events go to the app as
// method calls whose answers are ignored; the engine delivers them later, never inside the call
// that raised them.
class NativeMethodChannel {
 public:
  using Handler = std::function<codec::MethodReply(const codec::MethodCall& call)>;

  NativeMethodChannel(PimletMessenger* messenger, std::string name, std::string undecodableCode);
  NativeMethodChannel(const NativeMethodChannel&) = delete;
  NativeMethodChannel& operator=(const NativeMethodChannel&) = delete;
  // Stops serving the channel.
  ~NativeMethodChannel();

  void setHandler(Handler handler) { _handler = std::move(handler); }
  void sendEvent(const std::string& method, codec::EncodableValue arguments = {});

 private:
  static void onMessage(void* userData, const char* channel, const uint8_t* data, size_t size,
                        PimletMessageResponse* response) noexcept;
  codec::MethodReply answer(const codec::Bytes& message) const;

  PimletMessenger* _messenger;
  std::string _name;
  std::string _undecodableCode;
  Handler _handler;
};

}  // namespace plugins
