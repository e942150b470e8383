/*
 * Tests PreferencesStore, which opens asynchronously on a folder, holds its prefixed keys in
 * memory and saves each change to preferences.json through an AtomicFileWriter. The fixture drives
 * futures on a VirtualTimeLoop with settle, and each openStore call opens a fresh store that reads
 * the file as a new run would, optionally with a writer whose step hook crashes. A change becomes
 * visible only after its write completes, and refused or failed writes leave memory and file as
 * they were. A file that is no preferences file is moved aside as preferences.json.corrupt. One
 * that cannot be read is tried again on the kUnreadableFileRetryDelays schedule and then left
 * alone, with every later save refused. getInstance resolves one store per engine binding in the
 * engine's application-data folder.
 */
#include "toolkit/services/preferences_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/toolkit/headless_app_fixture.h"
#include "tests/support/toolkit/settle.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

using testing::settle;
using testsupport::fileText;
using Store = std::shared_ptr<PreferencesStore>;

void writeFileText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode writes the text's bytes unchanged, including invalid UTF-8 and the oversized
  // texts, with no newline translation.
  std::ofstream(path, std::ios::binary) << text;
}

struct PreferencesStoreTest : ::testing::Test {
  VirtualTimeLoop loop;
  testsupport::TemporaryFolder folder;
  std::filesystem::path filePath = folder.path() / "preferences.json";

  // Returns nullptr after recording a failure if opening did not produce a store.
  Store openStore(AtomicFileWriter writer = {}) {
    auto opened = settle(loop, PreferencesStore::open(folder.path(), std::move(writer)));
    EXPECT_TRUE(opened.value.has_value()) << opened.description();
    return opened.value.value_or(nullptr);
  }
  // Settles the change and requires that it completed without failing.
  void expectDone(const Future<void>& change) {
    auto settled = settle(loop, change);
    EXPECT_TRUE(settled.completed);
    EXPECT_FALSE(settled.failed()) << settled.description();
  }
};

TEST_F(PreferencesStoreTest, ValuesWrittenByOneRunAreReadBackByTheNext) {
  Store first = openStore();
  expectDone(first->setString("companion_player_name", "Zoë"));
  expectDone(first->setInt("companion_variant_index", 3));
  expectDone(first->setDouble("companion_window_x", 1770.0));
  expectDone(first->setDouble("companion_window_y", -0.25));
  expectDone(first->setString("gone", "soon"));
  // Removing a key after setting it leaves no trace in the file written below.
  expectDone(first->remove("gone"));
  // The store writes its keys with the prefix, two-space indentation, a whole real as 1770.0, and
  // a final newline.
  EXPECT_EQ(fileText(filePath),
            "{\n"
            "  \"pimlet.companion_player_name\": \"Zoë\",\n"
            "  \"pimlet.companion_variant_index\": 3,\n"
            "  \"pimlet.companion_window_x\": 1770.0,\n"
            "  \"pimlet.companion_window_y\": -0.25\n"
            "}\n");

  Store next = openStore();
  // A distinct object, so the values checked below come from the file and not from memory shared
  // with `first`.
  ASSERT_NE(next, first);
  EXPECT_EQ(next->getString("companion_player_name"), "Zoë");
  EXPECT_EQ(next->getInt("companion_variant_index"), 3);
  EXPECT_EQ(next->getDouble("companion_window_x"), 1770.0);
  EXPECT_EQ(next->getDouble("companion_window_y"), -0.25);
  EXPECT_FALSE(next->containsKey("gone"));
  EXPECT_TRUE(loop.logLines().empty());
}

TEST_F(PreferencesStoreTest, ATypedReadOfAnotherTypeReadsAsMissing) {
  // Written by hand to give one value of each type plus a key without the prefix and a boolean,
  // neither of which the store can reach.
  writeFileText(filePath, R"({"pimlet.text": "7", "pimlet.integer": 7, "pimlet.real": 7.0,
                              "text": "unprefixed", "pimlet.flag": true})");
  Store store = openStore();
  EXPECT_EQ(store->getString("text"), "7");
  EXPECT_EQ(store->getInt("text"), std::nullopt);
  EXPECT_EQ(store->getDouble("text"), std::nullopt);
  EXPECT_EQ(store->getInt("integer"), 7);
  EXPECT_EQ(store->getDouble("integer"), std::nullopt);
  EXPECT_EQ(store->getString("integer"), std::nullopt);
  EXPECT_EQ(store->getDouble("real"), 7.0);
  EXPECT_EQ(store->getInt("real"), std::nullopt);
  // The boolean is dropped when the file is decoded, so the key does not exist at all.
  EXPECT_FALSE(store->containsKey("flag"));
  EXPECT_FALSE(store->containsKey("missing"));
  // The store adds the prefix itself, so passing it again looks up a doubled prefix.
  EXPECT_EQ(store->getString("pimlet.text"), std::nullopt) << "the prefix is the store's own";
}

TEST_F(PreferencesStoreTest, AChangeIsSeenOnceItsWriteHasCompleted) {
  Store store = openStore();
  auto first = testing::watch(store->setInt("count", 1));
  auto second = testing::watch(store->setInt("count", 2));
  // Both changes are only queued; neither is visible before the loop runs their writes.
  EXPECT_EQ(store->getInt("count"), std::nullopt) << "nothing is written inside the call";
  loop.runUntilIdle();
  EXPECT_TRUE(first->completed && second->completed);
  // The later change wins in memory, and a freshly opened store reads the same value from the
  // file.
  EXPECT_EQ(store->getInt("count"), 2);
  EXPECT_EQ(openStore()->getInt("count"), 2);
}

TEST_F(PreferencesStoreTest, AChangeThatChangesNothingWritesNothing) {
  Store store = openStore();
  // Removing a key that was never there writes nothing, not even an empty file.
  expectDone(store->remove("companion_character_index"));
  EXPECT_FALSE(std::filesystem::exists(filePath));
  expectDone(store->setInt("count", 1));
  // Once the file is deleted, setting the same value again must not recreate it, so the store
  // compares a change with what it holds in memory, not with the disk.
  std::filesystem::remove(filePath);
  expectDone(store->setInt("count", 1));
  EXPECT_FALSE(std::filesystem::exists(filePath));
}

TEST_F(PreferencesStoreTest, ValuesAJsonFileCannotHoldAreRefusedBeforeAnythingIsWritten) {
  Store store = openStore();
  expectDone(store->setDouble("x", 12.5));
  const std::string before = fileText(filePath);
  const struct {
    Future<void> change;
    std::string message;
  } cases[] = {
      {store->setDouble("x", std::nan("")),
       "The real for \"pimlet.x\" is not finite, and a preferences file holds finite reals only"},
      {store->setDouble("x", std::numeric_limits<double>::infinity()),
       "The real for \"pimlet.x\" is not finite, and a preferences file holds finite reals only"},
      {store->setDouble("x", -std::numeric_limits<double>::infinity()),
       "The real for \"pimlet.x\" is not finite, and a preferences file holds finite reals only"},
      {store->setString("name", "\xff"), "The text for \"pimlet.name\" is not valid UTF-8"},
      {store->setInt("\xC3", 1), "The key \"pimlet.\xC3\" is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    auto settled = settle(loop, c.change);
    EXPECT_TRUE(settled.failedWith<ArgumentError>()) << settled.description();
    EXPECT_EQ(settled.message(), c.message);
  }
  // The refused changes left both memory and file as they were after the 12.5 write.
  EXPECT_EQ(store->getDouble("x"), 12.5);
  EXPECT_EQ(fileText(filePath), before);
}

TEST_F(PreferencesStoreTest, AFailedWriteFailsItsRequestAndChangesNothing) {
  Store store = openStore();
  expectDone(store->setString("name", "before"));
  // A folder at the temporary's path makes the writer fail, as in the AtomicFileWriter tests.
  std::filesystem::create_directory(AtomicFileWriter::temporaryPathFor(filePath));
  auto failed = settle(loop, store->setString("name", "after"));
  EXPECT_TRUE(failed.failedWith<PlatformError>());
  // rfind at position 0 returning 0 means the message starts with the given text.
  EXPECT_EQ(failed.message().rfind("Cannot write \"", 0), 0u) << failed.message();
  EXPECT_NE(failed.message().find("preferences.json\": "), std::string::npos) << failed.message();
  EXPECT_EQ(store->getString("name"), "before");
  // Neither memory nor the file took the failed value.
  EXPECT_EQ(openStore()->getString("name"), "before");
}

TEST_F(PreferencesStoreTest, ACrashAtAnyStepOfAWriteLeavesThePreviousStateWhole) {
  for (AtomicWriteStep step :
       {AtomicWriteStep::temporaryCreated, AtomicWriteStep::temporaryWritten,
        AtomicWriteStep::temporaryFlushed, AtomicWriteStep::temporaryClosed}) {
    SCOPED_TRACE(std::string(describeWriteStep(step)));
    std::filesystem::remove(filePath);
    // Each iteration starts from a deleted file and writes two known values before the crash.
    Store before = openStore();
    expectDone(before->setString("name", "kept"));
    expectDone(before->setDouble("companion_window_x", 10.0));

    // Only the `crashed` store gets the crashing writer; the restarted store uses a default one.
    AtomicFileWriter crashing;
    crashing.setStepHook([step](AtomicWriteStep reached) {
      return reached == step ? WriteInterruption::crash : WriteInterruption::none;
    });
    Store crashed = openStore(std::move(crashing));
    EXPECT_TRUE(settle(loop, crashed->setString("name", "lost in the crash")).failed());

    Store restarted = openStore();
    EXPECT_EQ(restarted->getString("name"), "kept");
    EXPECT_EQ(restarted->getDouble("companion_window_x"), 10.0);
    // Whatever the crash left behind is not reported when the next store opens.
    EXPECT_TRUE(loop.logLines().empty());
    // Saving must work over any temporary file the crash left.
    expectDone(restarted->setString("name", "written after the crash"));
    EXPECT_EQ(openStore()->getString("name"), "written after the crash");
  }
}

TEST_F(PreferencesStoreTest, AFileThatIsNoPreferencesFileReadsAsEmptyAndIsKeptAside) {
  // Empty and oversized texts count as no preferences file too, not as a missing file.
  const std::string corruptTexts[] = {
      "definitely not json",
      R"({"pimlet.companion_window_x": 12.5, "pimlet.companion_wi)",
      R"(["pimlet.companion_character_type", "oblin"])",
      "",
      std::string(kMaxPreferencesFileSize + 1, '{'),
  };
  const auto corruptPath = folder.path() / "preferences.json.corrupt";
  for (const std::string& text : corruptTexts) {
    SCOPED_TRACE(text.substr(0, 80));
    loop.clearLog();
    writeFileText(filePath, text);
    Store store = openStore();
    EXPECT_FALSE(store->containsKey("companion_window_x"));
    // The file is moved aside and not merely copied, and the copy keeps its exact bytes.
    EXPECT_FALSE(std::filesystem::exists(filePath));
    // Each iteration's copy replaces the one the previous iteration left, since it must equal the
    // current text.
    EXPECT_EQ(fileText(corruptPath), text);
    ASSERT_EQ(loop.logLines().size(), 1u);
    EXPECT_EQ(
        loop.logLines()[0].rfind("PreferencesStore: preferences.json is no preferences file (", 0),
        0u)
        << loop.logLines()[0];
    EXPECT_NE(loop.logLines()[0].find(
                  "; it is kept as preferences.json.corrupt, and the preferences start empty"),
              std::string::npos)
        << loop.logLines()[0];

    expectDone(store->setString("companion_character_type", "oblin"));
    EXPECT_EQ(openStore()->getString("companion_character_type"), "oblin");
    EXPECT_EQ(fileText(corruptPath), text) << "a save does not touch what was kept aside";
    EXPECT_EQ(loop.logLines().size(), 1u) << "reported once";
    // Removed so the next iteration starts without a preferences file.
    std::filesystem::remove(filePath);
  }
}

// When each try of an unreadable file is made, counted from the store's opening.
std::vector<Duration> triesOfAnUnreadableFile() {
  // The first try is at zero and each later one adds its delay, so delays of 100, 200 and 400 ms
  // would give tries at 0, 100, 300 and 700 ms.
  std::vector<Duration> tries = {Duration{0}};
  for (const Duration wait : PreferencesStore::kUnreadableFileRetryDelays) {
    tries.push_back(tries.back() + wait);
  }
  return tries;
}

// A folder where the file should be: there, and no file that can be read, for whoever asks.
struct UnreadablePreferencesFileTest : PreferencesStoreTest {
  // A file inside the folder, so the tests can check that nothing in the folder was removed.
  std::filesystem::path heldInside = filePath / "inside.txt";

  void SetUp() override {
    std::filesystem::create_directory(filePath);
    writeFileText(heldInside, "what the folder holds");
  }
  void expectLeftAsItWas() {
    EXPECT_TRUE(std::filesystem::is_directory(filePath));
    EXPECT_EQ(fileText(heldInside), "what the folder holds");
    // An unreadable file is neither moved aside nor replaced, and no temporary file is left.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.json.corrupt"));
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(filePath)));
  }
  void makeReadable(const std::string& text) {
    // Replaces the folder with a regular file holding `text`.
    std::filesystem::remove_all(filePath);
    writeFileText(filePath, text);
  }
};

TEST_F(UnreadablePreferencesFileTest, ItIsTriedAgainThenLeftAsItIsAndNoChangeIsSaved) {
  const std::vector<Duration> tries = triesOfAnUnreadableFile();
  // At least four tries in all, ending within two seconds of opening.
  ASSERT_GE(tries.size(), 4u) << "a handful of tries";
  ASSERT_LE(tries.back(), seconds(2)) << "a start is not held up for long";
  auto opened = testing::watch(PreferencesStore::open(folder.path()));
  // Duration{1} is one tick before the last try, when the store must still be opening.
  loop.advanceTo(tries.back() - Duration{1});
  EXPECT_FALSE(opened->completed) << "the store opens after the last try";
  loop.advanceTo(tries.back());
  ASSERT_TRUE(opened->value.has_value()) << opened->description();
  Store store = *opened->value;
  EXPECT_FALSE(store->containsKey("companion_character_type"));
  ASSERT_EQ(loop.logLines().size(), 1u);
  EXPECT_EQ(loop.logLines()[0].rfind("PreferencesStore: preferences.json cannot be read (", 0), 0u)
      << loop.logLines()[0];
  EXPECT_NE(loop.logLines()[0].find("); it is left as it is and nothing is saved over it, and the "
                                    "preferences start empty"),
            std::string::npos)
      << loop.logLines()[0];
  expectLeftAsItWas();

  const struct {
    std::shared_ptr<testing::Settled<void>> change;
    std::string key;
  } changes[] = {
      {testing::watch(store->setString("companion_character_type", "oblin")),
       "companion_character_type"},
      {testing::watch(store->setInt("companion_variant_index", 0)), "companion_variant_index"},
      {testing::watch(store->setDouble("companion_window_x", 10.0)), "companion_window_x"},
      {testing::watch(store->remove("companion_character_index")), "companion_character_index"},
  };
  loop.runUntilIdle();
  for (const auto& c : changes) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(c.change->failedWith<PlatformError>()) << c.change->description();
    const std::string message = c.change->message();
    // The message starts with the prefixed key and a quote that opens the file's path.
    EXPECT_EQ(message.rfind("Cannot save \"pimlet." + c.key + "\": \"", 0), 0u) << message;
    EXPECT_NE(message.find("preferences.json\" could not be read at start ("), std::string::npos)
        << message;
    EXPECT_TRUE(message.ends_with("), and it is not replaced until it has been read")) << message;
  }
  // Refused changes are not kept in memory either.
  EXPECT_FALSE(store->containsKey("companion_character_type"));
  EXPECT_FALSE(store->containsKey("companion_window_x"));
  expectLeftAsItWas();
  EXPECT_EQ(loop.logLines().size(), 1u) << "reported once";

  // Readable again: the store that saw it unreadable still writes nothing, the next one reads it.
  makeReadable(R"({"pimlet.companion_character_type": "rimola"})");
  // A store that saw the file unreadable keeps refusing saves even after it turns readable, so the
  // readable file is left untouched.
  EXPECT_TRUE(settle(loop, store->setString("companion_character_type", "oblin")).failed());
  EXPECT_EQ(fileText(filePath), R"({"pimlet.companion_character_type": "rimola"})");
  EXPECT_EQ(openStore()->getString("companion_character_type"), "rimola");
}

TEST_F(UnreadablePreferencesFileTest, AFileThatTurnsReadableWhileTriedIsRead) {
  const std::vector<Duration> tries = triesOfAnUnreadableFile();
  // For each try after the first, the file turns readable one millisecond before that try.
  for (std::size_t next = 1; next < tries.size(); ++next) {
    SCOPED_TRACE("readable before try " + std::to_string(next));
    std::filesystem::remove_all(filePath);
    std::filesystem::create_directory(filePath);
    loop.clearLog();
    // Virtual time carries over between iterations, so the tries are timed from each iteration's
    // own start.
    const TimePoint start = loop.monotonicNow();
    auto opened = testing::watch(PreferencesStore::open(folder.path()));
    loop.advanceTo(start + tries[next] - milliseconds(1));
    EXPECT_FALSE(opened->completed);
    makeReadable(R"({"pimlet.companion_player_name": "Zoë"})");
    loop.advanceTo(start + tries[next]);
    // The open completes exactly at the try that finds the file readable, with no log line and
    // with saves allowed.
    ASSERT_TRUE(opened->value.has_value()) << "read at the next try";
    Store store = *opened->value;
    EXPECT_EQ(store->getString("companion_player_name"), "Zoë");
    EXPECT_TRUE(loop.logLines().empty());
    expectDone(store->setInt("companion_variant_index", 2));
    EXPECT_EQ(openStore()->getInt("companion_variant_index"), 2);
  }
}

#ifndef _WIN32
// A pipe in the file's place has no writer: opening it for reading must not wait for one.
TEST_F(PreferencesStoreTest, APipeInTheFilesPlaceIsUnreadableAndDoesNotHoldTheStart) {
  // A named pipe with no writer sits at the file's path; read-write for the owner only.
  ASSERT_EQ(::mkfifo(filePath.c_str(), 0600), 0);
  auto opened = testing::watch(PreferencesStore::open(folder.path()));
  // Advances past the last try, so the open must have finished by then.
  loop.advanceTo(loop.monotonicNow() + triesOfAnUnreadableFile().back());
  ASSERT_TRUE(opened->value.has_value()) << opened->description();
  EXPECT_TRUE((*opened->value)->getString("companion_character_type") == std::nullopt);
  ASSERT_EQ(loop.logLines().size(), 1u);
  EXPECT_NE(loop.logLines()[0].find("cannot be read (open: not a regular file)"), std::string::npos)
      << loop.logLines()[0];
  // The pipe is left in place; it is neither moved aside nor replaced.
  EXPECT_EQ(std::filesystem::status(filePath).type(), std::filesystem::file_type::fifo);
}
#endif

TEST_F(PreferencesStoreTest, AFolderWithLettersBeyondAsciiWorks) {
  // Neither folder level exists before the store opens.
  const auto userFolder = folder.path() / std::filesystem::path(u8"Zoë Łukasz 日本") / "Pimlet";
  auto opened = settle(loop, PreferencesStore::open(userFolder));
  ASSERT_TRUE(opened.value.has_value());
  Store store = *opened.value;
  expectDone(store->setString("companion_player_name", "Zoë"));
  // The first save creates the missing folders and the file.
  EXPECT_TRUE(std::filesystem::exists(userFolder / "preferences.json"));
  auto reopened = settle(loop, PreferencesStore::open(userFolder));
  EXPECT_EQ((*reopened.value)->getString("companion_player_name"), "Zoë");
  EXPECT_TRUE(loop.logLines().empty());
}

struct PreferencesStoreInstanceTest : testing::HeadlessAppTest {
  testsupport::TemporaryFolder folder;

  // Watches `future` and runs the engine's loop until idle before handing back its settled state.
  template <typename T>
  std::shared_ptr<testing::Settled<T>> run(const Future<T>& future) {
    auto settled = testing::watch(future);
    engine.runUntilIdle();
    return settled;
  }
};

TEST_F(PreferencesStoreInstanceTest, EveryRequestGetsTheOneStoreInTheEnginesFolder) {
  engine.setApplicationDataFolder(folder.path() / "Pimlet");
  // Both requests are made before the loop runs; they must resolve to the same store.
  auto first = testing::watch(PreferencesStore::getInstance());
  auto second = testing::watch(PreferencesStore::getInstance());
  engine.runUntilIdle();
  ASSERT_TRUE(first->value.has_value()) << first->description();
  ASSERT_TRUE(second->value.has_value());
  EXPECT_EQ(*first->value, *second->value);
  // The store's file is preferences.json directly inside the engine's application-data folder.
  EXPECT_EQ((*first->value)->filePath(), folder.path() / "Pimlet" / "preferences.json");

  auto written = run((*first->value)->setInt("count", 4));
  EXPECT_FALSE(written->failed()) << written->description();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Pimlet" / "preferences.json"));
}

TEST_F(PreferencesStoreInstanceTest, OneBindingKeepsItsStoreAndWhatItHolds) {
  engine.setApplicationDataFolder(folder.path());
  auto first = run(PreferencesStore::getInstance());
  ASSERT_TRUE(first->value.has_value());
  ASSERT_FALSE(run((*first->value)->setInt("count", 1))->failed());
  // Changes the file behind the store's back.
  writeFileText(folder.path() / "preferences.json", R"({"pimlet.count": 2})");

  auto again = run(PreferencesStore::getInstance());
  EXPECT_EQ(*again->value, *first->value) << "the same binding keeps its store";
  // The same binding hands back its store with the value it holds in memory, 1, not the 2 now on
  // disk.
  EXPECT_EQ((*again->value)->getInt("count"), 1);
}

TEST(PreferencesStoreInstance, EachBindingReadsTheFileAfresh) {
  testsupport::TemporaryFolder folder;
  // Each run gets its own engine and binding, destroyed at the end of the iteration, and reads the
  // value the previous run saved: nothing on run 1, then 1 and 2.
  for (std::int64_t run = 1; run <= 3; ++run) {
    engine::HeadlessEngine engine;
    engine.setApplicationDataFolder(folder.path());
    EngineBinding binding(engine.api());
    auto store = testing::watch(PreferencesStore::getInstance());
    engine.runUntilIdle();
    ASSERT_TRUE(store->value.has_value());
    EXPECT_EQ((*store->value)->getInt("runs"), run == 1 ? std::nullopt : std::optional(run - 1));
    auto written = testing::watch((*store->value)->setInt("runs", run));
    engine.runUntilIdle();
    EXPECT_FALSE(written->failed());
  }
}

TEST_F(PreferencesStoreInstanceTest, WithoutAFolderTheRequestFails) {
  // No application-data folder was set on the engine.
  auto store = run(PreferencesStore::getInstance());
  EXPECT_TRUE(store->failedWith<StateError>());
  EXPECT_EQ(store->message(), "The engine names no application-data folder");
}

TEST(PreferencesStoreInstance, WithoutABindingTheRequestFails) {
  // Only a loop, with no engine binding at all.
  VirtualTimeLoop loop;
  auto store = settle(loop, PreferencesStore::getInstance());
  EXPECT_TRUE(store.failedWith<StateError>());
  EXPECT_EQ(store.message(), "No engine binding exists to name the preferences folder");
}

}  // namespace
}  // namespace toolkit
