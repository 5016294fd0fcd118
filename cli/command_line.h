// vuelta's command line:
//   vuelta [--pesetas] [--solo-monedas] [--json] PRECIO ENTREGA
//   vuelta [--json] --fichero F          (F, or - for standard input)
//   vuelta [--json] --azar N [--semilla S] [--alumnos LISTA]
// where --pdf FICHERO.pdf [--sin-soluciones] [--soluciones FICHERO.pdf]
// [--titulo TEXTO] can take the place of --json;
//   vuelta --help | --version
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/purchase_line.h"

namespace trumbel::vuelta {

// A printed sheet instead of the report.
struct PdfSheet {
    std::string path;
    // --sin-soluciones: exercises, then the answers on a sheet of paper of
    // their own, or with --soluciones in a file of their own.
    bool worksheet = false;
    std::optional<std::string> answersPath;
    std::string title = "La vuelta en euros";
};

struct OnePurchase {
    PurchaseRequest purchase;
    bool json = false;
    std::optional<PdfSheet> pdf;
};

struct PurchasesFile {
    std::string path; // "-" for standard input
    bool json = false;
    std::optional<PdfSheet> pdf;
};

// --azar N [--semilla S]: N purchases drawn at random, reported or drawn
// as a purchases file would be.
struct RandomPurchases {
    int count = 0;
    std::optional<std::uint64_t> seed; // drawn afresh when not given
    bool json = false;
    std::optional<PdfSheet> pdf;
    // --alumnos LISTA: `count` purchases for each pupil of the class list
    // (a file, or "-" for standard input), their own for each name.
    std::optional<std::string> classList;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message; // Spanish
};

using Command =
    std::variant<OnePurchase, PurchasesFile, RandomPurchases, ShowHelp, ShowVersion, UsageError>;

// `args` without the program name. Arguments that do not start with "--"
// are amounts, so "-5" is a price; after "--" everything is.
Command ParseCommandLine(const std::vector<std::string>& args);

} // namespace trumbel::vuelta
