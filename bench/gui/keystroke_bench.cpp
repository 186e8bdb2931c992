// What a person waits for after each key in the real main window (offscreen): from the
// key event sent to the focused box to the end of all the event processing it causes
// (posted events included, and the offscreen platform's painting with them). Each of 1,000 keys
// is timed on its own; the median and the 99th percentile are the figures that matter,
// reported as counters (microseconds).

#include "support/testshell.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace tarnel;

namespace {

constexpr int kKeys = 1000;

// The tests' started main window, shown as a person sees it.
struct Window : TestShell {
    explicit Window(const QString& ini) : TestShell(ini) {
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    bool exposed = false;
};

/// Times each key of `keys` (cycled) sent to `box`, and reports median and p99.
void timeKeys(benchmark::State& state, QLineEdit* box, const std::vector<Qt::Key>& keys) {
    std::vector<double> us;
    us.reserve(kKeys);
    size_t k = 0;
    for (auto _ : state) {
        const Qt::Key key = keys[k++ % keys.size()];
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyClick(box, key, Qt::NoModifier);
        QCoreApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// A value keystroke in From while the Simple tab shows three rows.
void BM_WindowValueKeystroke(benchmark::State& state) {
    Window w("UnitFile=default.unt\nMultiTabMode=1\n");
    if (!w.exposed) return state.SkipWithError("the window was not shown");
    w.window.findChild<QTabWidget*>("pcMain")->setCurrentIndex(0);
    w.window.io().setSource("3 [kg.m^2/s^3]");
    w.window.findChild<QTabWidget*>("pcMain")->setCurrentIndex(1);
    w.window.findChild<QTabWidget*>("pcMain")->setCurrentIndex(0);
    QLineEdit* from = w.box("eSource");
    from->setFocus();
    from->end(false);
    // A digit typed and taken back, as a person corrects a number.
    timeKeys(state, from, {Qt::Key_5, Qt::Key_Backspace});
    if (!w.window.io().hasResult()) state.SkipWithError("no result after the keys");
}
BENCHMARK(BM_WindowValueKeystroke)->Iterations(kKeys)->Unit(benchmark::kMicrosecond);

// A keystroke in the unit part of the whole text, in the integrated layout.
void BM_WindowUnitPartKeystroke(benchmark::State& state) {
    Window w("UnitFile=default.unt\nMultiTabMode=0\n");
    if (!w.exposed) return state.SkipWithError("the window was not shown");
    QLineEdit* from = w.box("eSource");
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, "12 [m/s");
    if (!w.window.io().EditMode()) {
        state.SkipWithError("the whole text is not being edited");
        return;
    }
    // "m/s" becomes "m/sec"... and back: each key changes the unit part being typed.
    timeKeys(state, from, {Qt::Key_E, Qt::Key_C, Qt::Key_Backspace, Qt::Key_Backspace});
}
BENCHMARK(BM_WindowUnitPartKeystroke)->Iterations(kKeys)->Unit(benchmark::kMicrosecond);

} // namespace
