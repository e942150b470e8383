#pragma once

#include <memory>

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/inherited_widget.h"

namespace toolkit {

class AssetSource;

// The asset source that the views of a subtree load from.
class DefaultAssetSource final : public InheritedWidget {
 public:
  struct Options {
    KeyRef key;
    std::shared_ptr<AssetSource> source;
    WidgetRef child;
  };
  explicit DefaultAssetSource(Options options)
      : InheritedWidget(std::move(options.child), std::move(options.key)),
        _source(std::move(options.source)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const DefaultAssetSource>(std::move(options));
  }

  // The asset source for `context`; `context` depends on it. Fails with a state error
  // "No asset source above this view" when there is none.
  static std::shared_ptr<AssetSource> of(BuildContext& context);

  const std::shared_ptr<AssetSource>& source() const { return _source; }
  bool updateShouldNotify(const InheritedWidget& oldWidget) const override;

 private:
  std::shared_ptr<AssetSource> _source;
};

}  // namespace toolkit
