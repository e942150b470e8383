#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/common/message_registry.h"
#include "engine/engine.h"

namespace engine {

// The messenger of engine.h: the native side's handlers and sends, over the engine's message
// registry. A `PimletMessageResponse` handle carries the registry's response id, so a stale or
// forged handle is refused instead of being followed. When memory runs out as a message is
// copied, a reply becomes the empty reply and a message to the app is dropped, each with a debug
// line.
class NativeMessenger {
 public:
  explicit NativeMessenger(MessageRegistry& registry) : _registry(registry) {}
  NativeMessenger(const NativeMessenger&) = delete;
  NativeMessenger& operator=(const NativeMessenger&) = delete;

  void setCallback(const char* channel, PimletMessageCallback callback, void* userData);
  bool sendResponse(PimletMessageResponse* response, const uint8_t* data, size_t size);
  bool send(const char* channel, const uint8_t* data, size_t size, PimletBinaryReplyCallback reply,
            void* userData);
  // From then on nothing is sent.
  void stopSending() { _stopped = true; }

 private:
  MessageRegistry& _registry;
  bool _stopped = false;
};

}  // namespace engine
