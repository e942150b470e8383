/*
 * Implements the argument readers. Each one looks a key up in the call's map argument and checks
 * its kind and range. On a mismatch it records a message through `fail`, which keeps only the
 * first problem. Readers return none on failure, so a handler can read every argument and then
 * check `ok()` once. `failure()` builds the error reply from the stored message and the code given
 * at construction.
 */
#include "plugins/common/windows/call_arguments.h"

#include <cmath>

#include "win32/wide_text.h"

namespace plugins {

// When the argument is not a map every lookup fails, but that message is set only once and comes
// before any per-key message. A missing key just gives null and leaves the complaint to the
// caller.
const codec::EncodableValue* CallArguments::find(const char* key) {
  const codec::EncodableMap* map = _call.arguments.asMap();
  if (map == nullptr) {
    if (!_problem) {
      _problem = _call.method + " requires a map argument";
    }
    return nullptr;
  }
  auto found = map->find(codec::EncodableValue(key));
  return found != map->end() ? &found->second : nullptr;
}

// Later problems are ignored so that the reply names the first bad argument: a missing "x"
// followed by a bad "y" in call "move" gives `move: "x" must be a bool`.
void CallArguments::fail(const char* key, const std::string& what) {
  if (!_problem) {
    _problem = _call.method + ": \"" + key + "\" " + what;
  }
}

// NaN and infinities are refused even though they compare within no limits meaningfully. The
// limits are printed truncated to whole numbers, so a least of 0.5 is shown as "from 0".
std::optional<double> CallArguments::number(const char* key, double least, double greatest) {
  const codec::EncodableValue* value = find(key);
  const std::optional<double> number = value != nullptr ? value->asNumber() : std::nullopt;
  if (!number || !std::isfinite(*number) || *number < least || *number > greatest) {
    fail(key, "must be a number from " + std::to_string(static_cast<long long>(least)) + " to " +
                  std::to_string(static_cast<long long>(greatest)));
    return std::nullopt;
  }
  return number;
}

std::optional<bool> CallArguments::flag(const char* key) {
  const codec::EncodableValue* value = find(key);
  const bool* flag = value != nullptr ? value->getIf<bool>() : nullptr;
  if (flag == nullptr) {
    fail(key, "must be a bool");
    return std::nullopt;
  }
  return *flag;
}

std::optional<std::string> CallArguments::text(const char* key) {
  const codec::EncodableValue* value = find(key);
  const std::string* text = value != nullptr ? value->asString() : nullptr;
  if (text == nullptr) {
    fail(key, "must be a text");
    return std::nullopt;
  }
  return *text;
}

// Null counts as missing here.
std::optional<std::string> CallArguments::optionalText(const char* key) {
  const codec::EncodableValue* value = find(key);
  if (value == nullptr || value->isNull()) {
    return std::nullopt;
  }
  const std::string* text = value->asString();
  if (text == nullptr) {
    fail(key, "must be a text");
    return std::nullopt;
  }
  return *text;
}

// A missing value or one that is not text fails in `text`; only a text that does not convert fails
// in `wide`.
std::optional<std::wstring> CallArguments::wideText(const char* key) {
  const std::optional<std::string> text = this->text(key);
  return text ? wide(key, *text) : std::nullopt;
}

// Missing or null gives an empty wide text, not none, so none from this reader always means a
// failure was recorded.
std::optional<std::wstring> CallArguments::optionalWideText(const char* key) {
  const codec::EncodableValue* value = find(key);
  if (value == nullptr || value->isNull()) {
    return std::wstring();
  }
  return wideText(key);
}

std::optional<std::wstring> CallArguments::wide(const char* key, const std::string& text) {
  std::optional<std::wstring> converted = win32::wideFromUtf8(text);
  if (!converted) {
    fail(key, "must be a text in UTF-8");
  }
  return converted;
}

// Both integer widths are read into 64 bits, so a 64-bit value outside the 32-bit range is refused
// by the limit check instead of being truncated: 2^31 with a greatest of INT32_MAX fails. A float
// is never accepted, even a whole one.
std::optional<std::int32_t> CallArguments::integer(const char* key, std::int32_t least,
                                                   std::int32_t greatest) {
  const codec::EncodableValue* value = find(key);
  std::optional<std::int64_t> whole;
  if (value != nullptr) {
    if (const auto* small = value->getIf<std::int32_t>()) {
      whole = *small;
    } else if (const auto* large = value->getIf<std::int64_t>()) {
      whole = *large;
    }
  }
  if (!whole || *whole < least || *whole > greatest) {
    fail(key, "must be a whole number from " + std::to_string(least) + " to " +
                  std::to_string(greatest));
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*whole);
}

// Returns nothing; it only checks the kind, so that a value of the wrong type refuses the whole
// call.
void CallArguments::optionalFlag(const char* key) {
  const codec::EncodableValue* value = find(key);
  if (value != nullptr && !value->isNull() && !value->holds<bool>()) {
    fail(key, "must be a bool");
  }
}

void CallArguments::optionalInteger(const char* key) {
  const codec::EncodableValue* value = find(key);
  if (value != nullptr && !value->isNull() && !value->holds<std::int32_t>() &&
      !value->holds<std::int64_t>()) {
    fail(key, "must be a whole number");
  }
}

const codec::EncodableList* CallArguments::list(const char* key) {
  const codec::EncodableValue* value = find(key);
  const codec::EncodableList* list = value != nullptr ? value->asList() : nullptr;
  if (list == nullptr) {
    fail(key, "must be a list");
  }
  return list;
}

// When no problem was recorded, the message falls back to "<method>: bad arguments".
codec::MethodReply CallArguments::failure() const {
  return codec::MethodReply::error(_errorCode, _problem.value_or(_call.method + ": bad arguments"));
}

}  // namespace plugins
