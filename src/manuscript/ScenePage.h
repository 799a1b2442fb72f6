#pragma once

#include "core/Clock.h"
#include "document/SceneRecord.h"

#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace tamsel {

class DayDateEdit;
class RichEdit;

// A pair of radio buttons in a captioned box that reads and sets a 0/1 index.
class RadioGroup : public QWidget {
    Q_OBJECT
  public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QList<QRadioButton*> buttons;

  private:
    QButtonGroup* m_group;
};

// The Scene page: the scene text on the "Content" tab and every scene property on the
// "Properties" tab, chosen through a fixed tree of property pages.
class TScenePage : public QWidget {
    Q_OBJECT
  public:
    // clock gives a new Scene's default dates.
    explicit TScenePage(const Clock& clock = SystemClock(), QWidget* parent = nullptr);

    // The reset values of a Scene about to be shown; the content editor's plain-text mode is
    // set to dataScene before anything is loaded.
    void resetPage(bool dataScene);
    void fill(const SceneRecord& record);
    // Everything but the statistics, which the caller adds; values the user left alone are
    // the record's as filled, even where a control shows them differently.
    SceneRecord toRecord() const;
    // The character choices of the viewpoint box and the "all characters" list.
    void setCharacterChoices(const QStringList& shortNames);
    // Opens the tag editor on the scene's tag field; the window provides it.
    std::function<void(QLineEdit*)> editTags;
    void btntxtTagsButtonClick();
    QStringList charactersInScene() const;
    void setCharactersInScene(const QStringList& names);
    // Places the statistics header under the scene text.
    void setStatsHeader(QWidget* header);

    QToolButton *SpeedButton6, *SpeedButton7;
    QButtonGroup* pageButtons;
    QTabWidget* pcScene;
    RichEdit* reEdit;
    QTreeWidget* tvScene_Prop;
    QStackedWidget* nbScene_Properties;
    // Details
    QComboBox* cboSceneStatus;
    QComboBox* cboViewpoint;
    QLineEdit* btntxtTags;
    QToolButton* btnTags;
    RadioGroup* rdoSceneType;
    RadioGroup* rdoImportance;
    // Timeline
    DayDateEdit* txtStartDate;
    DayDateEdit* txtEndDate;
    QLineEdit* txtStartTime;
    QLineEdit* txtEndTime;
    // Ratings
    std::array<QScrollBar*, 4> sbRatings;
    QScrollBar *sbRating01, *sbRating02, *sbRating03, *sbRating04;
    // Lists
    QListWidget* lbThreads;
    QListWidget* lbItemsInScene;
    QListWidget* lbItemsOut;
    QListWidget* lbLocationsInScenes;
    QListWidget* lbLocationsOut;
    QListWidget* lbCharactersInScene;
    QListWidget* lbCharOut;
    // Goals
    QLineEdit* txtGoalOne;   // "Goal"
    QLineEdit* txtGoalTwo;   // "Conflict"
    QLineEdit* txtGoalThree; // "Outcome"
    RichEdit* reNotes;

    void SpeedButton6Click(int tag);
    void tvScene_PropClick();

  signals:
    // The scene page's tab changed: the scene timer runs only on the "Content" tab.
    void pcSceneChange(int index);

  private:
    QWidget* buildContentTab();
    QWidget* buildPropertiesTab();
    QWidget* buildDetailsPage();
    QWidget* buildTimelinePage();
    QWidget* buildRatingsPage();
    QWidget* buildListPage(const char* inName, const char* outName, QListWidget*& in, QListWidget*& out,
                           const QString& inCaption, const QString& outCaption);
    QWidget* buildGoalsPage();
    QWidget* buildVersioningPage();

    // What the controls hold now.
    SceneRecord shownValues() const;

    const Clock& m_clock;
    QVBoxLayout* m_contentLayout = nullptr;
    SceneRecord m_record; // as filled (or reset)
    SceneRecord m_shown;  // the controls' values right after
};

QStringList ListLines(const QListWidget* list);
void SetListLines(QListWidget* list, const QStringList& lines);

} // namespace tamsel
