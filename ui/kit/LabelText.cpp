/*
 * Splits label text in two independent steps: StripMarkers removes the & markers and records which
 * characters they underline, and BreakLines cuts the resulting text into index ranges. The ranges
 * refer to the stripped text, so a caller must strip first and pass that same text on.
 */
#include "ui/kit/LabelText.h"

namespace cofferly {

namespace {

// Fills each line with as many words as fit. With room for five equally wide characters, "aa bb
// cc" gives [0, 5) and [6, 8); the blank at 5 belongs to neither.
void WrapParagraph(const QString& text, qsizetype begin, qsizetype end, const QFontMetrics& metrics,
                   int width, std::vector<TTextLine>& lines) {
    qsizetype lineBegin = begin;
    qsizetype lineEnd = begin;
    qsizetype position = begin;
    while (position < end) {
        qsizetype wordBegin = position;
        while (wordBegin < end && text[wordBegin] == u' ') {
            ++wordBegin;
        }
        // Only blanks remain: they stay on the last line.
        if (wordBegin == end) {
            lineEnd = end;
            break;
        }
        qsizetype wordEnd = wordBegin;
        while (wordEnd < end && text[wordEnd] != u' ') {
            ++wordEnd;
        }
        // A line's first word is taken unmeasured, so a word that is too wide produces no empty
        // line before it.
        const bool lineHasWord = lineEnd > lineBegin;
        if (lineHasWord &&
            metrics.horizontalAdvance(text.mid(lineBegin, wordEnd - lineBegin)) > width) {
            lines.push_back({lineBegin, lineEnd});
            lineBegin = wordBegin;
        }
        lineEnd = wordEnd;
        position = wordEnd;
    }
    lines.push_back({lineBegin, lineEnd});
}

} // namespace

TMarkedText StripMarkers(const QString& caption) {
    TMarkedText marked;
    bool underlineNext = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&Save && Exit" becomes "Save & Exit" with only the S underlined. A single & at the very
        // end is dropped and marks nothing.
        if (caption[i] == u'&' && !(i + 1 < caption.size() && caption[i + 1] == u'&')) {
            underlineNext = true;
            continue;
        }
        if (caption[i] == u'&') {
            ++i;
        }
        marked.Text += caption[i];
        // Pushed once per character kept, so Underlined stays as long as Text.
        marked.Underlined.push_back(underlineNext);
        underlineNext = false;
    }
    return marked;
}

std::vector<TTextLine> BreakLines(const QString& text, const QFontMetrics& metrics, int width,
                                  bool wordWrap) {
    std::vector<TTextLine> lines;
    qsizetype begin = 0;
    for (;;) {
        const qsizetype feed = text.indexOf(u'\n', begin);
        const qsizetype paragraphEnd = feed < 0 ? text.size() : feed;
        // A line break written as CR LF leaves its CR at the end of the paragraph.
        const qsizetype end = paragraphEnd > begin && text[paragraphEnd - 1] == u'\r'
                                  ? paragraphEnd - 1
                                  : paragraphEnd;
        if (wordWrap) {
            WrapParagraph(text, begin, end, metrics, width, lines);
        } else {
            lines.push_back({begin, end});
        }
        // Tested after the push, so empty text gives one empty line and "a\n" gives [0, 1) and [2,
        // 2).
        if (feed < 0) {
            return lines;
        }
        begin = feed + 1;
    }
}

} // namespace cofferly
