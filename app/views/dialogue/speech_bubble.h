#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/async/duration.h"
#include "toolkit/rendering/box_decoration.h"
#include "toolkit/rendering/edge_insets.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

class SpeechBubbleController;

// The companion's current line in a rounded box, typed out one grapheme cluster at a time. The
// whole line is laid out from the first frame, so the box never changes size while it types.
// Once the line is whole it waits `autoAdvanceDelay`, then calls `onComplete`. A tap, on the
// bubble or through `controller`, shows a line still being typed at once, or completes a whole
// line at once. A description with another text types that text from nothing.
class SpeechBubble final : public toolkit::StatefulWidget {
 public:
  struct Options {
    toolkit::KeyRef key;
    std::string text;
    std::function<void()> onComplete;
    toolkit::Duration typingInterval = toolkit::milliseconds(18);
    double maxWidth = 284;
    std::shared_ptr<SpeechBubbleController> controller;
    toolkit::Duration autoAdvanceDelay = toolkit::seconds(4);
  };
  explicit SpeechBubble(Options options)
      : StatefulWidget(std::move(options.key)),
        text(std::move(options.text)),
        onComplete(std::move(options.onComplete)),
        typingInterval(options.typingInterval),
        maxWidth(options.maxWidth),
        controller(std::move(options.controller)),
        autoAdvanceDelay(options.autoAdvanceDelay) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const SpeechBubble>(std::move(options));
  }

  // How every bubble looks: the box, the space between its edges and the text, and the text.
  static const toolkit::BoxDecoration& decoration();
  static constexpr toolkit::EdgeInsets kContentInsets = toolkit::EdgeInsets::symmetric(16, 14);
  static const toolkit::TextStyle& textStyle();

  std::shared_ptr<toolkit::StateBase> createState() const override;

  const std::string text;
  const std::function<void()> onComplete;
  const toolkit::Duration typingInterval;
  const double maxWidth;
  const std::shared_ptr<SpeechBubbleController> controller;
  const toolkit::Duration autoAdvanceDelay;
};

}  // namespace app
