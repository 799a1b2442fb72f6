/*
 * Tests BarChart, which keeps a list of labelled, coloured bars and draws them as one stacked bar
 * series over a category axis and a value axis. The helpers read back the series, the axes and the
 * category strings. drawnBars rebuilds what is drawn at each position by requiring at most one bar
 * set to be non-zero there. The tests cover colour grouping and clear, repeated labels, thinning
 * of crowded labels, value-axis ranges and ticks, and the pixel colours of a rendered chart.
 */
#include "platform/BarChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>

using namespace tamsel;

namespace {

QStackedBarSeries* seriesOf(const BarChart& chart) {
    // With no series, value(0) yields null, and qobject_cast of null is null.
    return qobject_cast<QStackedBarSeries*>(chart.chart()->series().value(0));
}

QValueAxis* valueAxisOf(const BarChart& chart) {
    return qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).value(0));
}

QStringList categoriesOf(const BarChart& chart) {
    return qobject_cast<QBarCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0))->categories();
}

// What the drawn series holds at each position: the colour of the one set with a bar there
// and its value; "mixed" when more than one set has a bar at the position.
QList<std::pair<QColor, qreal>> drawnBars(const BarChart& chart) {
    QList<std::pair<QColor, qreal>> out;
    const QList<QBarSet*> sets = seriesOf(chart)->barSets();
    // Every set is expected to hold the same count as the first; with no sets there are no
    // positions.
    const int n = sets.isEmpty() ? 0 : int(sets.first()->count());
    for (int i = 0; i < n; ++i) {
        // Transparent with value 0 marks a position where no set has a bar.
        std::pair<QColor, qreal> bar{Qt::transparent, 0};
        for (QBarSet* set : sets) {
            // (black, -1) flags sets of unequal length and (black, -2) flags two sets both
            // non-zero at one position; both make the comparison fail.
            if (set->count() != n) return {{Qt::black, -1}};
            if (set->at(i) == 0) continue;
            if (bar.first != Qt::transparent) return {{Qt::black, -2}};
            bar = {set->color(), set->at(i)};
        }
        out.append(bar);
    }
    return out;
}

// Value labels are found as visible simple text items among the chart's child items.
QStringList visibleValueTexts(const BarChart& chart) {
    QStringList out;
    for (QGraphicsItem* item : chart.chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            out << text->text();
    return out;
}

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 128, 0);

} // namespace

class TestBarChart : public QObject {
    Q_OBJECT
  private slots:
    void barsKeepTheirColoursAndPositions();
    void repeatedLabelsKeepPositions();
    void crowdedLabelsAreThinned();
    void valueAxis_data();
    void valueAxis();
    void drawsEachBarInItsColour();
};

void TestBarChart::barsKeepTheirColoursAndPositions() {
    BarChart chart;
    chart.addBar("1", 10, kRed);
    chart.addBar("2", 20, kBlue);
    chart.addBar("3", 30, kRed);
    // A zero-valued bar still takes category "4", but no set is non-zero there, so drawnBars
    // reports transparent 0.
    chart.addBar("4", 0, kBlue);

    QCOMPARE(chart.bars().size(), 4);
    QCOMPARE(categoriesOf(chart), (QStringList{"1", "2", "3", "4"}));
    // Red and blue bars share one set per colour, so four bars need two sets.
    QCOMPARE(seriesOf(chart)->count(), 2); // one set per colour
    const QList<std::pair<QColor, qreal>> expected{{kRed, 10}, {kBlue, 20}, {kRed, 30}, {Qt::transparent, 0}};
    QCOMPARE(drawnBars(chart), expected);

    // After clear the next bar starts again at position 0 with a single category.
    chart.clear();
    QVERIFY(chart.bars().isEmpty());
    QVERIFY(categoriesOf(chart).isEmpty());
    QCOMPARE(seriesOf(chart)->count(), 0);

    chart.addBar("1", 5, kGreen);
    QCOMPARE(drawnBars(chart), (QList<std::pair<QColor, qreal>>{{kGreen, 5}}));
    QCOMPARE(categoriesOf(chart), QStringList{"1"});
}

void TestBarChart::repeatedLabelsKeepPositions() {
    // Character names or days may repeat; every bar still gets its own place.
    BarChart chart;
    chart.addBar("Ann", 3, kBlue);
    chart.addBar("Ann", 4, kBlue);
    // QBarCategoryAxis keeps distinct strings, yet four categories must come out for repeated and
    // empty labels.
    chart.addBar("", 5, kBlue);
    chart.addBar("", 6, kBlue);
    QCOMPARE(categoriesOf(chart).size(), 4);
    QCOMPARE(drawnBars(chart).size(), 4);
    QCOMPARE(chart.bars()[1].label, QStringLiteral("Ann"));
}

void TestBarChart::crowdedLabelsAreThinned() {
    // A year of daily counts in a small chart: upright labels on some bars, no value labels.
    BarChart chart;
    chart.resize(400, 300);
    // Values cycle through 0 to 39, so some days are zero-height.
    for (int i = 0; i < 365; ++i)
        chart.addBar(QStringLiteral("Day %1").arg(i + 1), i % 40, kBlue);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const auto shownLabels = [&] {
        QStringList shown;
        // A category made only of zero-width spaces counts as a hidden label, while the axis still
        // holds all 365 distinct entries.
        for (QString c : categoriesOf(chart))
            if (!c.remove(QChar(0x200B)).isEmpty()) shown << c;
        return shown;
    };
    // QTRY waits because the thinning may happen only after the exposed window is laid out.
    QTRY_VERIFY(shownLabels().size() < 100);
    QCOMPARE(categoriesOf(chart).size(), 365);
    QVERIFY(shownLabels().size() > 10);
    QCOMPARE(shownLabels().first(), QStringLiteral("Day 1"));
    QVERIFY(visibleValueTexts(chart).isEmpty());
}

void TestBarChart::valueAxis_data() {
    QTest::addColumn<QList<qint64>>("values");
    QTest::newRow("no bars") << QList<qint64>{};
    QTest::newRow("all zero") << QList<qint64>{0, 0};
    QTest::newRow("small counts") << QList<qint64>{1, 3, 2};
    QTest::newRow("scene lengths") << QList<qint64>{1000, 2000, 3500};
    QTest::newRow("exact step") << QList<qint64>{4000};
    QTest::newRow("large") << QList<qint64>{123456789};
    // A negative bar forces the axis minimum below zero.
    QTest::newRow("words deleted on a day") << QList<qint64>{-250, 1200};
}

void TestBarChart::valueAxis() {
    QFETCH(QList<qint64>, values);
    BarChart chart;
    for (qint64 v : values)
        chart.addBar(QString::number(v), v, kBlue);
    const QValueAxis* axis = valueAxisOf(chart);
    // Starting low and high at 0 requires the axis range to include 0 even when every value has
    // one sign.
    qint64 low = 0, high = 0;
    for (qint64 v : values) {
        low = qMin(low, v);
        high = qMax(high, v);
    }
    QVERIFY(axis->max() > 0);
    QVERIFY(axis->max() > high); // room above the longest bar for its value
    QVERIFY(axis->min() <= low);
    // A negative low needs room below it; for low 0 the minimum may sit on 0.
    QVERIFY(axis->min() < low || low == 0);
    // Whole-number ticks: the span divides evenly into the tick steps.
    const qreal step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    QVERIFY2(step >= 1 && step == std::floor(step), qPrintable(QString::number(step)));
    QVERIFY(axis->tickCount() >= 3 && axis->tickCount() <= 12);
}

void TestBarChart::drawsEachBarInItsColour() {
    BarChart chart;
    chart.resize(480, 320);
    chart.addBar("1", 1000, kBlue);
    chart.addBar("2", 2000, kRed);
    chart.addBar("3", 3500, kGreen);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    const QImage image = chart.grab().toImage();
    // The corner pixel checks a white background, so the bar colours below are not blended.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    const QColor colours[] = {kBlue, kRed, kGreen};
    for (int i = 0; i < 3; ++i) {
        const qint64 value = chart.bars()[i].value;
        // Mapping (index, value / 2) through the series gives a point in the middle of each bar to
        // sample its colour.
        const QPointF middle = chart.chart()->mapToPosition(QPointF(i, value / 2.0), seriesOf(chart));
        QCOMPARE(image.pixelColor(middle.toPoint()), colours[i]);
    }
    // The value labels show thousands separators.
    QCOMPARE(visibleValueTexts(chart), (QStringList{"1,000", "2,000", "3,500"}));
}

QTEST_MAIN(TestBarChart)
#include "tst_bar_chart.moc"
