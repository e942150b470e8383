// What a frame of the companion's 300 × 300 window costs while its character animates: the real
// character view (its sheet, its flow, its own layer) at the bottom centre, at pixel ratios 1,
// 1.5 and 2. The character's layer alone re-renders; the toolkit's view-root benchmark holds the
// same scene against a full repaint.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/views/characters/mopi_character_builder.h"
#include "bench/support/bench_view_host.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/widgets/hosting/view_root.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/stack.h"

namespace app {
namespace {

void BM_CompanionFrameWithAnimatingCharacter(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(0)) / 10.0;
  toolkit::VirtualTimeLoop loop;
  benchsupport::BenchViewHost host(loop, {{300, 300}, ratio});
  toolkit::ViewRoot view(
      host, {.assets = std::make_shared<toolkit::DirectoryAssetSource>(PIMLET_ASSET_DIR)});
  auto character = buildMopiCharacterWidget(
      {.characterType = MopiCharacterType::rimola, .flowType = MopiFlowType::walking});
  view.attach(toolkit::Stack::make(
      {.clip = toolkit::Clip::none,
       .children = {toolkit::Positioned::make(
           {.left = 80, .top = 90, .width = 140, .height = 210, .child = character})}}));
  const toolkit::Duration frame{16667};
  loop.advance(toolkit::milliseconds(200));  // the sheet loads, the walk starts
  host.presented = 0;
  for (auto _ : state) {
    loop.advance(frame);
  }
  state.counters["presented_per_frame"] = benchmark::Counter(
      static_cast<double>(host.presented) / static_cast<double>(state.iterations()));
}

// Device pixel ratios 1, 1.5 and 2, in tenths.
BENCHMARK(BM_CompanionFrameWithAnimatingCharacter)->Arg(10)->Arg(15)->Arg(20);

}  // namespace
}  // namespace app
