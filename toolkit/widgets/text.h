/*
 * Declares a stateless widget holding a string and a style, made through Options or make and built
 * into rich text.
 */
#pragma once

#include <string>

#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework/stateless_widget.h"

namespace toolkit {

// Plain text in one style.
class Text final : public StatelessWidget {
 public:
  struct Options {
    KeyRef key;
    std::string text;
    TextStyle style;
  };
  // The text and style are moved out of the by-value Options, so the caller's own Options stay
  // untouched.
  explicit Text(Options options)
      : StatelessWidget(std::move(options.key)),
        _text(std::move(options.text)),
        _style(std::move(options.style)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Text>(std::move(options));
  }

  const std::string& text() const { return _text; }
  const TextStyle& style() const { return _style; }
  // Builds a new RichText on each call rather than keeping one.
  WidgetRef build(BuildContext& context) const override;

 private:
  std::string _text;
  TextStyle _style;
};

}  // namespace toolkit
