// What the idle companion costs: one virtual minute of the whole companion on the headless
// engine, its frames paced (a frame when the picture changes) against a frame at every vsync.
// Besides the time, the counters give the engine's wake-ups and frames per virtual second and
// the processor time as a share of one core.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "tests/support/companion/running_companion.h"

namespace {

void BM_IdleCompanionOneVirtualMinute(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  constexpr double kVirtualSeconds = 60;
  long long wakeUps = 0;
  long long frames = 0;
  long long delayedTasks = 0;
  double processorSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto companion = std::make_unique<testsupport::RunningCompanion>();
    companion->start();
    // The greeting types out and goes first.
    companion->runUntil([&] { return companion->bubble() == nullptr; }, toolkit::seconds(60));
    companion->harness().binding().frameScheduler().setPacedFrames(paced);
    engine::HeadlessEngine& engine = companion->harness().engine();
    const int wakeUpsBefore = engine.wakeUps();
    const int framesBefore = engine.framesDelivered();
    const auto delayedBefore = engine.delayedTaskCount();
    state.ResumeTiming();

    const std::clock_t start = std::clock();
    companion->run(toolkit::seconds(static_cast<int>(kVirtualSeconds)));
    processorSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

    state.PauseTiming();
    wakeUps += engine.wakeUps() - wakeUpsBefore;
    frames += engine.framesDelivered() - framesBefore;
    delayedTasks += engine.delayedTaskCount() - delayedBefore;
    companion.reset();
    state.ResumeTiming();
  }
  const double virtualSeconds = kVirtualSeconds * static_cast<double>(state.iterations());
  state.counters["wake_ups_per_s"] = static_cast<double>(wakeUps) / virtualSeconds;
  state.counters["frames_per_s"] = static_cast<double>(frames) / virtualSeconds;
  state.counters["delayed_tasks_per_s"] = static_cast<double>(delayedTasks) / virtualSeconds;
  state.counters["core_percent"] = 100.0 * processorSeconds / virtualSeconds;
  state.SetLabel(paced ? "paced" : "every vsync");
}
BENCHMARK(BM_IdleCompanionOneVirtualMinute)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
