// A keystroke in a unit name with the completion list open: the key event into the edit
// box, the offers for the new name, the list filled again and placed (offscreen,
// painting excluded). The panel's own work on the text is the Simple view's benchmark.

#include "core/views/categorybrowser.h"
#include "gui/widgets/completionpopup.h"
#include "shippedsession.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

using namespace tarnel;

namespace {
void BM_CompletionListKeystroke(benchmark::State& state) {
    ShippedSession shipped;
    if (!shipped.load(state)) return;
    ConverterSession& session = shipped.session;
    UnitCompleter completer;
    completer.build(session.iConvert(), searchSpelling(session), &session.spellings());
    QLineEdit edit;
    auto* popup = new CompletionPopup(&edit, completer);
    edit.resize(300, 30);
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.setText("1 [m");
    // "m" and "mi" each fill the list with 40 offers.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, "i");
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    size_t k = 0;
    for (auto _ : state) {
        QApplication::sendEvent(&edit, k++ % 2 ? &back : &letter);
        benchmark::DoNotOptimize(popup->list()->count());
    }
    if (!popup->isOpen() || popup->list()->count() != int(CompletionPopup::kMaxOffers))
        state.SkipWithError("the list was not open and full");
}
BENCHMARK(BM_CompletionListKeystroke)->Unit(benchmark::kMicrosecond);
} // namespace
