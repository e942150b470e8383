/*
 * Tests MessageRegistry on its own, with a TaskQueue on a virtual clock standing in for the engine
 * loop. The fixture sends from the app side through sendFromApp, with onAppReply as the reply
 * callback, and onAppMessage serves as the app handler; both append to one trace. Nothing is
 * delivered until runQueue drains the queue, so each test sends, runs, then compares the trace.
 */
#include "engine/common/message_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/virtual_clock.h"

namespace engine {
namespace {

using Bytes = MessageRegistry::Bytes;
using Trace = std::vector<std::string>;

Bytes bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::string text(const uint8_t* data, size_t size) {
  // A zero size yields an empty string without touching data, which may then be null.
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

struct MessageRegistryTest : ::testing::Test {
  void runQueue() {
    while (!queue.empty()) {
      queue.takeNext()();
    }
  }
  void sendFromApp(const std::string& channel, const std::string& message) {
    const Bytes data = bytes(message);
    registry.sendFromApp(channel, data, &MessageRegistryTest::onAppReply, this);
  }
  static void onAppReply(void* self, const uint8_t* data, size_t size) noexcept {
    static_cast<MessageRegistryTest*>(self)->trace.push_back("app got '" + text(data, size) + "'");
  }
  static void onAppMessage(void* self, const char* channel, const uint8_t* data, size_t size,
                           PimletResponseId response) noexcept {
    auto* test = static_cast<MessageRegistryTest*>(self);
    test->appResponses.push_back(response);
    test->trace.push_back(std::string("app handles ") + channel + " '" + text(data, size) + "'");
  }

  VirtualClock clock;
  // queue is declared before registry, which is built from it, so it exists first.
  TaskQueue queue{clock};
  MessageRegistry registry{queue};
  Trace trace;
  std::vector<PimletResponseId> appResponses;
};

TEST_F(MessageRegistryTest, TheEngineSideAnswersEachMessageOnceAndLater) {
  std::vector<MessageRegistry::ResponseId> held;
  registry.setEngineHandler("native", [&](const std::string& channel, const Bytes& message,
                                          MessageRegistry::ResponseId response) {
    trace.push_back("native handles " + channel + " '" +
                    std::string(message.begin(), message.end()) + "'");
    held.push_back(response);
  });
  sendFromApp("native", "one");
  sendFromApp("native", "two");
  // No handler is set for this channel, so it is answered with an empty reply: the "app got ''"
  // entry.
  sendFromApp("nobody", "three");
  EXPECT_TRUE(trace.empty()) << "nothing is delivered inside the call that sent it";
  runQueue();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_NE(held[0], held[1]);
  EXPECT_TRUE(registry.respondFromEngine(held[1], bytes("second")));
  // Each id answers once: the second try on held[1] fails, as does zero, which no message is
  // given.
  EXPECT_FALSE(registry.respondFromEngine(held[1], bytes("again")));
  EXPECT_FALSE(registry.respondFromEngine(0, bytes("never an id")));
  EXPECT_TRUE(registry.respondFromEngine(held[0], bytes("first")));
  runQueue();
  // Replies reach the app in the order they were given, held[1] before held[0], after the empty
  // reply queued when 'three' found no handler.
  EXPECT_EQ(trace, (Trace{"native handles native 'one'", "native handles native 'two'",
                          "app got ''", "app got 'second'", "app got 'first'"}));
}

TEST_F(MessageRegistryTest, ReleasingTheAppAnswersWhatItOwesAndDropsWhatIsOwedToIt) {
  std::vector<std::string> engineReplies;
  std::vector<MessageRegistry::ResponseId> held;
  registry.setEngineHandler(
      "native", [&](const std::string&, const Bytes&, MessageRegistry::ResponseId response) {
        held.push_back(response);
      });
  registry.setAppHandler("app", &MessageRegistryTest::onAppMessage, this);
  registry.sendToApp("app", bytes("ping"), [&](const Bytes& reply) {
    engineReplies.push_back("reply '" + std::string(reply.begin(), reply.end()) + "'");
  });
  sendFromApp("native", "sent before the release");
  runQueue();
  ASSERT_EQ(appResponses.size(), 1u);
  ASSERT_EQ(held.size(), 1u);

  // After release the app can no longer answer what it was sent, and the engine may still answer
  // held[0], but that reply is dropped rather than delivered.
  registry.releaseApp();
  EXPECT_EQ(registry.respondFromApp(appResponses[0], bytes("too late")),
            PIMLET_RESULT_INVALID_ARGUMENT);
  EXPECT_TRUE(registry.respondFromEngine(held[0], bytes("dropped")));
  registry.sendToApp("app", bytes("after"), [&](const Bytes& reply) {
    engineReplies.push_back("after release: " + std::to_string(reply.size()) + " bytes");
  });
  sendFromApp("native", "after the release");
  runQueue();
  // The engine gets an empty reply for the ping the app never answered, and another for the
  // message sent after release, which never reaches the app handler.
  EXPECT_EQ(engineReplies, (std::vector<std::string>{"reply ''", "after release: 0 bytes"}));
  EXPECT_EQ(trace, (Trace{"app handles app 'ping'"}));
  // The app's send after release never reached the engine handler.
  EXPECT_EQ(held.size(), 1u);
}

}  // namespace
}  // namespace engine
