#pragma once

// Where the writer starts an export: the manuscript tree's "Export To..." submenu (one entry
// per format, for the selected Part, Chapter or Scene), the Export ribbon tab's groups (By
// Project, By Part, By Chapter, By Scene) and the general "Export..." command. Each opens the
// export dialog for its scope.

#include "export/Manuscript.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <optional>

class QMenu;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace tamsel {

class WindowServices;

class ExportCommands : public QObject {
    Q_OBJECT
  public:
    // tvProject: the manuscript tree, whose selection is what "By Part" and the like export.
    ExportCommands(WindowServices& services, QTreeWidget* tvProject, QObject* parent = nullptr);

    // The Export ribbon tab's page.
    QWidget* buildRibbonPage(QWidget* parent);
    // The submenu of the tree's pop-up menu.
    QMenu* mnuExportTo() const { return m_menu; }

    // The scope of the selected node and the kind asked for: its Part, its Chapter or itself;
    // nullopt when the selection has none of that kind.
    std::optional<ExportScope> selectedScope(ExportScope::Kind kind) const;
    // The selected node's own scope (the whole project when nothing is selected).
    ExportScope selectionScope() const;

  private:
    void updateEnabled();

    WindowServices& m_services;
    QTreeWidget* m_tree;
    QMenu* m_menu;
    QList<QPointer<QAction>> m_ribbonActions; // By Project, By Part, By Chapter, By Scene
};

} // namespace tamsel
