// Reading an edit text as an Amount, against the C library's strtold on the
// same numbers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "bench_values.h"
#include "form/model/number_text.h"

namespace trumbel::bench {
namespace {

// What a read of a field's Value does: normalise, then read.
void ReadEditText(benchmark::State& state) {
    Cycle<std::string> texts(EditTexts());
    for (auto _ : state) {
        const std::optional<Amount> value =
            ReadNumber(NormaliseNumberText(texts.Next(), kSpanish), kSpanish.DecimalSep);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ReadEditText);

void ReadNormalisedText(benchmark::State& state) {
    Cycle<std::string> texts(EditTexts());
    for (auto _ : state) {
        const std::optional<Amount> value = ReadNumber(texts.Next(), kSpanish.DecimalSep);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ReadNormalisedText);

void ReadWithStrtold(benchmark::State& state) {
    Cycle<std::string> texts(CLibraryTexts());
    for (auto _ : state) {
        const long double value = std::strtold(texts.Next().c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ReadWithStrtold);

} // namespace
} // namespace trumbel::bench
