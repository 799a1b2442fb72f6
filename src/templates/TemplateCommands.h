#pragma once

// The templates subsystem in the main window: the New command and its selector, the save
// pop-up, the quick tools, boilerplate and variables menus of the Tools page. The window
// creates one and gives it what only the window knows through Host.

#include "document/ProjectSettings.h"
#include "templates/Placeholders.h"
#include "templates/uNewWizard.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QMenu;
class QToolButton;
class QWidget;

namespace tamsel {

class WindowServices;

class TemplateCommands : public QObject {
    Q_OBJECT
  public:
    struct Host {
        // Offers to save the open project before it is replaced; false when the writer cancelled.
        std::function<bool()> askSaveFirst;
        // Shows the open project's file name in the window's caption.
        std::function<void()> refreshCaption;
        // The project properties as the properties page shows them (edits not yet applied included).
        std::function<ProjectSettings()> properties;
        // Where the New selector opens (its top-left, global).
        std::function<QPoint()> newSelectorPos;
    };

    TemplateCommands(WindowServices& services, Host host, QObject* parent = nullptr);

    // The Tools page's buttons: quick tools, boilerplates, variables.
    QWidget* buildToolsGroup(QWidget* parent);

    // --- New ---
    void btnNewClick();
    // The selector's four ways in (1 blank … 4 import).
    void runNewChoice(int choice);
    void newBlankProject();
    void createFromTemplate(const QString& templatePath, const QString& fileName);
    void createFromWizard(const NewWizardData& data);
    void createFromImport(const QString& source, const QString& output);

    // --- Save pop-up ---
    void showSaveAs(const QPoint& topLeft);
    void saveFileAs();
    void saveToTemplate();
    // The export of the open project, once it exists; for now it says so.
    void exportFileTo();

    // --- Placeholders, quick tools, boilerplates, variables ---
    ProjectPlaceholderValues placeholderValues();
    void popQuickToolsPopup();
    void mnuQuickItemClick(const QString& path);
    void mnuQuickDesignerClick();
    void popBoilerPopup();
    void mnuBoilerClick(const QString& path);
    void mnuBoilerAddClick();
    void mnBuildInClick(const QString& token);

    QMenu *popQuickTools = nullptr, *popBoiler = nullptr, *popVariables = nullptr;
    QToolButton *btnQuickTools = nullptr, *ToolButton41 = nullptr, *ToolButton42 = nullptr;

  private:
    QWidget* parentWidget() const;
    void buildVariablesMenu();
    // A menu of the files of folder matching mask (each opens its path), then a separator and
    // one more entry.
    void fillFileMenu(QMenu* menu, const QString& folder, const QString& mask,
                      void (TemplateCommands::*open)(const QString&), const QString& lastCaption,
                      const char* lastName, void (TemplateCommands::*last)());

    WindowServices& m_services;
    Host m_host;
};

} // namespace tamsel
