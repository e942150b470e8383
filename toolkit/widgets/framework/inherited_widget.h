#pragma once

#include "toolkit/widgets/framework/proxy_widget.h"

namespace toolkit {

// Data for a subtree, looked up by type with `BuildContext::dependOnInheritedWidgetOfExactType`.
// A new description rebuilds the places that depend on it when `updateShouldNotify` says so.
class InheritedWidget : public ProxyWidget {
 public:
  using ProxyWidget::ProxyWidget;
  virtual bool updateShouldNotify(const InheritedWidget& oldWidget) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace toolkit
