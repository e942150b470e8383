#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// Collects what is written to the process's standard error handle while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  ~StandardErrorCapture();

  // The lines written so far.
  std::vector<std::string> lines();

 private:
  HANDLE _read = nullptr;
  HANDLE _write = nullptr;
  HANDLE _previous = nullptr;
  std::string _text;
};

}  // namespace testsupport
