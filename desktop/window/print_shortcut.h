// Ctrl+P in the main window: the purchase on screen printed as one
// answer-key block, through the desktop's print dialog (which also offers
// printing to a PDF file). Nothing of the window changes and no field is
// left or read: what is printed is what the fields show.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace trumbel {

class TTrumbel;

// Chooses where to print; false when the user cancelled.
using PrinterChoice = std::function<bool(QPrinter& printer, QWidget* parent)>;

// The desktop's print dialog.
bool AskWithPrintDialog(QPrinter& printer, QWidget* parent);

void InstallPrintShortcut(TTrumbel& window, PrinterChoice choose = AskWithPrintDialog);

} // namespace trumbel
