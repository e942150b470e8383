/*
 * Keeps the elements that depend on an inherited description and tells them of a new description
 * when `updateShouldNotify` says so. Dependents register and leave through the friend Element.
 * Updates walk a copy of the list. On unmount, any dependent still listed drops this element from
 * its own dependency list.
 */
#include "toolkit/widgets/framework/inherited_element.h"

#include <algorithm>

#include "toolkit/widgets/framework/inherited_widget.h"

namespace toolkit {

const InheritedWidget& InheritedElement::inheritedWidget() const {
  return static_cast<const InheritedWidget&>(widget());
}

void InheritedElement::updated(const ProxyWidget& oldWidget) {
  if (!inheritedWidget().updateShouldNotify(static_cast<const InheritedWidget&>(oldWidget))) {
    return;
  }
  // A dependent may stop depending while it is told.
  const std::vector<Element*> dependents = _dependents;
  for (Element* dependent : dependents) {
    // Skips a dependent that stopped depending during this walk, for example through an earlier
    // dependent's didChangeDependencies.
    if (std::find(_dependents.begin(), _dependents.end(), dependent) != _dependents.end()) {
      dependent->didChangeDependencies();
    }
  }
}

void InheritedElement::addDependent(Element& dependent) {
  _dependents.push_back(&dependent);
}

void InheritedElement::removeDependent(Element& dependent) {
  // Drops every entry for the element, so an element added twice is fully removed in one call.
  _dependents.erase(std::remove(_dependents.begin(), _dependents.end(), &dependent),
                    _dependents.end());
}

void InheritedElement::unmount() {
  ProxyElement::unmount();
  // Dependents are descendants and normally gone by now; any left forget this element.
  for (Element* dependent : _dependents) {
    auto& dependencies = dependent->_dependencies;
    dependencies.erase(std::remove(dependencies.begin(), dependencies.end(), this),
                       dependencies.end());
  }
  _dependents.clear();
}

}  // namespace toolkit
