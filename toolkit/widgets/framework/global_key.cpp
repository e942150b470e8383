/*
 * Tracks every element mounted with a key, in attach order; the first one is the key's current
 * context and state.
 */
#include "toolkit/widgets/framework/global_key.h"

#include <algorithm>

#include "toolkit/widgets/framework/element.h"
#include "toolkit/widgets/framework/stateful_element.h"

namespace toolkit {

BuildContext* GlobalKey::currentContext() const {
  return _elements.empty() ? nullptr : _elements.front();
}

StateBase* GlobalKey::currentStateBase() const {
  auto* stateful = dynamic_cast<StatefulElement*>(_elements.empty() ? nullptr : _elements.front());
  return stateful != nullptr ? stateful->state() : nullptr;
}

bool GlobalKey::attach(Element& element) const {
  if (std::find(_elements.begin(), _elements.end(), &element) == _elements.end()) {
    _elements.push_back(&element);
  }
  // True from the second place on, e.g. while a moving view's old place is still mounted.
  return _elements.size() > 1;
}

void GlobalKey::detach(const Element& element) const {
  std::erase(_elements, &element);
}

}  // namespace toolkit
