/*
 * Builds and checks the Add To Project dialog: five checkable kind buttons in one exclusive group,
 * a title box, and OK and Cancel. The caller passes the level of the selected node. kind() and
 * title() read back the user's choices, and imageFor maps a kind to its tree image. OK runs
 * BitBtn1Click, which accepts only when the title is non-empty and the kind is allowed at that
 * level, so a caller reading kind() and title() after an accepted exec gets a pair that passed
 * these checks.
 */
#include "manuscript/uAddToTree.h"

#include "document/TreeImages.h"
#include "manuscript/ManuscriptIcons.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

TfrmAddToTree::TfrmAddToTree(int selectedLevel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_selectedLevel(selectedLevel) {
    setObjectName(QStringLiteral("frmAddToTree"));
    setWindowTitle(tr("Add To Project"));
    // Frameless, so the dialog draws its own edge.
    setStyleSheet(QStringLiteral("#frmAddToTree { border: 1px solid palette(mid); }"));

    const QList<QIcon> icons = TreeIcons();
    auto makeButton = [&](const char* name, const QString& text, const QString& hint, int icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumWidth(64);
        // An icon index beyond the list that TreeIcons returns leaves the button without an icon
        // instead of reading out of range.
        if (icon < icons.size()) b->setIcon(icons[icon]);
        return b;
    };
    btnAddNormal = makeButton("btnAddNormal", tr("Scene"), tr("Add Normal Scene"), TreeImage::Scene);
    btnAddChapter = makeButton("btnAddChapter", tr("Chapter"), tr("Add Chapter"), TreeImage::Chapter);
    btnAddPart = makeButton("btnAddPart", tr("Part"), tr("Add Part"), TreeImage::Part);
    btnAddDisabled =
        makeButton("btnAddDisabled", tr("Disabled"), tr("Add Disabled Scene"), TreeImage::UnusedScene);
    btnAddData = makeButton("btnAddData", tr("Data"), tr("Add Data Scene"), TreeImage::DataScene);
    // Because the group is exclusive, checking one kind unchecks the others. Part is checked
    // below, and kind() also falls back to Part when none of the other four buttons is checked.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* kinds = new QHBoxLayout;
    for (QToolButton* b : {btnAddPart, btnAddChapter, btnAddNormal, btnAddDisabled, btnAddData}) {
        group->addButton(b);
        kinds->addWidget(b);
    }
    kinds->addStretch();
    btnAddPart->setChecked(true);

    auto* titleBox = new QGroupBox(tr("Title Text"), this);
    txtTitle = new QLineEdit(titleBox);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setToolTip(tr("Enter Title Text (Must not be blank)"));
    txtTitle->setMinimumWidth(260);
    (new QVBoxLayout(titleBox))->addWidget(txtTitle);

    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(tr("Press to go ahead and add to project"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(tr("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(tr("Cancel Operation"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addWidget(titleBox);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAddToTree::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the title so the user can type at once; OK is the default button, so Enter
    // tries to accept.
    txtTitle->setFocus();
}

// Tests the buttons in a fixed order and returns Part when none of the other four is checked.
TfrmAddToTree::Kind TfrmAddToTree::kind() const {
    if (btnAddNormal->isChecked()) return Kind::NormalScene;
    if (btnAddChapter->isChecked()) return Kind::Chapter;
    if (btnAddDisabled->isChecked()) return Kind::DisabledScene;
    if (btnAddData->isChecked()) return Kind::DataScene;
    return Kind::Part;
}

QString TfrmAddToTree::title() const {
    return txtTitle->text();
}

int TfrmAddToTree::imageFor(Kind kind) {
    switch (kind) {
    case Kind::Part:
        return TreeImage::Part;
    case Kind::Chapter:
        return TreeImage::Chapter;
    case Kind::NormalScene:
        return TreeImage::Scene;
    case Kind::DisabledScene:
        return TreeImage::UnusedScene;
    case Kind::DataScene:
        return TreeImage::DataScene;
    }
    // Reached only for a value outside the five enumerators; such a value gets the Scene image.
    return TreeImage::Scene;
}

// The checks run in order and only the first refusal is shown: an empty title, then a Chapter with
// nothing selected, then a scene with nothing selected, then a scene with a Part (level 0)
// selected. A Part passes at any level, and a Chapter passes once any node is selected. A scene
// needs level 1 or deeper: levels 1 and 2 are accepted, while 0 and -1 are refused.
void TfrmAddToTree::BitBtn1Click() {
    const Kind k = kind();
    const bool scene = k == Kind::NormalScene || k == Kind::DisabledScene || k == Kind::DataScene;
    QString refusal;
    if (txtTitle->text().isEmpty())
        refusal = tr("Must have title text");
    else if (k == Kind::Chapter && m_selectedLevel < 0)
        refusal = tr("Cannot Add Chapter at nil level, or below a Part");
    else if (scene && m_selectedLevel < 0)
        refusal = tr("Cannnot add to nothing, must be at chapter level or below");
    else if (scene && m_selectedLevel == 0)
        refusal = tr("CAnnot add to a part, must be a chapter");
    if (!refusal.isEmpty()) {
        Dialogs().message(this, refusal);
        return;
    }
    accept();
}

} // namespace tamsel
