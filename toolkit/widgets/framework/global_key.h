#pragma once

#include <memory>

#include "toolkit/widgets/framework/key.h"

namespace toolkit {

class BuildContext;
class Element;
class StateBase;

// A key equal only to itself that reaches the element it is mounted at, and so that element's
// state: `key->currentState<PimletCharacterLayerState>()`. One global key is mounted at one place
// at a time; mounting it at a second place fails with a state error.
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
  friend class Element;
  void attach(Element& element) const;
  void detach(const Element& element) const;

  // Where the key is mounted is bookkeeping of the tree, not part of the key's value.
  mutable Element* _element = nullptr;
};

using GlobalKeyRef = std::shared_ptr<const GlobalKey>;

}  // namespace toolkit
