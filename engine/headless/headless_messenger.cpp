/*
 * Wraps test-side channel handlers so they answer through a HeadlessReply, and forwards engine
 * sends to the message registry.
 */
#include "engine/headless/headless_messenger.h"

namespace engine {

void HeadlessMessenger::setChannelHandler(const std::string& channel, ChannelHandler handler) {
  if (!handler) {
    // An empty handler clears the channel's engine handler rather than installing a wrapper.
    _registry.setEngineHandler(channel, {});
    return;
  }
  // Each reply keeps only this watch on the messenger, so an answer given after the messenger is
  // gone is dropped instead of reaching its registry.
  const auto alive = _lifetime.watch();
  MessageRegistry* registry = &_registry;
  _registry.setEngineHandler(
      channel, [handler = std::move(handler), alive, registry](
                   const std::string&, const Bytes& message, MessageRegistry::ResponseId response) {
        HeadlessReply answer([alive, registry, response](Bytes bytes) {
          if (!alive.expired()) {
            registry->respondFromEngine(response, std::move(bytes));
          }
        });
        handler(message, std::move(answer));
      });
}

void HeadlessMessenger::sendToApp(const std::string& channel, Bytes message, ReplyHandler onReply) {
  _registry.sendToApp(channel, std::move(message), std::move(onReply));
}

}  // namespace engine
