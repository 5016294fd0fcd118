/*
 * Carries out the page's text commands on the window session and answers each with JSON. Run
 * strips an optional "@time" prefix, finds the verb, moves the clock forward, and calls the verb's
 * method with an Arguments reader over the rest of the line. The method parses its words, acts on
 * the window and fills in the ActionAnswer, or returns false to have the line refused. All methods
 * share now_, which Run sets before they run. An accepted command is answered with the page's
 * whole state.
 */
#include "web/page_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <utility>

#include "form/model/json_text.h"
#include "form/model/text_boundary.h"
#include "web/page_names.h"

namespace trumbel {

namespace {

// "\n" in a text stands for a line break, "\\" for a backslash.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before another character, or at the end, stays as it is. Both characters of
        // a pair are consumed, so an escaped backslash followed by "n" gives a backslash and an
        // "n", not a line break.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The whole word must be the number: "12a", an empty word, a leading plus and a value too large
// for the type all give nothing. A minus sign is accepted.
template <class Integer = int> std::optional<Integer> Number(std::string_view word) {
    Integer value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

bool AllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "1234" or "1234.5678" milliseconds, to the microsecond: digits only, no
// sign, no exponent, no locale's decimal sign.
std::optional<WindowSession::TimePoint> Milliseconds(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));
    // Checked before parsing because Number would let a minus sign through. An empty part passes
    // here: "5." is 5 ms, while ".5" fails later, when its empty whole part is parsed.
    if (!AllDigits(whole) || !AllDigits(fraction))
        return std::nullopt;
    // Pads or cuts to three digits, so the fraction reads as microseconds: "5" becomes "500" and
    // "5678" becomes "567", cut rather than rounded.
    fraction.resize(3, '0');
    const std::optional<long long> ms = Number<long long>(whole);
    const std::optional<int> us = Number(std::string_view(fraction));
    if (!ms || !us)
        return std::nullopt;
    const auto since = std::chrono::milliseconds(*ms) + std::chrono::microseconds(*us);
    return WindowSession::TimePoint(
        std::chrono::duration_cast<WindowSession::Clock::duration>(since));
}

std::optional<PointerButton> ButtonNamed(std::string_view name) {
    if (name == "left")
        return PointerButton::Left;
    if (name == "middle")
        return PointerButton::Middle;
    if (name == "right")
        return PointerButton::Right;
    return std::nullopt;
}

std::string_view KeyResultName(KeyResult result) {
    switch (result) {
    case KeyResult::Handled:
        return "handled";
    case KeyResult::NotHandled:
        return "notHandled";
    case KeyResult::Copy:
        return "copy";
    case KeyResult::Cut:
        return "cut";
    case KeyResult::Paste:
        return "paste";
    }
    return {};
}

} // namespace

// The words of a command after its verb: single words, then the rest of
// the line as one text.
class PageCommands::Arguments {
  public:
    explicit Arguments(std::string_view rest) : rest_(rest) {}

    // Takes the text up to the next space and drops that space. Past the end it returns an empty
    // word, which is how optional words are recognised; two spaces in a row also give an empty
    // word.
    std::string_view Word() {
        const std::size_t space = rest_.find(' ');
        const std::string_view word = rest_.substr(0, space);
        rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
        return word;
    }
    std::optional<int> Int() { return Number(Word()); }
    // Takes everything left, spaces included, so it must be read after the single words.
    std::string Text() { return Unescaped(std::exchange(rest_, {})); }
    bool Done() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

struct PageCommands::VerbEntry {
    std::string_view name;
    Verb verb;
};

// The table is static, so the returned pointer stays valid; an unknown name gives null.
const PageCommands::VerbEntry* PageCommands::FindVerb(std::string_view name) {
    static constexpr std::array<VerbEntry, 17> kVerbs{{
        {"key", &PageCommands::Key},
        {"type", &PageCommands::Type},
        {"commit", &PageCommands::Commit},
        {"press", &PageCommands::Press},
        {"pressat", &PageCommands::PressAt},
        {"drag", &PageCommands::Drag},
        {"release", &PageCommands::Release},
        {"copy", &PageCommands::Copy},
        {"cut", &PageCommands::Cut},
        {"paste", &PageCommands::Paste},
        {"drop", &PageCommands::Drop},
        {"menu", &PageCommands::Menu},
        {"menucmd", &PageCommands::RunMenuCommand},
        {"ok", &PageCommands::Ok},
        {"tick", &PageCommands::Nothing},
        {"state", &PageCommands::Nothing},
        {"formats", &PageCommands::Formats},
    }};
    for (const VerbEntry& entry : kVerbs)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

TNumberFormats FormatsFromBrowser(std::string_view decimal, std::string_view group) {
    return NumberFormatsFrom(LocaleSeparators{std::string(decimal), std::string(group)});
}

// Starts with a decimal comma and a grouping dot, which hold until a "formats" command replaces
// them.
PageCommands::PageCommands() : page_(FormatsFromBrowser(",", ".")) {
    Window().Start(now_);
}

std::string PageCommands::Run(std::string_view line) {
    std::string_view command = line;
    std::optional<WindowSession::TimePoint> at;
    if (command.starts_with('@')) {
        const std::size_t space = command.find(' ');
        // For "@1500 state" the space is at 5, so four characters from position 1 give "1500" and
        // "state" is left as the command.
        at = Milliseconds(command.substr(1, space == std::string_view::npos ? space : space - 1));
        command = space == std::string_view::npos ? std::string_view{} : command.substr(space + 1);
    }
    const std::size_t space = command.find(' ');
    const VerbEntry* entry = FindVerb(command.substr(0, space));
    // An unknown verb or unreadable time is refused before the clock moves. The answer quotes the
    // line as received, time included.
    if (!entry || (line.starts_with('@') && !at))
        return "{\"refused\":" + JsonString(line) + "}";
    // The clock never runs backwards: an equal or earlier time leaves now_ alone, and the command
    // runs at the time already reached. Tick comes first so that the window is up to date before
    // the command acts. It has already happened if the verb then refuses its arguments.
    if (at && *at > now_) {
        now_ = *at;
        Window().Tick(now_);
    }
    Arguments args(space == std::string_view::npos ? std::string_view{}
                                                   : command.substr(space + 1));
    ActionAnswer answer;
    if (!(this->*entry->verb)(args, answer))
        return "{\"refused\":" + JsonString(line) + "}";
    // Collected after the verb has run; a refused command returns earlier and does not take them.
    answer.said = page_.TakeAnnouncements();
    return PageStateJson(page_.Session(), answer);
}

bool PageCommands::Key(Arguments& args, ActionAnswer& answer) {
    const std::optional<KeyInput> key = KeyFromChord(args.Word());
    if (!key || !args.Done())
        return false;
    answer.result = KeyResultName(Window().Key(*key, now_));
    return true;
}

// Each character a key of its own; the answer is the last key's.
bool PageCommands::Type(Arguments& args, ActionAnswer& answer) {
    const std::string text = args.Text();
    for (std::size_t i = 0; i < text.size();) {
        // At least one byte is taken, so the loop advances even where the sequence length is 0.
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(text, i), 1);
        answer.result =
            KeyResultName(Window().Key({KeyName::Text, 0, text.substr(i, length), {}}, now_));
        i += length;
    }
    return true;
}

// Any text is accepted, even an empty one, so this is never refused.
bool PageCommands::Commit(Arguments& args, ActionAnswer&) {
    Window().Commit(args.Text(), now_);
    return true;
}

bool PageCommands::Press(Arguments& args, ActionAnswer& answer) {
    const std::optional<std::size_t> control = FocusableIndex(args.Word());
    // Both words are read before either is checked, which keeps the reader in step with the order
    // control, button.
    const std::optional<PointerButton> button = ButtonNamed(args.Word());
    if (!control || !button || !args.Done())
        return false;
    answer.result = Window().Press(*control, *button, now_) ? "pressed" : "dropped";
    return true;
}

bool PageCommands::PressAt(Arguments& args, ActionAnswer&) {
    const std::optional<int> position = args.Int();
    const std::optional<PointerButton> button = ButtonNamed(args.Word());
    const std::optional<int> clicks = args.Int();
    // The last word is optional: "pressat 3 left 1" reads an empty word here and presses without
    // shift.
    const std::string_view shift = args.Word();
    if (!position || !button || !clicks || (shift != "" && shift != "shift") || !args.Done())
        return false;
    Window().PressInField(*position, *button, shift == "shift", *clicks);
    return true;
}

bool PageCommands::Drag(Arguments& args, ActionAnswer&) {
    const std::optional<int> position = args.Int();
    if (!position || !args.Done())
        return false;
    Window().Drag(*position);
    return true;
}

bool PageCommands::Release(Arguments& args, ActionAnswer&) {
    const std::optional<PointerButton> button = ButtonNamed(args.Word());
    const std::string_view where = args.Word();
    if (!button || (where != "in" && where != "out") || !args.Done())
        return false;
    Window().Release(*button, where == "in", now_);
    return true;
}

bool PageCommands::Copy(Arguments& args, ActionAnswer& answer) {
    if (!args.Done())
        return false;
    answer.clipboard = Window().Copy();
    return true;
}

bool PageCommands::Cut(Arguments& args, ActionAnswer& answer) {
    // Checked before the window is touched, so a refused cut changes nothing.
    if (!args.Done())
        return false;
    answer.clipboard = Window().Cut(now_);
    return true;
}

bool PageCommands::Paste(Arguments& args, ActionAnswer&) {
    Window().Paste(args.Text(), now_);
    return true;
}

bool PageCommands::Drop(Arguments& args, ActionAnswer&) {
    const std::optional<std::size_t> control = FocusableIndex(args.Word());
    const std::optional<int> position = args.Int();
    // The index is tested before it is used. A control without a currency field cannot take a
    // drop.
    if (!control || !FocusableControls()[*control].field || !position)
        return false;
    Window().Drop(*FocusableControls()[*control].field, *position, args.Text(), now_);
    return true;
}

bool PageCommands::Menu(Arguments& args, ActionAnswer& answer) {
    const std::string_view clipboard = args.Word();
    // The word "clipboard" passes true to MenuItems and its absence passes false; other words are
    // refused.
    if ((clipboard != "" && clipboard != "clipboard") || !args.Done())
        return false;
    answer.menu = Window().MenuItems(clipboard == "clipboard");
    return true;
}

bool PageCommands::RunMenuCommand(Arguments& args, ActionAnswer& answer) {
    const std::optional<MenuCommand> command = MenuCommandNamed(args.Word());
    if (!command)
        return false;
    // The rest of the line goes along as text, empty when the command has none.
    answer.clipboard = Window().RunMenuCommand(*command, args.Text(), now_);
    return true;
}

bool PageCommands::Ok(Arguments& args, ActionAnswer&) {
    if (!args.Done())
        return false;
    Window().CloseErrorBox(now_);
    return true;
}

// Serves the verbs whose whole effect lies in Run: moving the clock and returning the state.
bool PageCommands::Nothing(Arguments& args, ActionAnswer&) {
    return args.Done();
}

bool PageCommands::Formats(Arguments& args, ActionAnswer&) {
    const std::string_view decimal = args.Word();
    // The grouping separator is read as text because it may itself be a space, which Word would
    // take for a delimiter. With nothing after the decimal sign it is empty.
    Window().SetFormats(FormatsFromBrowser(decimal, args.Text()));
    return true;
}

} // namespace trumbel
