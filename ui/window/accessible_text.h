// What a screen reader says for a count label: the caption put into words
// ("2 monedas de 20 céntimos", "1 billete de 500 euros", "ningún billete de
// 5 euros"), so a pupil who cannot see the picture hears the breakdown.
#pragma once

#include <string>

#include "core/change_view.h"
#include "core/denominations.h"

namespace trumbel {

std::string AccessibleCountText(const Denomination& denomination, const std::string& caption);

// What each currency field is for, in the words of the questions beside it.
std::string AccessibleFieldName(CurrencyField field);

} // namespace trumbel
