// Feeds arbitrary bytes to the decoder of the standard method encoding, as a value, a method call
// and a reply. Besides not crashing, whatever the decoder accepts must encode again, and that
// encoding must decode to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "codec/standard_codec.h"

namespace {

template <typename T>
void checkRoundTrip(const codec::Decoded<T>& decoded,
                    codec::Decoded<T> (*decode)(const codec::Bytes&),
                    codec::Bytes (*encode)(const T&)) {
  if (!decoded.ok()) {
    if (decoded.error.empty()) {
      std::abort();  // a failure must say why
    }
    return;
  }
  const codec::Bytes once = encode(*decoded.value);
  const codec::Decoded<T> again = decode(once);
  if (!again.ok() || encode(*again.value) != once) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const codec::Bytes bytes(data, data + size);
  checkRoundTrip(codec::decodeValue(bytes), &codec::decodeValue, &codec::encodeValue);
  checkRoundTrip(codec::decodeMethodCall(bytes), &codec::decodeMethodCall,
                 &codec::encodeMethodCall);
  checkRoundTrip(codec::decodeReply(bytes), &codec::decodeReply, &codec::encodeReply);
  return 0;
}
