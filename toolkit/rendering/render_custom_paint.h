#pragma once

#include <memory>

#include "toolkit/rendering/custom_painter.h"
#include "toolkit/rendering/render_proxy_box.h"

namespace toolkit {

// Paints with its painter, then its child over it. Without a child it takes `preferredSize`
// within its constraints. It is hit wherever it has a painter.
class RenderCustomPaint final : public RenderProxyBox {
 public:
  RenderCustomPaint(std::shared_ptr<const CustomPainter> painter, Size preferredSize)
      : _painter(std::move(painter)), _preferredSize(preferredSize) {}

  const std::shared_ptr<const CustomPainter>& painter() const { return _painter; }
  // Repaints only when the new painter differs in type or its repaint test says so.
  void setPainter(std::shared_ptr<const CustomPainter> painter);
  void setPreferredSize(Size size);
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset position) override;

 private:
  std::shared_ptr<const CustomPainter> _painter;
  Size _preferredSize;
};

}  // namespace toolkit
