/*
 * Builds the Goal Setting dialog: a read-only spin box with the current count, an editable goal
 * spin box and a grid of step buttons. The adding and subtracting buttons move the goal by their
 * Tag, "=" copies the current count, and "..." passes the goal to the injected calculator and
 * takes back its rounded result. Every value set passes through int clamping, since QSpinBox holds
 * an int while the counts are qint64.
 */
#include "progress/uGoal.h"

#include "platform/DialogButtons.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>
#include <limits>

namespace tamsel {

namespace {
QSpinBox* newCount(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // No limits of their own: any total and any typed goal fit.
    box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    box->setGroupSeparatorShown(true);
    box->setMinimumWidth(130);
    return box;
}

// Clamps a 64-bit count into int range: a total of 3,000,000,000 shows as 2,147,483,647.
int clampToInt(qint64 n) {
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

TfrmGoal::TfrmGoal(qint64 words, qint64 goal, Calculate calculate, QWidget* parent)
    : QDialog(parent), m_calculate(std::move(calculate)) {
    setObjectName(QStringLiteral("frmGoal"));
    setWindowTitle(tr("Goal Setting"));
    // Figures the writer cannot change should not look like fields to type in.
    setStyleSheet(QStringLiteral("QSpinBox[readOnly=\"true\"] { background: palette(window); }"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    seCurrent = newCount("seCurrent", this);
    seCurrent->setReadOnly(true);
    seCurrent->setButtonSymbols(QAbstractSpinBox::NoButtons);
    seGoal = newCount("seGoal", this);
    form->addRow(tr("Current Count"), seCurrent);
    form->addRow(tr("Goal Count"), seGoal);
    layout->addLayout(form);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    // Tag is the step size for the six step buttons, whose sign comes from the handler they are
    // connected to, and 0 for "..." and "=".
    const struct {
        QPushButton** field;
        const char* name;
        const char* text;
        int tag;
        int row, column;
    } defs[] = {{&Button1, "Button1", "+1000", 1000, 0, 0}, {&Button2, "Button2", "+100", 100, 0, 1},
                {&Button3, "Button3", "+10", 10, 0, 2},     {&Button7, "Button7", "...", 0, 0, 3},
                {&Button4, "Button4", "-1000", 1000, 1, 0}, {&Button5, "Button5", "-100", 100, 1, 1},
                {&Button6, "Button6", "-10", 10, 1, 2},     {&Button8, "Button8", "=", 0, 1, 3}};
    for (const auto& def : defs) {
        auto* button = new QPushButton(QString::fromLatin1(def.text), this);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setProperty("Tag", def.tag);
        // No step button becomes the dialog's default, so Enter is left to the dialog's own
        // buttons.
        button->setAutoDefault(false);
        grid->addWidget(button, def.row, def.column);
        *def.field = button;
    }
    Button7->setToolTip(tr("Work the goal out with the calculator"));
    Button8->setToolTip(tr("Set the goal to the current count"));
    layout->addLayout(grid);
    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);

    for (QPushButton* button : {Button1, Button2, Button3})
        connect(button, &QPushButton::clicked, this, [this, button] { Button1Click(button); });
    for (QPushButton* button : {Button4, Button5, Button6})
        connect(button, &QPushButton::clicked, this, [this, button] { Button4Click(button); });
    connect(Button7, &QPushButton::clicked, this, &TfrmGoal::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TfrmGoal::Button8Click);

    seCurrent->setValue(clampToInt(words));
    seGoal->setValue(clampToInt(goal == 0 ? words : goal));
    // The goal is what the writer came to change: typing replaces it at once.
    seGoal->setFocus();
    seGoal->selectAll();
}

void TfrmGoal::Button1Click(QPushButton* sender) {
    // The sum is taken in 64 bits before clamping, so +1000 near the int maximum stops at it
    // instead of wrapping.
    seGoal->setValue(clampToInt(qint64(seGoal->value()) + sender->property("Tag").toInt()));
}

void TfrmGoal::Button4Click(QPushButton* sender) {
    seGoal->setValue(clampToInt(qint64(seGoal->value()) - sender->property("Tag").toInt()));
    // Subtracting never leaves the goal under the current count: with a count of 1200 and a goal
    // of 1500, -1000 gives 500, raised back to 1200. Typing a lower goal is still allowed.
    if (seGoal->value() < seCurrent->value()) seGoal->setValue(seCurrent->value());
}

void TfrmGoal::Button7Click() {
    // Without a calculator, or when it returns none, the goal is left as it is.
    const std::optional<double> result = m_calculate ? m_calculate(seGoal->value()) : std::nullopt;
    if (!result) return;
    // Halves go to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(std::clamp(*result, double(std::numeric_limits<int>::min()),
                                                     double(std::numeric_limits<int>::max())));
    seGoal->setValue(int(rounded));
}

void TfrmGoal::Button8Click() {
    seGoal->setValue(seCurrent->value());
}

} // namespace tamsel
