/*
 * Gives each stateless description a StatelessElement, which calls its build.
 */
#include "toolkit/widgets/framework/stateless_widget.h"

#include "toolkit/widgets/framework/stateless_element.h"

namespace toolkit {

std::unique_ptr<Element> StatelessWidget::createElement() const {
  return std::make_unique<StatelessElement>();
}

}  // namespace toolkit
