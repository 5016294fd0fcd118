#include "desktop/app/error_display.h"

#include <QApplication>
#include <QWidget>

#include "desktop/app/application.h"
#include "desktop/app/message_box.h"
#include "desktop/app/title.h"

namespace trumbel {

namespace {

void CancelMouseModes() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

void ReportError(const EscapedError& error) {
    if (qApp)
        CancelMouseModes();
    ShowAppMessage(ReportErrorText(error.message), Title(), kErrorBox);
}

void ReportCurrentException() {
    ReportError(DescribeCurrentException());
}

void ShowFatalError(const EscapedError& error) {
    ShowMessageBox(FatalErrorText(error, ModuleNameFromPath(ExecutablePath())), kFatalErrorCaption,
                   kFatalErrorBox);
}

} // namespace trumbel
