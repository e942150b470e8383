#pragma once

#include <memory>

#include "toolkit/rendering/custom_painter.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// A box drawn by a painter object, under its child. A new description with another painter
// repaints only when the painter's repaint test asks for it.
class CustomPaint final : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    std::shared_ptr<const CustomPainter> painter;
    Size size;
    WidgetRef child;
  };
  explicit CustomPaint(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _painter(std::move(options.painter)),
        _size(options.size) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const CustomPaint>(std::move(options));
  }

  const std::shared_ptr<const CustomPainter>& painter() const { return _painter; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  std::shared_ptr<const CustomPainter> _painter;
  Size _size;
};

}  // namespace toolkit
