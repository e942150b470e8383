#pragma once

#include <functional>
#include <typeinfo>
#include <vector>

#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework/element.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_element.h"
#include "toolkit/widgets/hosting/view_root.h"

namespace toolkit::testing {

// Finds elements, states and render boxes in the tree of a view root, wherever the view runs (a
// view tester's loop or an engine). It reads the tree as it is when asked.
class ViewFinder {
 public:
  explicit ViewFinder(const ViewRoot& view) : _view(&view) {}

  // Every mounted element, parents before children.
  std::vector<Element*> elements() const;
  Element* findElement(const std::function<bool(const Element&)>& matches) const;
  Element* findByKey(const KeyRef& key) const;
  template <typename W>
  Element* findByWidgetType() const {
    return findElement([](const Element& e) { return typeid(e.widget()) == typeid(W); });
  }
  // The first state of type T (optionally at the element with `key`).
  template <typename T>
  T* findState(const KeyRef& key = nullptr) const {
    T* found = nullptr;
    findElement([&](const Element& e) {
      const auto* stateful = dynamic_cast<const StatefulElement*>(&e);
      if (stateful == nullptr || (key && !keysEqual(e.widget().key(), key))) {
        return false;
      }
      found = dynamic_cast<T*>(stateful->state());
      return found != nullptr;
    });
    return found;
  }
  // The first render box of type T in the render tree (optionally under the element with `key`).
  template <typename T>
  T* findRenderBox(const KeyRef& key = nullptr) const {
    T* found = nullptr;
    visitRenderBoxes(key, [&](RenderBox& box) {
      if (found == nullptr) {
        found = dynamic_cast<T*>(&box);
      }
    });
    return found;
  }
  // Where a render box lies in the view, in logical pixels.
  static Rect globalRectOf(const RenderBox& box);

 private:
  void visitRenderBoxes(const KeyRef& key, const std::function<void(RenderBox&)>& visitor) const;

  const ViewRoot* _view;
};

}  // namespace toolkit::testing
