/*
 * Bridges the C message API to MessageRegistry. C callbacks are wrapped in lambdas that pass on
 * the user data and raw bytes, and byte ranges are copied into Bytes. A response handle is the
 * registry's ResponseId cast to a pointer, so id 7 travels as pointer value 7 and idOf turns it
 * back into 7. Allocation failures are logged and reported as false.
 */
#include "engine/windows/native_messenger.h"

#include <new>
#include <string>
#include <vector>

#include "win32/debug_console.h"

namespace engine {

namespace {

using Bytes = MessageRegistry::Bytes;

Bytes bytesOf(const uint8_t* data, size_t size) {
  // A null pointer or a zero size gives an empty message.
  return data != nullptr && size > 0 ? Bytes(data, data + size) : Bytes{};
}

PimletMessageResponse* handleOf(MessageRegistry::ResponseId id) {
  return reinterpret_cast<PimletMessageResponse*>(static_cast<std::uintptr_t>(id));
}

MessageRegistry::ResponseId idOf(PimletMessageResponse* response) {
  return static_cast<MessageRegistry::ResponseId>(reinterpret_cast<std::uintptr_t>(response));
}

}  // namespace

void NativeMessenger::setCallback(const char* channel, PimletMessageCallback callback,
                                  void* userData) {
  if (channel == nullptr) {
    return;
  }
  // A null callback clears the channel's handler; a null channel changes nothing.
  if (callback == nullptr) {
    _registry.setEngineHandler(channel, {});
    return;
  }
  _registry.setEngineHandler(
      channel, [callback, userData](const std::string& name, const Bytes& message,
                                    MessageRegistry::ResponseId response) {
        callback(userData, name.c_str(), message.data(), message.size(), handleOf(response));
      });
}

bool NativeMessenger::sendResponse(PimletMessageResponse* response, const uint8_t* data,
                                   size_t size) {
  Bytes reply;
  try {
    reply = bytesOf(data, size);
  } catch (const std::bad_alloc&) {
    // The app still hears back: the empty reply needs no copy.
    win32::writeDebugLine("Engine: out of memory copying a reply; the app gets the empty reply");
  }
  try {
    return _registry.respondFromEngine(idOf(response), std::move(reply));
  } catch (const std::bad_alloc&) {
    win32::writeDebugLine("Engine: out of memory; a reply to the app was dropped");
    return false;
  }
}

bool NativeMessenger::send(const char* channel, const uint8_t* data, size_t size,
                           PimletBinaryReplyCallback reply, void* userData) {
  // Once the messenger is stopped, nothing more is sent and the call reports false.
  if (_stopped || channel == nullptr) {
    return false;
  }
  MessageRegistry::ReplyHandler onReply;
  // Without a reply callback, the registry gets an empty handler.
  if (reply != nullptr) {
    onReply = [reply, userData](const Bytes& bytes) {
      reply(userData, bytes.data(), bytes.size());
    };
  }
  try {
    _registry.sendToApp(channel, bytesOf(data, size), std::move(onReply));
  } catch (const std::bad_alloc&) {
    win32::writeDebugLine(
        {"Engine: out of memory; a message to the app on \"", channel, "\" was dropped"});
    return false;
  }
  return true;
}

}  // namespace engine
