/*
 * Bridges the engine's C messaging callbacks to futures and handlers on the toolkit loop. The
 * engine gets raw pointers: the shared MessengerState for incoming messages, and a PendingReply
 * for each send. Each callback copies its data and dispatches onto the loop. The dispatched work
 * holds only a weak pointer, so a messenger destroyed meanwhile turns it into nothing. Pending
 * replies are owned by a map keyed by their own address. Each incoming message gets a shared
 * Record that answers empty if it is dropped unanswered.
 */
#include "toolkit/binding/messenger.h"

#include <exception>
#include <string>

#include "toolkit/foundation/errors.h"

namespace toolkit {

namespace detail {

struct MessengerState : std::enable_shared_from_this<MessengerState> {
  struct PendingReply {
    MessengerState* owner;
    Completer<Bytes> completer;
  };

  MessengerState(const PimletEngineApi& api, EngineEventLoop& loop) : api(api), loop(loop) {}

  // The engine's data lives only for the call, so it is copied here; when memory runs out for
  // the copy, the call that waits for this reply fails with that error instead.
  static void onReply(void* userData, const uint8_t* data, size_t size) noexcept {
    // userData is the handle that send passed to the engine; owner leads back to the state.
    auto* pending = static_cast<PendingReply*>(userData);
    MessengerState* state = pending->owner;
    try {
      // A null data pointer gives an empty reply.
      Bytes reply = data != nullptr ? Bytes(data, data + size) : Bytes{};
      state->loop.dispatch(
          [weak = state->weak_from_this(), pending, reply = std::move(reply)]() mutable {
            if (auto self = weak.lock()) {
              self->finishReply(pending, std::move(reply));
            }
          });
    } catch (...) {
      state->failReply(pending, std::current_exception());
    }
  }

  // As for replies; a message that cannot be copied is answered empty at once, and logged.
  static void onMessage(void* userData, const char* channel, const uint8_t* data, size_t size,
                        PimletResponseId response) noexcept {
    // userData is the state pointer registered in setHandler.
    auto* state = static_cast<MessengerState*>(userData);
    try {
      Bytes message = data != nullptr ? Bytes(data, data + size) : Bytes{};
      state->loop.dispatch([weak = state->weak_from_this(),
                            channel = std::string(channel != nullptr ? channel : ""),
                            message = std::move(message), response]() mutable {
        if (auto self = weak.lock()) {
          self->handleMessage(channel, std::move(message), response);
        }
      });
    } catch (...) {
      state->dropMessage(channel, response, std::current_exception());
    }
  }

  // Looks the handle up by address and removes it, so a reply completes at most once; an unknown
  // handle gives null.
  std::unique_ptr<PendingReply> takePending(PendingReply* pending) {
    auto found = pendingReplies.find(pending);
    if (found == pendingReplies.end()) {
      return nullptr;
    }
    std::unique_ptr<PendingReply> done = std::move(found->second);
    pendingReplies.erase(found);
    return done;
  }

  void finishReply(PendingReply* pending, Bytes reply) {
    if (std::unique_ptr<PendingReply> done = takePending(pending)) {
      done->completer.complete(std::move(reply));
    }
  }

  void failReply(PendingReply* pending, std::exception_ptr error) noexcept {
    try {
      // The error too is delivered through the loop, never inside the engine's callback.
      loop.dispatch([weak = weak_from_this(), pending, error] {
        if (auto self = weak.lock()) {
          if (std::unique_ptr<PendingReply> done = self->takePending(pending)) {
            done->completer.completeError(error);
          }
        }
      });
    } catch (...) {
      // Not even that fits: the call waits until the messenger goes, which abandons it.
    }
  }

  void dropMessage(const char* channel, PimletResponseId response,
                   std::exception_ptr error) noexcept {
    (void)api.respond(api.engine, response, nullptr, 0);
    try {
      const std::string line = "Messenger: dropped a message on " +
                               std::string(channel != nullptr ? channel : "") + ": " +
                               describeError(error);
      api.log_message(api.engine, line.data(), line.size());
    } catch (...) {
      // The message is answered; only its log line is lost.
    }
  }

  void handleMessage(const std::string& channel, Bytes message, PimletResponseId id) {
    // The record exists before the lookup, so an unserved channel is answered empty when it is
    // destroyed at return.
    MessageResponse response(std::make_shared<MessageResponse::Record>(weak_from_this(), id));
    auto found = handlers.find(channel);
    if (found == handlers.end()) {
      return;  // the dropped response answers empty
    }
    // A copy: the handler may replace or remove itself.
    const MessageHandler handler = found->second;
    // If the handler lets every copy of the response go unanswered, the record sends the empty
    // reply.
    handler(std::move(message), std::move(response));
  }

  const PimletEngineApi& api;
  EngineEventLoop& loop;
  std::map<std::string, MessageHandler> handlers;
  // Owned here, not by the engine: replies the engine drops die with the messenger.
  std::map<PendingReply*, std::unique_ptr<PendingReply>> pendingReplies;
};

}  // namespace detail

namespace {

void checkChannel(const std::string& channel) {
  // The name goes to the engine as a C string, where an embedded NUL would cut it short.
  if (channel.empty() || channel.find('\0') != std::string::npos) {
    throw ArgumentError("Invalid channel name");
  }
}

}  // namespace

MessageResponse::Record::~Record() {
  // A response already answered sends nothing more.
  if (answered) {
    return;
  }
  try {
    send({});
  } catch (...) {
    // Nothing can be reported from a destructor.
  }
}

void MessageResponse::Record::send(const Bytes& reply) const {
  // Once the messenger is gone, nothing is sent.
  if (auto state = messenger.lock()) {
    (void)state->api.respond(state->api.engine, id, reply.data(), reply.size());
  }
}

void MessageResponse::respond(Bytes reply) const {
  if (_record->answered) {
    throw StateError("Message already answered");
  }
  // It is marked before sending, so a throwing send can never lead the destructor to answer a
  // second time.
  _record->answered = true;
  _record->send(reply);
}

Messenger::Messenger(const PimletEngineApi& api, EngineEventLoop& loop)
    : _state(std::make_shared<detail::MessengerState>(api, loop)) {}

Messenger::~Messenger() = default;

Future<Bytes> Messenger::send(const std::string& channel, Bytes message) {
  checkChannel(channel);
  // The handle's address serves both as the map key and as the engine's userData.
  auto pending = std::make_unique<detail::MessengerState::PendingReply>(
      detail::MessengerState::PendingReply{_state.get(), {}});
  auto* handle = pending.get();
  // The future is taken before ownership moves into the map.
  Future<Bytes> reply = pending->completer.future();
  _state->pendingReplies.emplace(handle, std::move(pending));
  _state->api.send_message(_state->api.engine, channel.c_str(), message.data(), message.size(),
                           &detail::MessengerState::onReply, handle);
  return reply;
}

void Messenger::setHandler(const std::string& channel, MessageHandler handler) {
  checkChannel(channel);
  const bool serves = static_cast<bool>(handler);
  if (serves) {
    _state->handlers[channel] = std::move(handler);
  } else {
    _state->handlers.erase(channel);
  }
  // Removing a handler registers a null callback, so the engine stops delivering on that channel.
  _state->api.set_message_handler(_state->api.engine, channel.c_str(),
                                  serves ? &detail::MessengerState::onMessage : nullptr,
                                  _state.get());
}

bool Messenger::hasHandler(const std::string& channel) const {
  return _state->handlers.contains(channel);
}

}  // namespace toolkit
