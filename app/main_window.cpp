/*
 * Builds the main window with the current NumberFormats and keeps its form updated when the
 * application reports new ones.
 */
#include "desktop/app/main_window.h"

#include "core/number_formats.h"
#include "desktop/app/application.h"
#include "desktop/window/print_shortcut.h"
#include "desktop/window/trumbel_window.h"

namespace trumbel {

std::unique_ptr<QWidget> CreateMainWindow() {
    auto window = std::make_unique<TTrumbel>(NumberFormats);
    if (auto* application = qobject_cast<TrumbelApplication*>(QCoreApplication::instance()))
        QObject::connect(
            application, &TrumbelApplication::NumberFormatsChanged, window.get(),
            [form = &window->Form()](TNumberFormats formats) { form->SetFormats(formats); });
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed.
    InstallPrintShortcut(*window);
    return window;
}

} // namespace trumbel
