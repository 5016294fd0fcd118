#include "web/page_commands.h"

#include <array>
#include <utility>

#include "form/model/json_text.h"
#include "web/page_state.h"

namespace trumbel {

namespace {

constexpr std::array<std::pair<std::string_view, PageKey>, 15> kKeyNames{{
    {"Enter", PageKey::Enter},
    {"Escape", PageKey::Escape},
    {"Backspace", PageKey::Backspace},
    {"Delete", PageKey::Delete},
    {"Tab", PageKey::Tab},
    {"BackTab", PageKey::BackTab},
    {"Left", PageKey::Left},
    {"Right", PageKey::Right},
    {"Up", PageKey::Up},
    {"Down", PageKey::Down},
    {"Home", PageKey::Home},
    {"End", PageKey::End},
    {"SelectAll", PageKey::SelectAll},
    {"Undo", PageKey::Undo},
    {"Cut", PageKey::Cut},
}};

// "\n" in a pasted text stands for a line break, "\\" for a backslash.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::optional<PageKey> PageKeyNamed(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames)
        if (keyName == name)
            return key;
    return std::nullopt;
}

TNumberFormats FormatsFromBrowser(std::string_view decimal, std::string_view group) {
    return NumberFormatsFrom(LocaleSeparators{std::string(decimal), std::string(group)});
}

PageCommands::PageCommands()
    : formats_(FormatsFromBrowser(",", ".")), session_(std::make_unique<PageSession>(formats_)) {}

bool PageCommands::Apply(std::string_view verb, std::string_view argument) {
    if (verb == "type") {
        session_->Type(argument);
    } else if (verb == "key") {
        const std::optional<PageKey> key = PageKeyNamed(argument);
        if (!key)
            return false;
        session_->Press(*key);
    } else if (verb == "paste") {
        session_->Paste(Unescaped(argument));
    } else if (verb == "click") {
        session_->Click(argument);
    } else if (verb == "ok") {
        session_->CloseErrorBox();
    } else if (verb == "formats") {
        const std::size_t space = argument.find(' ');
        formats_ = space == std::string_view::npos
                       ? FormatsFromBrowser(argument, "")
                       : FormatsFromBrowser(argument.substr(0, space), argument.substr(space + 1));
        session_->SetFormats(formats_);
    } else if (verb != "state") {
        return false;
    }
    return true;
}

std::string PageCommands::Run(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (!Apply(verb, argument))
        return "{\"refused\":" + JsonString(line) + "}";
    return PageStateJson(*session_);
}

} // namespace trumbel
