/*
 * Tests AtomicFileWriter, which replaces a target file through a temporary sibling so the target
 * holds either its previous or its new content. Each test uses a fresh writer in the fixture's
 * temporary folder. A step hook set with setStepHook is consulted at each AtomicWriteStep and can
 * answer crash or failure to interrupt the write there. The crash and failure tests differ in the
 * temporary file: after a failure it must already be gone, while after a crash only the next
 * successful write must clear it. Further tests cover folder creation, targets that cannot be made
 * or replaced, and non-ASCII paths.
 */
#include "toolkit/services/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"

namespace toolkit {
namespace {

using testsupport::fileText;
// Views the string's storage as bytes without copying, so the span is valid only while `text`
// lives; every caller passes a temporary that lasts until the end of the write call's full
// expression.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every step the crash and failure loops interrupt at, one iteration per step.
constexpr AtomicWriteStep kSteps[] = {
    AtomicWriteStep::temporaryCreated, AtomicWriteStep::temporaryWritten,
    AtomicWriteStep::temporaryFlushed, AtomicWriteStep::temporaryClosed};

struct AtomicFileWriterTest : ::testing::Test {
  testsupport::TemporaryFolder folder;
  std::filesystem::path target = folder.path() / "file.json";
  // Computed by the writer's own temporaryPathFor, so the tests check the very sibling it uses;
  // the first test pins its name as the target's name plus ".tmp".
  std::filesystem::path temporary = AtomicFileWriter::temporaryPathFor(target);
};

TEST_F(AtomicFileWriterTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  AtomicFileWriter writer;
  ASSERT_EQ(writer.write(target, bytesOf("a long first version")), std::nullopt);
  // The second version is shorter, so reading back exactly "short" shows the file was replaced
  // whole rather than overwritten in place with a tail of the first version left over.
  ASSERT_EQ(writer.write(target, bytesOf("short")), std::nullopt);
  EXPECT_EQ(fileText(target), "short");
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(temporary.filename(), "file.json.tmp");
}

TEST_F(AtomicFileWriterTest, CreatesMissingFoldersAndReportsOnesItCannotMake) {
  AtomicFileWriter writer;
  const auto nested = folder.path() / "a" / "b" / "file.json";
  // write returns std::nullopt on success and an error message otherwise; here both missing levels
  // "a" and "b" must be created.
  ASSERT_EQ(writer.write(nested, bytesOf("x")), std::nullopt);
  EXPECT_EQ(fileText(nested), "x");

  // A regular file now sits where a folder is needed, so no folder can be made there and the write
  // must return a message about folder creation.
  std::ofstream(folder.path() / "plain") << "a file, not a folder";
  const auto blocked = writer.write(folder.path() / "plain" / "file.json", bytesOf("x"));
  ASSERT_TRUE(blocked.has_value());
  EXPECT_NE(blocked->find("cannot create the folder"), std::string::npos) << *blocked;
}

TEST_F(AtomicFileWriterTest, ACrashAfterAnyStepLeavesThePreviousFileWhole) {
  for (AtomicWriteStep step : kSteps) {
    SCOPED_TRACE(std::string(describeWriteStep(step)));
    AtomicFileWriter writer;
    ASSERT_EQ(writer.write(target, bytesOf("previous")), std::nullopt);
    // The hook answers crash only at the chosen step and none everywhere else, so each iteration
    // interrupts exactly one step.
    writer.setStepHook([step](AtomicWriteStep reached) {
      return reached == step ? WriteInterruption::crash : WriteInterruption::none;
    });
    // Longer than "previous", so any partial replacement would show up in the text read back.
    const auto stopped = writer.write(target, bytesOf("the next version, longer"));
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(*stopped, "the write stopped after " + std::string(describeWriteStep(step)));
    EXPECT_EQ(fileText(target), "previous");

    // The next run writes over whatever the crash left in the temporary file.
    writer.setStepHook({});
    // Clearing the hook with an empty function restores uninterrupted writing.
    ASSERT_EQ(writer.write(target, bytesOf("next")), std::nullopt);
    EXPECT_EQ(fileText(target), "next");
    EXPECT_FALSE(std::filesystem::exists(temporary));
  }
}

TEST_F(AtomicFileWriterTest, AFailureAfterAnyStepCleansUpAndLeavesThePreviousFileWhole) {
  for (AtomicWriteStep step : kSteps) {
    SCOPED_TRACE(std::string(describeWriteStep(step)));
    AtomicFileWriter writer;
    ASSERT_EQ(writer.write(target, bytesOf("previous")), std::nullopt);
    writer.setStepHook([step](AtomicWriteStep reached) {
      // Unlike a crash, a failure must clean up straight away, so the temporary file is checked
      // right after the failed write.
      return reached == step ? WriteInterruption::failure : WriteInterruption::none;
    });
    const auto failed = writer.write(target, bytesOf("next"));
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, "the write failed after " + std::string(describeWriteStep(step)));
    EXPECT_EQ(fileText(target), "previous");
    EXPECT_FALSE(std::filesystem::exists(temporary));
  }
}

TEST_F(AtomicFileWriterTest, ATemporaryFileThatCannotBeMadeFailsTheWrite) {
  AtomicFileWriter writer;
  ASSERT_EQ(writer.write(target, bytesOf("previous")), std::nullopt);
  // A folder occupying the temporary's path keeps the temporary file from being created; only a
  // non-empty message is required, not particular wording.
  std::filesystem::create_directory(temporary);
  const auto failed = writer.write(target, bytesOf("next"));
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->empty());
  EXPECT_EQ(fileText(target), "previous");
}

TEST_F(AtomicFileWriterTest, AFileThatCannotBeReplacedFailsTheWrite) {
  // The target is a non-empty folder, so it cannot be replaced by a file; the write must fail,
  // keep the folder's content, and remove its temporary.
  std::filesystem::create_directory(target);
  std::ofstream(target / "inside") << "kept";
  AtomicFileWriter writer;
  const auto failed = writer.write(target, bytesOf("next"));
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(fileText(target / "inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(AtomicFileWriterTest, WritesIntoAFolderWithLettersBeyondAscii) {
  const auto target = folder.path() / std::filesystem::path(u8"Pimlet Üßø 日本") / "file.json";
  AtomicFileWriter writer;
  ASSERT_EQ(writer.write(target, bytesOf("one")), std::nullopt);
  ASSERT_EQ(writer.write(target, bytesOf("two")), std::nullopt);
  EXPECT_EQ(fileText(target), "two");
  // The folder was created by the first write, so its first listed entry being file.json shows the
  // target's name came through the non-ASCII folder path unchanged.
  EXPECT_EQ(std::filesystem::directory_iterator(target.parent_path())->path().filename(),
            "file.json");
}

}  // namespace
}  // namespace toolkit
