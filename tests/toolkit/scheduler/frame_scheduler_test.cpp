#include "toolkit/scheduler/frame_scheduler.h"

#include <gtest/gtest.h>

#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

struct FrameSchedulerFixture : ::testing::Test {
  VirtualTimeLoop loop;
  FrameScheduler scheduler{loop, loop};
  int frames = 0;

  void SetUp() override {
    scheduler.addPersistentFrameCallback([this](TimePoint) { ++frames; });
  }
};

TEST_F(FrameSchedulerFixture, AFrameAskedForWhileFramesAreDisabledComesWhenTheyAreBack) {
  scheduler.setFramesEnabled(false);
  scheduler.scheduleFrame();
  loop.advance(milliseconds(100));
  EXPECT_EQ(frames, 0);
  scheduler.setFramesEnabled(true);
  loop.advance(milliseconds(17));
  EXPECT_EQ(frames, 1);
}

TEST_F(FrameSchedulerFixture, AFrameThatArrivesAfterFramesWereDisabledIsMadeUpLater) {
  scheduler.scheduleFrame();
  scheduler.setFramesEnabled(false);
  loop.advance(milliseconds(100));
  EXPECT_EQ(frames, 0);
  scheduler.setFramesEnabled(true);
  loop.advance(milliseconds(17));
  EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace toolkit
