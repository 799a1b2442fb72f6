#pragma once

// "Budget Report": the writing priced by the hour (the project's total writing time) and by
// 1,000 words (its total words), at rates the writer can change.

#include "document/BudgetRecord.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tamsel {

class TfrmBudget : public QDialog {
    Q_OBJECT
  public:
    TfrmBudget(qint64 words, qint64 seconds, const BudgetRates& rates, QWidget* parent = nullptr);

    // The last valid rates (those typed since, when they read).
    BudgetRates rates() const;

    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QLineEdit *txtTotal = nullptr, *txtHourlyRate = nullptr, *txtTotalCost = nullptr;
    QLineEdit *txtTotalWC = nullptr, *txtWRate = nullptr, *txtTotalWCost = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

    // The change handler of both rate fields: a rate that does not read marks the hourly field.
    void txtHourlyRateChange();
    void SpeedButton1Click(QToolButton* sender);

  private:
    float m_hourRate;
    float m_wordRate;
    float m_hours = 0;
    qint64 m_words;
};

} // namespace tamsel
