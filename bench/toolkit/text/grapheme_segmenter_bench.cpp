/*
 * Measures the cost of splitting one bubble-length line into grapheme clusters and of finding
 * their boundaries. It runs each on a plain ASCII line and on a line whose clusters span several
 * code points, and reports each run's throughput in bytes.
 */
#include "toolkit/text/grapheme_segmenter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace toolkit {
namespace {

// A bubble-length line: what the speech bubble splits once per line it types.
const std::string kPlainLine =
    "Try all you might, feeble rival, but you won't accomplish that task in time! (Let me know if "
    "you need some help btw.)";
const std::string kEmojiLine =
    "You got this, Pardner! \U0001F44D\U0001F3FD Don't forget that this guy believes in "
    "you \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E9\U0001F1EA caf\u00E9 e\u0301!";

void splitLine(benchmark::State& state, const std::string& line) {
  for (auto _ : state) {
    // DoNotOptimize keeps the result observable, so the call is not dropped as dead code.
    benchmark::DoNotOptimize(splitGraphemes(line));
  }
  // Throughput is iterations × line length in bytes, so the plain and emoji runs compare per byte
  // rather than per call.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void boundariesOfLine(benchmark::State& state, const std::string& line) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(graphemeBoundaries(line));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

// BENCHMARK_CAPTURE registers a variant named after its second argument and passes the line as the
// extra parameter.
BENCHMARK_CAPTURE(splitLine, plain, kPlainLine);
BENCHMARK_CAPTURE(splitLine, emoji, kEmojiLine);
BENCHMARK_CAPTURE(boundariesOfLine, plain, kPlainLine);
BENCHMARK_CAPTURE(boundariesOfLine, emoji, kEmojiLine);

}  // namespace
}  // namespace toolkit
