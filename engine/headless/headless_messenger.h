#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_abi.h"
#include "engine/headless/headless_reply.h"
#include "engine/headless/timed_task_queue.h"

namespace engine {

// The headless engine's messenger. Tests and fake plug-ins handle the channels the app sends on,
// and send to the handlers the app sets. Every delivery, every reply included, is a task of its
// own on the engine's queue: nothing arrives inside the call that sent it.
class HeadlessMessenger {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using ChannelHandler = std::function<void(const Bytes& message, HeadlessReply reply)>;
  using ReplyHandler = std::function<void(const Bytes& reply)>;

  explicit HeadlessMessenger(TimedTaskQueue& queue) : _queue(queue) {}
  HeadlessMessenger(const HeadlessMessenger&) = delete;
  HeadlessMessenger& operator=(const HeadlessMessenger&) = delete;
  ~HeadlessMessenger();

  // The engine side: an empty handler removes the channel's handler.
  void setChannelHandler(const std::string& channel, ChannelHandler handler);
  void sendToApp(const std::string& channel, Bytes message, ReplyHandler onReply);

  // The app side, through the table.
  void sendFromApp(std::string channel, Bytes message, PimletReplyCallback reply, void* userData);
  void setAppHandler(const std::string& channel, PimletMessageHandler handler, void* userData);
  PimletResult respondFromApp(PimletResponseId response, Bytes reply);
  void releaseApp();

 private:
  struct AppHandler {
    PimletMessageHandler handler;
    void* userData;
  };

  void deliverToEngineHandler(const std::string& channel, const Bytes& message,
                              PimletReplyCallback reply, void* userData);
  void deliverToApp(const std::string& channel, const Bytes& message, ReplyHandler onReply);
  void replyToApp(PimletReplyCallback reply, void* userData, Bytes bytes);
  void replyToEngine(ReplyHandler onReply, Bytes bytes);

  TimedTaskQueue& _queue;
  std::map<std::string, ChannelHandler> _channelHandlers;
  std::map<std::string, AppHandler> _appHandlers;
  std::map<PimletResponseId, ReplyHandler> _awaitingApp;
  PimletResponseId _nextResponseId = 1;
  bool _appGone = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
