#pragma once

// The project properties page: five sub-pages (General, Author Notes, Cat/Ratings,
// Variables, Settings) over the "Settings" record, stored by "Save/Apply". The edits are the
// live property values (placeholders read them), so the page is never cleared by itself.

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QToolBar;
class QTreeWidget;

namespace tamsel {

class ProjectDocument;
class RichEdit;
struct ProjectSettings;

class PropertiesPage : public QWidget {
    Q_OBJECT
  public:
    PropertiesPage(ProjectDocument& doc, QWidget* parent = nullptr);

    // Builds the "Settings" record from the page and puts it into the document; the next
    // project save writes it.
    void SaveProperties();
    // Fills the page from the "Settings" record; without one the page keeps what it shows.
    // Throws ProjectError for a General element that lacks one of its six texts.
    void LoadProperties();
    // For a newly opened project: the page starts empty, then shows the project's record, so
    // nothing of the previous project stays on it.
    void ShowOpenedProject();
    // The properties as the page shows them, edits not yet applied included.
    ProjectSettings shownProperties() const;

    // Puts the export option pages (RTF, HTML, LaTeX, e-book, in that order) in place of the
    // settings tree's empty pages 1–4; they belong to the exporter, which stores their values.
    void installExportPages(const QList<QWidget*>& pages);

    // The variables tool bar: add a row, change the selected row, remove the selected row.
    void addVariable();
    void changeVariable();
    void removeVariable();

    QLineEdit *txtProp_Title, *txtProp_WWW, *txtProp_EMail, *txtProp_Author, *txtProp_Dist, *txtProp_Warnings;
    RichEdit *reProp_ProjNotes, *reProp_AuthorBio, *reProp_AuthorsNotes, *reProp_Disclaimer;
    QComboBox *cboProp_Rating, *cboDisclaimerSelect;
    QLineEdit* txtProp_Rating[4];
    QComboBox* cboProp_Cat[4];
    QTreeWidget* lvProp_ProjVar;
    QLineEdit *txtProp_VarName, *txtProp_VarValue;
    QToolBar* tbProp_Variables;
    QTreeWidget* TreeView2;
    QStackedWidget *nbProperties, *nbSettings;
    QCheckBox *chkLogUser, *chkLogWords, *chkOverwriteExport;
    QAbstractButton* btnProp_SaveApply;

  private:
    QWidget* buildGeneral();
    QWidget* buildAuthorNotes();
    QWidget* buildRatings();
    QWidget* buildVariables();
    QWidget* buildSettings();
    void toPage(const ProjectSettings& s);
    void setVariableRow(int row, const QString& name, const QString& value);
    bool variableNameGiven();

    ProjectDocument& m_doc;
};

} // namespace tamsel
