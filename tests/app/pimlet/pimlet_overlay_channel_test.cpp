/*
 * Checks the calls the overlay channel sends to its host. setInteractiveRect turns a rectangle
 * into a map of left, top, width and height, held as doubles and written in that order.
 * enableClickThrough and showInactive carry a null argument. Any failed reply becomes a single log
 * line while the returned future still completes. The harness supplies the fake overlay host,
 * which records each call and applies it, and the channel under test is the shared instance rather
 * than one built per test.
 */
#include "app/pimlet/pimlet_overlay_channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/standard_codec.h"

#include "plugins/common/fake/scripted_reply.h"
#include "tests/support/companion/companion_harness.h"

namespace app {
namespace {

using codec::EncodableMap;
using codec::EncodableValue;
using plugins::fake::ScriptedReply;

// The harness is rebuilt for each test, while the channel reference always points at the single
// object returned by instance().
struct PimletOverlayChannelTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  PimletOverlayChannel& channel = PimletOverlayChannel::instance();

  // Drives the harness until the future settles and requires that it completed without an error;
  // on failure the harness's description of the outcome is printed.
  void expectCompletes(const toolkit::Future<void>& call) {
    auto settled = harness.settle(call);
    EXPECT_TRUE(settled.completed);
    EXPECT_FALSE(settled.failed()) << settled.description();
  }
};

TEST_F(PimletOverlayChannelTest, TheRectangleGoesAsFourFloatsWithTheirKeys) {
  // The rectangle's last two numbers become width and height as differences: 199 − 101 = 98 and
  // 300 − 153 = 147. Both the expected map and the fake host's stored rectangle show this.
  expectCompletes(channel.setInteractiveRect(toolkit::Rect{101, 153, 199, 300}));
  const auto calls = harness.overlay().channel().calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "setInteractiveRect");
  const EncodableMap* map = calls[0].arguments.asMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(*map,
            (EncodableMap{{"left", 101.0}, {"top", 153.0}, {"width", 98.0}, {"height", 147.0}}));
  // Besides matching values, each entry must be stored as a double, which the host reads as a
  // 64-bit float.
  for (const auto& [key, value] : *map) {
    EXPECT_TRUE(value.holds<double>()) << *key.asString() << " is a 64-bit float";
  }
  EXPECT_EQ(harness.overlay().interactiveRect(),
            (testsupport::FakeOverlayHost::Rect{101, 153, 98, 147}));
}

// Where the text `key` is encoded in `message`, or the message's size when it is not there.
std::size_t offsetOfKey(const codec::Bytes& message, const std::string& key) {
  // The key is encoded as a standalone value, so the bytes searched for are those the codec writes
  // for that string. When the key is absent, std::search yields end(), so the result is the
  // message size.
  codec::Bytes encoded = codec::encodeValue(EncodableValue(key));
  return static_cast<std::size_t>(
      std::search(message.begin(), message.end(), encoded.begin(), encoded.end()) -
      message.begin());
}

TEST_F(PimletOverlayChannelTest, TheRectanglesKeysTravelInTheirOrder) {
  std::vector<codec::Bytes> messages;
  // Replaces the channel's handler with one that keeps the raw bytes. It still replies with
  // success so that the call's future completes.
  harness.engine().messenger().setChannelHandler(
      PimletOverlayChannel::kChannelName,
      [&messages](const codec::Bytes& message, engine::HeadlessReply reply) {
        messages.push_back(message);
        reply.send(codec::encodeReply(codec::MethodReply::success()));
      });
  expectCompletes(channel.setInteractiveRect(toolkit::Rect{101, 153, 199, 300}));
  ASSERT_EQ(messages.size(), 1u);
  const codec::Bytes& message = messages[0];

  // The offsets in the encoded bytes must rise and the decoded map must iterate in the same order.
  // A key-sorted order would put height first, so the test fails if the keys are reordered.
  const std::vector<std::string> order = {"left", "top", "width", "height"};
  std::vector<std::size_t> offsets;
  for (const std::string& key : order) {
    offsets.push_back(offsetOfKey(message, key));
    EXPECT_LT(offsets.back(), message.size()) << key << " is in the message";
  }
  EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));

  const auto call = codec::decodeMethodCall(message);
  ASSERT_TRUE(call.ok()) << call.error;
  std::vector<std::string> decodedOrder;
  for (const auto& [key, value] : *call.value->arguments.asMap()) {
    decodedOrder.push_back(*key.asString());
  }
  EXPECT_EQ(decodedOrder, order);
}

TEST_F(PimletOverlayChannelTest, TheOtherCallsCarryNoArgument) {
  expectCompletes(channel.enableClickThrough());
  expectCompletes(channel.showInactive());
  const auto calls = harness.overlay().channel().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "enableClickThrough");
  EXPECT_EQ(calls[1].method, "showInactive");
  EXPECT_TRUE(calls[0].arguments.isNull());
  EXPECT_TRUE(calls[1].arguments.isNull());
  EXPECT_TRUE(harness.overlay().clickThrough());
  EXPECT_TRUE(harness.windowManager().window().visible);
}

// Each scripted failure of showInactive must end in exactly one log line beginning with the
// expected text, and nothing may reach the uncaught-error list. Only the start of each line is
// fixed by the cases.
TEST_F(PimletOverlayChannelTest, EveryFailureIsOneLogLineAndTheCallStillCompletes) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"error reply", ScriptedReply::error("bad_args", "setInteractiveRect requires a map"),
       "PimletOverlayChannel.showInactive failed: PlatformException(bad_args): "
       "setInteractiveRect requires a map\n(no stack trace)"},
      {"no host", ScriptedReply::notImplemented(),
       "PimletOverlayChannel.showInactive failed: MissingPluginException: No implementation found "
       "for method showInactive on channel pimlet/overlay\n(no stack trace)"},
      {"undecodable reply", ScriptedReply::undecodable(),
       "PimletOverlayChannel.showInactive failed: FormatException: Undecodable reply to "
       "showInactive on channel pimlet/overlay: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.engine().clearLog();
    // Failures are scripted per method on the fake host, so the next showInactive gets this case's
    // reply; the log is cleared first so each case counts only its own line.
    harness.overlay().channel().fail("showInactive", c.reply);
    expectCompletes(channel.showInactive());
    ASSERT_EQ(harness.logLines().size(), 1u);
    EXPECT_TRUE(harness.logLines()[0].starts_with(c.line)) << harness.logLines()[0];
  }
  EXPECT_TRUE(harness.uncaughtErrors().empty());
}

TEST_F(PimletOverlayChannelTest, AnErrorToTheRectangleChangesNothingElse) {
  harness.overlay().channel().fail("setInteractiveRect",
                                   ScriptedReply::error("bad_args",
                                                        "setInteractiveRect requires "
                                                        "left/top/width/height"));
  expectCompletes(channel.setInteractiveRect(toolkit::Rect{101, 153, 199, 300}));
  EXPECT_EQ(harness.countLogLinesStartingWith("PimletOverlayChannel.setInteractiveRect failed: "),
            1);
  EXPECT_EQ(harness.logLines().size(), 1u);
  // The rejected call must leave no rectangle in the fake host and produce only its own log line.
  EXPECT_FALSE(harness.overlay().interactiveRect().has_value());
}

}  // namespace
}  // namespace app
