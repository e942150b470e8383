/*
 * Gives each one-child render-object description a SingleChildRenderObjectElement, which sets its
 * child's render object.
 */
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

#include "toolkit/widgets/framework/single_child_render_object_element.h"

namespace toolkit {

std::unique_ptr<Element> SingleChildRenderObjectWidget::createElement() const {
  return std::make_unique<SingleChildRenderObjectElement>();
}

}  // namespace toolkit
