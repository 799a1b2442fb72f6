#pragma once

#include <QWidget>

class QLabel;

namespace tamsel {

// The start-up window: borderless, centred on the screen, a picture and one status line.
class TfrmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    void setStatus(const QString& text);
    QString status() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* lblStatusText;
};

} // namespace tamsel
