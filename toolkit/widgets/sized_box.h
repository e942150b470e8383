#pragma once

#include <optional>

#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// A box of the given width and/or height (within what its parent allows); an axis left open
// follows the child, or is as small as allowed without one.
class SizedBox final : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    std::optional<double> width;
    std::optional<double> height;
    WidgetRef child;
  };
  explicit SizedBox(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _width(options.width),
        _height(options.height) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const SizedBox>(std::move(options));
  }

  std::optional<double> width() const { return _width; }
  std::optional<double> height() const { return _height; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  std::optional<double> _width;
  std::optional<double> _height;
};

}  // namespace toolkit
