/*
 * Checks that App builds its home page on a page route under the theme it is given, that a fully
 * transparent theme paints nothing, and what a default ThemeData holds. The home builder records
 * the enclosing ModalRoute and the theme's error colour each time it builds. The test compares
 * these records across two pumps with different home widgets.
 */
#include "toolkit/widgets/app.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/routes/modal_route.h"
#include "toolkit/widgets/routes/page_route.h"
#include "toolkit/widgets/theme/theme.h"

namespace toolkit::testing {
namespace {

// Clears the surface, scaffold background and canvas colours so that any opaque pixel in a frame
// would show up. The error colour is set explicitly so the first test can see that this theme
// reached the page.
ThemeData transparentTheme() {
  ThemeData theme;
  theme.colorScheme.surface = Color(0x00000000);
  theme.colorScheme.error = Color(0xFFB00020);
  theme.scaffoldBackgroundColor = Color(0x00000000);
  theme.canvasColor = Color(0x00000000);
  return theme;
}

TEST(AppTest, ShowsItsPageOnOnePageRouteWithItsTheme) {
  ViewTester tester({.size = {30, 30}});
  std::vector<std::shared_ptr<ModalRoute>> routes;
  Color error;
  auto home = [&](const std::string& label) {
    return Probe::make({.label = label, .builder = [&](BuildContext& context) {
                          routes.push_back(ModalRoute::of(context));
                          error = Theme::of(context).colorScheme.error;
                          return Probe::make({});
                        }});
  };
  // Each pump builds the home once and appends its route, so two pumps give two entries; the
  // second App differs only in its home's label.
  tester.pumpWidget(App::make({.theme = transparentTheme(), .home = home("first")}));
  tester.pumpWidget(App::make({.theme = transparentTheme(), .home = home("second")}));
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<PageRoute>(routes[0]), nullptr);
  // The same route object on both builds means the second App updated the existing page rather
  // than pushing a new one.
  EXPECT_EQ(routes[0], routes[1]);
  EXPECT_EQ(error, Color(0xFFB00020));
}

TEST(AppTest, ATransparentThemeLeavesTheWindowClear) {
  ViewTester tester({.size = {30, 30}});
  tester.pumpWidget(App::make({.theme = transparentTheme()}));
  ASSERT_NE(tester.lastFrame(), nullptr);
  for (std::uint32_t pixel : tester.lastFrame()->pixels()) {
    ASSERT_EQ(pixel, 0u);
  }
}

TEST(AppTest, TheDefaultThemeIsLightWithADarkRedError) {
  const ThemeData theme;
  EXPECT_EQ(theme.colorScheme.brightness, Brightness::light);
  EXPECT_EQ(theme.colorScheme.error, Color(0xFFB00020));
}

}  // namespace
}  // namespace toolkit::testing
