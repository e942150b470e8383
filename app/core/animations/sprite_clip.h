#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/foundation/ordered_map.h"

namespace app {

// A run of atlas frames, each with a hold in animation ticks (a hold of 0 or less counts as 1).
// Immutable and shared by reference. Never empty, and `holds` is exactly as long as `frames`:
// anything else is rejected with an argument error when the span is made.
class FrameSpan {
 public:
  FrameSpan(std::vector<int> frames, std::vector<int> holds);

  const std::vector<int>& frames() const { return _frames; }
  const std::vector<int>& holds() const { return _holds; }
  std::size_t length() const { return _frames.size(); }
  // The hold of the frame at `position`, at least 1.
  int holdAt(std::size_t position) const;
  // How many ticks the span lasts, with every hold counted as at least 1.
  int totalTicks() const;

 private:
  std::vector<int> _frames;
  std::vector<int> _holds;
};

using FrameSpanRef = std::shared_ptr<const FrameSpan>;

FrameSpanRef makeSpan(std::vector<int> frames, std::vector<int> holds);

// Up to three spans of one clip: an optional intro shown once, the loop repeated, an optional
// outro shown once when the clip is ended under `ExitPolicy::playOutro`.
struct SpriteClip {
  FrameSpanRef intro;  // may be null
  FrameSpanRef loop;   // never null
  FrameSpanRef outro;  // may be null
};

// A character's clips by name; built once, never changed, shared by every sheet of the character.
using ClipTable = toolkit::OrderedMap<std::string, SpriteClip>;
using ClipTableRef = std::shared_ptr<const ClipTable>;

// How an exit request ends the current clip.
enum class ExitPolicy { immediate, finishFrame, playOutro };

struct PlayOptions {
  double speed = 1.0;
  ExitPolicy exitPolicy = ExitPolicy::playOutro;

  PlayOptions copyWith(double newSpeed) const { return PlayOptions{newSpeed, exitPolicy}; }
};

// The span an animator shows; `none` while no clip plays.
enum class Segment { intro, loop, outro, none };

std::string toString(ExitPolicy policy);
std::string toString(Segment segment);
// "SpriteClip(intro: 3 frames, loop: 2 frames, outro: none)": the text form used inside a
// sheet spec's text.
std::string toString(const SpriteClip& clip);
// "{default: SpriteClip(...), ...}" in table order.
std::string toString(const ClipTable& table);

}  // namespace app
