#pragma once

#include <memory>

#include "toolkit/foundation/errors.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/custom_painter.h"

namespace toolkit::testing {

// Fills its whole box with one colour and counts its paints in a shared counter.
class FillPainter final : public CustomPainter {
 public:
  FillPainter(Color color, std::shared_ptr<int> paints) : color(color), paints(std::move(paints)) {}
  static std::shared_ptr<const FillPainter> make(Color color, std::shared_ptr<int> paints) {
    return std::make_shared<const FillPainter>(color, std::move(paints));
  }

  void paint(Canvas& canvas, Size size) const override {
    ++*paints;
    canvas.drawRect(Rect::fromLTWH(0, 0, size.width, size.height), Paint{color});
  }
  bool shouldRepaint(const CustomPainter& oldPainter) const override {
    return static_cast<const FillPainter&>(oldPainter).color != color;
  }

  const Color color;
  const std::shared_ptr<int> paints;
};

// Fills its whole box with one colour, then fails while the shared flag is set. Every new one
// repaints.
class FailingPainter final : public CustomPainter {
 public:
  FailingPainter(Color color, std::shared_ptr<bool> failing)
      : color(color), failing(std::move(failing)) {}
  static std::shared_ptr<const FailingPainter> make(Color color, std::shared_ptr<bool> failing) {
    return std::make_shared<const FailingPainter>(color, std::move(failing));
  }

  void paint(Canvas& canvas, Size size) const override {
    canvas.drawRect(Rect::fromLTWH(0, 0, size.width, size.height), Paint{color});
    if (*failing) {
      throw StateError("paint failed");
    }
  }
  bool shouldRepaint(const CustomPainter&) const override { return true; }

  const Color color;
  const std::shared_ptr<bool> failing;
};

inline std::shared_ptr<int> makeCounter() {
  return std::make_shared<int>(0);
}

// Premultiplied opaque pixels of the colours the tests paint with.
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kGreen = 0xFF00FF00;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;

}  // namespace toolkit::testing
