// The program's own start-up, step for step as its entry runs it, ending
// the event loop once the main window's first frame is painted.
#include <memory>

#include "core/amount.h"
#include "core/load_number_formats.h"
#include "desktop/app/application.h"
#include "desktop/app/main_window.h"

#include "quit_at_first_frame.h"

int main(int argc, char** argv) {
    using namespace trumbel;
    SetUpFloatingPoint();
    LoadNumberFormats();
    Title();
    TrumbelApplication application(argc, argv);
    std::unique_ptr<QWidget> window = CreateMainWindow();
    QuitAtFirstFrame quit(window.get());
    application.installEventFilter(&quit);
    window->show();
    return application.exec();
}
