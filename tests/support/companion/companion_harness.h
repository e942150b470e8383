#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_engine.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/screen/fake/fake_screen.h"
#include "plugins/tray/fake/fake_tray.h"
#include "plugins/window_manager/fake/fake_window_manager.h"
#include "tests/support/companion/fake_overlay_host.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/toolkit/settle.h"
#include "tests/support/toolkit/view_finder.h"
#include "toolkit/async/duration.h"
#include "toolkit/async/future.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/binding/engine_view.h"
#include "toolkit/foundation/geometry.h"

namespace testsupport {

// The test bench for the whole companion: the headless engine, the app's binding on it, the
// test doubles of the window-management, screen and tray plug-ins and of the host's overlay
// channel, and (once mounted) the app's view. There is one clock, the engine's: nothing runs
// until the test moves it, and then tasks, timers, messages, plug-in answers and frames run in
// due order. Input goes in through the engine as the platform would deliver it.
//
// The fakes start as the host leaves the window: hidden at (10, 10), 1280 x 720, on one display
// of 1920 x 1080 whose taskbar takes the bottom 40; the window manager centres on the screen
// fake's work areas. The engine's window is 300 x 300 at ratio 1, and the program and
// application-data folders are fresh temporary folders.
class CompanionHarness {
 public:
  struct Options {
    // The engine's asset folder; none unless given (the views then find no assets).
    std::filesystem::path assetFolder;
    double devicePixelRatio = 1.0;
  };

  CompanionHarness();
  explicit CompanionHarness(Options options);
  CompanionHarness(const CompanionHarness&) = delete;
  CompanionHarness& operator=(const CompanionHarness&) = delete;
  ~CompanionHarness();

  engine::HeadlessEngine& engine() { return _engine; }
  toolkit::EngineBinding& binding() { return *_binding; }
  plugins::window_manager::FakeWindowManager& windowManager() { return _windowManager; }
  plugins::screen::FakeScreen& screen() { return _screen; }
  plugins::tray::FakeTray& tray() { return _tray; }
  FakeOverlayHost& overlay() { return _overlay; }
  // Every call that any fake received, in order.
  plugins::fake::CallLog& calls() { return *_calls; }
  // Keeps only the most recent `capacity` entries of every record the fakes hold (the call log,
  // the tray's menus and pop-ups, the answers to events), for runs of many virtual hours.
  void limitRecords(std::size_t capacity);
  const std::filesystem::path& programFolder() const { return _programFolder; }
  const std::filesystem::path& applicationDataFolder() const { return _applicationDataFolder; }

  // Time, on the engine's clock.
  void runUntilIdle() { _engine.runUntilIdle(); }
  void advance(toolkit::Duration span) { _engine.advance(span); }
  // Runs the frames the app asks for, one vsync after another, up to `maxFrames`; gives the
  // number run.
  int pumpFrames(int maxFrames = 100);

  // Awaits `future` on the engine's clock: runs what is due (and then `advanceBy`).
  template <typename T>
  toolkit::testing::Settled<T> settle(const toolkit::Future<T>& future,
                                      toolkit::Duration advanceBy = toolkit::Duration{0}) {
    auto settled = toolkit::testing::watch(future);
    runUntilIdle();
    if (advanceBy.count() > 0) {
      advance(advanceBy);
    }
    return *settled;
  }

  // The app's view: `mount` shows `app` in a view on the binding and runs its first frame.
  void mount(toolkit::WidgetRef app);
  toolkit::EngineView& view();
  toolkit::testing::ViewFinder finder();

  // Input at logical positions of the window, each delivered and run through.
  void pointerDown(toolkit::Offset position);
  void pointerMove(toolkit::Offset position);
  void pointerUp(toolkit::Offset position);
  void pointerCancel(toolkit::Offset position);
  void tap(toolkit::Offset position);
  // A press at `from`, `steps` moves to `from + by`, and a release there.
  void drag(toolkit::Offset from, toolkit::Offset by, int steps = 4);

  // The app's debug log, one entry per line.
  const std::vector<std::string>& logLines() const { return _engine.logLines(); }
  int countLogLinesStartingWith(const std::string& prefix) const;
  bool logged(const std::string& line) const;
  // Failures that reached the toolkit's report of uncaught errors (also written to the log).
  const std::vector<std::exception_ptr>& uncaughtErrors() const { return _uncaught; }
  std::vector<std::string> uncaughtErrorMessages() const;

 private:
  TemporaryFolder _folder;
  std::filesystem::path _programFolder;
  std::filesystem::path _applicationDataFolder;
  engine::HeadlessEngine _engine;
  std::shared_ptr<plugins::fake::CallLog> _calls;
  plugins::window_manager::FakeWindowManager _windowManager;
  plugins::screen::FakeScreen _screen;
  plugins::tray::FakeTray _tray;
  FakeOverlayHost _overlay;
  std::unique_ptr<toolkit::EngineBinding> _binding;
  std::vector<std::exception_ptr> _uncaught;
  std::unique_ptr<toolkit::EngineView> _view;
};

}  // namespace testsupport
