/*
 * Animates the indicator: a ticker stores the elapsed time in the state on each tick, and build
 * turns that time into a fraction of kPeriod and gives a new ArcPainter the matching rotation. The
 * painter draws a three-quarter arc inset by half the stroke width, so the stroke stays inside the
 * box. It asks for a repaint only when the rotation, colour or stroke width changes. initState
 * starts the ticker, and dispose disposes of it.
 */
#include "toolkit/widgets/circular_progress_indicator.h"

#include <cmath>
#include <numbers>

#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/widgets/constrained_box.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/theme/theme.h"

namespace toolkit {

namespace {

constexpr double kMinimumSize = 36;
// Three quarters of a full turn, 1.5π radians.
constexpr double kSweep = 1.5 * std::numbers::pi;

class ArcPainter final : public CustomPainter {
 public:
  ArcPainter(double rotation, Color color, double strokeWidth)
      : _rotation(rotation), _color(color), _strokeWidth(strokeWidth) {}

  void paint(Canvas& canvas, Size size) const override {
    const double inset = _strokeWidth / 2;
    // With stroke width 4 in a 36 × 36 box, the arc's rectangle is 2, 2, 32, 32, so the outer edge
    // of the stroke meets the box.
    canvas.drawArc(
        Rect::fromLTWH(inset, inset, size.width - _strokeWidth, size.height - _strokeWidth),
        _rotation - std::numbers::pi / 2, kSweep,
        Paint{_color, PaintingStyle::stroke, _strokeWidth});
  }

  bool shouldRepaint(const CustomPainter& oldPainter) const override {
    const auto& old = static_cast<const ArcPainter&>(oldPainter);
    return old._rotation != _rotation || old._color != _color || old._strokeWidth != _strokeWidth;
  }

 private:
  double _rotation;
  Color _color;
  double _strokeWidth;
};

}  // namespace

WidgetRef CircularProgressIndicator::make() {
  return make(Options{});
}

std::shared_ptr<StateBase> CircularProgressIndicator::createState() const {
  return std::make_shared<CircularProgressIndicatorState>();
}

CircularProgressIndicatorState::~CircularProgressIndicatorState() = default;

void CircularProgressIndicatorState::initState() {
  _ticker = createTicker(
      weakCallback(weakSelf(*this), [](CircularProgressIndicatorState& self, Duration elapsed) {
        // Setting the time inside setState makes the state build again with the new rotation.
        self.setState([&] { self._elapsed = elapsed; });
      }));
  _ticker->start();
}

WidgetRef CircularProgressIndicatorState::build(BuildContext& context) {
  // Example: an elapsed count of 2350 against a period count of 1000 gives 350 / 1000 = 0.35
  // turns, a rotation of 0.7π.
  const double turns =
      static_cast<double>(_elapsed.count() % CircularProgressIndicator::kPeriod.count()) /
      static_cast<double>(CircularProgressIndicator::kPeriod.count());
  const Color color = widget().color().value_or(Theme::of(context).colorScheme.primary);
  return ConstrainedBox::make(
      {.constraints = {.minWidth = kMinimumSize, .minHeight = kMinimumSize},
       .child =
           CustomPaint::make({.painter = std::make_shared<const ArcPainter>(
                                  turns * 2 * std::numbers::pi, color, widget().strokeWidth())})});
}

void CircularProgressIndicatorState::dispose() {
  _ticker->dispose();
}

}  // namespace toolkit
