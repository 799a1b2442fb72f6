#pragma once

// The location and item editors: one shape, two sets of names and captions.

#include "document/BibleEntryRecord.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tamsel {

class TBibleEntryDialog : public QDialog {
    Q_OBJECT
  public:
    struct Names {
        const char* form;
        QString caption, nameBox, alternatesBox, notesBox;
        const char *name, *alternates, *tags, *notes, *media;
    };
    TBibleEntryDialog(const Names& names, QWidget* parent);

    void fill(const BibleEntryRecord& record);
    // The record as filled, with what the writer changed; the media list is never changed here.
    BibleEntryRecord toRecord() const;

    QTabWidget* pcEntry;
    QLineEdit *txtName, *txtAlternates, *txtTags;
    QPlainTextEdit* memNotes;
    // The stored pictures, shown read-only: this editor keeps the list as it is.
    QListWidget* lbMedia;
    QLabel* imgPicture;
    QPushButton *BitBtn1, *BitBtn2;

  private:
    void showSelectedPicture();
    BibleEntryRecord m_record, m_shown;
    BibleEntryRecord shownValues() const;
};

} // namespace tamsel
