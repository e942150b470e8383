/*
 * Declares the element for a render-object description with a list of children; it owns the child
 * elements and keeps its render object's child list in their order.
 */
#pragma once

#include <vector>

#include "toolkit/widgets/framework/render_object_element.h"

namespace toolkit {

class MultiChildRenderObjectElement final : public RenderObjectElement {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  void update(WidgetRef newWidget) override;
  void unmount() override;
  void insertRenderObjectChild(RenderBox& child, std::size_t slot) override;
  void moveRenderObjectChild(RenderBox& child, std::size_t slot) override;
  void removeRenderObjectChild(RenderBox& child) override;

 protected:
  void mount(Element* parent, std::size_t slot, WidgetRef widget) override;

 private:
  const std::vector<WidgetRef>& childWidgets() const;
  void updateChildren();
  // Sets the render object's children to those of the child elements, in their order.
  void syncRenderChildren();

  // In the order of the description's children; it holds no nulls once updateChildren returns.
  std::vector<std::unique_ptr<Element>> _children;
  // True only inside the child loop of updateChildren.
  bool _updatingChildren = false;
};

}  // namespace toolkit
