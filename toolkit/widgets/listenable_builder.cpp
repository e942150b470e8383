/*
 * Keeps one subscription to the description's notifier and marks the state for rebuild on each
 * notification; build only calls the description's builder. The subscription moves only when a new
 * description holds a different notifier pointer, and it is cancelled on dispose.
 */
#include "toolkit/widgets/listenable_builder.h"

#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"

namespace toolkit {

std::shared_ptr<StateBase> ListenableBuilder::createState() const {
  return std::make_shared<ListenableBuilderState>();
}

void ListenableBuilderState::initState() {
  listen();
}

void ListenableBuilderState::didUpdateWidget(const ListenableBuilder& oldWidget) {
  if (oldWidget.listenable() != widget().listenable()) {
    stopListening();
    listen();
  }
}

WidgetRef ListenableBuilderState::build(BuildContext& context) {
  return widget().builder()(context);
}

void ListenableBuilderState::dispose() {
  stopListening();
}

void ListenableBuilderState::listen() {
  _listening = widget().listenable();
  if (!_listening) {
    return;
  }
  _subscription = _listening->addListener(
      weakCallback(weakSelf(*this), [](ListenableBuilderState& self) { self.setState(); }));
}

void ListenableBuilderState::stopListening() {
  if (_listening) {
    _subscription.cancel();
    _listening.reset();
  }
}

}  // namespace toolkit
