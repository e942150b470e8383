/*
 * Builds the text as a RichText holding one span, styled by the widget's style.
 */
#include "toolkit/widgets/text.h"

#include "toolkit/widgets/rich_text.h"

namespace toolkit {

WidgetRef Text::build(BuildContext& context) const {
  (void)context;
  return RichText::make({.style = _style, .spans = {TextSpan{_text, std::nullopt}}});
}

}  // namespace toolkit
