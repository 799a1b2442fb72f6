#pragma once

// The character editor: every field of a character record, the media area, the actor
// look-up, the tag editor, and the name generator and numerology.

#include "bible/NameGenerator.h"
#include "document/CharacterRecord.h"

#include <QDialog>
#include <QPixmap>
#include <QRandomGenerator>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace tamsel {

class RadioGroup;
class TfrmTagEditor;

// What the character editor takes from outside; tests replace any of it.
struct CharEditorServices {
    // Opens an address or a file with the program the system associates with it.
    std::function<bool(const QUrl&)> openUrl;
    // The given-name and surname lists; throws ProjectError when they cannot be read.
    std::function<NameLists()> nameLists;
    // The numerology file ("" when not installed).
    QString numerologyFile;
    QRandomGenerator* random = nullptr;
    // Shows the tag editor modally.
    std::function<void(TfrmTagEditor&)> runTagEditor;
    // Shows a help text (the picture beside the actor field).
    std::function<void(const QString&)> showHelp;
    // The web search's host, as the window's look-ups use it.
    QString searchHost = QStringLiteral("www.google.com");

    // The installed lists and file, the system's programs, the global random generator.
    static CharEditorServices installed();
};

// The help text of the picture beside the actor field.
extern const QString kActorHelpText;

class TfrmChar : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmChar(CharEditorServices services, QWidget* parent = nullptr);
    ~TfrmChar() override;

    // Shows a record; the controls start from its values.
    void fill(const CharacterRecord& record);
    // The record as filled, with every value the writer changed replaced by the control's: a
    // control that cannot show a stored value as it is (an age past the box's range) does not
    // rewrite it unless it was touched.
    CharacterRecord toRecord() const;

    // --- General ---
    QTabWidget* pcChar;
    QLineEdit *txtShortname, *txtFirstName, *txtMiddleName, *txtLastName, *txtNicknames, *txtAlternates,
        *txtTitles, *txtOrigins, *txtGoalInStory;
    RadioGroup* rdoCharType;
    QGroupBox* cgSubType;
    std::array<QCheckBox*, 4> cgSubTypeItems; // Protagonist, Antagonist, Love Interest, Filler
    RadioGroup* rdoCharGender;
    QComboBox *cboMaritalStatus, *cboChildren, *cboEducation;
    QSpinBox* seAge;
    QLineEdit* txtCharTags;
    QToolButton* txtCharTagsButton;
    // --- Description ---
    QLineEdit *txtEyeColor, *txtHairColor, *txtFacialShape, *txtComplexion;
    QComboBox* cboEyewear;
    QLineEdit *txtPromFeatures, *txtScars;
    QCheckBox* chkPeircings;
    QLineEdit *txtPWhere, *txtTattoo, *txtHairStyle, *txtHeight, *txtWeight;
    QLineEdit *txtGeneralAppearance, *txtDescOther; // not stored
    QLineEdit* txtActor;
    QToolButton *btnGoogleIt, *Image1;
    // --- Memos ---
    QPlainTextEdit *memCharGoals, *memCharBiography, *memCharPersonality, *memCharNotes;
    // --- Media (page 0 of nbChar) and numerology (page 1) ---
    QStackedWidget* nbChar;
    QScrollArea* sbPicture;
    QLabel* imgPicture;
    QListWidget* lbMedia; // hidden, sorted
    QToolButton *btnLoadFile, *btnClearFile, *SpeedButton1, *SpeedButton6, *btnOpenMedia;
    QCheckBox* chkResizeChar;
    QPlainTextEdit* memNum;
    // --- Bottom bar ---
    QPushButton *BitBtn4, *BitBtn3, *BitBtn5; // Media, Numerology, Generate
    QPushButton *BitBtn1, *BitBtn2;           // OK, Cancel

    int MediaIndex = 0;
    // The picture shown (null when none).
    const QPixmap& shownPicture() const { return m_picture; }

    void btnLoadFileClick();
    void btnClearFileClick();
    void SpeedButton1Click();
    void SpeedButton6Click();
    void btnOpenMediaClick();
    void chkResizeCharChange();
    void BitBtn4Click();
    void btnGoogleItClick();
    void Image1Click();
    void txtCharTagsButtonClick();
    void BitBtn5Click();
    void BitBtn3Click();
    void ShowMediaPicture(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildGeneralTab();
    QWidget* buildDescriptionTab();
    QWidget* buildMediaPage();
    CharacterRecord shownValues() const;
    QStringList mediaPaths() const;
    void showPicture();

    CharEditorServices m_services;
    CharacterRecord m_record, m_shown;
    QPixmap m_picture;
    std::optional<NameLists> m_names;
};

} // namespace tamsel
