#include "gui/widgets/viewcolours.h"

#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tarnel {

namespace {
constexpr double kTextContrast = 4.5;

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableAgainst(const QColor& colour, const QColor& against) {
    if (contrastRatio(colour, against) >= kTextContrast) return colour;
    // Away from the background's side of the scale, keeping hue and saturation; the end
    // of the scale (black or white) always meets the ratio when anything does.
    const bool darkBack = luminance(against) < 0.18;
    const QColor hsl = colour.toHsl();
    const float h = hsl.hslHueF(), s = hsl.hslSaturationF();
    float l = hsl.lightnessF();
    for (int step = 0; step < 100; ++step) {
        l = darkBack ? std::min(1.0f, l + 0.01f) : std::max(0.0f, l - 0.01f);
        const QColor c = QColor::fromHslF(h < 0 ? 0 : h, s, l);
        if (contrastRatio(c, against) >= kTextContrast) return c.toRgb();
    }
    return darkBack ? QColor(Qt::white) : QColor(Qt::black);
}

ViewColours ViewColours::of(const QPalette& p) {
    ViewColours v;
    v.window = p.color(QPalette::Window);
    v.windowText = p.color(QPalette::WindowText);
    v.gridBase = p.color(QPalette::Base);
    v.text = p.color(QPalette::Text);
    v.statusBack = v.window;
    v.target = readableAgainst(QColor(0x00, 0x00, 0x80), v.gridBase);
    // Backgrounds move away from the text instead.
    v.editMode = readableAgainst(QColor(0xEC, 0xFF, 0xEC), v.text);
    v.invalid = readableAgainst(QToolTip::palette().color(QPalette::ToolTipBase), v.text);
    v.error = readableAgainst(QColor(0xC0, 0x00, 0x00), v.window);
    // The error frame sits on the grid as well as the status text on the window.
    v.error = readableAgainst(v.error, v.gridBase);
    v.treeRoot = readableAgainst(QColor(0x64, 0x00, 0x00), v.gridBase);
    v.treeSup = readableAgainst(QColor(0x00, 0x00, 0x80), v.gridBase);
    v.treeComp = readableAgainst(QColor(0x00, 0x00, 0x00), v.gridBase);
    v.degree = readableAgainst(QColor(0x8B, 0x00, 0x00), v.window);
    v.sourceBox = readableAgainst(QColor(0xF0, 0xF0, 0xF0), v.windowText);
    v.targetBox = readableAgainst(QColor(0xDC, 0xEB, 0xFA), v.windowText);
    // The about box's page is white on a light desktop and the base colour on a dark one.
    v.page = v.gridBase;
    v.pageText = v.text;
    v.link = readableAgainst(QColor(0x00, 0x00, 0xFF), v.page);
    v.alert = readableAgainst(QColor(0xFF, 0x00, 0x00), v.page);
    return v;
}

std::vector<ViewColours::Pair> ViewColours::pairs() const {
    return {
        {"result on the grid", target, gridBase},
        {"text in edit mode", text, editMode},
        {"text when invalid", text, invalid},
        {"text on the grid", text, gridBase},
        {"error frame on the grid", error, gridBase},
        {"refusal in the status bar", error, statusBack},
        {"root category", treeRoot, gridBase},
        {"supplementary category", treeSup, gridBase},
        {"compound category", treeComp, gridBase},
        {"degree", degree, window},
        {"All Units source box", windowText, sourceBox},
        {"All Units target box", windowText, targetBox},
        {"about box text", pageText, page},
        {"about box link", link, page},
        {"about box notice", alert, page},
    };
}

} // namespace tarnel
