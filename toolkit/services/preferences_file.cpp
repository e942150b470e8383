/*
 * Turns the bytes of a preferences file into typed entries and back. Decoding checks the size,
 * parses the bytes as JSON, requires an object, and keeps only the members that entryValue
 * accepts. Encoding writes each variant alternative as its JSON counterpart, with an indent of
 * two. isStorableText makes the same UTF-8 check that encoding makes, so callers can refuse bad
 * text before they encode.
 */
#include "toolkit/services/preferences_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace toolkit {

namespace {

using Json = nlohmann::json;

std::optional<PreferenceValue> entryValue(const Json& member) {
  switch (member.type()) {
    case Json::value_t::string:
      return member.get<std::string>();
    case Json::value_t::number_integer:
      return member.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      // The parser reads non-negative integers as unsigned, so every positive integer passes
      // through here; 9223372036854775808 exceeds the int64 maximum and is dropped.
      const auto value = member.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(value);
    }
    case Json::value_t::number_float: {
      // No write of ours gives a real that is not finite.
      const auto value = member.get<double>();
      if (!std::isfinite(value)) {
        return std::nullopt;
      }
      return value;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

DecodedPreferences decodePreferencesFile(std::span<const std::uint8_t> bytes) {
  // The size check comes before parsing, so oversized input is never parsed.
  if (bytes.size() > kMaxPreferencesFileSize) {
    return {std::nullopt,
            "it is larger than " + std::to_string(kMaxPreferencesFileSize) + " bytes"};
  }
  Json document;
  try {
    document = Json::parse(bytes.begin(), bytes.end());
  } catch (const Json::exception& error) {
    return {std::nullopt, std::string("it is not JSON: ") + error.what()};
  }
  if (!document.is_object()) {
    return {std::nullopt,
            std::string("it holds JSON ") + document.type_name() + " rather than an object"};
  }
  PreferenceEntries entries;
  for (const auto& [key, member] : document.items()) {
    if (auto value = entryValue(member)) {
      // Members that entryValue rejects are skipped, and the rest of the file is still kept.
      entries.insert_or_assign(key, std::move(*value));
    }
  }
  return {std::move(entries), {}};
}

std::string encodePreferencesFile(const PreferenceEntries& entries) {
  Json document = Json::object();
  for (const auto& entry : entries) {
    // Each alternative becomes the matching JSON type: text as a string, int64 as an integer,
    // double as a real.
    std::visit([&](const auto& stored) { document[entry.first] = stored; }, entry.second);
  }
  return document.dump(2) + "\n";
}

bool isStorableText(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

}  // namespace toolkit
