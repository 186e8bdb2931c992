// The views' fixed colours on the light and a dark Fusion palette: every text meets WCAG
// AA against its background, and a colour keeps its meaning (its hue) where it had to
// change. The To cell of the real panel shows the colour the table promises.

#include "gui/widgets/viewcolours.h"
#include "support/darkpalette.h"
#include "support/testshell.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeView>
#include <QtTest>

using namespace tarnel;

namespace {
QPalette lightFusion() {
    return QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
}

} // namespace

class ColoursTest : public QObject {
    Q_OBJECT
  private slots:
    void contrastOfKnownPairs();
    void everyPairIsReadable_data();
    void everyPairIsReadable();
    void coloursKeepTheirMeaning();
    void theWindowFollowsTheDesktopsPalette();
};

void ColoursTest::contrastOfKnownPairs() {
    QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white) * 10), 210);
    QCOMPARE(qRound(contrastRatio(Qt::white, Qt::white) * 10), 10);
    // #767676 on white is the classic lightest AA grey.
    QVERIFY(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
    QVERIFY(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
    // A colour that already contrasts stays as it is.
    QCOMPARE(readableAgainst(QColor(0, 0, 0x80), Qt::white), QColor(0, 0, 0x80));
}

void ColoursTest::everyPairIsReadable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light Fusion") << lightFusion();
    QTest::newRow("dark Fusion") << darkFusionPalette();
}

void ColoursTest::everyPairIsReadable() {
    QFETCH(QPalette, palette);
    const ViewColours colours = ViewColours::of(palette);
    const auto pairs = colours.pairs();
    QVERIFY(pairs.size() >= 10);
    for (const ViewColours::Pair& pair : pairs) {
        const double ratio = contrastRatio(pair.fore, pair.back);
        if (ratio < 4.5)
            QFAIL(qPrintable(QStringLiteral("%1: %2 on %3 gives %4")
                                 .arg(pair.what, pair.fore.name(), pair.back.name())
                                 .arg(ratio)));
    }
}

void ColoursTest::coloursKeepTheirMeaning() {
    // On the light palette the established colours stand as they are.
    const ViewColours light = ViewColours::of(lightFusion());
    QCOMPARE(light.target, QColor(0x00, 0x00, 0x80));
    QCOMPARE(light.treeRoot, QColor(0x64, 0x00, 0x00));
    QCOMPARE(light.editMode, QColor(0xEC, 0xFF, 0xEC));
    // On the dark one they change lightness only: navy stays blue, the error stays red,
    // the edit mode's background stays green.
    const ViewColours dark = ViewColours::of(darkFusionPalette());
    QVERIFY(dark.target != light.target);
    QCOMPARE(dark.target.hslHue(), 240);
    QCOMPARE(dark.error.hslHue(), 0);
    QCOMPARE(dark.treeRoot.hslHue(), 0);
    QCOMPARE(dark.editMode.hslHue(), QColor(0xEC, 0xFF, 0xEC).hslHue());
    QVERIFY(dark.editMode.lightnessF() < 0.5);
}

void ColoursTest::theWindowFollowsTheDesktopsPalette() {
    TestShell s;
    s.window.show();
    s.io().setSource("3 [kg.m^2/s^3]");
    s.clickTab(0);
    s.clickTab(1); // the All Units tree is built when it is first shown
    QApplication::setPalette(darkFusionPalette()); // the desktop turns dark
    QCoreApplication::processEvents();
    auto* tree = s.window.findChild<QWidget*>("fmAllUnits1")->findChild<QTreeView*>("Tree1");
    const QAbstractItemModel* m = tree->model();
    const QColor base = tree->palette().color(QPalette::Base);
    QVERIFY2(base.lightnessF() < 0.5, qPrintable(base.name()));
    QVERIFY(m->rowCount() > 0);
    for (int d = 0; d < m->rowCount(); ++d)
        for (int c = 0; c < m->rowCount(m->index(d, 0)); ++c) {
            const QColor fore =
                m->index(c, 0, m->index(d, 0)).data(Qt::ForegroundRole).value<QColor>();
            QVERIFY2(contrastRatio(fore, base) >= 4.5, qPrintable(fore.name()));
        }
    auto* refusal = s.window.findChild<QLabel*>("lblPanelMessage");
    QVERIFY(contrastRatio(refusal->palette().color(QPalette::WindowText),
                          refusal->palette().color(QPalette::Window)) >= 4.5);
    auto* degree = s.window.simpleView()->rowWidgets().at(0)->findChild<QLabel*>("lbDegree");
    QVERIFY(contrastRatio(degree->palette().color(QPalette::WindowText),
                          degree->palette().color(QPalette::Window)) >= 4.5);
    QApplication::setPalette(lightFusion());
}

QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
