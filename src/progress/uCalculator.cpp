/*
 * Evaluates arithmetic typed by the writer with a small recursive-descent Parser and shows the
 * result live in a dialog. EvaluateExpression runs one Parser over the text. The dialog
 * re-evaluates on each edit, shows the value to two decimals or a message, and enables the OK
 * button only while the text reads; value() evaluates the current text again rather than keeping a
 * result.
 */
#include "progress/uCalculator.h"

#include "platform/DialogButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace tamsel {

namespace {
// Recursive descent over: sum := product (("+"|"-") product)*; product := factor (("*"|"/")
// factor)*; factor := "-" factor | "(" sum ")" | number. The depth is bounded so that a line of
// brackets cannot exhaust the stack.
class Parser {
  public:
    explicit Parser(const QString& text) : m_text(text) {}

    std::optional<double> parse() {
        const std::optional<double> result = sum();
        skipSpaces();
        // The whole text must be used: "2 3" reads 2 and stops short of the end, so it fails; a
        // result that overflows to infinity fails too.
        if (!result || m_pos != m_text.size() || !std::isfinite(*result)) return std::nullopt;
        return result;
    }

  private:
    static constexpr int kMaxDepth = 64;

    void skipSpaces() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool take(QChar c) {
        skipSpaces();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    std::optional<double> sum() { return chain(false); }
    // A run of sums (products false) or of products joined by their two operators.
    std::optional<double> chain(bool products) {
        // Subtraction and division share the loop with their partners and joined tells which was
        // taken, worked left to right: "8 / 2 * 3" gives (8 / 2) * 3 = 12.
        const QChar join = QLatin1Char(products ? '*' : '+'), inverse = QLatin1Char(products ? '/' : '-');
        std::optional<double> left = products ? factor() : chain(true);
        while (left) {
            const bool joined = take(join);
            if (!joined && !take(inverse)) break;
            const std::optional<double> right = products ? factor() : chain(true);
            // Division by zero is refused here instead of giving an infinity, so "1 / (2 - 2)"
            // gives none.
            if (!right || (products && !joined && *right == 0)) return std::nullopt;
            if (products)
                left = joined ? *left * *right : *left / *right;
            else
                left = joined ? *left + *right : *left - *right;
        }
        return left;
    }
    std::optional<double> factor() {
        // Only factor counts depth, and every bracket and leading minus passes through it, so a
        // 65th nested level fails; the counter is lowered again on every path, failed or not.
        if (++m_depth > kMaxDepth) return std::nullopt;
        std::optional<double> result;
        if (take(QLatin1Char('-'))) {
            result = factor();
            if (result) result = -*result;
        } else if (take(QLatin1Char('('))) {
            result = sum();
            if (!take(QLatin1Char(')'))) result = std::nullopt;
        } else {
            result = number();
        }
        --m_depth;
        return result;
    }
    std::optional<double> number() {
        skipSpaces();
        const qsizetype start = m_pos;
        const QChar decimal = QLocale().decimalPoint().at(0);
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.') || m_text[m_pos] == decimal))
            ++m_pos;
        QString digits = m_text.mid(start, m_pos - start);
        digits.replace(decimal, QLatin1Char('.'));
        bool ok = false;
        const double value = digits.toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};
} // namespace

std::optional<double> EvaluateExpression(const QString& text) {
    return Parser(text).parse();
}

TfrmCalculator::TfrmCalculator(double value, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(tr("Calculator"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(tr("Type a sum, for example 1500 * 30 or (80000 - 12500) / 2:"), this);
    layout->addWidget(hint);
    // The preset is written with up to 15 significant digits in the user's locale.
    edtExpression = new QLineEdit(QLocale().toString(value, 'g', 15), this);
    edtExpression->setObjectName(QStringLiteral("edtExpression"));
    edtExpression->setMinimumWidth(300);
    layout->addWidget(edtExpression);
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    QFont bold = lblResult->font();
    bold.setBold(true);
    lblResult->setFont(bold);
    layout->addWidget(lblResult);
    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);
    connect(edtExpression, &QLineEdit::textChanged, this, &TfrmCalculator::edtExpressionChange);
    // Called once directly so the label and OK button match the preset before any edit.
    edtExpressionChange();
}

std::optional<double> TfrmCalculator::value() const {
    return EvaluateExpression(edtExpression->text());
}

void TfrmCalculator::edtExpressionChange() {
    const std::optional<double> result = value();
    lblResult->setText(result ? QStringLiteral("= ") + QLocale().toString(*result, 'f', 2)
                              : tr("Not a sum that can be worked out"));
    BitBtn1->setEnabled(result.has_value());
}

} // namespace tamsel
