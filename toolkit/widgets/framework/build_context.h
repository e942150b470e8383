#pragma once

#include <typeinfo>

namespace toolkit {

class BuildOwner;
class InheritedWidget;
class RenderBox;
class Widget;

// A place in the view tree, as the code that builds there sees it.
class BuildContext {
 public:
  virtual const Widget& widget() const = 0;
  virtual bool mounted() const = 0;
  virtual BuildOwner& owner() const = 0;
  // The render object of this place, or of its first descendant that has one.
  virtual RenderBox* findRenderObject() const = 0;

  // The nearest enclosing inherited description of exactly type T, or none. This place then
  // depends on it: a change of it that its `updateShouldNotify` reports rebuilds this place.
  template <typename T>
  const T* dependOnInheritedWidgetOfExactType() {
    return static_cast<const T*>(dependOnInheritedOfType(typeid(T)));
  }

 protected:
  BuildContext() = default;
  ~BuildContext() = default;
  virtual const InheritedWidget* dependOnInheritedOfType(const std::type_info& type) = 0;
};

}  // namespace toolkit
