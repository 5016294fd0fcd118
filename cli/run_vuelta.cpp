/*
 * Turns the parsed command into runs of purchases and an exit status. RunCommand picks one path: a
 * single purchase, a file or standard input, or text drawn at random, which goes through the same
 * line loop as a file. Work that a sheet must repeat is wrapped in a pass, a callable taking a
 * runner and streams, so that RunSheet can run it again with runners of its own. Problems go to
 * err and results to out, and RunVuelta checks out last, since a failed write overrides the status
 * gathered on the way.
 */
#include "cli/run_vuelta.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>

#include "cli/class_list.h"
#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/json_report.h"
#include "cli/line_reader.h"
#include "cli/purchase_line.h"
#include "cli/purchase_runner.h"
#include "cli/quoted_input.h"
#include "cli/random_purchases.h"
#include "cli/replayable_lines.h"
#include "cli/sheet_run.h"
#include "cli/system_error_text.h"
#include "cli/text_report.h"
#include "form/model/json_text.h"
#include "form/model/text_boundary.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kProgram = "vuelta: ";

// "Línea 3: 3,45 20 euros billetes"; for a pupil's purchase "Ana, compra 3: …".
std::string Heading(long lineNumber, const PurchaseRequest& request, const std::string* pupil) {
    // With a pupil the number counts that pupil's own purchases, because RunLines starts again at
    // 1 for each pupil's text.
    std::string heading = (pupil ? *pupil + ", compra " : std::string("Línea ")) +
                          std::to_string(lineNumber) + ": " + request.price + " " + request.handed;
    heading += request.currency == CurrencyButton::Pesetas ? " pesetas" : " euros";
    heading += " " + std::string(FactsOf(request.vuelta).fileWord);
    return Utf8FromMixedText(heading);
}

// A pupil's purchase: the object of the purchase alone, with the pupil and
// the purchase's number on the sheet in front ({"alumno":…,"compra":3,…}).
void WritePupilJsonLine(std::ostream& out, const std::string& pupil, long number,
                        const PurchaseSnapshot& purchase) {
    // The object is written aside first so that its opening brace can be dropped: {"a":1} as Ana's
    // third purchase becomes {"alumno":"Ana","compra":3,"a":1}. This relies on WriteJsonLine
    // starting with the brace and writing at least one member.
    std::ostringstream object;
    WriteJsonLine(object, purchase);
    out << "{\"alumno\":" << JsonString(pupil) << ",\"compra\":" << number << ','
        << std::string_view(object.str()).substr(1);
}

// The text report, or one JSON object a line. `pupil`, when given, holds
// the name of the pupil whose purchases are being run.
PurchaseWriter ReportWriter(Streams streams, bool json, const std::string* pupil = nullptr) {
    // Streams holds references, so the copy captured here still writes to the caller's streams.
    // The pupil is captured as a pointer: the string must outlive the writer, and a name assigned
    // to it between passes shows in the reports that follow.
    if (json)
        return [streams, pupil](const PurchaseSnapshot& purchase, const PurchaseRequest&,
                                long lineNumber) {
            if (pupil)
                WritePupilJsonLine(streams.out, *pupil, lineNumber, purchase);
            else
                WriteJsonLine(streams.out, purchase);
        };
    return
        [streams, pupil, printed = false](const PurchaseSnapshot& purchase,
                                          const PurchaseRequest& request, long lineNumber) mutable {
            // The flag lives as long as the writer, so a blank line separates reports even across
            // pupils who share one runner, and none comes before the first.
            if (printed)
                streams.out << '\n';
            // RunOne passes 0 as the line number, so a single purchase has no heading.
            const std::string heading =
                lineNumber > 0 ? Heading(lineNumber, request, pupil) : std::string();
            WriteTextReport(streams.out, purchase, heading, {streams.outIsTerminal});
            printed = true;
        };
}

int RunOne(const OnePurchase& command, PurchaseRunner& runner, Streams streams) {
    std::string problem;
    if (!runner.Run(command.purchase, 0, problem))
        return UsageFailure(streams.err, problem);
    return kAllProcessed;
}

void ReportLine(Streams streams, long lineNumber, const std::string& problem) {
    // Earlier reports are pushed out first, so that on a shared terminal the message appears after
    // them.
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
        // Every line read counts, even one that is too long or holds no purchase, so the number
        // matches the line in the file.
        ++lineNumber;
        std::string problem;
        if (read == LineReader::Result::TooLong) {
            problem =
                "tiene más de " + std::to_string(LineReader::kLongestLine) + " bytes; no se lee";
        } else {
            // A result that is neither a BadLine nor a request leaves the problem empty: the line
            // is counted but gives no report and no error. The return value of Run is not used, as
            // the problem text decides.
            const ParsedLine parsed = ParsePurchaseLine(line);
            if (const auto* bad = std::get_if<BadLine>(&parsed))
                problem = bad->reason;
            else if (const auto* request = std::get_if<PurchaseRequest>(&parsed))
                runner.Run(*request, lineNumber, problem);
        }
        // A refused line does not stop the loop. With three lines and only the second one bad,
        // purchases 1 and 3 are still reported and the status is 2.
        if (!problem.empty()) {
            ReportLine(streams, lineNumber, problem);
            status = kBadUsage;
        }
        // The status may still be kAllProcessed here; RunVuelta finds the failed stream itself and
        // returns kWriteFailed.
        if (!streams.out)
            break;
    }
    // The bad bit tells a read error from the normal end of the input, which would otherwise pass
    // for a complete run.
    if (lines.bad()) {
        streams.err << kProgram << "error al leer las compras\n";
        status = kBadUsage;
    }
    return status;
}

int RunOneCommand(const OnePurchase& command, const TNumberFormats& formats, Streams streams) {
    const auto pass = [&command](PurchaseRunner& runner, Streams s) {
        return RunOne(command, runner, s);
    };
    // The source is left empty because RunOne has already said why its purchase was refused, so
    // RunSheet adds no message about finding none.
    if (command.pdf)
        return RunSheet(*command.pdf, {{"", pass}}, "", formats, streams);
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
    // Each call rewinds the copy, so the counting and the drawing runs see the same lines. The
    // copy is held by reference, so the pass must not be kept after this function returns.
    const auto pass = [&replay](PurchaseRunner& runner, Streams s) {
        return RunLines(replay.FromStart(), runner, s);
    };
    return RunSheet(*pdf, {{"", pass}}, source, formats, streams);
}

int RunFile(const PurchasesFile& command, const TNumberFormats& formats, Streams streams) {
    // Compared before anything is opened or read; standard input has no path to compare.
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
            // The reason is taken before the message is built, since the calls that build it could
            // change errno.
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

// The class list of --alumnos, or a message.
std::variant<std::vector<std::string>, ClassListProblem> ClassListOf(const RandomPurchases& command,
                                                                     std::istream& standardInput) {
    const std::string& path = *command.classList;
    if (path == "-")
        return ReadClassList(standardInput, "la entrada estándar");
    const std::optional<PdfSheet>& pdf = command.pdf;
    if (pdf && (SameExistingFile(path, pdf->path) ||
                (pdf->answersPath && SameExistingFile(path, *pdf->answersPath))))
        return ClassListProblem{"la hoja y --alumnos nombran el mismo fichero: la hoja borraría "
                                "la lista"};
    std::ifstream file(path);
    if (!file) {
        const std::string reason = SystemErrorText(errno);
        return ClassListProblem{"no se puede abrir " + QuotedInput(path) + ": " + reason};
    }
    return ReadClassList(file, QuotedInput(path));
}

// --alumnos: each pupil's purchases drawn from the seed and the name. The
// sheet has each pupil's exercises in the list's order and the answers by
// name; the reports come by name too, so that they follow the key.
int RunClass(const RandomPurchases& command, std::uint64_t seed, const TNumberFormats& formats,
             Streams streams) {
    const auto list = ClassListOf(command, streams.in);
    if (const auto* problem = std::get_if<ClassListProblem>(&list))
        return UsageFailure(streams.err, problem->message);
    const auto& names = std::get<std::vector<std::string>>(list);
    std::vector<std::string> purchases;
    // The seed comes from the name and not from the place in the list, so reordering the list
    // leaves each pupil's purchases as they were.
    for (const std::string& name : names)
        purchases.push_back(RandomPurchaseLines(command.count, PupilSeed(seed, name)));
    const auto passOf = [&purchases](std::size_t i) {
        // The index is captured by value because the pass outlives the call to passOf. Each run
        // opens a new stream over the pupil's text, so the pass can be repeated from its first
        // line.
        return [&purchases, i](PurchaseRunner& runner, Streams s) {
            std::istringstream lines(purchases[i]);
            return RunLines(lines, runner, s);
        };
    };
    if (command.pdf) {
        std::vector<SheetPart> parts;
        for (std::size_t i = 0; i < names.size(); ++i)
            parts.push_back({names[i], passOf(i)});
        return RunSheet(*command.pdf, parts, "las compras al azar", formats, streams);
    }
    // Declared before the runner, whose writer keeps its address; the loop below changes the name
    // before each pupil's pass.
    std::string pupil;
    PurchaseRunner runner(formats, ReportWriter(streams, command.json, &pupil));
    int status = kAllProcessed;
    for (const std::size_t i : ByName(names)) {
        pupil = names[i];
        // The larger status wins: a pupil that gives 2 followed by one that gives 0 still ends in
        // 2.
        status = std::max(status, passOf(i)(runner, streams));
        if (!streams.out)
            break;
    }
    return status;
}

// Purchases drawn at random, run as the lines of a purchases file would be.
int RunRandom(const RandomPurchases& command, const TNumberFormats& formats, Streams streams) {
    std::uint64_t seed;
    if (command.seed) {
        seed = *command.seed;
    } else {
        // The seed drawn is told, so that the same purchases can be made again.
        std::random_device entropy;
        // One draw fills 32 bits, so two are joined into the 64-bit seed.
        seed = (std::uint64_t(entropy()) << 32) | entropy();
        streams.err << kProgram << "compras al azar de --semilla " << seed << '\n';
    }
    if (command.classList)
        return RunClass(command, seed, formats, streams);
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
    // The branches above leave only PurchasesFile; a new kind of command without a branch of its
    // own would make this get throw.
    return RunFile(std::get<PurchasesFile>(command), formats, streams);
}

} // namespace

int UsageFailure(std::ostream& err, const std::string& message) {
    err << kProgram << message << "\nPruebe «vuelta --help» para más información.\n";
    return kBadUsage;
}

int RunVuelta(const std::vector<std::string>& args, const TNumberFormats& formats,
              Streams streams) {
    const int status = RunCommand(ParseCommandLine(args), formats, streams);
    // What could not be written is lost: that is a failure, whatever the
    // purchases gave.
    streams.out.flush();
    if (!streams.out) {
        // Copied before anything is written to err, which could change errno.
        const int error = errno;
        streams.err << kProgram << "error al escribir: "
                    << (error != 0 ? SystemErrorText(error) : "la salida no admite más datos")
                    << '\n';
        return kWriteFailed;
    }
    return status;
}

} // namespace trumbel::vuelta
