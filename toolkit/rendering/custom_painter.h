#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

class Canvas;

// Draws a custom-painted box. A new painter object for the same box is asked `shouldRepaint`
// with the one it replaces, which is always of the same type (a painter of another type
// repaints without asking), so an implementation may cast `oldPainter` to its own type.
// Painters draw inside the size they are given; the canvas is translated to the box's corner.
class CustomPainter {
 public:
  virtual ~CustomPainter() = default;
  virtual void paint(Canvas& canvas, Size size) const = 0;
  virtual bool shouldRepaint(const CustomPainter& oldPainter) const = 0;
};

}  // namespace toolkit
