#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/foundation/geometry.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/rendering/parent_data.h"

namespace toolkit {

class HitTestResult;
class Layer;
class PaintingContext;
class PipelineOwner;
struct PointerEvent;

enum class ParentUsesSize { no, yes };

// A node of the render tree: laid out by its parent with box constraints, painted at an offset
// in logical pixels, hit-tested at a position in its own coordinates. Render objects are owned
// by their elements (shared, so that hit-test paths and the pipeline's lists hold them weakly);
// a parent refers to its children without owning them.
//
// Layout is lazy: `markNeedsLayout` climbs to the nearest relayout boundary (a node whose size
// its parent does not read, or whose constraints are tight), and the layout phase lays out only
// those. Painting is cached per repaint boundary: `markNeedsPaint` climbs to the nearest one, and
// the paint phase re-renders only those layers.
class RenderBox : public std::enable_shared_from_this<RenderBox> {
 public:
  RenderBox() = default;
  virtual ~RenderBox();
  RenderBox(const RenderBox&) = delete;
  RenderBox& operator=(const RenderBox&) = delete;

  RenderBox* parent() const { return _parent; }
  int depth() const { return _depth; }
  PipelineOwner* owner() const { return _owner; }
  bool attached() const { return _owner != nullptr; }
  virtual void visitChildren(const std::function<void(RenderBox&)>& visitor) const;
  void attach(PipelineOwner& owner);
  void detach();

  ParentData* parentData() const { return _parentData.get(); }
  template <typename T>
  T& ensureParentData() {
    if (auto* existing = dynamic_cast<T*>(_parentData.get())) {
      return *existing;
    }
    auto created = std::make_unique<T>();
    T& result = *created;
    _parentData = std::move(created);
    return result;
  }
  // Where the parent placed this box, in the parent's coordinates.
  Offset offset() const { return _offset; }
  void setOffset(Offset offset) { _offset = offset; }

  void layout(const BoxConstraints& constraints,
              ParentUsesSize parentUsesSize = ParentUsesSize::no);
  const BoxConstraints& constraints() const { return _constraints; }
  Size size() const { return _size; }
  bool hasSize() const { return _hasSize; }
  bool needsLayout() const { return _needsLayout; }
  void markNeedsLayout();

  // A repaint boundary paints into a layer of its own, re-rendered only when something inside
  // it changed; constant for the life of the object.
  virtual bool isRepaintBoundary() const { return false; }
  bool needsPaint() const { return _needsPaint; }
  void markNeedsPaint();
  // Paints this box with its top-left corner at `offset` (view coordinates, logical pixels).
  virtual void paint(PaintingContext& context, Offset offset);
  // A repaint boundary's layer once it has been painted, and where it was painted.
  const std::shared_ptr<Layer>& layer() const { return _layer; }
  std::optional<Offset> layerOrigin() const;

  // Adds this box and the hit boxes under it to `result` when `position` (own coordinates) hits.
  virtual bool hitTest(HitTestResult& result, Offset position);
  // Pointer events of a sequence that started with a hit on this box, in view coordinates.
  virtual void handleEvent(const PointerEvent& event);
  // Whether a child may be hit outside this box's bounds: true for an unclipped stack, and for
  // a box whose only child is one.
  virtual bool hitTestsOutsideBounds() const { return false; }

 protected:
  virtual void performLayout() = 0;
  void setSize(Size size);
  virtual bool hitTestSelf(Offset position);
  virtual bool hitTestChildren(HitTestResult& result, Offset position);
  bool hitTestChild(RenderBox& child, HitTestResult& result, Offset position);

  virtual void setupParentData(RenderBox& child);
  void adoptChild(RenderBox& child);
  void dropChild(RenderBox& child);
  // Sets up a root: laid out and painted from the first frame on.
  void markAsRoot();

 private:
  friend class PaintingContext;
  friend class PipelineOwner;
  void redepth(int depth);
  void layoutAgain();
  void clearLayoutMarksBelow();

  RenderBox* _parent = nullptr;
  PipelineOwner* _owner = nullptr;
  int _depth = 0;
  std::unique_ptr<ParentData> _parentData;
  Offset _offset;
  BoxConstraints _constraints;
  Size _size;
  bool _hasSize = false;
  bool _needsLayout = true;
  bool _isRelayoutBoundary = false;
  bool _needsPaint = true;
  std::shared_ptr<Layer> _layer;
};

}  // namespace toolkit
