#pragma once

// The formatting bar: the character, paragraph and clipboard commands, the font, size, colour
// and indent controls and the zoom menu. The General page's "Editor" group and the Format
// page's groups show the same registered actions. Everything acts on the window's active
// editor and does nothing while there is none; the named styles live in the settings file.

#include <QObject>
#include <functional>

class QFontComboBox;
class QListWidget;
class QMenu;
class QSpinBox;
class QToolButton;
class QWidget;

namespace tamsel {

class ColorButton;
class CommandRegistry;
class RichEdit;
class WindowServices;

class TFormattingBar : public QObject {
    Q_OBJECT
  public:
    // The zoom percentages of the zoom menu, smallest first.
    static const QList<int>& zoomSteps();

    // Registers actBold … actPaste and the zoom commands with window.commands().
    explicit TFormattingBar(WindowServices& window, QObject* parent = nullptr);

    // The General page's "Editor" group.
    QWidget* buildEditorGroup(QWidget* parent);
    // The General page's "Styles" group.
    QWidget* buildStyleGroup(QWidget* parent);
    // The Format page's "Basic Formatting", "Paragraph Formating" and "Styles" groups.
    QWidget* buildFormatGroups(QWidget* parent);

    // Every 100 ms: copies the selection's attributes of the active editor into the actions'
    // check marks and the controls, without writing anything back.
    void tmrUpdateBtnTimer();
    // A zoom menu item (or the zoom button, 100): stores and applies the percentage.
    void MenuItem102Click(int percent);

    // Refills both style lists from the settings file.
    void LoadStyleList();
    // Applies the named style to the active editor's selection.
    void ApplyStyle(const QString& name);
    // Adds a style from the active editor's selection through the style dialog.
    void ToolButton1Click();
    // Deletes the style selected in the Format page's list, without a question.
    void ToolButton4Click();

    // False only while tmrUpdateBtnTimer fills the controls: their change handlers then leave
    // the editor alone.
    bool ApplyFormatChanges = true;

    QFontComboBox *cboFont = nullptr, *cboFont1 = nullptr;
    QSpinBox *seFontSize = nullptr, *seFontSize1 = nullptr;
    ColorButton *cbFore = nullptr, *cbFore1 = nullptr, *cbBG = nullptr, *cbBG1 = nullptr;
    QSpinBox *seFirstIndent = nullptr, *seLeftIndent = nullptr, *seRightIndent = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QListWidget *lvStyles = nullptr, *lvStyles1 = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton4 = nullptr, *ToolButton14 = nullptr;
    QMenu* popZoom = nullptr;

  private:
    // The window's active editor when it is one of ours; nullptr otherwise.
    RichEdit* activeEditor() const;
    QString settingsFile() const;
    void registerCommands();
    // Runs change on the active editor when the controls may write to it.
    void applyControl(const std::function<void(RichEdit&)>& change);
    void connectCharacterControls(QFontComboBox* font, QSpinBox* size, ColorButton* fore, ColorButton* back);
    QToolButton* actionButton(const char* actionId, const char* name, QWidget* parent);
    void stepZoom(int direction);
    QListWidget* styleList(const char* name, QWidget* parent);
    // Writes the settings file; a failure is reported.
    bool commitSettings(class IniFile& ini);

    WindowServices& m_window;
    CommandRegistry& m_commands;
};

} // namespace tamsel
