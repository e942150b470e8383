/*
 * Implements the engine side of a test double's channel. The messenger's handler for the channel
 * keeps a shared State, which decodes each message, records it in the shared call log, answers it
 * from a scripted failure or from the handler, and then either sends the answer or parks it until
 * `releaseHeld`. The public methods only edit that State, so a failure or hold scripted now
 * affects only calls that arrive later. Events go out through `sendToApp`, and their answers are
 * stored in State only while State still exists.
 */
#include "plugins/common/fake/fake_channel.h"

#include <optional>
#include <set>
#include <utility>

#include "plugins/common/fake/argument_reader.h"
#include "plugins/common/fake/bounded_record.h"

namespace plugins::fake {

// Held by shared pointer so that the handler given to the messenger can keep it alive; the
// callback for event answers holds it only weakly.
struct FakeChannel::State {
  // A scripted failure and how many more calls it applies to; `kAlways` never counts down.
  struct Failure {
    ScriptedReply reply;
    int remaining;
  };
  // An answer already computed whose reply has not been sent yet.
  struct Held {
    engine::HeadlessReply reply;
    std::vector<std::uint8_t> bytes;
  };

  std::string name;
  Handler handler;
  std::shared_ptr<CallLog> log;
  std::map<std::string, Failure> failures;
  std::optional<ScriptedReply> failEveryCall;
  std::set<std::string> heldMethods;
  std::vector<Held> held;
  BoundedRecord<codec::Decoded<codec::MethodReply>> eventReplies;

  // `failEveryCall` wins over per-method failures and leaves their counts untouched. A counted
  // failure is erased when its count reaches zero: after fail(m, r, 2), the first call leaves 1,
  // the second reaches 0 and erases it, and the third is served. A count of 0 or less (other than
  // `kAlways`) still applies once, because the decrement takes it to 0 or below.
  std::optional<ScriptedReply> takeFailure(const std::string& method) {
    if (failEveryCall) {
      return failEveryCall;
    }
    auto found = failures.find(method);
    if (found == failures.end()) {
      return std::nullopt;
    }
    // Copied before the erase below, which destroys the stored entry.
    ScriptedReply reply = found->second.reply;
    if (found->second.remaining != kAlways && --found->second.remaining <= 0) {
      failures.erase(found);
    }
    return reply;
  }

  // A scripted failure's bytes are returned as they are, so the handler never runs for that call.
  // Only `BadArguments` is caught here; any other exception from the handler leaves this method.
  std::vector<std::uint8_t> serve(const codec::MethodCall& call) {
    if (std::optional<ScriptedReply> failure = takeFailure(call.method)) {
      return failure->bytes;
    }
    try {
      return codec::encodeReply(handler(call));
    } catch (const BadArguments& refused) {
      return codec::encodeReply(codec::MethodReply::error("bad_args", refused.what()));
    }
  }

  // Every message is logged first; a malformed one is logged under "<malformed>" with default
  // arguments and is answered at once, so it is never failed by script or held.
  void receive(const std::vector<std::uint8_t>& message, engine::HeadlessReply reply) {
    codec::Decoded<codec::MethodCall> call = codec::decodeMethodCall(message);
    if (!call.ok()) {
      log->add({name, "<malformed>", {}});
      reply.send(codec::encodeReply(
          codec::MethodReply::error("malformed_call", "Malformed method call: " + call.error)));
      return;
    }
    log->add({name, call.value->method, call.value->arguments});
    // The answer is computed on arrival even for a held method, so the handler sees calls in
    // arrival order and holding only delays delivery.
    std::vector<std::uint8_t> answer = serve(*call.value);
    if (heldMethods.contains(call.value->method)) {
      held.push_back({std::move(reply), std::move(answer)});
      return;
    }
    reply.send(std::move(answer));
  }
};

// Without a shared log the channel gets a private one. The handler copies the State pointer, so
// State stays valid for as long as the messenger keeps that handler.
FakeChannel::FakeChannel(engine::HeadlessMessenger& messenger, std::string name, Handler handler,
                         std::shared_ptr<CallLog> log)
    : _messenger(messenger), _name(std::move(name)), _state(std::make_shared<State>()) {
  _state->name = _name;
  _state->handler = std::move(handler);
  _state->log = log ? std::move(log) : std::make_shared<CallLog>();
  _messenger.setChannelHandler(
      _name, [state = _state](const std::vector<std::uint8_t>& message,
                              engine::HeadlessReply reply) { state->receive(message, reply); });
}

// Unregisters by setting an empty handler for the channel's name; no held answer is sent here.
FakeChannel::~FakeChannel() {
  _messenger.setChannelHandler(_name, {});
}

// Replaces any earlier script for the method, count included.
void FakeChannel::fail(const std::string& method, ScriptedReply reply, int times) {
  _state->failures[method] = State::Failure{std::move(reply), times};
}

void FakeChannel::failEveryCall(ScriptedReply reply) {
  _state->failEveryCall = std::move(reply);
}

void FakeChannel::stopFailing() {
  _state->failures.clear();
  _state->failEveryCall.reset();
}

void FakeChannel::holdReplies(const std::string& method) {
  _state->heldMethods.insert(method);
}

void FakeChannel::stopHolding() {
  _state->heldMethods.clear();
}

std::size_t FakeChannel::heldCount() const {
  return _state->held.size();
}

// The list is moved out and cleared first, so calls held while these answers go out land in a
// fresh list and wait for the next release instead of changing the vector being iterated.
void FakeChannel::releaseHeld() {
  auto held = std::move(_state->held);
  _state->held.clear();
  for (State::Held& entry : held) {
    entry.reply.send(std::move(entry.bytes));
  }
}

// Filters the shared log by this channel's name, so entries dropped from a bounded log are missing
// here too.
std::vector<RecordedCall> FakeChannel::calls() const {
  return _state->log->callsOn(_name);
}

std::vector<std::string> FakeChannel::methods() const {
  std::vector<std::string> names;
  for (const RecordedCall& call : calls()) {
    names.push_back(call.method);
  }
  return names;
}

int FakeChannel::count(const std::string& method) const {
  int found = 0;
  for (const RecordedCall& call : calls()) {
    found += call.method == method ? 1 : 0;
  }
  return found;
}

void FakeChannel::sendEvent(const std::string& method, codec::EncodableValue arguments) {
  sendRawEvent(codec::encodeMethodCall({method, std::move(arguments)}));
}

// The callback holds State weakly, so an answer that arrives after State is gone is dropped. Every
// answer is recorded with its decode result, whether it decoded or not.
void FakeChannel::sendRawEvent(std::vector<std::uint8_t> bytes) {
  _messenger.sendToApp(
      _name, std::move(bytes),
      [weak = std::weak_ptr<State>(_state)](const std::vector<std::uint8_t>& reply) {
        if (auto state = weak.lock()) {
          state->eventReplies.add(codec::decodeReply(reply));
        }
      });
}

// A reference into State: the next event answer, or a change of capacity, may invalidate it.
const std::vector<codec::Decoded<codec::MethodReply>>& FakeChannel::eventReplies() const {
  return _state->eventReplies.entries();
}

void FakeChannel::setEventReplyCapacity(std::optional<std::size_t> capacity) {
  _state->eventReplies.setCapacity(capacity);
}

}  // namespace plugins::fake
