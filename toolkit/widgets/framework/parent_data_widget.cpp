/*
 * Gives each parent-data description a ParentDataElement, which applies the data to render objects
 * below it.
 */
#include "toolkit/widgets/framework/parent_data_widget.h"

#include "toolkit/widgets/framework/parent_data_element.h"

namespace toolkit {

std::unique_ptr<Element> ParentDataWidget::createElement() const {
  return std::make_unique<ParentDataElement>();
}

}  // namespace toolkit
