#pragma once

#include "toolkit/widgets/framework/component_element.h"

namespace toolkit {

class ProxyWidget;

class ProxyElement : public ComponentElement {
 public:
  void update(WidgetRef newWidget) override;

 protected:
  WidgetRef build() override;
  // A new description has arrived; `oldWidget` is the one it replaces.
  virtual void updated(const ProxyWidget& oldWidget) = 0;
};

}  // namespace toolkit
