/*
 * Declares a parent-data description that carries optional edges and size for a child of a Stack;
 * applyParentData copies them onto that child's render object.
 */
#pragma once

#include <optional>

#include "toolkit/widgets/framework/parent_data_widget.h"

namespace toolkit {

// Places a child of a Stack by its edges and size.
class Positioned final : public ParentDataWidget {
 public:
  // Each edge and size is optional: one left out stays std::nullopt and is passed on as such.
  struct Options {
    KeyRef key;
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> right;
    std::optional<double> bottom;
    std::optional<double> width;
    std::optional<double> height;
    WidgetRef child;
  };
  explicit Positioned(Options options)
      : ParentDataWidget(std::move(options.child), std::move(options.key)),
        _left(options.left),
        _top(options.top),
        _right(options.right),
        _bottom(options.bottom),
        _width(options.width),
        _height(options.height) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Positioned>(std::move(options));
  }

  void applyParentData(RenderBox& renderObject) const override;

 private:
  // Kept exactly as given; no combination of edges and size is checked here.
  std::optional<double> _left;
  std::optional<double> _top;
  std::optional<double> _right;
  std::optional<double> _bottom;
  std::optional<double> _width;
  std::optional<double> _height;
};

}  // namespace toolkit
