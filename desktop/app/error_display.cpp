#include "desktop/app/error_display.h"

#include <QApplication>
#include <QWidget>

#include "desktop/app/application.h"
#include "desktop/app/message_box.h"
#include "desktop/app/title.h"
#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

void CancelMouseModes() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

// A message may name a field's text, whose characters are single bytes
// (the no-break space is 0xA0), beside words in UTF-8: the box shows UTF-8.
void ReportError(const EscapedError& error) {
    if (qApp)
        CancelMouseModes();
    ShowAppMessage(Utf8FromMixedText(ReportErrorText(error.message)), Title(), kErrorBox);
}

void ReportCurrentException() {
    ReportError(DescribeCurrentException());
}

void ShowFatalError(const EscapedError& error) {
    ShowMessageBox(Utf8FromMixedText(FatalErrorText(error, ModuleNameFromPath(ExecutablePath()))),
                   kFatalErrorCaption, kFatalErrorBox);
}

} // namespace trumbel
