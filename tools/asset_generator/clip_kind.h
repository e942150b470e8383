#pragma once

#include <string_view>

namespace asset_generator {

// The kinds of animation the clips show; each has its own pose function.
enum class ClipKind {
  breathe,
  blink,
  happy,
  excited,
  surprised,
  happySurprised,
  confused,
  sad,
  angry,
  celebratory,
  walk,
  walkBlink,
  walkLeft,
  run,
  runBlink,
  asleep,
  wakingUp,
  yawn,
  sleepyStand,
  nodding,
  eatingIdle,
  eatingSurprised,
  eatingBite,  // the character under its food (the first layer)
  eatingFood,  // the food alone, drawn over the character (the second layer)
  chewing,
  dance,
  bubbles,
  juggling,
  earFlap,
  ocarina,
  hackysack
};

// The kind of a clip by its name; "idle_1" and "idle_2" are the character's own two pieces.
// Throws std::runtime_error for a name it does not know, so a new clip cannot go undrawn.
ClipKind clipKindOf(std::string_view clip, ClipKind idle1, ClipKind idle2);

}  // namespace asset_generator
