// The Qt side of the frame inside one process: error boxes, the backstop in
// the application object, the error hook the widgets use, the reload of
// the separators, the C library's number locale and the session bus.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "backstop_count.h"
#include "box_capture.h"
#include "core/errors.h"
#include "core/load_number_formats.h"
#include "core/number_formats.h"
#include "desktop/app/application.h"
#include "desktop/app/error_display.h"
#include "desktop/app/main_window.h"
#include "desktop/app/session_bus.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/window/trumbel_window.h"

namespace trumbel {
namespace {

using testing_support::backstopHits;
using testing_support::BoxCapture;

class ThrowingObject : public QObject {
  public:
    int handled = 0;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw EOverflow();
        if (event->type() == QEvent::User + 1) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

// The version of the project, as the desktop's About data shows it.
TEST(ApplicationTest, CarriesTheProjectsVersion) {
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), TRUMBEL_VERSION);
}

TEST(ReportErrorTest, ShowsMessageWithFullStopCaptionedWithTitle) {
    BoxCapture capture;
    ReportError({"EConvertError", "'+' is not a valid floating point value", nullptr});
    ReportError({"Exception", "Already ends.", nullptr});
    ASSERT_EQ(capture.boxes.size(), 2u);
    EXPECT_EQ(capture.boxes[0].text, "'+' is not a valid floating point value.");
    EXPECT_EQ(capture.boxes[0].caption, "application_test");
    EXPECT_EQ(capture.boxes[0].style, kErrorBox);
    EXPECT_EQ(capture.boxes[1].text, "Already ends..");
}

// A field's text is one byte a character: a no-break space in it is 0xA0,
// shown as the character, while words already in UTF-8 stay as they are.
TEST(ReportErrorTest, FieldBytesInTheMessageAreShownAsTheirCharacters) {
    BoxCapture capture;
    ReportError({"EConvertError",
                 "'1\xA0"
                 "234\xB7"
                 "5' is not a valid floating point value",
                 nullptr});
    ReportError({"Exception", "No queda espacio en el dispositivo \xC3\xB1", nullptr});
    ASSERT_EQ(capture.boxes.size(), 2u);
    EXPECT_EQ(capture.boxes[0].text, "'1\u00A0"
                                     "234\u00B7"
                                     "5' is not a valid floating point value.");
    EXPECT_EQ(capture.boxes[1].text, "No queda espacio en el dispositivo \u00F1.");
}

TEST(ReportErrorTest, EndsAMouseGrab) {
    BoxCapture capture;
    QWidget widget;
    widget.show();
    widget.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &widget);
    ReportError({"Exception", "x", nullptr});
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(BackstopTest, ErrorEscapingAnEventIsReportedAndTheNextEventRuns) {
    BoxCapture capture;
    const int hitsBefore = backstopHits;
    ThrowingObject object;
    QEvent failing(QEvent::User);
    QCoreApplication::sendEvent(&object, &failing);
    QEvent next(static_cast<QEvent::Type>(QEvent::User + 1));
    QCoreApplication::sendEvent(&object, &next);

    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, "Floating point overflow.");
    EXPECT_EQ(object.handled, 1);
    EXPECT_EQ(backstopHits, hitsBefore + 1);
}

TEST(BackstopTest, PostedEventErrorIsReportedByTheLoop) {
    BoxCapture capture;
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&object);
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].caption, "application_test");
}

TEST(ErrorHookTest, WidgetErrorsReachTheFramesBox) {
    BoxCapture capture;
    bool completed = GuardedCall([] { throw std::runtime_error("from a widget"); });
    EXPECT_FALSE(completed);
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, "from a widget.");
}

void SomeCode() {}

TEST(FatalErrorTest, NamesClassModuleAndAddress) {
    BoxCapture capture;
    ShowFatalError({"EInvalidOp", "Invalid floating point operation",
                    reinterpret_cast<const void*>(&SomeCode)});
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].caption, "Application Error");
    EXPECT_EQ(capture.boxes[0].style, kFatalErrorBox);
    EXPECT_TRUE(
        capture.boxes[0].text.starts_with("Exception EInvalidOp in module application_test at "));
    EXPECT_TRUE(capture.boxes[0].text.ends_with(".\nInvalid floating point operation."));
}

// The desktop's locale-change announcement reloads the separators from the
// locale the environment names now.
TEST(LocaleChangeTest, ReloadsNumberFormats) {
    const TNumberFormats before = NumberFormats;
    setenv("LC_ALL", "xx_NOWHERE", 1);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(NumberFormats.DecimalSep, '.');
    EXPECT_EQ(NumberFormats.ThousandSep, ',');

    setenv("LC_ALL", "es_ES.UTF-8", 1);
    QCoreApplication::sendEvent(qApp, &change);
    if (before.DecimalSep == ',') { // es_ES.UTF-8 exists here
        EXPECT_EQ(NumberFormats.DecimalSep, ',');
        EXPECT_EQ(NumberFormats.ThousandSep, '.');
    }
    // Galician groups with nothing: the reload keeps the two apart too.
    setenv("LC_ALL", "gl_ES.UTF-8", 1);
    QCoreApplication::sendEvent(qApp, &change);
    if (QueryLocaleSeparators()) {
        EXPECT_EQ(NumberFormats.DecimalSep, ',');
        EXPECT_EQ(NumberFormats.ThousandSep, '.');
    }
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// A locale change while the window is open: every field shows the new
// separators at once, the focused one in the text being typed, the others
// in their display texts; the values stay.
TEST(LocaleChangeTest, OpenWindowShowsTheNewSeparatorsAtOnce) {
    QEvent change(QEvent::LocaleChange);
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    QCoreApplication::sendEvent(qApp, &change);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    if (NumberFormats.DecimalSep != ',' || LocaleNumberFormats().DecimalSep != '.')
        GTEST_SKIP() << "needs es_ES.UTF-8 and en_US.UTF-8";

    const std::unique_ptr<QWidget> window = CreateMainWindow();
    auto& trumbel = static_cast<TTrumbel&>(*window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TrumbelForm& form = trumbel.Form();
    form.CurrencyEdit4.SetValue(2000);
    TCurrencyEdit* price = trumbel.FieldWidget(CurrencyField::CurrencyEdit3);
    price->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form.CurrencyEdit3.Focused());
    for (char c : std::string("3,45"))
        QTest::keyClick(price, c);
    ASSERT_EQ(price->text(), "3,45");
    ASSERT_EQ(form.CurrencyEdit1.FaceText(), "1.996,55 euros");
    ASSERT_EQ(form.CurrencyEdit4.FaceText(), "2.000,00 ");

    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(price->text(), "3.45");
    EXPECT_EQ(form.CurrencyEdit3.Text(), "3.45");
    EXPECT_EQ(form.CurrencyEdit1.FaceText(), "1,996.55 euros");
    EXPECT_EQ(form.CurrencyEdit4.FaceText(), "2,000.00 ");
    EXPECT_EQ(form.CurrencyEdit2.FaceText(), "332,206 ptas");

    setenv("LC_ALL", "es_ES.UTF-8", 1);
    QCoreApplication::sendEvent(qApp, &change);
}

// The bus address is left to the desktop when it gives one (the variable,
// or the per-user bus of a session manager); only without one is the
// library told that there is none, instead of starting a bus of its own.
TEST(SessionBusTest, OnlyTheDesktopsBus) {
    const std::string runtime = testing::TempDir() + "trumbel-bus-runtime";
    mkdir(runtime.c_str(), 0700);
    const std::string socketPath = runtime + "/bus";
    unlink(socketPath.c_str());
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
    UseOnlyTheDesktopsSessionBus();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    UseOnlyTheDesktopsSessionBus();
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    close(listener);
    unlink(socketPath.c_str());

    for (const char* none : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        if (none)
            setenv("DBUS_SESSION_BUS_ADDRESS", none, 1);
        UseOnlyTheDesktopsSessionBus();
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    rmdir(runtime.c_str());
}

// Qt's application object switches the C library to the user's locale; the
// frame puts numbers back to "C" so no conversion follows the decimal comma.
TEST(NumericLocaleTest, StaysCAfterTheApplicationObject) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

} // namespace
} // namespace trumbel

int main(int argc, char** argv) {
    // Built under the Spanish locale when it exists, so the separators
    // loaded at start-up and Qt's setlocale both differ from "C".
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    trumbel::LoadNumberFormats();
    trumbel::TrumbelApplication application(argc, argv, trumbel::testing_support::CountBackstopHit);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
