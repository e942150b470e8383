#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "codec/encodable_value.h"
#include "plugins/common/fake/bounded_record.h"

namespace plugins::fake {

// One method call that a test double received.
struct RecordedCall {
  std::string channel;
  std::string method;
  codec::EncodableValue arguments;
};

// Every call that the test doubles sharing this log received, in the order they arrived, so a
// test can check the order of requests across plug-ins. Unbounded unless given a capacity; then
// it keeps the most recent calls and counts the dropped ones.
class CallLog {
 public:
  void add(RecordedCall call) { _calls.add(std::move(call)); }
  void clear() { _calls.clear(); }
  void setCapacity(std::optional<std::size_t> capacity) { _calls.setCapacity(capacity); }

  const std::vector<RecordedCall>& calls() const { return _calls.entries(); }
  // Calls dropped for room, and every call received, dropped ones included (since `clear`).
  std::size_t dropped() const { return _calls.dropped(); }
  std::size_t total() const { return _calls.total(); }
  std::vector<RecordedCall> callsOn(const std::string& channel) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : calls()) {
      if (call.channel == channel) {
        found.push_back(call);
      }
    }
    return found;
  }
  // "channel method" for every call, for comparing whole sequences.
  std::vector<std::string> sequence() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls()) {
      names.push_back(call.channel + " " + call.method);
    }
    return names;
  }

 private:
  BoundedRecord<RecordedCall> _calls;
};

}  // namespace plugins::fake
