#pragma once

#include <vector>

#include "toolkit/widgets/framework/render_object_widget.h"

namespace toolkit {

// A render-object description with a list of children; its render object is a
// RenderBoxWithChildren. Children are matched to the previous ones from both ends while type and
// key agree, and in between by key; an unkeyed child in between gets a new element.
class MultiChildRenderObjectWidget : public RenderObjectWidget {
 public:
  MultiChildRenderObjectWidget(std::vector<WidgetRef> children, KeyRef key)
      : RenderObjectWidget(std::move(key)), _children(std::move(children)) {}
  const std::vector<WidgetRef>& children() const { return _children; }
  std::unique_ptr<Element> createElement() const override;

 private:
  std::vector<WidgetRef> _children;
};

}  // namespace toolkit
