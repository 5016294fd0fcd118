// Formatting an Amount: the window's display patterns and the edit pattern,
// against the C library's "%.2Lf" and std::to_chars on the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "bench_values.h"
#include "ui/model/format_float.h"

namespace trumbel::bench {
namespace {

void FormatWithPattern(benchmark::State& state, const char* pattern) {
    Cycle<Amount> values(MoneyValues());
    for (auto _ : state) {
        std::string text = FormatFloat(pattern, values.Next(), kSpanish);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(FormatWithPattern, CurrencyEdit1, "0,0.00 euros;-0,00.00 euros");
BENCHMARK_CAPTURE(FormatWithPattern, CurrencyEdit2, "0,0. ptas;-0,0. ptas");
BENCHMARK_CAPTURE(FormatWithPattern, CurrencyEdit3, ",0.00 euros;-,0.00 euros");
BENCHMARK_CAPTURE(FormatWithPattern, CurrencyEdit4, ",0.00 ;-,0.00 ");
BENCHMARK_CAPTURE(FormatWithPattern, EditPattern, "0.##");

// The way a currency field formats: its patterns compiled once when set.
void FormatWithCompiledPattern(benchmark::State& state, const char* pattern) {
    const CompiledPattern compiled = CompilePattern(pattern);
    Cycle<Amount> values(MoneyValues());
    for (auto _ : state) {
        std::string text = FormatFloat(compiled, values.Next(), kSpanish);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(FormatWithCompiledPattern, CurrencyEdit1, "0,0.00 euros;-0,00.00 euros");
BENCHMARK_CAPTURE(FormatWithCompiledPattern, EditPattern, "0.##");

void FormatWithSnprintf(benchmark::State& state) {
    Cycle<Amount> values(MoneyValues());
    char buffer[64];
    for (auto _ : state) {
        const int length = std::snprintf(buffer, sizeof buffer, "%.2Lf", values.Next());
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(FormatWithSnprintf);

void FormatWithToChars(benchmark::State& state) {
    Cycle<Amount> values(MoneyValues());
    char buffer[64];
    for (auto _ : state) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, values.Next(),
                                          std::chars_format::fixed, 2);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(FormatWithToChars);

} // namespace
} // namespace trumbel::bench
