#pragma once
// Lettering as shaded, outlined figures (the title logo, credit headings).
#include <QFont>
#include <QImage>
#include <QString>

#include "Sheets.h"

namespace art {

// Draws text centred in a w x h figure, filled with the ramp (darkest
// first), outlined in 'K'; the ground is transparent.
QImage letteringFigure(const Palette& pal, const QString& text, const QFont& font, int w, int h,
                       const std::string& ramp, int outlineWidth = 1);

}  // namespace art
