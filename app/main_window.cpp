#include "app/main_window.h"

#include "app/test_hooks.h"

namespace trumbel {

namespace {

// Stands in for the real window until it exists: its caption and size.
std::unique_ptr<QWidget> BuildWindow() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("Trumbel");
    window->setFixedSize(732, 556);
    return window;
}

} // namespace

std::unique_ptr<QWidget> CreateMainWindow() {
    TestHookBeforeWindowCreation();
    return BuildWindow();
}

} // namespace trumbel
