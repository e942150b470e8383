/*
 * Writes a whole file by way of a temporary file beside it: create, write, flush to disk, close,
 * then replace the target, each step through platform_files. After each of the first four steps
 * the optional hook can let the write go on, stop it as a crash would, or fail it. A real or
 * injected failure closes the handle and deletes the temporary file; an injected crash leaves the
 * temporary file in place. The result is a failure message or none.
 */
#include "toolkit/services/atomic_file_writer.h"

#include <system_error>

#include "toolkit/services/platform_files.h"

namespace toolkit {

std::string_view describeWriteStep(AtomicWriteStep step) {
  switch (step) {
    case AtomicWriteStep::temporaryCreated:
      return "the temporary file was created";
    case AtomicWriteStep::temporaryWritten:
      return "the temporary file was written";
    case AtomicWriteStep::temporaryFlushed:
      return "the temporary file was flushed";
    case AtomicWriteStep::temporaryClosed:
      return "the temporary file was closed";
  }
  // Reached only for a value outside the enumerators, since the switch returns for each one.
  return "an unknown step";
}

std::filesystem::path AtomicFileWriter::temporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  // Appends to the full name instead of replacing an extension: "data.json" becomes
  // "data.json.tmp".
  temporary += ".tmp";
  return temporary;
}

WriteInterruption AtomicFileWriter::interruptionAfter(AtomicWriteStep step) const {
  // With no hook set, every step goes on.
  return _stepHook ? _stepHook(step) : WriteInterruption::none;
}

std::optional<std::string> AtomicFileWriter::write(const std::filesystem::path& target,
                                                   std::span<const std::uint8_t> bytes) const {
  if (target.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
      return "cannot create the folder: " + error.message();
    }
  }
  const std::filesystem::path temporary = temporaryPathFor(target);
  platform_files::OutputFile file;
  // Every step below reports why it failed or none; the first failure ends the write.
  auto fail = [&](std::string why) -> std::optional<std::string> {
    (void)file.close();
    platform_files::removeFileQuietly(temporary);
    return why;
  };
  auto interrupted = [&](AtomicWriteStep step) -> std::optional<std::string> {
    switch (interruptionAfter(step)) {
      case WriteInterruption::none:
        return std::nullopt;
      case WriteInterruption::crash:
        // A crash cleans nothing up; only the handle goes, as the system would close it.
        return "the write stopped after " + std::string(describeWriteStep(step));
      case WriteInterruption::failure:
        return fail("the write failed after " + std::string(describeWriteStep(step)));
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
  };

  if (auto failure = platform_files::OutputFile::create(temporary, file)) {
    return fail(*failure);
  }
  if (auto stop = interrupted(AtomicWriteStep::temporaryCreated)) {
    return stop;
  }
  if (auto failure = file.write(bytes)) {
    return fail(*failure);
  }
  if (auto stop = interrupted(AtomicWriteStep::temporaryWritten)) {
    return stop;
  }
  if (auto failure = file.flushToDisk()) {
    return fail(*failure);
  }
  if (auto stop = interrupted(AtomicWriteStep::temporaryFlushed)) {
    return stop;
  }
  if (auto failure = file.close()) {
    return fail(*failure);
  }
  if (auto stop = interrupted(AtomicWriteStep::temporaryClosed)) {
    return stop;
  }
  // The target is touched only after the temporary file closed cleanly. A failed replace still
  // removes the temporary file.
  if (auto failure = platform_files::replaceFile(temporary, target)) {
    return fail(*failure);
  }
  return std::nullopt;
}

}  // namespace toolkit
