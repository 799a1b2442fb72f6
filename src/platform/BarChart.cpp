/*
 * Draws a stacked-bar chart of labelled whole-number values, one bar for each addBar call, with
 * one bar set for each distinct colour. addBar keeps the bar list, the sets, the category axis and
 * a value label per bar in step, and then resizes the value axis. Each change to the plot area
 * queues one placement pass. That pass places the value labels at their bars' ends and turns or
 * thins the category labels so they fit. clear resets all of these together.
 */
#include "platform/BarChart.h"

#include "core/TextUtils.h"

#include <cmath>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QSet>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace tamsel {

namespace {

const QColor kText(0x33, 0x33, 0x33);
const QColor kAxisLine(0x99, 0x99, 0x99);
const QColor kGrid(0xe3, 0xe3, 0xe3);

// A value axis of whole numbers: about five steps of 1, 2 or 5 times a power of ten, with a
// step of room beyond the longest bar for its value label.
struct ValueRange {
    qint64 bottom = 0;
    qint64 top = 5;
    qint64 step = 1;
};

// Widens low and high to include zero and aims for five steps. The magnitude is the largest power
// of ten, at least 1, not above a fifth of the span; the step is the first of 1, 2, 5 or 10 times
// it that covers that fifth. Each end is then rounded a full step past the data. For 0..1234, raw
// is 246.8, the magnitude 100 and the step 500, so the top is (2+1)*500 = 1500; 0..1000 gives step
// 200 and top 1200.
ValueRange niceRange(qint64 low, qint64 high) {
    low = qMin<qint64>(low, 0);
    high = qMax<qint64>(high, 0);
    if (low == 0 && high == 0) return {};
    const double raw = double(high - low) / 5.0;
    qint64 magnitude = 1;
    while (double(magnitude) * 10 <= raw)
        magnitude *= 10;
    qint64 step = magnitude;
    for (qint64 factor : {1, 2, 5, 10}) {
        step = factor * magnitude;
        if (double(step) >= raw) break;
    }
    ValueRange r;
    r.step = step;
    r.top = high > 0 ? (high / step + 1) * step : 0;
    // For low -30 the step is 10, so the bottom is -(3+1)*10 = -40.
    r.bottom = low < 0 ? -((-low) / step + 1) * step : 0;
    return r;
}

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundPen(Qt::NoPen);
    m_chart->setBackgroundRoundness(0);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->setMargins(QMargins(6, 14, 10, 4));
    m_chart->legend()->hide();
    // Value ticks grouped in thousands, as every count the user sees.
    m_chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_chart->setLocalizeNumbers(true);

    m_series = new QStackedBarSeries;
    m_series->setBarWidth(0.7);
    m_chart->addSeries(m_series);

    m_labelAxis = new QBarCategoryAxis;
    m_valueAxis = new QValueAxis;
    m_valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_valueAxis->setMinorTickCount(0);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(m_labelAxis), static_cast<QAbstractAxis*>(m_valueAxis)}) {
        axis->setLabelsColor(kText);
        axis->setLinePenColor(kAxisLine);
        axis->setGridLineColor(kGrid);
        axis->setTitleBrush(kText);
    }
    m_labelAxis->setGridLineVisible(false);
    m_labelAxis->setTruncateLabels(false);
    m_chart->addAxis(m_labelAxis, Qt::AlignBottom);
    m_chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_series->attachAxis(m_labelAxis);
    m_series->attachAxis(m_valueAxis);

    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(Qt::white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setMinimumSize(160, 120);

    // Any move of the plot area, such as a resize or axis labels taking more room, queues another
    // placement of the value labels.
    connect(m_chart, &QChart::plotAreaChanged, this, &BarChart::requestPlacement);
    updateValueRange();
}

BarChart::~BarChart() = default;

void BarChart::clear() {
    m_series->clear();
    m_sets.clear();
    m_labelAxis->clear();
    m_labelUses.clear();
    m_categories.clear();
    qDeleteAll(m_valueLabels);
    m_valueLabels.clear();
    m_bars.clear();
    m_labelStep = 1;
    updateValueRange();
}

// Finds the set for a colour by its rgba value, or makes one. A new set is padded with a zero for
// each existing bar so every set keeps one entry per bar. Its hover tooltip looks up the hovered
// bar in m_bars by index.
QBarSet* BarChart::setFor(const QColor& colour) {
    for (const auto& [rgb, set] : m_sets)
        if (rgb == colour.rgba()) return set;
    auto* set = new QBarSet(colour.name());
    set->setColor(colour);
    set->setBorderColor(colour);
    for (qsizetype i = 0; i < m_bars.size(); ++i)
        set->append(0);
    connect(set, &QBarSet::hovered, this, [this](bool inside, int index) {
        if (!inside || index < 0 || index >= m_bars.size()) return QToolTip::hideText();
        const Bar& bar = m_bars[index];
        QToolTip::showText(QCursor::pos(), bar.label + QStringLiteral(": ") + GroupThousands(bar.value),
                           this);
    });
    m_series->append(set);
    m_sets.append({colour.rgba(), set});
    return set;
}

void BarChart::addBar(const QString& label, qint64 value, const QColor& colour) {
    QBarSet* target = setFor(colour);
    m_bars.append({label, value, colour});
    // Every set gets one entry for the new bar: the value in this colour's set and zero in all
    // others. In the stacked series, each bar therefore shows as one coloured segment.
    for (const auto& [rgb, set] : m_sets)
        set->append(set == target ? qreal(value) : 0.0);

    m_labelAxis->append(categoryText(m_bars.size() - 1));

    auto* valueLabel = new QGraphicsSimpleTextItem(GroupThousands(value), m_chart);
    valueLabel->setBrush(kText);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    valueLabel->setFont(f);
    valueLabel->setZValue(10);
    m_valueLabels.append(valueLabel);
    updateValueRange();
}

// With step 1, three bars labelled Ch become Ch, then Ch with one zero-width space, then Ch with
// two. With step 2, the odd bars get empty text made unique the same way. The while loop handles a
// label that already equals a suffixed form by adding spaces until the category is new.
QString BarChart::categoryText(qsizetype index) {
    // Categories must be unique: a repeated label gets as many invisible zero-width spaces as
    // it was used before.
    const QString text = index % m_labelStep == 0 ? m_bars[index].label : QString();
    int& uses = m_labelUses[text];
    QString category = text + QString(uses++, QChar(0x200B));
    while (m_categories.contains(category))
        category.append(QChar(0x200B));
    m_categories.insert(category);
    return category;
}

void BarChart::setAxisTitles(const QString& labels, const QString& values) {
    m_labelAxis->setTitleText(labels);
    m_valueAxis->setTitleText(values);
    m_labelAxis->setTitleVisible(!labels.isEmpty());
    m_valueAxis->setTitleVisible(!values.isEmpty());
}

void BarChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeValueLabels();
}

void BarChart::requestPlacement() {
    // Once after a run of changes (a report adds its bars one by one), and only when seen.
    if (m_placementPending || !isVisible()) return;
    m_placementPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before placing, so a change made during placement can queue a
            // further pass.
            m_placementPending = false;
            placeValueLabels();
        },
        Qt::QueuedConnection);
}

void BarChart::updateValueRange() {
    qint64 low = 0, high = 0;
    for (const Bar& b : m_bars) {
        low = qMin(low, b.value);
        high = qMax(high, b.value);
    }
    const ValueRange r = niceRange(low, high);
    m_valueAxis->setRange(qreal(r.bottom), qreal(r.top));
    m_valueAxis->setTickCount(int((r.top - r.bottom) / r.step) + 1);
    requestPlacement();
}

void BarChart::placeValueLabels() {
    // Moving the labels can turn the axis labels, which changes the plot area again.
    if (m_placing || !isVisible()) return;
    m_placing = true;
    const QRectF plot = m_chart->plotArea();
    const qsizetype n = m_bars.size();
    // The pitch is the plot width per bar; 600 pixels over 12 bars gives 50.
    const qreal pitch = n > 0 ? plot.width() / qreal(n) : plot.width();

    qreal widestValue = 0;
    for (const QGraphicsSimpleTextItem* l : std::as_const(m_valueLabels))
        widestValue = qMax(widestValue, l->boundingRect().width());
    // Value labels show all or none: if one label needs more than 95% of the pitch, all are
    // hidden.
    const bool valuesFit = widestValue <= pitch * 0.95;

    if (n > 0 && plot.width() > 0) fitBarLabels(pitch);

    for (qsizetype i = 0; i < n; ++i) {
        QGraphicsSimpleTextItem* label = m_valueLabels[i];
        label->setVisible(valuesFit && plot.isValid());
        if (!label->isVisible()) continue;
        const qint64 value = m_bars[i].value;
        const QPointF end = m_chart->mapToPosition(QPointF(qreal(i), qreal(value)), m_series);
        const QRectF box = label->boundingRect();
        // Because each bar has only one nonzero segment, mapToPosition gives that bar's end. A
        // positive value's label sits 2 pixels above it, and a negative value's label 2 pixels
        // below.
        const qreal y = value < 0 ? end.y() + 2 : end.y() - box.height() - 2;
        label->setPos(end.x() - box.width() / 2, y);
    }
    m_placing = false;
}

void BarChart::fitBarLabels(qreal pitch) {
    // Labels that do not fit side by side are turned upright; when even upright ones would
    // overlap, only every step-th bar keeps its label (the tooltip names every bar).
    const QFontMetricsF fm(m_labelAxis->labelsFont());
    qreal widest = 0;
    for (const Bar& b : std::as_const(m_bars))
        widest = qMax(widest, fm.horizontalAdvance(b.label));
    // A label font 15 pixels high with a pitch of 10 gives step ceil(1.95) = 2, so every second
    // bar keeps its label. Labels that fit lying flat keep step 1.
    const bool upright = widest > pitch * 0.9;
    const int angle = upright ? -90 : 0;
    if (m_labelAxis->labelsAngle() != angle) m_labelAxis->setLabelsAngle(angle);
    const int step = upright ? qMax(1, int(std::ceil(fm.height() * 1.3 / pitch))) : 1;
    // If the step is unchanged, the categories stay as they are, although the angle may have
    // changed above. A new step restarts the uniqueness suffixes and replaces all categories at
    // once.
    if (step == m_labelStep) return;
    m_labelStep = step;
    m_labelUses.clear();
    m_categories.clear();
    QStringList categories;
    for (qsizetype i = 0; i < m_bars.size(); ++i)
        categories.append(categoryText(i));
    m_labelAxis->setCategories(categories);
}

} // namespace tamsel
