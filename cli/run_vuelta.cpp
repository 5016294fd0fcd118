#include "cli/run_vuelta.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>

#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/json_report.h"
#include "cli/line_reader.h"
#include "cli/pdf_output.h"
#include "cli/purchase.h"
#include "cli/purchase_line.h"
#include "cli/quoted_input.h"
#include "cli/random_purchases.h"
#include "cli/replayable_lines.h"
#include "cli/system_error_text.h"
#include "cli/text_report.h"
#include "cli/typed_argument.h"
#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kProgram = "vuelta: ";

// Typing costs time with the square of an amount's length, and no amount
// a purchase can have comes near this.
constexpr std::size_t kLongestAmount = 100;

// What is done with each purchase as it is computed; `lineNumber` is the
// line of a purchases file it came from, 0 for one from the arguments.
using PurchaseWriter = std::function<void(const PurchaseSnapshot& purchase,
                                          const PurchaseRequest& request, long lineNumber)>;

std::string Heading(long lineNumber, const PurchaseRequest& request) {
    std::string heading =
        "Línea " + std::to_string(lineNumber) + ": " + request.price + " " + request.handed;
    heading += request.currency == CurrencyButton::Pesetas ? " pesetas" : " euros";
    heading += " " + std::string(FactsOf(request.vuelta).fileWord);
    return Utf8FromMixedText(heading);
}

// The text report, or one JSON object a line.
PurchaseWriter ReportWriter(Streams streams, bool json) {
    if (json)
        return [streams](const PurchaseSnapshot& purchase, const PurchaseRequest&, long) {
            WriteJsonLine(streams.out, purchase);
        };
    return [streams, printed = false](const PurchaseSnapshot& purchase,
                                      const PurchaseRequest& request, long lineNumber) mutable {
        if (printed)
            streams.out << '\n';
        const std::string heading = lineNumber > 0 ? Heading(lineNumber, request) : std::string();
        WriteTextReport(streams.out, purchase, heading, {streams.outIsTerminal});
        printed = true;
    };
}

// Types each purchase's amounts, computes it and hands it to the writer.
class PurchaseRunner {
  public:
    PurchaseRunner(const TNumberFormats& formats, PurchaseWriter writer)
        : writer_(std::move(writer)), typist_(formats), desk_(formats) {}

    // Types the two amounts and runs the purchase; false (with the reason in
    // `problem`) when an amount cannot be typed.
    bool Run(const PurchaseRequest& request, long lineNumber, std::string& problem) {
        PurchaseRequest typed{{}, {}, request.currency, request.vuelta};
        if (!TypeInto(CurrencyField::CurrencyEdit3, "PRECIO", request.price, typed.price,
                      problem) ||
            !TypeInto(CurrencyField::CurrencyEdit4, "ENTREGA", request.handed, typed.handed,
                      problem))
            return false;
        writer_(desk_.Run(typed), request, lineNumber);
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
                                      : "tras «" + Utf8FromFieldText(refusal.typedBefore) + "»";
        return std::string(name) + " " + QuotedInput(argument) +
               " no se puede teclear: " + QuotedInput(refusal.character) + " " + where +
               " no se acepta; " + refusal.reason;
    }

    PurchaseWriter writer_;
    FieldTypist typist_;
    PurchaseDesk desk_;
};

// `message` is UTF-8, any input in it quoted with QuotedInput.
int UsageFailure(std::ostream& err, const std::string& message) {
    err << kProgram << message << "\nPruebe «vuelta --help» para más información.\n";
    return kBadUsage;
}

int RunOne(const OnePurchase& command, PurchaseRunner& runner, Streams streams) {
    std::string problem;
    if (!runner.Run(command.purchase, 0, problem))
        return UsageFailure(streams.err, problem);
    return kAllProcessed;
}

void ReportLine(Streams streams, long lineNumber, const std::string& problem) {
    streams.out.flush();
    streams.err << kProgram << "línea " << lineNumber << ": " << problem << '\n';
}

// Line by line, printing as it goes: memory does not grow with the file.
// Stops when the output cannot be written.
int RunLines(std::istream& lines, PurchaseRunner& runner, Streams streams) {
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
                runner.Run(*request, lineNumber, problem);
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

// Whether two paths name one existing file (through links or other spellings
// too): writing the sheet over the purchases it is drawn from would lose them.
bool SameExistingFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Runs the purchases once for each part of a sheet: counting them, drawing
// them, and for a worksheet drawing their answers after the exercises. Only
// the counting run reports the purchases that cannot be computed. Without a
// purchase to draw no file is written; `source` names where the purchases
// were read from, for the message, or is empty when they were refused with
// a message of their own.
int RunSheet(const PdfSheet& sheet, const std::function<int(PurchaseRunner&, Streams)>& pass,
             const std::string& source, const TNumberFormats& formats, Streams streams) {
    if (sheet.answersPath && SameExistingFile(sheet.path, *sheet.answersPath))
        return UsageFailure(streams.err, "--pdf y --soluciones nombran el mismo fichero");
    std::ostream silent(nullptr);
    const Streams quiet{streams.in, streams.out, silent, false};

    int blocks = 0;
    PurchaseRunner counter(
        formats, [&](const PurchaseSnapshot&, const PurchaseRequest&, long) { ++blocks; });
    const int status = pass(counter, streams);
    if (blocks == 0) {
        if (!source.empty())
            streams.err << kProgram << "no hay compras en " << source
                        << ": no se escribe la hoja\n";
        return kBadUsage;
    }

    // A worksheet's answers go on sheets of paper of their own, or into a
    // file of their own; every file is opened before any is written.
    PdfOutput pdf;
    std::optional<PdfOutput> answersFile;
    std::string problem;
    if (sheet.answersPath)
        answersFile.emplace();
    if (!pdf.Open(sheet.path, sheet.title, problem) ||
        (answersFile && !answersFile->Open(*sheet.answersPath, sheet.title, problem))) {
        streams.err << kProgram << problem << '\n';
        return kWriteFailed;
    }
    PdfOutput& answers = answersFile ? *answersFile : pdf;
    const auto drawing = [](PdfOutput& output, print::BlockForm form) {
        return [&output, form](const PurchaseSnapshot& purchase, const PurchaseRequest&, long) {
            output.Add(purchase, form);
        };
    };
    if (sheet.worksheet) {
        pdf.StartSection("Ejercicios", blocks, false);
        PurchaseRunner exercises(formats, drawing(pdf, print::BlockForm::Exercise));
        pass(exercises, quiet);
        answers.StartSection("Soluciones", blocks, true);
    } else {
        pdf.StartSection("", blocks, false);
    }
    PurchaseRunner key(formats, drawing(answers, print::BlockForm::AnswerKey));
    pass(key, quiet);
    for (PdfOutput* output : {&pdf, answersFile ? &*answersFile : nullptr}) {
        if (output && !output->Close(problem)) {
            streams.err << kProgram << problem << '\n';
            return kWriteFailed;
        }
    }
    return status;
}

int RunOneCommand(const OnePurchase& command, const TNumberFormats& formats, Streams streams) {
    const auto pass = [&command](PurchaseRunner& runner, Streams s) {
        return RunOne(command, runner, s);
    };
    if (command.pdf)
        return RunSheet(*command.pdf, pass, "", formats, streams);
    PurchaseRunner runner(formats, ReportWriter(streams, command.json));
    return pass(runner, streams);
}

// The report or the sheet of the purchases of `lines`, read from `source`.
int RunPurchaseLines(std::istream& lines, bool json, const std::optional<PdfSheet>& pdf,
                     const std::string& source, const TNumberFormats& formats, Streams streams) {
    if (!pdf) {
        PurchaseRunner runner(formats, ReportWriter(streams, json));
        return RunLines(lines, runner, streams);
    }
    // A sheet reads the purchases more than once.
    ReplayableLines replay(lines);
    if (!replay.Ready())
        return UsageFailure(streams.err, "no se pueden guardar las compras para releerlas");
    const auto pass = [&replay](PurchaseRunner& runner, Streams s) {
        return RunLines(replay.FromStart(), runner, s);
    };
    return RunSheet(*pdf, pass, source, formats, streams);
}

int RunFile(const PurchasesFile& command, const TNumberFormats& formats, Streams streams) {
    if (command.pdf && command.path != "-" &&
        (SameExistingFile(command.path, command.pdf->path) ||
         (command.pdf->answersPath && SameExistingFile(command.path, *command.pdf->answersPath))))
        return UsageFailure(streams.err, "la hoja y --fichero nombran el mismo fichero: la "
                                         "hoja borraría las compras");
    std::ifstream file;
    std::istream* lines = &streams.in;
    if (command.path != "-") {
        file.open(command.path);
        if (!file) {
            const std::string reason = SystemErrorText(errno);
            return UsageFailure(streams.err,
                                "no se puede abrir " + QuotedInput(command.path) + ": " + reason);
        }
        lines = &file;
    }
    const std::string source =
        command.path == "-" ? "la entrada estándar" : QuotedInput(command.path);
    return RunPurchaseLines(*lines, command.json, command.pdf, source, formats, streams);
}

// Purchases drawn at random, run as the lines of a purchases file would be.
int RunRandom(const RandomPurchases& command, const TNumberFormats& formats, Streams streams) {
    std::uint64_t seed;
    if (command.seed) {
        seed = *command.seed;
    } else {
        // The seed drawn is told, so that the same purchases can be made again.
        std::random_device entropy;
        seed = (std::uint64_t(entropy()) << 32) | entropy();
        streams.err << kProgram << "compras al azar de --semilla " << seed << '\n';
    }
    std::istringstream lines(RandomPurchaseLines(command.count, seed));
    return RunPurchaseLines(lines, command.json, command.pdf, "las compras al azar", formats,
                            streams);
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
        return RunOneCommand(*one, formats, streams);
    if (const auto* random = std::get_if<RandomPurchases>(&command))
        return RunRandom(*random, formats, streams);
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
                    << (error != 0 ? SystemErrorText(error) : "la salida no admite más datos")
                    << '\n';
        return kWriteFailed;
    }
    return status;
}

} // namespace trumbel::vuelta
