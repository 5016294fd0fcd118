// The yardstick for the program's start-up: a plain Qt Widgets window of
// the main window's size with as many controls of the same kinds (five
// pictures, 28 labels, two panels, two group boxes, two radio buttons, a
// group of two more, four line edits), built in code and quitting once its
// first frame is painted.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include "quit_at_first_frame.h"

namespace {

void AddPictures(QWidget* window) {
    const QRect boxes[] = {{360, 320, 89, 89},
                           {312, 432, 137, 73},
                           {24, 56, 673, 217},
                           {632, 296, 81, 57},
                           {632, 400, 81, 57}};
    for (const QRect& box : boxes) {
        QPixmap picture(box.size());
        picture.fill(QColor(212, 208, 200));
        auto* label = new QLabel(window);
        label->setPixmap(picture);
        label->setGeometry(box);
    }
}

void AddLabels(QWidget* parent, int count, int top) {
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(QString::number(i % 10), parent);
        label->setGeometry(8 + (i % 8) * 80, top + (i / 8) * 30, 60, 24);
    }
}

QWidget* AddPanel(QWidget* window, const QRect& box) {
    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(box);
    return panel;
}

QGroupBox* AddRadioGroup(QWidget* parent, const QString& title, const QRect& box) {
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(box);
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(QStringLiteral("Item %1").arg(i), group);
        button->setGeometry(8, 15 + i * 20, box.width() - 14, 20);
        button->setChecked(i == 1);
    }
    return group;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(732, 556);

    AddPictures(&window);
    AddLabels(&window, 22, 140);
    QWidget* panel1 = AddPanel(&window, {16, 328, 289, 193});
    AddLabels(panel1, 2, 8);
    AddRadioGroup(panel1, QStringLiteral("Moneda"), {8, 112, 89, 65});
    QWidget* panel2 = AddPanel(&window, {5, 8, 268, 65});
    AddLabels(panel2, 4, 8);
    AddRadioGroup(&window, QStringLiteral("La vuelta"), {584, 0, 137, 57});
    const QRect fields[] = {
        {120, 472, 153, 33}, {32, 368, 257, 49}, {456, 448, 257, 49}, {456, 344, 257, 49}};
    for (const QRect& box : fields)
        (new QLineEdit(&window))->setGeometry(box);

    QuitAtFirstFrame quit(&window);
    application.installEventFilter(&quit);
    window.show();
    return application.exec();
}
