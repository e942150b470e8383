#pragma once

#include "toolkit/rendering/render_box_with_child.h"
#include "toolkit/rendering/view_configuration.h"

namespace toolkit {

// The root of a render tree: as large as the view, with its child laid out tightly to fill it,
// and the root paint layer.
class RenderView final : public RenderBoxWithChild {
 public:
  explicit RenderView(ViewConfiguration configuration) : _configuration(configuration) {}

  const ViewConfiguration& configuration() const { return _configuration; }
  // A new size relays out the tree; a new pixel ratio re-renders every layer.
  void setConfiguration(const ViewConfiguration& configuration);
  bool isRepaintBoundary() const override { return true; }
  bool hitTest(HitTestResult& result, Offset position) override;
  void paint(PaintingContext& context, Offset offset) override { paintChild(context, offset); }

 protected:
  void performLayout() override;

 private:
  ViewConfiguration _configuration;
};

}  // namespace toolkit
