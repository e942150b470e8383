/*
 * Exercises the Messenger between the app and the headless engine. App sends return futures that
 * are completed from the engine's replies on later loop turns. Engine messages reach app handlers
 * with a MessageResponse that answers once. Requests that are unanswered, dropped, failing or
 * unhandled are answered empty. Oversized payloads are dropped or failed without ending the
 * process, and channel names must be non-empty text without NUL.
 */
#include "toolkit/binding/messenger.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/allocation/allocation_meter.h"
#include "tests/support/toolkit/headless_app_fixture.h"
#include "tests/support/toolkit/settle.h"

namespace toolkit {
namespace {

using engine::HeadlessReply;
using toolkit::testing::watch;
using MessengerTest = testing::HeadlessAppTest;

Bytes bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::string text(const Bytes& data) {
  return std::string(data.begin(), data.end());
}

// The second send starts only after the first reply has arrived.
Future<std::string> askTwice(Messenger& messenger) {
  const Bytes first = co_await messenger.send("fake/echo", bytes("one"));
  const Bytes second = co_await messenger.send("fake/echo", bytes("two"));
  co_return text(first) + " " + text(second);
}

TEST_F(MessengerTest, MessagesRoundTripWithRepliesThatNeverArriveInsideTheSend) {
  engine.messenger().setChannelHandler("fake/echo", [](const Bytes& message, HeadlessReply reply) {
    reply.send(bytes("echo " + text(message)));
  });
  auto echoed = watch(binding.messenger().send("fake/echo", bytes("hi")));
  auto unknown = watch(binding.messenger().send("fake/nobody", bytes("hello?")));
  auto awaited = watch(askTwice(binding.messenger()));
  EXPECT_FALSE(echoed->completed);
  engine.runUntilIdle();
  EXPECT_EQ(echoed->value, bytes("echo hi"));
  ASSERT_TRUE(unknown->completed);
  EXPECT_EQ(unknown->value, Bytes{}) << "a channel without handler answers empty";
  EXPECT_EQ(awaited->value, "echo one echo two");
}

TEST_F(MessengerTest, AReplyWaitsForTheEngineSidesAnswer) {
  std::optional<HeadlessReply> held;
  engine.messenger().setChannelHandler(
      "fake/slow", [&](const Bytes&, HeadlessReply reply) { held.emplace(std::move(reply)); });
  auto settled = watch(binding.messenger().send("fake/slow", bytes("x")));
  // Five seconds pass without any timeout, and the future stays pending until the held reply is
  // sent.
  engine.advance(seconds(5));
  EXPECT_FALSE(settled->completed);
  ASSERT_TRUE(held.has_value());
  held->send(bytes("late"));
  engine.runUntilIdle();
  EXPECT_EQ(settled->value, bytes("late"));
}

TEST_F(MessengerTest, HandlersAnswerTheEnginesMessagesOnce) {
  std::vector<std::string> replies;
  auto collect = [&](const Bytes& reply) { replies.push_back(text(reply)); };
  std::optional<MessageResponse> kept;
  binding.messenger().setHandler("app/answers", [](Bytes message, MessageResponse response) {
    response.respond(bytes("got " + text(message)));
    EXPECT_TRUE(response.isAnswered());
    EXPECT_THROW(response.respond(bytes("again")), StateError);
  });
  binding.messenger().setHandler("app/keeps",
                                 [&](Bytes, MessageResponse response) { kept = response; });
  binding.messenger().setHandler("app/ignores", [](Bytes, MessageResponse) {});
  binding.messenger().setHandler("app/throws",
                                 [](Bytes, MessageResponse) { throw StateError("bad message"); });
  // Five channels each get one ping, and only app/keeps holds its response. Four replies come back
  // now: "got ping", then empty answers for the ignoring handler, the throwing handler and the
  // unserved channel.
  for (const char* channel :
       {"app/answers", "app/keeps", "app/ignores", "app/throws", "app/nobody"}) {
    engine.messenger().sendToApp(channel, bytes("ping"), collect);
  }
  engine.runUntilIdle();
  EXPECT_EQ(replies, (std::vector<std::string>{"got ping", "", "", ""}))
      << "a response dropped unanswered, or by a failing handler, answers empty";
  // The throwing handler's error goes to the engine log, not back to the sender.
  EXPECT_EQ(engine.logLines(),
            std::vector<std::string>{"Unhandled exception: Bad state: bad message"});
  ASSERT_TRUE(kept.has_value());
  // The kept copy can still answer after the loop went idle, and its reply arrives on the next
  // run.
  kept->respond(bytes("kept"));
  engine.runUntilIdle();
  EXPECT_EQ(replies.back(), "kept");
}

TEST_F(MessengerTest, ARemovedHandlerNoLongerServesItsChannel) {
  std::vector<std::string> replies;
  int handled = 0;
  binding.messenger().setHandler("app/channel", [&](Bytes, MessageResponse response) {
    ++handled;
    response.respond(bytes("served"));
  });
  EXPECT_TRUE(binding.messenger().hasHandler("app/channel"));
  // Setting a null handler removes it, after which the channel behaves like one that never had a
  // handler.
  binding.messenger().setHandler("app/channel", nullptr);
  EXPECT_FALSE(binding.messenger().hasHandler("app/channel"));
  engine.messenger().sendToApp("app/channel", bytes("ping"),
                               [&](const Bytes& reply) { replies.push_back(text(reply)); });
  engine.runUntilIdle();
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(replies, std::vector<std::string>{""});
}

TEST_F(MessengerTest, AMessageOrReplyTooLargeForTheMemoryIsAnsweredOrFailedNotFatal) {
  // That is 1 << 20 = 1,048,576 bytes each way, well above the limit set below.
  const Bytes large(1 << 20, 7);
  int handled = 0;
  binding.messenger().setHandler("app/large", [&handled](Bytes, MessageResponse response) {
    ++handled;
    response.respond(bytes("read"));
  });
  std::vector<std::string> replies;
  engine.messenger().sendToApp("app/large", large,
                               [&replies](const Bytes& reply) { replies.push_back(text(reply)); });
  Bytes largeReply = large;
  engine.messenger().setChannelHandler(
      "fake/large",
      [&largeReply](const Bytes&, HeadlessReply reply) { reply.send(std::move(largeReply)); });
  auto asked = watch(binding.messenger().send("fake/large", bytes("ask")));
  {
    testsupport::AllocationMeter meter;
    // Requests above 64 << 10 = 65,536 bytes are refused while the meter is in scope, so handling
    // either payload fails inside runUntilIdle.
    meter.refuseRequestsAbove(64 << 10);
    engine.runUntilIdle();
  }
  // The incoming message never reaches the handler. The engine gets an empty answer and the log
  // gets one line naming the channel, while the oversized reply fails the app's future with
  // std::bad_alloc.
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(replies, std::vector<std::string>{""}) << "answered empty";
  ASSERT_EQ(engine.logLines().size(), 1u);
  EXPECT_TRUE(engine.logLines()[0].starts_with("Messenger: dropped a message on app/large: "))
      << engine.logLines()[0];
  ASSERT_TRUE(asked->completed);
  EXPECT_TRUE(asked->failedWith<std::bad_alloc>()) << asked->description();
}

TEST_F(MessengerTest, ChannelNamesMustBeUsableAsCText) {
  // An empty name and a name with an embedded NUL both throw ArgumentError.
  EXPECT_THROW(binding.messenger().send("", {}), ArgumentError);
  EXPECT_THROW(binding.messenger().setHandler(std::string("a\0b", 3), nullptr), ArgumentError);
}

}  // namespace
}  // namespace toolkit
