/*
 * Maps a clip's name to the kind of pose that draws it. "idle_1" and "idle_2" resolve to the two
 * kinds the caller passes in for the character, and every other name is looked up in a fixed
 * table. Several spellings share a kind: for example, walking, walk, their _offset forms and
 * room_walk_right all draw ClipKind::walk. A name found in neither place makes the function throw
 * instead of returning a guess.
 */
#include "clip_kind.h"

#include <stdexcept>
#include <string>

namespace asset_generator {
namespace {

// Every clip field points at a string literal, so the rows stay valid for the whole run and the
// table can be constexpr.
struct NamedKind {
  std::string_view clip;
  ClipKind kind;
};

// The table is searched from top to bottom and the first match wins, but every name is unique, so
// row order does not change results. Dance, bubbles, juggling and earFlap have no row here and can
// be returned only as idle1 or idle2.
constexpr NamedKind kKinds[] = {
    {"default", ClipKind::breathe},
    {"default_blink", ClipKind::blink},
    {"happy", ClipKind::happy},
    {"excited", ClipKind::excited},
    {"surprised", ClipKind::surprised},
    {"happy_surprised", ClipKind::happySurprised},
    {"confused", ClipKind::confused},
    {"sad", ClipKind::sad},
    {"angry", ClipKind::angry},
    {"celebratory", ClipKind::celebratory},
    {"walking", ClipKind::walk},
    {"walk", ClipKind::walk},
    {"walking_offset", ClipKind::walk},
    {"walk_offset", ClipKind::walk},
    {"room_walk_right", ClipKind::walk},
    {"walking_blinking", ClipKind::walkBlink},
    {"walking_blinking_offset", ClipKind::walkBlink},
    {"walk_withblink", ClipKind::walkBlink},
    {"walk_withblink_offset", ClipKind::walkBlink},
    {"walking_left", ClipKind::walkLeft},
    {"walk_left", ClipKind::walkLeft},
    {"room_walk_left", ClipKind::walkLeft},
    {"running", ClipKind::run},
    {"run", ClipKind::run},
    {"running_offset", ClipKind::run},
    {"run_offset", ClipKind::run},
    {"running_blinking", ClipKind::runBlink},
    {"run_withblink", ClipKind::runBlink},
    {"asleep", ClipKind::asleep},
    {"waking_up", ClipKind::wakingUp},
    {"wakeup", ClipKind::wakingUp},
    {"drowsing", ClipKind::wakingUp},
    {"yawn", ClipKind::yawn},
    {"yawn_daytime", ClipKind::yawn},
    {"yawn_sleepy", ClipKind::yawn},
    {"default_sleepy", ClipKind::sleepyStand},
    {"sleepy", ClipKind::nodding},
    {"sleepy_loop", ClipKind::nodding},
    {"eating_idle", ClipKind::eatingIdle},
    {"eating_surprised", ClipKind::eatingSurprised},
    {"eating_layer_1", ClipKind::eatingBite},
    {"eating_layer_2", ClipKind::eatingFood},
    {"eating_chewing", ClipKind::chewing},
    {"chewing", ClipKind::chewing},
    {"ocarina", ClipKind::ocarina},
    {"hackysack", ClipKind::hackysack},
};

}  // namespace

// The two idle names are tested first because the table has no rows for them. The name is copied
// into a std::string only to build the exception message.
ClipKind clipKindOf(std::string_view clip, ClipKind idle1, ClipKind idle2) {
  if (clip == "idle_1") {
    return idle1;
  }
  if (clip == "idle_2") {
    return idle2;
  }
  for (const NamedKind& named : kKinds) {
    if (named.clip == clip) {
      return named.kind;
    }
  }
  throw std::runtime_error("no pose is drawn for the clip " + std::string(clip));
}

}  // namespace asset_generator
