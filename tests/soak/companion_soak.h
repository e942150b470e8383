#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec/encodable_value.h"
#include "tests/support/companion/running_companion.h"
#include "toolkit/async/duration.h"
#include "toolkit/foundation/random_generator.h"

namespace app {

class OverlayScreenState;

// The whole companion under random use on virtual time: taps, presses, drags, walks, the tray's
// items and the window's close button, with the invariants of the walks and the dialogue checked
// every 200 ms of virtual time. A failed invariant is a test failure of the running test.
//
// One seed gives one run: it drives the soak's own draws and, through a test seed sequence, every
// generator the companion makes for itself. The run keeps a trace, one digest per action, of the
// action with its draws and of everything the companion did until the next action (the plug-in
// calls with their arguments, the log, the window's bounds, the line on show, the character's
// flow), so two runs can be compared action by action. The temporary folder the run lives in is
// left out of it.
class CompanionSoak {
 public:
  struct Limits {
    toolkit::Duration virtualTime;
    // Asked before each action with the number of actions done; true ends the run there. Only
    // the length of the run depends on it, never what the actions are.
    std::function<bool(long actionsDone)> stopEarly;
  };

  explicit CompanionSoak(std::uint64_t seed);
  CompanionSoak(const CompanionSoak&) = delete;
  CompanionSoak& operator=(const CompanionSoak&) = delete;

  // Starts the companion, acts until the limits end the run or an invariant fails, then quits
  // through the tray.
  void run(const Limits& limits);

  long actions() const { return _actions; }
  double virtualHours() const;
  // Walk requests that ended with the distance draw's expected argument error.
  long emptyDrawRanges() const { return _emptyDrawRanges; }
  const std::vector<std::uint64_t>& trace() const { return _trace; }

 private:
  // 64-bit FNV-1a over everything noted.
  class Digest {
   public:
    void add(const void* bytes, std::size_t size);
    void add(const std::string& text);
    void add(double value);
    void add(std::uint64_t value);
    // The value's type and contents, with `folder` in its texts as "<folder>".
    void add(const codec::EncodableValue& value, const std::string& folder);
    std::uint64_t value() const { return _value; }

   private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
  };

  OverlayScreenState& screen() { return _companion.screen(); }
  toolkit::Offset somewhereOnScreen();
  // A draw of the soak's own, noted in the trace.
  int draw(int below);
  void act();
  void dragWindow();
  void pass(toolkit::Duration span);
  void check();
  void checkWalks();
  void checkUncaughtErrors();
  void noteOutputs();
  // Whether an invariant failed in this run (the test may hold failures from before it).
  bool failed() const;

  // First, so that it seeds the generators the companion makes from its start on, and last to go.
  toolkit::RandomGenerator::SeedSequenceForTesting _companionSeeds;
  testsupport::RunningCompanion _companion;
  testsupport::CompanionHarness& _harness = _companion.harness();
  toolkit::RandomGenerator _random;
  Digest _digest;
  std::vector<std::uint64_t> _trace;
  const std::string _folder = _harness.programFolder().parent_path().string();
  std::size_t _callsNoted = 0;
  std::size_t _uncaughtSeen = 0;
  long _emptyDrawRanges = 0;
  std::optional<toolkit::TimePoint> _dialogueWalkSince;
  // The user's drags of the window: a walk's check of the height skips a span with one in it,
  // whether or not a check ran while the window was held.
  long _drags = 0;
  long _dragsAtLastCheck = 0;
  bool _wasWalkingUnheld = false;
  double _lastY = 0;
  long _actions = 0;
  int _failuresBefore = 0;
};

}  // namespace app
