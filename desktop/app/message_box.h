// The frame's message boxes. Every box goes through one replaceable
// function, so tests can capture boxes instead of waiting for a click.
#pragma once

#include <functional>
#include <string>

namespace trumbel {

// Box styles: an error icon and one OK button; the fatal box is also modal
// for the whole task and has no owner.
constexpr unsigned kErrorBox = 0x10;
constexpr unsigned kFatalErrorBox = 0x2010;
constexpr int kOkButton = 1;

using MessageBoxFunction =
    std::function<int(const std::string& text, const std::string& caption, unsigned style)>;

// Installs the function that shows boxes and returns the one it replaces.
// The default shows a Qt message box.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

// Shows a box modal for the whole application, then gives the activation
// back to the window that had it. Returns the button pressed.
int ShowAppMessage(const std::string& text, const std::string& caption, unsigned style);

// Shows a box without owner (usable before the application object exists).
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style);

constexpr const char* kFatalErrorCaption = "Application Error";

// Where no box can be shown: the caption and the text on standard error.
void WriteBoxToStandardError(const std::string& text, const std::string& caption);

} // namespace trumbel
