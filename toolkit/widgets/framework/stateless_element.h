/*
 * Declares the element for a stateless description; it rebuilds on each update.
 */
#pragma once

#include "toolkit/widgets/framework/component_element.h"

namespace toolkit {

class StatelessElement final : public ComponentElement {
 public:
  void update(WidgetRef newWidget) override;

 protected:
  WidgetRef build() override;
};

}  // namespace toolkit
