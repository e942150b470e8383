#pragma once

#include <optional>

#include "toolkit/foundation/geometry.h"
#include "toolkit/painting/image.h"
#include "toolkit/rendering/custom_painter.h"

namespace app {

namespace testing {
struct MopiPainterTestAccess;
}

// Draws one sheet frame into its box: scaled to fit inside it (contain), keeping its
// proportions, centred, with no smoothing filter; optionally the 2 px blue outline of the box.
// Made anew for every drawn frame.
class MopiPainter final : public toolkit::CustomPainter {
 public:
  MopiPainter(toolkit::ImageRef image, toolkit::Rect sourceRect, bool showHitRegion)
      : image(std::move(image)), sourceRect(sourceRect), showHitRegion(showHitRegion) {}

  void paint(toolkit::Canvas& canvas, toolkit::Size size) const override;
  bool shouldRepaint(const toolkit::CustomPainter& oldPainter) const override;

  const toolkit::ImageRef image;
  const toolkit::Rect sourceRect;
  const bool showHitRegion;

 private:
  friend struct testing::MopiPainterTestAccess;

  // Where a frame of the source rectangle's size lands in an area of `area`; none for a frame
  // without area (zero or negative width or height), which is drawn as nothing.
  static std::optional<toolkit::Rect> _fitRect(toolkit::Size area, const toolkit::Rect& source);
};

}  // namespace app
