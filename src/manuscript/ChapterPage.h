#pragma once

#include "document/ChapterRecord.h"
#include "manuscript/ReportHost.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace tamsel {

class RichEdit;

// The Chapter page: notes and plan beside report, warnings, charts and export options, with a
// splitter that shows the Chapter's colour code.
class TChapterPage : public QWidget {
    Q_OBJECT
  public:
    explicit TChapterPage(QWidget* parent = nullptr);

    void resetPage();
    void fill(const ChapterRecord& record);
    // Values the user left alone are the record's as filled.
    ChapterRecord toRecord() const;
    // The report list (lvScene) and the chart notebook's pages (five).
    ReportHost& reportHost() { return m_reportHost; }
    // The splitter takes the colour of a colour-coded Chapter's tree image (7–14), the window
    // background otherwise.
    void colourSplitter(int imageIndex);
    static QColor splitterColour(int imageIndex);

    QLineEdit* txtChapterTitle;
    QToolButton *SpeedButton1, *SpeedButton2;
    QButtonGroup* pageButtons;
    QStackedWidget* nbChapter;
    RichEdit* reChapterNotes;
    RichEdit* reChapterPlan;
    QSplitter* Splitter5;
    QTabWidget* pcChapterView;
    QTreeWidget* lvScene;
    QListWidget* chkChapWarnings;
    QComboBox* cboChapChartSelector;
    QStackedWidget* nbChapterCharts;
    QCheckBox* chkChapExportUseTitle;
    QCheckBox* chkChapExportUsePart;

    void SpeedButton1Click(int tag);

  signals:
    void editorChosen(RichEdit* editor);

  private:
    ChapterRecord shownValues() const;
    ReportHost m_reportHost;
    ChapterRecord m_record, m_shown; // as filled (or reset), and the controls' values right after
};

} // namespace tamsel
