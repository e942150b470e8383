#pragma once

// GCC 12 (seen with the MinGW-w64 cross compiler at -O3) reports a false -Wrestrict overlap
// inside std::string's concatenation of a literal and a temporary ("..." + std::string(x)). These
// two macros switch that one warning off for the function between them, on that compiler only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_END _Pragma("GCC diagnostic pop")
#else
#define PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
#define PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_END
#endif
