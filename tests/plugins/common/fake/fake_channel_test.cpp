/*
 * Drives a fake plugin channel from an app-side method channel on the same name, checking scripted
 * failures, held replies, call recording and events sent toward the app. The fixture wires the
 * fake to the engine's messenger with a handler that counts the calls it serves, while the app
 * channel sits on the binding's messenger. Each call settles only after the engine runs until
 * idle. A shared call log records calls separately from what the fake serves, so bounding the log
 * never stops a call from being answered.
 */
#include "plugins/common/fake/fake_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugins/common/fake/argument_reader.h"
#include "tests/support/toolkit/headless_app_fixture.h"
#include "tests/support/toolkit/settle.h"
#include "toolkit/services/method_call_error.h"
#include "toolkit/services/method_channel.h"
#include "toolkit/services/missing_plugin_error.h"

namespace plugins::fake {
namespace {

using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;

// The handler answers "size" with the width read through ArgumentReader and echoes every other
// method name back as its result.
struct FakeChannelTest : toolkit::testing::HeadlessAppTest {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  int served = 0;
  FakeChannel fake{
      engine.messenger(), "test/fake",
      [this](const codec::MethodCall& call) {
        ++served;
        if (call.method == "size") {
          return MethodReply::success(ArgumentReader(call.arguments, call.method).extent("width"));
        }
        return MethodReply::success(call.method);
      },
      log};
  toolkit::MethodChannel app{binding.messenger(), "test/fake"};

  // Collapses a call's fate into one string: "pending" if still unanswered after the engine is
  // idle, the error description on failure, the string result, or "value" for a non-string result.
  std::string outcome(const std::string& method, EncodableValue arguments = {}) {
    auto settled = toolkit::testing::watch(app.invokeMethod(method, std::move(arguments)));
    engine.runUntilIdle();
    if (!settled->completed) {
      return "pending";
    }
    if (settled->failed()) {
      return settled->description();
    }
    const auto* text = settled->value->asString();
    return text ? *text : "value";
  }
};

TEST_F(FakeChannelTest, ScriptedFailuresLastAsLongAsTold) {
  // A count of 2 fails only the next two "a" calls, whereas failAlways keeps failing "b" until
  // stopFailing is called.
  fake.fail("a", ScriptedReply::error("busy", "try later"), 2);
  fake.failAlways("b", ScriptedReply::notImplemented());
  EXPECT_EQ(outcome("a"), "PlatformException(busy): try later");
  EXPECT_EQ(outcome("a"), "PlatformException(busy): try later");
  EXPECT_EQ(outcome("a"), "a");
  EXPECT_EQ(outcome("b").substr(0, 22), "MissingPluginException");
  EXPECT_EQ(outcome("b").substr(0, 22), "MissingPluginException");
  // With no reply given, every call fails with the fake's default error rather than a
  // method-specific one.
  fake.failEveryCall();
  EXPECT_EQ(outcome("c"), "PlatformException(failed): The test double failed the call");
  fake.stopFailing();
  EXPECT_EQ(outcome("b"), "b");
  // Only the third "a" and the last "b" reached the handler; scripted failures, including the "c"
  // one, answer without serving.
  EXPECT_EQ(served, 2) << "a failed call is not served";
}

TEST_F(FakeChannelTest, HeldAnswersGoOutInTheOrderOfTheirCalls) {
  // Only "slow" is held, so "fast" is still answered at once.
  fake.holdReplies("slow");
  std::vector<std::string> order;
  for (const char* label : {"one", "two"}) {
    app.invokeMethod("slow", label).listen([&order, label](const auto&) {
      order.push_back(label);
    });
  }
  EXPECT_EQ(outcome("fast"), "fast");
  // Advancing a minute shows that held replies wait for releaseHeld, not for a timeout.
  engine.advance(toolkit::seconds(60));
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(fake.heldCount(), 2u);
  fake.releaseHeld();
  engine.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
}

// Calls the handler refused with bad_args are still recorded with their arguments, in arrival
// order.
TEST_F(FakeChannelTest, EveryCallIsRecordedWithItsArgumentsAndBadArgumentsAreRefused) {
  EXPECT_EQ(outcome("size", EncodableMap{{"width", -1.0}}),
            "PlatformException(bad_args): size: \"width\" is negative");
  EXPECT_EQ(outcome("size", 3.0), "PlatformException(bad_args): size requires a map");
  EXPECT_EQ(outcome("ping"), "ping");
  ASSERT_EQ(fake.calls().size(), 3u);
  EXPECT_EQ(fake.calls()[0].arguments, EncodableValue(EncodableMap{{"width", -1.0}}));
  EXPECT_EQ(fake.methods(), (std::vector<std::string>{"size", "size", "ping"}));
  EXPECT_EQ(fake.count("size"), 2);
  // Log entries take the form "channel method".
  EXPECT_EQ(log->sequence().front(), "test/fake size");
}

TEST_F(FakeChannelTest, EventsReachTheAppAndItsAnswersAreKept) {
  // The app answers "known" and reports any other event as not implemented, so each reply kind is
  // kept as the app sent it.
  app.setMethodCallHandler([](const codec::MethodCall& call) {
    return call.method == "known" ? MethodReply::success() : MethodReply::notImplemented();
  });
  fake.sendEvent("known");
  fake.sendEvent("unknown");
  engine.runUntilIdle();
  ASSERT_EQ(fake.eventReplies().size(), 2u);
  EXPECT_EQ(fake.eventReplies()[0].value->kind, MethodReply::Kind::success);
  EXPECT_EQ(fake.eventReplies()[1].value->kind, MethodReply::Kind::notImplemented);
}

TEST_F(FakeChannelTest, BoundedRecordsKeepTheLatestCallsAndEventAnswers) {
  // The fake's methods() reads from the shared log, so a log capacity of 2 also limits what
  // methods() shows.
  log->setCapacity(2);
  fake.setEventReplyCapacity(1);
  app.setMethodCallHandler([](const codec::MethodCall& call) {
    return call.method == "known" ? MethodReply::success() : MethodReply::notImplemented();
  });
  for (const char* method : {"one", "two", "three"}) {
    EXPECT_EQ(outcome(method), method);
  }
  fake.sendEvent("known");
  fake.sendEvent("unknown");
  engine.runUntilIdle();
  EXPECT_EQ(fake.methods(), (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(log->dropped(), 1u);
  EXPECT_EQ(log->total(), 3u);
  // Three calls served while the log holds two shows that trimming the record never affects
  // serving.
  EXPECT_EQ(served, 3) << "a call dropped from the record was still served";
  ASSERT_EQ(fake.eventReplies().size(), 1u);
  // The event-reply capacity of 1 keeps only the reply to the later "unknown" event.
  EXPECT_EQ(fake.eventReplies()[0].value->kind, MethodReply::Kind::notImplemented);
}

}  // namespace
}  // namespace plugins::fake
