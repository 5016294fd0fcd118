/*
 * Checks the paths and texts, runs the pass of each part with a counting runner, and stops if
 * there is nothing to draw. It then opens the outputs, runs the passes again with runners that add
 * blocks to them, and replaces the targets together at the end. Each section is started with its
 * count before its blocks are drawn, so a pass must give the same purchases every time it is
 * called.
 */
#include "cli/sheet_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "cli/class_list.h"
#include "cli/pdf_output.h"
#include "cli/sheet_title.h"
#include "form/model/text_boundary.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kProgram = "vuelta: ";

// The title and the pupils' names are set in the sheet's fonts: a character
// none of them has would print as an empty box, so it is refused before
// anything is written.
int CheckDrawable(const PdfSheet& sheet, const std::vector<SheetPart>& parts, Streams streams) {
    std::vector<std::pair<std::string, std::string>> texts = {
        {Utf8FromMixedText(sheet.title), "el título"}};
    for (const SheetPart& part : parts)
        if (!part.pupil.empty())
            texts.emplace_back(part.pupil, "el nombre «" + part.pupil + "»");
    for (const auto& [text, subject] : texts) {
        // Text in the problem means that the check itself failed, which gives kWriteFailed; an
        // undrawable character is a fault of the input and gives kBadUsage.
        std::string problem;
        const auto undrawable = UndrawableCharacter(text, problem);
        if (!problem.empty()) {
            streams.err << kProgram << problem << '\n';
            return kWriteFailed;
        }
        if (undrawable)
            return UsageFailure(streams.err, UndrawableProblem(text, *undrawable, subject));
    }
    return kAllProcessed;
}

} // namespace

// The device and inode numbers together identify a file. When stat fails on either path, as for a
// sheet not written yet, the answer is false.
bool SameExistingFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int RunSheet(const PdfSheet& sheet, const std::vector<SheetPart>& parts, const std::string& source,
             const TNumberFormats& formats, Streams streams) {
    if (sheet.answersPath && SameExistingFile(sheet.path, *sheet.answersPath))
        return UsageFailure(streams.err, "--pdf y --soluciones nombran el mismo fichero");
    if (const int status = CheckDrawable(sheet, parts, streams); status != kAllProcessed)
        return status;
    // A stream without a buffer discards what is written to it, so the drawing runs do not repeat
    // the messages of the counting run.
    std::ostream silent(nullptr);
    const Streams quiet{streams.in, streams.out, silent, false};

    int status = kAllProcessed;
    std::vector<int> blocks;
    for (const SheetPart& part : parts) {
        int count = 0;
        PurchaseRunner counter(
            formats, [&count](const PurchaseSnapshot&, const PurchaseRequest&, long) { ++count; });
        status = std::max(status, part.pass(counter, streams));
        blocks.push_back(count);
    }
    // Counts of 3 and 0 go on; 0 and 0, or no parts at all, stop here.
    if (std::all_of(blocks.begin(), blocks.end(), [](int count) { return count == 0; })) {
        if (!source.empty())
            streams.err << kProgram << "no hay compras en " << source
                        << ": no se escribe la hoja\n";
        return kBadUsage;
    }

    // A worksheet's answers go on sheets of paper of their own, or into a
    // file of their own; every file is opened before any is written, and
    // none replaces its target before all are complete.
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
    const auto draw = [&](const SheetPart& part, PdfOutput& output, print::BlockForm form) {
        PurchaseRunner runner(formats, [&output, form](const PurchaseSnapshot& purchase,
                                                       const PurchaseRequest&,
                                                       long) { output.Add(purchase, form); });
        // The status is dropped because the counting run has already gathered it.
        part.pass(runner, quiet);
    };
    if (sheet.worksheet) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            pdf.StartSection("Ejercicios", blocks[i], true, parts[i].pupil);
            draw(parts[i], pdf, print::BlockForm::Exercise);
        }
    }
    std::vector<std::string> pupils;
    for (const SheetPart& part : parts)
        pupils.push_back(part.pupil);
    bool firstAnswers = true;
    // ByName gives indices, so the name, count and pass of a pupil stay together in the new order.
    for (const std::size_t i : ByName(pupils)) {
        // The third argument is true only for the first answers of a worksheet, so later pupils'
        // answers do not each ask for a new sheet of paper.
        answers.StartSection(sheet.worksheet ? "Soluciones" : "", blocks[i],
                             sheet.worksheet && firstAnswers, parts[i].pupil);
        firstAnswers = false;
        draw(parts[i], answers, print::BlockForm::AnswerKey);
    }
    std::vector<PdfOutput*> outputs = {&pdf};
    if (answersFile)
        outputs.push_back(&*answersFile);
    if (!PdfOutput::ReplaceAll(outputs, problem)) {
        streams.err << kProgram << problem << '\n';
        return kWriteFailed;
    }
    // This can be kBadUsage with the sheet written: the purchases that could be computed are
    // drawn, and the status tells that others were refused.
    return status;
}

} // namespace trumbel::vuelta
