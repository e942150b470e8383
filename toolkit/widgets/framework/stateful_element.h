/*
 * Declares the element that owns a state object and drives its life cycle.
 */
#pragma once

#include "toolkit/widgets/framework/component_element.h"

namespace toolkit {

class StateBase;

class StatefulElement final : public ComponentElement {
 public:
  StatefulElement() = default;
  ~StatefulElement() override;

  StateBase* state() const { return _state.get(); }
  void update(WidgetRef newWidget) override;
  void unmount() override;
  void didChangeDependencies() override;

 protected:
  void firstBuild() override;
  WidgetRef build() override;

 private:
  std::shared_ptr<StateBase> _state;
  // True once initState returned; only then does unmount call dispose.
  bool _initialized = false;
  // Set by didChangeDependencies, consumed by the next build.
  bool _dependenciesChanged = false;
};

}  // namespace toolkit
