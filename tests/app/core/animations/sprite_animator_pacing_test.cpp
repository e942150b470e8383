// The animator called only at the frames it asks for shows exactly what it shows when called at
// every vsync: the same frames at the same vsyncs, with the same loop completions, through
// pauses, speed changes and clip switches in the middle of a hold.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/core/animations/sprite_animator.h"
#include "app/views/characters/clip_notation.h"
#include "app/views/characters/fusto_clip_rows.h"
#include "app/views/characters/oblin_clip_rows.h"
#include "app/views/characters/rimola_clip_rows.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app {
namespace {

using toolkit::Duration;
using toolkit::TimePoint;

// One presented change: the vsync that showed it, the frame, its place in the clip, how many
// loops had completed and how many changes the animator had reported by then.
struct Shown {
  TimePoint vsync;
  int frame;
  int sequenceIndex;
  int loops;
  int changes;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  return out << "{" << shown.vsync.count() << "us frame " << shown.frame << " at "
             << shown.sequenceIndex << ", " << shown.loops << " loops, " << shown.changes
             << " changes}";
}

// What is done to the animator, at moments that fall in the middle of holds, with the same timers
// in both runs. None falls on a vsync itself: a frame asked for at that very moment comes at the
// vsync after, so a change made then shows one vsync later when no frame was asked for already.
struct Step {
  Duration at;
  enum class Kind { pause, resume, setSpeed, switchClip, requestExit, replay } kind;
  double speed = 1.0;
};

const std::vector<Step>& script() {
  using Kind = Step::Kind;
  static const std::vector<Step> steps = {
      {Duration(4'321'000), Kind::setSpeed, 1.7},  {Duration(6'000'500), Kind::pause},
      {Duration(7'203'100), Kind::resume},         {Duration(9'876'543), Kind::setSpeed, 0.5},
      {Duration(12'504'000), Kind::setSpeed, 2.0}, {Duration(15'111'111), Kind::switchClip},
      {Duration(19'070'000), Kind::requestExit},   {Duration(21'345'000), Kind::replay},
      {Duration(24'680'000), Kind::pause},         {Duration(24'690'000), Kind::resume},
      {Duration(26'020'000), Kind::setSpeed, 1.0},
  };
  return steps;
}

struct Recording {
  std::vector<Shown> shown;
  int frameRequests = 0;
};

// Plays `clip` at `speed` for 30 virtual seconds at 60 Hz, following the script; `next` is the
// clip switched to.
Recording play(const ClipTableRef& clips, const std::string& clip, const std::string& next,
               double speed, ExitPolicy policy, bool paced) {
  toolkit::VirtualTimeLoop loop;
  toolkit::FrameScheduler scheduler(loop, loop);
  scheduler.setPacedFrames(paced);
  toolkit::SchedulerTickSource ticks(scheduler);
  int changes = 0;
  int loops = 0;
  SpriteAnimator animator(
      clips,
      [&] {
        ++changes;
        scheduler.scheduleFrame();  // the view repaints
      },
      ticks);
  auto alive = std::make_shared<bool>(true);
  std::function<void()> countLoops = [&, alive] {
    animator.nextLoop().listen([&, alive](const toolkit::Outcome<void>& outcome) {
      if (!*alive) {
        return;
      }
      if (!outcome.hasError()) {
        ++loops;
      }
      countLoops();
    });
  };
  countLoops();

  Recording run;
  int shownChanges = 0;
  scheduler.addPersistentFrameCallback([&](TimePoint frameTime) {
    if (changes != shownChanges) {
      shownChanges = changes;
      run.shown.push_back(
          {frameTime, animator.frameIndex(), animator.currentSequenceIndex(), loops, changes});
    }
  });
  const PlayOptions options{speed, policy};
  animator.play(clip, options);
  std::vector<toolkit::Timer> timers;
  for (const Step& step : script()) {
    timers.push_back(loop.startTimer(step.at, [&animator, &clip, &next, options, step] {
      switch (step.kind) {
        case Step::Kind::pause:
          animator.pause();
          break;
        case Step::Kind::resume:
          animator.resume();
          break;
        case Step::Kind::setSpeed:
          animator.setSpeed(step.speed);
          break;
        case Step::Kind::switchClip:
          animator.play(next, options);
          break;
        case Step::Kind::requestExit:
          animator.requestExit();
          break;
        case Step::Kind::replay:
          animator.play(clip, options);
          break;
      }
    }));
  }
  loop.advance(toolkit::seconds(30));
  run.frameRequests = loop.frameRequests();
  *alive = false;
  return run;
}

struct Character {
  const char* name;
  std::span<const ClipRow> (*rows)();
};

const Character kCharacters[] = {
    {"Oblin", oblinClipRows},
    {"Rimola", rimolaClipRows},
    {"Fusto", fustoClipRows},
};

TEST(SpriteAnimatorPacing, EveryClipShowsTheSameFramesAtTheSameVsyncsAsWithAFrameAtEveryVsync) {
  for (const Character& character : kCharacters) {
    const ClipTableRef clips = makeClipTable(character.rows());
    std::vector<std::string> names;
    for (const auto& [name, clip] : *clips) {
      names.push_back(name);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& next = names[(i + 1) % names.size()];
      for (double speed : {0.5, 1.0, 2.0}) {
        // The exit policy alternates so that both the outro and the finished frame are met.
        const ExitPolicy policy = i % 2 == 0 ? ExitPolicy::playOutro : ExitPolicy::finishFrame;
        const Recording everyVsync = play(clips, names[i], next, speed, policy, false);
        const Recording paced = play(clips, names[i], next, speed, policy, true);
        const std::string what =
            std::string(character.name) + " " + names[i] + " at speed " + std::to_string(speed);
        ASSERT_FALSE(everyVsync.shown.empty()) << what;
        ASSERT_EQ(paced.shown, everyVsync.shown) << what;
        EXPECT_LT(paced.frameRequests, everyVsync.frameRequests) << what;
      }
    }
  }
}

}  // namespace
}  // namespace app
