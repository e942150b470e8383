/*
 * Checks that a MethodChannel answers each incoming call exactly once, even when the handler
 * throws, answers twice or leaves the call unanswered. The fixture builds a view controller on the
 * engine double, sets a channel with a handler on its messenger, delivers encoded calls through
 * the double and decodes the reply that comes back. Each test case calls Serve first, which
 * replaces any earlier channel, so cases in one loop do not share a handler.
 */
#include "win32/method_channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "codec/standard_codec.h"
#include "tests/host/engine_double/engine_double.h"

namespace win32 {
namespace {

using codec::EncodableValue;
using codec::MethodReply;

// The channel name the double delivers to, and the error code the channel is given for calls it
// cannot decode.
constexpr char kChannel[] = "test/native";
constexpr char kUndecodable[] = "bad_call";

// A channel on the engine double's messenger; the double delivers a call and hands back the
// reply within the same call.
class MethodChannelTest : public testing::Test {
 protected:
  // Resets the double so no channel handler or state is left from an earlier test, then creates a
  // 300 by 300 view controller from a project whose size field is filled in.
  MethodChannelTest() {
    engine_double::Reset();
    PimletEngineProject project{};
    project.struct_size = sizeof(project);
    controller = PimletViewControllerCreate(300, 300, &project);
  }
  // The channel is dropped before the controller is destroyed, while the messenger it was made on
  // still exists.
  ~MethodChannelTest() override {
    channel.reset();
    PimletViewControllerDestroy(controller);
    engine_double::Reset();
  }

  PimletMessenger* Messenger() const {
    return PimletEngineGetMessenger(PimletViewControllerGetEngine(controller));
  }

  void Serve(MethodChannel::Handler handler) {
    channel.reset();  // before the next one takes the channel's name
    channel = std::make_unique<MethodChannel>(Messenger(), kChannel, kUndecodable);
    channel->setHandler(std::move(handler));
  }

  // No value means the double got no reply; a reply that does not decode fails the test but still
  // returns the decoded value.
  std::optional<MethodReply> SendBytes(const std::vector<std::uint8_t>& bytes) {
    const std::optional<std::vector<std::uint8_t>> reply = engine_double::Deliver(kChannel, bytes);
    if (!reply) {
      return std::nullopt;
    }
    const codec::Decoded<MethodReply> decoded = codec::decodeReply(*reply);
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    return decoded.value;
  }

  std::optional<MethodReply> Call(const std::string& method, EncodableValue arguments = {}) {
    return SendBytes(codec::encodeMethodCall({method, std::move(arguments)}));
  }

  PimletViewController* controller = nullptr;
  std::unique_ptr<MethodChannel> channel;
};

// Each case throws a different kind of value; the error message begins with the method name, then
// gives the exception's text, "out of memory" for bad_alloc, or "unknown failure" for a value that
// is not an exception.
TEST_F(MethodChannelTest, AHandlerThatFailsGetsAnErrorReplyInsteadOfEndingTheProcess) {
  const struct {
    const char* name;
    std::function<void()> failure;
    std::string message;
  } cases[] = {
      {"memory exhausted while decoding the arguments", [] { throw std::bad_alloc(); },
       "resize: out of memory"},
      {"a failure of its own", [] { throw std::runtime_error("no such window"); },
       "resize: no such window"},
      {"something that is no exception", [] { throw 42; }, "resize: unknown failure"},
  };
  for (const auto& c : cases) {
    // The handler captures the case by reference; that is fine here because the call is answered
    // before the loop moves on.
    Serve([&](const codec::MethodCall&, MethodResult&) { c.failure(); });
    const std::optional<MethodReply> reply = Call("resize", EncodableValue(3));
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->kind, MethodReply::Kind::error) << c.name;
    EXPECT_EQ(reply->errorCode, MethodChannel::kHandlerFailedCode) << c.name;
    EXPECT_EQ(reply->errorMessage, c.message) << c.name;
  }
}

// Whatever the handler does, the call gets one reply: not implemented when nothing answered it,
// otherwise the first answer given.
TEST_F(MethodChannelTest, EveryCallIsAnsweredExactlyOnce) {
  const struct {
    const char* name;
    MethodChannel::Handler handler;
    MethodReply expected;
  } cases[] = {
      {"no handler", nullptr, MethodReply::notImplemented()},
      {"a handler that leaves it unanswered", [](const codec::MethodCall&, MethodResult&) {},
       MethodReply::notImplemented()},
      {"a handler that answers twice",
       [](const codec::MethodCall& call, MethodResult& result) {
         // The first answer echoes the method name, and the second answer is expected to be
         // ignored.
         result.success(EncodableValue(call.method));
         result.error("late", "a second answer");
       },
       MethodReply::success(EncodableValue("ask"))},
      {"a handler that answers and then fails",
       [](const codec::MethodCall&, MethodResult& result) {
         // A throw after the call was already answered must not replace the success reply with an
         // error.
         result.success();
         throw std::bad_alloc();
       },
       MethodReply::success()},
  };
  for (const auto& c : cases) {
    Serve(c.handler);
    const std::optional<MethodReply> reply = Call("ask");
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->kind, c.expected.kind) << c.name;
    EXPECT_EQ(reply->value, c.expected.value) << c.name;
  }
}

TEST_F(MethodChannelTest, AnUndecodableCallIsAnErrorWithTheChannelsCode) {
  bool handled = false;
  Serve([&](const codec::MethodCall&, MethodResult&) { handled = true; });
  // These bytes do not form a call, so the channel must reply with an error without running the
  // handler.
  const std::optional<MethodReply> reply = SendBytes({0xFF, 0x01});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->kind, MethodReply::Kind::error);
  EXPECT_EQ(reply->errorCode, kUndecodable);
  // rfind from position 0 returns 0 only when the message starts with the prefix.
  EXPECT_EQ(reply->errorMessage.value_or("").rfind("Undecodable call: ", 0), 0u)
      << reply->errorMessage.value_or("");
  EXPECT_FALSE(handled);
}

// Closing the channel takes its handler off the messenger; a sendEvent after that and destroying
// the channel must not put it back.
TEST_F(MethodChannelTest, AClosedChannelLetsGoOfTheMessenger) {
  Serve([](const codec::MethodCall&, MethodResult& result) { result.success(); });
  EXPECT_TRUE(engine_double::HasChannelHandler(kChannel));
  channel->close();
  EXPECT_FALSE(engine_double::HasChannelHandler(kChannel));
  channel->sendEvent("after");
  channel.reset();
  EXPECT_FALSE(engine_double::HasChannelHandler(kChannel));
}

}  // namespace
}  // namespace win32
