#pragma once

#include "toolkit/rendering/view_configuration.h"
#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/inherited_widget.h"

namespace toolkit {

// The view's logical size and device pixel ratio, for the views inside it.
class ViewScope final : public InheritedWidget {
 public:
  struct Options {
    KeyRef key;
    ViewConfiguration configuration;
    WidgetRef child;
  };
  explicit ViewScope(Options options)
      : InheritedWidget(std::move(options.child), std::move(options.key)),
        _configuration(options.configuration) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const ViewScope>(std::move(options));
  }

  // The configuration of the view enclosing `context` (a 0 × 0 view at ratio 1 outside any);
  // `context` depends on it.
  static ViewConfiguration of(BuildContext& context);
  static double devicePixelRatioOf(BuildContext& context) { return of(context).devicePixelRatio; }

  const ViewConfiguration& configuration() const { return _configuration; }
  bool updateShouldNotify(const InheritedWidget& oldWidget) const override;

 private:
  ViewConfiguration _configuration;
};

}  // namespace toolkit
