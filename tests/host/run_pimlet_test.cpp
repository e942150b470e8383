/*
 * Runs RunPimlet end to end against the engine double, whose shared state is reset before and
 * after each test so no setting or journal entry reaches the next test. When view creation fails,
 * the run must end with 1, leaving no window, one engine shutdown and no redraw. When the double
 * closes the window after its first frame, the message loop must end with 0 after exactly one
 * redraw, one presented frame and one shutdown.
 */
#include "host/run_pimlet.h"

#include <gtest/gtest.h>

#include "host/command_line_arguments.h"
#include "host/window_class_registrar.h"
#include "tests/host/engine_double/engine_double.h"

namespace host {
namespace {

class RunPimletTest : public testing::Test {
 protected:
  void SetUp() override { engine_double::Reset(); }
  void TearDown() override { engine_double::Reset(); }
};

TEST_F(RunPimletTest, EndsWithOneWhenTheEnginesViewCannotBeMade) {
  engine_double::SetViewCreationFails(true);
  EXPECT_EQ(RunPimlet(), 1);
  EXPECT_EQ(FindWindowW(WindowClassRegistrar::kClassName, nullptr), nullptr)
      << "the window goes with its object";
  EXPECT_EQ(engine_double::Recorded().destroyed, 1);
  EXPECT_EQ(engine_double::Recorded().redraws, 0);
}

TEST_F(RunPimletTest, RunsTheMessageLoopUntilTheMainWindowIsDestroyedAndEndsWithZero) {
  engine_double::CloseWindowAfterFirstFrame();
  EXPECT_EQ(RunPimlet(), 0);
  const engine_double::Journal& journal = engine_double::Recorded();
  ASSERT_EQ(journal.created.size(), 1u);
  // The engine receives the process's own command-line arguments and the app library from the data
  // folder.
  EXPECT_EQ(journal.created[0].entry_point_arguments, ReadCommandLineArguments());
  EXPECT_EQ(journal.created[0].app_library_path, L"data\\app.so");
  EXPECT_EQ(journal.redraws, 1);
  EXPECT_EQ(journal.frames_presented, 1) << "the loop delivered the frame the redraw asked for";
  EXPECT_EQ(journal.destroyed, 1);
  EXPECT_EQ(FindWindowW(WindowClassRegistrar::kClassName, nullptr), nullptr);
}

}  // namespace
}  // namespace host
