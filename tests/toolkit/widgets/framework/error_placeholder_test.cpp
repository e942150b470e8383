/*
 * Checks that a build failure inside a 20×10 SizedBox, centred in a 40×40 view, is shown as a grey
 * ErrorPlaceholder exactly the size of that box.
 */
#include "toolkit/widgets/framework/error_placeholder.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

TEST(ErrorPlaceholderTest, FillsThePlaceOfTheFailedViewInGrey) {
  ViewTester tester({.size = {40, 40}});
  tester.pumpWidget(Center::make(
      {.child = SizedBox::make(
           {.width = 20, .height = 10, .child = TestBuilder::make([](BuildContext&) -> WidgetRef {
                                         throw RangeError("no frame 99");
                                       })})}));
  EXPECT_EQ(tester.findByWidgetType<ErrorPlaceholder>()->renderObject()->size(), (Size{20, 10}));
  // Centred, the box spans x 10–30 and y 15–25, so (20,20) falls inside and is grey, while (5,5)
  // is outside and stays clear.
  EXPECT_EQ(tester.pixelAt({20, 20}), 0xFF808080u);
  EXPECT_EQ(tester.pixelAt({5, 5}), 0u);
}

}  // namespace
}  // namespace toolkit::testing
