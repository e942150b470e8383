#include "app/views/dialogue/bubble_text.h"

#include "toolkit/widgets/rich_text.h"

namespace app {

toolkit::WidgetRef BubbleText::build(toolkit::BuildContext& context) const {
  (void)context;
  // A typed part that is not the start of the text shows nothing yet rather than other words.
  const std::size_t visible = text.starts_with(typed) ? typed.size() : 0;
  return toolkit::RichText::make(
      {.style = style,
       .spans = {{.text = text.substr(0, visible)},
                 {.text = text.substr(visible), .color = toolkit::Color(0x00000000)}}});
}

}  // namespace app
