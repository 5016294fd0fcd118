#include "amount.h"

#include <cfenv>
#include <cmath>
#include <cstring>

#include "errors.h"

namespace trumbel {

AmountBytes BytesOf(Amount value) {
    AmountBytes bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

Amount AmountFromBytes(const AmountBytes& bytes) {
    Amount value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

AmountParts PartsOf(Amount value) {
    AmountParts parts{};
    std::memcpy(&parts.significand, &value, 8);
    std::memcpy(&parts.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return parts;
}

namespace {
constexpr std::uint16_t kPrecisionMask = 0x0300; // PC bits
constexpr std::uint16_t kPrecision64 = 0x0300;
constexpr std::uint16_t kRoundingMask = 0x0C00; // RC bits; 0 = nearest
} // namespace

std::uint16_t FpuControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetUpFloatingPoint() {
    std::uint16_t word = FpuControlWord();
    word = static_cast<std::uint16_t>((word & ~(kPrecisionMask | kRoundingMask)) | kPrecision64);
    asm volatile("fldcw %0" : : "m"(word));
    std::fesetround(FE_TONEAREST); // also the SSE unit, used for integer conversions
}

namespace {
// Classifies a result the way the x87 status flags would: an infinity or NaN
// only ever comes out of finite operands through overflow or an invalid
// operation, since no Amount in the program holds either.
Amount Checked(Amount result, Amount a, Amount b) {
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result)) {
        if (std::isinf(a) || std::isinf(b))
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
        if (a == 0 || std::isnan(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(a / b, a, b);
}

Amount WholePart(Amount value) {
    return std::truncl(value);
}

} // namespace trumbel
