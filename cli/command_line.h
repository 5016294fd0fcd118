// vuelta's command line:
//   vuelta [--pesetas] [--solo-monedas] [--json] PRECIO ENTREGA
//   vuelta [--json] --fichero F          (F, or - for standard input)
// where --pdf FICHERO.pdf [--sin-soluciones] [--titulo TEXTO] can take the
// place of --json;
//   vuelta --help | --version
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace trumbel::vuelta {

// A printed sheet instead of the report.
struct PdfSheet {
    std::string path;
    bool worksheet = false; // --sin-soluciones: exercises, then the answers
    std::string title = "La vuelta en euros";
};

struct OnePurchase {
    std::string price;
    std::string handed;
    bool pesetas = false;
    bool coinsOnly = false;
    bool json = false;
    std::optional<PdfSheet> pdf;
};

struct PurchasesFile {
    std::string path; // "-" for standard input
    bool json = false;
    std::optional<PdfSheet> pdf;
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
