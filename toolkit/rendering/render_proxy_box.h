#pragma once

#include "toolkit/rendering/render_box_with_child.h"

namespace toolkit {

// A box exactly the size of its child (the smallest allowed without one) that paints its child
// where it is; the base of boxes that add painting, hit-test behaviour or a layer to a child.
class RenderProxyBox : public RenderBoxWithChild {
 public:
  void paint(PaintingContext& context, Offset offset) override { paintChild(context, offset); }

 protected:
  void performLayout() override { layoutChildLikeSelf(); }
};

}  // namespace toolkit
