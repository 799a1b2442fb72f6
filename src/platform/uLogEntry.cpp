/*
 * Builds a one-line text dialog under a given caption, with OK and Cancel; text() and setText()
 * read and fill the line edit that the constructor creates.
 */
#include "platform/uLogEntry.h"

#include "platform/DialogButtons.h"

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
    // The cap applies to typing, pasting and setText() alike: QLineEdit truncates anything longer
    // than 255 characters.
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

} // namespace tamsel
