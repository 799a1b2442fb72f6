#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace tamsel {

// "Add To Project": the kind and title of a new manuscript node. The checks run when OK is
// pressed; a refusal shows its message and keeps the dialog open.
class TfrmAddToTree : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { NormalScene, Chapter, Part, DisabledScene, DataScene };

    // selectedLevel: the level of the tree's selected node, -1 when none is selected.
    explicit TfrmAddToTree(int selectedLevel, QWidget* parent = nullptr);

    Kind kind() const;
    QString title() const;
    // The tree image a node of the chosen kind gets.
    static int imageFor(Kind kind);

    QToolButton* btnAddNormal;
    QToolButton* btnAddChapter;
    QToolButton* btnAddPart;
    QToolButton* btnAddDisabled;
    QToolButton* btnAddData;
    QLineEdit* txtTitle;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();

  private:
    int m_selectedLevel;
};

} // namespace tamsel
