/*
 * Gives each stateful description a StatefulElement, which creates and keeps its state.
 */
#include "toolkit/widgets/framework/stateful_widget.h"

#include "toolkit/widgets/framework/stateful_element.h"

namespace toolkit {

std::unique_ptr<Element> StatefulWidget::createElement() const {
  return std::make_unique<StatefulElement>();
}

}  // namespace toolkit
