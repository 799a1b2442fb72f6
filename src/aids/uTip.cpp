#include "aids/uTip.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamsel {

// Shows a given text read-only in a sans-serif font, with a default OK button that closes the
// dialog as accepted.
TfrmTip::TfrmTip(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(tr("Help Hint"));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(text, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // If Arial is missing, the SansSerif style hint lets font matching choose another sans-serif
    // face.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    Memo1->setFont(font);
    layout->addWidget(Memo1);
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    resize(360, 200);
}

} // namespace tamsel
