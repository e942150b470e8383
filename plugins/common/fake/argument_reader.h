#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "codec/encodable_value.h"

namespace plugins::fake {

// Arguments a test double refuses, as the native side would: answered with the error "bad_args"
// and this message; the call changes nothing.
class BadArguments : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads of a call's map argument; each throws `BadArguments` naming the method and the key.
class ArgumentReader {
 public:
  ArgumentReader(const codec::EncodableValue& arguments, std::string method);

  double number(const std::string& key) const;
  // A number that is finite and not negative.
  double extent(const std::string& key) const;
  bool boolean(const std::string& key) const;
  std::string text(const std::string& key) const;
  std::int32_t int32(const std::string& key) const;
  const codec::EncodableValue* find(const std::string& key) const;
  const codec::EncodableMap& map() const { return *_map; }

 private:
  [[noreturn]] void refuse(const std::string& key, const std::string& problem) const;
  const codec::EncodableValue& require(const std::string& key) const;

  const codec::EncodableMap* _map;
  std::string _method;
};

}  // namespace plugins::fake
