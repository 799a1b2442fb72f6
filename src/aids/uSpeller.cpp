/*
 * Looks up one word in the word list loaded at construction and lists its suggestions for copying.
 * Check fills the three fields, and selecting a suggestion puts it in the read-only copy field.
 * Clipboard places that field's text on the clipboard and closes the dialog. RunSpellCheck runs a
 * check before showing the dialog, so the result is already in place when it opens.
 */
#include "aids/uSpeller.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tamsel {

namespace {
QGroupBox* group(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}
} // namespace

TfrmSpeller::TfrmSpeller(const QString& dictionaryFile, QWidget* parent)
    : QDialog(parent), m_list(SpellList::fromFile(dictionaryFile)) {
    setObjectName(QStringLiteral("frmSpeller"));
    setWindowTitle(tr("Spell Check"));
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QVBoxLayout;
    txtWordToCheck = new QLineEdit(this);
    txtWordToCheck->setObjectName(QStringLiteral("txtWordToCheck"));
    fields->addWidget(group(tr("Word To Check"), txtWordToCheck, this));
    txtWordToCopy = new QLineEdit(this);
    txtWordToCopy->setObjectName(QStringLiteral("txtWordToCopy"));
    txtWordToCopy->setReadOnly(true);
    fields->addWidget(group(tr("Word To Copy"), txtWordToCopy, this));
    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton(tr("&Search"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(tr("&Clipboard"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(tr("Close"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {BitBtn2, BitBtn1, BitBtn3})
        buttons->addWidget(b);
    fields->addStretch();
    fields->addLayout(buttons);
    layout->addLayout(fields, 3);
    lbSuggest = new QListWidget(this);
    lbSuggest->setObjectName(QStringLiteral("lbSuggest"));
    // Sorting is on, so the list is alphabetical whatever order the suggestions arrive in, and row
    // 0 is the alphabetically first suggestion.
    lbSuggest->setSortingEnabled(true);
    lbSuggest->setMinimumWidth(180);
    layout->addWidget(group(tr("Possible Replacements"), lbSuggest, this), 2);

    // Return in the word field searches; it must not close the dialog.
    BitBtn2->setDefault(true);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSpeller::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSpeller::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbSuggest, &QListWidget::itemClicked, this, &TfrmSpeller::lbSuggestClick);
    connect(lbSuggest, &QListWidget::currentRowChanged, this, &TfrmSpeller::lbSuggestClick);
    resize(520, 260);
}

bool TfrmSpeller::Check(const QString& word) {
    // A blank word returns before any field changes, so whatever was shown before stays.
    if (TrimBlanks(word.toUtf8()).isEmpty()) return false;
    txtWordToCheck->setText(word);
    lbSuggest->clear();
    txtWordToCopy->clear();
    const SpellList::Result result = m_list.check(word);
    if (result.found) {
        Dialogs().message(this, tr("Word is spelled correctly"));
        return false;
    }
    {
        // Signals are blocked while the list fills, so lbSuggestClick does not run partway
        // through; the copy field is set once below instead.
        const QSignalBlocker quiet(lbSuggest);
        lbSuggest->addItems(result.suggestions);
    }
    if (lbSuggest->count() == 0) return false;
    // After sorting, the suggestions "there", "their" and "they're" put "their" in row 0, and that
    // word is offered by default.
    txtWordToCopy->setText(lbSuggest->item(0)->text());
    return true;
}

void TfrmSpeller::BitBtn2Click() {
    Check(txtWordToCheck->text());
}

void TfrmSpeller::lbSuggestClick() {
    // The item must also be selected, since a current row can exist without a selection.
    if (QListWidgetItem* item = lbSuggest->currentItem(); item && item->isSelected())
        txtWordToCopy->setText(item->text());
}

void TfrmSpeller::BitBtn1Click() {
    // The copy field's text goes to the clipboard even when it is empty, and the dialog then
    // closes as accepted.
    QApplication::clipboard()->setText(txtWordToCopy->text());
    accept();
}

void RunSpellCheck(QWidget* parent, const QString& dictionaryFile, const QString& word) {
    TfrmSpeller dialog(dictionaryFile, parent);
    dialog.Check(word);
    // Centred on the desktop rather than on the window.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    dialog.exec();
}

} // namespace tamsel
