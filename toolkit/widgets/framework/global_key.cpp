#include "toolkit/widgets/framework/global_key.h"

#include "toolkit/foundation/errors.h"
#include "toolkit/widgets/framework/element.h"
#include "toolkit/widgets/framework/stateful_element.h"

namespace toolkit {

BuildContext* GlobalKey::currentContext() const {
  return _element;
}

StateBase* GlobalKey::currentStateBase() const {
  auto* stateful = dynamic_cast<StatefulElement*>(_element);
  return stateful != nullptr ? stateful->state() : nullptr;
}

void GlobalKey::attach(Element& element) const {
  if (_element != nullptr && _element != &element) {
    throw StateError("A global key is used at two places of the tree");
  }
  _element = &element;
}

void GlobalKey::detach(const Element& element) const {
  if (_element == &element) {
    _element = nullptr;
  }
}

}  // namespace toolkit
