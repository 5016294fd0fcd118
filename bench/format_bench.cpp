// Formatting an Amount: the window's display patterns and the edit pattern,
// against the C library's "%.2Lf" and std::to_chars on the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "bench_values.h"
#include "form/model/format_float.h"

namespace trumbel::bench {
namespace {

// The way a currency field formats: its patterns compiled once when set.
void FormatWithCompiledPattern(benchmark::State& state, const char* pattern) {
    const CompiledPattern compiled = CompilePattern(pattern);
    Cycle<Amount> values(MoneyValues());
    for (auto _ : state) {
        std::string text = FormatFloat(compiled, values.Next(), kSpanish);
        benchmark::DoNotOptimize(text);
    }
}

// A pattern given as text, compiled at each call.
void FormatWithPattern(benchmark::State& state, const char* pattern) {
    Cycle<Amount> values(MoneyValues());
    for (auto _ : state) {
        std::string text = FormatFloat(pattern, values.Next(), kSpanish);
        benchmark::DoNotOptimize(text);
    }
}

// Both ways for the four fields' display patterns and the edit pattern.
const bool kRegistered = [] {
    struct FieldPattern {
        const char* field;
        const char* pattern;
    };
    static constexpr FieldPattern kFieldPatterns[] = {
        {"CurrencyEdit1", "0,0.00 euros;-0,00.00 euros"},
        {"CurrencyEdit2", "0,0. ptas;-0,0. ptas"},
        {"CurrencyEdit3", ",0.00 euros;-,0.00 euros"},
        {"CurrencyEdit4", ",0.00 ;-,0.00 "},
        {"EditPattern", "0.##"},
    };
    for (const auto& [field, pattern] : kFieldPatterns)
        benchmark::RegisterBenchmark((std::string("FormatWithCompiledPattern/") + field).c_str(),
                                     FormatWithCompiledPattern, pattern);
    for (const auto& [field, pattern] : kFieldPatterns)
        benchmark::RegisterBenchmark((std::string("FormatWithPattern/") + field).c_str(),
                                     FormatWithPattern, pattern);
    return true;
}();

void FormatWithSnprintf(benchmark::State& state) {
    Cycle<Amount> values(MoneyValues());
    char buffer[64];
    for (auto _ : state) {
        const int length =
            std::snprintf(buffer, sizeof buffer, "%.2Lf", static_cast<long double>(values.Next()));
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(FormatWithSnprintf);

void FormatWithToChars(benchmark::State& state) {
    Cycle<Amount> values(MoneyValues());
    char buffer[64];
    for (auto _ : state) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long double>(values.Next()),
                          std::chars_format::fixed, 2);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(FormatWithToChars);

} // namespace
} // namespace trumbel::bench
