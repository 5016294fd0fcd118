// The layout walk: a section of a number pattern printed with the digits of
// a value, placeholder by placeholder.
#pragma once

#include <string>
#include <string_view>

#include "core/number_formats.h"
#include "ui/model/decimal_conversion.h"
#include "ui/model/number_pattern.h"

namespace trumbel {

// `printSign`: a minus for a negative value; only the first section of a
// pattern prints one of its own.
std::string LayOutSection(std::string_view section, const SectionScan& scan,
                          const PatternDigits& number, bool printSign, const TNumberFormats& seps);

// The same for a section of plain shape, from its parts: the digits place by
// place between the text before and after.
std::string LayOutPlainSection(const SectionShape& shape, const SectionScan& scan,
                               const PatternDigits& number, bool printSign,
                               const TNumberFormats& seps);

} // namespace trumbel
