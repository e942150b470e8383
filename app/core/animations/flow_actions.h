#pragma once

#include <functional>
#include <string>

#include "app/core/animations/flow_machine.h"
#include "toolkit/async/duration.h"

namespace app {

// Plays a clip that loops until the flow leaves the state; `done` never completes.
class PlayLoop final : public FlowAction {
 public:
  explicit PlayLoop(std::string clip) : clip(std::move(clip)) {}
  FlowHandle start(const FlowContext& context) const override;
  const std::string clip;
};

// Plays a clip and finishes after `loops` loop completions; the clip goes on playing.
class PlayUntilLoops : public FlowAction {
 public:
  PlayUntilLoops(std::string clip, int loops) : clip(std::move(clip)), loops(loops) {}
  FlowHandle start(const FlowContext& context) const override;
  const std::string clip;
  const int loops;
};

// `PlayUntilLoops` with one loop pass.
class PlayOneLoop final : public PlayUntilLoops {
 public:
  explicit PlayOneLoop(std::string clip) : PlayUntilLoops(std::move(clip), 1) {}
};

// Plays `loops` loop passes, then ends the clip through its exit (its outro when it has one,
// else the end of the shown frame's hold) and finishes when it has stopped.
class PlayLoopsThenOutro final : public FlowAction {
 public:
  PlayLoopsThenOutro(std::string clip, int loops) : clip(std::move(clip)), loops(loops) {}
  FlowHandle start(const FlowContext& context) const override;
  const std::string clip;
  const int loops;
};

using DurationFunction = std::function<toolkit::Duration(const FlowContext&)>;

// Loops a clip for a duration drawn at state entry, then ends it at the end of the shown frame.
class PlayForDurationFinishFrame final : public FlowAction {
 public:
  PlayForDurationFinishFrame(std::string clip, DurationFunction durationFn)
      : clip(std::move(clip)), durationFn(std::move(durationFn)) {}
  FlowHandle start(const FlowContext& context) const override;
  const std::string clip;
  const DurationFunction durationFn;
};

using ActionBuilder = std::function<FlowActionRef(const FlowContext&)>;

// Builds the real action at every entry into its state, then behaves as that action.
class LazyAction final : public FlowAction {
 public:
  explicit LazyAction(ActionBuilder builder) : builder(std::move(builder)) {}
  FlowHandle start(const FlowContext& context) const override;
  const ActionBuilder builder;
};

using MachineBuilder = std::function<FlowMachineRef()>;

// Hands over to the graph that `builder` makes: the running flow is stopped first.
class RequestFlow final : public FlowAction {
 public:
  explicit RequestFlow(MachineBuilder builder) : builder(std::move(builder)) {}
  FlowHandle start(const FlowContext& context) const override;
  const MachineBuilder builder;
};

}  // namespace app
