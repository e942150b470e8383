/*
 * Runs one view's build phase: marks land in _dirty or _nextPass, buildScope drains _dirty through
 * _building shallowest first, and global keys noted while mounting are checked after each drain.
 * The _inDirtyList flag keeps an element in at most one list, and forget takes it out of all
 * three.
 */
#include "toolkit/widgets/framework/build_owner.h"

#include <algorithm>

#include "toolkit/foundation/errors.h"
#include "toolkit/widgets/framework/build_failure.h"
#include "toolkit/widgets/framework/component_element.h"
#include "toolkit/widgets/framework/element.h"
#include "toolkit/widgets/framework/global_key.h"

namespace toolkit {

namespace {
// Starts at the parent, never returning the element itself.
ComponentElement* nearestComponentAbove(const Element& element) {
  for (Element* ancestor = element.parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
    if (auto* component = dynamic_cast<ComponentElement*>(ancestor)) {
      return component;
    }
  }
  return nullptr;
}
}  // namespace

BuildOwner::BuildOwner(Services services, std::function<void()> onBuildScheduled)
    : _services(services), _onBuildScheduled(std::move(onBuildScheduled)) {}

void BuildOwner::scheduleBuildFor(Element& element) {
  enqueue(element, _dirty);
}

void BuildOwner::scheduleBuildForNextPass(Element& element) {
  enqueue(element, _nextPass);
}

void BuildOwner::enqueue(Element& element, std::vector<Element*>& list) {
  if (element._inDirtyList) {
    return;
  }
  // Checked before the push, so only a mark finding all three lists empty requests a build.
  const bool first = _dirty.empty() && _building.empty() && _nextPass.empty();
  element._inDirtyList = true;
  list.push_back(&element);
  if (first && _onBuildScheduled) {
    _onBuildScheduled();
  }
}

void BuildOwner::buildScope() {
  // Failing a twice-used key unmounts views, whose disposal may mark others for this pass.
  do {
    buildDirtyElements();
    failGlobalKeysUsedTwice();
  } while (!_dirty.empty());
  if (!_nextPass.empty()) {
    // Moved only after the loop, so these wait for the next buildScope call.
    _dirty.swap(_nextPass);
    if (_onBuildScheduled) {
      _onBuildScheduled();
    }
  }
}

void BuildOwner::buildDirtyElements() {
  while (!_dirty.empty()) {
    // Marks made during these rebuilds gather in the emptied _dirty, for the outer loop.
    _building.swap(_dirty);
    // Stable, so marks at depths 3, 1, 3 build as 1, 3, 3 with the two 3s in mark order.
    std::stable_sort(_building.begin(), _building.end(),
                     [](const Element* a, const Element* b) { return a->depth() < b->depth(); });
    for (std::size_t i = 0; i < _building.size(); ++i) {
      Element* element = _building[i];
      if (element == nullptr) {
        continue;
      }
      // Cleared first, so the element can be queued again while it builds.
      _building[i] = nullptr;
      element->_inDirtyList = false;
      try {
        element->rebuild();
      } catch (...) {
        reportBuildFailure(std::current_exception());
      }
    }
    _building.clear();
  }
}

void BuildOwner::checkGlobalKeyAfterBuild(std::shared_ptr<const GlobalKey> key) {
  _globalKeysToCheck.push_back(std::move(key));
}

void BuildOwner::failGlobalKeysUsedTwice() {
  // Keys recorded while failing these are kept for a later check.
  const std::vector<std::shared_ptr<const GlobalKey>> keys = std::move(_globalKeysToCheck);
  _globalKeysToCheck.clear();
  for (const auto& key : keys) {
    // Each turn swaps out the subtree holding the latest place, until one place remains.
    while (key->_elements.size() > 1) {
      reportBuildFailure(
          std::make_exception_ptr(StateError("A global key is used at two places of the tree")));
      ComponentElement* component = nearestComponentAbove(*key->_elements.back());
      if (component == nullptr) {
        break;
      }
      try {
        component->replaceChildWithErrorPlaceholder();
      } catch (...) {
        reportBuildFailure(std::current_exception());
        break;
      }
    }
  }
}

void BuildOwner::forget(Element& element) {
  std::replace(_dirty.begin(), _dirty.end(), &element, static_cast<Element*>(nullptr));
  // Only nulled here, since buildDirtyElements may be walking _building by index.
  std::replace(_building.begin(), _building.end(), &element, static_cast<Element*>(nullptr));
  _dirty.erase(std::remove(_dirty.begin(), _dirty.end(), nullptr), _dirty.end());
  _nextPass.erase(std::remove(_nextPass.begin(), _nextPass.end(), &element), _nextPass.end());
  element._inDirtyList = false;
}

}  // namespace toolkit
