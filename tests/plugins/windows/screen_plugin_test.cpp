/*
 * Registers the screen plug-in on a test host and compares its display and cursor replies with
 * what the Windows API reports for the same machine. It also checks how the plug-in answers an
 * unknown method name and raw bytes that do not decode. The fixture's call helper records a
 * failure unless a success arrives. It returns the reply's value, or an empty value when no reply
 * came, so the comparisons that follow fail rather than crash.
 */
#include "plugins/screen/windows/screen_plugin.h"

#include <gtest/gtest.h>

#include "plugins/screen/screen_protocol.h"
#include "tests/engine/windows/support/test_host.h"

namespace testsupport {
namespace {

namespace protocol = plugins::screen::protocol;
using codec::EncodableValue;
using codec::MethodReply;

struct ScreenPluginTest : ::testing::Test {
  ScreenPluginTest() {
    ScreenPluginRegisterWithRegistrar(
        PimletEngineGetPluginRegistrar(host.engine(), "ScreenPlugin"));
  }
  EncodableValue call(const char* method) {
    const std::optional<MethodReply> reply = host.callFromApp(protocol::kChannel, method);
    EXPECT_TRUE(reply && reply->kind == MethodReply::Kind::success) << method;
    // With no reply an empty value comes back, which matches none of the expected maps below.
    return reply ? reply->value : EncodableValue();
  }

  // Members are built before any constructor body runs, so the host exists when the constructor
  // registers the plug-in, even though it is declared below.
  TestHost host{TestHost::Options{}};
};

EncodableValue point(double x, double y) {
  return map({{protocol::kX, x}, {protocol::kY, y}});
}

EncodableValue size(double width, double height) {
  return map({{protocol::kWidth, width}, {protocol::kHeight, height}});
}

TEST_F(ScreenPluginTest, TheDisplaysAreWinesWithTheirWorkAreas) {
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  // The primary display's size is compared with the primary screen metrics unscaled, which is why
  // the scale factor must be exactly 1.0.
  const double width = GetSystemMetrics(SM_CXSCREEN);
  const double height = GetSystemMetrics(SM_CYSCREEN);

  const EncodableValue primary = call(protocol::kGetPrimaryDisplay);
  EXPECT_EQ(valueAt(primary, protocol::kSize), size(width, height));
  EXPECT_EQ(valueAt(primary, protocol::kWorkAreaOrigin), point(work.left, work.top));
  EXPECT_EQ(valueAt(primary, protocol::kWorkAreaSize),
            size(work.right - work.left, work.bottom - work.top));
  EXPECT_EQ(valueAt(primary, protocol::kScaleFactor), EncodableValue(1.0));
  ASSERT_TRUE(valueAt(primary, protocol::kId));
  // The id only has to be a string; its content is not compared.
  EXPECT_NE(valueAt(primary, protocol::kId)->asString(), nullptr);

  const EncodableValue all = call(protocol::kGetAllDisplays);
  ASSERT_NE(all.asList(), nullptr);
  // There must be one entry per monitor the system counts, and the first must equal the
  // primary-display reply field by field.
  ASSERT_EQ(all.asList()->size(), static_cast<std::size_t>(GetSystemMetrics(SM_CMONITORS)));
  EXPECT_EQ(all.asList()->front(), primary);
}

TEST_F(ScreenPluginTest, TheCursorIsWhereTheSystemPutIt) {
  // If the cursor cannot be placed, the test stops rather than compare against an unmoved cursor.
  ASSERT_TRUE(SetCursorPos(321, 234));
  EXPECT_EQ(call(protocol::kGetCursorScreenPoint), point(321, 234));
}

TEST_F(ScreenPluginTest, AnUnknownMethodIsNotImplementedAndUndecodableBytesAreAnError) {
  const std::optional<MethodReply> unknown = host.callFromApp(protocol::kChannel, "getDisplays");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->kind, MethodReply::Kind::notImplemented);
  // Raw bytes bypass the codec on the app's side. These must be answered with an error carrying
  // kErrorFailed, unlike the unknown name above, which gets not-implemented.
  const std::optional<MethodReply> garbage = host.sendRawFromApp(protocol::kChannel, {0xFF, 0x01});
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->kind, MethodReply::Kind::error);
  EXPECT_EQ(garbage->errorCode, protocol::kErrorFailed);
}

}  // namespace
}  // namespace testsupport
