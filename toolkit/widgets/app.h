#pragma once

#include <memory>

#include "toolkit/widgets/framework/state.h"
#include "toolkit/widgets/framework/stateful_widget.h"
#include "toolkit/widgets/theme/theme_data.h"

namespace toolkit {

class PageRoute;

// The application root: a theme and one page, shown on a page route with no navigation. The
// page lies on the theme's scaffold background colour, over its canvas colour; both may be
// fully transparent.
class App final : public StatefulWidget {
 public:
  struct Options {
    KeyRef key;
    ThemeData theme;
    WidgetRef home;
  };
  explicit App(Options options)
      : StatefulWidget(std::move(options.key)),
        _theme(std::move(options.theme)),
        _home(std::move(options.home)) {}
  static WidgetRef make(Options options) { return std::make_shared<const App>(std::move(options)); }

  const ThemeData& theme() const { return _theme; }
  const WidgetRef& home() const { return _home; }
  std::shared_ptr<StateBase> createState() const override;

 private:
  ThemeData _theme;
  WidgetRef _home;
};

// Keeps the one page route for the application's life.
class AppState final : public State<App> {
 public:
  const std::shared_ptr<PageRoute>& route() const { return _route; }

 protected:
  void initState() override;
  WidgetRef build(BuildContext& context) override;

 private:
  std::shared_ptr<PageRoute> _route;
};

}  // namespace toolkit
