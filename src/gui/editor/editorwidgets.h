#pragma once
// Small builders shared by the unit file editor's widgets.

#include "gui/views/viewhint.h"
#include "gui/widgets/qtext.h"

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>

#include <string>
#include <vector>

namespace tarnel {

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

/// A panel's spaced-out heading.
inline QLabel* header(const QString& text) {
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

/// A tool bar button with a "short|long" hint.
inline QAction* action(QToolBar* bar, const char* name, const QString& caption,
                       const QString& hint) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    setViewHint(a, hint);
    return a;
}

/// A check list laid out in columns, as the keyword lists are.
inline QListWidget* checkColumns(const char* name) {
    auto* l = named(new QListWidget, name);
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    return l;
}

/// Fills a check list with unchecked entries.
inline void fillChecks(QListWidget* list, const std::vector<std::string>& texts) {
    const QSignalBlocker b(list);
    list->clear();
    for (const auto& t : texts)
        (new QListWidgetItem(qs(t), list))->setCheckState(Qt::Unchecked);
}

/// The check marks of a check list, in list order.
inline std::vector<bool> checks(const QListWidget* list) {
    std::vector<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->checkState() == Qt::Checked);
    return out;
}

} // namespace tarnel
