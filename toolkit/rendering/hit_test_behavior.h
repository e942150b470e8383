#pragma once

namespace toolkit {

// How a box that listens to pointers takes part in hit testing.
enum class HitTestBehavior {
  // Hit only where a child is hit.
  deferToChild,
  // Hit over its whole area; boxes behind it are not reached.
  opaque,
  // Hit where a child is hit, and also receives events over its whole area while boxes behind
  // it are reached too.
  translucent,
};

}  // namespace toolkit
