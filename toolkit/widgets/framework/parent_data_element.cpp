#include "toolkit/widgets/framework/parent_data_element.h"

#include "toolkit/widgets/framework/parent_data_widget.h"
#include "toolkit/widgets/framework/render_object_element.h"

namespace toolkit {

void ParentDataElement::applyParentData(RenderBox& renderObject) const {
  static_cast<const ParentDataWidget&>(widget()).applyParentData(renderObject);
}

void ParentDataElement::updated(const ProxyWidget& oldWidget) {
  (void)oldWidget;
  // The render objects this data is for: the nearest ones below, through elements without one.
  std::function<void(Element&)> apply = [&](Element& element) {
    if (dynamic_cast<RenderObjectElement*>(&element) != nullptr) {
      applyParentData(*element.renderObject());
      return;
    }
    element.visitChildren(apply);
  };
  visitChildren(apply);
}

}  // namespace toolkit
