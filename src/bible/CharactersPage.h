#pragma once

// The Characters section: the list of characters with their usage figures, the usage chart,
// and adding, editing and deleting characters through the character editor.

#include "bible/uChar.h"

#include <QIcon>
#include <QWidget>
#include <functional>

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tamsel {

class BarChart;
class CommandRegistry;
class ProjectSession;

class TCharactersPage : public QWidget {
    Q_OBJECT
  public:
    enum Column {
        ShortName,
        FullName,
        Alternates,
        Notes,
        Tags,
        UsedIn,
        WordCount,
        ViewpointScenes,
        VPWordCount
    };

    // rowIcon: the picture of every row.
    TCharactersPage(ProjectSession& session, CommandRegistry& commands, const QIcon& rowIcon,
                    QWidget* parent = nullptr);

    QToolBar* ToolBar12;
    QTreeWidget* lvChars;
    BarChart* bcCharUse;

    // What the character editor gets, and how it is shown (tests replace both).
    std::function<CharEditorServices()> editorServices = [] { return CharEditorServices::installed(); };
    std::function<int(TfrmChar&)> runEditor = [](TfrmChar& editor) { return editor.exec(); };

    // The rows of the open project's characters, in number order.
    void LoadCharacterRows();
    void btnAddCharClick();
    void btnDelCharClick();
    void lvCharsDblClick();
    void ToolButton86Click();
    void RefreshCharacterUsage();

    // The short names in list order: the Scene page's character choices.
    QStringList shortNames() const;

  private:
    QTreeWidgetItem* addRow(qint32 number, const CharacterRecord& record);
    void setRowTexts(QTreeWidgetItem* row, const CharacterRecord& record);

    ProjectSession& m_session;
    QIcon m_rowIcon;
};

} // namespace tamsel
