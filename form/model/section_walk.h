// Laying out a section of a number pattern with the digits of a value, by
// walking the section character by character: the general layout, for any
// section, and the definition every faster layout is checked against
// (LayOutPlainSection in pattern_layout.h). It shares no code with them.
#pragma once

#include <string>
#include <string_view>

#include "core/number_formats.h"
#include "form/model/decimal_conversion.h"
#include "form/model/number_pattern.h"

namespace trumbel {

// `printSign`: a minus for a negative value; only the first section of a
// pattern prints one of its own.
std::string LayOutSection(std::string_view section, const SectionScan& scan,
                          const PatternDigits& number, bool printSign, const TNumberFormats& seps);

} // namespace trumbel
