#include "cli/command_line.h"

#include <optional>

#include "cli/quoted_input.h"

namespace trumbel::vuelta {

namespace {

struct Flags {
    bool pesetas = false;
    bool coinsOnly = false;
    bool json = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> file;
    std::vector<std::string> amounts;
};

constexpr std::string_view kFileOption = "--fichero";

// Reads one option; a message when it is not one of ours.
std::optional<std::string> TakeOption(Flags& flags, const std::vector<std::string>& args,
                                      std::size_t& i) {
    const std::string& arg = args[i];
    if (arg == "--pesetas")
        flags.pesetas = true;
    else if (arg == "--solo-monedas")
        flags.coinsOnly = true;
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

Command FromFlags(const Flags& flags) {
    if (flags.help)
        return ShowHelp{};
    if (flags.version)
        return ShowVersion{};
    if (flags.file) {
        if (!flags.amounts.empty())
            return UsageError{"con --fichero no se dan PRECIO ni ENTREGA: van en el fichero"};
        if (flags.pesetas || flags.coinsOnly)
            return UsageError{"con --fichero, «pesetas» y «monedas» se escriben en cada línea "
                              "del fichero"};
        if (flags.file->empty())
            return UsageError{"el nombre del fichero está vacío"};
        return PurchasesFile{*flags.file, flags.json};
    }
    if (flags.amounts.size() != 2)
        return UsageError{flags.amounts.size() < 2
                              ? "faltan PRECIO y ENTREGA"
                              : "sobran argumentos: se esperan PRECIO y ENTREGA"};
    return OnePurchase{flags.amounts[0], flags.amounts[1], flags.pesetas, flags.coinsOnly,
                       flags.json};
}

} // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    Flags flags;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.starts_with("--")) {
            if (auto message = TakeOption(flags, args, i))
                return UsageError{*message};
        } else {
            flags.amounts.push_back(arg);
        }
    }
    return FromFlags(flags);
}

} // namespace trumbel::vuelta
