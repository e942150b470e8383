#include "app/core/animations/flow_actions.h"

#include <memory>
#include <optional>

#include "toolkit/async/event_loop.h"
#include "toolkit/async/timer.h"
#include "toolkit/async/unawaited.h"
#include "toolkit/foundation/weak_callback.h"

namespace app {

namespace {

// What one start of a waiting action keeps: whether it was cancelled, and its own `done`.
// Once cancelled, `done` neither completes nor fails any more.
struct ActionRun {
  bool cancelled = false;
  toolkit::Completer<void> done;
  toolkit::Timer timer;

  void finish() {
    if (!cancelled && !done.isCompleted()) {
      done.complete();
    }
  }
  void fail(std::exception_ptr error) {
    if (!cancelled && !done.isCompleted()) {
      done.completeError(std::move(error));
    }
  }
};

using ActionRunRef = std::shared_ptr<ActionRun>;

// What a waiting action waits for after its play.
struct WaitPlan {
  int loops = 0;                // loop completions to wait for
  bool exitAfterLoops = false;  // then request the exit and wait for the stop
  bool waitForStop = false;     // or just wait for the stop
};

// The waits of a plan; none when the sprite is gone, which leaves nothing to wait for.
std::optional<toolkit::Future<void>> nextLoopOf(const std::weak_ptr<SpriteController>& sprite) {
  if (auto controller = sprite.lock()) {
    return controller->waitForNextLoop();
  }
  return std::nullopt;
}

std::optional<toolkit::Future<void>> stopOf(const std::weak_ptr<SpriteController>& sprite,
                                            bool requestExit) {
  auto controller = sprite.lock();
  if (!controller) {
    return std::nullopt;
  }
  // The stop waiter is taken before the request, so a stop inside the request is not missed.
  toolkit::Future<void> stopped = controller->waitForStop();
  if (requestExit) {
    controller->requestExit();
  }
  return stopped;
}

// A state error from a waiter means the clip was replaced, stopped or disposed: the action is
// over. Any other failure fails the action. A cancelled run does neither.
//
// The sprite is held weakly: this frame is suspended in the sprite's own waiters, so holding the
// sprite would keep it, and the frame, alive for ever once its owners let go of it.
toolkit::Future<void> awaitPlan(std::weak_ptr<SpriteController> sprite, WaitPlan plan,
                                ActionRunRef run) {
  try {
    for (int i = 0; i < plan.loops; ++i) {
      if (run->cancelled) {
        co_return;
      }
      std::optional<toolkit::Future<void>> loop = nextLoopOf(sprite);
      if (!loop) {
        break;
      }
      co_await *loop;
    }
    if (plan.exitAfterLoops || plan.waitForStop) {
      if (run->cancelled) {
        co_return;
      }
      std::optional<toolkit::Future<void>> stopped = stopOf(sprite, plan.exitAfterLoops);
      if (stopped) {
        co_await *stopped;
      }
    }
  } catch (const toolkit::StateError&) {
  } catch (...) {
    run->fail(std::current_exception());
    co_return;
  }
  run->finish();
}

std::function<void()> cancelRun(const SpriteControllerRef& controller, const ActionRunRef& run) {
  return [controller, run] {
    run->cancelled = true;
    run->timer.cancel();
    controller->stop();
  };
}

}  // namespace

FlowHandle PlayLoop::start(const FlowContext& context) const {
  context.controller->play(clip, PlayOptions{context.speed, ExitPolicy::playOutro});
  // `done` never completes; its completer lives as long as the handle.
  auto never = std::make_shared<toolkit::Completer<void>>();
  return FlowHandle{never->future(),
                    [controller = context.controller, never] { controller->stop(); }};
}

FlowHandle PlayUntilLoops::start(const FlowContext& context) const {
  context.controller->play(clip, PlayOptions{context.speed, ExitPolicy::playOutro});
  auto run = std::make_shared<ActionRun>();
  if (loops <= 0) {
    run->finish();
  } else {
    toolkit::startUnawaited(awaitPlan(context.controller, WaitPlan{.loops = loops}, run));
  }
  return FlowHandle{run->done.future(), cancelRun(context.controller, run)};
}

FlowHandle PlayLoopsThenOutro::start(const FlowContext& context) const {
  const SpriteClip* found = context.controller->clips()->find(clip);
  const bool hasLoop = found != nullptr && found->loop && found->loop->length() > 0;
  const ExitPolicy policy =
      (found != nullptr && found->outro) ? ExitPolicy::playOutro : ExitPolicy::finishFrame;
  context.controller->play(clip, PlayOptions{context.speed, policy});
  auto run = std::make_shared<ActionRun>();
  toolkit::startUnawaited(awaitPlan(
      context.controller, WaitPlan{.loops = hasLoop ? loops : 0, .exitAfterLoops = true}, run));
  return FlowHandle{run->done.future(), cancelRun(context.controller, run)};
}

FlowHandle PlayForDurationFinishFrame::start(const FlowContext& context) const {
  const toolkit::Duration duration = durationFn(context);
  context.controller->play(clip, PlayOptions{context.speed, ExitPolicy::finishFrame});
  auto run = std::make_shared<ActionRun>();
  run->timer = toolkit::EventLoop::current().startTimer(
      duration, toolkit::weakCallback(context.controller, &SpriteController::requestExit));
  toolkit::startUnawaited(awaitPlan(context.controller, WaitPlan{.waitForStop = true}, run));
  return FlowHandle{run->done.future(), cancelRun(context.controller, run)};
}

FlowHandle LazyAction::start(const FlowContext& context) const {
  const FlowActionRef action = builder(context);
  return action->start(context);
}

FlowHandle RequestFlow::start(const FlowContext& context) const {
  context.router.requestFlow(builder());
  return FlowHandle{toolkit::Future<void>::completed(), [] {}};
}

}  // namespace app
