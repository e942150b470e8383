#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace toolkit {

// The steps of a write, each done before the next starts. The file in place is replaced only
// after the last of them.
enum class AtomicWriteStep {
  temporaryCreated,
  temporaryWritten,
  temporaryFlushed,
  temporaryClosed
};

std::string_view describeWriteStep(AtomicWriteStep step);

// What a test makes of a step: go on, stop there the way a crash would (everything left as it
// lies), or fail there the way a full disk would (cleaned up and reported).
enum class WriteInterruption { none, crash, failure };

// Replaces a whole file so that no crash leaves it half written: the bytes go to a temporary
// file beside it ("<name>.tmp"), which is flushed to the disk, closed, and then put in the file's
// place in one step. A write that fails leaves the file as it was and removes the temporary one.
// Creates the file's folder when it is missing.
class AtomicFileWriter {
 public:
  using StepHook = std::function<WriteInterruption(AtomicWriteStep step)>;

  // Why the write failed; none when the new file is in place.
  [[nodiscard]] std::optional<std::string> write(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes) const;

  static std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

  // Test seam: asked after every step whether to go on.
  void setStepHook(StepHook hook) { _stepHook = std::move(hook); }

 private:
  WriteInterruption interruptionAfter(AtomicWriteStep step) const;

  StepHook _stepHook;
};

}  // namespace toolkit
