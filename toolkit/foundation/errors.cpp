/*
 * Turns a caught exception pointer into text by rethrowing it and catching by kind, with Error
 * first so its description or bare message is used.
 */
#include "toolkit/foundation/errors.h"

namespace toolkit {

std::string describeError(const std::exception_ptr& error) {
  if (!error) {
    // A null pointer gives "null" here and an empty string in errorMessage.
    return "null";
  }
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.describe();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string errorMessage(const std::exception_ptr& error) {
  if (!error) {
    return "";
  }
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace toolkit
