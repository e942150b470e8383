/*
 * Sends method calls on a named channel and serves the calls that arrive on it. An outgoing call
 * is encoded and sent through the messenger, and resultOf decodes the reply into a value or one of
 * three errors, all delivered through the returned future. An incoming message goes to a closure
 * registered with the messenger, which decodes the call, runs the handler and sends one reply: the
 * handler's, or an error reply built from what went wrong. The _handles flag records whether this
 * channel registered a closure, and the destructor unregisters only then.
 */
#include "toolkit/services/method_channel.h"

#include <exception>
#include <utility>

#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/services/method_call_error.h"
#include "toolkit/services/missing_plugin_error.h"

namespace toolkit {

namespace {

codec::EncodableValue resultOf(const Bytes& reply, const std::string& method,
                               const std::string& channel) {
  // A reply that does not decode fails with a FormatError naming both the method and the channel.
  codec::Decoded<codec::MethodReply> decoded = codec::decodeReply(reply);
  if (!decoded.ok()) {
    throw FormatError("Undecodable reply to " + method + " on channel " + channel + ": " +
                      decoded.error);
  }
  codec::MethodReply& answer = *decoded.value;
  switch (answer.kind) {
    case codec::MethodReply::Kind::success:
      return std::move(answer.value);
    case codec::MethodReply::Kind::error:
      // An error reply carries its details in the value field, and they go into the error with the
      // code and message.
      throw MethodCallError(std::move(answer.errorCode), std::move(answer.errorMessage),
                            std::move(answer.value));
    case codec::MethodReply::Kind::notImplemented:
      // Falls through to the throw below, as does any kind outside the enumerators.
      break;
  }
  throw MissingPluginError(method, channel);
}

// A coroutine, so that every failure, the sending included, reaches the caller through the
// future. The messenger is touched only before the first suspension.
Future<codec::EncodableValue> sendCall(Messenger& messenger, std::string channel,
                                       std::string method, codec::EncodableValue arguments) {
  Future<Bytes> pending =
      messenger.send(channel, codec::encodeMethodCall({method, std::move(arguments)}));
  const Bytes reply = co_await pending;
  co_return resultOf(reply, method, channel);
}

// The error reply for the exception in flight, logged with what failed.
codec::MethodReply failedReply(const std::string& channel, const std::string& what) {
  // Must run inside a catch block, since it describes the exception being handled.
  const std::string why = describeError(std::current_exception());
  debugLog("MethodChannel " + channel + ": " + what + ": " + why);
  return codec::MethodReply::error(MethodChannel::kHandlerFailedCode, why);
}

codec::MethodReply replyTo(const std::string& channel, const MethodCallHandler& handler,
                           const Bytes& message) {
  codec::Decoded<codec::MethodCall> call = codec::decodeMethodCall(message);
  if (!call.ok()) {
    debugLog("MethodChannel " + channel + ": dropped a malformed call: " + call.error);
    return codec::MethodReply::error(MethodChannel::kMalformedCallCode,
                                     "Malformed method call: " + call.error);
  }
  try {
    // Any exception the handler throws, of any type, becomes an error reply instead of leaving the
    // messenger's callback.
    return handler(*call.value);
  } catch (...) {
    return failedReply(channel, call.value->method + " failed");
  }
}

void answerCall(const std::string& channel, const MethodCallHandler& handler, const Bytes& message,
                const MessageResponse& response) {
  Bytes answer;
  try {
    answer = codec::encodeReply(replyTo(channel, handler, message));
  } catch (...) {
    // Memory ran out for the answer: the caller still learns that its call failed.
    answer = codec::encodeReply(failedReply(channel, "no answer could be made"));
  }
  // Responds once per message, whichever way the answer was made.
  response.respond(std::move(answer));
}

}  // namespace

MethodChannel::MethodChannel(Messenger& messenger, std::string name)
    : _messenger(messenger), _name(std::move(name)) {
  // A NUL anywhere in the name fails, not only at its end.
  if (_name.empty() || _name.find('\0') != std::string::npos) {
    throw ArgumentError("Invalid channel name");
  }
}

MethodChannel::~MethodChannel() {
  if (_handles) {
    // Clears the messenger's handler only when this channel set one.
    _messenger.setHandler(_name, {});
  }
}

Future<codec::EncodableValue> MethodChannel::invokeMethod(std::string method,
                                                          codec::EncodableValue arguments) {
  return sendCall(_messenger, _name, std::move(method), std::move(arguments));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
  if (!handler) {
    // Cleared so that the destructor does not clear the handler a second time.
    _handles = false;
    _messenger.setHandler(_name, {});
    return;
  }
  _handles = true;
  // The messenger's handler holds its own copies: the channel may be destroyed while it runs.
  _messenger.setHandler(
      _name, [name = _name, handler = std::move(handler)](Bytes message, MessageResponse response) {
        answerCall(name, handler, message, response);
      });
}

}  // namespace toolkit
