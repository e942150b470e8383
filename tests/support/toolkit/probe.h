#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_widget.h"
#include "toolkit/widgets/framework/stateless_widget.h"

namespace toolkit::testing {

// What probes write: "<name> initState", "<name> didChangeDependencies",
// "<name> didUpdateWidget <old label>", "<name> build", "<name> dispose".
using ProbeLog = std::shared_ptr<std::vector<std::string>>;
inline ProbeLog makeProbeLog() {
  return std::make_shared<std::vector<std::string>>();
}

// A stateful view that writes its life cycle to a log and builds what its builder returns
// (an empty box without one). `label` tells descriptions apart in the log.
class Probe final : public StatefulWidget {
 public:
  using Builder = std::function<WidgetRef(BuildContext&)>;
  struct Options {
    KeyRef key;
    std::string name;
    std::string label;
    ProbeLog log;
    Builder builder;
    // Runs at the end of initState (a setState, say).
    std::function<void(StateBase&)> onInit;
    // Runs at the end of didChangeDependencies.
    std::function<void(StateBase&)> onDependenciesChanged;
  };
  explicit Probe(Options options) : StatefulWidget(options.key), _options(std::move(options)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Probe>(std::move(options));
  }

  const Options& options() const { return _options; }
  std::shared_ptr<StateBase> createState() const override;

 private:
  Options _options;
};

class ProbeState final : public State<Probe> {
 public:
  int builds = 0;
  int counter = 0;

 protected:
  void initState() override;
  void didChangeDependencies() override;
  void didUpdateWidget(const Probe& oldWidget) override;
  WidgetRef build(BuildContext& context) override;
  void dispose() override;

 private:
  void write(const std::string& event);
};

// A stateless view built by a function.
class TestBuilder final : public StatelessWidget {
 public:
  using Builder = std::function<WidgetRef(BuildContext&)>;
  explicit TestBuilder(Builder builder, KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), _builder(std::move(builder)) {}
  static WidgetRef make(Builder builder, KeyRef key = nullptr) {
    return std::make_shared<const TestBuilder>(std::move(builder), std::move(key));
  }
  WidgetRef build(BuildContext& context) const override { return _builder(context); }

 private:
  Builder _builder;
};

}  // namespace toolkit::testing
