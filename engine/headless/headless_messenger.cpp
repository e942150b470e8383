#include "engine/headless/headless_messenger.h"

namespace engine {

using Owner = TimedTaskQueue::Owner;

HeadlessMessenger::~HeadlessMessenger() {
  *_alive = false;
}

void HeadlessMessenger::setChannelHandler(const std::string& channel, ChannelHandler handler) {
  if (handler) {
    _channelHandlers[channel] = std::move(handler);
  } else {
    _channelHandlers.erase(channel);
  }
}

void HeadlessMessenger::sendToApp(const std::string& channel, Bytes message, ReplyHandler onReply) {
  _queue.postNow(Owner::engine, [this, channel, message = std::move(message),
                                 onReply = std::move(onReply)]() mutable {
    deliverToApp(channel, message, std::move(onReply));
  });
}

void HeadlessMessenger::deliverToApp(const std::string& channel, const Bytes& message,
                                     ReplyHandler onReply) {
  auto found = _appHandlers.find(channel);
  if (_appGone || found == _appHandlers.end()) {
    replyToEngine(std::move(onReply), {});
    return;
  }
  // A copy: the handler may replace or remove itself.
  const AppHandler target = found->second;
  const PimletResponseId response = _nextResponseId++;
  _awaitingApp.emplace(response, std::move(onReply));
  target.handler(target.userData, channel.c_str(), message.data(), message.size(), response);
}

void HeadlessMessenger::sendFromApp(std::string channel, Bytes message, PimletReplyCallback reply,
                                    void* userData) {
  _queue.postNow(Owner::engine,
                 [this, channel = std::move(channel), message = std::move(message), reply,
                  userData] { deliverToEngineHandler(channel, message, reply, userData); });
}

void HeadlessMessenger::deliverToEngineHandler(const std::string& channel, const Bytes& message,
                                               PimletReplyCallback reply, void* userData) {
  auto found = _channelHandlers.find(channel);
  if (found == _channelHandlers.end()) {
    replyToApp(reply, userData, {});
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  HeadlessReply answer([this, alive, reply, userData](Bytes bytes) {
    if (alive.lock()) {
      replyToApp(reply, userData, std::move(bytes));
    }
  });
  // A copy: the handler may replace or remove itself.
  const ChannelHandler handler = found->second;
  handler(message, std::move(answer));
}

void HeadlessMessenger::setAppHandler(const std::string& channel, PimletMessageHandler handler,
                                      void* userData) {
  if (handler == nullptr) {
    _appHandlers.erase(channel);
  } else {
    _appHandlers[channel] = AppHandler{handler, userData};
  }
}

PimletResult HeadlessMessenger::respondFromApp(PimletResponseId response, Bytes reply) {
  auto found = _awaitingApp.find(response);
  if (found == _awaitingApp.end()) {
    return PIMLET_RESULT_INVALID_ARGUMENT;
  }
  ReplyHandler onReply = std::move(found->second);
  _awaitingApp.erase(found);
  replyToEngine(std::move(onReply), std::move(reply));
  return PIMLET_RESULT_OK;
}

void HeadlessMessenger::releaseApp() {
  _appGone = true;
  _appHandlers.clear();
  auto awaiting = std::move(_awaitingApp);
  _awaitingApp.clear();
  for (auto& [response, onReply] : awaiting) {
    replyToEngine(std::move(onReply), {});
  }
}

void HeadlessMessenger::replyToApp(PimletReplyCallback reply, void* userData, Bytes bytes) {
  if (_appGone || reply == nullptr) {
    return;
  }
  _queue.postNow(Owner::app, [reply, userData, bytes = std::move(bytes)] {
    reply(userData, bytes.data(), bytes.size());
  });
}

void HeadlessMessenger::replyToEngine(ReplyHandler onReply, Bytes bytes) {
  if (!onReply) {
    return;
  }
  _queue.postNow(Owner::engine,
                 [onReply = std::move(onReply), bytes = std::move(bytes)] { onReply(bytes); });
}

}  // namespace engine
