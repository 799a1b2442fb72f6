#pragma once

// Header controls used as bars of text sections (the statistics and report headers).

#include <QHeaderView>
#include <QStringList>

namespace tamsel {

enum class HeaderSizing {
    Equal,  // every section shares the width
    FitText // sections as wide as their text, the last one taking the rest
};

QHeaderView* NewHeaderBar(const char* name, const QStringList& sections, HeaderSizing sizing,
                          QWidget* parent);
QString HeaderText(const QHeaderView* header, int section);
// Does nothing without a header, so optional bars can be passed as null.
void SetHeaderText(QHeaderView* header, int section, const QString& text);

} // namespace tamsel
