/*
 * Declares Align, a single-child render-object widget that keeps an alignment and optional width
 * and height factors from its Options and hands them to its render box.
 */
#pragma once

#include <optional>

#include "toolkit/rendering/alignment.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// Places its child at a point of itself (see RenderPositionedBox for its size).
class Align : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    Alignment alignment = Alignment::center;
    std::optional<double> widthFactor;
    std::optional<double> heightFactor;
    WidgetRef child;
  };
  // The child and key move into the base class; the other options are copied into fields.
  explicit Align(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _alignment(options.alignment),
        _widthFactor(options.widthFactor),
        _heightFactor(options.heightFactor) {}
  // Wraps the widget in a shared pointer to const, the form WidgetRef is built from.
  static WidgetRef make(Options options) {
    return std::make_shared<const Align>(std::move(options));
  }

  const Alignment& alignment() const { return _alignment; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  Alignment _alignment;
  // Left empty unless given; passed to the render box as they are.
  std::optional<double> _widthFactor;
  std::optional<double> _heightFactor;
};

}  // namespace toolkit
