#pragma once

#include <memory>
#include <vector>

#include "toolkit/foundation/geometry.h"

namespace toolkit {

class RenderBox;

// One box hit by a pointer: held weakly, since the tree may change before the pointer's
// sequence ends.
struct HitTestEntry {
  std::weak_ptr<RenderBox> target;
};

// The boxes under a pointer, the innermost first.
class HitTestResult {
 public:
  void add(RenderBox& target);
  // Tests a child placed at `childOffset`, with the position moved into its coordinates.
  template <typename HitTest>
  bool addWithOffset(Offset childOffset, Offset position, HitTest&& hitTest) {
    return hitTest(*this, position - childOffset);
  }
  const std::vector<HitTestEntry>& path() const { return _path; }

 private:
  std::vector<HitTestEntry> _path;
};

}  // namespace toolkit
