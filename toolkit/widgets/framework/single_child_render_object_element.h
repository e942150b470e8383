/*
 * Declares the element for a render-object description with at most one child; it owns that child
 * element and links the child's render object into its own.
 */
#pragma once

#include "toolkit/widgets/framework/render_object_element.h"

namespace toolkit {

class SingleChildRenderObjectElement : public RenderObjectElement {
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
  const WidgetRef& childWidget() const;

  // Null before mount and when the description has no child.
  std::unique_ptr<Element> _child;
};

}  // namespace toolkit
