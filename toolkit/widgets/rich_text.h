#pragma once

#include <vector>

#include "toolkit/text/text_span.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework/leaf_render_object_widget.h"

namespace toolkit {

// Text made of spans that share a style and may each have their own colour (a fully transparent
// span paints nothing but keeps its place). Laid out with the fonts of the enclosing FontScope.
class RichText final : public LeafRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    TextStyle style;
    std::vector<TextSpan> spans;
  };
  explicit RichText(Options options)
      : LeafRenderObjectWidget(std::move(options.key)),
        _style(std::move(options.style)),
        _spans(std::move(options.spans)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const RichText>(std::move(options));
  }

  const TextStyle& style() const { return _style; }
  const std::vector<TextSpan>& spans() const { return _spans; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  TextStyle _style;
  std::vector<TextSpan> _spans;
};

}  // namespace toolkit
