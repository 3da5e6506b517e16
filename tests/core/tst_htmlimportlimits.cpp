/*
 * Checks the bounds that keep rich text from costing too much to import, with Qt Test slots driven
 * by rows of HTML and expected results. Small builders make the texts: nested elements, rows with
 * chosen cell attributes, or plain grids. The rows pin the nesting depth, the verdict on a whole
 * text, the bounded replacement and the plain text taken from markup. Two further slots measure
 * time: one imports costly accepted texts into a QTextDocument, the other judges very large
 * refused ones. The rows sit close on both sides of the bounds, so moving a bound means revisiting
 * the builder arguments too.
 */
#include "ZelkTest.h"
#include "ZelkWorkTimer.h"

#include "ETHtmlImportLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextDocument>

namespace {

// The depth counts repeats of the opening string, not elements: "<table><tr><td>" opens three, so
// 10 repeats nest 30 deep and 11 nest 33. A depth of 0 leaves just the "x".
QString htmlImportLimitsNested(const QString& open, const QString& close, int depth)
{
    QString html;
    for (int i = 0; i < depth; ++i)
        html += open;
    html += QStringLiteral("x");
    for (int i = 0; i < depth; ++i)
        html += close;
    return html;
}

// A table of rows with one cell each, the cell's attributes as given.
QString htmlImportLimitsRows(int rows, const QString& cellAttributes)
{
    QString html = QStringLiteral("<table>");
    for (int i = 0; i < rows; ++i)
        html += QStringLiteral("<tr><td %1>x</td></tr>").arg(cellAttributes);
    return html + QStringLiteral("</table>");
}

// Gives rows times columns cells without spans, so the arguments set the cell count directly: 40
// by 25 makes 1000, 36 by 28 makes 1008.
QString htmlImportLimitsGrid(int rows, int columns)
{
    QString html = QStringLiteral("<table>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c)
            html += QStringLiteral("<td>x</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

// The bounds on rich text read from files: nesting counted as an HTML reader
// builds it, and the plain text kept of a refused text.
class TestHtmlImportLimits : public QObject
{
    Q_OBJECT

private slots:
    // The expected number is the greatest count of elements open at the same time, not what is
    // left open at the end. In the first row that is html, body, p and span; the closed head and
    // the br add nothing to it.
    void depth_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("depth");
        QTest::newRow("text as the program writes it")
            << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\n<html><head><meta name=\"qrichtext\" "
               "content=\"1\" /><style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style></head>"
               "<body style=\" font-size:56pt;\">\n<p style=\" margin-top:12px;\">Am <span style=\" "
               "font-weight:700;\">Meer</span><br />x</p></body></html>"
            << 4;
        // A new p ends the open one, so four unclosed paragraphs stay at depth 1.
        QTest::newRow("paragraphs left open") << "<p>a<p>b<p>c<p>d" << 1;
        // A new li ends the previous li of its own list and leaves the outer one open: ul, li, ul,
        // li makes 4.
        QTest::newRow("list items left open") << "<ul><li>a<li>b<li><ul><li>c<li>d</ul><li>e</ul>" << 4;
        QTest::newRow("cells and rows left open")
            << "<table><tr><td>a<td>b<tr><td>c<td><table><tr><td>d</table><td>e</table>" << 6;
        QTest::newRow("empty elements") << "<p><br><img src=x><hr><input></p>" << 1;
        QTest::newRow("self-closed") << "<div/><div/><div/>" << 0;
        // The divs inside the comment and the style are not elements. The deepest point is the
        // style within the p, hence 2.
        QTest::newRow("markup in comments and styles")
            << "<p><!-- <div><div><div> --><style><div><div></style><script>if (a<b) {}</script></p>" << 2;
        QTest::newRow("bracket in a value") << "<p title=\"a>b\"><span>x</span></p>" << 2;
        // End tags that match nothing open must not lower the count, or the p after them would
        // come out below 1.
        QTest::newRow("stray end tags") << "</div></div><p>a</span></p>" << 1;
        // A "<" followed by a blank or a digit is text and opens no element.
        QTest::newRow("less-than in text") << "<p>1 < 2 and 3 <4</p>" << 1;
        QTest::newRow("upper case") << "<P><SPAN>x</span></p>" << 2;
        // 22 repeats would open 66 elements, yet 33 is expected: the result stops one past the
        // deepest accepted nesting of 32, which is enough to refuse the text.
        QTest::newRow("22 nested tables")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 22)
            << 33;
    }
    void depth()
    {
        QFETCH(QString, html);
        QFETCH(int, depth);
        QCOMPARE(ETHtmlImportLimits::depth(html), depth);
    }

    // Many rows come as neighbours, the last accepted value and the first refused one, such as 32
    // and 33 divs. A text can also be refused for a combination when its single counts are all
    // within bounds.
    void limits_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("32 divs") << htmlImportLimitsNested(QStringLiteral("<div>"), QStringLiteral("</div>"), 32)
                                 << true;
        QTest::newRow("33 divs") << htmlImportLimitsNested(QStringLiteral("<div>"), QStringLiteral("</div>"), 33)
                                 << false;
        QTest::newRow("10 nested tables")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 10)
            << true;
        QTest::newRow("11 nested tables")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 11)
            << false;
        // Tables: spans, tables and cells as the import builds them.
        QTest::newRow("100 rows spanning 100000 columns")
            << htmlImportLimitsRows(100, QStringLiteral("colspan=\"100000\"")) << false;
        QTest::newRow("span of 100") << htmlImportLimitsRows(10, QStringLiteral("colspan=\"100\"")) << true;
        QTest::newRow("span of 101") << htmlImportLimitsRows(1, QStringLiteral("colspan=\"101\"")) << false;
        QTest::newRow("row span of 101") << htmlImportLimitsRows(1, QStringLiteral("rowspan=101")) << false;
        // The references decode to "1" and "0", so the value reads 101, one over the accepted
        // span. Judging the raw characters would miss it.
        QTest::newRow("span written as references")
            << htmlImportLimitsRows(1, QStringLiteral("colspan=\"&#49;&#48;1\"")) << false;
        QTest::newRow("span with sign and blanks") << htmlImportLimitsRows(1, QStringLiteral("COLSPAN=' +101 '"))
                                                   << false;
        // The unit makes the value no number, so it does not count as a span and the text passes
        // despite the 9999.
        QTest::newRow("span the import does not read") << htmlImportLimitsRows(1, QStringLiteral("colspan=\"9999px\""))
                                                       << true;
        // With the attribute given twice, the first value of 2 must not hide the later 1000.
        QTest::newRow("span of a later attribute")
            << htmlImportLimitsRows(1, QStringLiteral("colspan=\"2\" colspan=\"1000\"")) << false;
        // A cell reaching down 50 rows pushes the cells of the following rows to the right. The
        // table grows to 50 columns over 100 rows, 5000 places, though just 100 cells are written.
        QTest::newRow("row spans pushing cells right")
            << htmlImportLimitsRows(100, QStringLiteral("rowspan=\"50\"")) << false;
        QTest::newRow("1000 cells") << htmlImportLimitsGrid(40, 25) << true;
        QTest::newRow("1008 cells") << htmlImportLimitsGrid(36, 28) << false;
        QTest::newRow("1001 cells without a table") << QStringLiteral("<td>x").repeated(1001) << false;
        QTest::newRow("100 tables") << QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(100) << true;
        QTest::newRow("101 tables") << QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(101) << false;
        QTest::newRow("self-closed tables make none") << QStringLiteral("<table/>").repeated(1000) << true;
        // Depth 30, 20 tables and 20 cells would each pass alone. The refusal shows that nested
        // tables are also weighed together over the whole text, not chain by chain.
        QTest::newRow("two times 10 nested tables")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 10)
                   .repeated(2)
            << false;
        QTest::newRow("8 nested tables of 2 x 2 cells")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>"),
                                      QStringLiteral("</td></tr></table>"), 8)
            << true;
        QTest::newRow("3000 times 10 nested tables")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 10)
                   .repeated(3000)
            << false;
        // One level more than the accepted 8, with a depth of 27, 9 tables and 36 cells: the
        // nesting of tables decides here, not a plain count.
        QTest::newRow("9 nested tables of 2 x 2 cells")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>"),
                                      QStringLiteral("</td></tr></table>"), 9)
            << false;
        QTest::newRow("4 nested tables of 2 x 2 cells, 15 times")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>"),
                                      QStringLiteral("</td></tr></table>"), 4)
                   .repeated(15)
            << true;
        QTest::newRow("1 MB") << QString(ETHtmlImportLimits::MaximumSize, QLatin1Char('a')) << true;
        QTest::newRow("1 MB and one") << QString(ETHtmlImportLimits::MaximumSize + 1, QLatin1Char('a')) << false;
    }
    void limits()
    {
        QFETCH(QString, html);
        QFETCH(bool, acceptable);
        QCOMPARE(ETHtmlImportLimits::isAcceptable(html), acceptable);
        bool refused = !acceptable;
        // An accepted text must come back unchanged. For a refused one the replacement must itself
        // be acceptable, so bounding it again would not refuse it.
        const QString bounded = ETHtmlImportLimits::boundedHtml(html, &refused);
        QCOMPARE(refused, !acceptable);
        if (acceptable)
            QCOMPARE(bounded, html);
        else
            QVERIFY(ETHtmlImportLimits::isAcceptable(bounded));
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        // Title and style contents are dropped, a paragraph end and a br each give one line break,
        // and the line break between the two p elements adds no second one. Named, decimal and
        // hexadecimal references are decoded.
        QTest::newRow("text as the program writes it")
            << "<html><head><title>T</title><style>p { }</style></head><body>\n<p>Am <span>Meer</span></p>\n"
               "<p>zweite&nbsp;Zeile<br />dritte &amp; &lt;letzte&gt; &#228;&#x20AC;</p></body></html>"
            << "Am Meer\nzweite Zeile\ndritte & <letzte> \u00e4\u20ac";
        QTest::newRow("white space collapsed") << "<p>  a \n\t b  </p>" << "a b";
        QTest::newRow("table cells") << "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"
                                     << "a b\nc";
        // A name that is not known, and a known one without its semicolon, stay as written.
        QTest::newRow("unknown reference kept") << "<p>&bogus; &amp</p>" << "&bogus; &amp";
        QTest::newRow("comment left out") << "<p>a<!-- b --></p>" << "a";
    }
    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QCOMPARE(ETHtmlImportLimits::plainText(html), plain);
    }

    // The costliest texts within the bounds are imported and laid out as a
    // text area does, each in well under two seconds under the sanitizers.
    void acceptedTablesImportQuickly_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("1000 cells") << htmlImportLimitsGrid(40, 25);
        // Reaches two bounds at once: 100 tables of 2 by 5 cells are also 1000 cells.
        QTest::newRow("100 tables") << htmlImportLimitsGrid(2, 5).repeated(100);
        QTest::newRow("10 nested tables")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 10);
        QTest::newRow("8 nested tables of 2 x 2 cells")
            << htmlImportLimitsNested(QStringLiteral("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>"),
                                      QStringLiteral("</td></tr></table>"), 8);
        QTest::newRow("10 rows spanning 100 columns") << htmlImportLimitsRows(10, QStringLiteral("colspan=\"100\""));
        // Each row's cell moves one column further right, so 30 rows give 30 columns and 900
        // places, just under the bound for cells.
        QTest::newRow("cells pushed by row spans") << htmlImportLimitsRows(30, QStringLiteral("rowspan=\"30\""));
    }
    void acceptedTablesImportQuickly()
    {
        QFETCH(QString, html);
        // Ties these rows to the bounds: if a bound is tightened, the row fails here instead of
        // timing a text that would no longer be imported.
        QVERIFY(ETHtmlImportLimits::isAcceptable(html));
        ZelkWorkTimer timer;
        QTextDocument document;
        document.setHtml(html);
        document.setTextWidth(800);
        // Asking for the document size makes Qt finish the layout, so that work falls within the
        // measured time; setHtml alone would leave it out.
        QVERIFY(document.documentLayout()->documentSize().height() > 0);
        qDebug() << "imported in" << timer.report();
        QVERIFY2(timer.within(2000), qPrintable(timer.report()));
    }

    // Deep nesting and long texts are judged in one pass: in time linear in the text.
    void hugeInputIsJudgedQuickly()
    {
        // Within the size bound, so that the depth refuses it.
        const QString deep = htmlImportLimitsNested(QStringLiteral("<div>"), QStringLiteral("</div>"), 50000);
        // Four times the size bound, so its length alone refuses it, while the nested text has to
        // be refused by its depth.
        const QString large = QStringLiteral("<p>") + QString(4 * ETHtmlImportLimits::MaximumSize, QLatin1Char('y'));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!ETHtmlImportLimits::isAcceptable(deep));
        QVERIFY(!ETHtmlImportLimits::isAcceptable(large));
        // A megabyte of cells with spans, each judged as it comes.
        QVERIFY(!ETHtmlImportLimits::isAcceptable(
            QStringLiteral("<table><tr><td colspan=\"50\" rowspan=\"50\">x").repeated(20000)));
        // Plain text must also come out of a refused text, here through 50000 levels, and below it
        // is cut at its own maximum length.
        QCOMPARE(ETHtmlImportLimits::plainText(deep), QStringLiteral("x"));
        QCOMPARE(ETHtmlImportLimits::plainText(large).size(), ETHtmlImportLimits::MaximumPlainTextSize);
        // The limit covers all five calls together, three verdicts and two extractions. Work
        // growing with the square of the length would be likely to exceed it.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it; Qt Test finds the slots through that code.
ZELK_TEST_MAIN(TestHtmlImportLimits)
#include "tst_htmlimportlimits.moc"
