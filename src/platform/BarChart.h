#pragma once

// BarChart: the flat bar-chart panel of the reports, the character usage and the daily log.
// One bar per added value, each in its own colour, on white: the bar's label centred under it,
// its value above it, a value axis with whole-number ticks on the left. Nothing is drawn in
// depth and nothing is animated.
//
// Qt Charts gives a bar series one colour per bar set, so bars of the same colour share one
// set of a stacked series, holding 0 at the positions of the other colours' bars.

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

namespace tamsel {

class BarChart : public QWidget {
    Q_OBJECT
  public:
    struct Bar {
        QString label;
        qint64 value = 0;
        QColor colour;
    };

    explicit BarChart(QWidget* parent = nullptr);
    ~BarChart() override;

    void clear();
    void addBar(const QString& label, qint64 value, const QColor& colour);
    // Captions of the label axis (under the bars) and of the value axis; empty for none.
    void setAxisTitles(const QString& labels, const QString& values);

    const QList<Bar>& bars() const { return m_bars; }
    // The drawn chart, for inspection.
    QChart* chart() const { return m_chart; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QBarSet* setFor(const QColor& colour);
    void updateValueRange();
    void placeValueLabels();
    void fitBarLabels(qreal pitch);
    QString categoryText(qsizetype index);
    void requestPlacement();

    QList<Bar> m_bars;
    QList<QPair<QRgb, QBarSet*>> m_sets;
    QList<QGraphicsSimpleTextItem*> m_valueLabels;
    QChart* m_chart;
    QChartView* m_view;
    QStackedBarSeries* m_series;
    QBarCategoryAxis* m_labelAxis;
    QValueAxis* m_valueAxis;
    QHash<QString, int> m_labelUses;
    QSet<QString> m_categories;
    int m_labelStep = 1; // every how many bars a label is shown
    bool m_placing = false;
    bool m_placementPending = false;
};

} // namespace tamsel
