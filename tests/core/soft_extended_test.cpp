// The software extended format against the x87 unit, bit for bit, on every
// operation the program uses; and, where there is no x87 unit, against a
// digest of the results the unit gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/soft_extended.h"
#include "tests/extended_operands.h"
#include "tests/x87_extended.h"

#ifndef TRUMBEL_DIFFERENTIAL_PAIRS
// The build can define another count; it matters only to the pair by pair comparison, not to the
// digest.
#define TRUMBEL_DIFFERENTIAL_PAIRS 10'000'000
#endif

namespace trumbel {
namespace {

using soft::Extended80;
using testing_support::ExtendedOperands;
using testing_support::OperandPair;

// Every result of one operand pair, as the software gives them or as the
// unit does.
struct Results {
    Extended80 sum, difference, product, quotient;
    int order;
    Extended80 truncatedA, truncatedB;
    std::int64_t roundedA, roundedB;
    Extended80 fromInteger;
};

// The order is that of the bits in Differing and of the counters in the comparison test. A new
// operation needs a place in Results, Compute, Digest and Differing as well, and a higher
// kOperations.
constexpr const char* kNames[] = {"add",        "subtract",   "multiply", "divide",  "compare",
                                  "truncate a", "truncate b", "fistp a",  "fistp b", "from int64"};
constexpr int kOperations = 10;

// The results fill the struct by position, so this list must follow the order of the fields in
// Results. Operations is a class of static functions, either Software or x87::Operations, so both
// sides run through the same code.
template <class Operations> Results Compute(const OperandPair& p, std::int64_t integer) {
    return {Operations::Add(p.a, p.b),      Operations::Subtract(p.a, p.b),
            Operations::Multiply(p.a, p.b), Operations::Divide(p.a, p.b),
            Operations::Compare(p.a, p.b),  Operations::Truncate(p.a),
            Operations::Truncate(p.b),      Operations::RoundToInt64(p.a),
            Operations::RoundToInt64(p.b),  Operations::FromInt64(integer)};
}

struct Software {
    static Extended80 Add(Extended80 a, Extended80 b) { return soft::Add(a, b); }
    static Extended80 Subtract(Extended80 a, Extended80 b) { return soft::Subtract(a, b); }
    static Extended80 Multiply(Extended80 a, Extended80 b) { return soft::Multiply(a, b); }
    static Extended80 Divide(Extended80 a, Extended80 b) { return soft::Divide(a, b); }
    static int Compare(Extended80 a, Extended80 b) { return soft::Compare(a, b); }
    static Extended80 Truncate(Extended80 a) { return soft::Truncate(a); }
    static std::int64_t RoundToInt64(Extended80 a) { return soft::RoundToInt64(a); }
    static Extended80 FromInt64(std::int64_t v) { return soft::FromInt64(v); }
};

// FNV-1a over every result, so that a run elsewhere can be checked against
// the unit's results of the same pairs recorded here.
class Digest {
  public:
    // Takes the bytes by shifting, lowest first, so the digest does not depend on the byte order
    // of the machine.
    void Add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ULL;
        }
    }
    // Adds the ten bytes of the value one field at a time; hashing the struct's memory would take
    // in any padding as well.
    void Add(Extended80 x) {
        Add(x.significand, 8);
        Add(x.signAndExponent, 2);
    }
    void Add(const Results& r) {
        for (Extended80 x : {r.sum, r.difference, r.product, r.quotient})
            Add(x);
        // Only the low byte counts here: an order of -1 would go in as 0xFF.
        Add(static_cast<std::uint64_t>(r.order), 1);
        Add(r.truncatedA);
        Add(r.truncatedB);
        Add(static_cast<std::uint64_t>(r.roundedA), 8);
        Add(static_cast<std::uint64_t>(r.roundedB), 8);
        Add(r.fromInteger);
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// The digest of the x87 unit's results on the first kDigestPairs pairs.
constexpr int kDigestPairs = 300'000;
// Holds only for this number of pairs, this operand sequence and this order of hashing. After a
// change to any of them it has to be taken again from a run on the x87 unit.
constexpr std::uint64_t kX87Digest = 0x0b3f186ef5703511;

// Starts a fresh operand sequence on each call. The sequence is fixed, so two calls with different
// Operations work on the same pairs.
template <class Operations> std::uint64_t DigestOf(int pairs) {
    ExtendedOperands operands;
    Digest digest;
    for (int i = 0; i < pairs; ++i) {
        // The pair and the integer come from the same generator, so they are drawn in separate
        // statements to keep their order fixed.
        const OperandPair p = operands.Next();
        digest.Add(Compute<Operations>(p, static_cast<std::int64_t>(operands.Bits())));
    }
    return digest.Value();
}

TEST(SoftExtended, SameResultsAsTheRecordedX87Run) {
    const std::uint64_t software = DigestOf<Software>(kDigestPairs);
    std::printf("digest of %d pairs: software %016llx\n", kDigestPairs,
                static_cast<unsigned long long>(software));
#ifdef TRUMBEL_HAVE_X87
    // Checks the recorded digest against the unit itself, which tells a stale record or a changed
    // sequence from a fault in the software.
    EXPECT_EQ(DigestOf<x87::Operations>(kDigestPairs), kX87Digest);
#endif
    EXPECT_EQ(software, kX87Digest);
}

#ifdef TRUMBEL_HAVE_X87
// Compares bits, not numbers: +0 and -0 differ, and a NaN equals another only with the same
// payload and sign.
bool Same(Extended80 a, Extended80 b) {
    return a.significand == b.significand && a.signAndExponent == b.signAndExponent;
}

std::string Hex(Extended80 x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signAndExponent,
                  static_cast<unsigned long long>(x.significand));
    return text;
}

// Which of the results differ, one bit per operation in kNames' order.
unsigned Differing(const Results& x, const Results& y) {
    const bool same[kOperations] = {Same(x.sum, y.sum),
                                    Same(x.difference, y.difference),
                                    Same(x.product, y.product),
                                    Same(x.quotient, y.quotient),
                                    x.order == y.order,
                                    Same(x.truncatedA, y.truncatedA),
                                    Same(x.truncatedB, y.truncatedB),
                                    x.roundedA == y.roundedA,
                                    x.roundedB == y.roundedB,
                                    Same(x.fromInteger, y.fromInteger)};
    // If only the product differs, i = 2 gives 1u << 2 and the mask is 4; 0 means full agreement.
    unsigned mask = 0;
    for (int i = 0; i < kOperations; ++i)
        mask |= same[i] ? 0u : 1u << i;
    return mask;
}

TEST(SoftExtended, SameBitsAsTheX87OnEveryOperation) {
    constexpr long long kPairs = TRUMBEL_DIFFERENTIAL_PAIRS;
    ExtendedOperands operands;
    long long differences[kOperations] = {};
    std::ostringstream first;
    int shown = 0;
    for (long long i = 0; i < kPairs; ++i) {
        const OperandPair p = operands.Next();
        // Drawn after the pair as in DigestOf, so this run begins with the very pairs the digest
        // covers.
        const auto integer = static_cast<std::int64_t>(operands.Bits());
        const Results hardware = Compute<x87::Operations>(p, integer);
        const Results software = Compute<Software>(p, integer);
        const unsigned mask = Differing(hardware, software);
        if (mask == 0)
            continue;
        for (int op = 0; op < kOperations; ++op) {
            if (((mask >> op) & 1) == 0)
                continue;
            ++differences[op];
            // Every difference is counted, but only the first ten are written out, to keep the
            // failure message readable.
            if (shown++ < 10)
                first << "\n  " << kNames[op] << " " << Hex(p.a) << " " << Hex(p.b);
        }
    }
    long long total = 0;
    for (int op = 0; op < kOperations; ++op) {
        std::printf("%-10s %lld operand pairs, %lld differences\n", kNames[op], kPairs,
                    differences[op]);
        total += differences[op];
    }
    EXPECT_EQ(total, 0) << first.str();
}
#endif

} // namespace
} // namespace trumbel
