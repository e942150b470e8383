// The preferences file held open by another program without sharing, as a sync client, a backup
// or a virus scanner may hold it while the companion starts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/toolkit/settle.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/services/preferences_store.h"

namespace toolkit {
namespace {

using testing::settle;
using testsupport::fileText;
using Store = std::shared_ptr<PreferencesStore>;

// Sums every delay in kUnreadableFileRetryDelays, giving the virtual time from the first attempt
// to the last retry; the tests step the loop to this moment and to one unit before it.
Duration allTries() {
  Duration total{0};
  for (const Duration wait : PreferencesStore::kUnreadableFileRetryDelays) {
    total += wait;
  }
  return total;
}

// A file opened with no sharing at all: nobody else opens it until it is released.
class ExclusiveHold {
 public:
  // Share mode 0 with OPEN_EXISTING: when the file is absent or already open elsewhere, the handle
  // comes back as INVALID_HANDLE_VALUE, so each test asserts held() before relying on the lock.
  explicit ExclusiveHold(const std::filesystem::path& path)
      : _handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // With copying deleted, one handle has one owner, and a copy cannot close it a second time.
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;
  ~ExclusiveHold() { release(); }

  bool held() const { return _handle != INVALID_HANDLE_VALUE; }
  void release() {
    if (held()) {
      CloseHandle(_handle);
      // Resetting after the close makes the destructor, which runs after an explicit release, do
      // nothing.
      _handle = INVALID_HANDLE_VALUE;
    }
  }

 private:
  HANDLE _handle;
};

struct HeldPreferencesFileTest : ::testing::Test {
  VirtualTimeLoop loop;
  testsupport::TemporaryFolder folder;
  // filePath is built from folder, so folder must stay declared above it, since members are
  // initialised in declaration order.
  std::filesystem::path filePath = folder.path() / "preferences.json";
  std::string saved;

  // What the user saved in an earlier run.
  void SetUp() override {
    // A first store writes five values, and saved keeps the file's exact text so the tests can
    // show byte for byte that nothing rewrote it.
    Store earlier = openStore();
    ASSERT_NE(earlier, nullptr);
    // All five calls are made while the list is built; the body then settles each future in turn
    // and ends SetUp at the first failure.
    for (Future<void> change : {earlier->setString("companion_character_type", "rimola"),
                                earlier->setInt("companion_variant_index", 5),
                                earlier->setString("companion_player_name", "Zoë"),
                                earlier->setDouble("companion_window_x", 1200.0),
                                earlier->setDouble("companion_window_y", 640.0)}) {
      ASSERT_FALSE(settle(loop, change).failed());
    }
    saved = fileText(filePath);
    // A non-empty file shows that the values reached disk before any test takes its hold.
    ASSERT_NE(saved, "");
  }
  Store openStore() {
    // A failed open is recorded as a non-fatal failure with its description and becomes nullptr,
    // so callers check the pointer before using it.
    auto opened = settle(loop, PreferencesStore::open(folder.path()));
    EXPECT_TRUE(opened.value.has_value()) << opened.description();
    return opened.value.value_or(nullptr);
  }
  void expectTheUsersValues(const PreferencesStore& store) {
    EXPECT_EQ(store.getString("companion_character_type"), "rimola");
    EXPECT_EQ(store.getInt("companion_variant_index"), 5);
    EXPECT_EQ(store.getString("companion_player_name"), "Zoë");
    EXPECT_EQ(store.getDouble("companion_window_x"), 1200.0);
    EXPECT_EQ(store.getDouble("companion_window_y"), 640.0);
  }
};

TEST_F(HeldPreferencesFileTest, AFileHeldThroughEveryTryIsLeftWholeForTheNextStart) {
  ExclusiveHold hold(filePath);
  ASSERT_TRUE(hold.held());
  const TimePoint start = loop.monotonicNow();
  // watch rather than settle, so the loop is stepped by hand and the open can be looked at between
  // retries.
  auto opened = testing::watch(PreferencesStore::open(folder.path()));
  // One unit short of all the delays, the last retry has not run, so the open must still be
  // pending.
  loop.advanceTo(start + allTries() - Duration{1});
  EXPECT_FALSE(opened->completed) << "tried until the last try";
  // When the last retry fails, the open still completes, with a store that holds only defaults.
  loop.advanceTo(start + allTries());
  ASSERT_TRUE(opened->value.has_value()) << opened->description();
  Store store = *opened->value;
  EXPECT_FALSE(store->containsKey("companion_character_type")) << "the defaults";
  // One line for the whole run, not one per try: it starts by naming the file and CreateFileW, and
  // ends with the Windows error code and word that the file is left as it is.
  ASSERT_EQ(loop.logLines().size(), 1u);
  EXPECT_EQ(loop.logLines()[0].rfind("PreferencesStore: preferences.json cannot be read "
                                     "(CreateFileW: ",
                                     0),
            0u)
      << loop.logLines()[0];
  EXPECT_NE(loop.logLines()[0].find("(error 32)); it is left as it is"), std::string::npos)
      << loop.logLines()[0];

  // A save while the file is held, and one after it was let go (the hide of the tray, later).
  auto whileHeld = settle(loop, store->setString("companion_character_type", "fusto"));
  EXPECT_TRUE(whileHeld.failedWith<PlatformError>()) << whileHeld.description();
  hold.release();
  // Each failure is watched before it comes: an unwatched one is reported as uncaught.
  for (auto change : {testing::watch(store->setString("companion_character_type", "fusto")),
                      testing::watch(store->setInt("companion_variant_index", 0)),
                      testing::watch(store->remove("companion_player_name")),
                      testing::watch(store->setDouble("companion_window_x", 810.0))}) {
    // Each future was made while the list was built; running the loop lets that one change finish.
    loop.runUntilIdle();
    EXPECT_TRUE(change->failedWith<PlatformError>()) << change->description();
    EXPECT_NE(change->message().find(" could not be read at start (CreateFileW: "),
              std::string::npos)
        << change->message();
  }
  // Same text, no .corrupt copy and no temporary file of AtomicFileWriter: the store neither set
  // the file aside nor began a write.
  EXPECT_EQ(fileText(filePath), saved);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.json.corrupt"));
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(filePath)));

  Store next = openStore();
  ASSERT_NE(next, nullptr);
  expectTheUsersValues(*next);
  // The count stays at one, the line the first store logged.
  EXPECT_EQ(loop.logLines().size(), 1u) << "the next start reads it without a word";
}

TEST_F(HeldPreferencesFileTest, AFileLetGoWhileTriedIsRead) {
  ExclusiveHold hold(filePath);
  ASSERT_TRUE(hold.held());
  const TimePoint start = loop.monotonicNow();
  const Duration firstRetry = PreferencesStore::kUnreadableFileRetryDelays[0];
  // Cumulative from start: each retry waits its own delay after the try before it.
  const Duration secondRetry = firstRetry + PreferencesStore::kUnreadableFileRetryDelays[1];
  auto opened = testing::watch(PreferencesStore::open(folder.path()));
  loop.advanceTo(start + firstRetry);
  EXPECT_FALSE(opened->completed) << "still held at the first retry";
  // The lock goes after the first retry has failed, so the second retry is the first try that can
  // read the file.
  hold.release();
  loop.advanceTo(start + secondRetry - Duration{1});
  EXPECT_FALSE(opened->completed);
  loop.advanceTo(start + secondRetry);
  ASSERT_TRUE(opened->value.has_value()) << opened->description();
  Store store = *opened->value;
  expectTheUsersValues(*store);
  // A retry that succeeds logs nothing.
  EXPECT_TRUE(loop.logLines().empty());

  // The store that came through retries saves normally, and a fresh store reads the new value
  // back.
  auto changed = settle(loop, store->setString("companion_character_type", "oblin"));
  EXPECT_FALSE(changed.failed()) << changed.description();
  EXPECT_EQ(openStore()->getString("companion_character_type"), "oblin");
}

}  // namespace
}  // namespace toolkit
