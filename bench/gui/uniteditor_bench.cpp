// The unit file editor window on a large file: loading it (read, parse, the tree view),
// Validate from the tool bar (progress window and error list included) and moving a
// category. And opening it on the shipped data as the options dialog does: the window
// built, the file loaded and the window shown and painted.

#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "generatedunits.h"
#include "gui/editor/tfrmunitedit.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

using namespace tarnel;

namespace {
QString writeFile(QTemporaryDir& dir, const std::string& text) {
    const QString file = dir.filePath("units.unt");
    writeFileAtomic(file.toStdString(), text);
    return file;
}

/// The editor window over a generated file of 20,000 units in a folder of its own.
struct EditorOn20000Units {
    QTemporaryDir dir;
    QString file = writeFile(dir, generated::generatedDocument(20000));
    RecordingMessages messages;
    TfrmUnitEdit editor{dir.path() + "/", messages};

    /// Loaded and shown, as the user finds it; a file that does not load ends the run.
    bool open(benchmark::State& state) {
        if (!editor.load(file)) {
            state.SkipWithError("the file does not load");
            return false;
        }
        editor.show();
        return true;
    }
};

void BM_EditorWindowLoad20000Units(benchmark::State& state) {
    EditorOn20000Units f;
    for (auto _ : state)
        if (!f.editor.load(f.file)) state.SkipWithError("the file does not load");
}
BENCHMARK(BM_EditorWindowLoad20000Units)->Unit(benchmark::kMillisecond);

// Opening on the shipped data: the window built, the file loaded, shown and painted.
void openShippedData(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("default.unt");
    writeFileAtomic(file.toStdString(), readFileBytes(TARNEL_DATA "/default.unt", kUnitFileCap));
    RecordingMessages messages;
    for (auto _ : state) {
        TfrmUnitEdit editor(dir.path() + "/", messages);
        if (!editor.load(file)) state.SkipWithError("the file does not load");
        editor.show();
        editor.repaint();
        QCoreApplication::processEvents();
    }
}
// The first opening in the process is the one a person waits for most (the XML page's
// lexer and the fonts are set up then): one iteration, so that it is not averaged away.
// Run it alone (--benchmark_filter=FirstOpen) for it to be the first.
void BM_EditorWindowFirstOpenShippedData(benchmark::State& state) {
    openShippedData(state);
}
BENCHMARK(BM_EditorWindowFirstOpenShippedData)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_EditorWindowOpenShippedData(benchmark::State& state) {
    openShippedData(state);
}
BENCHMARK(BM_EditorWindowOpenShippedData)->Unit(benchmark::kMillisecond);

void BM_EditorWindowValidate20000Units(benchmark::State& state) {
    EditorOn20000Units f;
    if (!f.open(state)) return;
    QAction* validate = f.editor.findChild<QAction*>("tbValidation");
    for (auto _ : state)
        validate->trigger(); // the generated file has errors: no confirmation box
    state.counters["errors"] = static_cast<double>(f.editor.model().errors().size());
}
BENCHMARK(BM_EditorWindowValidate20000Units)->Unit(benchmark::kMillisecond);

// Up and Down on a category in the middle of the tree: the view follows through the
// item model's row moves, without rebuilding.
void BM_EditorWindowMoveCategory20000Units(benchmark::State& state) {
    EditorOn20000Units f;
    if (!f.open(state)) return;
    auto* tree = f.editor.findChild<QTreeView*>("tvUnits");
    const QModelIndex domain = tree->model()->index(0, 0);
    tree->setCurrentIndex(tree->model()->index(tree->model()->rowCount(domain) / 2, 0, domain));
    QAction* up = f.editor.findChild<QAction*>("tbUp");
    QAction* down = f.editor.findChild<QAction*>("tbDown");
    for (auto _ : state) {
        up->trigger();
        down->trigger();
    }
}
BENCHMARK(BM_EditorWindowMoveCategory20000Units)->Unit(benchmark::kMicrosecond);
} // namespace
