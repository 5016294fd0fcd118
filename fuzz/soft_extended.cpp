// The software extended format against the x87 unit on the fuzzer's
// operands: any twenty bytes are two operands (any encoding at all, the
// ones the unit refuses included) and eight more an integer; every
// operation must give the unit's bits.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "tests/x87_extended.h"

using namespace trumbel;
using soft::Extended80;

namespace {

Extended80 ConsumeOperand(FuzzedDataProvider& in) {
    Extended80 x;
    x.significand = in.ConsumeIntegral<std::uint64_t>();
    x.signAndExponent = in.ConsumeIntegral<std::uint16_t>();
    return x;
}

std::string Hex(Extended80 x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signAndExponent,
                  static_cast<unsigned long long>(x.significand));
    return text;
}

void ExpectSame(Extended80 software, Extended80 hardware, const char* operation,
                const std::string& operands) {
    fuzz::Expect(software.significand == hardware.significand &&
                     software.signAndExponent == hardware.signAndExponent,
                 std::string(operation) + " " + operands + ": " + Hex(software) + " instead of " +
                     Hex(hardware));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Extended80 a = ConsumeOperand(in);
    const Extended80 b = ConsumeOperand(in);
    const auto integer = in.ConsumeIntegral<std::int64_t>();
    const std::string operands = Hex(a) + " " + Hex(b);

    ExpectSame(soft::Add(a, b), x87::Add(a, b), "add", operands);
    ExpectSame(soft::Subtract(a, b), x87::Subtract(a, b), "subtract", operands);
    ExpectSame(soft::Multiply(a, b), x87::Multiply(a, b), "multiply", operands);
    ExpectSame(soft::Divide(a, b), x87::Divide(a, b), "divide", operands);
    ExpectSame(soft::Truncate(a), x87::Truncate(a), "truncate", operands);
    ExpectSame(soft::FromInt64(integer), x87::FromInt64(integer), "from int64",
               std::to_string(integer));
    fuzz::Expect(soft::Compare(a, b) == x87::Compare(a, b), "compare " + operands);
    fuzz::Expect(soft::RoundToInt64(a) == x87::RoundToInt64(a), "fistp " + operands);
    return 0;
}
