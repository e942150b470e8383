/*
 * Tests MethodChannel against a headless engine: the fixture's `engine` plays the engine side of
 * the messenger, and `channel` is bound to the app side of "test/channel" through
 * `binding.messenger()`. Outgoing calls go through invokeMethod, whose future is observed with
 * watch and settles only when engine.runUntilIdle delivers the reply. `serve` installs an
 * engine-side handler that decodes each call, records it in `received`, and answers with the bytes
 * its function returns. Incoming calls go the other way through sendToApp, which decodes whatever
 * the app's handler answered. The cases cover success, error and not-implemented replies,
 * undecodable replies and calls, handler exceptions, refused allocations, removed handlers and
 * unusable channel names.
 */
#include "toolkit/services/method_channel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "codec/standard_codec.h"
#include "tests/support/allocation/allocation_meter.h"
#include "tests/support/toolkit/headless_app_fixture.h"
#include "tests/support/toolkit/settle.h"
#include "toolkit/services/method_call_error.h"
#include "toolkit/services/missing_plugin_error.h"

namespace toolkit {
namespace {

using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodCall;
using codec::MethodReply;
using engine::HeadlessReply;
using toolkit::testing::watch;

struct MethodChannelTest : testing::HeadlessAppTest {
  // Serves "test/channel" on the engine's side with `answer`, recording every call.
  void serve(std::function<Bytes(const MethodCall&)> answer) {
    engine.messenger().setChannelHandler("test/channel",
                                         [this, answer](const Bytes& message, HeadlessReply reply) {
                                           auto call = codec::decodeMethodCall(message);
                                           // An ASSERT inside this void lambda returns only from
                                           // the lambda, so a call that fails to decode is neither
                                           // recorded nor answered.
                                           ASSERT_TRUE(call.ok()) << call.error;
                                           received.push_back(*call.value);
                                           reply.send(answer(*call.value));
                                         });
  }
  // Sends `bytes` from the engine to the app's side of "test/channel"; gives the decoded answer.
  std::optional<codec::Decoded<MethodReply>> sendToApp(Bytes bytes) {
    // Stays std::nullopt if no reply arrives while the loop runs, which callers check with `answer
    // && ...` before using it.
    std::optional<codec::Decoded<MethodReply>> answer;
    // The reply callback writes into the local `answer`, which is why the loop is run until idle
    // before the value is returned.
    engine.messenger().sendToApp("test/channel", std::move(bytes), [&answer](const Bytes& reply) {
      answer = codec::decodeReply(reply);
    });
    engine.runUntilIdle();
    return answer;
  }

  // A member initializer, so it runs after the HeadlessAppTest base has set up `binding`.
  MethodChannel channel{binding.messenger(), "test/channel"};
  std::vector<MethodCall> received;
};

TEST_F(MethodChannelTest, ACallCarriesItsMethodAndArgumentAndCompletesWithTheValue) {
  serve([](const MethodCall& call) {
    return codec::encodeReply(MethodReply::success("answer to " + call.method));
  });
  auto settled = watch(channel.invokeMethod("ask", EncodableMap{{"x", 1.5}}));
  // Even though the engine-side handler answers at once, it runs only when the loop is driven, so
  // the future cannot have settled yet.
  EXPECT_FALSE(settled->completed) << "a reply never arrives inside the call";
  engine.runUntilIdle();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "ask");
  // Arguments arrive as the same map value, so the codec round-trips the real 1.5 unchanged.
  EXPECT_EQ(received[0].arguments, EncodableValue(EncodableMap{{"x", 1.5}}));
  ASSERT_TRUE(settled->completed);
  EXPECT_EQ(settled->value, EncodableValue("answer to ask"));
}

TEST_F(MethodChannelTest, FailedCallsTellWhatWentWrong) {
  struct Case {
    const char* name;
    Bytes reply;
    std::string description;
  };
  // Each case pairs the raw reply bytes with the prefix the failure's description must start with.
  // An empty reply maps to the missing-plugin text, and the two short byte sequences must fail to
  // decode.
  const std::vector<Case> cases = {
      {"error reply",
       codec::encodeReply(MethodReply::error("bad_args", "no map", EncodableValue(7))),
       "PlatformException(bad_args): no map"},
      {"not implemented",
       {},
       "MissingPluginException: No implementation found for method ask on "
       "channel test/channel"},
      {"cut-off reply",
       {0x00},
       "FormatException: Undecodable reply to ask on channel test/channel: "},
      {"unknown envelope",
       {0x07, 0x00},
       "FormatException: Undecodable reply to ask on channel test/channel: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `c` is captured by reference; `cases` outlives every run of the loop, so the handler reads
    // the current case.
    serve([&c](const MethodCall&) { return c.reply; });
    auto settled = watch(channel.invokeMethod("ask"));
    engine.runUntilIdle();
    ASSERT_TRUE(settled->failed());
    // Compared as a prefix because the format error continues with decoder detail after the colon.
    EXPECT_TRUE(settled->description().starts_with(c.description)) << settled->description();
  }
}

TEST_F(MethodChannelTest, AnErrorReplyKeepsItsCodeMessageAndDetails) {
  serve([](const MethodCall&) {
    return codec::encodeReply(MethodReply::error("busy", std::nullopt, EncodableMap{{"retry", 2}}));
  });
  auto settled = watch(channel.invokeMethod("ask"));
  engine.runUntilIdle();
  // If the stored error is not a MethodCallError, the exception escapes this block and gtest
  // reports the test as failed.
  try {
    std::rethrow_exception(settled->error);
  } catch (const MethodCallError& error) {
    EXPECT_EQ(error.code(), "busy");
    // The reply was built with std::nullopt as its message, so the error must report that it has
    // none rather than an empty text.
    EXPECT_FALSE(error.hasMessage());
    EXPECT_EQ(error.details(), EncodableValue(EncodableMap{{"retry", 2}}));
  }
}

TEST_F(MethodChannelTest, ACallOnAChannelWithoutHandlerFailsAsNotImplemented) {
  // Without `serve`, nothing answers on the engine side, and the call must still settle, as a
  // MissingPluginError.
  auto settled = watch(channel.invokeMethod("ask"));
  engine.runUntilIdle();
  EXPECT_TRUE(settled->failedWith<MissingPluginError>());
}

TEST_F(MethodChannelTest, IncomingCallsAreAnsweredByTheHandler) {
  channel.setMethodCallHandler([](const MethodCall& call) {
    if (call.method == "double") {
      // 21.0 doubled gives the 42.0 checked below.
      return MethodReply::success(*call.arguments.asNumber() * 2);
    }
    // Returned as a reply, so it arrives as a successfully decoded reply of kind notImplemented,
    // not as a transport failure.
    return MethodReply::notImplemented();
  });
  auto doubled = sendToApp(codec::encodeMethodCall({"double", 21.0}));
  ASSERT_TRUE(doubled && doubled->ok());
  EXPECT_EQ(doubled->value->value, EncodableValue(42.0));
  auto unknown = sendToApp(codec::encodeMethodCall({"triple", 1.0}));
  ASSERT_TRUE(unknown && unknown->ok());
  EXPECT_EQ(unknown->value->kind, MethodReply::Kind::notImplemented);
}

TEST_F(MethodChannelTest, AMalformedCallOrAFailingHandlerIsAnsweredWithAnErrorAndOneLogLine) {
  channel.setMethodCallHandler(
      [](const MethodCall&) -> MethodReply { throw ArgumentError("no such thing"); });
  // Bytes that are no encoded method call must be answered with kMalformedCallCode rather than
  // left unanswered.
  auto malformed = sendToApp({0x01, 0x02});
  ASSERT_TRUE(malformed && malformed->ok());
  EXPECT_EQ(malformed->value->errorCode, MethodChannel::kMalformedCallCode);
  auto failing = sendToApp(codec::encodeMethodCall({"go", {}}));
  ASSERT_TRUE(failing && failing->ok());
  EXPECT_EQ(failing->value->errorCode, MethodChannel::kHandlerFailedCode);
  EXPECT_EQ(failing->value->errorMessage, "Invalid argument(s): no such thing");
  // Exactly one log line per bad call: the first for the malformed bytes, the second naming the
  // method and the exception's text.
  ASSERT_EQ(engine.logLines().size(), 2u);
  EXPECT_TRUE(engine.logLines()[0].starts_with("MethodChannel test/channel: dropped a malformed"));
  EXPECT_EQ(engine.logLines()[1],
            "MethodChannel test/channel: go failed: Invalid argument(s): no such thing");
}

TEST_F(MethodChannelTest, RunningOutOfMemoryForACallOrItsAnswerIsAnErrorReply) {
  // One mebibyte (1 << 20 bytes), four times the 256 KiB (256 << 10) limit the meter sets below.
  EncodableValue largeAnswer(std::vector<std::uint8_t>(1 << 20, 7));
  channel.setMethodCallHandler(
      [&largeAnswer](const MethodCall&) { return MethodReply::success(std::move(largeAnswer)); });
  struct Case {
    const char* name;
    Bytes call;
    const char* code;
  };
  const Case cases[] = {
      // Far more values than a message of its size decodes into on its own.
      {"a call too large to decode",
       codec::encodeMethodCall({"go", codec::EncodableList(64 << 10, EncodableValue())}),
       MethodChannel::kMalformedCallCode},
      {"an answer too large to encode", codec::encodeMethodCall({"go", {}}),
       MethodChannel::kHandlerFailedCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so the check of exactly one log line counts only this case's line.
    engine.clearLog();
    std::optional<codec::Decoded<MethodReply>> answer;
    // Sent directly rather than through sendToApp so that the allocation meter can wrap the loop
    // run alone.
    engine.messenger().sendToApp("test/channel", c.call, [&answer](const Bytes& reply) {
      answer = codec::decodeReply(reply);
    });
    {
      // The meter refuses requests above the limit only until it is destroyed at the closing
      // brace, so decoding the answer and the assertions that follow allocate normally.
      testsupport::AllocationMeter meter;
      meter.refuseRequestsAbove(256 << 10);
      engine.runUntilIdle();
    }
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ(answer->value->kind, MethodReply::Kind::error);
    EXPECT_EQ(answer->value->errorCode, c.code);
    // Running out of memory is reported once in the log, like the malformed and failing cases.
    EXPECT_EQ(engine.logLines().size(), 1u);
  }
}

TEST_F(MethodChannelTest, WithoutHandlerOrChannelIncomingCallsAreNotImplemented) {
  channel.setMethodCallHandler([](const MethodCall&) { return MethodReply::success(); });
  // Setting an empty function removes the handler installed just before, and incoming calls fall
  // back to notImplemented.
  channel.setMethodCallHandler({});
  auto removed = sendToApp(codec::encodeMethodCall({"go", {}}));
  ASSERT_TRUE(removed && removed->ok());
  EXPECT_EQ(removed->value->kind, MethodReply::Kind::notImplemented);

  auto other = std::make_unique<MethodChannel>(binding.messenger(), "test/other");
  other->setMethodCallHandler([](const MethodCall&) { return MethodReply::success(); });
  // Destroying a channel removes its handler from the messenger, so the name is left without a
  // handler.
  other.reset();
  EXPECT_FALSE(binding.messenger().hasHandler("test/other"));
}

TEST_F(MethodChannelTest, AChannelNameMustBeUsable) {
  EXPECT_THROW(MethodChannel(binding.messenger(), ""), ArgumentError);
  // Built with an explicit length of 3 so the embedded NUL stays in the name; an empty name and
  // this one both throw at construction.
  EXPECT_THROW(MethodChannel(binding.messenger(), std::string("a\0b", 3)), ArgumentError);
}

}  // namespace
}  // namespace toolkit
