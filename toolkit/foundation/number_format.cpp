/*
 * Turns doubles into text without the C runtime's printf. formatDouble takes the shortest
 * round-trip digits and exponent from std::to_chars in scientific form, then lays them out in
 * plain or exponential notation. formatFixed takes the exact decimal expansion of the binary value
 * and rounds it by hand at the requested number of decimals. Both use formatSpecial for NaN and
 * the infinities, and formatFixed hands magnitudes of 1e21 and above to formatDouble.
 */
#include "toolkit/foundation/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "toolkit/foundation/gcc12_restrict_quirk.h"

namespace toolkit {

namespace {

// Called for non-finite values only; any NaN, whatever its sign bit, prints as NaN.
std::string formatSpecial(double value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
std::string formatDouble(double value) {
  if (!std::isfinite(value)) {
    return formatSpecial(value);
  }
  if (value == 0) {
    return std::signbit(value) ? "-0.0" : "0.0";
  }
  char buffer[64];
  // Without a precision, scientific to_chars gives the shortest digits that read back as the same
  // double, such as "1.2345e+03" for 1234.5.
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  (void)error;
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const bool negative = text.front() == '-';
  if (negative) {
    text.remove_prefix(1);
  }
  const auto ePos = text.find('e');
  std::string digits;
  for (char c : text.substr(0, ePos)) {
    if (c != '.') {
      digits.push_back(c);
    }
  }
  // For 1234.5 the digits are "12345" and the exponent is 3.
  const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());

  std::string result = negative ? "-" : "";
  if (exponent < -6 || exponent >= 21) {
    // Exponential form: "1e-7", "1.5e+21".
    result += digits.substr(0, 1);
    if (digits.size() > 1) {
      result += "." + digits.substr(1);
    }
    result += exponent < 0 ? "e-" : "e+";
    result += std::to_string(std::abs(exponent));
    return result;
  }
  // 1234.5 gives 4, so the point goes after "1234". 0.0005 (digits "5", exponent -4) gives -3, so
  // three zeros go in front: "0.0005". 5.0 gives 1, equal to the digit count, so the result is
  // "5.0".
  const int pointPosition = exponent + 1;  // digits before the decimal point
  if (pointPosition <= 0) {
    result += "0." + std::string(static_cast<std::size_t>(-pointPosition), '0') + digits;
  } else if (static_cast<std::size_t>(pointPosition) >= digits.size()) {
    result +=
        digits + std::string(static_cast<std::size_t>(pointPosition) - digits.size(), '0') + ".0";
  } else {
    result += digits.substr(0, static_cast<std::size_t>(pointPosition)) + "." +
              digits.substr(static_cast<std::size_t>(pointPosition));
  }
  return result;
}

std::string formatFixed(double value, int fractionDigits) {
  if (!std::isfinite(value)) {
    return formatSpecial(value);
  }
  if (std::fabs(value) >= 1e21) {
    return formatDouble(value);
  }
  fractionDigits = std::max(0, fractionDigits);
  // Enough precision to hold the exact binary value, so a tie can be told from a near tie.
  constexpr int kExactDigits = 1100;
  // Per thread, so it stays off the stack and concurrent calls do not share it. 1100 fraction
  // digits plus an integer part below 1e21 fit.
  static thread_local char buffer[kExactDigits + 400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::fixed, kExactDigits);
  (void)error;
  std::string exact(buffer, end);
  const auto point = exact.find('.');
  std::string integerPart = exact.substr(0, point);
  std::string fraction = exact.substr(point + 1);

  std::string kept = integerPart + fraction.substr(0, static_cast<std::size_t>(fractionDigits));
  // With 9.96 and one digit, kept is "99" and next is '6'; only this first dropped digit decides
  // the rounding.
  const char next = fraction[static_cast<std::size_t>(fractionDigits)];
  if (next >= '5') {
    // Half away from zero: 5 or more in the first dropped digit rounds the magnitude up.
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // A carry out of every digit, as "99" becoming "00", prefixes a 1 to kept and a 0 to
    // integerPart so the split moves one place right: "10.0".
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      integerPart.insert(integerPart.begin(), '0');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  const std::size_t integerDigits = integerPart.size();
  std::string result = kept.substr(0, integerDigits);
  if (fractionDigits > 0) {
    result += "." + kept.substr(integerDigits);
  }
  // The sign follows the input, so a negative value that rounds to zero keeps its minus: -0.001
  // with two digits gives "-0.00".
  if (std::signbit(value)) {
    result.insert(result.begin(), '-');
  }
  return result;
}
PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_END

}  // namespace toolkit
