// Laying out a section of plain shape, the shape money patterns have, with
// the digits of a value: the fast path. Its reference is the general walk
// over the section, LayOutSection (section_walk.h), whose text it must give
// for every such section; a differential test and the fuzz target compare
// the two.
#pragma once

#include <string>
#include <string_view>

#include "core/number_formats.h"
#include "form/model/decimal_conversion.h"
#include "form/model/number_pattern.h"

namespace trumbel {

// A section of plain shape from its parts: the digits place by place
// between the text before and after. `printSign`: a minus for a negative
// value; only the first section of a pattern prints one of its own.
std::string LayOutPlainSection(const SectionShape& shape, const SectionScan& scan,
                               const PatternDigits& number, bool printSign,
                               const TNumberFormats& seps);

} // namespace trumbel
