/*
 * Updates and builds elements whose description wraps one child.
 */
#include "toolkit/widgets/framework/proxy_element.h"

#include "toolkit/widgets/framework/proxy_widget.h"

namespace toolkit {

void ProxyElement::update(WidgetRef newWidget) {
  // Kept before the base swaps descriptions, so `updated` still gets the old one.
  const WidgetRef oldWidget = widgetRef();
  ComponentElement::update(std::move(newWidget));
  updated(static_cast<const ProxyWidget&>(*oldWidget));
  // Rebuilds so that build returns the new description's child.
  forceRebuild();
}

WidgetRef ProxyElement::build() {
  return static_cast<const ProxyWidget&>(widget()).child();
}

}  // namespace toolkit
