/*
 * Checks how ETDownloadFileName turns a URL or a plain path into a single file name. safeNames
 * takes its rows from safeNames_data, compares the exact result and then checks rules that hold
 * for all rows: a bounded length, no slash and no leading dot. fallbackSuffix covers the optional
 * third argument and a call with text in place of a QUrl.
 */
#include "ZelkTest.h"

#include "ETDownloadFileName.h"

class TestDownloadFileName : public QObject
{
    Q_OBJECT

private slots:
    void safeNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        const QString longBase(120, QLatin1Char('a'));
        QTest::addRow("plain") << "http://h/album/beach.jpg" << "beach.jpg";
        // The suffix is matched against the known ones without regard to case, and the name keeps
        // its own spelling.
        QTest::addRow("upper-case suffix") << "http://h/IMG_1.JPG" << "IMG_1.JPG";
        QTest::addRow("blank and minus") << "http://h/Urlaub%202009-1.png" << "Urlaub 2009-1.png";
        QTest::addRow("empty path") << "http://h" << "download.jpg";
        QTest::addRow("slash") << "http://h/" << "download.jpg";
        QTest::addRow("dot") << "http://h/." << "download.jpg";
        QTest::addRow("dots") << "http://h/.." << "download.jpg";
        QTest::addRow("up and out") << "http://h/../x" << "download.jpg";
        // Decoding comes before splitting: the path turns into a/../../etc/passwd.jpg, and only
        // the part after the last slash is kept.
        QTest::addRow("encoded slash") << "http://h/a%2F..%2F..%2Fetc%2Fpasswd.jpg" << "passwd.jpg";
        QTest::addRow("encoded backslash") << "http://h/..%5C..%5Cevil.jpg" << "evil.jpg";
        QTest::addRow("leading dots") << "http://h/...hidden.jpg" << "hidden.jpg";
        // The bytes C3 BC decode to one character and so give one underscore, not two.
        QTest::addRow("umlaut and quote") << "http://h/M%C3%BCnchen%22.jpg" << "M_nchen_.jpg";
        // A suffix outside the known list replaces the whole name, not just the suffix.
        QTest::addRow("unknown suffix") << "http://h/run.sh" << "download.jpg";
        QTest::addRow("no suffix") << "http://h/show" << "download.jpg";
        // 120 letters and .jpeg would make 125 characters. The base is cut to 95, so the result
        // has 100 and keeps its suffix.
        QTest::addRow("too long") << QStringLiteral("http://h/%1.jpeg").arg(longBase)
                                  << QString(95, QLatin1Char('a')) + QStringLiteral(".jpeg");
        QTest::addRow("query ignored") << "http://h/p.png?x=../../y" << "p.png";
    }

    void safeNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        const QStringList known{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
        const QString safe = ETDownloadFileName::safeFileName(QUrl(url), known);
        QCOMPARE(safe, name);
        QVERIFY(safe.size() <= ETDownloadFileName::MaximumLength);
        QVERIFY(!safe.contains(QLatin1Char('/')));
        QVERIFY(!safe.startsWith(QLatin1Char('.')));
    }

    void fallbackSuffix()
    {
        // The third argument is the suffix of the substitute name; safeNames leaves it out and
        // gets download.jpg.
        QCOMPARE(ETDownloadFileName::safeFileName(QUrl(QStringLiteral("http://h/")), {QStringLiteral("png")},
                                                  QStringLiteral("png")),
                 QStringLiteral("download.png"));
        QCOMPARE(ETDownloadFileName::safeFileName(QStringLiteral("../../x.png"), {QStringLiteral("png")}),
                 QStringLiteral("x.png"));
    }
};

ZELK_TEST_MAIN(TestDownloadFileName)
#include "tst_downloadfilename.moc"
