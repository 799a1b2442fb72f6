#pragma once

// Units of rich text. QTextDocument measures in pixels at 96 dpi (scaled by the layout's
// paint device); RTF measures in twips (1/1440 inch) and half-points; the editor's
// interface speaks points.

#include <QtGlobal>

namespace tamsel::rtf {

inline qreal TwipsToPixels(int twips) {
    return twips / 15.0;
}
inline int PixelsToTwips(qreal pixels) {
    return qRound(pixels * 15.0);
}
inline qreal PointsToPixels(qreal points) {
    return points * 4.0 / 3.0;
}
inline qreal PixelsToPoints(qreal pixels) {
    return pixels * 0.75;
}

} // namespace tamsel::rtf
