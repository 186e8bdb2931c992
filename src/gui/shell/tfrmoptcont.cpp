/*
 * Wraps the options frame in a modal dialog with Help, OK and Cancel. The frame is filled from the
 * settings when the dialog is built, and written back only on accept.
 */
#include "gui/shell/tfrmoptcont.h"

#include "gui/shell/tfmunitoptionswidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnel {

TfrmOptCont::TfrmOptCont(TfmUnitOptions& options, IMessages& messages, QWidget* parent,
                         std::function<void(int)> help)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptCont"));
    setWindowTitle(tr("Tarnel Unit Converter Options"));
    auto* box = new QVBoxLayout(this);
    fFrame = new TfmUnitOptionsWidget(options, messages, this);
    fFrame->setHelp(help);
    box->addWidget(fFrame, 1);

    auto* buttons = new QHBoxLayout;
    auto* btnHelp = new QPushButton(tr("Help"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    // An empty help callback disables the button. The lambda keeps its own copy and opens this
    // dialog's context.
    btnHelp->setEnabled(static_cast<bool>(help));
    connect(btnHelp, &QPushButton::clicked, this, [help] {
        if (help) help(HelpContext);
    });
    auto* btnOK = new QPushButton(tr(" OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancel = new QPushButton(tr("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    box->addLayout(buttons);

    // Called last, once every control of the frame exists.
    fFrame->List2Vis();
}

void TfrmOptCont::accept() {
    // Stored before the dialog closes. Cancel, Escape and closing the window go through reject and
    // store nothing.
    fFrame->Vis2List();
    QDialog::accept();
}

bool TfrmOptCont::execute(TfmUnitOptions& options, IMessages& messages, QWidget* parent,
                          std::function<void(int)> help) {
    // A fresh frame per showing: the settings live in `options`, so nothing the user
    // changed and then cancelled can linger in the controls.
    TfrmOptCont dialog(options, messages, parent, std::move(help));
    // True only for an accepted dialog.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tarnel
