#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "engine/headless/headless_messenger.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/common/fake/scripted_reply.h"

namespace plugins::fake {

// The engine side of one channel in a test double: it decodes each call, records it, and answers
// it with the fake's handler, unless the test scripted a failure for the method; answers can be
// held back and released later, to answer late. A handler that throws `BadArguments` answers
// with the error "bad_args". Events go to the app on the same channel, and the app's answers are
// kept. Everything arrives and leaves through the headless engine's queue, on its one clock.
class FakeChannel {
 public:
  using Handler = std::function<codec::MethodReply(const codec::MethodCall& call)>;

  FakeChannel(engine::HeadlessMessenger& messenger, std::string name, Handler handler,
              std::shared_ptr<CallLog> log);
  FakeChannel(const FakeChannel&) = delete;
  FakeChannel& operator=(const FakeChannel&) = delete;
  // Stops serving the channel; answers still held go out empty (not implemented).
  ~FakeChannel();

  const std::string& name() const { return _name; }

  // The next `times` calls of `method` (every one for `kAlways`) get `reply` and are not served.
  static constexpr int kAlways = -1;
  void fail(const std::string& method, ScriptedReply reply = ScriptedReply::failure(),
            int times = 1);
  void failAlways(const std::string& method, ScriptedReply reply = ScriptedReply::failure()) {
    fail(method, std::move(reply), kAlways);
  }
  // Every call on the channel, whatever its method.
  void failEveryCall(ScriptedReply reply = ScriptedReply::failure());
  void stopFailing();

  // Calls of `method` are served when they arrive, but their answers wait for `releaseHeld`.
  void holdReplies(const std::string& method);
  void stopHolding();
  std::size_t heldCount() const;
  // Sends the held answers, in the order of their calls.
  void releaseHeld();

  // This channel's calls, in order.
  std::vector<RecordedCall> calls() const;
  std::vector<std::string> methods() const;
  int count(const std::string& method) const;

  // Sends an event (a method call) to the app; its answer lands in `eventReplies`.
  void sendEvent(const std::string& method, codec::EncodableValue arguments = {});
  // Sends bytes that may be no method call at all.
  void sendRawEvent(std::vector<std::uint8_t> bytes);
  const std::vector<codec::Decoded<codec::MethodReply>>& eventReplies() const;
  // Keeps only the most recent `capacity` event answers (none: all of them, as at the start).
  void setEventReplyCapacity(std::optional<std::size_t> capacity);

 private:
  struct State;

  engine::HeadlessMessenger& _messenger;
  const std::string _name;
  std::shared_ptr<State> _state;
};

}  // namespace plugins::fake
