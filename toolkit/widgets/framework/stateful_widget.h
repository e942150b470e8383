#pragma once

#include <memory>

#include "toolkit/widgets/framework/widget.h"

namespace toolkit {

class StateBase;

// A description whose place in the tree keeps a state object: made with the first description,
// handed every later one of the same type and key, disposed when the place goes away.
class StatefulWidget : public Widget {
 public:
  using Widget::Widget;
  // Made with std::make_shared, so that continuations can hold the state weakly.
  virtual std::shared_ptr<StateBase> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace toolkit
