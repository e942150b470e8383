#pragma once

#include "toolkit/rendering/alignment.h"
#include "toolkit/rendering/clip.h"
#include "toolkit/rendering/render_box_with_children.h"

namespace toolkit {

class StackParentData;

// Children painted over one another, first to last. Unpositioned children are laid out loosely
// and placed by `alignment`; the stack is as large as the largest of them (as large as allowed
// when all are positioned). Positioned children are placed by their edges, and sized by them when
// two opposite edges or a size are given; along an axis with neither edge they are aligned too.
// With `Clip::none` children may paint, and be hit, outside the stack.
class RenderStack final : public RenderBoxWithChildren {
 public:
  RenderStack(Alignment alignment, Clip clip) : _alignment(alignment), _clip(clip) {}

  void setAlignment(Alignment alignment);
  void setClip(Clip clip);
  bool hitTestsOutsideBounds() const override { return _clip == Clip::none; }
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void setupParentData(RenderBox& child) override;
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  void layoutPositionedChild(RenderBox& child, const StackParentData& data);
  void paintChildren(PaintingContext& context, Offset offset);

  Alignment _alignment;
  Clip _clip;
  bool _hasVisualOverflow = false;
};

}  // namespace toolkit
