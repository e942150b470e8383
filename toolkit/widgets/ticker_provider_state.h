#pragma once

#include "toolkit/scheduler/ticker.h"
#include "toolkit/widgets/framework/build_owner.h"
#include "toolkit/widgets/framework/state.h"

namespace toolkit {

// A state that is the tick source of its animations: its tickers run on its view's frames.
// Whoever takes a ticker owns it and disposes it, by the state's `dispose` at the latest.
template <typename W>
class TickerProviderState : public State<W>, public TickSource {
 public:
  // Fails with a state error when the state is not mounted.
  std::unique_ptr<Ticker> createTicker(TickCallback onTick) override {
    return std::make_unique<FrameTicker>(this->context().owner().frameScheduler(),
                                         std::move(onTick));
  }
};

}  // namespace toolkit
