/*
 * Implements the probe's state. Each life-cycle hook first appends "<name> <event>" to the shared
 * log, when one is set, and then runs the matching callback from the widget's options. build
 * counts itself and delegates to the builder, or falls back to an empty box.
 */
#include "tests/support/toolkit/probe.h"

#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {

std::shared_ptr<StateBase> Probe::createState() const {
  return std::make_shared<ProbeState>();
}

void ProbeState::write(const std::string& event) {
  // Without a log nothing is written, but callbacks and builds still run.
  if (widget().options().log) {
    widget().options().log->push_back(widget().options().name + " " + event);
  }
}

void ProbeState::initState() {
  write("initState");
  if (widget().options().onInit) {
    widget().options().onInit(*this);
  }
}

void ProbeState::didChangeDependencies() {
  write("didChangeDependencies");
  if (widget().options().onDependenciesChanged) {
    widget().options().onDependenciesChanged(*this);
  }
}

void ProbeState::didUpdateWidget(const Probe& oldWidget) {
  // The label comes from the replaced description, so the log shows which description was swapped
  // out.
  write("didUpdateWidget " + oldWidget.options().label);
}

WidgetRef ProbeState::build(BuildContext& context) {
  ++builds;
  write("build");
  if (widget().options().builder) {
    return widget().options().builder(context);
  }
  return SizedBox::make({});
}

void ProbeState::dispose() {
  write("dispose");
}

}  // namespace toolkit::testing
