// The inputs every benchmark of the number code shares, so that each
// formatter and reader works on exactly the same values in one run.
#pragma once

#include <string>
#include <vector>

#include "core/amount.h"
#include "core/number_formats.h"

namespace trumbel::bench {

// The separators of the Spanish settings.
inline constexpr TNumberFormats kSpanish{',', '.'};

// Sums of money from a few cents to a few million, of both signs, most
// with two decimals and some with noise beyond them (a change computed
// through the peseta rate).
const std::vector<Amount>& MoneyValues();

// The values' edit texts with the Spanish separators ("-1234,56") and the
// same numbers written for the C library ("-1234.56").
const std::vector<std::string>& EditTexts();
const std::vector<std::string>& CLibraryTexts();

// Steps through a vector round and round, one element per call.
template <typename T> class Cycle {
  public:
    explicit Cycle(const std::vector<T>& items) : items_(items) {}
    const T& Next() {
        const T& item = items_[index_];
        index_ = index_ + 1 == items_.size() ? 0 : index_ + 1;
        return item;
    }

  private:
    const std::vector<T>& items_;
    std::size_t index_ = 0;
};

} // namespace trumbel::bench
