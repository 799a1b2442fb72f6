#pragma once

// "Spell Check": the word at the caret looked up in the installed word list, with the
// sound-alike words offered for copying. The dialog never changes the text.

#include "aids/SpellCheck.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tamsel {

class TfrmSpeller : public QDialog {
    Q_OBJECT
  public:
    // dictionaryFile: read now, and released with the dialog; a missing file checks nothing.
    explicit TfrmSpeller(const QString& dictionaryFile, QWidget* parent = nullptr);

    QLineEdit* txtWordToCheck;
    QLineEdit* txtWordToCopy;
    QListWidget* lbSuggest;
    QPushButton* BitBtn1; // "&Clipboard"
    QPushButton* BitBtn2; // "&Search"
    QPushButton* BitBtn3; // "Close"

    // Shows word and its suggestions; true when suggestions were listed. A correctly spelled
    // word is reported in a message.
    bool Check(const QString& word);
    void BitBtn1Click();
    void BitBtn2Click();
    void lbSuggestClick();

  private:
    SpellList m_list;
};

// The Spell command: the dialog on word, the word at the caret (empty: empty fields).
void RunSpellCheck(QWidget* parent, const QString& dictionaryFile, const QString& word);

} // namespace tamsel
