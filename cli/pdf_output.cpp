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

} // namespace

PdfOutput::PdfOutput() = default;

PdfOutput::~PdfOutput() {
    // The module stays loaded: the toolkit it started lives until the end.
    document_.reset();
}

bool PdfOutput::Open(const std::string& path, const std::string& title, std::string& problem) {
    std::string why;
    module_ = LoadModule(why);
    const auto open =
        module_ ? reinterpret_cast<print::OpenPdfFunction>(dlsym(module_, print::kOpenPdfSymbol))
                : nullptr;
    if (!open) {
        problem = "no se pueden escribir PDF: " + (why.empty() ? std::string(dlerror()) : why);
        return false;
    }
    title_ = Utf8FromMixedText(title);
    path_ = path;
    print::WriteProblem failure;
    document_.reset(open(path.c_str(), {title_, "vuelta (Trumbel) " TRUMBEL_VERSION}, failure));
    if (!document_) {
        problem = "no se puede escribir " + QuotedInput(path) + ": " + Reason(failure);
        return false;
    }
    return true;
}

void PdfOutput::StartSection(const std::string& heading, int blocks, bool onNewSheet) {
    if (!composer_)
        composer_.emplace(*document_, title_, print::PagesFor(blocks));
    composer_->StartSection(heading, print::PagesFor(blocks), onNewSheet);
    number_ = 0;
}

void PdfOutput::Add(const PurchaseSnapshot& purchase, print::BlockForm form) {
    composer_->Add(purchase, ++number_, form);
}

bool PdfOutput::Close(std::string& problem) {
    composer_->Finish();
    print::WriteProblem failure;
    if (!document_->Close(failure)) {
        problem = "no se puede escribir " + QuotedInput(path_) + ": " + Reason(failure);
        return false;
    }
    return true;
}

} // namespace trumbel::vuelta
