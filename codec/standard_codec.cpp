/*
 * Converts values, method calls and replies to and from the tagged binary format: each value is a
 * one-byte type tag followed by its payload, sizes use a variable-length prefix, and numbers are
 * padded to their alignment. Writer appends to a byte vector and has no failure path of its own.
 * Reader walks a byte buffer with a cursor, records the first error with its offset, and returns
 * an empty optional on any failure. The public decoders run the readers inside withinMemory, so
 * that a failed allocation becomes a decode failure, and finish rejects any bytes left after the
 * message.
 */
#include "codec/standard_codec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace codec {

namespace {

// Type tags of the encoding.
enum Tag : std::uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kFloat64 = 6,
  kString = 7,
  kUint8List = 8,
  kInt32List = 9,
  kInt64List = 10,
  kFloat64List = 11,
  kList = 12,
  kMap = 13,
};

// Nesting deeper than this is refused, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;
// No list or map reserves room for more elements than this up front; a longer one grows.
constexpr std::size_t kReserveLimit = 4096;

// Builds the message in bytes, which the encode functions move out when done.
class Writer {
 public:
  Bytes bytes;

  void byte(std::uint8_t b) { bytes.push_back(b); }
  template <typename T>
  void raw(T value) {
    std::uint8_t buffer[sizeof(T)];
    std::memcpy(buffer, &value, sizeof(T));  // little-endian on every platform we build for
    bytes.insert(bytes.end(), buffer, buffer + sizeof(T));
  }
  // Sizes below 254 take one byte; then 254 + 16 bits, or 255 + 32 bits.
  void size(std::size_t n) {
    // For example, 300 is written as 254 followed by 300 in two bytes, and 70000 as 255 followed
    // by four bytes.
    if (n < 254) {
      byte(static_cast<std::uint8_t>(n));
    } else if (n <= 0xFFFF) {
      byte(254);
      raw(static_cast<std::uint16_t>(n));
    } else {
      byte(255);
      raw(static_cast<std::uint32_t>(n));
    }
  }
  void align(std::size_t alignment) {
    // Alignment is counted from the start of this buffer: a double whose tag sits at offset 0 is
    // followed by 7 zero bytes, so the value starts at 8.
    while (bytes.size() % alignment != 0) {
      byte(0);
    }
  }
  template <typename T>
  void list(const std::vector<T>& values) {
    size(values.size());
    // Padding comes after the size, so the elements start aligned; byte lists get none.
    align(sizeof(T) == 1 ? 1 : sizeof(T));
    for (const T& v : values) {
      raw(v);
    }
  }

  void value(const EncodableValue& value) {
    // Visiting dispatches to the write overload for the held alternative; lists and maps call back
    // here for each element.
    std::visit([this](const auto& v) { write(v); }, value.variant());
  }

 private:
  void write(std::monostate) { byte(kNull); }
  void write(bool b) { byte(b ? kTrue : kFalse); }
  void write(std::int32_t v) {
    byte(kInt32);
    raw(v);
  }
  void write(std::int64_t v) {
    byte(kInt64);
    raw(v);
  }
  void write(double v) {
    byte(kFloat64);
    align(8);
    raw(v);
  }
  void write(const std::string& s) {
    byte(kString);
    size(s.size());
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void write(const std::vector<std::uint8_t>& v) {
    byte(kUint8List);
    list(v);
  }
  void write(const std::vector<std::int32_t>& v) {
    byte(kInt32List);
    list(v);
  }
  void write(const std::vector<std::int64_t>& v) {
    byte(kInt64List);
    list(v);
  }
  void write(const std::vector<double>& v) {
    byte(kFloat64List);
    list(v);
  }
  void write(const EncodableList& list) {
    byte(kList);
    size(list.size());
    for (const auto& item : list) {
      value(item);
    }
  }
  void write(const EncodableMap& map) {
    byte(kMap);
    size(map.size());
    // Entries go out in the map's insertion order, each as its key then its value.
    for (const auto& [key, item] : map) {
      value(key);
      value(item);
    }
  }
};

class Reader {
 public:
  // _unpromised starts as the whole message length; reservable draws it down.
  explicit Reader(const Bytes& bytes) : _bytes(bytes), _unpromised(bytes.size()) {}

  // finish uses this to reject bytes after a complete message.
  bool atEnd() const { return _position == _bytes.size(); }
  // The first byte of a reply: success or error.
  bool envelope(std::uint8_t& out) { return byte(out); }
  const std::string& error() const { return _error; }
  bool failed() const { return !_error.empty(); }

  std::optional<EncodableValue> value(int depth = 0) {
    // Depth grows by one per list or map level, so a value at depth 65 is refused before its tag
    // is read.
    if (depth > kMaxDepth) {
      return fail("value nested too deeply");
    }
    std::uint8_t tag = 0;
    if (!byte(tag)) {
      return std::nullopt;
    }
    switch (tag) {
      case kNull:
        return EncodableValue();
      case kTrue:
        return EncodableValue(true);
      case kFalse:
        return EncodableValue(false);
      case kInt32:
        return scalar<std::int32_t>();
      case kInt64:
        return scalar<std::int64_t>();
      case kFloat64:
        // Skips the padding before the double, matching Writer's align(8).
        if (!align(8)) {
          return std::nullopt;
        }
        return scalar<double>();
      case kString:
        return text();
      case kUint8List:
        return list<std::uint8_t>();
      case kInt32List:
        return list<std::int32_t>();
      case kInt64List:
        return list<std::int64_t>();
      case kFloat64List:
        return list<double>();
      case kList:
        return items(depth);
      case kMap:
        return entries(depth);
      default:
        // Any tag not listed above, including gaps in the numbering, stops decoding with the tag
        // in the error.
        return fail("unknown type tag " + std::to_string(tag));
    }
  }

  std::optional<std::string> string() {
    std::uint8_t tag = 0;
    if (!byte(tag)) {
      return std::nullopt;
    }
    // The tag is consumed even on a mismatch, so the error records the position just after it.
    if (tag != kString) {
      fail("expected text");
      return std::nullopt;
    }
    auto decoded = text();
    if (!decoded) {
      return std::nullopt;
    }
    // text yields a string value whenever it succeeds, so asString is not null here.
    return *decoded->asString();
  }

 private:
  std::nullopt_t fail(std::string why) {
    // Only the first error is kept; failures reported while the calls unwind do not overwrite it.
    if (_error.empty()) {
      _error = std::move(why) + " at byte " + std::to_string(_position);
    }
    return std::nullopt;
  }
  bool has(std::size_t n) {
    // Written as a subtraction, so a large n cannot overflow _position + n.
    if (_bytes.size() - _position < n) {
      fail("message ends too early");
      return false;
    }
    return true;
  }
  bool byte(std::uint8_t& out) {
    if (!has(1)) {
      return false;
    }
    out = _bytes[_position++];
    return true;
  }
  template <typename T>
  bool raw(T& out) {
    if (!has(sizeof(T))) {
      return false;
    }
    std::memcpy(&out, _bytes.data() + _position, sizeof(T));
    _position += sizeof(T);
    return true;
  }
  template <typename T>
  std::optional<EncodableValue> scalar() {
    T v{};
    if (!raw(v)) {
      return std::nullopt;
    }
    return EncodableValue(v);
  }
  bool size(std::size_t& out) {
    std::uint8_t first = 0;
    if (!byte(first)) {
      return false;
    }
    if (first < 254) {
      out = first;
      return true;
    }
    if (first == 254) {
      std::uint16_t n = 0;
      if (!raw(n)) {
        return false;
      }
      out = n;
      return true;
    }
    std::uint32_t n = 0;
    if (!raw(n)) {
      return false;
    }
    out = n;
    return true;
  }
  bool align(std::size_t alignment) {
    // For example, at position 5 with alignment 8 the padding is 3; at position 8 it is 0.
    const std::size_t padding = (alignment - _position % alignment) % alignment;
    if (!has(padding)) {
      return false;
    }
    _position += padding;
    return true;
  }
  std::optional<EncodableValue> text() {
    std::size_t n = 0;
    if (!size(n) || !has(n)) {
      return std::nullopt;
    }
    std::string s(reinterpret_cast<const char*>(_bytes.data() + _position), n);
    _position += n;
    return EncodableValue(std::move(s));
  }
  template <typename T>
  std::optional<EncodableValue> list() {
    std::size_t n = 0;
    // The size comes before the padding, matching Writer::list.
    if (!size(n) || !align(sizeof(T) == 1 ? 1 : sizeof(T))) {
      return std::nullopt;
    }
    // Checked before allocating: a hostile count must not reserve gigabytes.
    if (n > (_bytes.size() - _position) / sizeof(T)) {
      return fail("message ends too early");
    }
    // The bound above guarantees that n * sizeof(T) fits in the remaining bytes, so neither the
    // multiplication nor the copy runs past the buffer.
    std::vector<T> values(n);
    if (n > 0) {
      std::memcpy(values.data(), _bytes.data() + _position, n * sizeof(T));
    }
    _position += n * sizeof(T);
    return EncodableValue(std::move(values));
  }
  // How many of `elements` to reserve room for, each taking at least `bytesEach` of the message.
  // A count is checked against the bytes left, but the bytes left are the same for every level
  // of a nest of headers: so all containers together reserve no more than the whole message can
  // hold, and each at most `kReserveLimit`.
  std::size_t reservable(std::size_t elements, std::size_t bytesEach) {
    // For example, in a 100-byte message a list claiming 90 items reserves 90 and leaves 10
    // unpromised; a nested list then claiming 80 reserves only 10.
    const std::size_t granted = std::min({elements, _unpromised / bytesEach, kReserveLimit});
    _unpromised -= granted * bytesEach;
    return granted;
  }
  std::optional<EncodableValue> items(int depth) {
    std::size_t n = 0;
    if (!size(n)) {
      return std::nullopt;
    }
    // Each item takes at least its one tag byte, so a count above the remaining bytes cannot be
    // met.
    if (n > _bytes.size() - _position) {
      return fail("message ends too early");
    }
    EncodableList list;
    list.reserve(reservable(n, 1));
    for (std::size_t i = 0; i < n; ++i) {
      auto item = value(depth + 1);
      if (!item) {
        return std::nullopt;
      }
      list.push_back(std::move(*item));
    }
    return EncodableValue(std::move(list));
  }
  std::optional<EncodableValue> entries(int depth) {
    std::size_t n = 0;
    if (!size(n)) {
      return std::nullopt;
    }
    // Each entry takes at least two tag bytes, one for its key and one for its value.
    if (n > (_bytes.size() - _position) / 2) {
      return fail("message ends too early");
    }
    EncodableMap map;
    map.reserve(reservable(n, 2));
    for (std::size_t i = 0; i < n; ++i) {
      auto key = value(depth + 1);
      if (!key) {
        return std::nullopt;
      }
      auto item = value(depth + 1);
      if (!item) {
        return std::nullopt;
      }
      // A key sent twice keeps its first place and takes the last value.
      map.insert_or_assign(std::move(*key), std::move(*item));
    }
    return EncodableValue(std::move(map));
  }

  const Bytes& _bytes;
  std::size_t _position = 0;
  // Bytes of the message that no reservation has counted on yet.
  std::size_t _unpromised;
  std::string _error;
};

// A message too large for the memory at hand is refused like a malformed one: a decoder runs
// where no exception may pass.
template <typename T, typename Read>
Decoded<T> withinMemory(Read read) {
  try {
    // Any bad_alloc raised while building vectors, strings or maps inside read becomes a failure
    // result.
    return read();
  } catch (const std::bad_alloc&) {
    return Decoded<T>::failure("message too large to decode");
  }
}

template <typename T>
Decoded<T> finish(Reader& reader, std::optional<T> value) {
  if (!value) {
    // reader.error() holds the first failure recorded during the read.
    return Decoded<T>::failure(reader.error());
  }
  if (!reader.atEnd()) {
    return Decoded<T>::failure("unexpected bytes after the message");
  }
  return Decoded<T>{std::move(value), {}};
}

Decoded<EncodableValue> readValue(const Bytes& bytes) {
  Reader reader(bytes);
  auto value = reader.value();
  return finish(reader, std::move(value));
}

Decoded<MethodCall> readMethodCall(const Bytes& bytes) {
  Reader reader(bytes);
  // A method call is the method name as a text value, followed by exactly one arguments value.
  auto method = reader.string();
  if (!method) {
    return Decoded<MethodCall>::failure(reader.error());
  }
  auto arguments = reader.value();
  if (!arguments) {
    return Decoded<MethodCall>::failure(reader.error());
  }
  return finish(reader,
                std::optional<MethodCall>(MethodCall{std::move(*method), std::move(*arguments)}));
}

Decoded<MethodReply> readReply(const Bytes& bytes) {
  if (bytes.empty()) {
    // An empty reply means not implemented, matching what encodeReply writes for that kind.
    return Decoded<MethodReply>{MethodReply::notImplemented(), {}};
  }
  Reader reader(bytes);
  std::uint8_t envelope = 0;
  // This read cannot fail, because the message is not empty.
  reader.envelope(envelope);
  // Envelope 0 is a success followed by one value; 1 is an error followed by its code, message and
  // details.
  if (envelope == 0) {
    auto value = reader.value();
    if (!value) {
      return Decoded<MethodReply>::failure(reader.error());
    }
    return finish(reader, std::optional<MethodReply>(MethodReply::success(std::move(*value))));
  }
  if (envelope != 1) {
    return Decoded<MethodReply>::failure("unknown reply envelope " + std::to_string(envelope));
  }
  auto code = reader.string();
  if (!code) {
    return Decoded<MethodReply>::failure(reader.error());
  }
  auto message = reader.value();
  if (!message) {
    return Decoded<MethodReply>::failure(reader.error());
  }
  auto details = reader.value();
  if (!details) {
    return Decoded<MethodReply>::failure(reader.error());
  }
  std::optional<std::string> text;
  // The message is decoded as any value, and only text or null is then accepted; null becomes no
  // message.
  if (const auto* s = message->asString()) {
    text = *s;
  } else if (!message->isNull()) {
    return Decoded<MethodReply>::failure("error message must be text or null");
  }
  return finish(reader, std::optional<MethodReply>(MethodReply::error(
                            std::move(*code), std::move(text), std::move(*details))));
}

}  // namespace

Bytes encodeValue(const EncodableValue& value) {
  Writer writer;
  writer.value(value);
  // Moves the buffer out instead of copying it.
  return std::move(writer.bytes);
}

Bytes encodeMethodCall(const MethodCall& call) {
  Writer writer;
  writer.value(EncodableValue(call.method));
  writer.value(call.arguments);
  return std::move(writer.bytes);
}

Bytes encodeReply(const MethodReply& reply) {
  Writer writer;
  switch (reply.kind) {
    case MethodReply::Kind::notImplemented:
      // Writes nothing: the empty message is how not implemented is sent.
      break;
    case MethodReply::Kind::success:
      writer.byte(0);
      writer.value(reply.value);
      break;
    case MethodReply::Kind::error:
      writer.byte(1);
      writer.value(EncodableValue(reply.errorCode));
      // A missing message is written as null, which readReply maps back to no message.
      writer.value(reply.errorMessage ? EncodableValue(*reply.errorMessage) : EncodableValue());
      writer.value(reply.value);
      break;
  }
  return std::move(writer.bytes);
}

Decoded<EncodableValue> decodeValue(const Bytes& bytes) {
  // Each public decoder runs its reader inside withinMemory, so no bad_alloc escapes to the
  // caller.
  return withinMemory<EncodableValue>([&bytes] { return readValue(bytes); });
}

Decoded<MethodCall> decodeMethodCall(const Bytes& bytes) {
  return withinMemory<MethodCall>([&bytes] { return readMethodCall(bytes); });
}

Decoded<MethodReply> decodeReply(const Bytes& bytes) {
  return withinMemory<MethodReply>([&bytes] { return readReply(bytes); });
}

}  // namespace codec
