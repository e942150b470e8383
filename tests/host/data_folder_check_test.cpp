/*
 * Drives FindDataFolderFailure against a scratch program folder built up step by step: no data
 * folder, data without engine_assets under it, both, and a plain file named data. The message must
 * name the first missing level by its prefix and path, and be empty once both folders exist.
 * ProgramFolderScratch creates its folder on construction and removes it on destruction.
 */
#include "host/data_folder_check.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

// A program folder of its own under the temporary folder, removed with its contents.
class ProgramFolderScratch {
 public:
  ProgramFolderScratch() {
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    // The process id in the name keeps concurrent test processes apart; Remove() then clears
    // anything already at that path.
    path = std::wstring(temporary) + L"pimlet_data_folder_check_" +
           std::to_wstring(GetCurrentProcessId());
    Remove();
    CreateDirectoryW(path.c_str(), nullptr);
  }
  ~ProgramFolderScratch() { Remove(); }

  void MakeFolder(const std::wstring& relative) const {
    CreateDirectoryW((path + L"\\" + relative).c_str(), nullptr);
  }
  void MakeFile(const std::wstring& relative) const {
    const HANDLE file = CreateFileW((path + L"\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
  }

  std::wstring path;

 private:
  // Goes deepest first, since RemoveDirectoryW fails on a folder that still has contents; each
  // path is tried as a file and as a folder because a test may make either.
  void Remove() const {
    DeleteFileW((path + L"\\data\\engine_assets").c_str());
    RemoveDirectoryW((path + L"\\data\\engine_assets").c_str());
    DeleteFileW((path + L"\\data").c_str());
    RemoveDirectoryW((path + L"\\data").c_str());
    RemoveDirectoryW(path.c_str());
  }
};

TEST(DataFolderCheckTest, NamesTheFirstMissingFolderAndPassesACompleteOne) {
  const ProgramFolderScratch program;
  EXPECT_EQ(FindDataFolderFailure(program.path).rfind("pimlet: the data folder ", 0), 0u);
  EXPECT_NE(FindDataFolderFailure(program.path).find("\\data does not exist"), std::string::npos);

  program.MakeFolder(L"data");
  const std::string without_assets = FindDataFolderFailure(program.path);
  EXPECT_EQ(without_assets.rfind("pimlet: the engine's asset folder ", 0), 0u) << without_assets;
  EXPECT_NE(without_assets.find("\\data\\engine_assets does not exist"), std::string::npos);

  program.MakeFolder(L"data\\engine_assets");
  EXPECT_EQ(FindDataFolderFailure(program.path), "");
}

TEST(DataFolderCheckTest, AFileWhereAFolderBelongsCountsAsMissing) {
  const ProgramFolderScratch program;
  program.MakeFile(L"data");
  EXPECT_NE(FindDataFolderFailure(program.path).find("the data folder"), std::string::npos);
}

}  // namespace
}  // namespace host
