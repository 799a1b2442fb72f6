#pragma once

// The tag editor: a scene's or a character's tag text ("[love],[war]") edited as a list.

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tamsel {

// The tags of a tag text: every stretch before a "," and the rest after the last "," when it
// is not empty.
QStringList SplitTags(const QString& text);
// The tags joined by "," (no blank); no tags give an empty text.
QString JoinTags(const QStringList& tags);
// The tag wrapped in square brackets where it lacks them ("c", "[c" and "c]" all give "[c]").
QString BracketTag(const QString& tag);

class TfrmTagEditor : public QDialog {
    Q_OBJECT
  public:
    enum Result { Open = 0, Saved = 1, Cancelled = 2 };

    explicit TfrmTagEditor(QWidget* parent = nullptr);

    QLineEdit* txtTag;
    QCheckBox* chkBracket;
    QListWidget* lbTag;
    QToolButton* ToolButton1; // add
    QToolButton* ToolButton2; // delete
    QPushButton* BitBtn1;     // Save
    QPushButton* BitBtn2;     // Cancel

    void setTags(const QStringList& tags);
    QStringList tags() const;
    // Open while shown, Saved after Save, Cancelled after Cancel, Escape or the close box.
    Result tagResult() const { return m_result; }

    void ToolButton1Click();
    void ToolButton2Click();
    void lbTagClick();
    void BitBtn1Click();
    void BitBtn2Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    Result m_result = Open;
};

// Edits the field's tag text with the tag editor, shown modally so the text can only go back
// to the field that opened it. Save writes the joined tags into the field; anything else
// leaves it alone. run shows the editor (exec unless a test drives it).
void EditTagText(
    QLineEdit* field, QWidget* parent,
    const std::function<void(TfrmTagEditor&)>& run = [](TfrmTagEditor& e) { e.exec(); });

} // namespace tamsel
