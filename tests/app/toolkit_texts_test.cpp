// The toolkit's texts a pupil meets are Spanish under any desktop language:
// the application object is made under a locale that is not Spanish.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_formats.h"
#include "desktop/app/application.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/window/trumbel_window.h"

namespace trumbel {
namespace {

// Opens the field's context menu with a synthetic right click and lists its entries. sendEvent
// delivers at once, so the menu can be looked up as the field's child straight after; without one
// the list is empty and the caller's comparison fails.
std::vector<std::string> MenuTexts(QWidget& field) {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&field, &click);
    auto* menu = field.findChild<QMenu*>();
    std::vector<std::string> texts;
    if (!menu)
        return texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    // Closes the popup so that it is not still open when the next field is asked.
    menu->close();
    return texts;
}

TEST(ToolkitTextsTest, EveryFieldsMenuIsSpanish) {
    static constexpr TNumberFormats kSpanish{',', '.'};
    TTrumbel window(kSpanish);
    window.show();
    const std::vector<std::string> expected{"&Deshacer", "Cor&tar", "&Copiar",
                                            "&Pegar",    "Borrar",  "Seleccionar todo"};
    for (CurrencyField field : {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4}) {
        // Names the field by number in a failure, since the same expectation runs for each.
        SCOPED_TRACE(static_cast<int>(field));
        EXPECT_EQ(MenuTexts(*window.FieldWidget(field)), expected);
    }
}

TEST(ToolkitTextsTest, ThePrintDialogIsSpanish) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Imprimir");
}

} // namespace
} // namespace trumbel

int main(int argc, char** argv) {
    // The locale variables must be set before the application object exists, as the toolkit reads
    // them while starting. The last argument overwrites what the desktop has set.
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", "en", 1);
    // A platform chosen by the caller is kept; otherwise no display is needed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    trumbel::TrumbelApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
