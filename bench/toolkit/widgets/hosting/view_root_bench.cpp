/*
 * Times how long the host view takes to produce a frame when only a sprite inside it changes, with
 * and without that sprite in its own repaint layer. A FrameCounter notifies a ListenableBuilder,
 * which rebuilds a CustomPaint with a new SpritePainter. The painter's shouldRepaint compares
 * frame numbers, so every notification leads to a repaint of the character. The scene is attached
 * and one frame is run before timing starts, so each timed iteration covers only the update and
 * its frame, at device pixel ratios 1, 1.5 and 2.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/bench_view_host.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/decorated_box.h"
#include "toolkit/widgets/hosting/view_root.h"
#include "toolkit/widgets/listenable_builder.h"
#include "toolkit/widgets/padding.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/repaint_boundary.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit {
namespace {

// Holds the current frame number; each advance bumps it and notifies listeners, which is what
// makes the builder in scene rebuild the character.
class FrameCounter final : public Notifier {
 public:
  void advance() {
    ++frame;
    notifyListeners();
  }
  int frame = 0;
};

// Draws a sprite-sized frame of a sheet: a different rectangle of the image at every frame.
class SpritePainter final : public CustomPainter {
 public:
  SpritePainter(std::shared_ptr<const Image> sheet, int frame)
      : _sheet(std::move(sheet)), _frame(frame) {}
  void paint(Canvas& canvas, Size size) const override {
    // Picks one of four 35-pixel-wide columns of the 140-wide sheet: frame 6 gives 6 % 4 = 2, so
    // left = 70; the cell is scaled to whatever size layout gives.
    const double left = (_frame % 4) * 35.0;
    canvas.drawImageRect(*_sheet, Rect::fromLTWH(left, 0, 35, 52),
                         Rect::fromLTWH(0, 0, size.width, size.height), Paint{});
  }
  bool shouldRepaint(const CustomPainter& oldPainter) const override {
    // Treats the old painter as a SpritePainter too; a repaint is asked for only when the frame
    // differs, which here is every frame.
    return static_cast<const SpritePainter&>(oldPainter)._frame != _frame;
  }

 private:
  std::shared_ptr<const Image> _sheet;
  int _frame;
};

std::shared_ptr<const Image> makeSheet() {
  // Sized for a 140 × 52 sheet, four 35 × 52 sprite cells side by side.
  std::vector<std::uint32_t> pixels(140 * 52);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The top byte of every pixel is 0xFF, and the lower bits vary with the index so neighbouring
    // pixels differ.
    pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  }
  return std::make_shared<const Image>(140, 52, std::move(pixels));
}

// The companion's window: a bubble with a border and a soft shadow above a 140 × 210 character
// that changes at every frame.
WidgetRef scene(const std::shared_ptr<FrameCounter>& counter,
                const std::shared_ptr<const Image>& sheet, bool ownLayer) {
  WidgetRef character = ListenableBuilder::make(
      {.listenable = counter, .builder = [counter, sheet](BuildContext&) {
         return CustomPaint::make(
             {.painter = std::make_shared<const SpritePainter>(sheet, counter->frame)});
       }});
  if (ownLayer) {
    // In its own layer, the changing character can be repainted without repainting the bubble.
    character = RepaintBoundary::make({.child = character});
  }
  const BoxDecoration bubble{.color = Color(0xF2FFFFFF),
                             .border = BoxBorder{Color(0xFF2B2B2B), 3},
                             .borderRadius = 18,
                             .boxShadow = {BoxShadow{Color(0x33000000), {0, 4}, 12, 0}}};
  return Stack::make(
      {.alignment = Alignment::bottomCenter,
       .clip = Clip::none,
       .children = {SizedBox::make({.width = 140, .height = 210, .child = character}),
                    Positioned::make({.left = 8,
                                      .right = 8,
                                      .bottom = 155.5,
                                      .child = DecoratedBox::make(
                                          {.decoration = bubble,
                                           .child = Padding::make(
                                               {.padding = {16, 14, 16, 14},
                                                .child = SizedBox::make({.height = 44})})})})}});
}

void frameRerender(benchmark::State& state, bool ownLayer) {
  // The benchmark argument is the ratio in tenths: 15 gives 1.5.
  const double ratio = static_cast<double>(state.range(0)) / 10.0;
  VirtualTimeLoop loop;
  benchsupport::BenchViewHost host(loop, {{300, 300}, ratio});
  ViewRoot view(host);
  auto counter = std::make_shared<FrameCounter>();
  view.attach(scene(counter, makeSheet(), ownLayer));
  const Duration frame{16667};
  // This first frame builds, lays out and paints the whole scene before the timed loop begins.
  loop.advance(frame);
  for (auto _ : state) {
    // Each iteration changes the sprite frame, then runs the loop for one frame so the scheduled
    // rebuild and paint happen inside the timing.
    counter->advance();
    loop.advance(frame);
  }
  state.SetLabel(ownLayer ? "changed layer only" : "full frame");
}

void BM_FrameWithCharacterInItsOwnLayer(benchmark::State& state) {
  frameRerender(state, true);
}
void BM_FrameRepaintingEverything(benchmark::State& state) {
  frameRerender(state, false);
}

// Device pixel ratios 1, 1.5 and 2, in tenths.
BENCHMARK(BM_FrameWithCharacterInItsOwnLayer)->Arg(10)->Arg(15)->Arg(20);
BENCHMARK(BM_FrameRepaintingEverything)->Arg(10)->Arg(15)->Arg(20);

}  // namespace
}  // namespace toolkit
