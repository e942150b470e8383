/*
 * Walks a view's element tree and render tree depth-first, parents before children, and answers
 * each query with the first match of that walk. Nothing is cached: every query rebuilds the
 * element list from the root.
 */
#include "tests/support/toolkit/view_finder.h"

namespace toolkit::testing {

std::vector<Element*> ViewFinder::elements() const {
  std::vector<Element*> result;
  // collect is held in a std::function so it can pass itself to visitChildren and recurse.
  std::function<void(Element&)> collect = [&](Element& element) {
    result.push_back(&element);
    element.visitChildren(collect);
  };
  // A view with no root element yields an empty list.
  if (Element* root = _view->rootElement()) {
    collect(*root);
  }
  return result;
}

Element* ViewFinder::findElement(const std::function<bool(const Element&)>& matches) const {
  for (Element* element : elements()) {
    if (matches(*element)) {
      return element;
    }
  }
  return nullptr;
}

Element* ViewFinder::findByKey(const KeyRef& key) const {
  return findElement([&](const Element& e) { return keysEqual(e.widget().key(), key); });
}

void ViewFinder::visitRenderBoxes(const KeyRef& key,
                                  const std::function<void(RenderBox&)>& visitor) const {
  RenderBox* start = nullptr;
  // With a key, the walk starts at the render object of the first element carrying that key. If no
  // element matches, or the element has no render object, nothing is visited.
  if (key) {
    if (Element* element = findByKey(key)) {
      start = element->renderObject();
    }
  } else if (Element* root = _view->rootElement()) {
    start = root->renderObject();
  }
  if (start == nullptr) {
    return;
  }
  std::function<void(RenderBox&)> visit = [&](RenderBox& box) {
    visitor(box);
    box.visitChildren(visit);
  };
  visit(*start);
}

Rect ViewFinder::globalRectOf(const RenderBox& box) {
  Offset origin = box.offset();
  // Every ancestor's offset is added. For example, a box at (5, 5) inside a root at (10, 20) gives
  // left 15, top 25.
  for (const RenderBox* parent = box.parent(); parent != nullptr; parent = parent->parent()) {
    origin = origin + parent->offset();
  }
  return Rect::fromLTWH(origin.dx, origin.dy, box.size().width, box.size().height);
}

}  // namespace toolkit::testing
