#pragma once

#include "toolkit/widgets/framework/proxy_widget.h"

namespace toolkit {

class RenderBox;

// Data for the render parent of its child's render object (a stack reads a positioned child's
// edges from it). Applied when the child's render object arrives and with every new description.
class ParentDataWidget : public ProxyWidget {
 public:
  using ProxyWidget::ProxyWidget;
  virtual void applyParentData(RenderBox& renderObject) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace toolkit
