#include <gtest/gtest.h>

#include "ui/window/accessible_text.h"

namespace trumbel {
namespace {

TEST(AccessibleTextTest, CountsInWords) {
    const struct {
        std::size_t denomination; // index in kDenominations
        const char* caption;
        const char* words;
    } cases[] = {
        {0, "1", "1 moneda de 1 céntimo"},
        {4, "2", "2 monedas de 20 céntimos"},
        {6, "", "ninguna moneda de 1 euro"},
        {7, "0", "ninguna moneda de 2 euros"},
        {14, "1", "1 billete de 500 euros"},
        {8, "", "ningún billete de 5 euros"},
        {9, "4294967", "4294967 billetes de 10 euros"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleCountText(kDenominations[c.denomination], c.caption), c.words);
}

} // namespace
} // namespace trumbel
