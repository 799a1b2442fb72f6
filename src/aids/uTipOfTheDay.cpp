/*
 * Shows a random tip from one of the ".tip" files in a folder, in a dialog that closes itself
 * after a 30-second countdown. The constructor builds the widgets and calls FormCreate, which
 * lists the files and shows a first tip, before the one-second timer starts. The same RandomBelow
 * picks both the file and the tip inside it, so a fixed one gives a fixed tip. A click on the
 * countdown label reaches the dialog through its event filter. ShowTipOfTheDayAtStartup opens the
 * dialog only when the settings allow it, and writes the check box back when it finishes.
 */
#include "aids/uTipOfTheDay.h"

#include "aids/FileSearch.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tamsel {

namespace {
constexpr int kSeconds = 30;
}

RandomBelow SystemRandom() {
    return [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
}

int PickTipPosition(int count, const RandomBelow& random) {
    // Counts 0, 1 and 2 give 0 without calling random, so random never gets a bound below 1. For
    // count 5, random(4) gives 0 to 3.
    return count <= 2 ? 0 : random(count - 1);
}

QStringList ReadTip(const QString& file, const QString& homePage, const RandomBelow& random) {
    const IniFile ini(file);
    // A missing Count reads as -1. Values above the int range are rejected as well, so the int
    // cast below cannot overflow.
    const qint64 count = ini.readInteger(QStringLiteral("Header"), QStringLiteral("Count"), -1);
    // A count of none is no more usable than a missing one: there is no tip to choose.
    if (count < 1 || count > std::numeric_limits<int>::max())
        return {QStringLiteral("Problem with Tips File ") + file,
                QStringLiteral("Check website at ") + homePage +
                    QStringLiteral(" for updates or use Internet Assets Dialog in application itself")};
    QStringList lines;
    // With Count 3, random(2) gives 0 or 1, so the section read is "Entry0" or "Entry1".
    ReadNumberedList(ini, QStringLiteral("Entry") + QString::number(PickTipPosition(int(count), random)),
                     lines);
    return lines;
}

TfrmTipOfTheDay::TfrmTipOfTheDay(const QString& tipsFolder, const QString& homePage, RandomBelow random,
                                 QWidget* parent)
    : QDialog(parent), m_folder(tipsFolder), m_homePage(homePage), m_random(std::move(random)) {
    setObjectName(QStringLiteral("frmTipOfTheDay"));
    setWindowTitle(tr("Tip Of The Day"));
    auto* layout = new QVBoxLayout(this);
    memTip = new QPlainTextEdit(tr("Tip Appears Here"), this);
    memTip->setObjectName(QStringLiteral("memTip"));
    memTip->setReadOnly(true);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    memTip->setFont(font);
    layout->addWidget(memTip, 1);
    chkShowTips = new QCheckBox(tr("Show Tips On Start Up"), this);
    chkShowTips->setObjectName(QStringLiteral("chkShowTips"));
    chkShowTips->setChecked(true);
    layout->addWidget(chkShowTips);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(tr("30 Seconds until close."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(tr("Click to stop or restart the countdown"));
    // QLabel has no click signal, so mouse releases on it are caught in eventFilter.
    Label1->installEventFilter(this);
    row->addWidget(Label1, 1);
    BitBtn2 = new QPushButton(tr("&Another"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn1);
    layout->addLayout(row);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmTipOfTheDay::Timer1Timer);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmTipOfTheDay::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    resize(440, 250);
    // The first tip is on screen and the countdown is full before the timer's first tick.
    FormCreate();
    Timer1->start();
}

void TfrmTipOfTheDay::FormCreate() {
    m_files = SearchFilesByExtension(m_folder, QStringLiteral("tip"));
    // The file is picked by the same rule as a tip: with 3 files, file 0 or file 1.
    ShowTip(PickTipPosition(int(m_files.size()), m_random));
    m_countdown = kSeconds;
}

void TfrmTipOfTheDay::ShowTip(int position) {
    // The countdown is reset before the range check, so it restarts even when there is no file to
    // show.
    m_countdown = kSeconds;
    // An empty folder gives position 0 with no files, so the placeholder text stays.
    if (position < 0 || position >= m_files.size()) return;
    memTip->setPlainText(ReadTip(m_files.at(position), m_homePage, m_random).join(QLatin1Char('\n')));
}

void TfrmTipOfTheDay::Timer1Timer() {
    // The label starts at 30, and the first tick shows 29. At 0, accept emits finished, which is
    // what saves ShowTips at start-up.
    --m_countdown;
    Label1->setText(tr("%1 Seconds until close").arg(m_countdown));
    if (m_countdown <= 0) {
        Timer1->stop();
        accept();
    }
}

void TfrmTipOfTheDay::Label1Click() {
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
    // The count goes back to 30 whichever way the timer was switched, so a restart begins from the
    // full count.
    m_countdown = kSeconds;
}

void TfrmTipOfTheDay::BitBtn2Click() {
    ShowTip(PickTipPosition(int(m_files.size()), m_random));
}

bool TfrmTipOfTheDay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) Label1Click();
    // The event is always passed on, so the label still handles its own release.
    return QDialog::eventFilter(watched, event);
}

void ShowTipOfTheDayAtStartup(QWidget* parent, const QString& tipsFolder, const QString& settingsFile,
                              const QString& homePage) {
    // A settings file without ShowTips counts as true.
    if (!IniFile(settingsFile).readBool(QStringLiteral("General"), QStringLiteral("ShowTips"), true)) return;
    auto* tip = new TfrmTipOfTheDay(tipsFolder, homePage, SystemRandom(), parent);
    // The dialog is shown without exec, so it deletes itself when closed.
    tip->setAttribute(Qt::WA_DeleteOnClose);
    // Written as soon as it closes, so the choice holds even when the program is killed later.
    QObject::connect(tip, &QDialog::finished, tip, [tip, settingsFile] {
        IniFile ini(settingsFile);
        ini.writeBool(QStringLiteral("General"), QStringLiteral("ShowTips"), tip->chkShowTips->isChecked());
        if (!ini.commit())
            Dialogs().error(tip->parentWidget(), TfrmTipOfTheDay::tr("Could not save the settings to %1: %2")
                                                     .arg(ini.fileName(), ini.errorString()));
    });
    // The dialog is centred on the parent's screen, or on the primary screen when there is no
    // parent. With neither screen, it keeps its default position.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        tip->move(screen->availableGeometry().center() - tip->rect().center());
    // The dialog is not modal, so start-up goes on while it counts down.
    tip->show();
}

} // namespace tamsel
