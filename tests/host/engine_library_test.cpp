/*
 * Checks that EngineLibrary::Load accepts the engine double, which exports every entry point, and
 * refuses a missing path, a file that is not a loadable library and a real system library that
 * lacks the Pimlet entry points, each time with failure text that names the cause.
 */
#include "host/engine_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace host {
namespace {

// Gives the folder of the running test executable, where engine_double.dll sits beside it: the
// module path is cut at its last slash or backslash, so the result has no trailing separator and
// callers add one.
std::wstring TestFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

TEST(EngineLibraryTest, ALibraryWithEveryEntryPointLoads) {
  const EngineLibrary library = EngineLibrary::Load(TestFolder() + L"\\engine_double.dll");
  EXPECT_TRUE(library.Loaded()) << library.Failure();
  EXPECT_EQ(library.Failure(), "");
}

TEST(EngineLibraryTest, AMissingLibraryIsNamedInTheFailure) {
  const EngineLibrary library = EngineLibrary::Load(TestFolder() + L"\\no_such_folder\\engine.dll");
  EXPECT_FALSE(library.Loaded());
  EXPECT_EQ(library.Failure().rfind("pimlet: cannot load the engine library ", 0), 0u)
      << library.Failure();
  EXPECT_NE(library.Failure().find("no_such_folder\\engine.dll: "), std::string::npos)
      << library.Failure();
  // The failure must fit on one line, so the system's error text, which can end in a line break,
  // may not pass through unchanged.
  EXPECT_EQ(library.Failure().find('\n'), std::string::npos) << "one line";
}

TEST(EngineLibraryTest, AFileThatIsNoLibraryFailsToLoad) {
  const std::wstring path = TestFolder() + L"\\damaged_engine.dll";
  {
    // The file starts like an executable image but holds no valid one, so the failure has to come
    // from loading rather than from a missing file.
    std::ofstream damaged(std::filesystem::path(path), std::ios::binary);
    damaged << "MZ this is not a library";
  }
  const EngineLibrary library = EngineLibrary::Load(path);
  EXPECT_FALSE(library.Loaded());
  EXPECT_NE(library.Failure().find("damaged_engine.dll"), std::string::npos) << library.Failure();
  DeleteFileW(path.c_str());
}

TEST(EngineLibraryTest, ALibraryWithoutTheEntryPointsIsRefusedByName) {
  // kernel32.dll always loads from the system folder, so the only way this can fail is the
  // entry-point check, and the failure must say which Pimlet entry point is absent.
  const EngineLibrary library = EngineLibrary::Load(L"kernel32.dll");
  EXPECT_FALSE(library.Loaded());
  EXPECT_NE(library.Failure().find("has no entry point Pimlet"), std::string::npos)
      << library.Failure();
}

}  // namespace
}  // namespace host
