#include "desktop/app/toolkit_failure.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

#include <unistd.h>

#include "core/escaped_error.h"
#include "desktop/app/message_box.h"
#include "desktop/app/title.h"

namespace trumbel {

namespace {

QtMessageHandler previousHandler = nullptr;

constexpr const char* kWindowClassError = "Error creating window class";

// The toolkit's own words on why it cannot start, above the program's
// text, for whoever looks after the machine.
void WriteToolkitReason(const QString& message) {
    std::fprintf(stderr, "%s\n", message.trimmed().toLocal8Bit().constData());
}

// The platform could not give the program a window: what the frame calls
// a failure to create its window class.
[[gnu::noinline]] void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context,
                                        const QString& message) {
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    WriteToolkitReason(message);
    const EscapedError error{"EOutOfResources", kWindowClassError, __builtin_return_address(0)};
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
