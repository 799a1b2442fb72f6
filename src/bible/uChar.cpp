/*
 * The character editor is a dialog with tabs of name, status, type and description fields and four
 * multi-line notes. Beside them, a stacked panel shows either a picture browser over the record's
 * media paths or a read-only numerology report. fill loads a CharacterRecord and snapshots what
 * the widgets then show, and toRecord hands each listed field's current and snapshot values to
 * takeEdited to build the result from the filled record. Opening URLs, loading name lists, the
 * numerology file, the random source and the tag editor all go through CharEditorServices.
 * MediaIndex and m_picture keep the browser's position and current image.
 */
#include "bible/uChar.h"

#include "bible/BibleWidgets.h"
#include "bible/Numerology.h"
#include "bible/uTAgEditor.h"
#include "core/TextUtils.h"
#include "document/ProjectError.h"
#include "manuscript/PageWidgets.h"
#include "manuscript/ScenePage.h"
#include "platform/DialogButtons.h"
#include "platform/Dialogs.h"
#include "session/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

using bible::named;

const QString kActorHelpText =
    QStringLiteral(
        "I use this for visualisation of characters, it helps me to set a firm image in my mind.") +
    QStringLiteral("\n\r") +
    QStringLiteral(
        "It could also be used when writing certain types of fiction.  Or used when writing scripts "
        "when you know who you want, or are, your actors/ress");

// Wires up the desktop URL opener, the installed name lists, the path found for Numerology.ini and
// the global random generator. searchHost and showHelp are not set here. The tag editor runs
// modally, and its result code is ignored.
CharEditorServices CharEditorServices::installed() {
    CharEditorServices s;
    s.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    s.nameLists = [] { return NameLists::installed(); };
    s.numerologyFile = FindDataFile(QStringLiteral("Numerology.ini"));
    s.random = QRandomGenerator::global();
    s.runTagEditor = [](TfrmTagEditor& editor) { editor.exec(); };
    return s;
}

namespace {

QLineEdit* lineEdit(const char* name, QWidget* parent) {
    return named(new QLineEdit(parent), name);
}

// The boxes are editable, so setCurrentText can show stored text that is not in the list, and
// currentText reads it back.
QComboBox* choiceBox(const char* name, const QStringList& items, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->addItems(items);
    return box;
}

QPlainTextEdit* memo(const char* name, QWidget* parent) {
    auto* m = named(new QPlainTextEdit(parent), name);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

QToolButton* toolButton(const char* name, QStyle::StandardPixmap icon, const QString& hint, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// A group box with a form of captioned rows.
QFormLayout* formGroup(const QString& caption, QGroupBox*& box, QWidget* parent) {
    box = new QGroupBox(caption, parent);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// Members of a character record, so that toRecord can take each edited value in one loop.
QString CharacterRecord::*const kTextFields[] = {
    &CharacterRecord::shortName,    &CharacterRecord::firstName,  &CharacterRecord::middleName,
    &CharacterRecord::lastName,     &CharacterRecord::nick,       &CharacterRecord::alternates,
    &CharacterRecord::titles,       &CharacterRecord::origins,    &CharacterRecord::goalInStory,
    &CharacterRecord::marital,      &CharacterRecord::children,   &CharacterRecord::education,
    &CharacterRecord::tags,         &CharacterRecord::eyeColor,   &CharacterRecord::hairColor,
    &CharacterRecord::facialShape,  &CharacterRecord::complexion, &CharacterRecord::eyeWear,
    &CharacterRecord::promFeatures, &CharacterRecord::scars,      &CharacterRecord::piercingsWhere,
    &CharacterRecord::tattoo,       &CharacterRecord::hairStyle,  &CharacterRecord::height,
    &CharacterRecord::weight,       &CharacterRecord::actor};
// A record member missing from all four arrays is never taken from the widgets by toRecord and
// keeps the value it had when filled.
QStringList CharacterRecord::*const kLineFields[] = {&CharacterRecord::goals, &CharacterRecord::biography,
                                                     &CharacterRecord::personality, &CharacterRecord::notes,
                                                     &CharacterRecord::media};
int CharacterRecord::*const kIntFields[] = {&CharacterRecord::type, &CharacterRecord::gender,
                                            &CharacterRecord::age};
bool CharacterRecord::*const kBoolFields[] = {
    &CharacterRecord::subProtagonist, &CharacterRecord::subAntagonist, &CharacterRecord::subLoveInterest,
    &CharacterRecord::subFiller, &CharacterRecord::piercings};

// For each member pointer, takeEdited gets the result's field, the current widget value and the
// value shown at fill time. The array reference keeps N, so every listed member is visited.
template <typename T, std::size_t N>
void takeEditedFields(CharacterRecord& result, const CharacterRecord& now, const CharacterRecord& shown,
                      T CharacterRecord::*const (&fields)[N]) {
    for (const auto field : fields)
        pages::takeEdited(result.*field, now.*field, shown.*field);
}

} // namespace

TfrmChar::TfrmChar(CharEditorServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("frmChar"));
    setWindowTitle(tr("Character Editor"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // pcChar and nbChar must exist before the build helpers run, because the helpers parent their
    // pages to them.
    pcChar = named(new QTabWidget(this), "pcChar");
    pcChar->addTab(buildGeneralTab(), tr("General"));
    pcChar->addTab(buildDescriptionTab(), tr("Description"));
    memCharGoals = memo("memCharGoals", pcChar);
    memCharBiography = memo("memCharBiography", pcChar);
    memCharPersonality = memo("memCharPersonality", pcChar);
    memCharNotes = memo("memCharNotes", pcChar);
    pcChar->addTab(memCharGoals, tr("Goals"));
    pcChar->addTab(memCharBiography, tr("Biography"));
    pcChar->addTab(memCharPersonality, tr("Personality"));
    pcChar->addTab(memCharNotes, tr("Notes"));
    body->addWidget(pcChar, 3);

    // Page 0 is the picture browser and page 1 the numerology memo. BitBtn4Click and BitBtn3Click
    // switch by these indexes, so the order of addWidget matters.
    nbChar = named(new QStackedWidget(this), "nbChar");
    nbChar->addWidget(buildMediaPage());
    memNum = named(new QPlainTextEdit(nbChar), "memNum");
    memNum->setReadOnly(true);
    QFont numFont(QStringLiteral("Book Antiqua"), 16);
    numFont.setStyleHint(QFont::Serif);
    memNum->setFont(numFont);
    QPalette navy = memNum->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    memNum->setPalette(navy);
    nbChar->addWidget(memNum);
    nbChar->setMinimumWidth(300);
    body->addWidget(nbChar, 2);

    auto* bottom = new QHBoxLayout;
    BitBtn4 =
        named(new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), tr("Media"), this), "BitBtn4");
    BitBtn3 =
        named(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogInfoView), tr("Numerology"), this),
              "BitBtn3");
    BitBtn5 = named(new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), tr("Generate"), this),
                    "BitBtn5");
    BitBtn5->setToolTip(tr("Fill the names and a few details with random picks"));
    // With autoDefault off, giving focus to Media, Numerology or Generate does not make that
    // button the one Enter presses.
    for (QPushButton* b : {BitBtn4, BitBtn3, BitBtn5}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    bottom->addStretch();
    AddOkCancelButtons(this, bottom, BitBtn1, BitBtn2);
    outer->addLayout(bottom);

    // These connections use widgets created inside the build helpers, so they must come after
    // those calls.
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmChar::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmChar::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmChar::BitBtn5Click);
    connect(btnLoadFile, &QToolButton::clicked, this, &TfrmChar::btnLoadFileClick);
    connect(btnClearFile, &QToolButton::clicked, this, &TfrmChar::btnClearFileClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmChar::SpeedButton1Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfrmChar::SpeedButton6Click);
    connect(btnOpenMedia, &QToolButton::clicked, this, &TfrmChar::btnOpenMediaClick);
    connect(chkResizeChar, &QCheckBox::toggled, this, &TfrmChar::chkResizeCharChange);
    connect(btnGoogleIt, &QToolButton::clicked, this, &TfrmChar::btnGoogleItClick);
    connect(Image1, &QToolButton::clicked, this, &TfrmChar::Image1Click);
    connect(txtCharTagsButton, &QToolButton::clicked, this, &TfrmChar::txtCharTagsButtonClick);

    resize(1000, 700);
    // Filling an empty record sets m_record and m_shown, so toRecord has a baseline even if fill
    // is never called again.
    fill(CharacterRecord());
}

TfrmChar::~TfrmChar() = default;

QWidget* TfrmChar::buildGeneralTab() {
    auto* page = new QWidget(pcChar);
    auto* grid = new QGridLayout(page);

    QGroupBox* namesBox;
    QFormLayout* names = formGroup(tr("Names"), namesBox, page);
    txtShortname = lineEdit("txtShortname", namesBox);
    txtFirstName = lineEdit("txtFirstName", namesBox);
    txtMiddleName = lineEdit("txtMiddleName", namesBox);
    txtLastName = lineEdit("txtLastName", namesBox);
    txtNicknames = lineEdit("txtNicknames", namesBox);
    txtAlternates = lineEdit("txtAlternates", namesBox);
    txtTitles = lineEdit("txtTitles", namesBox);
    names->addRow(tr("Short Name"), txtShortname);
    names->addRow(tr("First Name"), txtFirstName);
    names->addRow(tr("Middle Name"), txtMiddleName);
    names->addRow(tr("Last Name"), txtLastName);
    names->addRow(tr("Nicknames"), txtNicknames);
    names->addRow(tr("Alternates (';' Delim)"), txtAlternates);
    names->addRow(tr("Titles"), txtTitles);
    grid->addWidget(namesBox, 0, 0, 2, 1);

    QGroupBox* statusBox;
    QFormLayout* status = formGroup(tr("Status"), statusBox, page);
    cboMaritalStatus = choiceBox("cboMaritalStatus", kMaritalStatuses, statusBox);
    cboChildren = choiceBox("cboChildren", kChildrenChoices, statusBox);
    cboEducation = choiceBox("cboEducation", kEducationChoices, statusBox);
    // QSpinBox clamps setValue to this range, so a stored age above 999 is shown as 999.
    seAge = named(new QSpinBox(statusBox), "seAge");
    seAge->setRange(0, 999);
    status->addRow(tr("Martial Status"), cboMaritalStatus);
    status->addRow(tr("Children"), cboChildren);
    status->addRow(tr("Education"), cboEducation);
    status->addRow(tr("Age"), seAge);
    grid->addWidget(statusBox, 0, 1);

    rdoCharType = named(new RadioGroup(tr("Type"), {tr("Major"), tr("Minor")}, page), "rdoCharType");
    rdoCharGender =
        named(new RadioGroup(tr("Gender"), {tr("Male"), tr("Female"), tr("Neutral"), tr("Both")}, page),
              "rdoCharGender");
    cgSubType = named(new QGroupBox(tr("Sub-Type"), page), "cgSubType");
    auto* subTypes = new QGridLayout(cgSubType);
    // The check boxes go into a 2 by 2 grid at row i / 2, column i % 2, so Love Interest (2) lands
    // at row 1, column 0. fill and shownValues use the same index order.
    const QString subTypeNames[] = {tr("Protagonist"), tr("Antagonist"), tr("Love Interest"), tr("Filler")};
    for (int i = 0; i < 4; ++i) {
        cgSubTypeItems[size_t(i)] = new QCheckBox(subTypeNames[i], cgSubType);
        subTypes->addWidget(cgSubTypeItems[size_t(i)], i / 2, i % 2);
    }
    auto* kinds = new QVBoxLayout;
    kinds->addWidget(rdoCharType);
    kinds->addWidget(rdoCharGender);
    kinds->addWidget(cgSubType);
    grid->addLayout(kinds, 1, 1);

    QGroupBox* aboutBox;
    QFormLayout* about = formGroup(tr("Story"), aboutBox, page);
    txtOrigins = lineEdit("txtOrigins", aboutBox);
    txtGoalInStory = lineEdit("txtGoalInStory", aboutBox);
    auto* tagRow = new QHBoxLayout;
    txtCharTags = lineEdit("txtCharTags", aboutBox);
    txtCharTagsButton =
        toolButton("txtCharTagsButton", QStyle::SP_FileDialogListView, tr("Edit the tags"), aboutBox);
    tagRow->addWidget(txtCharTags, 1);
    tagRow->addWidget(txtCharTagsButton);
    about->addRow(tr("Origins (I.e. Hometown etc)"), txtOrigins);
    about->addRow(tr("Quick Notes..."), txtGoalInStory);
    about->addRow(tr("Tags"), tagRow);
    grid->addWidget(aboutBox, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return page;
}

QWidget* TfrmChar::buildDescriptionTab() {
    auto* page = new QWidget(pcChar);
    auto* columns = new QHBoxLayout(page);

    QGroupBox* lookBox;
    QFormLayout* look = formGroup(tr("Appearance"), lookBox, page);
    txtEyeColor = lineEdit("txtEyeColor", lookBox);
    txtHairColor = lineEdit("txtHairColor", lookBox);
    txtHairStyle = lineEdit("txtHairStyle", lookBox);
    txtFacialShape = lineEdit("txtFacialShape", lookBox);
    txtComplexion = lineEdit("txtComplexion", lookBox);
    cboEyewear = choiceBox("cboEyewear", kEyeWearChoices, lookBox);
    txtHeight = lineEdit("txtHeight", lookBox);
    txtWeight = lineEdit("txtWeight", lookBox);
    txtGeneralAppearance = lineEdit("txtGeneralAppearance", lookBox);
    look->addRow(tr("Eye Color"), txtEyeColor);
    look->addRow(tr("Hair Color"), txtHairColor);
    look->addRow(tr("Hair Style"), txtHairStyle);
    look->addRow(tr("Facial Shape"), txtFacialShape);
    look->addRow(tr("Complexion"), txtComplexion);
    look->addRow(tr("Eye Wear"), cboEyewear);
    look->addRow(tr("Height"), txtHeight);
    look->addRow(tr("Weight"), txtWeight);
    look->addRow(tr("General Appearance (i.e. Scruffy)"), txtGeneralAppearance);
    columns->addWidget(lookBox, 1);

    QGroupBox* marksBox;
    QFormLayout* marks = formGroup(tr("Marks"), marksBox, page);
    txtPromFeatures = lineEdit("txtPromFeatures", marksBox);
    txtScars = lineEdit("txtScars", marksBox);
    chkPeircings = named(new QCheckBox(tr("Piecings"), marksBox), "chkPeircings");
    txtPWhere = lineEdit("txtPWhere", marksBox);
    txtTattoo = lineEdit("txtTattoo", marksBox);
    txtDescOther = lineEdit("txtDescOther", marksBox);
    marks->addRow(tr("Prominient Features"), txtPromFeatures);
    marks->addRow(tr("Bodily/Facial Scaring"), txtScars);
    marks->addRow(chkPeircings);
    marks->addRow(tr("If so Where?"), txtPWhere);
    marks->addRow(new QLabel(tr("Tattoo's (Does the character have any?)"), marksBox));
    marks->addRow(txtTattoo);
    marks->addRow(new QLabel(tr("Does anything else stand out about the character?"), marksBox));
    marks->addRow(txtDescOther);
    auto* actorRow = new QHBoxLayout;
    txtActor = lineEdit("txtActor", marksBox);
    btnGoogleIt = named(new QToolButton(marksBox), "btnGoogleIt");
    btnGoogleIt->setText(QStringLiteral("..."));
    btnGoogleIt->setToolTip(tr("Look the actor up on the web"));
    Image1 = toolButton("Image1", QStyle::SP_MessageBoxInformation, tr("Why an actor?"), marksBox);
    actorRow->addWidget(txtActor, 1);
    actorRow->addWidget(btnGoogleIt);
    actorRow->addWidget(Image1);
    marks->addRow(new QLabel(tr("Visualisation Actor/Actress"), marksBox));
    marks->addRow(actorRow);
    columns->addWidget(marksBox, 1);
    return page;
}

QWidget* TfrmChar::buildMediaPage() {
    auto* page = new QWidget(nbChar);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    btnLoadFile = toolButton("btnLoadFile", QStyle::SP_DialogOpenButton, tr("Add pictures"), page);
    SpeedButton1 = toolButton("SpeedButton1", QStyle::SP_ArrowLeft, tr("Previous picture"), page);
    SpeedButton6 = toolButton("SpeedButton6", QStyle::SP_ArrowRight, tr("Next picture"), page);
    btnClearFile =
        toolButton("btnClearFile", QStyle::SP_TrashIcon, tr("Remove this picture from the list"), page);
    btnOpenMedia = toolButton("btnOpenMedia", QStyle::SP_FileLinkIcon, tr("Open this picture"), page);
    chkResizeChar = named(new QCheckBox(tr("Resize"), page), "chkResizeChar");
    chkResizeChar->setChecked(true);
    for (QToolButton* b : {btnLoadFile, SpeedButton1, SpeedButton6, btnClearFile, btnOpenMedia})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(chkResizeChar);
    layout->addLayout(buttons);

    sbPicture = named(new QScrollArea(page), "sbPicture");
    sbPicture->setAlignment(Qt::AlignCenter);
    sbPicture->setBackgroundRole(QPalette::Dark);
    imgPicture = named(new QLabel(sbPicture), "imgPicture");
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setWordWrap(true);
    imgPicture->setText(tr("No picture yet: add some with the first button."));
    sbPicture->setWidget(imgPicture);
    layout->addWidget(sbPicture, 1);

    // lbMedia stays hidden and only holds the paths. Sorting keeps them alphabetical, so
    // MediaIndex steps through that order, not the order in which files were added.
    lbMedia = named(new QListWidget(page), "lbMedia");
    lbMedia->setSortingEnabled(true);
    lbMedia->hide();
    return page;
}

void TfrmChar::fill(const CharacterRecord& r) {
    txtShortname->setText(r.shortName);
    txtFirstName->setText(r.firstName);
    txtMiddleName->setText(r.middleName);
    txtLastName->setText(r.lastName);
    txtNicknames->setText(r.nick);
    txtAlternates->setText(r.alternates);
    txtTitles->setText(r.titles);
    txtOrigins->setText(r.origins);
    txtGoalInStory->setText(r.goalInStory);
    rdoCharType->setItemIndex(r.type);
    const bool subTypes[] = {r.subProtagonist, r.subAntagonist, r.subLoveInterest, r.subFiller};
    for (int i = 0; i < 4; ++i)
        cgSubTypeItems[size_t(i)]->setChecked(subTypes[i]);
    rdoCharGender->setItemIndex(r.gender);
    cboMaritalStatus->setCurrentText(r.marital);
    cboChildren->setCurrentText(r.children);
    cboEducation->setCurrentText(r.education);
    seAge->setValue(r.age);
    txtCharTags->setText(r.tags);
    txtEyeColor->setText(r.eyeColor);
    txtHairColor->setText(r.hairColor);
    txtFacialShape->setText(r.facialShape);
    txtComplexion->setText(r.complexion);
    cboEyewear->setCurrentText(r.eyeWear);
    txtPromFeatures->setText(r.promFeatures);
    txtScars->setText(r.scars);
    chkPeircings->setChecked(r.piercings);
    txtPWhere->setText(r.piercingsWhere);
    txtTattoo->setText(r.tattoo);
    txtHairStyle->setText(r.hairStyle);
    txtHeight->setText(r.height);
    txtWeight->setText(r.weight);
    txtActor->setText(r.actor);
    // The General Appearance and "anything else" fields have no member in CharacterRecord. They
    // are emptied on each fill and never read back.
    txtGeneralAppearance->clear();
    txtDescOther->clear();
    bible::SetMemoLines(memCharGoals, r.goals);
    bible::SetMemoLines(memCharBiography, r.biography);
    bible::SetMemoLines(memCharPersonality, r.personality);
    bible::SetMemoLines(memCharNotes, r.notes);
    lbMedia->clear();
    lbMedia->addItems(r.media);
    // m_shown is read back from the widgets, not copied from r. A value a widget alters on
    // display, such as a clamped age, is therefore what toRecord compares against.
    m_record = r;
    m_shown = shownValues();
}

CharacterRecord TfrmChar::shownValues() const {
    CharacterRecord r;
    r.shortName = txtShortname->text();
    r.firstName = txtFirstName->text();
    r.middleName = txtMiddleName->text();
    r.lastName = txtLastName->text();
    r.nick = txtNicknames->text();
    r.alternates = txtAlternates->text();
    r.titles = txtTitles->text();
    r.origins = txtOrigins->text();
    r.goalInStory = txtGoalInStory->text();
    r.type = rdoCharType->itemIndex();
    r.subProtagonist = cgSubTypeItems[0]->isChecked();
    r.subAntagonist = cgSubTypeItems[1]->isChecked();
    r.subLoveInterest = cgSubTypeItems[2]->isChecked();
    r.subFiller = cgSubTypeItems[3]->isChecked();
    r.gender = rdoCharGender->itemIndex();
    r.marital = cboMaritalStatus->currentText();
    r.children = cboChildren->currentText();
    r.education = cboEducation->currentText();
    r.age = seAge->value();
    r.tags = txtCharTags->text();
    r.eyeColor = txtEyeColor->text();
    r.hairColor = txtHairColor->text();
    r.facialShape = txtFacialShape->text();
    r.complexion = txtComplexion->text();
    r.eyeWear = cboEyewear->currentText();
    r.promFeatures = txtPromFeatures->text();
    r.scars = txtScars->text();
    r.piercings = chkPeircings->isChecked();
    r.piercingsWhere = txtPWhere->text();
    r.tattoo = txtTattoo->text();
    r.hairStyle = txtHairStyle->text();
    r.height = txtHeight->text();
    r.weight = txtWeight->text();
    r.actor = txtActor->text();
    r.goals = bible::MemoLines(memCharGoals);
    r.biography = bible::MemoLines(memCharBiography);
    r.personality = bible::MemoLines(memCharPersonality);
    r.notes = bible::MemoLines(memCharNotes);
    // The paths come from the sorted list, so their order can differ from the order stored in the
    // record.
    r.media = mediaPaths();
    return r;
}

// Starts from the record given to fill and runs takeEdited over the four member arrays with the
// current and fill-time widget values. Members not listed are copied unchanged.
CharacterRecord TfrmChar::toRecord() const {
    const CharacterRecord now = shownValues();
    CharacterRecord r = m_record;
    takeEditedFields(r, now, m_shown, kTextFields);
    takeEditedFields(r, now, m_shown, kLineFields);
    takeEditedFields(r, now, m_shown, kIntFields);
    takeEditedFields(r, now, m_shown, kBoolFields);
    return r;
}

QStringList TfrmChar::mediaPaths() const {
    QStringList paths;
    for (int i = 0; i < lbMedia->count(); ++i)
        paths << lbMedia->item(i)->text();
    return paths;
}

// Each showing starts at the first path. If that file is missing or unreadable, whatever picture
// was held before stays.
void TfrmChar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MediaIndex = 0;
    if (lbMedia->count() > 0) ShowMediaPicture(lbMedia->item(0)->text());
}

void TfrmChar::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the scaled mode depends on the viewport size, so the unscaled mode needs no redraw on
    // resize.
    if (chkResizeChar->isChecked()) showPicture();
}

void TfrmChar::ShowMediaPicture(const QString& path) {
    // A path that is not a file, or not a loadable image, is skipped and the previous picture
    // stays on screen. The caller has already moved MediaIndex by then.
    if (!QFileInfo(path).isFile()) return;
    QPixmap picture(path);
    if (picture.isNull()) return;
    m_picture = picture;
    showPicture();
}

void TfrmChar::showPicture() {
    if (m_picture.isNull()) {
        imgPicture->setText(tr("No picture yet: add some with the first button."));
        return;
    }
    if (chkResizeChar->isChecked()) {
        // With widgetResizable on, the label fills the viewport and the pixmap is scaled to the
        // viewport's size, keeping its aspect ratio. Otherwise the label takes the pixmap's own
        // size and the area scrolls it.
        sbPicture->setWidgetResizable(true);
        const QSize room = sbPicture->viewport()->size();
        imgPicture->setPixmap(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        sbPicture->setWidgetResizable(false);
        imgPicture->setPixmap(m_picture);
        imgPicture->adjustSize();
    }
}

void TfrmChar::btnLoadFileClick() {
    QStringList patterns;
    // The filter lists one pattern per format QImageReader can read, such as "*.png", separated by
    // blanks.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QStringList files = Dialogs().openFiles(
        this, tr("Open Pictures"), tr("Pictures (%1);;All Files (*)").arg(patterns.join(u' ')));
    // Only existing files not already listed are added, so picking a picture twice keeps one path.
    // Afterwards the browser restarts at the first path in sorted order.
    for (const QString& file : files)
        if (QFileInfo(file).isFile() && lbMedia->findItems(file, Qt::MatchExactly).isEmpty())
            lbMedia->addItem(file);
    MediaIndex = 0;
    if (lbMedia->count() > 0) ShowMediaPicture(lbMedia->item(0)->text());
}

void TfrmChar::SpeedButton1Click() {
    if (lbMedia->count() == 0) return;
    // Stepping back from 0 wraps to the last path, and SpeedButton6Click wraps forward from the
    // last path to 0.
    if (--MediaIndex < 0) MediaIndex = lbMedia->count() - 1;
    ShowMediaPicture(lbMedia->item(MediaIndex)->text());
}

void TfrmChar::SpeedButton6Click() {
    if (lbMedia->count() == 0) return;
    if (++MediaIndex >= lbMedia->count()) MediaIndex = 0;
    ShowMediaPicture(lbMedia->item(MediaIndex)->text());
}

void TfrmChar::btnClearFileClick() {
    if (lbMedia->count() == 0) return;
    // qBound keeps the removed index valid. With three paths and MediaIndex 2, the last path goes,
    // and MediaIndex wraps to 0 below because 2 is no longer below the count.
    delete lbMedia->takeItem(qBound(0, MediaIndex, lbMedia->count() - 1));
    if (lbMedia->count() == 0) {
        // Nothing left to show: the removed picture must not stay on screen.
        MediaIndex = 0;
        m_picture = QPixmap();
        showPicture();
        return;
    }
    // The next picture has moved into the removed one's place.
    if (MediaIndex >= lbMedia->count()) MediaIndex = 0;
    ShowMediaPicture(lbMedia->item(MediaIndex)->text());
}

void TfrmChar::btnOpenMediaClick() {
    if (lbMedia->count() == 0) return;
    // The index is bounded the same way as in btnClearFileClick before the path is read.
    const int index = qBound(0, MediaIndex, lbMedia->count() - 1);
    const QString path = lbMedia->item(index)->text();
    // The list comes with the project file, which may come from anyone: the desktop would start
    // a launcher or a program as readily as it shows a picture.
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    if (!type.startsWith(QLatin1String("image/")) && !type.startsWith(QLatin1String("audio/")) &&
        !type.startsWith(QLatin1String("video/"))) {
        Dialogs().message(this, tr("%1 is no picture, sound or video; it is not opened.").arg(path));
        return;
    }
    m_services.openUrl(QUrl::fromLocalFile(path));
}

void TfrmChar::chkResizeCharChange() {
    showPicture();
}

void TfrmChar::BitBtn4Click() {
    nbChar->setCurrentIndex(0);
}

void TfrmChar::btnGoogleItClick() {
    // The actor's name is encoded from its UTF-8 bytes before it goes after "q=". StrictMode makes
    // QUrl refuse a URL with disallowed characters instead of repairing it, and that covers
    // searchHost as well.
    const QString query = QString::fromLatin1(UrlEncode(txtActor->text().toUtf8(), true));
    m_services.openUrl(
        QUrl(QStringLiteral("https://") + m_services.searchHost + QStringLiteral("/search?q=") + query,
             QUrl::StrictMode));
}

void TfrmChar::Image1Click() {
    // A help callback from the services takes precedence. Without one, the same text goes to a
    // message dialog.
    if (m_services.showHelp)
        m_services.showHelp(kActorHelpText);
    else
        Dialogs().message(this, kActorHelpText);
}

void TfrmChar::txtCharTagsButtonClick() {
    EditTagText(txtCharTags, this, m_services.runTagEditor);
}

void TfrmChar::BitBtn5Click() {
    try {
        // The lists are loaded on the first Generate only and kept in m_names for later clicks. A
        // ProjectError is shown and leaves m_names unset, so the next click tries again.
        if (!m_names) m_names = m_services.nameLists();
    } catch (const ProjectError& e) {
        Dialogs().error(this, e.message());
        return;
    }
    // The gender radio's index picks the list: 0 draws male names and any other index draws female
    // ones. Type, sub-types and the other description fields are left as they are.
    const GeneratedCharacter g = GenerateCharacter(*m_names, rdoCharGender->itemIndex(), *m_services.random);
    // The short name is set to the generated first name as well.
    txtShortname->setText(g.firstName);
    txtFirstName->setText(g.firstName);
    txtMiddleName->setText(g.middleName);
    txtLastName->setText(g.lastName);
    cboMaritalStatus->setCurrentText(g.marital);
    cboChildren->setCurrentText(g.children);
    cboEducation->setCurrentText(g.education);
    seAge->setValue(g.age);
    txtEyeColor->setText(g.eyeColour);
    txtHairColor->setText(g.hairColour);
}

void TfrmChar::BitBtn3Click() {
    nbChar->setCurrentIndex(1);
    const std::optional<NumerologyTable> table = NumerologyTable::read(m_services.numerologyFile);
    // Without a table, the report is still written after the message, with an empty meaning for
    // each filled name.
    if (!table) Dialogs().message(this, QStringLiteral("ERROR"));
    const auto value = [&table](const QString& name) {
        return table ? NumerologyMeaning(name, *table) : QString();
    };
    // The lines are joined with '\n' into the read-only memo, which nbChar now shows as page 1.
    memNum->setPlainText(
        NumerologyReport(txtFirstName->text(), txtMiddleName->text(), txtLastName->text(), value)
            .join(u'\n'));
}

} // namespace tamsel
