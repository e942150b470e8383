#pragma once

#include "toolkit/widgets/framework/element.h"

namespace toolkit {

class RenderObjectWidget;

// An element with a render object of its own. It inserts that object into the render object of
// its nearest ancestor that has one, and takes parent data from the parent-data descriptions in
// between.
class RenderObjectElement : public Element {
 public:
  RenderBox* renderObject() const override { return _renderObject.get(); }
  void update(WidgetRef newWidget) override;
  void unmount() override;

  // A descendant's render object arrives, moves or leaves at `slot`.
  virtual void insertRenderObjectChild(RenderBox& child, std::size_t slot) = 0;
  virtual void moveRenderObjectChild(RenderBox& child, std::size_t slot) = 0;
  virtual void removeRenderObjectChild(RenderBox& child) = 0;

 protected:
  void mount(Element* parent, std::size_t slot, WidgetRef widget) override;
  void updateSlot(std::size_t slot) override;
  void performRebuild() override;
  const RenderObjectWidget& renderObjectWidget() const;

 private:
  void attachRenderObject(std::size_t slot);
  void detachRenderObject();

  std::shared_ptr<RenderBox> _renderObject;
  RenderObjectElement* _ancestorRenderObjectElement = nullptr;
  bool _attached = false;
};

}  // namespace toolkit
