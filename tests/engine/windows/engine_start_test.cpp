/*
 * Checks how creating a view controller starts the app library. For each kind of unusable library,
 * creation must still give a controller, but with no engine or view, and write exactly one
 * standard-error line naming the path and the reason. A null project and a negative size are
 * refused with their own lines. A working app starts with the given arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/windows/support/standard_error_capture.h"
#include "tests/engine/windows/support/test_host.h"
#include "tests/support/temporary_folder.h"

namespace testsupport {
namespace {

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

TEST(EngineStart, AnAppThatCannotStartFailsTheCreationWithOneLineNamingPathAndReason) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "text.so") << "not a library at all";
  const std::filesystem::path missing = folder.path() / L"m\u00efssing.so";
  struct Case {
    std::wstring library;
    std::vector<std::string> arguments;
    std::string path;  // what the line names
    std::string reason;
  };
  // For relative libraries only a backslash and the file name are expected, which shows the name
  // was joined to a folder. The empty library has an empty expected path, which any line contains.
  const std::vector<Case> cases = {
      {missing.wstring(), {}, utf8(missing), "the file does not exist"},
      {(folder.path() / "text.so").wstring(),
       {},
       utf8(folder.path() / "text.so"),
       "it is not a library"},
      {folder.path().wstring(), {}, utf8(folder.path()), "it is a folder, not a library"},
      // Relative paths are taken from the program's folder, not the current directory.
      {L"no_entry_app.so", {}, "\\no_entry_app.so", "it has no entry point \"pimlet_app_main\""},
      {L"recording_app.so",
       {"--fail"},
       "\\recording_app.so",
       "its entry point failed with result 4"},
      {L"", {}, "", "the project names no app library"},
  };
  for (const Case& c : cases) {
    // The capture is created before the host, and the host is destroyed at the end of the inner
    // block. The single line counted therefore covers start, pumping and teardown.
    StandardErrorCapture errors;
    {
      TestHost::Options options;
      options.appLibrary = c.library;
      options.arguments = c.arguments;
      TestHost host(options);
      // A failed start still yields a controller, so the host's controller calls keep working.
      ASSERT_NE(host.controller(), nullptr) << c.reason;
      EXPECT_EQ(host.engine(), nullptr) << c.reason;
      EXPECT_EQ(host.view(), nullptr) << c.reason;
      // Whatever the failed app left queued is gone with its library.
      host.pumpFor(std::chrono::milliseconds(30));
    }
    const std::vector<std::string> lines = errors.lines();
    ASSERT_EQ(lines.size(), 1u) << c.reason;
    EXPECT_NE(lines[0].find("Engine: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

TEST(EngineStart, NoProjectOrANegativeSizeGivesAControllerWithoutEngine) {
  StandardErrorCapture errors;
  // With no project the controller exists but has nothing behind it. Its window procedure reports
  // the message as not handled (0), and redraw and destroy accept it.
  PimletViewController* noProject = PimletViewControllerCreate(10, 10, nullptr);
  ASSERT_NE(noProject, nullptr);
  EXPECT_EQ(PimletViewControllerGetEngine(noProject), nullptr);
  EXPECT_EQ(PimletViewControllerGetView(noProject), nullptr);
  LRESULT result = 0;
  EXPECT_EQ(
      PimletViewControllerHandleTopLevelWindowProc(noProject, nullptr, WM_SIZE, 0, 0, &result), 0);
  PimletViewControllerForceRedraw(noProject);
  PimletViewControllerDestroy(noProject);

  PimletEngineProject project{};
  project.struct_size = sizeof(project);
  project.app_library_path = L"recording_app.so";
  // The -1 width is refused at creation. Destroying that controller and a null one writes nothing,
  // so the test ends with exactly the two lines below.
  PimletViewController* negative = PimletViewControllerCreate(-1, 5, &project);
  EXPECT_EQ(PimletViewControllerGetEngine(negative), nullptr);
  PimletViewControllerDestroy(negative);
  PimletViewControllerDestroy(nullptr);

  EXPECT_EQ(errors.lines(),
            (std::vector<std::string>{"Engine: cannot start without a project",
                                      "Engine: cannot make a view of -1 x 5 pixels"}));
}

TEST(EngineStart, TheAppStartsFromTheProgramFolderWithItsArgumentsAndWithoutTextData) {
  TestHost::Options options;
  options.arguments = {"--one", "zwei \xE2\x9C\x93"};
  TestHost host(options);
  ASSERT_NE(host.engine(), nullptr);
  // The path is relative, so this checks the current directory's data folder after the start.
  ASSERT_FALSE(std::filesystem::exists(L"data\\icudtl.dat"));
  const std::vector<std::string> trace = host.trace();
  ASSERT_FALSE(trace.empty());
  // The app's first trace line lists its arguments joined by spaces, so the non-ASCII argument
  // must arrive as the same UTF-8 bytes.
  EXPECT_EQ(trace.front(), "start --one zwei \xE2\x9C\x93");
}

}  // namespace
}  // namespace testsupport
