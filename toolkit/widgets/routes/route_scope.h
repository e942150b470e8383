/*
 * Declares an inherited widget that hands a shared route pointer down to its subtree, built from
 * Options directly or through make.
 */
#pragma once

#include <memory>

#include "toolkit/widgets/framework/inherited_widget.h"

namespace toolkit {

class ModalRoute;

// Makes a route the enclosing route of its subtree.
class RouteScope final : public InheritedWidget {
 public:
  struct Options {
    KeyRef key;
    std::shared_ptr<ModalRoute> route;
    WidgetRef child;
  };
  explicit RouteScope(Options options)
      : InheritedWidget(std::move(options.child), std::move(options.key)),
        _route(std::move(options.route)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const RouteScope>(std::move(options));
  }

  const std::shared_ptr<ModalRoute>& route() const { return _route; }
  bool updateShouldNotify(const InheritedWidget& oldWidget) const override;

 private:
  // Compared by pointer in updateShouldNotify, so changes inside the same route object do not
  // notify dependents.
  std::shared_ptr<ModalRoute> _route;
};

}  // namespace toolkit
