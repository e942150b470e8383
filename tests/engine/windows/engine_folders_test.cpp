/*
 * Asks a test host's control channel where the engine puts its folders and reads assets through
 * it. The program folder must be this binary's folder, and the data folder must be the roaming
 * application-data folder joined with the names from the program's version block. Asset keys may
 * only reach files inside the configured assets folder. Paths are compared as UTF-8 text, so
 * non-ASCII names must survive the engine's conversion unchanged.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/windows/support/test_host.h"
#include "tests/support/temporary_folder.h"

namespace testsupport {
namespace {

// u8string gives char8_t text. Copying it byte for byte makes a std::string that compares directly
// with the strings the host returns.
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Gives "?" when the key is absent or its value is not a string, so a bad reply fails the
// comparison with a readable value instead of dereferencing nothing.
std::string textAt(const codec::EncodableValue& map, const char* key) {
  const std::optional<codec::EncodableValue> value = valueAt(map, key);
  return value && value->asString() != nullptr ? *value->asString() : std::string("?");
}

TEST(EngineFolders, ProgramFolderAndTheDataFolderFromTheProgramsVersionBlock) {
  TestHost host(TestHost::Options{});
  const std::optional<codec::MethodReply> folders = host.control("folders");
  ASSERT_TRUE(folders);
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  EXPECT_EQ(textAt(folders->value, "program"), utf8(std::filesystem::path(program).parent_path()));
  wchar_t* roaming = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)));
  // The company and product names of this program's version block (its resource file).
  const std::filesystem::path expected =
      std::filesystem::path(roaming) / L"Pimlet Test Company" / L"Engine Tests \u2713";
  // The known-folder string is allocated with the COM task allocator, so it is freed only after
  // the path has copied it.
  CoTaskMemFree(roaming);
  EXPECT_EQ(textAt(folders->value, "data"), utf8(expected));
}

TEST(EngineAssets, AssetsComeFromTheProjectsFolderAndNeverFromOutsideIt) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "assets" / L"\u00fcber");
  std::ofstream(folder.path() / "assets" / L"\u00fcber" / "file.txt") << "inside";
  std::ofstream(folder.path() / "secret.txt") << "outside";
  TestHost::Options options;
  options.assets = (folder.path() / "assets").wstring();
  TestHost host(options);
  // The first two keys name the file created above, once with a forward slash and once with a
  // backslash. The other five must each report missing: a file that does not exist, two keys that
  // climb out to secret.txt, the folder itself and an empty key.
  for (const char* key : {"\xC3\xBC"
                          "ber/file.txt",
                          "\xC3\xBC"
                          "ber\\file.txt",
                          "missing.txt", "../secret.txt",
                          "\xC3\xBC"
                          "ber/../../secret.txt",
                          "\xC3\xBC"
                          "ber",
                          ""}) {
    ASSERT_TRUE(host.control("readAsset", map({{"key", key}})));
  }
  std::vector<std::string> results;
  // Replies arrive asynchronously, so on each pump the trace is rescanned from scratch until all
  // seven asset lines are present. The expected order is that of the requests.
  ASSERT_TRUE(host.pumpUntil([&] {
    results.clear();
    for (const std::string& line : host.trace()) {
      if (line.rfind("asset", 0) == 0) {
        results.push_back(line);
      }
    }
    return results.size() == 7;
  }));
  EXPECT_EQ(results, (std::vector<std::string>{"asset 'inside'", "asset 'inside'", "asset missing",
                                               "asset missing", "asset missing", "asset missing",
                                               "asset missing"}));
}

}  // namespace
}  // namespace testsupport
