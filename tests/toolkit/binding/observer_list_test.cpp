/*
 * Checks that ObserverList::notify, when handed a VirtualTimeLoop, catches an observer's
 * exception, reports its message to that loop as an uncaught error, and still calls every observer
 * after it.
 */
#include "toolkit/binding/observer_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

TEST(ObserverList, AFailingObserverIsReportedAndTheOthersAreStillTold) {
  VirtualTimeLoop loop;
  ObserverList<int> observers;
  std::vector<int> seen;
  observers.add([&](int value) { seen.push_back(value); });
  observers.add([](int) { throw StateError("observer failed"); });
  observers.add([&](int value) { seen.push_back(-value); });
  EXPECT_NO_THROW(observers.notify(loop, 7));
  // Observers run in the order they were added: the first records 7, the second throws, and the
  // third still records -7.
  EXPECT_EQ(seen, (std::vector<int>{7, -7}));
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"observer failed"});
}

}  // namespace
}  // namespace toolkit
