/*
 * Exercises EngineBinding against a HeadlessEngine. Construction checks the engine's function
 * table, and only one binding may exist per process. Destroying the binding cuts every pending
 * callback off from the engine. While it lives, the binding relays window metrics, pointer events
 * and lifecycle states to its observers on later loop turns, hands pixel frames to the engine,
 * reports the engine's folders and forwards exitProcess.
 */
#include "toolkit/binding/engine_binding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"
#include "tests/support/toolkit/headless_app_fixture.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/painting/image.h"
#include "toolkit/scheduler/ticker.h"

namespace toolkit {
namespace {

using Trace = std::vector<std::string>;
using EngineBindingTest = testing::HeadlessAppTest;

TEST(EngineBinding, RejectsATableThatLacksWhatItNeeds) {
  engine::HeadlessEngine engine;
  PimletEngineApi older = *engine.api();
  // Cutting struct_size at send_message's offset makes a table that ends just before that entry,
  // so the binding must treat send_message as absent even though the copied pointer is set.
  older.struct_size = offsetof(PimletEngineApi, send_message);
  PimletEngineApi incomplete = *engine.api();
  incomplete.read_asset = nullptr;

  const struct {
    const PimletEngineApi* table;
    std::string message;
  } cases[] = {
      {&older, "The engine's table lacks send_message"},
      {&incomplete, "The engine's table lacks read_asset"},
      {nullptr, "No engine table"},
  };
  for (const auto& c : cases) {
    try {
      EngineBinding binding(c.table);
      ADD_FAILURE() << "accepted a table without " << c.message;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
  }
  EXPECT_EQ(EngineBinding::instanceOrNull(), nullptr);
  // The HeadlessEngine still counts its app as present after all three rejections.
  EXPECT_FALSE(engine.isAppGone()) << "a rejected table is left untouched";
}

TEST(EngineBinding, AnEntryPointStartsTheAppOrLogsWhyItCannot) {
  engine::HeadlessEngine engine;
  std::unique_ptr<EngineBinding> binding;
  // tryCreate returns null instead of throwing, so an entry point can turn a rejected table into
  // PIMLET_RESULT_INCOMPATIBLE.
  auto entryPoint = [&](const PimletEngineApi* api, int32_t, const char* const*) {
    binding = EngineBinding::tryCreate(api);
    return binding ? PIMLET_RESULT_OK : PIMLET_RESULT_INCOMPATIBLE;
  };
  PimletEngineApi incomplete = *engine.api();
  incomplete.read_asset = nullptr;
  EXPECT_EQ(entryPoint(&incomplete, 0, nullptr), PIMLET_RESULT_INCOMPATIBLE);
  // The rejection goes to the engine log as "EngineBinding: " followed by the error's description.
  EXPECT_EQ(engine.logLines(),
            Trace{"EngineBinding: Invalid argument(s): The engine's table lacks read_asset"});

  EXPECT_EQ(engine.startApp(entryPoint, {"ignored"}), PIMLET_RESULT_OK);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(&EngineBinding::instance(), binding.get());
  EXPECT_EQ(EngineBinding::tryCreate(engine.api()), nullptr) << "one binding per process";
  EXPECT_EQ(engine.logLines().back(), "EngineBinding: Bad state: An engine binding exists already");
  // Releasing the only binding clears the instance and tells the engine the app is gone.
  binding.reset();
  EXPECT_EQ(EngineBinding::instanceOrNull(), nullptr);
  EXPECT_TRUE(engine.isAppGone());
}

TEST(EngineBinding, DestroyingItLetsGoOfTheEngineAndRestoresTheCurrentLoop) {
  engine::HeadlessEngine engine;
  engine.addAsset("asset.txt", {1});
  std::optional<engine::HeadlessReply> heldByFake;
  engine.messenger().setChannelHandler(
      "fake/holds",
      [&](const Bytes&, engine::HeadlessReply reply) { heldByFake.emplace(std::move(reply)); });
  std::optional<MessageResponse> heldByApp;
  std::vector<std::string> engineReplies;
  int ran = 0;
  {
    EngineBinding binding(engine.api());
    binding.messenger().setHandler("app/holds",
                                   [&](Bytes, MessageResponse response) { heldByApp = response; });
    engine.messenger().sendToApp("app/holds", {}, [&](const Bytes& reply) {
      engineReplies.push_back("reply of " + std::to_string(reply.size()));
    });
    binding.messenger().send("fake/holds", {}).listen([&](const Outcome<Bytes>&) { ++ran; });
    engine.runUntilIdle();
    binding.assets().load("asset.txt").listen([&](const Outcome<Bytes>&) { ++ran; });
    Timer timer = binding.loop().startPeriodicTimer(milliseconds(10), [&] { ++ran; });
    binding.frameScheduler().scheduleFrameCallback([&](TimePoint) { ++ran; });
    binding.loop().postTask([&] { ++ran; });
    timer = Timer();
  }
  // Once the binding is destroyed, its loop is no longer current.
  EXPECT_EQ(EventLoop::currentOrNull(), nullptr);
  EXPECT_TRUE(engine.isAppGone());
  ASSERT_TRUE(heldByFake && heldByApp);
  // Both held replies are used only after destruction, so no app code may run and ran stays 0. The
  // engine's one reply is the empty answer it gave for the app's unanswered request.
  heldByFake->send({1, 2});
  heldByApp->respond({1, 2});
  engine.advance(seconds(1));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(engineReplies, std::vector<std::string>{"reply of 0"})
      << "the engine answers what the app left unanswered";
}

TEST(EngineBinding, WindowMetricsComeFromTheEngineAndTheirChangesReachObservers) {
  engine::HeadlessEngine engine;
  engine.setWindowMetrics(300, 200, 1.25);
  EngineBinding binding(engine.api());
  // The physical size is the logical size times the ratio: 300 × 1.25 = 375 and 200 × 1.25 = 250.
  EXPECT_EQ(binding.windowMetrics(), (WindowMetrics{375, 250, 1.25}));
  EXPECT_EQ(binding.windowMetrics().logicalSize(), (Size{300, 200}));

  std::vector<WindowMetrics> seen;
  Subscription first = binding.addWindowMetricsObserver([&](const WindowMetrics& metrics) {
    seen.push_back(metrics);
    // When observers run, the binding already reports the new metrics.
    EXPECT_EQ(binding.windowMetrics(), metrics);
  });
  const Subscription second =
      binding.addWindowMetricsObserver([&](const WindowMetrics&) { first.cancel(); });
  engine.setWindowMetrics(300, 200, 2.0);
  engine.runUntilIdle();
  engine.setWindowMetrics(150, 100, 2.0);
  engine.runUntilIdle();
  EXPECT_EQ(seen, (std::vector<WindowMetrics>{{600, 400, 2.0}}));
  EXPECT_EQ(binding.windowMetrics().logicalSize(), (Size{150, 100}));
}

TEST_F(EngineBindingTest, PointerEventsReachTheHandlerInOrder) {
  std::vector<PointerEvent> events;
  binding.setPointerEventHandler([&](const PointerEvent& event) { events.push_back(event); });
  // With no third argument, these events carry 0 in the field where the later pair carries 2.
  engine.pointerDown(150.5, 200);
  engine.advance(milliseconds(10));
  engine.pointerMove(160, 210.25);
  engine.pointerUp(160, 210.25);
  engine.pointerDown(5, 5, 2);
  engine.pointerCancel(6, 6, 2);
  // Only the first down was delivered, during the 10 ms advance; the four events sent after it
  // wait for the next loop run.
  EXPECT_EQ(events.size(), 1u);
  engine.runUntilIdle();
  // Each event is stamped with the engine time at which it was sent, so everything after the
  // advance reads 10 ms.
  const std::vector<PointerEvent> expected = {
      {PointerPhase::down, 0, {150.5, 200}, TimePoint(0)},
      {PointerPhase::move, 0, {160, 210.25}, TimePoint(milliseconds(10))},
      {PointerPhase::up, 0, {160, 210.25}, TimePoint(milliseconds(10))},
      {PointerPhase::down, 2, {5, 5}, TimePoint(milliseconds(10))},
      {PointerPhase::cancel, 2, {6, 6}, TimePoint(milliseconds(10))},
  };
  EXPECT_EQ(events, expected);
  // With a null handler, the later down is dropped and the count stays at five.
  binding.setPointerEventHandler(nullptr);
  engine.pointerDown(1, 1);
  engine.runUntilIdle();
  EXPECT_EQ(events.size(), expected.size());
}

TEST_F(EngineBindingTest, LifecycleChangesReachObserversInOrderAndStopFramesInTheBackground) {
  EXPECT_EQ(binding.lifecycleState(), std::nullopt);
  std::vector<AppLifecycleState> seen;
  const Subscription observing =
      binding.addLifecycleObserver([&](AppLifecycleState state) { seen.push_back(state); });
  int frames = 0;
  FrameTicker ticker(binding.frameScheduler(), [&](Duration) { ++frames; });
  ticker.start();

  engine.setLifecycleState(PIMLET_LIFECYCLE_INACTIVE);
  engine.setLifecycleState(PIMLET_LIFECYCLE_HIDDEN);
  engine.setLifecycleState(PIMLET_LIFECYCLE_PAUSED);
  engine.runUntilIdle();
  EXPECT_EQ(binding.lifecycleState(), AppLifecycleState::paused);
  // Entering paused disables frames. The running ticker then gets no frame for a whole second, yet
  // stays active and ticks again after resuming.
  EXPECT_FALSE(binding.frameScheduler().framesEnabled());
  engine.advance(seconds(1));
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(ticker.isActive());

  engine.setLifecycleState(PIMLET_LIFECYCLE_RESUMED);
  engine.advance(milliseconds(20));
  EXPECT_GT(frames, 0);
  engine.setLifecycleState(PIMLET_LIFECYCLE_DETACHED);
  engine.setLifecycleState(99);  // a state of a newer engine
  engine.runUntilIdle();
  // The unknown state 99 reaches no observer, so the list ends at detached.
  EXPECT_EQ(seen,
            (std::vector<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::hidden,
                                            AppLifecycleState::paused, AppLifecycleState::resumed,
                                            AppLifecycleState::detached}));
}

TEST_F(EngineBindingTest, APresentedFrameIsReadableAndWritableAsPng) {
  // Three pixels wide, two rows, the rows four pixels apart.
  const std::vector<std::uint32_t> pixels = {
      0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x12345678,  //
      0x80400000, 0x00000000, 0xFFFFFFFF, 0x12345678,
  };
  // Only the first three entries of each four-entry row reach the frame.
  binding.presentFrame(pixels, 3, 2, 4);
  const Surface* frame = engine.lastFrame();
  ASSERT_NE(frame, nullptr);
  const std::vector<std::uint32_t> shown = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                            0x80400000, 0x00000000, 0xFFFFFFFF};
  EXPECT_EQ(frame->pixels(), shown);

  testsupport::TemporaryFolder folder;
  // The engine's PNG decodes back to the same width and pixels.
  engine.writeLastFramePng(folder.path() / "frame.png");
  std::ifstream file(folder.path() / "frame.png", std::ios::binary);
  const Bytes png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto decoded = decodeImageNow(png);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->pixels(), shown);

  // Three rows at stride 4 need entries past the eight given, and a width of 5 exceeds the stride.
  // Both calls throw and present nothing, so the count stays at one.
  EXPECT_THROW(binding.presentFrame(pixels, 3, 3, 4), ArgumentError);
  EXPECT_THROW(binding.presentFrame(pixels, 5, 1, 4), ArgumentError);
  EXPECT_EQ(engine.framesPresented(), 1);
}

TEST_F(EngineBindingTest, FoldersComeFromTheEngine) {
  // A non-ASCII folder name checks that the path passes through without change.
  const std::filesystem::path data = std::filesystem::path("roaming") / u8"Pimlet ✓";
  engine.setProgramFolder("program");
  engine.setApplicationDataFolder(data);
  EXPECT_EQ(binding.programFolder(), std::filesystem::path("program"));
  EXPECT_EQ(binding.applicationDataFolder(), data);
}

TEST_F(EngineBindingTest, ExitIsRecordedAndNothingOfTheAppRunsAfterIt) {
  bool ran = false;
  binding.loop().postTask([&] { ran = true; });
  // The code is recorded with the engine, and the task queued before the call never runs, even
  // after a second of engine time.
  binding.exitProcess(0);
  engine.advance(seconds(1));
  EXPECT_EQ(engine.exitCode(), 0);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace toolkit
