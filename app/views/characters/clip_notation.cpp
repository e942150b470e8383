/*
 * Parses the clip notation into frame spans and builds clip tables from rows written in it.
 * `parseFrameSpan` splits the text at commas, trims each entry and hands it to `appendEntry`,
 * which expands it into parallel frame and hold lists. `makeClipTable` runs that parse on each
 * row's loop and on any intro or outro that is not blank.
 */
#include "app/views/characters/clip_notation.h"

#include <charconv>
#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"

namespace app {

namespace {

// Only spaces are trimmed, and text that is empty or all spaces gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

[[noreturn]] void rejectEntry(std::string_view entry, std::string_view span) {
  throw toolkit::FormatError("Invalid span entry \"" + std::string(entry) + "\" in \"" +
                             std::string(span) + "\"");
}

// Reads a whole non-negative number; false when `text` is anything else.
bool readNumber(std::string_view text, int& number) {
  if (text.empty()) {
    return false;
  }
  const auto* end = text.data() + text.size();
  // The parse accepts a leading minus, which the sign check then refuses. A trailing character,
  // such as the space in "5 ", leaves the stop short of the end, so the read fails.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end && number >= 0;
}

void appendEntry(std::string_view entry, std::string_view span, std::vector<int>& frames,
                 std::vector<int>& holds) {
  // The first x splits the range from the hold: in "5-7x3" the range is "5-7" and the hold is 3,
  // which must be at least 1.
  const auto times = entry.find('x');
  if (times == std::string_view::npos) {
    rejectEntry(entry, span);
  }
  const std::string_view range = entry.substr(0, times);
  int hold = 0;
  if (!readNumber(entry.substr(times + 1), hold) || hold < 1) {
    rejectEntry(entry, span);
  }
  int first = 0;
  int last = 0;
  const auto dash = range.find('-');
  if (dash == std::string_view::npos) {
    if (!readNumber(range, first)) {
      rejectEntry(entry, span);
    }
    last = first;
  } else if (!readNumber(range.substr(0, dash), first) ||
             !readNumber(range.substr(dash + 1), last) || last <= first) {
    rejectEntry(entry, span);
  }
  for (int frame = first; frame <= last; ++frame) {
    frames.push_back(frame);
    holds.push_back(hold);
  }
}

FrameSpanRef optionalSpan(std::string_view text) {
  return trimmed(text).empty() ? nullptr : parseFrameSpan(text);
}

}  // namespace

FrameSpanRef parseFrameSpan(std::string_view text) {
  std::vector<int> frames;
  std::vector<int> holds;
  std::string_view rest = text;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view entry = trimmed(rest.substr(0, comma));
    // Empty text, a doubled comma and a trailing comma all yield an empty entry and are refused,
    // so a parsed span is never empty.
    if (entry.empty()) {
      rejectEntry(entry, text);
    }
    appendEntry(entry, text, frames, holds);
    if (comma == std::string_view::npos) {
      break;
    }
    rest = rest.substr(comma + 1);
  }
  return makeSpan(std::move(frames), std::move(holds));
}

ClipTableRef makeClipTable(std::span<const ClipRow> rows) {
  auto table = std::make_shared<ClipTable>();
  for (const ClipRow& row : rows) {
    const std::string name(row.name);
    // Names are checked before insertion, so a second row with the same name fails rather than
    // replacing the first. A failure partway through discards the whole table.
    if (table->contains(name)) {
      throw toolkit::FormatError("Clip \"" + name + "\" is written twice");
    }
    if (trimmed(row.loop).empty()) {
      throw toolkit::FormatError("Clip \"" + name + "\" has no loop");
    }
    table->set(name, SpriteClip{optionalSpan(row.intro), parseFrameSpan(row.loop),
                                optionalSpan(row.outro)});
  }
  return table;
}

}  // namespace app
