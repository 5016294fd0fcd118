#include "cli/run_vuelta.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/json_report.h"
#include "cli/line_reader.h"
#include "cli/purchase.h"
#include "cli/purchase_line.h"
#include "cli/quoted_input.h"
#include "cli/text_report.h"
#include "cli/typed_argument.h"
#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kProgram = "vuelta: ";

// Typing costs time with the square of an amount's length, and no amount
// a purchase can have comes near this.
constexpr std::size_t kLongestAmount = 100;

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
        if (CharacterCount(argument) > kLongestAmount) {
            problem = std::string(name) + " " + QuotedInput(argument) + " tiene más de " +
                      std::to_string(kLongestAmount) +
                      " caracteres: no se teclea un importe tan largo";
            return false;
        }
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
        // The text typed before is the field's, made of accepted characters
        // and its separators, which are single bytes of its own.
        const std::string where = refusal.typedBefore.empty()
                                      ? "al principio"
                                      : "tras «" + ToUtf8(refusal.typedBefore) + "»";
        return std::string(name) + " " + QuotedInput(argument) +
               " no se puede teclear: " + QuotedInput(refusal.character) + " " + where +
               " no se acepta; " + refusal.reason;
    }

    const TNumberFormats& formats_;
    Streams streams_;
    bool json_;
    FieldTypist typist_;
    bool printed_ = false;
};

// `message` is UTF-8, any input in it quoted with QuotedInput.
int UsageFailure(std::ostream& err, const std::string& message) {
    err << kProgram << message << "\nPruebe «vuelta --help» para más información.\n";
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

void ReportLine(Streams streams, long lineNumber, const std::string& problem) {
    streams.out.flush();
    streams.err << kProgram << "línea " << lineNumber << ": " << problem << '\n';
}

// Line by line, printing as it goes: memory does not grow with the file.
// Stops when the output cannot be written.
int RunLines(std::istream& lines, bool json, const TNumberFormats& formats, Streams streams) {
    PurchaseRunner runner(formats, streams, json);
    int status = kAllProcessed;
    LineReader reader(lines);
    std::string_view line;
    long lineNumber = 0;
    for (LineReader::Result read; (read = reader.Next(line)) != LineReader::Result::End;) {
        ++lineNumber;
        std::string problem;
        if (read == LineReader::Result::TooLong) {
            problem =
                "tiene más de " + std::to_string(LineReader::kLongestLine) + " bytes; no se lee";
        } else {
            const ParsedLine parsed = ParsePurchaseLine(line);
            if (const auto* bad = std::get_if<BadLine>(&parsed))
                problem = bad->reason;
            else if (const auto* request = std::get_if<PurchaseRequest>(&parsed))
                runner.Run(*request, Heading(lineNumber, *request), problem);
        }
        if (!problem.empty()) {
            ReportLine(streams, lineNumber, problem);
            status = kBadUsage;
        }
        if (!streams.out)
            break;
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
        return UsageFailure(streams.err, "no se puede abrir " + QuotedInput(command.path) + ": " +
                                             std::strerror(errno));
    return RunLines(file, command.json, formats, streams);
}

int RunCommand(const Command& command, const TNumberFormats& formats, Streams streams) {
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

} // namespace

int RunVuelta(const std::vector<std::string>& args, const TNumberFormats& formats,
              Streams streams) {
    const int status = RunCommand(ParseCommandLine(args), formats, streams);
    // What could not be written is lost: that is a failure, whatever the
    // purchases gave.
    streams.out.flush();
    if (!streams.out) {
        const int error = errno;
        streams.err << kProgram << "error al escribir: "
                    << (error != 0 ? std::strerror(error) : "la salida no admite más datos")
                    << '\n';
        return kWriteFailed;
    }
    return status;
}

} // namespace trumbel::vuelta
