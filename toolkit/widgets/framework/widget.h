#pragma once

#include <memory>

#include "toolkit/widgets/framework/key.h"

namespace toolkit {

class Element;

// An immutable description of a part of the view, shared by reference and rebuilt freely. The
// element tree keeps what lives longer (states, render objects) and matches descriptions to it by
// type and key.
class Widget {
 public:
  explicit Widget(KeyRef key = nullptr) : _key(std::move(key)) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const KeyRef& key() const { return _key; }
  virtual std::unique_ptr<Element> createElement() const = 0;

  // Whether an element showing `oldWidget` may take `newWidget`: the same type and equal keys.
  static bool canUpdate(const Widget& oldWidget, const Widget& newWidget);

 private:
  KeyRef _key;
};

using WidgetRef = std::shared_ptr<const Widget>;

}  // namespace toolkit
