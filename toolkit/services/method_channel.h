#pragma once

#include <functional>
#include <string>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "toolkit/async/future.h"
#include "toolkit/binding/messenger.h"

namespace toolkit {

// Answers a call or an event from the other side; what it throws becomes an error reply.
using MethodCallHandler = std::function<codec::MethodReply(const codec::MethodCall& call)>;

// Method calls on one named channel of the messenger, in the standard method encoding. Calls go
// out with `invokeMethod`; calls and events from the other side go to the handler. The channel
// owns its handler: destroying it removes the handler. The messenger must outlive it.
class MethodChannel {
 public:
  // Throws an argument error for an empty name or one holding a NUL.
  MethodChannel(Messenger& messenger, std::string name);
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;
  ~MethodChannel();

  const std::string& name() const { return _name; }

  // Completes with the reply's value. Fails with a `MethodCallError` for an error reply, a
  // `MissingPluginError` when nothing on the other side implements the method, and a
  // `FormatError` naming the method when the reply cannot be decoded. Never throws itself.
  Future<codec::EncodableValue> invokeMethod(std::string method,
                                             codec::EncodableValue arguments = {});

  // Serves the calls that arrive on this channel; an empty handler stops serving them, and they
  // are then answered with not implemented. A message that is no method call is answered with
  // the error `kMalformedCallCode` and written to the debug log.
  void setMethodCallHandler(MethodCallHandler handler);

  static constexpr char kMalformedCallCode[] = "malformed_call";
  static constexpr char kHandlerFailedCode[] = "handler_failed";

 private:
  Messenger& _messenger;
  const std::string _name;
  bool _handles = false;
};

}  // namespace toolkit
