/*
 * Builds and checks frame spans and turns clips, clip tables and the two enums into text. The
 * constructor rejects an empty span, or a hold count that differs from the frame count, so every
 * later accessor can index holds by frame position. makeSpan hands each span out as a shared const
 * pointer that clips and tables share.
 */
#include "app/core/animations/sprite_clip.h"

#include <numeric>

#include "toolkit/foundation/errors.h"

namespace app {

FrameSpan::FrameSpan(std::vector<int> frames, std::vector<int> holds)
    : _frames(std::move(frames)), _holds(std::move(holds)) {
  // Checked before the lengths, so an empty span reports the missing frame rather than a count
  // mismatch.
  if (_frames.empty()) {
    throw toolkit::ArgumentError("FrameSpan needs at least one frame");
  }
  if (_holds.size() != _frames.size()) {
    throw toolkit::ArgumentError(
        "FrameSpan needs one hold per frame: " + std::to_string(_frames.size()) + " frames, " +
        std::to_string(_holds.size()) + " holds");
  }
}

// The vector is indexed without a check, so position must be below length().
int FrameSpan::holdAt(std::size_t position) const {
  const int hold = _holds[position];
  return hold <= 0 ? 1 : hold;
}

// Holds {2, 0, -3} give 2 + 1 + 1 = 4 ticks.
int FrameSpan::totalTicks() const {
  int total = 0;
  for (std::size_t i = 0; i < _holds.size(); ++i) {
    total += holdAt(i);
  }
  return total;
}

FrameSpanRef makeSpan(std::vector<int> frames, std::vector<int> holds) {
  return std::make_shared<const FrameSpan>(std::move(frames), std::move(holds));
}

std::string toString(ExitPolicy policy) {
  switch (policy) {
    case ExitPolicy::immediate:
      return "ExitPolicy.immediate";
    case ExitPolicy::finishFrame:
      return "ExitPolicy.finishFrame";
    case ExitPolicy::playOutro:
      return "ExitPolicy.playOutro";
  }
  // Reached only for a value cast from outside the enumerators.
  return "ExitPolicy.?";
}

std::string toString(Segment segment) {
  switch (segment) {
    case Segment::intro:
      return "Segment.intro";
    case Segment::loop:
      return "Segment.loop";
    case Segment::outro:
      return "Segment.outro";
    case Segment::none:
      return "Segment.none";
  }
  return "Segment.?";
}

namespace {
// A null span, allowed for intro and outro, prints as none.
std::string spanText(const FrameSpanRef& span) {
  return span ? std::to_string(span->length()) + " frames" : "none";
}
}  // namespace

std::string toString(const SpriteClip& clip) {
  return "SpriteClip(intro: " + spanText(clip.intro) + ", loop: " + spanText(clip.loop) +
         ", outro: " + spanText(clip.outro) + ")";
}

std::string toString(const ClipTable& table) {
  std::string text = "{";
  bool first = true;
  for (const auto& [name, clip] : table) {
    if (!first) {
      text += ", ";
    }
    first = false;
    text += name + ": " + toString(clip);
  }
  return text + "}";
}

}  // namespace app
