/*
 * Redirects the process's standard error handle into an anonymous pipe while the object lives. The
 * constructor swaps the handle, and the destructor restores it before closing both ends; lines
 * drains the pipe into a buffer that keeps growing.
 */
#include "tests/engine/windows/support/standard_error_capture.h"

namespace testsupport {

StandardErrorCapture::StandardErrorCapture() {
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, TRUE};
  CreatePipe(&_read, &_write, &attributes, 1 << 16);
  _previous = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, _write);
}

StandardErrorCapture::~StandardErrorCapture() {
  SetStdHandle(STD_ERROR_HANDLE, _previous);
  CloseHandle(_write);
  CloseHandle(_read);
}

std::vector<std::string> StandardErrorCapture::lines() {
  DWORD available = 0;
  // Reads only what PeekNamedPipe reports as waiting, so an empty pipe never blocks.
  while (PeekNamedPipe(_read, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    std::string chunk(available, '\0');
    DWORD read = 0;
    if (!ReadFile(_read, chunk.data(), available, &read, nullptr) || read == 0) {
      break;
    }
    _text.append(chunk.data(), read);
  }
  std::vector<std::string> result;
  std::size_t start = 0;
  // Text after the last newline is held back until its newline arrives; each call returns all
  // complete lines seen so far.
  for (std::size_t end; (end = _text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.push_back(_text.substr(start, end - start));
  }
  return result;
}

}  // namespace testsupport
