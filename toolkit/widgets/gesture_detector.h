#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/gestures/drag_start_details.h"
#include "toolkit/rendering/hit_test_behavior.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace toolkit {

class PanGestureRecognizer;
class TapGestureRecognizer;

// Recognises taps and drags on its child. Nested detectors compete for each press: a press
// released without moving past the touch slop is a tap of the innermost detector that wants
// taps; one that moves further is a drag of the detector that wants drags, and no tap. The
// default behaviour is translucent without a child and defers to the child with one.
class GestureDetector final : public StatefulWidget {
 public:
  struct Options {
    KeyRef key;
    std::function<void()> onTap;
    std::function<void(const DragStartDetails&)> onPanStart;
    std::optional<HitTestBehavior> behavior;
    WidgetRef child;
  };
  explicit GestureDetector(Options options)
      : StatefulWidget(std::move(options.key)),
        _onTap(std::move(options.onTap)),
        _onPanStart(std::move(options.onPanStart)),
        _behavior(options.behavior),
        _child(std::move(options.child)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const GestureDetector>(std::move(options));
  }

  const std::function<void()>& onTap() const { return _onTap; }
  const std::function<void(const DragStartDetails&)>& onPanStart() const { return _onPanStart; }
  HitTestBehavior behavior() const;
  const WidgetRef& child() const { return _child; }
  std::shared_ptr<StateBase> createState() const override;

 private:
  std::function<void()> _onTap;
  std::function<void(const DragStartDetails&)> _onPanStart;
  std::optional<HitTestBehavior> _behavior;
  WidgetRef _child;
};

// Owns the detector's recognizers: one per kind of gesture it is asked for.
class GestureDetectorState final : public State<GestureDetector> {
 public:
  ~GestureDetectorState() override;

 protected:
  void initState() override;
  void didUpdateWidget(const GestureDetector& oldWidget) override;
  WidgetRef build(BuildContext& context) override;
  void dispose() override;

 private:
  void syncRecognizers();

  std::shared_ptr<TapGestureRecognizer> _tap;
  std::shared_ptr<PanGestureRecognizer> _pan;
};

}  // namespace toolkit
