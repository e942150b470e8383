/*
 * Drives a HeadlessEngine through its C table the way an app would, and checks the outcome through
 * a trace. RecordingApp registers callbacks and posts tasks, messages and asset reads through the
 * table, appending one line per callback it receives. The fixture builds the engine, takes its
 * table, creates one RecordingApp and releases the app in its destructor. Work posted through the
 * table waits until runUntilIdle or advance runs it, so each test posts, runs, then compares the
 * trace.
 */
#include "engine/headless/headless_engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temporary_folder.h"
#include "toolkit/foundation/errors.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

Bytes bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::string text(const uint8_t* data, size_t size) {
  // A zero size gives an empty string without reading data, which may then be null.
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

// An app written against the bare table: it records, in order, everything the engine hands it.
class RecordingApp {
 public:
  // callbacksSize becomes struct_size, so a test can pose as an app built against a shorter
  // callbacks struct; the one-argument form passes the full size.
  RecordingApp(const PimletEngineApi* api, uint32_t callbacksSize) : _api(api) {
    PimletAppCallbacks callbacks{};
    callbacks.struct_size = callbacksSize;
    callbacks.user_data = this;
    callbacks.on_frame = [](void* self, int64_t time) noexcept {
      record(self, "frame " + std::to_string(time));
    };
    callbacks.on_metrics_changed = [](void* self, const PimletWindowMetrics* m) noexcept {
      record(self, "metrics " + std::to_string(m->physical_width) + "x" +
                       std::to_string(m->physical_height));
    };
    callbacks.on_pointer_event = [](void* self, const PimletPointerEvent* e) noexcept {
      // Indexed by the event's phase, so the names must follow its numbering; the traces below
      // match down, move, up and cancel to these positions.
      static const char* const phases[] = {"down", "move", "up", "cancel"};
      record(self, std::string("pointer ") + phases[e->phase] + " " +
                       std::to_string(e->pointer_id) + " at " + std::to_string(int(e->x)) + "," +
                       std::to_string(int(e->y)) + " t" + std::to_string(e->timestamp_us));
    };
    callbacks.on_lifecycle_changed = [](void* self, PimletLifecycleState state) noexcept {
      record(self, "lifecycle " + std::to_string(state));
    };
    api->set_app_callbacks(api->engine, &callbacks);
  }
  explicit RecordingApp(const PimletEngineApi* api)
      : RecordingApp(api, sizeof(PimletAppCallbacks)) {}

  void post(const std::string& name) {
    // The engine gets a pointer to the NamedTask, which runTask later reads for the name.
    _api->post_task(_api->engine, &RecordingApp::runTask, &remember(name));
  }

  PimletTaskId postDelayed(const std::string& name, int64_t delayUs) {
    return _api->post_delayed_task(_api->engine, delayUs, &RecordingApp::runTask, &remember(name));
  }

  void send(const std::string& channel, const std::string& message) {
    const Bytes data = bytes(message);
    _api->send_message(_api->engine, channel.c_str(), data.data(), data.size(),
                       &RecordingApp::onReply, this);
  }

  void handle(const std::string& channel) {
    _api->set_message_handler(_api->engine, channel.c_str(), &RecordingApp::onMessage, this);
  }

  void readAsset(const std::string& key) {
    _api->read_asset(_api->engine, key.c_str(), &RecordingApp::onAsset, this);
  }

  // Returns the engine's result, so tests can see a repeated or unknown id refused.
  PimletResult respond(PimletResponseId id, const std::string& reply) {
    const Bytes data = bytes(reply);
    return _api->respond(_api->engine, id, data.data(), data.size());
  }

  const std::vector<std::string>& trace() const { return _trace; }
  std::vector<PimletResponseId> responses;

 private:
  // The task payload: runTask receives only this pointer, so it carries the app to record into.
  struct NamedTask {
    RecordingApp* app;
    std::string name;
  };

  NamedTask& remember(const std::string& name) {
    return _tasks.emplace_back(NamedTask{this, name});
  }

  static void record(void* self, std::string line) {
    static_cast<RecordingApp*>(self)->_trace.push_back(std::move(line));
  }
  static void runTask(void* task) noexcept {
    auto* named = static_cast<NamedTask*>(task);
    record(named->app, "task " + named->name);
  }
  static void onReply(void* self, const uint8_t* data, size_t size) noexcept {
    record(self, "reply '" + text(data, size) + "'");
  }
  static void onMessage(void* self, const char* channel, const uint8_t* data, size_t size,
                        PimletResponseId response) noexcept {
    static_cast<RecordingApp*>(self)->responses.push_back(response);
    record(self, std::string("message ") + channel + " '" + text(data, size) + "'");
  }
  static void onAsset(void* self, PimletResult result, const uint8_t* data, size_t size) noexcept {
    record(self, result == PIMLET_RESULT_OK ? "asset '" + text(data, size) + "'" : "asset missing");
  }

  const PimletEngineApi* _api;
  std::vector<std::string> _trace;
  // A deque, because emplace_back leaves earlier elements where they are, so pointers already
  // handed to the engine stay valid.
  std::deque<NamedTask> _tasks;
};

struct HeadlessEngineTest : ::testing::Test {
  // Releases the app before the members are destroyed, in reverse order: app, then the table
  // pointer, then the engine.
  ~HeadlessEngineTest() override { api->release_app(api->engine); }
  HeadlessEngine engine;
  // Declared after engine and before app, so it is read from a built engine and ready when app
  // registers its callbacks.
  const PimletEngineApi* api = engine.api();
  RecordingApp app{api};
};

using Trace = std::vector<std::string>;

TEST_F(HeadlessEngineTest, TasksRunInOrderOnlyWhenTheClockMovesAndDelayedOnesWhenDue) {
  app.post("a");
  app.postDelayed("late", 30'000);
  app.postDelayed("early", 10'000);
  app.postDelayed("early too", 10'000);
  // Cancelled twice below; the second call leaves the trace unchanged.
  const PimletTaskId cancelled = app.postDelayed("cancelled", 5'000);
  app.post("b");
  api->cancel_task(api->engine, cancelled);
  api->cancel_task(api->engine, cancelled);
  EXPECT_TRUE(app.trace().empty()) << "nothing runs inside the call that posted it";
  engine.runUntilIdle();
  // Only the undelayed tasks run; the delayed ones wait for the clock.
  EXPECT_EQ(app.trace(), (Trace{"task a", "task b"}));
  engine.advance(milliseconds(29));
  // At 29 ms the two tasks due at 10 ms have run, in posting order; 'late' is due at 30 ms.
  EXPECT_EQ(app.trace(), (Trace{"task a", "task b", "task early", "task early too"}));
  EXPECT_EQ(api->monotonic_now_us(api->engine), 29'000);
  engine.advance(milliseconds(1));
  EXPECT_EQ(app.trace().back(), "task late");
}

TEST_F(HeadlessEngineTest, AFrameComesOnlyWhenRequestedOnceAtTheNextVsync) {
  engine.advance(milliseconds(100));
  EXPECT_TRUE(app.trace().empty());
  api->request_frame(api->engine);
  api->request_frame(api->engine);
  engine.advance(milliseconds(100));
  // Two requests give one frame, at the first 60 Hz vsync after 100 ms: six intervals of 16'666.7
  // us end at 100'000, the seventh at 116'667.
  EXPECT_EQ(app.trace(), (Trace{"frame 116667"}));
  engine.setFrameRate(50);
  api->request_frame(api->engine);
  engine.advance(milliseconds(100));
  // Requested at 200 ms, now at 50 Hz with vsyncs every 20'000 us, so the next after 200'000 is
  // 220'000.
  EXPECT_EQ(app.trace().back(), "frame 220000");
  EXPECT_EQ(engine.framesDelivered(), 2);
}

TEST_F(HeadlessEngineTest, TheVsyncTimingTellsWhereFramesFallAndTheAppsWakeUpsAreCounted) {
  engine.setFrameRate(50);
  PimletVsyncTiming timing{};
  timing.struct_size = sizeof(timing);
  // The caller sets struct_size before the call, and the engine leaves it as is.
  api->get_vsync_timing(api->engine, &timing);
  EXPECT_EQ(timing.frames_per_second, 50.0);
  EXPECT_EQ(timing.phase_us, 0);
  EXPECT_EQ(timing.struct_size, sizeof(timing));

  engine.advance(milliseconds(30));
  api->request_frame(api->engine);
  api->request_frame(api->engine);
  app.postDelayed("later", 200'000);
  engine.advance(milliseconds(100));
  // Requested at 30 ms, the frame comes at the next 50 Hz vsync, 40 ms; the task due at 230 ms has
  // not run by 130 ms.
  EXPECT_EQ(app.trace(), (Trace{"frame 40000"})) << "vsync 2 at 50 Hz";
  EXPECT_EQ(engine.frameRequestCount(), 2) << "every call counts, merged or not";
  EXPECT_EQ(engine.delayedTaskCount(), 1);
}

TEST_F(HeadlessEngineTest, WorkDueAtAVsyncRunsBeforeThatFrame) {
  api->request_frame(api->engine);
  app.postDelayed("at the vsync", 16'667);
  engine.advance(milliseconds(20));
  // The task and the vsync are both due at 16'667 us, and the task runs first.
  EXPECT_EQ(app.trace(), (Trace{"task at the vsync", "frame 16667"}));
}

TEST_F(HeadlessEngineTest, TheAppCancelsOnlyItsOwnTasks) {
  engine.pointerDown(1, 2);
  const PimletTaskId own = app.postDelayed("own", 0);
  // Ids count up across the engine's queue: the one before the app's names the engine's event.
  api->cancel_task(api->engine, own - 1);
  engine.runUntilIdle();
  // The app's cancel of the engine's item is ignored, so the pointer event still comes first, at
  // time 0 with pointer id 0.
  EXPECT_EQ(app.trace(), (Trace{"pointer down 0 at 1,2 t0", "task own"}));
}

TEST_F(HeadlessEngineTest, WallClockRunsWithTheVirtualClockFromWhereItWasSet) {
  engine.setWallClock(1'000'000, std::chrono::hours(-5));
  engine.advance(milliseconds(1500));
  int64_t utc = 0;
  int64_t offset = 0;
  api->wall_clock_now(api->engine, &utc, &offset);
  // 1'000'000 ms plus the 1'500 ms the virtual clock moved; the offset is five hours in
  // milliseconds, -18'000'000.
  EXPECT_EQ(utc, 1'001'500);
  EXPECT_EQ(offset, -5 * 3'600'000);
}

TEST_F(HeadlessEngineTest, InjectedEventsReachTheAppInOrderWithTheirTimes) {
  engine.advance(milliseconds(5));
  engine.pointerDown(10, 20, 7);
  engine.setLifecycleState(PIMLET_LIFECYCLE_PAUSED);
  engine.pointerMove(11, 21, 7);
  engine.advance(milliseconds(5));
  engine.pointerUp(12, 22, 7);
  engine.pointerCancel(1, 2, 8);
  engine.setWindowMetrics(150, 100, 2.0);
  // Only the three events injected at 5 ms have run, when the clock moved on to 10 ms; the last
  // three wait for runUntilIdle.
  EXPECT_EQ(app.trace().size(), 3u) << "events wait for the clock like all other work";
  engine.runUntilIdle();
  // The lifecycle state is recorded as its numeric value; the metrics are physical, 150 by 100 at
  // a ratio of 2 giving 300 by 200.
  EXPECT_EQ(app.trace(), (Trace{"pointer down 7 at 10,20 t5000", "lifecycle 3",
                                "pointer move 7 at 11,21 t5000", "pointer up 7 at 12,22 t10000",
                                "pointer cancel 8 at 1,2 t10000", "metrics 300x200"}));
}

TEST_F(HeadlessEngineTest, WindowMetricsFillOnlyWhatTheCallersStructHolds) {
  engine.setWindowMetrics(300, 300, 1.5);
  PimletWindowMetrics full{};
  full.struct_size = sizeof(full);
  api->get_window_metrics(api->engine, &full);
  // Physical size is the given size times the ratio: 300 times 1.5 is 450.
  EXPECT_EQ(full.physical_width, 450);
  EXPECT_EQ(full.physical_height, 450);
  EXPECT_EQ(full.device_pixel_ratio, 1.5);

  PimletWindowMetrics older{};
  // A struct_size ending where physical_height starts stands for an older struct: only fields
  // before that point are written, so height stays 0, the ratio keeps its -1 marker and
  // struct_size stays as given.
  older.struct_size = offsetof(PimletWindowMetrics, physical_height);
  older.device_pixel_ratio = -1;
  api->get_window_metrics(api->engine, &older);
  EXPECT_EQ(older.physical_width, 450);
  EXPECT_EQ(older.physical_height, 0);
  EXPECT_EQ(older.device_pixel_ratio, -1);
  EXPECT_EQ(older.struct_size, offsetof(PimletWindowMetrics, physical_height));
}

TEST_F(HeadlessEngineTest, MessagesFromTheAppReachEngineHandlersAndRepliesComeBackQueued) {
  engine.messenger().setChannelHandler("echo", [](const Bytes& message, HeadlessReply reply) {
    Bytes answer = bytes("echo: ");
    answer.insert(answer.end(), message.begin(), message.end());
    reply.send(answer);
  });
  std::optional<HeadlessReply> kept;
  engine.messenger().setChannelHandler(
      "later", [&](const Bytes&, HeadlessReply reply) { kept.emplace(std::move(reply)); });
  app.send("later", "x");
  engine.runUntilIdle();
  ASSERT_TRUE(kept.has_value());
  engine.messenger().setChannelHandler("dropped", [](const Bytes&, HeadlessReply) {});
  app.send("echo", "hi");
  // No handler serves 'nobody', and the 'dropped' handler lets its reply go unsent; both reach the
  // app as empty replies.
  app.send("nobody", "hello?");
  app.send("dropped", "x");
  EXPECT_TRUE(app.trace().empty());
  engine.runUntilIdle();
  EXPECT_EQ(app.trace(), (Trace{"reply 'echo: hi'", "reply ''", "reply ''"}));
  kept->send(bytes("at last"));
  // A reply can be sent once; the second send throws.
  EXPECT_THROW(kept->send(bytes("again")), std::logic_error);
  engine.runUntilIdle();
  EXPECT_EQ(app.trace().back(), "reply 'at last'");
}

TEST_F(HeadlessEngineTest, MessagesToTheAppAreAnsweredOnceAndEmptyWithoutAHandler) {
  std::vector<std::string> replies;
  auto collect = [&](const Bytes& reply) {
    replies.push_back(std::string(reply.begin(), reply.end()));
  };
  app.handle("app/channel");
  engine.messenger().sendToApp("app/channel", bytes("ping"), collect);
  // No app handler serves 'app/other', so it is answered with an empty reply, the one in replies
  // after the first run.
  engine.messenger().sendToApp("app/other", bytes("ping"), collect);
  engine.runUntilIdle();
  EXPECT_EQ(app.trace(), (Trace{"message app/channel 'ping'"}));
  EXPECT_EQ(replies, (std::vector<std::string>{""}));
  ASSERT_EQ(app.responses.size(), 1u);
  EXPECT_EQ(app.respond(app.responses[0], "pong"), PIMLET_RESULT_OK);
  // An id answers once, and an id never issued is refused the same way.
  EXPECT_EQ(app.respond(app.responses[0], "twice"), PIMLET_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(app.respond(12345, "unknown"), PIMLET_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(replies.size(), 1u) << "the reply is queued";
  engine.runUntilIdle();
  EXPECT_EQ(replies, (std::vector<std::string>{"", "pong"}));
}

TEST_F(HeadlessEngineTest, AssetsComeFromMemoryOrTheFolderAndNeverFromOutsideIt) {
  testsupport::TemporaryFolder folder;
  const auto& root = folder.path();
  std::filesystem::create_directories(root / "assets" / "inner");
  std::ofstream(root / "assets" / "inner" / "file.txt") << "from disk";
  std::ofstream(root / "secret.txt") << "outside";
  engine.setAssetFolder(root / "assets");
  engine.addAsset("memory.txt", bytes("from memory"));

  for (const char* key : {"inner/file.txt", "memory.txt", "missing.txt", "../secret.txt",
                          "inner/../../secret.txt", "inner", ""}) {
    app.readAsset(key);
  }
  EXPECT_TRUE(app.trace().empty());
  engine.runUntilIdle();
  // Every read is answered in request order; paths out of the folder, a folder name and an empty
  // key are reported as missing, like an absent file.
  EXPECT_EQ(app.trace(),
            (Trace{"asset 'from disk'", "asset 'from memory'", "asset missing", "asset missing",
                   "asset missing", "asset missing", "asset missing"}));
}

TEST_F(HeadlessEngineTest, PresentedFramesAreCopiedAndBadOnesRejected) {
  EXPECT_EQ(engine.lastFrame(), nullptr);
  EXPECT_THROW(engine.writeLastFramePng("never.png"), toolkit::StateError);
  // Two rows of two pixels, rows 12 bytes apart: the padding must not reach the copy.
  const std::vector<std::uint32_t> pixels = {0xFF0000FF, 0x80400000, 0xDEADBEEF,
                                             0x00000000, 0xFFFFFFFF, 0xDEADBEEF};
  // A stride of 12 bytes is three pixels per row, so the third word of each row is padding.
  EXPECT_EQ(api->present_frame(api->engine, pixels.data(), 2, 2, 12), PIMLET_RESULT_OK);
  // Rejected: a stride smaller than the 8 bytes two pixels need, null pixels for a non-empty
  // frame, and a negative width.
  EXPECT_EQ(api->present_frame(api->engine, pixels.data(), 2, 2, 4),
            PIMLET_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(api->present_frame(api->engine, nullptr, 2, 2, 8), PIMLET_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(api->present_frame(api->engine, pixels.data(), -1, 2, 8),
            PIMLET_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(engine.framesPresented(), 1);
  const toolkit::Surface* frame = engine.lastFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width(), 2);
  EXPECT_EQ(frame->height(), 2);
  EXPECT_EQ(frame->pixels(),
            (std::vector<std::uint32_t>{0xFF0000FF, 0x80400000, 0x00000000, 0xFFFFFFFF}));
}

TEST_F(HeadlessEngineTest, AFrameWithoutPixelsNeedsNoPixelData) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{3, 0}}) {
    // With zero width or height there are no pixels to read, so null is accepted and each call
    // still yields a frame.
    EXPECT_EQ(api->present_frame(api->engine, nullptr, width, height, 16), PIMLET_RESULT_OK);
    ASSERT_NE(engine.lastFrame(), nullptr);
    EXPECT_EQ(engine.lastFrame()->width(), width);
    EXPECT_EQ(engine.lastFrame()->height(), height);
  }
  EXPECT_EQ(engine.framesPresented(), 3);
}

TEST_F(HeadlessEngineTest, TheLogKeepsEachLineTheAppWrote) {
  const std::string first = "MopiWidget: Ready!";
  const std::string second = "two\nlines";
  api->log_message(api->engine, first.data(), first.size());
  api->log_message(api->engine, second.data(), second.size());
  // Lines are kept as given, with no split at the newline.
  EXPECT_EQ(engine.logLines(), (Trace{"MopiWidget: Ready!", "two\nlines"}));
}

TEST_F(HeadlessEngineTest, FoldersAreTheOnesTheTestChose) {
  engine.setProgramFolder(std::filesystem::path("program") / "folder");
  engine.setApplicationDataFolder(std::filesystem::path(u8"data/Pimlet ünïcode"));
  EXPECT_EQ(std::filesystem::path(api->program_folder(api->engine)),
            std::filesystem::path("program") / "folder");
  // The non-ASCII folder name comes back with the same bytes it was set with.
  EXPECT_EQ(std::string(api->application_data_folder(api->engine)), "data/Pimlet ünïcode");
}

TEST_F(HeadlessEngineTest, ReleasingTheAppDropsItsWorkAndAnswersWhatItOwed) {
  std::vector<std::string> replies;
  app.handle("app/channel");
  engine.messenger().sendToApp("app/channel", bytes("ping"), [&](const Bytes& reply) {
    replies.push_back("reply of " + std::to_string(reply.size()) + " bytes");
  });
  engine.runUntilIdle();
  app.post("dropped");
  app.postDelayed("dropped too", 1000);
  app.send("nobody", "x");
  api->request_frame(api->engine);
  // Released with a message answer owed, a task, a delayed task, a send and a frame request
  // pending.
  api->release_app(api->engine);
  engine.pointerDown(1, 1);
  engine.messenger().sendToApp("app/channel", bytes("ping"),
                               [&](const Bytes&) { replies.push_back("after release"); });
  engine.advance(milliseconds(100));
  // None of the pending work reaches the app, nor does the pointer event injected after release.
  EXPECT_EQ(app.trace(), (Trace{"message app/channel 'ping'"}));
  // The unanswered ping is answered with an empty reply at release, and the message sent after
  // release is answered without reaching the app.
  EXPECT_EQ(replies, (std::vector<std::string>{"reply of 0 bytes", "after release"}));
  EXPECT_EQ(engine.framesDelivered(), 0);
  EXPECT_TRUE(engine.isAppGone());
}

TEST_F(HeadlessEngineTest, ExitIsRecordedOnceAndEndsTheApp) {
  app.post("never");
  api->exit_process(api->engine, 3);
  // The second exit does not replace the first code.
  api->exit_process(api->engine, 0);
  engine.runUntilIdle();
  EXPECT_EQ(engine.exitCode(), 3);
  // The task posted before exit never runs.
  EXPECT_TRUE(app.trace().empty());
}

TEST(HeadlessEngine, CallbacksBeyondAnOlderAppsStructAreNeverCalled) {
  HeadlessEngine engine;
  // The struct ends before on_metrics_changed, so of the callbacks set, only on_frame is called;
  // pointer and lifecycle events are not delivered.
  RecordingApp app(engine.api(), offsetof(PimletAppCallbacks, on_metrics_changed));
  engine.api()->request_frame(engine.api()->engine);
  engine.pointerDown(1, 1);
  engine.setLifecycleState(PIMLET_LIFECYCLE_HIDDEN);
  engine.advance(milliseconds(20));
  EXPECT_EQ(app.trace(), (Trace{"frame 16667"}));
  // Not a fixture test, so the app is released by hand.
  engine.api()->release_app(engine.api()->engine);
}

TEST(HeadlessEngine, StartsAnAppWithTheTableAndItsArguments) {
  HeadlessEngine engine;
  std::vector<std::string> seen;
  // startApp hands the app function the table and the arguments, with argv ending in a null entry,
  // and returns the function's result unchanged.
  const PimletResult result = engine.startApp(
      [&](const PimletEngineApi* api, int32_t argc, const char* const* argv) {
        EXPECT_EQ(api, engine.api());
        EXPECT_EQ(api->struct_size, sizeof(PimletEngineApi));
        EXPECT_EQ(api->abi_version, PIMLET_APP_ABI_VERSION);
        for (int32_t i = 0; i < argc; ++i) {
          seen.emplace_back(argv[i]);
        }
        EXPECT_EQ(argv[argc], nullptr);
        return PIMLET_RESULT_FAILED;
      },
      {"--one", "zwei ✓"});
  EXPECT_EQ(result, PIMLET_RESULT_FAILED);
  EXPECT_EQ(seen, (std::vector<std::string>{"--one", "zwei ✓"}));
}

}  // namespace
}  // namespace engine
