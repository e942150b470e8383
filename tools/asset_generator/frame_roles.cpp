/*
 * Works out, for every frame number a clip table shows, the first place where that frame appears
 * and how far into that place it sits. computeFrameRoles sizes the result from the highest frame
 * in any span. It then walks the table in its own order, and for each clip spansOf yields the
 * intro, loop and outro. The first span entry to reach a frame whose role is unset fixes that
 * role, so later entries and later clips never overwrite it. Negative frame numbers are skipped
 * and get no role.
 */
#include "frame_roles.h"

#include <algorithm>

namespace asset_generator {
namespace {

// The pointer refers into the clip's own span, so a NamedSpan is only usable while that clip
// lives.
struct NamedSpan {
  app::Segment segment;
  const app::FrameSpan* span;
};

// Lists the spans in playing order; intro and outro appear only when the clip has them, and the
// loop is always included.
std::vector<NamedSpan> spansOf(const app::SpriteClip& clip) {
  std::vector<NamedSpan> spans;
  if (clip.intro) {
    spans.push_back({app::Segment::intro, clip.intro.get()});
  }
  spans.push_back({app::Segment::loop, clip.loop.get()});
  if (clip.outro) {
    spans.push_back({app::Segment::outro, clip.outro.get()});
  }
  return spans;
}

// Distinct values in order of first appearance.
std::vector<int> distinctFrames(const std::vector<int>& frames) {
  std::vector<int> result;
  for (int frame : frames) {
    if (std::find(result.begin(), result.end(), frame) == result.end()) {
      result.push_back(frame);
    }
  }
  return result;
}

// Callers only look up values drawn from the same list, so the index found is always in range.
int indexOf(const std::vector<int>& values, int value) {
  return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
}

// Starts at 0, so even an empty table gives a result of one slot.
int highestFrame(const app::ClipTable& table) {
  int highest = 0;
  for (const auto& [name, clip] : table) {
    for (const NamedSpan& named : spansOf(clip)) {
      for (int frame : named.span->frames()) {
        highest = std::max(highest, frame);
      }
    }
  }
  return highest;
}

void assignClip(const std::string& name, const app::SpriteClip& clip,
                std::vector<std::optional<FrameRole>>& roles) {
  std::vector<int> clipFrames;
  for (const NamedSpan& named : spansOf(clip)) {
    clipFrames.insert(clipFrames.end(), named.span->frames().begin(), named.span->frames().end());
  }
  // Built before the per-span pass because clipOrdinal counts across the intro, loop and outro
  // together.
  const std::vector<int> clipDistinct = distinctFrames(clipFrames);
  for (const NamedSpan& named : spansOf(clip)) {
    const auto& frames = named.span->frames();
    const std::vector<int> spanDistinct = distinctFrames(frames);
    // Sums the holds of the entries before the current one; with holds 3, 2 and 4, the third entry
    // starts at tick 5.
    int tick = 0;
    for (std::size_t position = 0; position < frames.size(); ++position) {
      const int frame = frames[position];
      // Only a frame's first appearance sets a role. With frames {4, 7, 4}, frame 4 gets position
      // 0 and ordinal 0, frame 7 gets position 1 and ordinal 1, and the third entry is skipped.
      if (frame >= 0 && !roles[frame]) {
        roles[frame] = FrameRole{name,
                                 named.segment,
                                 static_cast<int>(position),
                                 static_cast<int>(frames.size()),
                                 indexOf(spanDistinct, frame),
                                 static_cast<int>(spanDistinct.size()),
                                 indexOf(clipDistinct, frame),
                                 static_cast<int>(clipDistinct.size()),
                                 tick,
                                 named.span->totalTicks(),
                                 named.span->holdAt(position)};
      }
      // Runs for skipped entries too, so startTick always counts every earlier entry of the span.
      tick += named.span->holdAt(position);
    }
  }
}

}  // namespace

std::vector<std::optional<FrameRole>> computeFrameRoles(const app::ClipTable& table) {
  // The +1 makes the highest frame a valid index.
  std::vector<std::optional<FrameRole>> roles(static_cast<std::size_t>(highestFrame(table)) + 1);
  for (const auto& [name, clip] : table) {
    assignClip(name, clip, roles);
  }
  return roles;
}

}  // namespace asset_generator
