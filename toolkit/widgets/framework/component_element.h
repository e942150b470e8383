#pragma once

#include "toolkit/widgets/framework/element.h"

namespace toolkit {

// An element that builds one child description and has no render object of its own. A build
// that fails is reported and an error placeholder stands in for the child; the rest of the tree
// goes on.
class ComponentElement : public Element {
 public:
  RenderBox* renderObject() const override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  void unmount() override;
  Element* child() const { return _child.get(); }
  // Whatever of the child's subtree is mounted gives way to an error placeholder.
  void replaceChildWithErrorPlaceholder();

 protected:
  void mount(Element* parent, std::size_t slot, WidgetRef widget) override;
  void updateSlot(std::size_t slot) override;
  virtual void firstBuild();
  virtual WidgetRef build() = 0;
  void performRebuild() override;
  void unmountChildElement();

 private:
  std::unique_ptr<Element> _child;
};

}  // namespace toolkit
