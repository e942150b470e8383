#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app_abi.h"
#include "toolkit/async/future.h"
#include "toolkit/binding/engine_event_loop.h"
#include "toolkit/foundation/bytes.h"

namespace toolkit {

namespace detail {
struct MessengerState;
}

// How a handler answers a message from the engine. Copies share one answer: a message is answered
// once, and when the last copy goes away unanswered the sender gets the empty reply.
class MessageResponse {
 public:
  // Throws a state error "Message already answered" on a second answer.
  void respond(Bytes reply) const;
  bool isAnswered() const { return _record->answered; }

 private:
  friend struct detail::MessengerState;
  struct Record {
    Record(std::weak_ptr<detail::MessengerState> messenger, PimletResponseId id)
        : messenger(std::move(messenger)), id(id) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record();
    void send(const Bytes& reply) const;
    std::weak_ptr<detail::MessengerState> messenger;
    PimletResponseId id;
    bool answered = false;
  };
  explicit MessageResponse(std::shared_ptr<Record> record) : _record(std::move(record)) {}

  std::shared_ptr<Record> _record;
};

using MessageHandler = std::function<void(Bytes message, MessageResponse response)>;

// Binary messages on named channels over the engine's messenger. Replies and incoming messages
// arrive from the engine's loop, never inside the call that sent them.
class Messenger {
 public:
  Messenger(const PimletEngineApi& api, EngineEventLoop& loop);
  Messenger(const Messenger&) = delete;
  Messenger& operator=(const Messenger&) = delete;
  ~Messenger();

  // Completes with the reply: empty when no handler serves the channel.
  Future<Bytes> send(const std::string& channel, Bytes message);
  // Serves the messages the engine sends on `channel`; an empty handler removes the channel's.
  void setHandler(const std::string& channel, MessageHandler handler);
  bool hasHandler(const std::string& channel) const;

 private:
  std::shared_ptr<detail::MessengerState> _state;
};

}  // namespace toolkit
