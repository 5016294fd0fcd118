#include "bench_values.h"

#include <cstdint>
#include <cstdio>

#include "core/rate.h"
#include "form/model/format_float.h"

namespace trumbel::bench {

namespace {

constexpr std::size_t kCount = 4096;

// A fixed linear congruential sequence: the same values in every run.
class Sequence {
  public:
    std::uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 11;
    }

  private:
    std::uint64_t state_ = 2002;
};

std::vector<Amount> MakeValues() {
    Sequence random;
    std::vector<Amount> values;
    values.reserve(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::uint64_t r = random.Next();
        // From 1 to 9 digits, so every size from cents to millions.
        std::uint64_t limit = 10;
        for (std::uint64_t digits = r % 9; digits > 0; --digits)
            limit *= 10;
        const auto whole = static_cast<Amount>((r >> 8) % limit);
        // Half are sums in cents; half are pesetas turned into euros, with
        // all the decimals the rate leaves.
        Amount value = (r & (1ULL << 50)) ? whole * EurosPorPeseta : whole / 100;
        if (r & (1ULL << 51))
            value = -value;
        values.push_back(value);
    }
    return values;
}

} // namespace

const std::vector<Amount>& MoneyValues() {
    static const std::vector<Amount> values = MakeValues();
    return values;
}

const std::vector<std::string>& EditTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (Amount v : MoneyValues())
            out.push_back(FormatFloat("0.##", v, kSpanish));
        return out;
    }();
    return texts;
}

const std::vector<std::string>& CLibraryTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const std::string& text : EditTexts()) {
            std::string copy = text;
            for (char& c : copy)
                if (c == ',')
                    c = '.';
            out.push_back(copy);
        }
        return out;
    }();
    return texts;
}

} // namespace trumbel::bench
