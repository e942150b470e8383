#pragma once

#include "toolkit/rendering/render_box.h"

namespace toolkit {

// A render box with at most one child.
class RenderBoxWithChild : public RenderBox {
 public:
  RenderBox* child() const { return _child; }
  void setChild(RenderBox* child);
  void visitChildren(const std::function<void(RenderBox&)>& visitor) const override;
  bool hitTestsOutsideBounds() const override;

 protected:
  // The child laid out with the same constraints, or the smallest size without one.
  void layoutChildLikeSelf();
  void paintChild(PaintingContext& context, Offset offset);
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  RenderBox* _child = nullptr;
};

}  // namespace toolkit
