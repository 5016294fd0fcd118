// Helpers shared by the fuzz targets: turning fuzzer bytes into the inputs
// the number code meets, and stopping loudly when an invariant breaks.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/amount.h"
#include "core/number_formats.h"

namespace trumbel::fuzz {

// Separator pairs the locale can hand over: the Spanish ones, their mirror
// image, and a pair where neither is "," so that "," gets replaced.
inline TNumberFormats PickSeparators(FuzzedDataProvider& in) {
    static constexpr TNumberFormats kPairs[] = {{',', '.'}, {'.', ','}, {'.', '\''}};
    return kPairs[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPairs) - 1)];
}

// An Amount from ten raw bytes, with the explicit integer bit made to agree
// with the exponent. The x87 unit never produces the other encodings
// (unnormals, pseudo-denormals, pseudo-infinities); it refuses them as
// operands, so they are no values an Amount can hold.
inline Amount ConsumeAmount(FuzzedDataProvider& in) {
    AmountBytes bytes{};
    for (auto& b : bytes)
        b = in.ConsumeIntegral<std::uint8_t>();
    const bool zeroExponent = bytes[8] == 0 && (bytes[9] & 0x7F) == 0;
    if (zeroExponent)
        bytes[7] &= 0x7F;
    else
        bytes[7] |= 0x80;
    return AmountFromBytes(bytes);
}

// Amounts of the sizes the window handles, with a few decimals: the inputs
// where rounding at the last decimal matters.
inline Amount ConsumeMoney(FuzzedDataProvider& in) {
    const auto cents =
        in.ConsumeIntegralInRange<long long>(-1'000'000'000'000LL, 1'000'000'000'000LL);
    const int scale = in.ConsumeIntegralInRange<int>(0, 5);
    Amount value = static_cast<Amount>(cents);
    for (int i = 0; i < scale; ++i)
        value /= 10;
    return value;
}

inline std::string Hex(Amount value) {
    const AmountBytes bytes = BytesOf(value);
    std::string out;
    char buffer[4];
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        std::snprintf(buffer, sizeof buffer, "%02x", *it);
        out += buffer;
    }
    return out;
}

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

inline void Expect(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

} // namespace trumbel::fuzz
