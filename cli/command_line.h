// vuelta's command line:
//   vuelta [--pesetas] [--solo-monedas] [--json] PRECIO ENTREGA
//   vuelta [--json] --fichero F          (F, or - for standard input)
//   vuelta --help | --version
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace trumbel::vuelta {

struct OnePurchase {
    std::string price;
    std::string handed;
    bool pesetas = false;
    bool coinsOnly = false;
    bool json = false;
};

struct PurchasesFile {
    std::string path; // "-" for standard input
    bool json = false;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message; // Spanish
};

using Command = std::variant<OnePurchase, PurchasesFile, ShowHelp, ShowVersion, UsageError>;

// `args` without the program name. Arguments that do not start with "--"
// are amounts, so "-5" is a price; after "--" everything is.
Command ParseCommandLine(const std::vector<std::string>& args);

} // namespace trumbel::vuelta
