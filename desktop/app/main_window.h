// Creation of the program's one main window. The frame knows the window
// only through this factory.
#pragma once

#include <QWidget>

#include <memory>

namespace trumbel {

// Builds the main window, not yet visible. An error during construction
// leaves nothing behind and propagates to the caller.
std::unique_ptr<QWidget> CreateMainWindow();

} // namespace trumbel
