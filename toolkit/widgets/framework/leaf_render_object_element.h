/*
 * Declares the element for a render-object description without children; each child hook is
 * overridden to do nothing.
 */
#pragma once

#include "toolkit/widgets/framework/render_object_element.h"

namespace toolkit {

class LeafRenderObjectElement final : public RenderObjectElement {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  void insertRenderObjectChild(RenderBox& child, std::size_t slot) override;
  void moveRenderObjectChild(RenderBox& child, std::size_t slot) override;
  void removeRenderObjectChild(RenderBox& child) override;
};

}  // namespace toolkit
