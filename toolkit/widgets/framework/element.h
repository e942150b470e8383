#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/widget.h"

namespace toolkit {

class InheritedElement;

// An instance of a description at one place of the tree. Elements own their children, live as
// long as descriptions of the same type and key arrive at their place, and are rebuilt only when
// marked dirty or handed a new description.
//
// `slot` is the place among the parent's children (the index for several children); elements
// without a render object hand it on to their child.
class Element : public BuildContext {
 public:
  Element() = default;
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const Widget& widget() const override { return *_widget; }
  const WidgetRef& widgetRef() const { return _widget; }
  bool mounted() const override { return _lifecycle == Lifecycle::active; }
  BuildOwner& owner() const override { return *_owner; }
  RenderBox* findRenderObject() const override { return renderObject(); }

  Element* parent() const { return _parent; }
  int depth() const { return _depth; }
  std::size_t slot() const { return _slot; }
  bool dirty() const { return _dirty; }

  // This element's render object, or that of its first descendant with one.
  virtual RenderBox* renderObject() const = 0;
  virtual void visitChildren(const std::function<void(Element&)>& visitor) const = 0;

  void mountAsRoot(BuildOwner& owner, WidgetRef widget);
  // Called with a description that `Widget::canUpdate` accepts.
  virtual void update(WidgetRef newWidget);
  // Leaves the tree: children first, then this element (states are disposed on the way).
  // Safe on an element whose mount failed half-way.
  virtual void unmount();

  void markNeedsBuild();
  // Rebuilds if dirty; the build phase calls this for every element marked dirty.
  void rebuild();
  // An inherited description this element depends on has changed.
  virtual void didChangeDependencies();

 protected:
  virtual void mount(Element* parent, std::size_t slot, WidgetRef widget);
  virtual void updateSlot(std::size_t slot) { _slot = slot; }
  virtual void performRebuild() = 0;
  // Rebuilds now, dirty or not (a new description arrived).
  void forceRebuild();
  void clearDirty() { _dirty = false; }
  // While set, a mark of this element waits for the next build pass: a build that marks its own
  // element would otherwise keep the pass going forever.
  void setBuilding(bool building) { _building = building; }

  // Brings `child` in line with `newWidget` at `slot`: keeps it when the description is the
  // same object, updates it when `Widget::canUpdate` allows, otherwise replaces it. On failure
  // `child` holds whatever is still mounted.
  void updateChild(std::unique_ptr<Element>& child, const WidgetRef& newWidget, std::size_t slot);
  // Makes and mounts the element of `widget` in `child`, which holds it from before the mount.
  void inflateInto(std::unique_ptr<Element>& child, const WidgetRef& widget, std::size_t slot);
  static void unmountChild(std::unique_ptr<Element> child);
  static void setSlotOf(Element& child, std::size_t slot) { child.updateSlot(slot); }

  virtual InheritedElement* asInheritedElement() { return nullptr; }
  const InheritedWidget* dependOnInheritedOfType(const std::type_info& type) override;

 private:
  friend class BuildOwner;
  friend class InheritedElement;
  enum class Lifecycle { initial, active, defunct };

  WidgetRef _widget;
  Element* _parent = nullptr;
  BuildOwner* _owner = nullptr;
  int _depth = 0;
  std::size_t _slot = 0;
  bool _dirty = true;
  bool _inDirtyList = false;
  bool _building = false;
  Lifecycle _lifecycle = Lifecycle::initial;
  std::vector<InheritedElement*> _dependencies;
};

}  // namespace toolkit
