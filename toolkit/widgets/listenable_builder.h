/*
 * Declares a stateful description that carries a notifier and a builder, and a state that
 * subscribes to that notifier and runs the builder again whenever it is notified.
 */
#pragma once

#include <functional>
#include <memory>

#include "toolkit/foundation/notifier.h"
#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace toolkit {

// Rebuilds its part of the tree, and only that, at every notification of a notifier.
class ListenableBuilder final : public StatefulWidget {
 public:
  using Builder = std::function<WidgetRef(BuildContext& context)>;
  struct Options {
    KeyRef key;
    std::shared_ptr<Notifier> listenable;
    Builder builder;
  };
  explicit ListenableBuilder(Options options)
      : StatefulWidget(std::move(options.key)),
        _listenable(std::move(options.listenable)),
        _builder(std::move(options.builder)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const ListenableBuilder>(std::move(options));
  }

  const std::shared_ptr<Notifier>& listenable() const { return _listenable; }
  const Builder& builder() const { return _builder; }
  std::shared_ptr<StateBase> createState() const override;

 private:
  std::shared_ptr<Notifier> _listenable;
  Builder _builder;
};

// Keeps the notifier it subscribed to apart from the description, so it can cancel the
// subscription when the description's notifier changes or the state is disposed.
class ListenableBuilderState final : public State<ListenableBuilder> {
 protected:
  void initState() override;
  void didUpdateWidget(const ListenableBuilder& oldWidget) override;
  WidgetRef build(BuildContext& context) override;
  void dispose() override;

 private:
  void listen();
  void stopListening();

  // Null when no subscription is held; stopListening cancels only while it is set.
  std::shared_ptr<Notifier> _listening;
  Subscription _subscription;
};

}  // namespace toolkit
