#pragma once

// "Tamsel DUZU Settings": a navigation tree and sixteen pages of application-wide options.
// The window keeps nothing yet: every entry, the global variables included, is gone when it
// closes, whichever button closes it. While open it navigates, keeps a scratch list of global
// variables and links to a fiction-ratings site.

#include <QDialog>
#include <QUrl>
#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace tamsel {

class TfrmSettings : public QDialog {
    Q_OBJECT
  public:
    // templatesFolder: shown on the Templates page. openUrl: the desktop's browser.
    TfrmSettings(const QString& templatesFolder, std::function<bool(const QUrl&)> openUrl,
                 QWidget* parent = nullptr);

    // The address the ratings link opens.
    static QUrl ratingsSite();

    QTreeWidget* tvSettings;
    QStackedWidget* nbOptions;
    QLineEdit* txtVarName;
    QLineEdit* txtVarValue;
    QTreeWidget* lvGlobalVar;
    QToolButton* ToolButton31; // add
    QToolButton* ToolButton32; // delete
    QToolButton* ToolButton34; // load
    QLabel* Label27;           // the ratings link
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;

    // Shows the page named by the selected node (the first page when none is selected).
    void tvSettingsClick();
    // Adds the variable in the two edits, or changes the selected row to it.
    void ToolButton31Click();
    // Removes the selected row.
    void ToolButton32Click();
    // Copies the selected row into the two edits.
    void lvGlobalVarClick();
    void Label27Click();

  private:
    // A page with its title; the second kind also has a form of labelled fields under it.
    QWidget* newPage(const QString& title);
    struct FormPage {
        QWidget* page;
        QVBoxLayout* layout;
        QFormLayout* form;
    };
    FormPage newFormPage(const QString& title);
    void buildTree();
    void buildGeneral();
    void buildGlobalVariables();
    void buildEditorPages();
    void buildPaths();
    void buildInternet();
    void buildTools();
    void buildTemplates(const QString& templatesFolder);
    void buildDisclaimers();
    void buildLists();
    void buildContacts(const QString& title, const QString& listName);
    QListWidget* newList(QWidget* page, const char* name, const QStringList& items);

    std::function<bool(const QUrl&)> m_openUrl;
};

// The settings image of the main window: the dialog, modal, freed when it closes.
void imgSettingsClick(QWidget* parent, const QString& templatesFolder);

} // namespace tamsel
