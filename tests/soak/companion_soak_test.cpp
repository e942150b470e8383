// The companion under hours of virtual time of random use. Not part of the default test run:
// scripts/test.sh runs it under the sanitizers for a bounded time (PIMLET_SOAK_SECONDS of
// wall-clock time, PIMLET_SOAK_HOURS of virtual time, whichever ends first; PIMLET_SOAK_SEED
// picks the run, and the same seed repeats it action for action). Leaks are the leak checker's,
// at the end of the process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "tests/soak/companion_soak.h"

namespace app {
namespace {

double fromEnvironment(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text == nullptr ? fallback : std::strtod(text, nullptr);
}

TEST(CompanionSoak, RandomUseKeepsTheInvariants) {
  const auto seed = static_cast<std::uint64_t>(fromEnvironment("PIMLET_SOAK_SEED", 1));
  const std::chrono::duration<double> wallTime(fromEnvironment("PIMLET_SOAK_SECONDS", 20));
  const double virtualHours = fromEnvironment("PIMLET_SOAK_HOURS", 4);
  const auto wallStart = std::chrono::steady_clock::now();
  CompanionSoak soak(seed);
  soak.run({.virtualTime = toolkit::Duration(static_cast<std::int64_t>(virtualHours * 3.6e9)),
            .stopEarly = [&](long) {
              return std::chrono::steady_clock::now() - wallStart >= wallTime;
            }});
  std::cout << "soak: seed " << seed << ", " << soak.actions() << " actions over "
            << soak.virtualHours() << " virtual hours, " << soak.emptyDrawRanges()
            << " walk requests with an empty run range, trace " << std::hex
            << (soak.trace().empty() ? 0 : soak.trace().back()) << std::dec << "\n";
}

}  // namespace
}  // namespace app
