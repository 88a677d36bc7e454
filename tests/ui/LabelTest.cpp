/*
 * Checks how TLabel paints and sizes itself by comparing pixels. The expected pictures are drawn
 * with QPainter from the designed font, independently of the label, and must match the label's
 * rendering exactly. Widths in the tables are computed from the same font's metrics, so the places
 * where lines break follow the font instead of fixed numbers. The last test counts paint events
 * instead of comparing pictures.
 */
#include "ui/kit/Label.h"

#include "TestSupport.h"

#include <QPainter>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// The window font as the layouts name it, built here from its definition.
QFont DesignedWindowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels does not vary with the screen's resolution setting, as one in points would,
    // so the metrics and the drawn letters stay comparable.
    font.setPixelSize(11);
    return font;
}

// The lines drawn in black on white, one font line below the other, from the top left or centred.
QImage ExpectedLines(QSize size, const QStringList& lines, bool centred) {
    QPixmap canvas = WhiteCanvas(size);
    QPainter painter(&canvas);
    const QFont font = DesignedWindowFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // For text wider than the box the result is negative, so both ends are cut alike: a 240
        // pixel run in a 40 pixel box starts at (40 - 240) / 2 = -100.
        const int left = centred ? (size.width() - metrics.horizontalAdvance(lines[i])) / 2 : 0;
        // drawText takes the baseline, not the top of the line, so the ascent is added to the top
        // of each line.
        painter.drawText(QPoint(left, static_cast<int>(i) * metrics.height() + metrics.ascent()),
                         lines[i]);
    }
    // Painting has to end before the pixmap is read. The conversion below matters too, since
    // images of different formats do not compare as equal.
    painter.end();
    return canvas.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void Label_IsTransparentOrFilled_data();
    void Label_IsTransparentOrFilled();
    void Caption_IsDrawnInLinesBrokenAtBlanks_data();
    void Caption_IsDrawnInLinesBrokenAtBlanks();
    void Marker_IsNotDrawn_AndUnderlinesTheCharacterAfterIt();
    void SelfSizingLabel_TakesTheSizeOfItsText_KeepingItsLeftEdge_data();
    void SelfSizingLabel_TakesTheSizeOfItsText_KeepingItsLeftEdge();
    void SameCaption_ChangesNothingOnScreen();
};

// The parent is red and the label's own colour green, so the colour seen beside the caption tells
// which of the two was painted there.
void LabelTest::Label_IsTransparentOrFilled_data() {
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("seen");
    QTest::newRow("transparent shows its parent") << true << qRgb(255, 0, 0);
    QTest::newRow("filled covers its parent") << false << qRgb(0, 255, 0);
}

void LabelTest::Label_IsTransparentOrFilled() {
    QFETCH(bool, transparent);
    QFETCH(QRgb, seen);
    QWidget parent;
    parent.resize(100, 40);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::red);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    TLabel label(&parent, {.Transparent = transparent, .Color = qRgb(0, 255, 0)});
    label.setGeometry(10, 10, 80, 20);
    label.SetCaption(QStringLiteral("x"));

    const QImage image = Rendered(parent);
    // Right of the caption's one character, inside the label.
    QCOMPARE(image.pixel(80, 20), seen);
    // The label covers x from 10 to 89 and y from 10 to 29. This point lies outside it and must
    // stay red in both rows, while (80, 20) above lies inside.
    QCOMPARE(image.pixel(5, 5), qRgb(255, 0, 0));
}

void LabelTest::Caption_IsDrawnInLinesBrokenAtBlanks_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QStringList>("lines");

    const QFontMetrics metrics(DesignedWindowFont());
    const auto advance = [&](const char* text) {
        return metrics.horizontalAdvance(QString::fromLatin1(text));
    };
    QTest::newRow("doubled marker draws one &")
        << "a&&b" << 100 << false << false << QStringList{"a&b"};
    QTest::newRow("one line cut at the right edge")
        << "WWWWWWWWWWWWWWWWWWWW" << 40 << false << false << QStringList{"WWWWWWWWWWWWWWWWWWWW"};
    QTest::newRow("centred line") << "centred" << 200 << true << false << QStringList{"centred"};
    QTest::newRow("centred run wider than the box is cut at both edges")
        << "WWWWWWWWWWWWWWWWWWWW" << 40 << true << false << QStringList{"WWWWWWWWWWWWWWWWWWWW"};
    QTest::newRow("line feed starts a new line")
        << "first\nsecond" << 200 << false << false << QStringList{"first", "second"};
    // The box is exactly as wide as the first two words, so the third overflows. Without word wrap
    // it is still drawn on the same line and cut.
    QTest::newRow("without word wrap a long text stays on one line")
        << "one two three" << advance("one two") << false << false << QStringList{"one two three"};
    // One pixel more than the first two words need: they fit, the third word does not and moves to
    // the next line.
    QTest::newRow("wrap after the last word that fits")
        << "one two three" << advance("one two") + 1 << false << true
        << QStringList{"one two", "three"};
    // The box is two pixels too narrow for the hyphenated word, which tempts a break at the
    // hyphen. The word must stay whole and be cut at the edge instead.
    QTest::newRow("wrap only at blanks, not at hyphens")
        << "one-two three" << advance("one-two") - 2 << false << true
        << QStringList{"one-two", "three"};
    QTest::newRow("blanks at a break are dropped")
        << "two   blanks" << advance("two") + 1 << false << true << QStringList{"two", "blanks"};
    QTest::newRow("a word wider than the box gets a line of its own")
        << "a Supercalifragilistic b" << 30 << false << true
        << QStringList{"a", "Supercalifragilistic", "b"};
    QTest::newRow("wrapped lines centred") << "one two three" << advance("one two") + 1 << true
                                           << true << QStringList{"one two", "three"};
}

void LabelTest::Caption_IsDrawnInLinesBrokenAtBlanks() {
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(bool, centred);
    QFETCH(bool, wordWrap);
    QFETCH(QStringList, lines);
    // The label is filled because the whole picture is compared, background included. Its default
    // colour therefore has to match the white canvas of the expected picture.
    TLabel label(nullptr, {.Transparent = false,
                           .Alignment = centred ? taCenter : taLeftJustify,
                           .WordWrap = wordWrap});
    label.resize(width, 60);
    label.SetCaption(caption);

    QCOMPARE(Rendered(label), ExpectedLines(label.size(), lines, centred));
}

// The letter x has nothing below the baseline, so any dark pixel there comes from the underline.
// Above the baseline the marked and plain pictures must be identical, and right of the letter all
// stays white, so the underline is no wider than the letter.
void LabelTest::Marker_IsNotDrawn_AndUnderlinesTheCharacterAfterIt() {
    const QFontMetrics metrics(DesignedWindowFont());
    TLabel label(nullptr, {.Transparent = false});
    label.resize(30, metrics.height());
    label.SetCaption(QStringLiteral("&x"));
    const QImage marked = Rendered(label);
    const QImage plain = ExpectedLines(label.size(), {QStringLiteral("x")}, false);

    const int baseline = metrics.ascent();
    const int width = metrics.horizontalAdvance(u'x');
    QCOMPARE(marked.copy(0, 0, 30, baseline), plain.copy(0, 0, 30, baseline));
    const QRect belowBaseline(0, baseline, width, metrics.height() - baseline);
    // Guards the assumption behind the next check: if the plain letter itself reached below the
    // baseline, dark pixels there would prove nothing.
    QVERIFY(AllPixelsAre(plain, belowBaseline, qRgb(255, 255, 255)));
    QVERIFY(!AllPixelsAre(marked, belowBaseline, qRgb(255, 255, 255)));
    QVERIFY(
        AllPixelsAre(marked, QRect(width, 0, 30 - width, metrics.height()), qRgb(255, 255, 255)));

    // A marker at the very end has no character to underline. It is neither drawn nor does it
    // leave a line, so the result equals a plain x.
    label.SetCaption(QStringLiteral("x&"));
    QCOMPARE(Rendered(label), plain);
}

// The second column holds the text as it appears on screen, from which the expected width is
// measured: "a&&b &c" is drawn as "a&b c", so markers add no width.
void LabelTest::SelfSizingLabel_TakesTheSizeOfItsText_KeepingItsLeftEdge_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("short") << "5 characters left"
                           << "5 characters left";
    QTest::newRow("longer")
        << "Continue entering your lock string and press the select file button when done"
        << "Continue entering your lock string and press the select file button when done";
    QTest::newRow("marker") << "a&&b &c"
                            << "a&b c";
}

void LabelTest::SelfSizingLabel_TakesTheSizeOfItsText_KeepingItsLeftEdge() {
    QFETCH(QString, caption);
    QFETCH(QString, drawn);
    QWidget parent;
    TLabel label(&parent, {.AutoSize = true});
    // The starting size of 76 by 13 is to be replaced by the text's own size, while the corner at
    // (8, 128) stays.
    label.setGeometry(8, 128, 76, 13);
    label.SetCaption(caption);

    const QFontMetrics metrics(DesignedWindowFont());
    QCOMPARE(label.geometry(), QRect(8, 128, metrics.horizontalAdvance(drawn), metrics.height()));
}

void LabelTest::SameCaption_ChangesNothingOnScreen() {
    QWidget window;
    window.resize(200, 50);
    TLabel label(&window, {});
    label.setGeometry(0, 0, 200, 20);
    label.SetCaption(QStringLiteral("steady"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Flushes the paint events from first showing the window, so that the counter created next
    // starts from a quiet state.
    QCoreApplication::processEvents();
    const TEventCounter paints(label, QEvent::Paint);

    label.SetCaption(QStringLiteral("steady"));
    QCoreApplication::processEvents();
    QCOMPARE(paints.Count(), 0);

    // A caption that does change must cause a paint. This shows that the counter works and that
    // the zero above means something.
    label.SetCaption(QStringLiteral("changed"));
    QTRY_VERIFY(paints.Count() > 0);
}

QTEST_MAIN(LabelTest)
#include "LabelTest.moc"
