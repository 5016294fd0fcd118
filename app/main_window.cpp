#include "app/main_window.h"

#include "core/number_formats.h"
#include "ui/window/trumbel_window.h"

namespace trumbel {

std::unique_ptr<QWidget> CreateMainWindow() {
    return std::make_unique<TTrumbel>(NumberFormats);
}

} // namespace trumbel
