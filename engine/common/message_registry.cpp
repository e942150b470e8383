/*
 * Keeps the handler maps of both sides and the ids of messages still awaiting an answer, and turns
 * every delivery and reply into a task on the shared queue. Messages from the app go through
 * `deliverToEngine`, which files the app's reply target under a new ResponseId. Messages to the
 * app go through `deliverToApp`, which files the engine's reply handler under a PimletResponseId.
 * Each answer erases its id before replying, so an id is answered only once.
 */
#include "engine/common/message_registry.h"

namespace engine {

using Owner = TaskQueue::Owner;

void MessageRegistry::setEngineHandler(const std::string& channel, EngineHandler handler) {
  if (handler) {
    _engineHandlers[channel] = std::move(handler);
  } else {
    _engineHandlers.erase(channel);
  }
}

bool MessageRegistry::hasEngineHandler(const std::string& channel) const {
  return _engineHandlers.contains(channel);
}

bool MessageRegistry::respondFromEngine(ResponseId response, Bytes reply) {
  auto found = _awaitingEngine.find(response);
  if (found == _awaitingEngine.end()) {
    return false;
  }
  // The entry is erased before replying, so a second answer finds nothing and returns false. After
  // release, `replyToApp` drops the bytes, yet the answer still returns true.
  const AppReply target = found->second;
  _awaitingEngine.erase(found);
  replyToApp(target, std::move(reply));
  return true;
}

void MessageRegistry::sendToApp(std::string channel, Bytes message, ReplyHandler onReply) {
  // Engine-owned, so a message queued before release still reaches `deliverToApp`, which then
  // answers it with the empty reply.
  _queue.postNow(Owner::engine, [this, channel = std::move(channel), message = std::move(message),
                                 onReply = std::move(onReply)]() mutable {
    deliverToApp(channel, message, std::move(onReply));
  });
}

void MessageRegistry::sendFromApp(std::string channel, Bytes message, PimletReplyCallback reply,
                                  void* userData) {
  if (_appReleased) {
    return;
  }
  // Engine-owned, so the delivery survives `dropAppTasks` and still reaches the engine's handler
  // after release.
  _queue.postNow(Owner::engine, [this, channel = std::move(channel), message = std::move(message),
                                 target = AppReply{reply, userData}] {
    deliverToEngine(channel, message, target);
  });
}

void MessageRegistry::setAppHandler(const std::string& channel, PimletMessageHandler handler,
                                    void* userData) {
  if (_appReleased) {
    return;
  }
  if (handler == nullptr) {
    _appHandlers.erase(channel);
  } else {
    _appHandlers[channel] = AppHandler{handler, userData};
  }
}

PimletResult MessageRegistry::respondFromApp(PimletResponseId response, Bytes reply) {
  auto found = _awaitingApp.find(response);
  if (found == _awaitingApp.end()) {
    return PIMLET_RESULT_INVALID_ARGUMENT;
  }
  ReplyHandler onReply = std::move(found->second);
  _awaitingApp.erase(found);
  replyToEngine(std::move(onReply), std::move(reply));
  return PIMLET_RESULT_OK;
}

void MessageRegistry::releaseApp() {
  _appReleased = true;
  _appHandlers.clear();
  // The map is moved out and then cleared, so it is empty while the owed answers are posted as
  // empty replies.
  auto awaiting = std::move(_awaitingApp);
  _awaitingApp.clear();
  for (auto& [response, onReply] : awaiting) {
    replyToEngine(std::move(onReply), {});
  }
}

void MessageRegistry::deliverToEngine(const std::string& channel, const Bytes& message,
                                      AppReply reply) {
  auto found = _engineHandlers.find(channel);
  if (found == _engineHandlers.end()) {
    replyToApp(reply, {});
    return;
  }
  // The id is filed before the handler runs, so the handler may answer at once. Ids start at 1, so
  // 0 is never issued.
  const ResponseId response = _nextEngineResponse++;
  _awaitingEngine.emplace(response, reply);
  // A copy: the handler may replace or remove itself.
  const EngineHandler handler = found->second;
  handler(channel, message, response);
}

void MessageRegistry::deliverToApp(const std::string& channel, const Bytes& message,
                                   ReplyHandler onReply) {
  auto found = _appHandlers.find(channel);
  // Checked again here, because the app may have let go between sending and delivery.
  if (_appReleased || found == _appHandlers.end()) {
    replyToEngine(std::move(onReply), {});
    return;
  }
  // A copy: the handler may replace or remove itself.
  const AppHandler target = found->second;
  const PimletResponseId response = _nextAppResponse++;
  _awaitingApp.emplace(response, std::move(onReply));
  target.handler(target.userData, channel.c_str(), message.data(), message.size(), response);
}

void MessageRegistry::replyToApp(AppReply reply, Bytes bytes) {
  if (_appReleased || reply.callback == nullptr) {
    return;
  }
  // App-owned, so a reply still queued at release is dropped.
  _queue.postNow(Owner::app, [reply, bytes = std::move(bytes)] {
    reply.callback(reply.userData, bytes.data(), bytes.size());
  });
}

void MessageRegistry::replyToEngine(ReplyHandler onReply, Bytes bytes) {
  if (!onReply) {
    return;
  }
  _queue.postNow(Owner::engine,
                 [onReply = std::move(onReply), bytes = std::move(bytes)] { onReply(bytes); });
}

}  // namespace engine
