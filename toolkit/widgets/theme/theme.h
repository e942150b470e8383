#pragma once

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/inherited_widget.h"
#include "toolkit/widgets/theme/theme_data.h"

namespace toolkit {

// The theme of a subtree.
class Theme final : public InheritedWidget {
 public:
  struct Options {
    KeyRef key;
    ThemeData data;
    WidgetRef child;
  };
  explicit Theme(Options options)
      : InheritedWidget(std::move(options.child), std::move(options.key)),
        _data(std::move(options.data)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Theme>(std::move(options));
  }

  // The theme for `context` (the default theme outside any); `context` depends on it.
  static const ThemeData& of(BuildContext& context);

  const ThemeData& data() const { return _data; }
  bool updateShouldNotify(const InheritedWidget& oldWidget) const override;

 private:
  ThemeData _data;
};

}  // namespace toolkit
