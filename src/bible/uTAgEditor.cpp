/*
 * Converts between a comma-separated tag text and a list, and runs a modal dialog that edits that
 * list. EditTagText splits a field's text into the dialog's list and lets the caller show the
 * dialog. It writes the joined list back only when tagResult is Saved. Inside the dialog, the
 * entry field adds tags by button or by Enter, bracketed when the box is checked and never twice.
 * Clicking a listed tag copies it back into the entry.
 */
#include "bible/uTAgEditor.h"

#include "core/TextUtils.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

QStringList SplitTags(const QString& text) {
    QList<QByteArray> parts;
    // Splitting the UTF-8 bytes on ',' cannot cut a character, because no byte of a multi-byte
    // UTF-8 sequence equals the comma.
    SplitText(parts, text.toUtf8(), ',');
    QStringList tags;
    for (const QByteArray& part : parts)
        tags << QString::fromUtf8(part);
    return tags;
}

QString JoinTags(const QStringList& tags) {
    return tags.join(u',');
}

QString BracketTag(const QString& tag) {
    QString out = tag;
    // Each end is checked on its own: "" becomes "[" and then "[]".
    if (!out.startsWith(u'[')) out.prepend(u'[');
    if (!out.endsWith(u']')) out.append(u']');
    return out;
}

TfrmTagEditor::TfrmTagEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTagEditor"));
    setWindowTitle(tr("Tag Editor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* entryRow = new QHBoxLayout;
    txtTag = new QLineEdit(this);
    txtTag->setObjectName(QStringLiteral("txtTag"));
    txtTag->setPlaceholderText(tr("Enter Tag"));
    // Lets eventFilter catch Return and Enter in the entry field.
    txtTag->installEventFilter(this);
    entryRow->addWidget(txtTag, 1);
    auto* bar = new QToolBar(this);
    ToolButton1 = new QToolButton(bar);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ToolButton1->setToolTip(tr("Click To Add Tag In Editor To List"));
    ToolButton2 = new QToolButton(bar);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ToolButton2->setToolTip(tr("Delete's Selected Tag From List"));
    bar->addWidget(ToolButton1);
    bar->addWidget(ToolButton2);
    entryRow->addWidget(bar);
    layout->addLayout(entryRow);

    chkBracket = new QCheckBox(tr("Bracket Tags"), this);
    chkBracket->setObjectName(QStringLiteral("chkBracket"));
    chkBracket->setChecked(true);
    layout->addWidget(chkBracket);

    lbTag = new QListWidget(this);
    lbTag->setObjectName(QStringLiteral("lbTag"));
    layout->addWidget(lbTag, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("&Save"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter belongs to the entry field (it adds the tag), never to a default button.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    resize(320, 360);

    connect(ToolButton1, &QToolButton::clicked, this, &TfrmTagEditor::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmTagEditor::ToolButton2Click);
    connect(lbTag, &QListWidget::itemClicked, this, &TfrmTagEditor::lbTagClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmTagEditor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmTagEditor::BitBtn2Click);
}

void TfrmTagEditor::setTags(const QStringList& tags) {
    lbTag->clear();
    // Added as given, so duplicates in a stored tag text are kept.
    lbTag->addItems(tags);
}

QStringList TfrmTagEditor::tags() const {
    QStringList out;
    for (int i = 0; i < lbTag->count(); ++i)
        out << lbTag->item(i)->text();
    return out;
}

void TfrmTagEditor::ToolButton1Click() {
    QString tag = txtTag->text();
    // The entry is cleared even when the tag turns out to be a duplicate.
    txtTag->clear();
    if (chkBracket->isChecked()) tag = BracketTag(tag);
    // Bracketing comes before the duplicate test, so with the box checked, "love" is refused when
    // "[love]" is already listed.
    if (!tags().contains(tag)) lbTag->addItem(tag);
}

void TfrmTagEditor::ToolButton2Click() {
    // Deleting a QListWidgetItem removes it from the list; the isSelected test skips a current row
    // the writer has deselected.
    if (QListWidgetItem* item = lbTag->currentItem(); item && item->isSelected()) delete item;
}

void TfrmTagEditor::lbTagClick() {
    // Lets the writer adjust a listed tag and add it again; the old entry stays until it is
    // deleted.
    if (QListWidgetItem* item = lbTag->currentItem()) txtTag->setText(item->text());
}

void TfrmTagEditor::BitBtn1Click() {
    // Set before accept, so tagResult already reads Saved when exec returns to EditTagText.
    m_result = Saved;
    accept();
}

void TfrmTagEditor::BitBtn2Click() {
    reject();
}

void TfrmTagEditor::reject() {
    // Escape and the close box end up here too: all of them cancel.
    m_result = Cancelled;
    QDialog::reject();
}

bool TfrmTagEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTag && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ToolButton1Click();
            // Consumed here, so the line edit never sees the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EditTagText(QLineEdit* field, QWidget* parent, const std::function<void(TfrmTagEditor&)>& run) {
    TfrmTagEditor editor(parent);
    editor.setTags(SplitTags(field->text()));
    run(editor);
    // Cancelled, and Open when run returns without a choice, both leave the field unchanged.
    if (editor.tagResult() == TfrmTagEditor::Saved) {
        field->setText(JoinTags(editor.tags()));
        // setText resets the field's modified flag, so it is set again afterwards to mark the text
        // as the writer's edit.
        field->setModified(true);
    }
}

} // namespace tamsel
