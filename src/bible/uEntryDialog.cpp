/*
 * Builds one dialog shape shared by the location and item editors, with names and captions from a
 * Names set. The General tab edits name, alternates, tags and notes, and the Media tab lists
 * stored picture paths and previews the selected one. fill loads a record and snapshots what the
 * controls then show. toRecord starts from the loaded record and passes each shown field through
 * pages::takeEdited against that snapshot, so the media list comes back as loaded.
 */
#include "bible/uEntryDialog.h"

#include "bible/BibleWidgets.h"
#include "manuscript/PageWidgets.h"
#include "platform/DialogButtons.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tamsel {

using bible::named;

TBibleEntryDialog::TBibleEntryDialog(const Names& n, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(n.form));
    setWindowTitle(n.caption);
    auto* layout = new QVBoxLayout(this);
    pcEntry = named(new QTabWidget(this), "pcEntry");

    auto* general = new QWidget(pcEntry);
    auto* generalLayout = new QVBoxLayout(general);
    // Moves a field into a captioned group box and adds the box to the General tab; only the notes
    // box gets stretch 1, so it takes any extra height.
    const auto boxed = [general, generalLayout](const QString& caption, QWidget* field, int stretch = 0) {
        auto* box = new QGroupBox(caption, general);
        auto* inner = new QVBoxLayout(box);
        field->setParent(box);
        inner->addWidget(field);
        generalLayout->addWidget(box, stretch);
    };
    txtName = named(new QLineEdit(general), n.name);
    txtAlternates = named(new QLineEdit(general), n.alternates);
    txtTags = named(new QLineEdit(general), n.tags);
    txtTags->setPlaceholderText(tr("[tag],[another tag]"));
    memNotes = named(new QPlainTextEdit(general), n.notes);
    boxed(n.nameBox, txtName);
    boxed(n.alternatesBox, txtAlternates);
    boxed(tr("Tags"), txtTags);
    boxed(n.notesBox, memNotes, 1);
    pcEntry->addTab(general, tr("General"));

    auto* media = new QWidget(pcEntry);
    auto* mediaLayout = new QVBoxLayout(media);
    auto* note = new QLabel(tr("Pictures stored with this entry. They are kept as they are."), media);
    note->setWordWrap(true);
    mediaLayout->addWidget(note);
    lbMedia = named(new QListWidget(media), n.media);
    lbMedia->setMaximumHeight(90);
    mediaLayout->addWidget(lbMedia);
    imgPicture = named(new QLabel(media), "imgPicture");
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setMinimumHeight(160);
    mediaLayout->addWidget(imgPicture, 1);
    pcEntry->addTab(media, tr("Media"));
    // Every row change, including the one fill makes, refreshes the preview.
    connect(lbMedia, &QListWidget::currentRowChanged, this, &TBibleEntryDialog::showSelectedPicture);

    layout->addWidget(pcEntry, 1);
    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);
    resize(520, 560);
}

void TBibleEntryDialog::fill(const BibleEntryRecord& r) {
    txtName->setText(r.name);
    txtAlternates->setText(r.alternates);
    txtTags->setText(r.tags);
    bible::SetMemoLines(memNotes, r.notes);
    lbMedia->clear();
    lbMedia->addItems(r.media);
    // Selecting the first path fires currentRowChanged, so its picture shows at once; with no
    // paths no row is selected.
    if (lbMedia->count() > 0) lbMedia->setCurrentRow(0);
    m_record = r;
    // Read back from the controls rather than copied from r, so toRecord compares against exactly
    // what the writer was shown.
    m_shown = shownValues();
}

BibleEntryRecord TBibleEntryDialog::shownValues() const {
    BibleEntryRecord r;
    r.name = txtName->text();
    r.alternates = txtAlternates->text();
    r.tags = txtTags->text();
    r.notes = bible::MemoLines(memNotes);
    return r;
}

BibleEntryRecord TBibleEntryDialog::toRecord() const {
    const BibleEntryRecord now = shownValues();
    BibleEntryRecord r = m_record;
    pages::takeEdited(r.name, now.name, m_shown.name);
    pages::takeEdited(r.alternates, now.alternates, m_shown.alternates);
    pages::takeEdited(r.tags, now.tags, m_shown.tags);
    pages::takeEdited(r.notes, now.notes, m_shown.notes);
    return r;
}

void TBibleEntryDialog::showSelectedPicture() {
    const QListWidgetItem* item = lbMedia->currentItem();
    // Only an existing file is loaded; a missing path, a folder or no current row all give a null
    // picture.
    const QPixmap picture = item && QFileInfo(item->text()).isFile() ? QPixmap(item->text()) : QPixmap();
    if (picture.isNull()) {
        // setText also clears any earlier pixmap; the message appears only while a row is
        // selected.
        imgPicture->setText(item ? tr("(no picture at this path)") : QString());
        return;
    }
    // Fits inside 460 by 300 and keeps proportions: a 1000 by 500 picture shows at 460 by 230.
    imgPicture->setPixmap(picture.scaled(QSize(460, 300), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace tamsel
