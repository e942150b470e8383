/*
 * Builds a stateless description by calling its build with the element as context.
 */
#include "toolkit/widgets/framework/stateless_element.h"

#include "toolkit/widgets/framework/stateless_widget.h"

namespace toolkit {

void StatelessElement::update(WidgetRef newWidget) {
  ComponentElement::update(std::move(newWidget));
  // Rebuilds after every new description, whether or not it differs.
  forceRebuild();
}

WidgetRef StatelessElement::build() {
  return static_cast<const StatelessWidget&>(widget()).build(*this);
}

}  // namespace toolkit
