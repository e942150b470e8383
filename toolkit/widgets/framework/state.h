#pragma once

#include <functional>
#include <memory>

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/widget.h"

namespace toolkit {

class StatefulElement;

// The long-lived part of a stateful description. Its life cycle, in order: `initState` once,
// `didChangeDependencies` right after and whenever an inherited description it depends on
// changes, `didUpdateWidget` with the old description whenever a new one arrives, `build`
// whenever it is dirty, and `dispose` once when its place leaves the tree (after its children's
// states were disposed). `mounted` holds from before `initState` until after `dispose`.
//
// A state is shared: a continuation that outlives the view may keep it alive, finds it no longer
// mounted, and may still call it; `setState` then only runs the change.
class StateBase : public std::enable_shared_from_this<StateBase> {
 public:
  StateBase() = default;
  virtual ~StateBase();
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;

  bool mounted() const { return _element != nullptr; }
  // Fails with a state error once the state is no longer mounted.
  BuildContext& context() const;
  // Runs `change`, then marks the state's place dirty so that the next frame rebuilds it.
  // Allowed from `initState` on; while the state is being made it only marks.
  void setState(const std::function<void()>& change = {});

 protected:
  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual WidgetRef build(BuildContext& context) = 0;
  virtual void dispose() {}
  const WidgetRef& widgetBase() const { return _widget; }

 private:
  friend class StatefulElement;
  virtual void didUpdateWidgetBase(const Widget& oldWidget) = 0;

  StatefulElement* _element = nullptr;
  WidgetRef _widget;
};

// The state of description type W: `widget()` is the current description.
template <typename W>
class State : public StateBase {
 public:
  const W& widget() const { return static_cast<const W&>(*widgetBase()); }
  std::shared_ptr<const W> widgetRef() const {
    return std::static_pointer_cast<const W>(widgetBase());
  }

 protected:
  virtual void didUpdateWidget(const W& oldWidget) { (void)oldWidget; }

 private:
  void didUpdateWidgetBase(const Widget& oldWidget) final {
    didUpdateWidget(static_cast<const W&>(oldWidget));
  }
};

}  // namespace toolkit
