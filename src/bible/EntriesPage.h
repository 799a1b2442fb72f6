#pragma once

// The Locations and the Items sections: a list of entries, added, edited and deleted through
// the location or item editor. Both sections behave alike; a Kind says which one this is.

#include "bible/uEntryDialog.h"
#include "document/ProjectDocument.h"

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tamsel {

class CommandRegistry;
class ProjectSession;

class TBibleEntriesPage : public QWidget {
    Q_OBJECT
  public:
    struct Kind {
        QString prefix; // record names: prefix + number
        ProjectDocument::Counter counter;
        const char *page, *toolBar, *list, *add, *del, *edit, *wip;
        std::function<std::unique_ptr<TBibleEntryDialog>(QWidget*)> dialog;
    };
    static Kind locations();
    static Kind items();

    TBibleEntriesPage(Kind kind, ProjectSession& session, CommandRegistry& commands, const QIcon& rowIcon,
                      QWidget* parent = nullptr);

    QToolBar* toolBar;
    QTreeWidget* list; // columns "Name", "Used In" and an untitled one

    // How the editor is shown (tests replace it).
    std::function<int(TBibleEntryDialog&)> runEditor = [](TBibleEntryDialog& editor) {
        return editor.exec();
    };

    void LoadEntryRows();
    void addClick();
    void editClick();
    void deleteClick();
    void wipClick();

  private:
    void addRow(qint32 number, const QString& name);

    Kind m_kind;
    ProjectSession& m_session;
    QIcon m_rowIcon;
};

} // namespace tamsel
