#include "platform/uLogEntry.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamsel {

TfrmLogEntry::TfrmLogEntry(const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogEntry"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // A single line: Enter reaches the default button instead of breaking the line.
    memText = new QLineEdit(this);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setMaxLength(kMaxLength);
    memText->setMinimumWidth(360);
    layout->addWidget(memText);
    auto* buttons = new QDialogButtonBox(this);
    BitBtn1 = buttons->addButton(QDialogButtonBox::Ok);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = buttons->addButton(QDialogButtonBox::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TfrmLogEntry::text() const {
    return memText->text();
}

void TfrmLogEntry::setText(const QString& text) {
    memText->setText(text);
}

} // namespace tamsel
