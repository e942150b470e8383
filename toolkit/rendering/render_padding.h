#pragma once

#include "toolkit/rendering/edge_insets.h"
#include "toolkit/rendering/render_box_with_child.h"

namespace toolkit {

// Insets its child by `padding` and is that much larger than the child.
class RenderPadding final : public RenderBoxWithChild {
 public:
  explicit RenderPadding(EdgeInsets padding) : _padding(padding) {}

  const EdgeInsets& padding() const { return _padding; }
  void setPadding(const EdgeInsets& padding);
  void paint(PaintingContext& context, Offset offset) override { paintChild(context, offset); }

 protected:
  void performLayout() override;

 private:
  EdgeInsets _padding;
};

}  // namespace toolkit
