// Keystroke to repainted window, offscreen: a key pressed in the amount
// handed over (alternately "5" and Backspace, so every press changes the
// change and reruns its breakdown) and the whole window repainted at once.
#include <benchmark/benchmark.h>

#include <QApplication>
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
