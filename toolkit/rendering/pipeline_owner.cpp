/*
 * Collects weak references to the nodes that asked for layout or paint, and hands them out sorted
 * by depth. Each schedule call also runs the visual-update callback. flushLayout repeats until the
 * layout list stays empty, since laying out one boundary can schedule more.
 */
#include "toolkit/rendering/pipeline_owner.h"

#include <algorithm>

#include "toolkit/foundation/report_sink.h"
#include "toolkit/rendering/render_box.h"

namespace toolkit {

PipelineOwner::PipelineOwner(std::function<void()> onNeedVisualUpdate)
    : _onNeedVisualUpdate(std::move(onNeedVisualUpdate)) {}

void PipelineOwner::setRoot(RenderBox& root) {
  root.markAsRoot();
  root.attach(*this);
  scheduleLayout(root);
  schedulePaint(root);
}

void PipelineOwner::scheduleLayout(RenderBox& node) {
  _nodesNeedingLayout.push_back(node.weak_from_this());
  if (_onNeedVisualUpdate) {
    _onNeedVisualUpdate();
  }
}

void PipelineOwner::schedulePaint(RenderBox& node) {
  _nodesNeedingPaint.push_back(node.weak_from_this());
  if (_onNeedVisualUpdate) {
    _onNeedVisualUpdate();
  }
}

std::vector<std::shared_ptr<RenderBox>> PipelineOwner::takeLive(
    std::vector<std::weak_ptr<RenderBox>>& nodes) {
  std::vector<std::shared_ptr<RenderBox>> live;
  for (auto& weak : nodes) {
    // A node that was destroyed, or that now belongs to another owner, is dropped here.
    if (auto node = weak.lock(); node && node->owner() == this) {
      live.push_back(std::move(node));
    }
  }
  nodes.clear();
  // Sorting shallowest first lets an ancestor's layout settle a descendant before the descendant's
  // own entry is reached.
  std::stable_sort(live.begin(), live.end(),
                   [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
  live.erase(std::unique(live.begin(), live.end()), live.end());
  return live;
}

void PipelineOwner::flushLayout() {
  while (!_nodesNeedingLayout.empty()) {
    for (const auto& node : takeLive(_nodesNeedingLayout)) {
      // A node already laid out in this pass by a shallower boundary, or detached by one, is
      // skipped.
      if (node->needsLayout() && node->owner() == this) {
        // layoutAgain clears the subtree's marks and rethrows, and the guard receives the failure,
        // so the remaining nodes of the list are still laid out.
        runGuardedOnCurrent([&node] { node->layoutAgain(); });
      }
    }
  }
}

std::vector<std::shared_ptr<RenderBox>> PipelineOwner::takeNodesNeedingPaint() {
  return takeLive(_nodesNeedingPaint);
}

}  // namespace toolkit
