#pragma once

#include <optional>

#include "toolkit/rendering/alignment.h"
#include "toolkit/rendering/render_box_with_child.h"

namespace toolkit {

// Places its child at `alignment` inside itself. It is as large as allowed, except along an axis
// that is unbounded or has a size factor: there it is the child's size times the factor (1 when
// none is given).
class RenderPositionedBox final : public RenderBoxWithChild {
 public:
  RenderPositionedBox(Alignment alignment, std::optional<double> widthFactor,
                      std::optional<double> heightFactor)
      : _alignment(alignment), _widthFactor(widthFactor), _heightFactor(heightFactor) {}

  void setAlignment(Alignment alignment);
  void setWidthFactor(std::optional<double> factor);
  void setHeightFactor(std::optional<double> factor);
  void paint(PaintingContext& context, Offset offset) override { paintChild(context, offset); }

 protected:
  void performLayout() override;

 private:
  Alignment _alignment;
  std::optional<double> _widthFactor;
  std::optional<double> _heightFactor;
};

}  // namespace toolkit
