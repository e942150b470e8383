#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/animations/flow_machine.h"

namespace app::testing {

// Test double of a flow action: plays an optional clip, hands out a `done` the test completes
// or fails, and records its starts and cancels (and whether the sprite still played at cancel).
class ScriptedAction final : public FlowAction {
 public:
  explicit ScriptedAction(std::string clip = "") : _clip(std::move(clip)) {}

  FlowHandle start(const FlowContext& context) const override {
    ++starts;
    contexts.push_back(context);
    if (!_clip.empty()) {
      context.controller->play(_clip, PlayOptions{context.speed, ExitPolicy::playOutro});
    }
    dones.emplace_back();
    return FlowHandle{dones.back().future(), [this, controller = context.controller] {
                        ++cancels;
                        spriteActiveAtCancel.push_back(controller->isActive());
                      }};
  }

  void completeLast() const { dones.back().complete(); }
  void failLast(std::exception_ptr error) const { dones.back().completeError(std::move(error)); }

  mutable int starts = 0;
  mutable int cancels = 0;
  mutable std::vector<bool> spriteActiveAtCancel;
  mutable std::vector<toolkit::Completer<void>> dones;
  mutable std::vector<FlowContext> contexts;

 private:
  std::string _clip;
};

inline std::shared_ptr<ScriptedAction> scripted(std::string clip = "") {
  return std::make_shared<ScriptedAction>(std::move(clip));
}

inline FlowMachineRef machine(std::string initial,
                              std::initializer_list<std::pair<std::string, StateDef>> states) {
  toolkit::OrderedMap<std::string, StateDef> map;
  for (const auto& [name, state] : states) {
    map.set(name, state);
  }
  return std::make_shared<FlowMachine>(std::move(initial), std::move(map));
}

}  // namespace app::testing
