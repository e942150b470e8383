/*
 * Gives each list-of-children render-object description a MultiChildRenderObjectElement, which
 * matches children by position and key.
 */
#include "toolkit/widgets/framework/multi_child_render_object_widget.h"

#include "toolkit/widgets/framework/multi_child_render_object_element.h"

namespace toolkit {

std::unique_ptr<Element> MultiChildRenderObjectWidget::createElement() const {
  return std::make_unique<MultiChildRenderObjectElement>();
}

}  // namespace toolkit
