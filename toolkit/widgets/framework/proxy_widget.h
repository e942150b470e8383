#pragma once

#include "toolkit/widgets/framework/widget.h"

namespace toolkit {

// A description that shows its one child as it is and adds something around it for the tree
// (data its descendants look up, data its child's render parent reads).
class ProxyWidget : public Widget {
 public:
  ProxyWidget(WidgetRef child, KeyRef key) : Widget(std::move(key)), _child(std::move(child)) {}
  const WidgetRef& child() const { return _child; }

 private:
  WidgetRef _child;
};

}  // namespace toolkit
