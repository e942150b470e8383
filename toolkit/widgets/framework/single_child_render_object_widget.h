#pragma once

#include "toolkit/widgets/framework/render_object_widget.h"

namespace toolkit {

// A render-object description with at most one child; its render object is a
// RenderBoxWithChild.
class SingleChildRenderObjectWidget : public RenderObjectWidget {
 public:
  SingleChildRenderObjectWidget(WidgetRef child, KeyRef key)
      : RenderObjectWidget(std::move(key)), _child(std::move(child)) {}
  const WidgetRef& child() const { return _child; }
  std::unique_ptr<Element> createElement() const override;

 private:
  WidgetRef _child;
};

}  // namespace toolkit
