#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app_abi.h"
#include "engine/common/task_queue.h"

namespace engine {

// The messenger's rules, shared by every engine: binary messages on named channels between the
// app and the engine's side (plug-ins, the host, test doubles). Every delivery and every reply is
// a task of its own on the queue, so nothing arrives inside the call that sent it. Every message
// is answered exactly once: a channel without a handler answers with the empty reply, a second
// answer is refused, and messages the app still owes answers to get the empty reply when the app
// lets go. Once the app has let go, nothing of it is called any more.
class MessageRegistry {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Names a message from the app that the engine's side must answer; 0 is never one.
  using ResponseId = std::uint64_t;
  // The engine side's handler of a channel; it answers `response` once, now or later, through
  // `respondFromEngine`.
  using EngineHandler =
      std::function<void(const std::string& channel, const Bytes& message, ResponseId response)>;
  using ReplyHandler = std::function<void(const Bytes& reply)>;

  explicit MessageRegistry(TaskQueue& queue) : _queue(queue) {}
  MessageRegistry(const MessageRegistry&) = delete;
  MessageRegistry& operator=(const MessageRegistry&) = delete;

  // The engine's side. An empty handler removes the channel's handler.
  void setEngineHandler(const std::string& channel, EngineHandler handler);
  bool hasEngineHandler(const std::string& channel) const;
  // False when `response` is unknown or was answered already. After the app has let go the
  // answer is accepted and dropped.
  bool respondFromEngine(ResponseId response, Bytes reply);
  // `onReply` (which may be empty) runs exactly once, from the queue: with the app's answer, or
  // with the empty reply when the app has no handler for the channel or lets go first.
  void sendToApp(std::string channel, Bytes message, ReplyHandler onReply);

  // The app's side, through the table. A message the app sends reaches the engine's handler even
  // when the app lets go before it is delivered; its reply is then dropped.
  void sendFromApp(std::string channel, Bytes message, PimletReplyCallback reply, void* userData);
  void setAppHandler(const std::string& channel, PimletMessageHandler handler, void* userData);
  // PIMLET_RESULT_INVALID_ARGUMENT for an unknown or answered id.
  PimletResult respondFromApp(PimletResponseId response, Bytes reply);
  void releaseApp();
  bool isAppReleased() const { return _appReleased; }

 private:
  struct AppHandler {
    PimletMessageHandler handler;
    void* userData;
  };
  struct AppReply {
    PimletReplyCallback callback;
    void* userData;
  };

  void deliverToEngine(const std::string& channel, const Bytes& message, AppReply reply);
  void deliverToApp(const std::string& channel, const Bytes& message, ReplyHandler onReply);
  void replyToApp(AppReply reply, Bytes bytes);
  void replyToEngine(ReplyHandler onReply, Bytes bytes);

  TaskQueue& _queue;
  std::map<std::string, EngineHandler> _engineHandlers;
  std::map<std::string, AppHandler> _appHandlers;
  std::map<ResponseId, AppReply> _awaitingEngine;
  std::map<PimletResponseId, ReplyHandler> _awaitingApp;
  ResponseId _nextEngineResponse = 1;
  PimletResponseId _nextAppResponse = 1;
  bool _appReleased = false;
};

}  // namespace engine
