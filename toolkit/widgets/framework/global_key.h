#pragma once

#include <memory>
#include <vector>

#include "toolkit/widgets/framework/key.h"

namespace toolkit {

class BuildContext;
class Element;
class StateBase;

// A key equal only to itself that reaches the element it is mounted at, and so that element's
// state: `key->currentState<PimletCharacterLayerState>()`. One global key is mounted at one place
// at a time. A view that moves within one build pass may arrive at its new place before it leaves
// its old one; a key still mounted at two places when the pass ends fails at the later one with a
// state error.
class GlobalKey final : public Key {
 public:
  GlobalKey() = default;
  static std::shared_ptr<const GlobalKey> make() { return std::make_shared<const GlobalKey>(); }

  bool equals(const Key& other) const override { return this == &other; }

  // None while the key is not mounted.
  BuildContext* currentContext() const;
  StateBase* currentStateBase() const;
  template <typename T>
  T* currentState() const {
    return dynamic_cast<T*>(currentStateBase());
  }

 private:
  friend class BuildOwner;
  friend class Element;
  // Returns whether the key is now mounted at more than one place.
  bool attach(Element& element) const;
  void detach(const Element& element) const;

  // Where the key is mounted, earliest first, is bookkeeping of the tree, not part of the key's
  // value.
  mutable std::vector<Element*> _elements;
};

using GlobalKeyRef = std::shared_ptr<const GlobalKey>;

}  // namespace toolkit
