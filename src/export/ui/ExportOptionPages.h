#pragma once

// The export option pages of the project-properties page's settings tree: RTF, HTML, LaTeX and
// e-book, with "Overwrite on Export" from the General page. Every change is stored in the
// settings file at once, so the values stay while projects are opened and after a restart; the
// project file is never involved.

#include "export/ExportOptions.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace tamsel {

class ExportOptionPages : public QObject {
    Q_OBJECT
  public:
    // settingsFile: where the values live (asked when needed: the profile is found after the
    // window is built). chkOverwriteExport: the General page's check box, kept in step too.
    // The values are read from the file when a page is first shown, or by load().
    ExportOptionPages(std::function<QString()> settingsFile, QCheckBox* chkOverwriteExport,
                      QObject* parent = nullptr);
    // Stores what is still waiting to be stored.
    ~ExportOptionPages() override;

    // "RTF Export Options", "HTML Export Options", "LaTeX Export Options" and "Calibre ePub
    // Export Options", in that order, for the settings tree's pages 1–4.
    QList<QWidget*> pages() const { return m_pages; }
    // What the pages show.
    ExportOptions options() const;
    // Shows the options without storing them.
    void showOptions(const ExportOptions& o);
    // Shows what the settings file holds (once; later calls do nothing).
    void load();

    // RTF page.
    QComboBox* cboProp_RTFSceneSep;
    QCheckBox* CheckBox[17]; // CheckBox1 … CheckBox16 (index 0 unused)
    // HTML page.
    QComboBox* cboProp_RTFSceneSep1;
    QLineEdit* txtProp_HTMLStyleLink;
    // LaTeX page.
    QComboBox* cboProp_RTFSceneSep2;
    QLineEdit* feProp_LatexHeader;
    QToolButton* btnLatexHeader;
    QGroupBox* CheckGroup1;
    QCheckBox* CheckGroup1Items[3];
    // E-book page.
    QComboBox* cboProp_RTFSceneSep3;
    QPlainTextEdit *memProp_CalParaStye, *memProp_CalChapStye;
    QGroupBox* CheckGroup2;
    QCheckBox* CheckGroup2Items[2];

  signals:
    // A value could not be stored (the settings file cannot be written); message says why.
    void storeFailed(const QString& message);

  private:
    QWidget* buildRtfPage();
    QWidget* buildHtmlPage();
    QWidget* buildLatexPage();
    QWidget* buildEpubPage();
    // The "Scene Seperator" group with its suggestions and note, added to layout.
    QComboBox* separatorGroup(const char* name, bool markupSuggestions, const QString& noteText,
                              QVBoxLayout* layout);
    // A titled group of check boxes (boxes receives them), added to layout.
    QGroupBox* checkGroup(const char* name, const QString& caption, const QStringList& items,
                          QCheckBox** boxes, QVBoxLayout* layout);
    void headingBoxes(int first, QWidget* page, QVBoxLayout* layout);
    void chooseLatexHeader();
    void latexHeaderEdited();

  public:
    // Stores what the pages show now (typing is otherwise stored once it pauses).
    void store();

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<QString()> m_settingsFile;
    bool m_loaded = false;
    QCheckBox* m_overwrite;
    QString m_latexHeader; // the last existing file named
    QList<QWidget*> m_pages;
    bool m_showing = false;
    QTimer m_storeTimer;
};

} // namespace tamsel
