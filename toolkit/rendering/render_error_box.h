#pragma once

#include "toolkit/rendering/render_box.h"

namespace toolkit {

// What stands in for a view whose build failed: as large as allowed (nothing along an unbounded
// axis), filled with a plain grey.
class RenderErrorBox final : public RenderBox {
 public:
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset position) override;
};

}  // namespace toolkit
