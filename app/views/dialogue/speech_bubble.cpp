/*
 * Creates the bubble's state and defines the one box decoration and the one text style that every
 * bubble shares.
 */
#include "app/views/dialogue/speech_bubble.h"

#include "app/views/dialogue/speech_bubble_state.h"

namespace app {

std::shared_ptr<toolkit::StateBase> SpeechBubble::createState() const {
  return std::make_shared<SpeechBubbleState>();
}

const toolkit::BoxDecoration& SpeechBubble::decoration() {
  // A function-local static, built once on first use, so each call returns a reference to the same
  // object, which stays valid for the whole program.
  static const toolkit::BoxDecoration decoration{
      .color = toolkit::Color(0xF2FFFFFF),
      .border = toolkit::BoxBorder{.color = toolkit::Color(0xFF2D2D2D), .width = 3},
      .borderRadius = 18,
      .boxShadow = {toolkit::BoxShadow{
          .color = toolkit::Color(0x40000000), .offset = {0, 4}, .blurRadius = 12}}};
  return decoration;
}

const toolkit::TextStyle& SpeechBubble::textStyle() {
  // Built once, like the decoration, so changing it restyles every bubble.
  static const toolkit::TextStyle style{.color = toolkit::Color(0xFF2D2D2D),
                                        .fontFamily = "ComicNeue",
                                        .fontSize = 17,
                                        .fontWeight = toolkit::FontWeight::w800,
                                        .height = 1.3};
  return style;
}

}  // namespace app
