#pragma once

#include <vector>

#include "toolkit/rendering/alignment.h"
#include "toolkit/rendering/clip.h"
#include "toolkit/widgets/framework/multi_child_render_object_widget.h"

namespace toolkit {

// Children over one another, the last on top; wrap a child in Positioned to place it by its
// edges (see RenderStack). `clip` none lets children paint and be hit outside the stack.
class Stack final : public MultiChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    Alignment alignment = Alignment::topLeft;
    Clip clip = Clip::hardEdge;
    std::vector<WidgetRef> children;
  };
  explicit Stack(Options options)
      : MultiChildRenderObjectWidget(std::move(options.children), std::move(options.key)),
        _alignment(options.alignment),
        _clip(options.clip) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Stack>(std::move(options));
  }

  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  Alignment _alignment;
  Clip _clip;
};

}  // namespace toolkit
