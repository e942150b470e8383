#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/common/message_registry.h"
#include "engine/headless/headless_reply.h"
#include "toolkit/foundation/lifetime_token.h"

namespace engine {

// The headless engine's messenger, its engine side: tests and fake plug-ins handle the channels
// the app sends on, and send to the handlers the app sets. Every delivery, every reply included,
// is a task of its own on the engine's queue: nothing arrives inside the call that sent it.
class HeadlessMessenger {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using ChannelHandler = std::function<void(const Bytes& message, HeadlessReply reply)>;
  using ReplyHandler = std::function<void(const Bytes& reply)>;

  explicit HeadlessMessenger(MessageRegistry& registry) : _registry(registry) {}
  HeadlessMessenger(const HeadlessMessenger&) = delete;
  HeadlessMessenger& operator=(const HeadlessMessenger&) = delete;
  ~HeadlessMessenger() = default;

  // An empty handler removes the channel's handler.
  void setChannelHandler(const std::string& channel, ChannelHandler handler);
  // `onReply` runs once: with the app's answer, or the empty reply when the app has no handler.
  void sendToApp(const std::string& channel, Bytes message, ReplyHandler onReply);

 private:
  MessageRegistry& _registry;
  // Replies a test keeps beyond the engine's life answer nothing.
  toolkit::LifetimeToken _lifetime;
};

}  // namespace engine
