#pragma once

#include <string>

#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework/stateless_widget.h"

namespace app {

// A line being typed: the whole of `text` is laid out, and only its beginning `typed` is
// visible; the rest is painted fully transparent, so the text never reflows as it grows.
class BubbleText final : public toolkit::StatelessWidget {
 public:
  struct Options {
    toolkit::KeyRef key;
    std::string typed;
    std::string text;
    toolkit::TextStyle style;
  };
  explicit BubbleText(Options options)
      : StatelessWidget(std::move(options.key)),
        typed(std::move(options.typed)),
        text(std::move(options.text)),
        style(std::move(options.style)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const BubbleText>(std::move(options));
  }

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const std::string typed;
  const std::string text;
  const toolkit::TextStyle style;
};

}  // namespace app
