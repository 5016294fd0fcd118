// The operations of the software extended format (core/soft_extended.h)
// done by the x87 unit itself, on the same bit patterns: the reference the
// differential test and the fuzz target compare the software with. x86
// only.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define TRUMBEL_HAVE_X87 1

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/soft_extended.h"

namespace trumbel::x87 {

using soft::Extended80;

inline long double Load(Extended80 x) {
    long double value = 0;
    std::memcpy(&value, &x.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.signAndExponent, 2);
    return value;
}

inline Extended80 Store(long double value) {
    Extended80 x;
    std::memcpy(&x.significand, &value, 8);
    std::memcpy(&x.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return x;
}

// Not inlined, so that no operation is folded or reordered away from the
// unit: each is one instruction on values loaded from memory.
[[gnu::noinline]] inline Extended80 Add(Extended80 a, Extended80 b) {
    return Store(Load(a) + Load(b));
}
[[gnu::noinline]] inline Extended80 Subtract(Extended80 a, Extended80 b) {
    return Store(Load(a) - Load(b));
}
[[gnu::noinline]] inline Extended80 Multiply(Extended80 a, Extended80 b) {
    return Store(Load(a) * Load(b));
}
[[gnu::noinline]] inline Extended80 Divide(Extended80 a, Extended80 b) {
    return Store(Load(a) / Load(b));
}
[[gnu::noinline]] inline int Compare(Extended80 a, Extended80 b) {
    const long double x = Load(a), y = Load(b);
    if (x < y)
        return -1;
    if (x == y)
        return 0;
    if (x > y)
        return 1;
    return 2;
}
[[gnu::noinline]] inline Extended80 Truncate(Extended80 a) {
    return Store(std::truncl(Load(a)));
}
[[gnu::noinline]] inline std::int64_t RoundToInt64(Extended80 a) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(Load(a)) : "st");
    return result;
}
[[gnu::noinline]] inline Extended80 FromInt64(std::int64_t value) {
    return Store(static_cast<long double>(value));
}

// The same operations as one type, for code that takes either set.
struct Operations {
    static Extended80 Add(Extended80 a, Extended80 b) { return x87::Add(a, b); }
    static Extended80 Subtract(Extended80 a, Extended80 b) { return x87::Subtract(a, b); }
    static Extended80 Multiply(Extended80 a, Extended80 b) { return x87::Multiply(a, b); }
    static Extended80 Divide(Extended80 a, Extended80 b) { return x87::Divide(a, b); }
    static int Compare(Extended80 a, Extended80 b) { return x87::Compare(a, b); }
    static Extended80 Truncate(Extended80 a) { return x87::Truncate(a); }
    static std::int64_t RoundToInt64(Extended80 a) { return x87::RoundToInt64(a); }
    static Extended80 FromInt64(std::int64_t v) { return x87::FromInt64(v); }
};

} // namespace trumbel::x87

#endif
