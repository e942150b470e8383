#pragma once

#include <string>
#include <vector>

#include "codec/encodable_value.h"

namespace plugins::fake {

// One method call that a test double received.
struct RecordedCall {
  std::string channel;
  std::string method;
  codec::EncodableValue arguments;
};

// Every call that the test doubles sharing this log received, in the order they arrived, so a
// test can check the order of requests across plug-ins.
class CallLog {
 public:
  void add(RecordedCall call) { _calls.push_back(std::move(call)); }
  void clear() { _calls.clear(); }

  const std::vector<RecordedCall>& calls() const { return _calls; }
  std::vector<RecordedCall> callsOn(const std::string& channel) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : _calls) {
      if (call.channel == channel) {
        found.push_back(call);
      }
    }
    return found;
  }
  // "channel method" for every call, for comparing whole sequences.
  std::vector<std::string> sequence() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : _calls) {
      names.push_back(call.channel + " " + call.method);
    }
    return names;
  }

 private:
  std::vector<RecordedCall> _calls;
};

}  // namespace plugins::fake
