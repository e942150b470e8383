#pragma once

// Plays flow graphs on a real sprite controller in virtual time, at 60 display frames a second,
// switching graphs the way a character view does, and records every frame shown and every state
// entered.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/animations/flow_controller.h"
#include "tests/support/app/clip_fixture.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app::testing {

struct ShownFrame {
  double seconds;
  std::string clip;
  Segment segment;
  int frame;
};

struct EnteredState {
  double seconds;
  std::string name;
};

class FlowPlaybackStage {
 public:
  // The loop comes first, so it goes last: everything after it plays on it.
  toolkit::VirtualTimeLoop loop;
  toolkit::FrameScheduler scheduler{loop, loop};
  toolkit::SchedulerTickSource ticks{scheduler};
  SpriteControllerRef sprite;
  FlowControllerRef flow;
  std::vector<FlowMachineRef> switchedTo;
  std::vector<ShownFrame> frames;
  std::vector<EnteredState> states;

  FlowPlaybackStage(ClipTableRef clips, RandomFactory makeRandom)
      : sprite(makeController(std::move(clips), ticks, 200)), _makeRandom(std::move(makeRandom)) {
    _recording = sprite->addListener([this] {
      const SpriteAnimator& animator = sprite->animator();
      frames.push_back(ShownFrame{now(), animator.clipName().value_or(""), animator.segment(),
                                  animator.frameIndex()});
    });
  }
  FlowPlaybackStage(const FlowPlaybackStage&) = delete;
  FlowPlaybackStage& operator=(const FlowPlaybackStage&) = delete;

  ~FlowPlaybackStage() {
    stop();
    sprite->dispose();
    loop.runUntilIdle();
  }

  // What the view does with a new graph, and with a graph a running state asks for: stop the
  // running flow, then run the new one on the same sprite.
  void run(FlowMachineRef machine) {
    if (flow) {
      flow->stop();
    }
    flow = machine->run(
        sprite,
        [this](FlowMachineRef next) {
          switchedTo.push_back(next);
          run(std::move(next));
        },
        1.0, _makeRandom);
    noteState();
  }

  void stop() {
    if (flow) {
      flow->stop();
    }
  }

  // Advances display frame by display frame, noting each state entered.
  void advance(toolkit::Duration span) {
    const toolkit::TimePoint end = loop.monotonicNow() + span;
    while (loop.monotonicNow() < end) {
      loop.advance(
          std::min<toolkit::Duration>(toolkit::Duration{16667}, end - loop.monotonicNow()));
      noteState();
    }
  }

  double now() const { return toolkit::inSeconds(loop.monotonicNow()); }

  // The frames shown of one clip, in order.
  std::vector<int> framesOf(const std::string& clip) const {
    std::vector<int> result;
    for (const ShownFrame& shown : frames) {
      if (shown.clip == clip) {
        result.push_back(shown.frame);
      }
    }
    return result;
  }

  std::vector<std::string> stateNames() const {
    std::vector<std::string> names;
    for (const EnteredState& state : states) {
      names.push_back(state.name);
    }
    return names;
  }

  std::optional<double> firstEntryOf(const std::string& name, double after = -1) const {
    for (const EnteredState& state : states) {
      if (state.name == name && state.seconds > after) {
        return state.seconds;
      }
    }
    return std::nullopt;
  }

 private:
  void noteState() {
    const std::optional<std::string>& current = flow->currentState();
    if (current && (states.empty() || states.back().name != *current || flow != _notedFlow ||
                    flow->generation() != _notedGeneration)) {
      states.push_back(EnteredState{now(), *current});
    }
    _notedFlow = flow;
    _notedGeneration = flow->generation();
  }

 private:
  RandomFactory _makeRandom;
  FlowControllerRef _notedFlow;
  int _notedGeneration = -1;
  toolkit::Subscription _recording;
};

}  // namespace app::testing
