/*
 * Appends a hit box to the path as a weak reference taken from the box itself.
 */
#include "toolkit/rendering/hit_test_result.h"

#include "toolkit/rendering/render_box.h"

namespace toolkit {

void HitTestResult::add(RenderBox& target) {
  _path.push_back({target.weak_from_this()});
}

}  // namespace toolkit
