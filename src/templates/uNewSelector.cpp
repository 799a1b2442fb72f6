/*
 * Builds the New command's frameless, always-on-top pop-up with four picture buttons in a row. A
 * click on any of them records its Choice and accepts the dialog. Cancel rejects it and leaves the
 * choice at None, so the caller reads choice() after the dialog closes.
 */
#include "templates/uNewSelector.h"

#include "templates/TemplateWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

TfrmNewSelector::TfrmNewSelector(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewSelector"));
    setWindowTitle(tr("New"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The selector uses the object name set above, so the frame and white background apply to the
    // dialog and not to its child widgets.
    setStyleSheet(QStringLiteral("#frmNewSelector { background: white; border: 1px solid #b9c0cf; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    auto* caption = new QLabel(tr("<b>New project</b>"), this);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    QStyle* s = style();
    btnBlank = NewPictureButton(this, "btnBlank", s->standardIcon(QStyle::SP_FileIcon), tr("Blank"),
                                tr("An empty, untitled project"));
    btnBlank1 = NewPictureButton(this, "btnBlank1", s->standardIcon(QStyle::SP_FileDialogContentsView),
                                 tr("Template"), tr("A new project from one of your templates"));
    btnBlank2 = NewPictureButton(this, "btnBlank2", s->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 tr("Wizard"), tr("Step by step: file name, author and notes"));
    btnBlank3 =
        NewPictureButton(this, "btnBlank3", s->standardIcon(QStyle::SP_DialogOpenButton), tr("Import"),
                         tr("A project from a manuscript file (RTF, text or Markdown)"));
    // Starts at Blank and counts up through the list below. The buttons therefore map to Blank 1,
    // FromTemplate 2, Wizard 3 and Import 4, so reordering either this list or the enum changes
    // what each button means.
    int choice = Blank;
    for (QToolButton* b : {btnBlank, btnBlank1, btnBlank2, btnBlank3}) {
        row->addWidget(b);
        // Captures choice by value, so each button keeps the number it had when connected.
        connect(b, &QToolButton::clicked, this, [this, choice] {
            m_choice = choice;
            accept();
        });
        ++choice;
    }
    layout->addLayout(row);
    BitBtn1 = new QPushButton(tr("Cancel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    layout->addLayout(bottom);
}

} // namespace tamsel
