#include "ZelkTest.h"

#include "ETHtmlImportLimits.h"

#include <QElapsedTimer>

namespace {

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

} // namespace

// The bounds on rich text read from files: nesting counted as an HTML reader
// builds it, and the plain text kept of a refused text.
class TestHtmlImportLimits : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("paragraphs left open") << "<p>a<p>b<p>c<p>d" << 1;
        QTest::newRow("list items left open") << "<ul><li>a<li>b<li><ul><li>c<li>d</ul><li>e</ul>" << 4;
        QTest::newRow("cells and rows left open")
            << "<table><tr><td>a<td>b<tr><td>c<td><table><tr><td>d</table><td>e</table>" << 6;
        QTest::newRow("empty elements") << "<p><br><img src=x><hr><input></p>" << 1;
        QTest::newRow("self-closed") << "<div/><div/><div/>" << 0;
        QTest::newRow("markup in comments and styles")
            << "<p><!-- <div><div><div> --><style><div><div></style><script>if (a<b) {}</script></p>" << 2;
        QTest::newRow("bracket in a value") << "<p title=\"a>b\"><span>x</span></p>" << 2;
        QTest::newRow("stray end tags") << "</div></div><p>a</span></p>" << 1;
        QTest::newRow("less-than in text") << "<p>1 < 2 and 3 <4</p>" << 1;
        QTest::newRow("upper case") << "<P><SPAN>x</span></p>" << 2;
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
        QTest::newRow("1 MB") << QString(ETHtmlImportLimits::MaximumSize, QLatin1Char('a')) << true;
        QTest::newRow("1 MB and one") << QString(ETHtmlImportLimits::MaximumSize + 1, QLatin1Char('a')) << false;
    }
    void limits()
    {
        QFETCH(QString, html);
        QFETCH(bool, acceptable);
        QCOMPARE(ETHtmlImportLimits::isAcceptable(html), acceptable);
        bool refused = !acceptable;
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
        QTest::newRow("text as the program writes it")
            << "<html><head><title>T</title><style>p { }</style></head><body>\n<p>Am <span>Meer</span></p>\n"
               "<p>zweite&nbsp;Zeile<br />dritte &amp; &lt;letzte&gt; &#228;&#x20AC;</p></body></html>"
            << "Am Meer\nzweite Zeile\ndritte & <letzte> \u00e4\u20ac";
        QTest::newRow("white space collapsed") << "<p>  a \n\t b  </p>" << "a b";
        QTest::newRow("table cells") << "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"
                                     << "a b\nc";
        QTest::newRow("unknown reference kept") << "<p>&bogus; &amp</p>" << "&bogus; &amp";
        QTest::newRow("comment left out") << "<p>a<!-- b --></p>" << "a";
    }
    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QCOMPARE(ETHtmlImportLimits::plainText(html), plain);
    }

    // Deep nesting and long texts are judged in one pass: in time linear in the text.
    void hugeInputIsJudgedQuickly()
    {
        // Within the size bound, so that the depth refuses it.
        const QString deep = htmlImportLimitsNested(QStringLiteral("<div>"), QStringLiteral("</div>"), 50000);
        const QString large = QStringLiteral("<p>") + QString(4 * ETHtmlImportLimits::MaximumSize, QLatin1Char('y'));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!ETHtmlImportLimits::isAcceptable(deep));
        QVERIFY(!ETHtmlImportLimits::isAcceptable(large));
        QCOMPARE(ETHtmlImportLimits::plainText(deep), QStringLiteral("x"));
        QCOMPARE(ETHtmlImportLimits::plainText(large).size(), ETHtmlImportLimits::MaximumPlainTextSize);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }
};

ZELK_TEST_MAIN(TestHtmlImportLimits)
#include "tst_htmlimportlimits.moc"
