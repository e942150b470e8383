/*
 * Implements a state's element-bound parts: its context and setState.
 */
#include "toolkit/widgets/framework/state.h"

#include "toolkit/foundation/errors.h"
#include "toolkit/widgets/framework/stateful_element.h"

namespace toolkit {

StateBase::~StateBase() = default;

BuildContext& StateBase::context() const {
  if (_element == nullptr) {
    throw StateError("The state is no longer in the view tree");
  }
  return *_element;
}

void StateBase::setState(const std::function<void()>& change) {
  // An empty change is allowed; then only the mark is made.
  if (change) {
    change();
  }
  // Once unmounted, only the change runs and nothing is marked.
  if (_element != nullptr) {
    _element->markNeedsBuild();
  }
}

}  // namespace toolkit
