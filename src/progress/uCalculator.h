#pragma once

// A small calculator for working a goal out ("1500 * 30", "(80000 - 12500) / 2"): the four
// operations, brackets and a leading minus.

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamsel {

// The value of an arithmetic expression; none when it does not read or divides by zero.
std::optional<double> EvaluateExpression(const QString& text);

class TfrmCalculator : public QDialog {
    Q_OBJECT
  public:
    TfrmCalculator(double value, QWidget* parent = nullptr);

    // The expression's value; none while it does not read.
    std::optional<double> value() const;

    QLineEdit* edtExpression = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

  private:
    void edtExpressionChange();
};

} // namespace tamsel
