#include "number_formats.h"

namespace trumbel {

TNumberFormats NumberFormats;

} // namespace trumbel
