#include "toolkit/foundation/debug_log.h"

#include <cstdio>

#include "toolkit/async/event_loop.h"

namespace toolkit {

void debugLog(std::string_view line) {
  if (auto* loop = EventLoop::currentOrNull()) {
    loop->log(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace toolkit
