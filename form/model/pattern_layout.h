// Laying out a section of a number pattern with the digits of a value.
//
// LayOutSection, the walk over the section placeholder by placeholder, is
// the reference: it lays out any section. LayOutPlainSection is the fast
// path for the sections of plain shape that money patterns have, and must
// give the walk's text for every such section; a differential test and the
// fuzz target compare the two.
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

// The same for a section of plain shape, from its parts: the digits place by
// place between the text before and after.
std::string LayOutPlainSection(const SectionShape& shape, const SectionScan& scan,
                               const PatternDigits& number, bool printSign,
                               const TNumberFormats& seps);

} // namespace trumbel
