#pragma once

// A button that shows a colour as a swatch and lets the writer pick another one.

#include <QColor>
#include <QToolButton>

namespace tamsel {

class ColorButton : public QToolButton {
    Q_OBJECT
  public:
    explicit ColorButton(const QColor& color, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Emits colorChanged when the colour is a different one.
    void setColor(const QColor& color);

  signals:
    void colorChanged(const QColor& color);

  private:
    void pick();
    void paintSwatch();

    QColor m_color;
};

} // namespace tamsel
