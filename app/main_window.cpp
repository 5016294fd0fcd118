#include "app/main_window.h"

#include "app/test_hooks.h"
#include "ui/window/print_shortcut.h"
#include "ui/window/trumbel_window.h"

namespace trumbel {

namespace {

// The window variable refers to the window while it is being built; a
// construction that fails leaves it empty again.
std::unique_ptr<QWidget> BuildWindow() {
    try {
        auto window = std::make_unique<TTrumbel>();
        InstallPrintShortcut(*window);
        return window;
    } catch (...) {
        Trumbel = nullptr;
        throw;
    }
}

} // namespace

std::unique_ptr<QWidget> CreateMainWindow() {
    TestHookBeforeWindowCreation();
    return BuildWindow();
}

} // namespace trumbel
