/*
 * Writes purchases to a PDF through entry points looked up by name in a module that is loaded at
 * the first request. A PdfOutput is used in a fixed order: Open creates the document on the
 * target's descriptor, StartSection creates the composer, Add feeds it blocks, and the static
 * ReplaceAll closes each output before the targets are replaced. Add and Close dereference the
 * composer, so at least one StartSection must come before them.
 */
#include "cli/pdf_output.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "cli/quoted_input.h"
#include "cli/system_error_text.h"
#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kModuleName = "vuelta-pdf.so";

// The folder vuelta itself lies in, as the kernel names it; empty when the
// link cannot be read. There is no fallback: a module found through the
// working folder would be whatever lies where the teacher happens to run it.
std::optional<std::string> ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminating null and cuts a long path silently. A result that fills the
    // buffer may be cut, so it counts as unreadable.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        return std::nullopt;
    const std::string exe(path, static_cast<std::size_t>(length));
    const std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    return exe.substr(0, slash);
}

// Beside the program in the build tree; in the library folder once installed.
void* LoadModule(std::string& problem) {
    const std::optional<std::string> folder = ExecutableFolder();
    if (!folder) {
        problem = "no se sabe en qué carpeta está vuelta (/proc/self/exe no se puede leer)";
        return nullptr;
    }
    for (const std::string& path : {*folder + "/" + kModuleName,
                                    *folder + "/" TRUMBEL_PDF_MODULE_FROM_BIN "/" + kModuleName}) {
        // Only an absent file sends the search on to the second folder. A module that exists but
        // does not load ends it, so the message gives the loader's own reason rather than "not
        // found".
        if (access(path.c_str(), F_OK) != 0)
            continue;
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
        problem = dlerror();
        return nullptr;
    }
    problem = std::string("no se encuentra ") + kModuleName;
    return nullptr;
}

std::string Reason(const print::WriteProblem& problem) {
    return problem.systemError != 0 ? SystemErrorText(problem.systemError)
                                    : Utf8FromMixedText(problem.text);
}

// The module, loaded once; it stays loaded: the toolkit it started lives
// until the end.
void* Module(std::string& problem) {
    // Keeps the reason of a failed load: the load is not tried again, and later calls get the same
    // text. It must be declared before the module, whose initialiser fills it.
    static std::string failure;
    static void* const module = LoadModule(failure);
    problem = failure;
    return module;
}

// One of the module's entry points, or null with the reason.
template <typename Function> Function EntryPoint(const char* symbol, std::string& problem) {
    std::string why;
    void* module = Module(why);
    const auto function = module ? reinterpret_cast<Function>(dlsym(module, symbol)) : nullptr;
    // An empty `why` means the module loaded and the symbol lookup failed, so the reason comes
    // from dlerror.
    if (!function)
        problem = "no se pueden escribir PDF: " + (why.empty() ? std::string(dlerror()) : why);
    return function;
}

} // namespace

std::optional<char32_t> UndrawableCharacter(const std::string& utf8, std::string& problem) {
    const auto undrawable =
        EntryPoint<print::UndrawableFunction>(print::kUndrawableSymbol, problem);
    if (!undrawable)
        return std::nullopt;
    print::WriteProblem failure;
    const long character = undrawable(utf8.c_str(), failure);
    // A negative result is a failure, 0 means everything can be drawn, and a positive one is the
    // character itself. The first two both return none and `problem` is untouched on success, so a
    // caller must pass it in empty to tell them apart.
    if (character < 0)
        problem = "no se pueden escribir PDF: " + Reason(failure);
    if (character <= 0)
        return std::nullopt;
    return static_cast<char32_t>(character);
}

PdfOutput::PdfOutput() = default;

PdfOutput::~PdfOutput() = default;

bool PdfOutput::Open(const std::string& path, const std::string& title, std::string& problem) {
    const auto open = EntryPoint<print::OpenPdfFunction>(print::kOpenPdfSymbol, problem);
    // The entry point is looked up first, so without the module the target is never opened.
    if (!open || !target_.Open(path, problem))
        return false;
    title_ = Utf8FromMixedText(title);
    print::WriteProblem failure;
    document_.reset(
        open(target_.Descriptor(), {title_, "vuelta (Trumbel) " TRUMBEL_VERSION}, failure));
    if (!document_) {
        problem = "no se puede escribir " + QuotedInput(path) + ": " + Reason(failure);
        return false;
    }
    return true;
}

void PdfOutput::StartSection(const std::string& heading, int blocks, bool onNewSheet,
                             const std::string& pupil) {
    // The composer is made at the first section, since its constructor needs a page count, and is
    // kept for the later ones.
    if (!composer_)
        composer_.emplace(*document_, title_, print::PagesFor(blocks));
    composer_->StartSection(heading, print::PagesFor(blocks), onNewSheet, pupil);
    number_ = 0;
}

void PdfOutput::Add(const PurchaseSnapshot& purchase, print::BlockForm form) {
    // Incremented before use: the first block after each StartSection is number 1.
    composer_->Add(purchase, ++number_, form);
}

bool PdfOutput::Close(std::string& problem) {
    composer_->Finish();
    print::WriteProblem failure;
    if (!document_->Close(failure)) {
        problem = "no se puede escribir " + QuotedInput(target_.Path()) + ": " + Reason(failure);
        return false;
    }
    return true;
}

bool PdfOutput::ReplaceAll(const std::vector<PdfOutput*>& outputs, std::string& problem) {
    std::vector<SheetTarget*> targets;
    for (PdfOutput* output : outputs) {
        // The first failed Close returns before any target is replaced.
        if (!output->Close(problem))
            return false;
        targets.push_back(&output->target_);
    }
    return SheetTarget::ReplaceAll(targets, problem);
}

} // namespace trumbel::vuelta
