/*
 * Drives the default recording app through the test host's control calls and the C messenger, then
 * checks the lines the app writes to its trace. The tests cover posted and delayed tasks, frame
 * requests and their vsync timing, codec round trips, messages in both directions with late and
 * repeated answers, the clocks, and the log's route to standard error. Each wait pumps the host's
 * message loop until a trace line or condition appears, rather than sleeping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/windows/support/standard_error_capture.h"
#include "tests/engine/windows/support/test_host.h"

namespace testsupport {
namespace {

using codec::EncodableValue;
using codec::MethodReply;
using Trace = std::vector<std::string>;

// Keeps each line that starts with any of the prefixes, in trace order. The break stops a line
// that matches two prefixes from being added twice.
Trace linesStartingWith(const Trace& trace, std::initializer_list<const char*> prefixes) {
  Trace result;
  for (const std::string& line : trace) {
    for (const char* prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) {
        result.push_back(line);
        break;
      }
    }
  }
  return result;
}

bool contains(const Trace& trace, const std::string& line) {
  return std::find(trace.begin(), trace.end(), line) != trace.end();
}

// Each test gets a fresh host started with default options, and the helper below waits on its
// trace.
struct EngineLoopTest : ::testing::Test {
  // Waits until the recording app's trace holds `line`.
  bool waitForLine(const std::string& line) {
    return host.pumpUntil([&] { return contains(host.trace(), line); });
  }

  TestHost host{TestHost::Options{}};
};

// State the native channel handler shares with a test through its user-data pointer. It holds each
// message as "channel 'payload'", the response handles kept for a later answer, and whether to
// answer at once instead.
struct NativeRecord {
  std::vector<std::string> messages;
  std::vector<PimletMessageResponse*> responses;
  PimletMessenger* messenger = nullptr;
  bool answerAtOnce = false;
};

// Records the message, then either answers "pong" inside the callback through the stored messenger
// or keeps the response handle so the test can answer later. The messenger must be set whenever
// answerAtOnce is true.
void onNativeMessage(void* userData, const char* channel, const uint8_t* data, size_t size,
                     PimletMessageResponse* response) noexcept {
  auto* record = static_cast<NativeRecord*>(userData);
  record->messages.push_back(std::string(channel) + " '" +
                             std::string(reinterpret_cast<const char*>(data), size) + "'");
  if (record->answerAtOnce) {
    const std::string pong = "pong";
    PimletMessengerSendResponse(record->messenger, response,
                                reinterpret_cast<const uint8_t*>(pong.data()), pong.size());
  } else {
    record->responses.push_back(response);
  }
}

TEST_F(EngineLoopTest, TasksTimersFramesAndMessagesRunInTheirOrder) {
  ASSERT_NE(host.engine(), nullptr);
  NativeRecord native;
  native.messenger = host.messenger();
  native.answerAtOnce = true;
  // Answering inside the callback lets the script's native request get its reply before the timers
  // fire.
  PimletMessengerSetCallback(host.messenger(), "test/native", &onNativeMessage, &native);

  ASSERT_TRUE(host.control("script"));
  ASSERT_TRUE(waitForLine("task late"));
  const Trace trace = linesStartingWith(host.trace(), {"task", "frame", "reply"});
  // Tasks in posting order first; the reply after the native side answered; one frame for the
  // two requests, at a vsync before the timers; the timers in due order; nothing cancelled.
  EXPECT_EQ(trace.size(), 6u);
  // A line that is absent gives trace.size(), which is past every real position, so the checks
  // below fail for it.
  auto position = [&](const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) - trace.begin();
  };
  EXPECT_EQ(position("task a"), 0);
  EXPECT_EQ(position("task b"), 1);
  EXPECT_LT(position("reply 'pong'"), position("task early"));
  EXPECT_LT(position("frame"), position("task early"));
  EXPECT_EQ(position("task early"), 4);
  EXPECT_EQ(position("task late"), 5);
  EXPECT_EQ(native.messages, (std::vector<std::string>{"test/native 'ping'"}));
}

TEST_F(EngineLoopTest, NoFrameComesWithoutARequest) {
  // One request must give exactly one frame. The long delayed task then leaves room for any extra,
  // unrequested frame to show up in the trace.
  ASSERT_TRUE(host.control("requestFrame"));
  ASSERT_TRUE(waitForLine("frame"));
  // Long enough for a dozen vsyncs of a free-running frame clock.
  ASSERT_TRUE(host.control("postDelayed", map({{"name", "done"}, {"delayUs", 200'000}})));
  ASSERT_TRUE(waitForLine("task done"));
  EXPECT_EQ(linesStartingWith(host.trace(), {"frame"}).size(), 1u);
}

TEST_F(EngineLoopTest, AFrameComesAtAVsyncOfTheTimingTheEngineReports) {
  ASSERT_TRUE(host.control("requestFrame"));
  ASSERT_TRUE(waitForLine("frame"));
  const std::optional<MethodReply> reply = host.control("vsync");
  ASSERT_TRUE(reply);
  const double rate = *valueAt(reply->value, "framesPerSecond")->asNumber();
  const auto phase = *valueAt(reply->value, "phaseUs")->getIf<std::int64_t>();
  const auto frameTime = *valueAt(reply->value, "lastFrameUs")->getIf<std::int64_t>();
  ASSERT_GT(rate, 0.0);
  // The frame's time is vsync k of the timing for some k: what an app aims its wake-ups by.
  const double k = std::round(static_cast<double>(frameTime - phase) * rate / 1'000'000.0);
  const auto vsyncK = phase + std::llround(k * 1'000'000.0 / rate);
  EXPECT_LE(std::abs(frameTime - vsyncK), 1)
      << "frame at " << frameTime << ", rate " << rate << ", phase " << phase;
}

TEST_F(EngineLoopTest, ACodecValueMakesTheRoundTripThroughTheMessengerUnchanged) {
  // The map holds one value of each kind listed: text with non-ASCII bytes, 32- and 64-bit
  // integers, a real, a list with a boolean and a null, and bytes. Equality after the echo
  // therefore covers each of those encodings.
  const EncodableValue value =
      map({{"text", EncodableValue("gr\xC3\xBC\xC3\x9F")},
           {"int", EncodableValue(std::int32_t{-7})},
           {"long", EncodableValue(std::int64_t{1} << 40)},
           {"real", EncodableValue(2.5)},
           {"list", EncodableValue(codec::EncodableList{EncodableValue(true), EncodableValue()})},
           {"bytes", EncodableValue(std::vector<std::uint8_t>{0, 255})}});
  const std::optional<MethodReply> reply = host.control("echoValue", value);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->kind, MethodReply::Kind::success);
  EXPECT_EQ(reply->value, value);
  // A method the app does not know still gets a reply, of the not-implemented kind.
  const std::optional<MethodReply> unknown = host.control("noSuchMethod");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->kind, MethodReply::Kind::notImplemented);
}

TEST_F(EngineLoopTest, MessagesToTheAppAreAnsweredOnceAndLaterAndEmptyWithoutAHandler) {
  ASSERT_TRUE(host.control("handle", map({{"channel", "test/echo"}})));
  struct Reply {
    bool answered = false;
    std::string text;
  };
  // Sends "hi" with a reply callback whose user data is the Reply. A return of 1 means the message
  // was accepted, not that it has been answered yet.
  auto send = [&](const char* channel, Reply& reply) {
    const std::string message = "hi";
    return PimletMessengerSend(
        host.messenger(), channel, reinterpret_cast<const uint8_t*>(message.data()), message.size(),
        [](void* userData, const uint8_t* data, size_t size) noexcept {
          auto* target = static_cast<Reply*>(userData);
          target->answered = true;
          target->text.assign(reinterpret_cast<const char*>(data), size);
        },
        &reply);
  };
  Reply echoed;
  Reply unhandled;
  EXPECT_EQ(send("test/echo", echoed), 1);
  EXPECT_EQ(send("test/nobody", unhandled), 1);
  EXPECT_FALSE(echoed.answered) << "no reply inside the call that sent the message";
  ASSERT_TRUE(host.pumpUntil([&] { return echoed.answered && unhandled.answered; }));
  EXPECT_EQ(echoed.text, "echo hi");
  // A channel with no handler is still answered, with empty data.
  EXPECT_EQ(unhandled.text, "");
  EXPECT_TRUE(contains(host.trace(), "answered 0, again 1"));
}

TEST_F(EngineLoopTest, TheNativeSideAnswersEachMessageOnceAndMayDoSoLater) {
  NativeRecord native;
  PimletMessengerSetCallback(host.messenger(), "test/native", &onNativeMessage, &native);
  ASSERT_TRUE(host.control("send", map({{"channel", "test/native"}, {"text", "x"}})));
  ASSERT_TRUE(host.pumpUntil([&] { return !native.responses.empty(); }));
  const std::string later = "later";
  const auto* bytes = reinterpret_cast<const uint8_t*>(later.data());
  // A response handle takes one answer. The first send returns 1, the same handle again returns 0,
  // and an address that was never a handle also returns 0.
  PimletMessageResponse* response = native.responses[0];
  EXPECT_EQ(PimletMessengerSendResponse(host.messenger(), response, bytes, later.size()), 1);
  EXPECT_EQ(PimletMessengerSendResponse(host.messenger(), response, bytes, later.size()), 0);
  EXPECT_EQ(
      PimletMessengerSendResponse(
          host.messenger(), reinterpret_cast<PimletMessageResponse*>(0x5151), bytes, later.size()),
      0);
  ASSERT_TRUE(waitForLine("reply 'later'"));

  // Clearing the callback leaves the channel unhandled. The app's next send then gets an empty
  // reply, and the record sees no second message.
  PimletMessengerSetCallback(host.messenger(), "test/native", nullptr, nullptr);
  ASSERT_TRUE(host.control("send", map({{"channel", "test/native"}, {"text", "y"}})));
  ASSERT_TRUE(waitForLine("reply ''"));
  EXPECT_EQ(native.messages, (std::vector<std::string>{"test/native 'x'"}));
}

TEST_F(EngineLoopTest, TheClocksAreTheSystemsAndTheLogGoesToTheDebugConsole) {
  const std::optional<MethodReply> first = host.control("clock");
  const std::optional<MethodReply> second = host.control("clock");
  ASSERT_TRUE(first && second);
  // Reads the monotonic microseconds from a reply. Two calls in a row must not go backwards.
  const auto monotonic = [](const MethodReply& reply) {
    return *valueAt(reply.value, "monotonicUs")->getIf<std::int64_t>();
  };
  EXPECT_LE(monotonic(*first), monotonic(*second));
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100 ns ticks since 1601. Subtracting the ticks up to 1970 and dividing by 10
  // 000 gives milliseconds since the Unix epoch, the unit of utcMs. The one-minute margin only
  // checks that both come from the same clock.
  const std::int64_t systemMs =
      ((static_cast<std::int64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) -
       116'444'736'000'000'000) /
      10'000;
  const std::int64_t utc = *valueAt(second->value, "utcMs")->getIf<std::int64_t>();
  EXPECT_LT(std::abs(utc - systemMs), 60'000);

  // The capture starts before the log call so it collects the line the engine writes to standard
  // error. The non-ASCII bytes must arrive unchanged.
  StandardErrorCapture errors;
  ASSERT_TRUE(host.control("log", map({{"text", "MopiWidget: \xF0\x9F\x8E\xAC ready"}})));
  EXPECT_EQ(errors.lines(), (std::vector<std::string>{"MopiWidget: \xF0\x9F\x8E\xAC ready"}));
}

}  // namespace
}  // namespace testsupport
