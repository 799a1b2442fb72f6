#pragma once

// A button that shows a colour as a swatch and lets the writer pick another one.

#include <QColor>
#include <QToolButton>

namespace tamsel {

class ColorButton : public QToolButton {
    Q_OBJECT
  public:
    enum class Kind {
        Swatch,    // the colour alone
        Text,      // a letter underlined in the colour
        Highlight, // a letter on the colour
    };
    explicit ColorButton(const QColor& color, QWidget* parent = nullptr, Kind kind = Kind::Swatch);

    QColor color() const { return m_color; }
    // Emits colorChanged when the colour is a different one.
    void setColor(const QColor& color);

  signals:
    void colorChanged(const QColor& color);

  private:
    void pick();
    void paintSwatch();

    QColor m_color;
    Kind m_kind;
};

} // namespace tamsel
