// Keystroke to repainted window, offscreen: a key pressed in the amount
// handed over (alternately "5" and Backspace, so every press changes the
// change and reruns its breakdown) and the whole window repainted at once;
// and a megabyte pasted into the pesetas field, refused and taken, to the
// repainted window (bench/web/cost.py runs the page's same paste beside it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "core/number_formats.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/window/trumbel_window.h"

namespace trumbel {

// Silent: the benchmark measures typing and drawing.
void SoundBeep() {}

} // namespace trumbel

namespace {

using namespace trumbel;

void KeystrokeToRepaintedWindow(benchmark::State& state) {
    constexpr TNumberFormats kSpanish{',', '.'};
    TTrumbel window(kSpanish);
    window.show();
    TCurrencyEdit* amount = window.FieldWidget(CurrencyField::CurrencyEdit4);
    amount->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    bool digit = true;
    for (auto _ : state) {
        if (digit)
            QTest::keyClick(amount, '5');
        else
            QTest::keyClick(amount, Qt::Key_Backspace);
        digit = !digit;
        window.repaint();
    }
    if (window.Form().CurrencyEdit4.Text() != "" && window.Form().CurrencyEdit4.Text() != "5")
        state.SkipWithError("the keys did not reach the amount handed over");
}
BENCHMARK(KeystrokeToRepaintedWindow)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Ctrl+V with a megabyte on the clipboard, in the pesetas field (where
// the window's focus starts): a megabyte of 1s is refused (too large an
// amount), a megabyte of 0s is taken. The field is emptied again between
// pastes, untimed.
void MegabytePasteToRepaintedWindow(benchmark::State& state) {
    constexpr TNumberFormats kSpanish{',', '.'};
    const bool taken = state.range(0) == 1;
    TTrumbel window(kSpanish);
    window.show();
    TCurrencyEdit* pesetas = window.FieldWidget(CurrencyField::CurrencyEdit2);
    pesetas->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->setText(QString(1 << 20, QChar(taken ? '0' : '1')));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(pesetas, Qt::Key_V, Qt::ControlModifier);
        window.repaint();
        state.PauseTiming();
        if ((window.Form().CurrencyEdit2.Text().size() >= 1 << 20) != taken)
            state.SkipWithError("the paste was not answered as expected");
        QTest::keyClick(pesetas, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pesetas, Qt::Key_Delete);
        window.repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(MegabytePasteToRepaintedWindow)
    ->ArgName("taken")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
