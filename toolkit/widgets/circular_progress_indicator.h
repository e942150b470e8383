#pragma once

#include <memory>
#include <optional>

#include "toolkit/foundation/color.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/widgets/framework/stateful_widget.h"
#include "toolkit/widgets/ticker_provider_state.h"

namespace toolkit {

// A spinning arc that says something is on its way: at least 36 × 36, in the theme's primary
// colour unless given one. It asks for a frame at every display frame while it is shown.
class CircularProgressIndicator final : public StatefulWidget {
 public:
  struct Options {
    KeyRef key;
    std::optional<Color> color;
    double strokeWidth = 4;
  };
  explicit CircularProgressIndicator(Options options)
      : StatefulWidget(std::move(options.key)),
        _color(options.color),
        _strokeWidth(options.strokeWidth) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const CircularProgressIndicator>(std::move(options));
  }
  static WidgetRef make();

  std::optional<Color> color() const { return _color; }
  double strokeWidth() const { return _strokeWidth; }
  std::shared_ptr<StateBase> createState() const override;

  // One turn of the arc takes this long.
  static constexpr Duration kPeriod = milliseconds(1000);

 private:
  std::optional<Color> _color;
  double _strokeWidth;
};

class CircularProgressIndicatorState final : public TickerProviderState<CircularProgressIndicator> {
 public:
  ~CircularProgressIndicatorState() override;
  Duration elapsed() const { return _elapsed; }

 protected:
  void initState() override;
  WidgetRef build(BuildContext& context) override;
  void dispose() override;

 private:
  std::unique_ptr<Ticker> _ticker;
  Duration _elapsed{0};
};

}  // namespace toolkit
