#include "app/main_window.h"

#include "ui/window/trumbel_window.h"

namespace trumbel {

namespace {

// The window variable refers to the window while it is being built; a
// construction that fails leaves it empty again.
std::unique_ptr<QWidget> BuildWindow() {
    try {
        return std::make_unique<TTrumbel>();
    } catch (...) {
        Trumbel = nullptr;
        throw;
    }
}

} // namespace

std::unique_ptr<QWidget> CreateMainWindow() {
    return BuildWindow();
}

} // namespace trumbel
