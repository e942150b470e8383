#pragma once

#include <exception>
#include <string>

namespace toolkit {

// The error kinds the application tells apart. Each carries its message exactly as raised, so
// callers and tests compare whole messages; `describe` gives the text a log line shows.
class Error : public std::exception {
 public:
  explicit Error(std::string message) : _message(std::move(message)) {}
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& message() const { return _message; }
  virtual std::string kind() const = 0;
  std::string describe() const { return kind() + ": " + _message; }

 private:
  std::string _message;
};

// An operation was asked of an object in a state that does not allow it.
class StateError : public Error {
 public:
  using Error::Error;
  std::string kind() const override { return "Bad state"; }
};

// An argument was outside what the operation accepts.
class ArgumentError : public Error {
 public:
  using Error::Error;
  std::string kind() const override { return "Invalid argument(s)"; }
};

// An index or value was outside its valid range.
class RangeError : public Error {
 public:
  using Error::Error;
  std::string kind() const override { return "RangeError"; }
};

// Data did not have the expected format (a malformed frame table, say).
class FormatError : public Error {
 public:
  using Error::Error;
  std::string kind() const override { return "FormatException"; }
};

// A value had another type than the one expected.
class TypeError : public Error {
 public:
  using Error::Error;
  std::string kind() const override { return "TypeError"; }
};

// A platform request failed (an asset missing, a plug-in reporting an error).
class PlatformError : public Error {
 public:
  PlatformError(std::string code, std::string message)
      : Error(std::move(message)), _code(std::move(code)) {}
  const std::string& code() const { return _code; }
  std::string kind() const override { return "PlatformException(" + _code + ")"; }

 private:
  std::string _code;
};

// The text of any caught failure: "Bad state: Clip changed" for our own errors, the `what()` of
// anything else.
std::string describeError(const std::exception_ptr& error);

// The message alone of a failure ("Clip changed").
std::string errorMessage(const std::exception_ptr& error);

}  // namespace toolkit
