/*
 * Turns the arguments into one Command in two passes. The first only collects: ParseCommandLine
 * sorts arguments into options and amounts, and TakeOption fills Flags, refusing unknown options
 * and missing values. The second, FromFlags, starts once every argument has been read, so options
 * can come in any order; it checks which of them go together, has SheetFrom settle the PDF sheet,
 * and builds the random, file or single-purchase command. The first problem found ends the work as
 * a UsageError. Amounts are passed on as text, unexamined.
 */
#include "cli/command_line.h"

#include <optional>

#include "cli/quoted_input.h"
#include "cli/random_purchases.h"
#include "cli/sheet_title.h"

namespace trumbel::vuelta {

namespace {

// What was given, before any check of what goes together. The optional strings keep an option that
// is absent apart from one with an empty value: "--pdf=" leaves `pdf` set but empty, and SheetFrom
// has a message for that.
struct Flags {
    bool pesetas = false;
    // "La vuelta" as chosen by its option; none: the window's start.
    std::optional<VueltaMode> vuelta;
    bool json = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> file;
    std::optional<std::string> pdf;
    std::optional<std::string> title;
    std::optional<std::string> answers;
    std::optional<std::string> randomCount;
    std::optional<std::string> seed;
    std::optional<std::string> classList;
    bool worksheet = false;
    std::vector<std::string> amounts;
};

constexpr std::string_view kFileOption = "--fichero";

// The mode whose option `arg` is.
std::optional<VueltaMode> VueltaFlag(std::string_view arg) {
    // A mode with an empty flag has no option of its own and is passed over, so no argument can
    // select it.
    for (const VueltaModeFacts& facts : kVueltaModes)
        if (!facts.flag.empty() && arg == facts.flag)
            return facts.mode;
    return std::nullopt;
}

// An option with a value, as "--name VALUE" or "--name=VALUE"; false when
// `arg` is not that option. A missing value leaves a message in `problem`.
bool TakeValue(std::string_view name, const std::vector<std::string>& args, std::size_t& i,
               std::optional<std::string>& value, std::optional<std::string>& problem) {
    const std::string& arg = args[i];
    if (arg == name) {
        // The next argument is the value whatever it looks like: "--titulo --json" gives the title
        // "--json". Stepping `i` keeps the caller's loop from reading the value again as an
        // argument.
        if (i + 1 >= args.size())
            problem = "falta el valor tras " + std::string(name);
        else
            value = args[++i];
        return true;
    }
    // The "=" must come right after the name, so a longer option that merely begins with `name`
    // does not match. "--azar=12" gives "12"; "--azar=" gives an empty value, not a missing one.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

// Reads one option; a message when it is not one of ours.
std::optional<std::string> TakeOption(Flags& flags, const std::vector<std::string>& args,
                                      std::size_t& i) {
    const std::string& arg = args[i];
    std::optional<std::string> problem;
    // The chain stops at the first option that matches. A missing value counts as a match too, so
    // its message leaves through this return, while a value taken leaves `problem` empty. Any of
    // these given twice keeps its last value.
    if (TakeValue("--pdf", args, i, flags.pdf, problem) ||
        TakeValue("--titulo", args, i, flags.title, problem) ||
        TakeValue("--soluciones", args, i, flags.answers, problem) ||
        TakeValue("--azar", args, i, flags.randomCount, problem) ||
        TakeValue("--semilla", args, i, flags.seed, problem) ||
        TakeValue("--alumnos", args, i, flags.classList, problem))
        return problem;
    if (arg == "--sin-soluciones")
        flags.worksheet = true;
    else if (arg == "--pesetas")
        flags.pesetas = true;
    else if (const auto vuelta = VueltaFlag(arg))
        flags.vuelta = vuelta;
    else if (arg == "--json")
        flags.json = true;
    else if (arg == "--help")
        flags.help = true;
    else if (arg == "--version")
        flags.version = true;
    else if (arg == kFileOption || arg.starts_with(std::string(kFileOption) + "=")) {
        // A second file would silently replace the first.
        if (flags.file)
            return "--fichero se da más de una vez: se lee un solo fichero";
        if (arg == kFileOption) {
            if (i + 1 >= args.size())
                return "falta el nombre del fichero tras --fichero";
            flags.file = args[++i];
        } else {
            flags.file = arg.substr(kFileOption.size() + 1);
        }
    } else {
        return "opción desconocida: " + QuotedInput(arg);
    }
    return std::nullopt;
}

// The sheet the options ask for, or a message.
std::variant<std::optional<PdfSheet>, UsageError> SheetFrom(const Flags& flags) {
    // No sheet is a valid answer and means the report or JSON. Options that only shape a sheet are
    // refused here, not silently ignored.
    if (!flags.pdf) {
        if (flags.worksheet || flags.title || flags.answers)
            return UsageError{"--sin-soluciones, --soluciones y --titulo sólo valen con --pdf"};
        return std::nullopt;
    }
    if (flags.json)
        return UsageError{"--json y --pdf no van juntas: se escribe una cosa u otra"};
    if (flags.pdf->empty())
        return UsageError{"el nombre del fichero PDF está vacío"};
    if (flags.answers && flags.answers->empty())
        return UsageError{"el nombre del fichero de soluciones está vacío"};
    if (flags.answers && *flags.answers == *flags.pdf)
        return UsageError{"--pdf y --soluciones nombran el mismo fichero"};
    // --soluciones makes the first file a worksheet even without --sin-soluciones, since the
    // answers then go to the second file.
    PdfSheet sheet{*flags.pdf, flags.worksheet || flags.answers.has_value(), flags.answers};
    if (flags.title) {
        if (auto problem = TitleProblem(*flags.title))
            return UsageError{*problem};
        sheet.title = *flags.title;
    }
    return sheet;
}

// A whole number of decimal digits only, no larger than `most`.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t most) {
    // The largest 64-bit number has 20 digits. Leading zeros count towards that length.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const std::uint64_t digit = std::uint64_t(c - '0');
        // Tested before multiplying, so `value` neither passes `most` nor wraps round. With `most`
        // 1000, "1000" reaches value 100 and digit 0, and 100 is not above 1000 / 10; "1001" has
        // digit 1, and 100 is above 999 / 10 = 99, so it is refused.
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

Command RandomFromFlags(const Flags& flags, const std::optional<PdfSheet>& pdf) {
    if (flags.file || !flags.amounts.empty())
        return UsageError{"--azar no va con --fichero ni con PRECIO y ENTREGA: las compras se "
                          "sacan al azar"};
    if (flags.pesetas || flags.vuelta)
        return UsageError{"con --azar, «pesetas» y «monedas» se eligen al azar en cada compra"};
    // WholeNumber takes "0" as a number, so zero purchases are refused separately.
    const auto count = WholeNumber(*flags.randomCount, kMostRandomPurchases);
    if (!count || *count == 0)
        return UsageError{"--azar " + QuotedInput(*flags.randomCount) +
                          ": se espera un número de compras de 1 a " +
                          std::to_string(kMostRandomPurchases)};
    if (flags.classList && flags.classList->empty())
        return UsageError{"el nombre de la lista de alumnos está vacío"};
    RandomPurchases random{int(*count), std::nullopt, flags.json, pdf, flags.classList};
    if (flags.seed) {
        // The cast of -1 gives the largest 64-bit value, the upper end that the message below
        // states.
        random.seed = WholeNumber(*flags.seed, std::uint64_t(-1));
        if (!random.seed)
            return UsageError{"--semilla " + QuotedInput(*flags.seed) +
                              ": se espera un número entero de 0 a 18446744073709551615"};
    }
    return random;
}

Command FromFlags(const Flags& flags) {
    // Help and version come before the checks of combinations, so "--help --semilla 5" shows the
    // help. An unknown option or a missing value has already been refused by then, even beside
    // --help.
    if (flags.help)
        return ShowHelp{};
    if (flags.version)
        return ShowVersion{};
    // Settled before the form is chosen, because all three kinds of purchase command can carry a
    // sheet.
    const auto sheet = SheetFrom(flags);
    if (const auto* usage = std::get_if<UsageError>(&sheet))
        return *usage;
    const std::optional<PdfSheet>& pdf = std::get<std::optional<PdfSheet>>(sheet);
    if (flags.seed && !flags.randomCount)
        return UsageError{"--semilla sólo vale con --azar"};
    if (flags.classList && !flags.randomCount)
        return UsageError{"--alumnos sólo vale con --azar: las compras de cada alumno se sacan "
                          "al azar"};
    if (flags.randomCount)
        return RandomFromFlags(flags, pdf);
    if (flags.file) {
        if (!flags.amounts.empty())
            return UsageError{"con --fichero no se dan PRECIO ni ENTREGA: van en el fichero"};
        if (flags.pesetas || flags.vuelta)
            return UsageError{"con --fichero, «pesetas» y «monedas» se escriben en cada línea "
                              "del fichero"};
        if (flags.file->empty())
            return UsageError{"el nombre del fichero está vacío"};
        return PurchasesFile{*flags.file, flags.json, pdf};
    }
    // Reached only without --azar and --fichero, so the amounts must be exactly the price and the
    // sum handed over, in that order.
    if (flags.amounts.size() != 2)
        return UsageError{flags.amounts.size() < 2
                              ? "faltan PRECIO y ENTREGA"
                              : "sobran argumentos: se esperan PRECIO y ENTREGA"};
    // A currency or way of giving change that was not chosen keeps PurchaseRequest's own default.
    PurchaseRequest purchase{flags.amounts[0], flags.amounts[1]};
    if (flags.pesetas)
        purchase.currency = CurrencyButton::Pesetas;
    if (flags.vuelta)
        purchase.vuelta = *flags.vuelta;
    return OnePurchase{purchase, flags.json, pdf};
}

} // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    Flags flags;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" is a marker and is dropped. In "-- --5 10" the amounts are "--5" and
        // "10", and a second "--" would itself be an amount.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.starts_with("--")) {
            // `i` goes by reference: after an option with a separate value it stands on that
            // value, and the loop's increment moves past it.
            if (auto message = TakeOption(flags, args, i))
                return UsageError{*message};
        } else {
            flags.amounts.push_back(arg);
        }
    }
    return FromFlags(flags);
}

} // namespace trumbel::vuelta
