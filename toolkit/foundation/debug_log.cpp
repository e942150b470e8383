#include "toolkit/foundation/debug_log.h"

#include <cstdio>

namespace toolkit {
namespace {

thread_local const DebugLogSink* currentSink = nullptr;

}  // namespace

DebugLogSinkScope::DebugLogSinkScope(DebugLogSink sink)
    : _sink(std::move(sink)), _previous(currentSink) {
  currentSink = &_sink;
}

DebugLogSinkScope::~DebugLogSinkScope() {
  currentSink = _previous;
}

void debugLog(std::string_view line) {
  if (currentSink != nullptr) {
    (*currentSink)(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace toolkit
