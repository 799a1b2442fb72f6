#pragma once

// "Goal Setting": the project's word-count goal against its current total, moved in steps of
// 10, 100 or 1000, worked out with the calculator or typed.

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;

namespace tamsel {

class TfrmGoal : public QDialog {
    Q_OBJECT
  public:
    // Opens the calculator preset with a value; none when it was cancelled.
    using Calculate = std::function<std::optional<double>(double preset)>;
    // words is the project's total; a goal of 0 (none) starts at the total.
    TfrmGoal(qint64 words, qint64 goal, Calculate calculate, QWidget* parent = nullptr);

    QSpinBox *seCurrent = nullptr, *seGoal = nullptr;
    // +1000, +100, +10, -1000, -100, -10, "..." (calculator), "=" (the current count).
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

    void Button1Click(QPushButton* sender); // the three adding buttons
    void Button4Click(QPushButton* sender); // the three subtracting buttons
    void Button7Click();
    void Button8Click();

  private:
    Calculate m_calculate;
};

} // namespace tamsel
