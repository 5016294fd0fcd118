// The peseta rate, 166.39 pesetas per euro, in the two stored forms the
// conversions multiply by. Written as their stored fields so the bytes are
// fixed, not the result of a division at run time.
#pragma once

#include "amount.h"

namespace trumbel {

// 0x4006 : A663D70A3D70A3D7 — the Amount nearest 166.39.
inline constexpr Amount PesetasPorEuro = Amount::FromParts(0x4006, 0xA663D70A3D70A3D7);

// 0x3FF7 : C4EF5663CA659349 — the Amount nearest 1/166.39. The rate is
// never divided by: pesetas become euros by a product with this constant.
inline constexpr Amount EurosPorPeseta = Amount::FromParts(0x3FF7, 0xC4EF5663CA659349);

} // namespace trumbel
