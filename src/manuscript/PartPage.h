#pragma once

#include "document/PartRecord.h"
#include "manuscript/ReportHost.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace tamsel {

class RichEdit;

// The Part page: notes, plan and colour key on the left; report, charts and export options on
// the right.
class TPartPage : public QWidget {
    Q_OBJECT
  public:
    explicit TPartPage(QWidget* parent = nullptr);

    // Back to the reset values: first tab, notes page, empty editors, report and key, export
    // boxes checked.
    void resetPage();
    void fill(const PartRecord& record);
    // Values the user left alone are the record's as filled.
    PartRecord toRecord() const;
    // The report list (lvChapters) and the chart notebook's pages (two).
    ReportHost& reportHost() { return m_reportHost; }

    QLineEdit* txtPartTitle;
    QToolButton *SpeedButton3, *SpeedButton4, *SpeedButton5;
    QButtonGroup* pageButtons;
    QStackedWidget* nbPart;
    RichEdit* rePartNotes;
    RichEdit* rePartPlan;
    // In the record's order: Red, Green, Blue, Yellow, Orange, Pink, Cyan, Purple.
    std::array<QLineEdit*, 8> colourFields;
    QLineEdit *txtPartRed, *txtPartGreen, *txtPartBlue, *txtPartYellow, *txtPartOrange, *txtPartPink,
        *txtPartCyan, *txtPartPurple;
    QTabWidget* pcPartView;
    QTreeWidget* lvChapters;
    QComboBox* cboPartChartSelector;
    QStackedWidget* nbPartCharts;
    QCheckBox* chkPartExportUseTitle;
    QCheckBox* chkPartExportUsePart;

  signals:
    // A notes or plan page button: the editor that becomes active.
    void editorChosen(RichEdit* editor);

  public:
    void SpeedButton3Click(int tag);

  private:
    PartRecord shownValues() const;
    ReportHost m_reportHost;
    PartRecord m_record, m_shown; // as filled (or reset), and the controls' values right after
};

} // namespace tamsel
