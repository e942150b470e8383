#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/animations/sprite_clip.h"

namespace asset_generator {

// Where a frame is first shown, walking the clip table in its order, each clip's intro, loop and
// outro in turn: the pose a frame must show follows from this place.
struct FrameRole {
  std::string clip;
  app::Segment segment = app::Segment::loop;
  int position = 0;     // index of the frame's first entry in its span
  int length = 1;       // entries in the span
  int ordinal = 0;      // index among the span's distinct frames, in order of first appearance
  int distinct = 1;     // distinct frames in the span
  int clipOrdinal = 0;  // the same over the clip's intro, loop and outro together
  int clipDistinct = 1;
  int startTick = 0;  // ticks of the span before the entry
  int spanTicks = 1;
  int hold = 1;

  // How far into its span the entry starts, from 0 up to (not including) 1.
  double timePhase() const { return static_cast<double>(startTick) / spanTicks; }
  double positionPhase() const { return static_cast<double>(position) / length; }
  double clipProgress() const { return static_cast<double>(clipOrdinal) / clipDistinct; }
};

// The role of every frame number from 0 to the highest one the table shows; frames that no clip
// shows have none.
std::vector<std::optional<FrameRole>> computeFrameRoles(const app::ClipTable& table);

}  // namespace asset_generator
