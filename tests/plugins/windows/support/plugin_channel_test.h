#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "tests/engine/windows/support/test_host.h"

namespace testsupport {

// A plug-in on a test host, called on its channel by the app; the app also listens there, so
// the plug-in's events can be read from `host.appEvents()`.
class PluginChannelTest : public ::testing::Test {
 protected:
  PluginChannelTest(TestHost::Options options, const char* channel)
      : host(std::move(options)), _channel(channel) {
    host.listenInApp(_channel);
  }

  // The plug-in's reply; an error "no reply" when none comes.
  codec::MethodReply call(const char* method, codec::EncodableValue arguments = {}) {
    std::optional<codec::MethodReply> reply = host.callFromApp(_channel, method, arguments);
    return reply ? *reply : codec::MethodReply::error("no reply", "no reply");
  }
  void expectSuccess(const char* method, codec::EncodableValue arguments = {}) {
    const codec::MethodReply reply = call(method, std::move(arguments));
    EXPECT_EQ(reply.kind, codec::MethodReply::Kind::success)
        << method << ": " << reply.errorCode << " " << reply.errorMessage.value_or("");
  }

  TestHost host;

 private:
  std::string _channel;
};

}  // namespace testsupport
