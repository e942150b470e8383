#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

class RenderBox;

// The render tree's lists of work for the next frame: the relayout boundaries to lay out and the
// repaint boundaries to re-render. Entries are weak: a node that left the tree meanwhile is
// skipped.
class PipelineOwner {
 public:
  // `onNeedVisualUpdate` runs whenever new work arrives (the view root asks for a frame).
  explicit PipelineOwner(std::function<void()> onNeedVisualUpdate);
  PipelineOwner(const PipelineOwner&) = delete;
  PipelineOwner& operator=(const PipelineOwner&) = delete;

  // Attaches the root; it is laid out and painted in the next frame.
  void setRoot(RenderBox& root);
  void scheduleLayout(RenderBox& node);
  void schedulePaint(RenderBox& node);

  // Lays out every relayout boundary that needs it, shallowest first. A failed layout is
  // reported as uncaught; the boundary is tried again once something under it is marked.
  void flushLayout();
  // The repaint boundaries that need painting, shallowest first; the list is emptied.
  std::vector<std::shared_ptr<RenderBox>> takeNodesNeedingPaint();
  bool hasLayoutWork() const { return !_nodesNeedingLayout.empty(); }
  bool hasPaintWork() const { return !_nodesNeedingPaint.empty(); }

 private:
  std::vector<std::shared_ptr<RenderBox>> takeLive(std::vector<std::weak_ptr<RenderBox>>& nodes);

  std::function<void()> _onNeedVisualUpdate;
  std::vector<std::weak_ptr<RenderBox>> _nodesNeedingLayout;
  std::vector<std::weak_ptr<RenderBox>> _nodesNeedingPaint;
};

}  // namespace toolkit
