// What a frame of the companion's 300 × 300 window costs while the speech bubble types a line,
// at pixel ratios 1, 1.5 and 2: the bubble alone, one grapheme per frame, and the bubble over the
// real character animating at the bottom centre.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/views/characters/mopi_character_builder.h"
#include "app/views/dialogue/speech_bubble.h"
#include "app/views/dialogue/speech_bubble_state.h"
#include "bench/support/bench_view_host.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/text/font.h"
#include "toolkit/text/font_collection.h"
#include "toolkit/widgets/hosting/view_root.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/stack.h"

namespace app {
namespace {

std::shared_ptr<const toolkit::FontCollection> shippedFonts() {
  auto fonts = std::make_shared<toolkit::FontCollection>();
  const auto bytes = toolkit::readFileBytes(std::filesystem::path(PIMLET_ASSET_DIR) /
                                            "assets/fonts/ComicNeue-Bold.otf");
  fonts->add("ComicNeue", toolkit::Font::fromBytes(*bytes));
  return fonts;
}

// Two lines of a typical length that differ in their last letter, so that a restart keeps the
// bubble's size.
const std::string kLines[2] = {
    "Any time you need advice, let me know. I only require you to bow very deeply and admit I'm "
    "smarter than you.",
    "Any time you need advice, let me know. I only require you to bow very deeply and admit I'm "
    "smarter than you!"};

toolkit::WidgetRef scene(const std::string& line, bool withCharacter) {
  std::vector<toolkit::WidgetRef> children;
  if (withCharacter) {
    children.push_back(toolkit::Positioned::make(
        {.left = 80,
         .top = 90,
         .width = 140,
         .height = 210,
         .child = buildMopiCharacterWidget({.characterType = MopiCharacterType::fusto})}));
  }
  children.push_back(toolkit::Positioned::make(
      {.left = 8, .right = 8, .bottom = 155.5, .child = SpeechBubble::make({.text = line})}));
  return toolkit::Stack::make({.clip = toolkit::Clip::none, .children = std::move(children)});
}

void runTypingFrames(benchmark::State& state, bool withCharacter, toolkit::Duration step) {
  const double ratio = static_cast<double>(state.range(0)) / 10.0;
  toolkit::VirtualTimeLoop loop;
  benchsupport::BenchViewHost host(loop, {{300, 300}, ratio});
  toolkit::ViewRoot view(
      host, {.assets = std::make_shared<toolkit::DirectoryAssetSource>(PIMLET_ASSET_DIR),
             .fonts = shippedFonts()});
  int shown = 0;
  view.attach(scene(kLines[shown], withCharacter));
  loop.advance(toolkit::milliseconds(200));  // the sheet loads, the bubble's first frames
  host.presented = 0;
  long long steps = 0;
  for (auto _ : state) {
    loop.advance(step);
    ++steps;
    if (steps % 100 == 0) {
      // Before the line is whole: type the other one from its start.
      state.PauseTiming();
      shown = 1 - shown;
      view.attach(scene(kLines[shown], withCharacter));
      loop.advance(step);
      state.ResumeTiming();
    }
  }
  state.counters["presented_per_step"] = benchmark::Counter(
      static_cast<double>(host.presented) / static_cast<double>(state.iterations()));
}

// One step of 18 ms: one grapheme more, one frame.
void BM_BubbleTypingFrame(benchmark::State& state) {
  runTypingFrames(state, false, toolkit::milliseconds(18));
}

// One display frame (60 Hz) of the bubble typing over the animating character.
void BM_BubbleTypingOverCharacterFrame(benchmark::State& state) {
  runTypingFrames(state, true, toolkit::Duration{16667});
}

// Device pixel ratios 1, 1.5 and 2, in tenths.
BENCHMARK(BM_BubbleTypingFrame)->Arg(10)->Arg(15)->Arg(20);
BENCHMARK(BM_BubbleTypingOverCharacterFrame)->Arg(10)->Arg(15)->Arg(20);

}  // namespace
}  // namespace app
