/*
 * Routes a debug line to the thread's report sink, or to standard error with a newline.
 */
#include "toolkit/foundation/debug_log.h"

#include <cstdio>

#include "toolkit/foundation/report_sink.h"

namespace toolkit {

void debugLog(std::string_view line) {
  if (ReportSink* sink = ReportSink::current()) {
    sink->log(line);
    return;
  }
  // %.*s prints exactly size bytes, because the view need not end in NUL.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace toolkit
