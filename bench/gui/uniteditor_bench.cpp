// The unit file editor window on a large file: loading it (read, parse, the tree view),
// Validate from the tool bar (progress window and error list included) and moving a
// category.

#include "../generatedunits.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "gui/editor/tfrmunitedit.h"

#include <QAction>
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

void BM_EditorWindowLoad20000Units(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = writeFile(dir, bench::generatedDocument(20000));
    RecordingMessages messages;
    TfrmUnitEdit editor(dir.path() + "/", messages);
    for (auto _ : state)
        if (!editor.load(file)) state.SkipWithError("the file does not load");
}
BENCHMARK(BM_EditorWindowLoad20000Units)->Unit(benchmark::kMillisecond);

void BM_EditorWindowValidate20000Units(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = writeFile(dir, bench::generatedDocument(20000));
    RecordingMessages messages;
    TfrmUnitEdit editor(dir.path() + "/", messages);
    if (!editor.load(file)) state.SkipWithError("the file does not load");
    editor.show();
    QAction* validate = editor.findChild<QAction*>("tbValidation");
    for (auto _ : state)
        validate->trigger(); // the generated file has errors: no confirmation box
    state.counters["errors"] = static_cast<double>(editor.model().errors().size());
}
BENCHMARK(BM_EditorWindowValidate20000Units)->Unit(benchmark::kMillisecond);

// Up and Down on a category in the middle of the tree: the view follows through the
// item model's row moves, without rebuilding.
void BM_EditorWindowMoveCategory20000Units(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = writeFile(dir, bench::generatedDocument(20000));
    RecordingMessages messages;
    TfrmUnitEdit editor(dir.path() + "/", messages);
    if (!editor.load(file)) state.SkipWithError("the file does not load");
    editor.show();
    auto* tree = editor.findChild<QTreeView*>("tvUnits");
    const QModelIndex domain = tree->model()->index(0, 0);
    tree->setCurrentIndex(tree->model()->index(tree->model()->rowCount(domain) / 2, 0, domain));
    QAction* up = editor.findChild<QAction*>("tbUp");
    QAction* down = editor.findChild<QAction*>("tbDown");
    for (auto _ : state) {
        up->trigger();
        down->trigger();
    }
}
BENCHMARK(BM_EditorWindowMoveCategory20000Units)->Unit(benchmark::kMicrosecond);
} // namespace
