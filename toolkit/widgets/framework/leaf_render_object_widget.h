#pragma once

#include "toolkit/widgets/framework/render_object_widget.h"

namespace toolkit {

// A render-object description without children.
class LeafRenderObjectWidget : public RenderObjectWidget {
 public:
  using RenderObjectWidget::RenderObjectWidget;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace toolkit
