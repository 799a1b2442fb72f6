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
    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);
}

QString TfrmLogEntry::text() const {
    return memText->text();
}

void TfrmLogEntry::setText(const QString& text) {
    memText->setText(text);
}

void AddOkCancelButtons(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
    auto* buttons = new QDialogButtonBox(dialog);
    ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace tamsel
