/*
 * Builds the Budget Report dialog: two toggle buttons switch a stacked widget between a per-hour
 * page and a per-1,000-words page, each with a read-only total, an editable rate and a read-only
 * cost. The constructor fills every figure from the word count, seconds and stored rates, then
 * connects both rate fields to txtHourlyRateChange. That handler rereads the rates, keeps
 * m_hourRate and m_wordRate at the last values that read and recomputes the costs, and rates()
 * hands those kept values back.
 */
#include "progress/uBudget.h"

#include "core/TextUtils.h"
#include "platform/DialogButtons.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// Two decimals with the user's decimal separator and no grouping.
QString money(double value) {
    // A default QLocale follows the user's locale; without grouping, 1234.5 shows as "1234.50" in
    // an English locale.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

QLineEdit* newField(const char* name, bool readOnly, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(readOnly);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(140);
    return field;
}

// Each page is a form of total (read-only), rate (editable, bold caption) and total cost
// (read-only); the three field pointers come back through the reference parameters.
QWidget* newPage(QLineEdit*& total, const char* totalName, const QString& totalCaption, QLineEdit*& rate,
                 const char* rateName, const QString& rateCaption, QLineEdit*& cost, const char* costName) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    total = newField(totalName, true, page);
    rate = newField(rateName, false, page);
    cost = newField(costName, true, page);
    auto* rateLabel = new QLabel(rateCaption, page);
    QFont bold = rateLabel->font();
    bold.setBold(true);
    rateLabel->setFont(bold);
    form->addRow(totalCaption, total);
    form->addRow(rateLabel, rate);
    form->addRow(QObject::tr("Total Cost:"), cost);
    return page;
}

// Red behind a rate that does not read; the normal colours otherwise.
void markUnreadable(QLineEdit* field, bool unreadable) {
    // A default QPalette carries the normal colours, so passing false undoes an earlier red.
    QPalette palette;
    if (unreadable) palette.setColor(QPalette::Base, Qt::red);
    field->setPalette(palette);
}
} // namespace

TfrmBudget::TfrmBudget(qint64 words, qint64 seconds, const BudgetRates& rates, QWidget* parent)
    : QDialog(parent), m_hourRate(rates.hourRate), m_wordRate(rates.wordRate), m_words(words) {
    setObjectName(QStringLiteral("frmBudget"));
    setWindowTitle(tr("Budget Report"));
    // Figures the writer cannot change should not look like fields to type in.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: palette(window); }"));
    auto* layout = new QVBoxLayout(this);

    auto* pages = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    int tag = 0;
    // Each button's Tag (0 or 1) is the Notebook1 page it shows; the QButtonGroup is exclusive by
    // default, so one button stays checked.
    for (auto [field, name, text] : {std::tuple{&SpeedButton1, "SpeedButton1", tr("Per Hour")},
                                     std::tuple{&SpeedButton2, "SpeedButton2", tr("Per Word")}}) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setCheckable(true);
        button->setProperty("Tag", tag++);
        button->setMinimumWidth(90);
        group->addButton(button);
        pages->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, button] { SpeedButton1Click(button); });
        *field = button;
    }
    pages->addStretch();
    layout->addLayout(pages);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->addWidget(newPage(txtTotal, "txtTotal", tr("Total Time Spent:"), txtHourlyRate,
                                 "txtHourlyRate", tr("Hourly Rate:"), txtTotalCost, "txtTotalCost"));
    Notebook1->addWidget(newPage(txtTotalWC, "txtTotalWC", tr("Total Words:"), txtWRate, "txtWRate",
                                 tr("Per 1k Words Rate:"), txtTotalWCost, "txtTotalWCost"));
    txtTotal->setToolTip(tr("Hours of writing"));
    layout->addWidget(Notebook1);
    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);
    setFixedSize(sizeHint());

    SpeedButton1->setChecked(true);
    txtTotalWC->setText(GroupThousands(words));
    txtWRate->setText(RateText(m_wordRate));
    txtHourlyRate->setText(RateText(m_hourRate));
    // Seconds become fractional hours: 5400 seconds give 1.5 hours, shown as "1.50", and an hourly
    // rate of 20 then gives a Total Cost of "30.00".
    m_hours = float(seconds) / 60 / 60;
    txtTotal->setText(money(m_hours));
    txtTotalCost->setText(money(m_hourRate * m_hours));
    // The word rate is per 1,000 words: 12500 words at 4 give 12.5 × 4, shown as "50.00".
    txtTotalWCost->setText(money(float(m_words) / 1000 * m_wordRate));
    // A stored rate that does not read shows as the default, marked, until it is retyped.
    const QString unreadable =
        tr("The stored rate could not be read; %1 is used").arg(RateText(BudgetRates::kDefaultRate));
    if (rates.hourRateUnreadable) {
        markUnreadable(txtHourlyRate, true);
        txtHourlyRate->setToolTip(unreadable);
    }
    if (rates.wordRateUnreadable) {
        markUnreadable(txtWRate, true);
        txtWRate->setToolTip(unreadable);
        // Only user edits clear the word field's red; the hourly field is cleared by
        // txtHourlyRateChange on every change.
        connect(txtWRate, &QLineEdit::textEdited, this, [this] { markUnreadable(txtWRate, false); });
    }
    // Connected only after the initial setText calls, so filling the fields neither runs the
    // handler nor clears the unreadable marks.
    connect(txtHourlyRate, &QLineEdit::textChanged, this, &TfrmBudget::txtHourlyRateChange);
    connect(txtWRate, &QLineEdit::textChanged, this, &TfrmBudget::txtHourlyRateChange);
}

BudgetRates TfrmBudget::rates() const {
    BudgetRates rates;
    rates.hourRate = m_hourRate;
    rates.wordRate = m_wordRate;
    return rates;
}

// If the hourly rate does not read, its field turns red and nothing else changes. An empty word
// field is skipped, keeping m_wordRate and its cost. A word rate that does not read reddens the
// hourly field and returns after m_hourRate already took the new value, leaving Total Cost
// unchanged.
void TfrmBudget::txtHourlyRateChange() {
    markUnreadable(txtHourlyRate, false);
    // Values read before a text that does not stay in effect.
    const std::optional<float> hourly = ReadRate(txtHourlyRate->text());
    if (!hourly) return markUnreadable(txtHourlyRate, true);
    m_hourRate = *hourly;
    if (!txtWRate->text().isEmpty()) {
        const std::optional<float> perWords = ReadRate(txtWRate->text());
        if (!perWords) return markUnreadable(txtHourlyRate, true);
        m_wordRate = *perWords;
        txtTotalWCost->setText(money(float(m_words) / 1000 * m_wordRate));
    }
    txtTotalCost->setText(money(m_hourRate * m_hours));
}

void TfrmBudget::SpeedButton1Click(QToolButton* sender) {
    // Checking the sender again keeps it down whatever its own toggle did.
    Notebook1->setCurrentIndex(sender->property("Tag").toInt());
    sender->setChecked(true);
}

} // namespace tamsel
