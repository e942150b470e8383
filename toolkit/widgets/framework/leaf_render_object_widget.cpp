/*
 * Gives each childless render-object description a LeafRenderObjectElement, whose child hooks do
 * nothing.
 */
#include "toolkit/widgets/framework/leaf_render_object_widget.h"

#include "toolkit/widgets/framework/leaf_render_object_element.h"

namespace toolkit {

std::unique_ptr<Element> LeafRenderObjectWidget::createElement() const {
  return std::make_unique<LeafRenderObjectElement>();
}

}  // namespace toolkit
