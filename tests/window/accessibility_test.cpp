// What the window tells assistive technology, read through Qt's
// accessibility layer in-process: the interfaces of the controls. (The
// offscreen platform has no accessibility bridge, so no events reach a
// listener here: the end-to-end test on the real bus checks those.)
#include <QAccessible>
#include <QRadioButton>

#include <map>

#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

using enum CurrencyField;
using BL = BreakdownLabel;

class AccessibilityTest : public WindowTest {
  protected:
    static QAccessibleInterface* Of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    static QString TextOf(QObject* object) {
        QAccessibleTextInterface* text = Of(object)->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
    }
    QString Shown(CurrencyField f) { return QString::fromLatin1(Face(f).c_str()); }

    // Every node the window exposes, depth first.
    static void Collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& out) {
        out.push_back(node);
        for (int i = 0; i < node->childCount(); ++i)
            Collect(node->child(i), out);
    }
    std::vector<QAccessibleInterface*> Tree() {
        std::vector<QAccessibleInterface*> nodes;
        Collect(Of(&Window()), nodes);
        return nodes;
    }
};

TEST_F(AccessibilityTest, FieldsExposeTheTextTheyShowAndAreNamedByTheirQuestion) {
    ClickOn(Field(CurrencyEdit3));
    Type("10");
    ClickOn(Field(CurrencyEdit4));
    Type("20");
    EXPECT_EQ(TextOf(Field(CurrencyEdit1)), "10,00 euros"); // display text, no focus
    EXPECT_EQ(TextOf(Field(CurrencyEdit2)), "1.664 ptas");
    EXPECT_EQ(TextOf(Field(CurrencyEdit4)), "20"); // edit text, focused
    EXPECT_EQ(Of(Field(CurrencyEdit1))->text(QAccessible::Name), "Te devuelven, en euros");
    EXPECT_EQ(Of(Field(CurrencyEdit4))->text(QAccessible::Name), "¿Cuanto entregas?, en euros");

    ClickOn(Window().Control("Pesetas"));
    EXPECT_EQ(Of(Field(CurrencyEdit4))->text(QAccessible::Name), "¿Cuanto entregas?, en pesetas");
    ClickOn(Field(CurrencyEdit4)); // the face follows the focus
    EXPECT_EQ(TextOf(Field(CurrencyEdit4)), "20");
    ClickOn(Field(CurrencyEdit3));
    EXPECT_EQ(TextOf(Field(CurrencyEdit4)), Shown(CurrencyEdit4));
    EXPECT_EQ(TextOf(Field(CurrencyEdit3)), "10");
}

TEST_F(AccessibilityTest, TheShortfallWarningIsANotification) {
    QWidget* warning = Window().Control("FALTA");
    EXPECT_EQ(Of(warning)->role(), QAccessible::Notification);
    EXPECT_EQ(Of(warning)->text(QAccessible::Name), "¡ FALTA DINERO !");
    EXPECT_EQ(TextOf(warning), "¡ FALTA DINERO !");
    EXPECT_TRUE(Of(warning)->state().invisible);
}

// A count has no text of its own, which a review of the screen would read
// as a bare digit: it is heard by its name, the digit with its coin.
TEST_F(AccessibilityTest, LabelsAreStaticTextAndCountsSayTheirCoin) {
    QWidget* count = Window().LabelFor(BL::euro10);
    EXPECT_EQ(Of(count)->role(), QAccessible::StaticText);
    EXPECT_EQ(Of(count)->text(QAccessible::Name), "ningún billete de 10 euros");
    EXPECT_EQ(TextOf(count), "<no text>");
    QWidget* question = Window().Control("Label3");
    EXPECT_EQ(Of(question)->role(), QAccessible::StaticText);
    EXPECT_EQ(Of(question)->text(QAccessible::Name), "¿Cuanto cuesta tu compra..?");
    EXPECT_EQ(TextOf(question), "¿Cuanto cuesta tu compra..?");

    ClickOn(Field(CurrencyEdit3));
    Type("10");
    ClickOn(Field(CurrencyEdit4));
    Type("20");
    EXPECT_EQ(Of(count)->text(QAccessible::Name), "1 billete de 10 euros");
    EXPECT_EQ(TextOf(count), "<no text>");
    // Blank on the screen, a count has nothing to read, and a review of the
    // screen skips it; its state stays that of a shown label, so a screen
    // reader that keeps states never holds a stale one.
    EXPECT_EQ(Of(Window().LabelFor(BL::euro20))->text(QAccessible::Name), "");
    EXPECT_FALSE(Of(Window().LabelFor(BL::euro5))->state().invisible);
    EXPECT_FALSE(Of(count)->state().invisible);
}

// The change and its coins in one sentence, as the change field's
// description; while the money is short the summary says the warning.
TEST_F(AccessibilityTest, TheChangeFieldDescribesTheChangeAndItsCoins) {
    QWidget* change = Field(CurrencyEdit1);
    ClickOn(Field(CurrencyEdit3));
    Type("12,99");
    ClickOn(Field(CurrencyEdit4));
    Type("20");
    EXPECT_EQ(Of(change)->text(QAccessible::Description),
              "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 "
              "céntimo");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Of(change)->text(QAccessible::Description), "¡ FALTA DINERO !");
    Type("0");
    EXPECT_EQ(Of(change)->text(QAccessible::Description),
              "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 "
              "céntimo");
}

TEST_F(AccessibilityTest, TheTreeNamesTheWindowAndPicturesAndLeavesOutShadowCopies) {
    EXPECT_EQ(Of(&Window())->role(), QAccessible::Window);
    EXPECT_EQ(Of(&Window())->text(QAccessible::Name), "Trumbel");

    std::map<QString, int> captions;
    std::map<QString, QString> pictures;
    for (QAccessibleInterface* node : Tree()) {
        if (node->role() == QAccessible::StaticText)
            ++captions[TextOf(node->object())];
        if (node->role() == QAccessible::Graphic)
            pictures[node->text(QAccessible::Name)] = node->text(QAccessible::Description);
    }
    EXPECT_EQ(captions["La vuelta en Euros"], 1);
    EXPECT_EQ(captions["ESO / BACHILLERATO"], 1);
    EXPECT_EQ(captions["<no text>"], 15); // the counts, heard by their names
    const char* const names[] = {"Monedas y billetes de euro", "Moneda de 1 euro",
                                 "Billete de 1000 pesetas", "Bandera de la Unión Europea",
                                 "Bandera de España"};
    EXPECT_EQ(pictures.size(), std::size(names));
    for (const char* name : names)
        EXPECT_FALSE(pictures[QString::fromUtf8(name)].isEmpty()) << name;
}

} // namespace
} // namespace trumbel::testing_support
