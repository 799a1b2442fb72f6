#pragma once

// "Tip Of The Day": a tip from the tip files of the profile's Tips folder, closing itself
// after a countdown. Tip files are settings files: [Header] Count, and each tip n a numbered
// list in the section "Entry" + n.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tamsel {

// A random number 0 ≤ r < bound (bound ≥ 1).
using RandomBelow = std::function<int(int bound)>;
RandomBelow SystemRandom();

// The position chosen among count things: 0 ≤ n < count − 1, and 0 when count is 1 or 2.
int PickTipPosition(int count, const RandomBelow& random);

// The lines of a tip chosen from file, or the text that says the file is unusable.
QStringList ReadTip(const QString& file, const QString& homePage, const RandomBelow& random);

class TfrmTipOfTheDay : public QDialog {
    Q_OBJECT
  public:
    TfrmTipOfTheDay(const QString& tipsFolder, const QString& homePage, RandomBelow random = SystemRandom(),
                    QWidget* parent = nullptr);

    QPlainTextEdit* memTip;
    QCheckBox* chkShowTips;
    QPushButton* BitBtn2; // "&Another"
    QPushButton* BitBtn1; // OK
    QLabel* Label1;
    QTimer* Timer1;

    int secondsLeft() const { return m_countdown; }
    const QStringList& tipFiles() const { return m_files; }

    void FormCreate();
    // One second less; the window closes when none is left.
    void Timer1Timer();
    // Stops or restarts the countdown, from the start.
    void Label1Click();
    // A tip from a file chosen again.
    void BitBtn2Click();
    // Shows a tip of the file at that position of the list.
    void ShowTip(int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString m_folder;
    QString m_homePage;
    RandomBelow m_random;
    QStringList m_files;
    int m_countdown = 30;
};

// The start-up tip: shown when [General] ShowTips of the settings file is true (the default),
// beside the main window; when it closes, ShowTips is written from its check box.
void ShowTipOfTheDayAtStartup(QWidget* parent, const QString& tipsFolder, const QString& settingsFile,
                              const QString& homePage);

} // namespace tamsel
