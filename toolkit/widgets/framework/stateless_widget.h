#pragma once

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/widget.h"

namespace toolkit {

// A description that is built from its own fields and what it depends on, and holds no state.
class StatelessWidget : public Widget {
 public:
  using Widget::Widget;
  virtual WidgetRef build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace toolkit
