#pragma once

#include <string>

namespace toolkit {

// Every real that reaches a log line or a message is written by these two, identically on every
// platform (never printf, whose output differs between C runtimes).

// The shortest text that reads back as the same double, with ".0" when it is whole: "5.0",
// "0.5", "1e-7", "1e+21", "NaN", "Infinity".
std::string formatDouble(double value);

// Fixed decimals, rounding the exact binary value; an exact tie rounds away from zero
// (0.0625 with 3 digits gives "0.063").
std::string formatFixed(double value, int fractionDigits);

}  // namespace toolkit
