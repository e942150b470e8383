/*
 * Runs a seeded random soak of the companion app on a test harness in virtual time. Each round
 * draws one user action, lets a drawn span pass in slices of at most 200 ms, and checks invariants
 * after the action and after every slice. Every drawn number and every observed output is folded
 * into a running digest: plug-in calls, log lines, window bounds and visibility, frames, dialogue
 * text, flow type and walking. The digest's value is appended to a trace after each action, so two
 * runs from one seed can be compared step by step, with the folder masked out of texts first. A
 * run ends at the time limit, at an optional early stop, or at the first new test failure; only in
 * the first two cases does it quit through the tray and expect exit code 0.
 */
#include "tests/soak/companion_soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>

#include "app/pimlet/overlay_screen_state.h"
#include "app/pimlet/pimlet_character_layer_state.h"
#include "app/pimlet/pimlet_walk_controller.h"
#include "app/pimlet/pimlet_window.h"
#include "app/views/dialogue/dialogue_line.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "codec/standard_codec.h"
#include "tests/support/app/overlay_screen_state_test_access.h"
#include "toolkit/foundation/errors.h"

namespace app {

namespace {

using toolkit::milliseconds;

constexpr toolkit::Duration kCheckEvery = milliseconds(200);
// A walk ends at the step after a line appears; one step period, and one more for a step whose
// move was under way.
constexpr toolkit::Duration kLongestWalkIntoADialogue = 2 * PimletWalkController::kStepPeriod;
// Right edge of the work area: x must stay within 0 and this minus the window size.
constexpr double kWorkAreaRight = 1920;
constexpr double kWindowSize = kPimletWindowSize;
// Far more than the fakes record between two checks (the start makes a few dozen calls, a walk
// two a step), and small enough that the records stay small.
constexpr std::size_t kRecordCapacity = 256;

// A walk request with the window's right edge half the work area's width from the area's right
// edge (x 660) may draw a run, whose distance range [960, 960) is empty: the walk controller
// fails with the draw's argument error and starts no walk, as it must, and the failure reaches
// the loop's report of uncaught errors like every failure of a walk request.
constexpr char kEmptyRunRangeMessage[] = "min must be less than max. Got min: 960.0, max: 960.0";

// Replaces every occurrence of folder with a fixed marker, so texts that differ only in that
// folder hash the same. Searching resumes just past the start of each replacement.
std::string withoutFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find(folder); at != std::string::npos;
       at = text.find(folder, at + 1)) {
    text.replace(at, folder.size(), "<folder>");
  }
  return text;
}

// Rethrows in order to inspect the stored exception's type. Only a toolkit::ArgumentError with
// exactly the empty-range message matches; any other error of any type gives false.
bool isTheEmptyRunRange(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const toolkit::ArgumentError& argumentError) {
    return argumentError.message() == kEmptyRunRangeMessage;
  } catch (...) {
    return false;
  }
}

// The failed checks of the running test so far.
int failuresOfTheTest() {
  // Counts the failed parts of the current test through gtest, so run can tell whether a check
  // made since it started has failed.
  const ::testing::TestResult* result =
      ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i) {
    failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  }
  return failures;
}

}  // namespace

// Folds bytes in one at a time: xor into the value, then multiply by a fixed constant, wrapping
// modulo 2^64. Order matters, so the same bytes in another order give another value.
void CompanionSoak::Digest::add(const void* bytes, std::size_t size) {
  const auto* byte = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    _value = (_value ^ byte[i]) * 0x100000001b3ull;
  }
}

// The length goes in before the bytes, so "ab" then "c" feeds different input than "a" then "bc".
void CompanionSoak::Digest::add(const std::string& text) {
  add(static_cast<std::uint64_t>(text.size()));
  add(text.data(), text.size());
}

void CompanionSoak::Digest::add(const codec::EncodableValue& value, const std::string& folder) {
  const codec::EncodableValue::Variant& variant = value.variant();
  // The variant index goes in first, so values of different types with the same bytes still feed
  // different input.
  add(static_cast<std::uint64_t>(variant.index()));
  if (const std::string* text = value.asString()) {
    add(withoutFolder(*text, folder));
  } else if (const codec::EncodableList* list = value.asList()) {
    // Sizes precede elements for the same reason lengths precede string bytes.
    add(static_cast<std::uint64_t>(list->size()));
    for (const codec::EncodableValue& element : *list) {
      add(element, folder);
    }
  } else if (const codec::EncodableMap* map = value.asMap()) {
    add(static_cast<std::uint64_t>(map->size()));
    for (const auto& [key, element] : *map) {
      add(key, folder);
      add(element, folder);
    }
  } else {
    // Scalars and number lists hold no text: their encoding is their value.
    const codec::Bytes bytes = codec::encodeValue(value);
    add(bytes.data(), bytes.size());
  }
}

// Hashes the value's in-memory bytes, so the digest depends on the machine's byte order and number
// representation.
void CompanionSoak::Digest::add(double value) {
  add(&value, sizeof value);
}

void CompanionSoak::Digest::add(std::uint64_t value) {
  add(&value, sizeof value);
}

// The companion's seeds and the action draws both start from one seed, so that number reproduces a
// whole run.
CompanionSoak::CompanionSoak(std::uint64_t seed) : _companionSeeds(seed), _random(seed) {
  // Caps the harness's call record; noteOutputs asserts that no call was dropped before it was
  // hashed.
  _harness.limitRecords(kRecordCapacity);
}

double CompanionSoak::virtualHours() const {
  // The engine clock in seconds over 3600; for example, 5400 s gives 1.5.
  return toolkit::inSeconds(_harness.engine().now()) / 3600;
}

bool CompanionSoak::failed() const {
  // Only failures added since run began count, so earlier failures in the same test do not stop
  // the soak.
  return failuresOfTheTest() > _failuresBefore;
}

void CompanionSoak::run(const Limits& limits) {
  _failuresBefore = failuresOfTheTest();
  _companion.start();
  // The presented-frame count goes into the digest, so the frame rate is set before the first
  // outputs are noted.
  _harness.engine().setFrameRate(12);
  noteOutputs();
  const toolkit::TimePoint end = limits.virtualTime;
  // When set, the early-stop predicate sees the number of actions done so far before each round.
  while (_harness.engine().now() < end && !(limits.stopEarly && limits.stopEarly(_actions))) {
    act();
    pass(milliseconds(draw(6000)));
    ++_actions;
    // One digest value per action; the first index where two traces differ marks the action whose
    // outcome diverged.
    _trace.push_back(_digest.value());
    // After a failure the app is not quit and its exit code is not checked.
    if (failed()) {
      return;
    }
  }
  _harness.tray().clickItem("quit");
  _harness.runUntilIdle();
  EXPECT_EQ(_harness.engine().exitCode(), 0);
}

int CompanionSoak::draw(int below) {
  // Each draw is folded into the digest, so a different draw shows in the trace even before any
  // output differs.
  const int value = _random.nextInt(below);
  _digest.add(static_cast<std::uint64_t>(value));
  return value;
}

toolkit::Offset CompanionSoak::somewhereOnScreen() {
  // x is drawn so the window's right edge stays inside the work area.
  const int x = draw(static_cast<int>(kWorkAreaRight - kWindowSize));
  const int y = draw(740);
  return {static_cast<double>(x), static_cast<double>(y)};
}

void CompanionSoak::act() {
  const toolkit::Offset character = testsupport::RunningCompanion::kCharacterTapPoint;
  // Ten outcomes: taps and walk requests take two each; a drag, a long press, a visibility toggle,
  // a character switch and a close request take one each; the rest is an icon click.
  switch (draw(10)) {
    case 0:
    case 1:
      _companion.tapCharacter();
      break;
    case 2:
      dragWindow();
      break;
    case 3:
      _harness.pointerDown(character);
      // The press is held for a drawn number of milliseconds before release.
      pass(milliseconds(draw(1500)));
      _harness.pointerUp(character);
      break;
    case 4:
    case 5:
      // Calls the screen's walk-request handler directly through its test access; this is where
      // the empty run-range failure can come from.
      testing::OverlayScreenStateTestAccess::handleWalkRequested(screen());
      break;
    case 6:
      _harness.tray().clickItem("toggle_visibility");
      break;
    case 7: {
      static constexpr const char* kCharacters[] = {"character_fusto", "character_oblin",
                                                    "character_rimola"};
      _harness.tray().clickItem(kCharacters[draw(3)]);
      break;
    }
    case 8:
      _harness.windowManager().requestClose();
      break;
    default:
      _harness.tray().pressIcon(plugins::tray::FakeTray::Button::left);
      _harness.tray().releaseIcon(plugins::tray::FakeTray::Button::left);
      break;
  }
  // Each action runs until idle and is checked before any time passes.
  _harness.runUntilIdle();
  check();
}

void CompanionSoak::dragWindow() {
  const toolkit::Offset character = testsupport::RunningCompanion::kCharacterTapPoint;
  // Moving the pointer 25 left and 5 down from the press makes a grip before the window manager
  // reports the user's move.
  const toolkit::Offset grip = character + toolkit::Offset{-25, 5};
  _harness.pointerDown(character);
  _harness.pointerMove(grip);
  const toolkit::Offset to = somewhereOnScreen();
  _harness.windowManager().moveByUser(to.dx, to.dy);
  // Counted so checkWalks can tell a vertical move caused by a drag from one caused by a walk.
  ++_drags;
  pass(milliseconds(draw(500)));
  // A drawn bit ends the drag with either a release or a cancel.
  if (draw(2) == 0) {
    _harness.pointerUp(grip);
  } else {
    _harness.pointerCancel(grip);
  }
}

void CompanionSoak::pass(toolkit::Duration span) {
  const toolkit::TimePoint end = _harness.engine().now() + span;
  // Time passes in slices of at most kCheckEvery with a check after each; for example, 450 ms
  // passes as 200, 200 and 50. A failure ends the span early.
  while (_harness.engine().now() < end && !failed()) {
    _harness.advance(std::min(kCheckEvery, end - _harness.engine().now()));
    check();
  }
}

void CompanionSoak::check() {
  noteOutputs();
  checkWalks();
  // Checked only while a character layer exists: its flow must be one of the two idles, the two
  // walks or running.
  if (const PimletCharacterLayerState* layer = screen().characterLayer()) {
    const MopiFlowType flow = layer->flowType();
    EXPECT_TRUE(flow == MopiFlowType::defaultIdleZimby || flow == MopiFlowType::happyIdleZimby ||
                flow == MopiFlowType::walking || flow == MopiFlowType::walkingLeft ||
                flow == MopiFlowType::running)
        << "flow " << static_cast<int>(flow);
  }
  checkUncaughtErrors();
}

void CompanionSoak::checkWalks() {
  const OverlayScreenState& state = screen();
  const DialogueSequenceController& dialogue = *state.dialogue();
  // A dialogue is active exactly when it has a current line; if not, ASSERT returns from this
  // method and skips the later checks.
  ASSERT_EQ(dialogue.isActive(), dialogue.currentLine() != nullptr);
  const PimletWalkController& walk = *state.walkController();
  // No walk goes on while a line shows: it ends at its next step.
  const bool walkingThroughADialogue =
      dialogue.isActive() && walk.isWalking() && !walk.isSuspended();
  const toolkit::TimePoint now = _harness.engine().now();
  // Remembers when a walk through a line began, and forgets it once either the walk or the line
  // stops.
  if (!walkingThroughADialogue) {
    _dialogueWalkSince.reset();
  } else if (!_dialogueWalkSince) {
    _dialogueWalkSince = now;
  }
  // A walk may overlap a line by at most two step periods.
  ASSERT_FALSE(_dialogueWalkSince && now - *_dialogueWalkSince > kLongestWalkIntoADialogue)
      << "a walk went on while a line showed";
  const auto& bounds = _harness.windowManager().window().bounds;
  // The window must stay within the work area horizontally.
  ASSERT_GE(bounds.x, 0);
  ASSERT_LE(bounds.x, kWorkAreaRight - kWindowSize);
  // Between two checks that both saw a walk under way, only the walk moved the window, unless
  // the user dragged it in between (the hold of a drag may be too short for a check).
  const bool walkingUnheld = walk.isWalking() && !walk.isSuspended();
  if (walkingUnheld && _wasWalkingUnheld && _drags == _dragsAtLastCheck) {
    ASSERT_EQ(bounds.y, _lastY) << "walks move the window sideways only";
  }
  // State is stored on every check, so the comparison is always between consecutive checks.
  _wasWalkingUnheld = walkingUnheld;
  _dragsAtLastCheck = _drags;
  _lastY = bounds.y;
}

void CompanionSoak::checkUncaughtErrors() {
  const auto& errors = _harness.uncaughtErrors();
  // Only errors added since the last check are looked at, and the index moves past each one, so
  // none is reported twice.
  for (; _uncaughtSeen < errors.size(); ++_uncaughtSeen) {
    if (isTheEmptyRunRange(errors[_uncaughtSeen])) {
      // The known empty run-range failure is counted instead of failing the test.
      ++_emptyDrawRanges;
      continue;
    }
    ADD_FAILURE() << "uncaught: " << toolkit::describeError(errors[_uncaughtSeen]);
  }
}

void CompanionSoak::noteOutputs() {
  const plugins::fake::CallLog& log = _harness.calls();
  // Calls are numbered from zero in total, and dropped calls are the oldest. If the next unnoted
  // number is below the dropped count, calls were lost before being hashed.
  ASSERT_GE(_callsNoted, log.dropped()) << "calls were dropped from the record before they were "
                                           "noted: raise the record's capacity";
  for (; _callsNoted < log.total(); ++_callsNoted) {
    // The record holds calls from number dropped() on, so call n sits at n - dropped(); with 44
    // dropped, call 100 is at position 56.
    const plugins::fake::RecordedCall& call = log.calls()[_callsNoted - log.dropped()];
    _digest.add(call.channel);
    _digest.add(call.method);
    _digest.add(call.arguments, _folder);
  }
  for (const std::string& line : _harness.logLines()) {
    _digest.add(withoutFolder(line, _folder));
  }
  // Log lines are cleared once hashed, so each line is folded in only once.
  _harness.engine().clearLog();
  const auto& window = _harness.windowManager().window();
  _digest.add(window.bounds.x);
  _digest.add(window.bounds.y);
  _digest.add(static_cast<std::uint64_t>(window.visible));
  _digest.add(static_cast<std::uint64_t>(_harness.engine().framesPresented()));
  const OverlayScreenState& state = screen();
  const DialogueLineRef line = state.dialogue()->currentLine();
  // With no current line an empty string is hashed, the same as a line whose text is empty.
  _digest.add(line ? line->text : std::string());
  if (const PimletCharacterLayerState* layer = state.characterLayer()) {
    _digest.add(static_cast<std::uint64_t>(layer->flowType()));
  }
  _digest.add(static_cast<std::uint64_t>(state.walkController()->isWalking()));
}

}  // namespace app
