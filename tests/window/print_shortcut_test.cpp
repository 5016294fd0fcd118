// Ctrl+P prints what the window shows as one answer block; here the
// printer is a PDF file chosen without a dialog, read back with pdftotext.
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "desktop/window/print_shortcut.h"
#include "form/model/purchase_snapshot.h"
#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

using enum CurrencyField;

class PrintShortcutTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        InstallPrintShortcut(Window(), [this](QPrinter& printer, QWidget*) {
            ++choices_;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Pdf());
            return true;
        });
    }

    QString Pdf() const { return folder_.filePath("compra.pdf"); }

    static QString Run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    QStringList PrintedLines() const {
        QStringList lines = Run("pdftotext", {"-raw", Pdf(), "-"}).split('\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        return lines;
    }

    int choices_ = 0;

  private:
    QTemporaryDir folder_;
};

TEST_F(PrintShortcutTest, PrintsThePurchaseOnScreenAsOneBlock) {
    ClickOn(Field(CurrencyEdit3));
    Type("3,45");
    ClickOn(Field(CurrencyEdit4));
    Type("20");
    Key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(choices_, 1);
    EXPECT_EQ(
        PrintedLines(),
        (QStringList{"La vuelta en euros Página 1 de 1",
                     "Calcula la vuelta y cuántas monedas y billetes de cada clase te devuelven. "
                     "1 € = 166,39 pesetas",
                     "Compra 1 La vuelta: Monedas y billetes ¡ FALTA DINERO !", "Precio 3,45 euros",
                     "Entrega 20 euros", "Te devuelven ... 16,55 euros", "que son ... 2.754 ptas",
                     "10 € 5 €", "1 1", "1 € 50 cént. 5 cént.", "1 1 1"}));
    EXPECT_TRUE(Run("pdfinfo", {Pdf()}).contains("A4"));
    // The field keeps the focus and its text: nothing of the window changed.
    EXPECT_EQ(Focused(), Field(CurrencyEdit4));
    EXPECT_EQ(Face(CurrencyEdit4), "20");
    EXPECT_TRUE(CapturedErrors().empty());
}

// An unreadable text in the focused field is printed as shown; no error
// box, and the focus stays.
TEST_F(PrintShortcutTest, UnreadableFieldIsPrintedAsShown) {
    ClickOn(Field(CurrencyEdit3));
    Type("-");
    Key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(choices_, 1);
    EXPECT_TRUE(PrintedLines().contains("Precio -"));
    EXPECT_EQ(Focused(), Field(CurrencyEdit3));
    EXPECT_TRUE(CapturedErrors().empty());
}

TEST_F(PrintShortcutTest, ShortfallIsPrintedInsteadOfABreakdown) {
    ClickOn(Field(CurrencyEdit3));
    Type("20");
    ClickOn(Field(CurrencyEdit4));
    Type("10");
    Key(Qt::Key_P, Qt::ControlModifier);
    const QStringList lines = PrintedLines();
    EXPECT_TRUE(lines.contains("¡ FALTA DINERO !"));
    EXPECT_EQ(lines.last(), "¡ FALTA DINERO !");
}

// The no-break space that groups thousands under French settings is a
// single byte in the fields' texts: the printout shows it as itself.
class FrenchPrintShortcutTest : public PrintShortcutTest {
  protected:
    FrenchPrintShortcutTest() { formats_ = TNumberFormats{',', '\xA0'}; }
};

TEST_F(FrenchPrintShortcutTest, ThousandsAreGroupedWithANoBreakSpace) {
    ClickOn(Field(CurrencyEdit3));
    Type("1234");
    ClickOn(Field(CurrencyEdit4));
    Type("5000");
    ClickOn(Field(CurrencyEdit3));
    Key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(choices_, 1);
    // The block is given the window's texts as UTF-8, the no-break space
    // as its two bytes (the fields hold it as one byte).
    const PurchaseSnapshot printed = TakeSnapshot(Window().Form());
    EXPECT_EQ(printed.price.text, "1\u00A0234");
    EXPECT_EQ(printed.handed.text, "5\u00A0000,00 ");
    EXPECT_EQ(printed.change.text, "3\u00A0766,00 euros");
    EXPECT_EQ(printed.pesetas.text, "626\u00A0625 ptas");
    // On paper: no replacement character; pdftotext gives the no-break
    // space back as a plain one.
    QString lines = PrintedLines().join('\n');
    EXPECT_FALSE(lines.contains(QChar::ReplacementCharacter)) << lines.toStdString();
    lines.replace(QChar(0xA0), u' ');
    for (const char* shown : {"Precio 1 234", "Entrega 5 000,00 euros",
                              "Te devuelven ... 3 766,00 euros", "que son ... 626 625 ptas"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(shown))) << shown << "\n"
                                                              << lines.toStdString();
}

} // namespace
} // namespace trumbel::testing_support
