#include "cli/run_vuelta.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/json_report.h"
#include "cli/purchase.h"
#include "cli/purchase_line.h"
#include "cli/text_report.h"
#include "cli/typed_argument.h"
#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kProgram = "vuelta: ";

// Prints each purchase as it is computed, in the chosen form.
class PurchaseRunner {
  public:
    PurchaseRunner(const TNumberFormats& formats, Streams streams, bool json)
        : formats_(formats), streams_(streams), json_(json), typist_(formats) {}

    // Types the two amounts and runs the purchase; false (with the reason in
    // `problem`) when an amount cannot be typed.
    bool Run(const PurchaseRequest& request, const std::string& heading, std::string& problem) {
        Purchase purchase{{}, {}, request.currency, request.coinsOnly};
        if (!TypeInto(CurrencyField::CurrencyEdit3, "PRECIO", request.price, purchase.priceText,
                      problem) ||
            !TypeInto(CurrencyField::CurrencyEdit4, "ENTREGA", request.handed, purchase.handedText,
                      problem))
            return false;
        const PurchaseOutcome outcome = RunPurchase(purchase, formats_);
        if (json_) {
            WriteJsonLine(streams_.out, outcome);
        } else {
            if (printed_)
                streams_.out << '\n';
            WriteTextReport(streams_.out, outcome, request.currency, heading,
                            {streams_.outIsTerminal});
        }
        printed_ = true;
        return true;
    }

  private:
    bool TypeInto(CurrencyField field, const char* name, const std::string& argument,
                  std::string& editText, std::string& problem) {
        TypedText typed = typist_.Type(field, argument);
        if (typed.refusal) {
            problem = RefusalMessage(name, argument, *typed.refusal);
            return false;
        }
        editText = std::move(typed.editText);
        return true;
    }

    static std::string RefusalMessage(const char* name, const std::string& argument,
                                      const TypingRefusal& refusal) {
        const std::string where =
            refusal.typedBefore.empty() ? "al principio" : "tras «" + refusal.typedBefore + "»";
        return ToUtf8(std::string(name) + " «" + argument + "» no se puede teclear: «" +
                      refusal.character + "» " + where + " no se acepta; " + refusal.reason);
    }

    const TNumberFormats& formats_;
    Streams streams_;
    bool json_;
    FieldTypist typist_;
    bool printed_ = false;
};

int UsageFailure(std::ostream& err, const std::string& message) {
    err << kProgram << ToUtf8(message) << "\nPruebe «vuelta --help» para más información.\n";
    return kBadUsage;
}

int RunOne(const OnePurchase& command, const TNumberFormats& formats, Streams streams) {
    PurchaseRunner runner(formats, streams, command.json);
    const PurchaseRequest request{command.price, command.handed,
                                  command.pesetas ? CurrencyButton::Pesetas : CurrencyButton::Euros,
                                  command.coinsOnly};
    std::string problem;
    if (!runner.Run(request, {}, problem))
        return UsageFailure(streams.err, problem);
    return kAllProcessed;
}

std::string Heading(long lineNumber, const PurchaseRequest& request) {
    std::string heading =
        "Línea " + std::to_string(lineNumber) + ": " + request.price + " " + request.handed;
    heading += request.currency == CurrencyButton::Pesetas ? " pesetas" : " euros";
    heading += request.coinsOnly ? " monedas" : " billetes";
    return ToUtf8(heading);
}

// Line by line, printing as it goes: memory does not grow with the file.
int RunLines(std::istream& lines, bool json, const TNumberFormats& formats, Streams streams) {
    PurchaseRunner runner(formats, streams, json);
    int status = kAllProcessed;
    std::string line;
    long lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const ParsedLine parsed = ParsePurchaseLine(line);
        std::string problem;
        if (const auto* bad = std::get_if<BadLine>(&parsed))
            problem = bad->reason;
        else if (const auto* request = std::get_if<PurchaseRequest>(&parsed))
            runner.Run(*request, Heading(lineNumber, *request), problem);
        if (!problem.empty()) {
            streams.out.flush();
            streams.err << kProgram << "línea " << lineNumber << ": " << ToUtf8(problem) << '\n';
            status = kBadUsage;
        }
    }
    if (lines.bad()) {
        streams.err << kProgram << "error al leer las compras\n";
        status = kBadUsage;
    }
    return status;
}

int RunFile(const PurchasesFile& command, const TNumberFormats& formats, Streams streams) {
    if (command.path == "-")
        return RunLines(streams.in, command.json, formats, streams);
    std::ifstream file(command.path);
    if (!file)
        return UsageFailure(streams.err,
                            "no se puede abrir «" + command.path + "»: " + std::strerror(errno));
    return RunLines(file, command.json, formats, streams);
}

} // namespace

int RunVuelta(const std::vector<std::string>& args, const TNumberFormats& formats,
              Streams streams) {
    const Command command = ParseCommandLine(args);
    if (std::holds_alternative<ShowHelp>(command)) {
        streams.out << HelpText();
        return kAllProcessed;
    }
    if (std::holds_alternative<ShowVersion>(command)) {
        streams.out << VersionText();
        return kAllProcessed;
    }
    if (const auto* usage = std::get_if<UsageError>(&command))
        return UsageFailure(streams.err, usage->message);
    if (const auto* one = std::get_if<OnePurchase>(&command))
        return RunOne(*one, formats, streams);
    return RunFile(std::get<PurchasesFile>(command), formats, streams);
}

} // namespace trumbel::vuelta
