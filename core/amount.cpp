#include "amount.h"

#include <cfenv>

#include "errors.h"

namespace trumbel {

AmountBytes BytesOf(Amount value) {
    const AmountParts parts = value.Parts();
    AmountBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(parts.significand >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(parts.signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(parts.signAndExponent >> 8);
    return bytes;
}

Amount AmountFromBytes(const AmountBytes& bytes) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
    return Amount::FromParts(static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)), significand);
}

namespace {
[[maybe_unused]] constexpr std::uint16_t kPrecisionMask = 0x0300; // PC bits
constexpr std::uint16_t kPrecision64 = 0x0300;
[[maybe_unused]] constexpr std::uint16_t kRoundingMask = 0x0C00; // RC bits; 0 = nearest
} // namespace

#if defined(__x86_64__) || defined(__i386__)
std::uint16_t FpuControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Done on x86 even when Amounts are computed in software: the state is the
// one the rest of the process expects there.
void SetUpFloatingPoint() {
    std::uint16_t word = FpuControlWord();
    word = static_cast<std::uint16_t>((word & ~(kPrecisionMask | kRoundingMask)) | kPrecision64);
    asm volatile("fldcw %0" : : "m"(word));
    std::fesetround(FE_TONEAREST); // also the SSE unit, used for integer conversions
}
#else
std::uint16_t FpuControlWord() {
    return kPrecision64 | 0x007F; // all exceptions masked, to nearest
}

void SetUpFloatingPoint() {}
#endif

namespace {
// Classifies a result the way the x87 status flags would: an infinity or NaN
// only ever comes out of finite operands through overflow or an invalid
// operation, since no Amount in the program holds either.
Amount Checked(Amount result, Amount a, Amount b) {
    if (IsNaN(result))
        throw EInvalidOp();
    if (IsInfinite(result)) {
        if (IsInfinite(a) || IsInfinite(b))
            throw EInvalidOp();
        throw EOverflow();
    }
    return result;
}
} // namespace

Amount Multiply(Amount a, Amount b) {
    return Checked(a * b, a, b);
}

Amount Subtract(Amount a, Amount b) {
    return Checked(a - b, a, b);
}

Amount Divide(Amount a, Amount b) {
    if (b == 0) {
        if (a == 0 || IsNaN(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(a / b, a, b);
}

} // namespace trumbel
