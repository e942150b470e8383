/*
 * Implements an element's life: mount links it to parent, owner and depth and registers a global
 * key, unmount undoes those links, dirty marks go through the BuildOwner, and updateChild
 * reconciles a child. Inherited lookups store links both ways.
 */
#include "toolkit/widgets/framework/element.h"

#include <algorithm>

#include "toolkit/widgets/framework/build_owner.h"
#include "toolkit/widgets/framework/global_key.h"
#include "toolkit/widgets/framework/inherited_element.h"

namespace toolkit {

namespace {
const GlobalKey* globalKeyOf(const Widget& widget) {
  // Null for no key or for a key of another kind.
  return dynamic_cast<const GlobalKey*>(widget.key().get());
}
}  // namespace

Element::~Element() = default;

void Element::mountAsRoot(BuildOwner& owner, WidgetRef widget) {
  _owner = &owner;
  mount(nullptr, 0, std::move(widget));
}

void Element::mount(Element* parent, std::size_t slot, WidgetRef widget) {
  _parent = parent;
  _slot = slot;
  _widget = std::move(widget);
  // Children inherit the owner and go one level deeper, e.g. depth 2 gives 3.
  if (parent != nullptr) {
    _owner = parent->_owner;
    _depth = parent->_depth + 1;
  }
  if (const GlobalKey* key = globalKeyOf(*_widget)) {
    // The old place of a view that moves may leave later in this build pass.
    if (key->attach(*this)) {
      _owner->checkGlobalKeyAfterBuild(std::static_pointer_cast<const GlobalKey>(_widget->key()));
    }
  }
  _lifecycle = Lifecycle::active;
}

void Element::update(WidgetRef newWidget) {
  _widget = std::move(newWidget);
}

void Element::unmount() {
  if (_lifecycle == Lifecycle::active) {
    if (const GlobalKey* key = globalKeyOf(*_widget)) {
      key->detach(*this);
    }
  }
  // Each inherited ancestor drops this element, so a later change does not reach a defunct one.
  for (InheritedElement* dependency : _dependencies) {
    dependency->removeDependent(*this);
  }
  _dependencies.clear();
  if (_inDirtyList && _owner != nullptr) {
    _owner->forget(*this);
  }
  _lifecycle = Lifecycle::defunct;
}

void Element::markNeedsBuild() {
  // A dirty element is not queued again; _dirty starts true, so marks before the first build do
  // nothing.
  if (_lifecycle != Lifecycle::active || _dirty) {
    return;
  }
  _dirty = true;
  if (_building) {
    _owner->scheduleBuildForNextPass(*this);
  } else {
    _owner->scheduleBuildFor(*this);
  }
}

void Element::rebuild() {
  // Elements cleaned since being queued, or unmounted, are skipped.
  if (_lifecycle != Lifecycle::active || !_dirty) {
    return;
  }
  try {
    performRebuild();
  } catch (...) {
    // Clean again, so that the next mark schedules another try.
    _dirty = false;
    throw;
  }
}

void Element::forceRebuild() {
  if (_lifecycle != Lifecycle::active) {
    return;
  }
  _dirty = true;
  performRebuild();
}

void Element::didChangeDependencies() {
  markNeedsBuild();
}

void Element::updateChild(std::unique_ptr<Element>& child, const WidgetRef& newWidget,
                          std::size_t slot) {
  // A null description removes the child; a null child with a null description does nothing.
  if (!newWidget) {
    if (child) {
      unmountChild(std::move(child));
    }
    return;
  }
  if (child) {
    // The same description object means nothing changed below; only the slot may move.
    if (child->_widget == newWidget) {
      if (child->_slot != slot) {
        child->updateSlot(slot);
      }
      return;
    }
    if (Widget::canUpdate(*child->_widget, *newWidget)) {
      if (child->_slot != slot) {
        child->updateSlot(slot);
      }
      child->update(newWidget);
      return;
    }
    // Incompatible: the old subtree leaves first, so child ends null if the new mount fails.
    unmountChild(std::move(child));
  }
  inflateInto(child, newWidget, slot);
}

// The new element takes its place before it mounts: an ancestor that gathers its render children
// from its child elements while the new render object attaches must already find it there.
void Element::inflateInto(std::unique_ptr<Element>& child, const WidgetRef& widget,
                          std::size_t slot) {
  child = widget->createElement();
  try {
    child->mount(this, slot, widget);
  } catch (...) {
    // Moving out empties child before unmounting, so the caller never keeps a failed element.
    std::unique_ptr<Element> failed = std::move(child);
    failed->unmount();
    throw;
  }
}

void Element::unmountChild(std::unique_ptr<Element> child) {
  if (child) {
    child->unmount();
  }
}

const InheritedWidget* Element::dependOnInheritedOfType(const std::type_info& type) {
  for (Element* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
    // Only inherited elements count; the first whose widget's dynamic type equals type exactly
    // wins, not subclasses.
    InheritedElement* inherited = ancestor->asInheritedElement();
    if (inherited == nullptr) {
      continue;
    }
    const Widget& candidate = ancestor->widget();
    if (typeid(candidate) != type) {
      continue;
    }
    // Each link is recorded once however often the lookup repeats.
    if (std::find(_dependencies.begin(), _dependencies.end(), inherited) == _dependencies.end()) {
      _dependencies.push_back(inherited);
      inherited->addDependent(*this);
    }
    return &inherited->inheritedWidget();
  }
  return nullptr;
}

}  // namespace toolkit
