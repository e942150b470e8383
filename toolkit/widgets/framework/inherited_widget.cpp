/*
 * Gives each inherited description an InheritedElement that tracks and notifies dependents.
 */
#include "toolkit/widgets/framework/inherited_widget.h"

#include "toolkit/widgets/framework/inherited_element.h"

namespace toolkit {

std::unique_ptr<Element> InheritedWidget::createElement() const {
  return std::make_unique<InheritedElement>();
}

}  // namespace toolkit
