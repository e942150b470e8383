#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"

namespace plugins {

// Reads the arguments of one call, by key from its map argument. The first value that is missing
// or of the wrong kind is remembered; `failure()` then is the error reply that names the method
// and the key, so a request with one bad argument changes nothing.
class CallArguments {
 public:
  CallArguments(const codec::MethodCall& call, std::string errorCode)
      : _call(call), _errorCode(std::move(errorCode)) {}

  // A 64-bit float, or a 32- or 64-bit integer taken as a real; finite and within the limits.
  std::optional<double> number(const char* key, double least, double greatest);
  std::optional<bool> flag(const char* key);
  std::optional<std::string> text(const char* key);
  // Missing is fine and gives none; a value of another kind is a failure.
  std::optional<std::string> optionalText(const char* key);
  // A text for the system's calls, in UTF-16; one that is not UTF-8 is a failure too.
  std::optional<std::wstring> wideText(const char* key);
  // Missing is fine and gives the empty text.
  std::optional<std::wstring> optionalWideText(const char* key);
  std::optional<std::int32_t> integer(const char* key, std::int32_t least, std::int32_t greatest);
  // A key the platform does not use: missing is fine, a value of another kind is a failure.
  void optionalFlag(const char* key);
  void optionalInteger(const char* key);
  const codec::EncodableList* list(const char* key);

  bool ok() const { return !_problem.has_value(); }
  codec::MethodReply failure() const;

 private:
  const codec::EncodableValue* find(const char* key);
  void fail(const char* key, const std::string& what);
  std::optional<std::wstring> wide(const char* key, const std::string& text);

  const codec::MethodCall& _call;
  std::string _errorCode;
  std::optional<std::string> _problem;
};

}  // namespace plugins
