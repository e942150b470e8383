/*
 * Keeps one report sink pointer per thread, installed and restored by scopes. Errors thrown by
 * guarded tasks go to that sink and are dropped when none is installed.
 */
#include "toolkit/foundation/report_sink.h"

namespace toolkit {
namespace {

thread_local ReportSink* currentSink = nullptr;

}  // namespace

ReportSink* ReportSink::current() {
  return currentSink;
}

// Each scope restores only what it saw, so scopes end in reverse order.
ReportSinkScope::ReportSinkScope(ReportSink& sink) : _previous(currentSink) {
  currentSink = &sink;
}

ReportSinkScope::~ReportSinkScope() {
  currentSink = _previous;
}

void reportUncaughtErrorOnCurrent(std::exception_ptr error) {
  if (ReportSink* sink = ReportSink::current()) {
    sink->reportUncaughtError(std::move(error));
  }
}

void runGuardedOnCurrent(const std::function<void()>& task) {
  try {
    task();
  } catch (...) {
    reportUncaughtErrorOnCurrent(std::current_exception());
  }
}

}  // namespace toolkit
