#include "toolkit/widgets/listenable_builder.h"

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
  std::weak_ptr<StateBase> weak = weak_from_this();
  _subscription = _listening->addListener([weak] {
    if (auto self = weak.lock()) {
      self->setState();
    }
  });
}

void ListenableBuilderState::stopListening() {
  if (_listening) {
    _subscription.cancel();
    _listening.reset();
  }
}

}  // namespace toolkit
