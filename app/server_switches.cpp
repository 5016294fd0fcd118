/*
 * Decides from the command line alone whether the program should stop before it starts its user
 * interface. Each argument is stripped of its leading "-" or "/" and compared, ignoring ASCII
 * case, with the wanted names.
 */
#include "desktop/app/server_switches.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace trumbel {

namespace {

char FoldAsciiLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](char x, char y) { return FoldAsciiLetter(x) == FoldAsciiLetter(y); });
}

bool IsSwitch(const std::string& argument, std::initializer_list<std::string_view> names) {
    if (argument.empty() || (argument[0] != '-' && argument[0] != '/'))
        return false;
    // One character is removed, so "/RegServer" matches "regserver" but "--regserver" does not.
    std::string_view name = std::string_view(argument).substr(1);
    return std::ranges::any_of(names,
                               [name](std::string_view wanted) { return SameName(name, wanted); });
}

bool AnySwitch(const std::vector<std::string>& arguments,
               std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(arguments,
                               [names](const std::string& a) { return IsSwitch(a, names); });
}

} // namespace

bool ServerSwitchEndsProgram(const std::vector<std::string>& arguments) {
    // Tested first, so these switches keep the program running even when a registration switch is
    // also present.
    if (AnySwitch(arguments, {"automation", "embedding"}))
        return false;
    return AnySwitch(arguments, {"regserver", "unregserver"});
}

} // namespace trumbel
