#include "cli/random_purchases.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "core/vuelta_mode.h"

namespace trumbel::vuelta {

namespace {

// The peseta rate in whole numbers: 166,39 pesetas a euro is 16639
// pesetas per 100 euros, that is per 10000 cents.
constexpr std::int64_t kPesetasPerHundredEuros = 16639;

// What is handed over: the euro notes, and the peseta coins and notes of
// 100 pesetas and more, in cents of euro and in pesetas.
constexpr std::array<std::int64_t, 7> kEuroNotesInCents = {500,   1000,  2000, 5000,
                                                           10000, 20000, 50000};
constexpr std::array<std::int64_t, 10> kPesetaMoney = {100,  200,   500,   1000,  2000,
                                                       5000, 10000, 20000, 50000, 100000};

class Draw {
  public:
    explicit Draw(std::uint64_t seed) : bits_(seed) {}

    // A whole number in [0, n), every one as likely: draws falling in the
    // incomplete last run of n are drawn again.
    std::uint64_t Below(std::uint64_t n) {
        const std::uint64_t limit = std::uint64_t(-1) - std::uint64_t(-1) % n;
        std::uint64_t value;
        do
            value = bits_();
        while (value >= limit);
        return value % n;
    }

    bool OneIn(std::uint64_t n) { return Below(n) == 0; }

  private:
    std::mt19937_64 bits_;
};

// A shop's price in cents: mostly under 10 euros, some under 50, a few
// under 300; often ending in ,99 ,95 ,50 or ,00.
std::int64_t Price(Draw& draw) {
    const std::uint64_t range = draw.Below(10);
    std::int64_t cents = range < 5   ? 10 + std::int64_t(draw.Below(990))
                         : range < 8 ? 1000 + std::int64_t(draw.Below(4000))
                                     : 5000 + std::int64_t(draw.Below(25000));
    if (draw.OneIn(3)) {
        constexpr std::array<std::int64_t, 4> endings = {99, 95, 50, 0};
        cents = cents / 100 * 100 + endings[draw.Below(endings.size())];
        if (cents == 0)
            cents = 50;
    }
    return cents;
}

// Money of `values` for a price `needed` in the same unit: the smallest
// that is more, now and then the one above; or the sum rounded up past it
// to `step`, as when paying with coins. Short of it: the largest below, or the
// sum rounded down, never nothing.
template <std::size_t N>
std::int64_t Handed(Draw& draw, const std::array<std::int64_t, N>& values, std::int64_t step,
                    std::int64_t needed, bool shortfall) {
    // Paying the exact price would leave nothing to work out.
    if (draw.OneIn(3)) {
        const std::int64_t rounded =
            shortfall ? (needed - 1) / step * step : (needed / step + 1) * step;
        if (rounded > 0)
            return rounded;
    }
    std::size_t i = 0;
    while (i + 1 < N && (shortfall ? values[i] < needed : values[i] <= needed))
        ++i;
    if (shortfall)
        return i > 0 ? values[i - 1] : std::max<std::int64_t>(1, needed / 2);
    if (i + 1 < N && draw.OneIn(3))
        ++i;
    return values[i];
}

// "3,45"; whole euros as "20" when `wholeAsNumber`, the way a note is named.
std::string Euros(std::int64_t cents, bool wholeAsNumber) {
    char text[32];
    if (wholeAsNumber && cents % 100 == 0)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(cents / 100));
    else
        std::snprintf(text, sizeof text, "%lld,%02lld", static_cast<long long>(cents / 100),
                      static_cast<long long>(cents % 100));
    return text;
}

std::string Purchase(Draw& draw) {
    const std::int64_t price = Price(draw);
    const bool pesetas = draw.Below(5) < 2;
    // Change in coins only for small purchases: a big one would be a bag of
    // 2-euro coins.
    const VueltaMode vuelta =
        draw.OneIn(3) && price < 2000 ? VueltaMode::CoinsOnly : VueltaMode::CoinsAndNotes;
    const bool shortfall = draw.OneIn(8);
    std::string handed;
    if (pesetas) {
        // The price in whole pesetas, rounded down; covering it means two
        // pesetas more, so the rounding of the rate cannot tip the answer.
        const std::int64_t exact = price * kPesetasPerHundredEuros / 10000;
        handed = std::to_string(
            Handed(draw, kPesetaMoney, 100, shortfall ? exact : exact + 2, shortfall));
    } else {
        const std::int64_t step = draw.OneIn(2) ? 50 : 100;
        handed = Euros(Handed(draw, kEuroNotesInCents, step, price, shortfall), true);
    }
    return Euros(price, false) + " " + handed + (pesetas ? " pesetas" : " euros") + " " +
           std::string(FactsOf(vuelta).fileWord);
}

} // namespace

std::string RandomPurchaseLines(int count, std::uint64_t seed) {
    Draw draw(seed);
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += Purchase(draw) + "\n";
    return lines;
}

} // namespace trumbel::vuelta
