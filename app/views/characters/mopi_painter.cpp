/*
 * Places a sheet frame in the painted box by contain scaling, draws it from the sheet image, and
 * can stroke the box's outline; repainting is asked for only when the image, source rectangle or
 * outline flag changes.
 */
#include "app/views/characters/mopi_painter.h"

#include <cmath>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/paint.h"

namespace app {

namespace {
constexpr double kHitOutlineWidth = 2;
constexpr toolkit::Color kHitOutlineColor{0xFF2196F3};
}  // namespace

std::optional<toolkit::Rect> MopiPainter::_fitRect(toolkit::Size area,
                                                   const toolkit::Rect& source) {
  const double w = source.right - source.left;
  const double h = source.bottom - source.top;
  // Written as a negated test so that a NaN width or height also yields no rectangle.
  if (!(w > 0 && h > 0)) {
    return std::nullopt;
  }
  const double sw = area.width / w;
  const double sh = area.height / h;
  // The smaller scale keeps the whole frame inside: a 100×200 frame in a 140×210 box gives scales
  // 1.4 and 1.05, so 1.05 is used, giving 105×210 placed 17.5 from the left and 0 from the top.
  const double s = sw < sh ? sw : sh;
  return toolkit::Rect::fromLTWH((area.width - w * s) / 2, (area.height - h * s) / 2, w * s, h * s);
}

void MopiPainter::paint(toolkit::Canvas& canvas, toolkit::Size size) const {
  const auto destination = _fitRect(size, sourceRect);
  if (image && destination) {
    canvas.drawImageRect(*image, sourceRect, *destination, toolkit::Paint{});
  }
  if (showHitRegion) {
    toolkit::Paint outline;
    outline.color = kHitOutlineColor;
    outline.style = toolkit::PaintingStyle::stroke;
    outline.strokeWidth = kHitOutlineWidth;
    canvas.drawRect(toolkit::Rect{0, 0, size.width, size.height}, outline);
  }
}

bool MopiPainter::shouldRepaint(const toolkit::CustomPainter& oldPainter) const {
  const auto& old = static_cast<const MopiPainter&>(oldPainter);
  return !(old.image == image && old.sourceRect == sourceRect &&
           old.showHitRegion == showHitRegion);
}

}  // namespace app
