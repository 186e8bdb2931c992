#pragma once
// The colours the views give meaning to (the result's navy, the edit mode's green, the
// error's red, the tree's kinds), made readable on whatever palette the desktop uses:
// a colour that would not stand out against its background keeps its hue and moves its
// lightness away from the background's until text meets WCAG AA (4.5:1).

#include <QColor>
#include <QPalette>
#include <QString>

#include <vector>

namespace tarnel {

/// The contrast ratio of two colours (1 to 21), as WCAG 2 defines it.
double contrastRatio(const QColor& a, const QColor& b);
/// `colour`, or its hue at another lightness, so that it contrasts 4.5:1 with `against`.
QColor readableAgainst(const QColor& colour, const QColor& against);

struct ViewColours {
    /// A colour and the background it is shown on.
    struct Pair {
        QString what;
        QColor fore, back;
    };

    QColor target;                      // the To cell's result text, on the grid's base
    QColor gridBase;                    // the From/To grid's cells
    QColor editMode;                    // the value box's background in edit mode, under the text
    QColor invalid;                     // the value box's background for an invalid text
    QColor text;                        // the value box's text
    QColor error;                       // the refusal's frame and status field
    QColor statusBack;                  // the status bar's background
    QColor treeRoot, treeSup, treeComp; // the category kinds, on the tree's base
    QColor degree;                      // the Simple view's degree label, on the window
    QColor window, windowText;
    QColor sourceBox, targetBox; // All Units' group boxes, under window text
    QColor page, pageText;       // the about box's white page and its text
    QColor link, alert;          // the about box's blue links and red notice, on the page

    /// The fixed colours, each made readable on this palette.
    static ViewColours of(const QPalette& palette);
    /// Every pair of text and background these colours are used in.
    std::vector<Pair> pairs() const;
};

} // namespace tarnel
