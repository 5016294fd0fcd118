// The fast decimal conversions against their plain references, on a million
// values each: any difference is a fault of the fast path.
#include <gtest/gtest.h>

#include <cmath>

#include "core/decimal18_reference.h"
#include "core/decimal_digits_reference.h"
#include "tests/reference_comparison.h"

namespace trumbel {
namespace {

using testing_support::Differences;
using testing_support::kReferenceCases;
using testing_support::SampleAmounts;

std::string Describe(const Decimal18& d) {
    return std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}

std::string Describe(const DecimalDigits& d) {
    return "0." + std::string(d.Digits()) + "e" + std::to_string(d.exponent);
}

TEST(DigitsReference, ToDecimal18AgreesOnAMillionValues) {
    SampleAmounts samples;
    Differences differences;
    for (int i = 0; i < kReferenceCases; ++i) {
        const Amount magnitude = Magnitude(samples.Next());
        const Decimal18 fast = ToDecimal18(magnitude);
        const Decimal18 reference = ReferenceDecimal18(magnitude);
        differences.Compare(fast.digits == reference.digits && fast.exponent == reference.exponent,
                            [&] { return Describe(fast) + " instead of " + Describe(reference); });
    }
    differences.Report("ToDecimal18 against the reference");
}

// Every cut from none to all 18 digits, on the digits of sample values and
// on digits made of long runs of 9s and 4s and 5s, where carries and ties
// happen.
TEST(DigitsReference, RoundDigitsAgreesOnEveryCut) {
    SampleAmounts samples;
    Differences differences;
    constexpr int kCuts = 20;
    for (int i = 0; i < kReferenceCases / kCuts; ++i) {
        Decimal18 d = ReferenceDecimal18(Magnitude(samples.Next()));
        if (i % 2 == 1) {
            // 18 digits from "9", "5", "4" and "0", runs more likely than not.
            const std::uint64_t bits = samples.Bits();
            std::uint64_t digits = 1 + bits % 9;
            char digit = "9540"[bits % 4];
            for (int place = 1; place < 18; ++place) {
                if ((bits >> (2 * place)) % 4 == 0)
                    digit = "9540"[(bits >> (2 * place + 1)) % 4];
                digits = digits * 10 + static_cast<std::uint64_t>(digit - '0');
            }
            d.digits = digits;
        }
        for (int kept = 0; kept < kCuts; ++kept) {
            const DecimalDigits fast = RoundDigits(d, kept);
            const DecimalDigits reference = ReferenceRoundDigits(d, kept);
            differences.Compare(
                fast.Digits() == reference.Digits() && fast.exponent == reference.exponent, [&] {
                    return Describe(d) + " cut to " + std::to_string(kept) + ": " + Describe(fast) +
                           " instead of " + Describe(reference);
                });
        }
    }
    differences.Report("RoundDigits against the reference");
}

} // namespace
} // namespace trumbel
