/*
 * Runs a state's life cycle from its element. On first build it makes and starts the state, it
 * hands the state each new description, calls its build, and disposes it on unmount. A change of
 * dependencies is only flagged here; the state hears of it at its next build.
 */
#include "toolkit/widgets/framework/stateful_element.h"

#include "toolkit/foundation/report_sink.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace toolkit {

StatefulElement::~StatefulElement() = default;

void StatefulElement::firstBuild() {
  _state = static_cast<const StatefulWidget&>(widget()).createState();
  // Bound before initState, so setState and context already work there.
  _state->_element = this;
  _state->_widget = widgetRef();
  _state->initState();
  // Set only after initState returns; if initState throws, dispose is never called on unmount.
  _initialized = true;
  _state->didChangeDependencies();
  ComponentElement::firstBuild();
}

void StatefulElement::update(WidgetRef newWidget) {
  const WidgetRef oldWidget = widgetRef();
  ComponentElement::update(std::move(newWidget));
  // Set before didUpdateWidget, so widget() there is the new description and the argument is the
  // old one.
  _state->_widget = widgetRef();
  _state->didUpdateWidgetBase(*oldWidget);
  forceRebuild();
}

void StatefulElement::didChangeDependencies() {
  _dependenciesChanged = true;
  ComponentElement::didChangeDependencies();
}

WidgetRef StatefulElement::build() {
  if (_dependenciesChanged) {
    _dependenciesChanged = false;
    _state->didChangeDependencies();
    // The build below covers a setState made there.
    clearDirty();
  }
  // A mark the build itself makes waits for the next pass.
  setBuilding(true);
  try {
    WidgetRef built = _state->build(*this);
    setBuilding(false);
    return built;
  } catch (...) {
    setBuilding(false);
    throw;
  }
}

void StatefulElement::unmount() {
  // Children first, so their states are disposed before this one.
  unmountChildElement();
  if (_state) {
    if (_initialized) {
      runGuardedOnCurrent([this] { _state->dispose(); });
    }
    // Cleared even when never initialized, so mounted() turns false.
    _state->_element = nullptr;
  }
  ComponentElement::unmount();
}

}  // namespace toolkit
