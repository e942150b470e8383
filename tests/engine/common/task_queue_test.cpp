/*
 * Tests TaskQueue alone against a virtual clock: ordering by due time and posting order,
 * cancelling by owner, batches bounded by id, and the observer for earlier due times. The post
 * helper names each task, and running one appends its name to the trace.
 */
#include "engine/common/task_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/virtual_clock.h"

namespace engine {
namespace {

using Owner = TaskQueue::Owner;
using Trace = std::vector<std::string>;

struct TaskQueueTest : ::testing::Test {
  TaskQueue::Id post(std::int64_t dueUs, Owner owner, const std::string& name) {
    return queue.post(TimePoint(dueUs), owner, [this, name] { trace.push_back(name); });
  }
  void runAll() {
    while (!queue.empty()) {
      queue.takeNext()();
    }
  }

  VirtualClock clock;
  TaskQueue queue{clock};
  Trace trace;
};

TEST_F(TaskQueueTest, ItemsRunInDueOrderAndInPostingOrderAtOneMoment) {
  clock.advanceTo(TimePoint(100));
  post(300, Owner::app, "late");
  post(200, Owner::engine, "early");
  post(50, Owner::app, "past, so now");
  post(200, Owner::app, "early too");
  post(100, Owner::engine, "now");
  // nextDue reports 100, the clock's time, even though one item was due at 50.
  EXPECT_EQ(queue.nextDue(), TimePoint(100));
  runAll();
  // The two items due at 200 keep the order they were posted in.
  EXPECT_EQ(trace, (Trace{"past, so now", "now", "early", "early too", "late"}));
  EXPECT_EQ(queue.nextDue(), std::nullopt);
}

TEST_F(TaskQueueTest, TheAppCancelsAndDropsOnlyItsOwnItems) {
  const TaskQueue::Id app = post(10, Owner::app, "app");
  const TaskQueue::Id engine = post(10, Owner::engine, "engine");
  post(20, Owner::app, "app dropped");
  post(20, Owner::engine, "engine kept");
  // The app cannot cancel the engine's item; a repeated cancel or an unknown id changes nothing,
  // and dropAppTasks removes the remaining app item.
  queue.cancel(engine, Owner::app);
  queue.cancel(app, Owner::app);
  queue.cancel(app, Owner::app);
  queue.cancel(12345, Owner::app);
  queue.dropAppTasks();
  runAll();
  EXPECT_EQ(trace, (Trace{"engine", "engine kept"}));
}

TEST_F(TaskQueueTest, ABatchTakesOnlyDueItemsPostedBeforeItBegan) {
  post(0, Owner::app, "first");
  post(5, Owner::app, "not yet due");
  const TaskQueue::Id batchStart = queue.nextId();
  queue.postNow(Owner::app, [this] { trace.push_back("posted during the batch"); });
  // Items with ids from batchStart on are left out, so the task posted during the batch waits for
  // the next batch, as does the item due at 5.
  while (auto task = queue.takeNextDue(clock.now(), batchStart)) {
    (*task)();
  }
  EXPECT_EQ(trace, (Trace{"first"}));
  clock.advanceTo(TimePoint(5));
  while (auto task = queue.takeNextDue(clock.now(), queue.nextId())) {
    (*task)();
  }
  EXPECT_EQ(trace, (Trace{"first", "posted during the batch", "not yet due"}));
}

TEST_F(TaskQueueTest, TheObserverHearsOfEveryEarlierDueTimeOnly) {
  int earlier = 0;
  queue.setEarlierDueObserver([&] { ++earlier; });
  post(100, Owner::app, "a");
  post(200, Owner::app, "later: no wake-up needed");
  post(100, Owner::app, "same time: none either");
  post(50, Owner::engine, "earlier");
  // Two are counted: the first post, which set the first due time, and the one at 50; later and
  // equal times are not.
  EXPECT_EQ(earlier, 2);
}

}  // namespace
}  // namespace engine
