#pragma once
// Hints written "short|long" (split by splitHint) put on Qt's controls.

#include "core/text/hintparts.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QWidget>

namespace tarnel {

inline QString longHint(const std::string& hint) {
    return QString::fromStdString(splitHint(hint).longPart);
}
inline QString longHint(const QString& hint) {
    return longHint(hint.toStdString());
}

/// Sets the tool tip (when there is a short part) and the status tip of a widget or an
/// action.
template <class W> void setViewHint(W* w, const QString& hint) {
    const HintParts parts = splitHint(hint.toStdString());
    if (!parts.shortPart.empty()) w->setToolTip(QString::fromStdString(parts.shortPart));
    w->setStatusTip(QString::fromStdString(parts.longPart));
}

/// A named tool button with a caption and a "short|long" hint.
inline QToolButton* hintedToolButton(const QString& name, const QString& caption,
                                     const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    setViewHint(b, hint);
    return b;
}

/// Shows a hint's long part in the status bar of w's window now.
inline void showStatusHint(QWidget* w, const QString& hint) {
    QStatusTipEvent tip(longHint(hint));
    QCoreApplication::sendEvent(w, &tip);
}

} // namespace tarnel
