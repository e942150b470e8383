#include <benchmark/benchmark.h>

#include <cmath>

#include "toolkit/painting/canvas.h"

namespace toolkit {
namespace {

// Device pixel ratios in hundredths, as benchmark arguments are integers.
void devicePixelRatios(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100)->Arg(150)->Arg(200);
}

Surface surfaceFor(double width, double height, double ratio) {
  return Surface(static_cast<int>(std::ceil(width * ratio)),
                 static_cast<int>(std::ceil(height * ratio)));
}

// A sprite sheet of 8 × 4 frames of 64 × 96 pixels; one frame is drawn contained in the
// character's 140 × 210 box.
void BM_ImageFrameIntoCharacterBox(benchmark::State& state) {
  const double ratio = state.range(0) / 100.0;
  constexpr int frameWidth = 64;
  constexpr int frameHeight = 96;
  std::vector<std::uint32_t> pixels(8 * frameWidth * 4 * frameHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (i % 3 == 0) ? 0u : 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  }
  const Image sheet(8 * frameWidth, 4 * frameHeight, std::move(pixels));
  Surface surface = surfaceFor(140, 210, ratio);
  const Rect source = Rect::fromLTWH(3 * frameWidth, 2 * frameHeight, frameWidth, frameHeight);
  const Rect destination = Rect::fromLTWH(0, 0, 140, 210);
  for (auto _ : state) {
    surface.clear();
    Canvas canvas(surface, ratio);
    canvas.drawImageRect(sheet, source, destination, Paint{});
    benchmark::DoNotOptimize(surface.pixels().data());
  }
}
BENCHMARK(BM_ImageFrameIntoCharacterBox)->Apply(devicePixelRatios);

// The speech bubble's box: a 284 × 74 rounded rectangle with its shadow, fill and border.
void BM_BubbleBoxWithShadow(benchmark::State& state) {
  const double ratio = state.range(0) / 100.0;
  Surface surface = surfaceFor(300, 100, ratio);
  const RRect box = RRect::fromRectAndRadius(Rect::fromLTWH(8, 8, 284, 74), Radius::circular(18));
  const BoxShadow shadow{Color(0x40000000), Offset{0, 4}, 12, 0};
  for (auto _ : state) {
    surface.clear();
    Canvas canvas(surface, ratio);
    canvas.drawBoxShadow(box, shadow);
    canvas.drawRRect(box, Paint{Color(0xF2FFFFFF)});
    canvas.drawRRect(box.deflate(1.5), Paint{Color(0xFF2D2D2D), PaintingStyle::stroke, 3});
    benchmark::DoNotOptimize(surface.pixels().data());
  }
}
BENCHMARK(BM_BubbleBoxWithShadow)->Apply(devicePixelRatios);

// The same box drawn again with its shadow's blur kept from the first draw, as a decorated box
// that keeps its size draws it.
void BM_BubbleBoxWithCachedShadow(benchmark::State& state) {
  const double ratio = state.range(0) / 100.0;
  Surface surface = surfaceFor(300, 100, ratio);
  const RRect box = RRect::fromRectAndRadius(Rect::fromLTWH(8, 8, 284, 74), Radius::circular(18));
  const BoxShadow shadow{Color(0x40000000), Offset{0, 4}, 12, 0};
  BoxShadowCache cache;
  for (auto _ : state) {
    surface.clear();
    Canvas canvas(surface, ratio);
    canvas.drawBoxShadow(box, shadow, cache);
    canvas.drawRRect(box, Paint{Color(0xF2FFFFFF)});
    canvas.drawRRect(box.deflate(1.5), Paint{Color(0xFF2D2D2D), PaintingStyle::stroke, 3});
    benchmark::DoNotOptimize(surface.pixels().data());
  }
  state.counters["blurs"] = cache.rasterizations();
}
BENCHMARK(BM_BubbleBoxWithCachedShadow)->Apply(devicePixelRatios);

}  // namespace
}  // namespace toolkit
