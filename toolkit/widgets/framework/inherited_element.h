/*
 * Declares the element for an inherited description, which records its dependents so that a new
 * description can notify them.
 */
#pragma once

#include <vector>

#include "toolkit/widgets/framework/proxy_element.h"

namespace toolkit {

class InheritedWidget;

class InheritedElement final : public ProxyElement {
 public:
  const InheritedWidget& inheritedWidget() const;
  void unmount() override;

 protected:
  void updated(const ProxyWidget& oldWidget) override;
  InheritedElement* asInheritedElement() override { return this; }

 private:
  friend class Element;
  void addDependent(Element& dependent);
  void removeDependent(Element& dependent);

  // Not owned, in order of registration; addDependent does no duplicate check.
  std::vector<Element*> _dependents;
};

}  // namespace toolkit
