// Feeds arbitrary bytes to the reader of the preferences file. Besides not crashing, the entries
// it accepts must write out as a file that reads back as the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "toolkit/services/preferences_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const toolkit::DecodedPreferences decoded =
      toolkit::decodePreferencesFile(std::span<const std::uint8_t>(data, size));
  if (!decoded.entries) {
    if (decoded.error.empty()) {
      std::abort();  // a failure must say why
    }
    return 0;
  }
  const std::string text = toolkit::encodePreferencesFile(*decoded.entries);
  const toolkit::DecodedPreferences again =
      toolkit::decodePreferencesFile(std::span<const std::uint8_t>(
          reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!again.entries || *again.entries != *decoded.entries) {
    std::abort();
  }
  return 0;
}
