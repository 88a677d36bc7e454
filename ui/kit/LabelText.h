#pragma once

#include <QFontMetrics>
#include <QString>
#include <vector>

namespace cofferly {

// A caption as drawn: a single & is dropped and marks the character after it for underlining,
// a doubled && stands for one &.
struct TMarkedText {
    QString Text;
    std::vector<bool> Underlined;
};

TMarkedText StripMarkers(const QString& caption);

// One drawn line: the characters [Begin, End) of the drawn text.
struct TTextLine {
    qsizetype Begin;
    qsizetype End;
};

// Cuts text into lines at line feeds and, with wordWrap, between words at blanks so that each line
// fits width where it can; a word wider than width gets a line of its own and is cut when drawn.
// The blanks at a break are dropped.
std::vector<TTextLine> BreakLines(const QString& text, const QFontMetrics& metrics, int width,
                                  bool wordWrap);

} // namespace cofferly
