#include "app/main_window.h"

#include "core/number_formats.h"
#include "ui/window/print_shortcut.h"
#include "ui/window/trumbel_window.h"

namespace trumbel {

std::unique_ptr<QWidget> CreateMainWindow() {
    auto window = std::make_unique<TTrumbel>(NumberFormats);
    InstallPrintShortcut(*window);
    return window;
}

} // namespace trumbel
