#include "app/toolkit_failure.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include "app/message_box.h"
#include "app/title.h"
#include "core/escaped_error.h"

namespace trumbel {

namespace {

QtMessageHandler previousHandler = nullptr;

// The platform could not give the program a window: what the frame calls
// a failure to create its window class.
[[gnu::noinline]] void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context,
                                        const QString& message) {
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    const EscapedError error{"EOutOfResources", message.trimmed().toStdString(),
                             __builtin_return_address(0)};
    WriteBoxToStandardError(FatalErrorText(error, ModuleNameFromPath(ExecutablePath())),
                            kFatalErrorCaption);
    // The toolkit is half built: nothing can be torn down in order.
    _exit(1);
}

} // namespace

void EndOnToolkitFatalMessage() {
    previousHandler = qInstallMessageHandler(OnToolkitMessage);
}

} // namespace trumbel
