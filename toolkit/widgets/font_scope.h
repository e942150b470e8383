#pragma once

#include <memory>

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/inherited_widget.h"

namespace toolkit {

class FontCollection;

// The fonts that the text views of a subtree lay out with.
class FontScope final : public InheritedWidget {
 public:
  struct Options {
    KeyRef key;
    std::shared_ptr<const FontCollection> fonts;
    WidgetRef child;
  };
  explicit FontScope(Options options)
      : InheritedWidget(std::move(options.child), std::move(options.key)),
        _fonts(std::move(options.fonts)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const FontScope>(std::move(options));
  }

  // The fonts for `context`, or none; `context` depends on them.
  static std::shared_ptr<const FontCollection> of(BuildContext& context);

  const std::shared_ptr<const FontCollection>& fonts() const { return _fonts; }
  bool updateShouldNotify(const InheritedWidget& oldWidget) const override;

 private:
  std::shared_ptr<const FontCollection> _fonts;
};

}  // namespace toolkit
