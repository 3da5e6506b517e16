#include "ZelkTest.h"

#include "ETNetworkingResult.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

// A reply fixture parsed as the connection parses replies: a body that is
// not XML gives an empty document.
QDomDocument networkingResultReply(const QString& name)
{
    QDomDocument document;
    if (!setXmlContentWithinLimits(document, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("network/replies/") + name))))
        return QDomDocument(QString());
    return document;
}

} // namespace

// The lab's reply as a result: its code, content and time stamp, and the
// list files written from it.
class TestNetworkingResult : public QObject
{
    Q_OBJECT

    QString m_writeable;

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::makeTempDir(QStringLiteral("resources"))));
        m_writeable = ZelkTest::makeTempDir(QStringLiteral("writeable"));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(m_writeable));
    }

    void replies_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("hasContent");
        QTest::addColumn<QString>("timestamp");
        QTest::newRow("0 with content") << "code0.xml" << 0 << false << true << "2026-12-01T08:15:00";
        QTest::newRow("2 wrong login") << "code2.xml" << 2 << true << false << "";
        QTest::newRow("53 is no error") << "code53.xml" << 53 << false << true << "2026-12-01T08:15:00";
        QTest::newRow("85 up to date") << "code85.xml" << 85 << false << true << "";
        QTest::newRow("533 unchanged") << "code533.xml" << 533 << false << false << "2026-12-01T08:15:00";
        QTest::newRow("no head") << "nohead.xml" << 0 << false << true << "";
        QTest::newRow("no content") << "nocontent.xml" << 0 << false << false << "";
        QTest::newRow("doctype first") << "doctypefirst.xml" << 0 << false << true << "2026-12-01T09:00:00";
        QTest::newRow("html page") << "htmlpage.html" << 0 << false << false << "";
        QTest::newRow("cut") << "cut.xml" << 0 << false << false << "";
    }

    void replies()
    {
        QFETCH(QString, fixture);
        QFETCH(int, code);
        QFETCH(bool, error);
        QFETCH(bool, hasContent);
        QFETCH(QString, timestamp);
        const ETNetworkingResult result(networkingResultReply(fixture));
        QCOMPARE(result.errorCode(), code);
        QCOMPARE(result.hasError(), error);
        QCOMPARE(!result.content().isNull(), hasContent);
        QCOMPARE(result.serverTimestamp(), timestamp);
    }

    void constructedFromCodes()
    {
        const ETNetworkingResult empty;
        QCOMPARE(empty.errorCode(), 7777);
        QVERIFY(empty.hasError());
        QVERIFY(empty.document().isNull());

        const ETNetworkingResult success(0);
        QVERIFY(!success.hasError());
        QVERIFY(!success.document().isNull());
        QCOMPARE(success.document().doctype().name(), QStringLiteral("bla"));
        QVERIFY(success.content().isNull());

        const ETNetworkingResult failed(3007);
        QVERIFY(failed.hasError());
        QVERIFY(failed.document().isNull());

        ETNetworkingResult raised(networkingResultReply(QStringLiteral("code0.xml")));
        raised.setErrorCode(5001);
        QVERIFY(raised.hasError());
        QCOMPARE(raised.error().code(), 5001);
        QVERIFY(raised.error().detail().isEmpty());
    }

    void nonNumericCodeIsZero()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QByteArray("<r><head><errorcode>zwei</errorcode></head></r>")));
        QCOMPARE(ETNetworkingResult(document).errorCode(), 0);
    }

    void stampContent()
    {
        ETNetworkingResult stamped(networkingResultReply(QStringLiteral("code0.xml")));
        stamped.stampContent();
        QCOMPARE(stamped.content().toElement().attribute(QStringLiteral("timestamp")),
                 QStringLiteral("2026-12-01T08:15:00"));

        ETNetworkingResult unstamped(networkingResultReply(QStringLiteral("nohead.xml")));
        unstamped.stampContent();
        QVERIFY(!unstamped.content().toElement().hasAttribute(QStringLiteral("timestamp")));
    }

    void writeContentGoesToTheWritableResources()
    {
        ETNetworkingResult result(networkingResultReply(QStringLiteral("code0.xml")));
        result.writeContent(QFileInfo(QStringLiteral("/elsewhere/pricelist5.xml")));
        QVERIFY(!result.hasError());
        const QString path = m_writeable + QStringLiteral("/pricelist5.xml");
        const QByteArray written = ZelkTest::readFile(path);
        QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
        QVERIFY(written.contains("<content>\n  <pricelist version=\"5\">\n   <article "));
        QVERIFY(written.contains("id=\"9397\""));
        QCOMPARE(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                             | QFile::ReadOther | QFile::WriteOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(!QFile::exists(QStringLiteral("/elsewhere/pricelist5.xml")));

        // One child of the content.
        ETNetworkingResult child(networkingResultReply(QStringLiteral("code0.xml")));
        child.writeContent(QFileInfo(QStringLiteral("list.xml")), QStringLiteral("pricelist"));
        QVERIFY(ZelkTest::readFile(m_writeable + QStringLiteral("/list.xml")).contains("<pricelist version=\"5\">\n"));
    }

    void replyWithoutContentKeepsTheOldFile()
    {
        const QString path = m_writeable + QStringLiteral("/pricelist7.xml");
        QVERIFY(ZelkTest::writeFile(path, "<content>old</content>\n"));
        ZelkTest::MessageRecorder recorder;
        ETNetworkingResult result(networkingResultReply(QStringLiteral("htmlpage.html")));
        result.writeContent(QFileInfo(path));
        QCOMPARE(result.errorCode(), 3899);
        QVERIFY(result.hasError());
        QCOMPARE(ZelkTest::readFile(path), QByteArray("<content>old</content>\n"));

        // A result with an error writes nothing either.
        ETNetworkingResult failed(networkingResultReply(QStringLiteral("code2.xml")));
        failed.writeContent(QFileInfo(path));
        QCOMPARE(failed.errorCode(), 2);
        QCOMPARE(ZelkTest::readFile(path), QByteArray("<content>old</content>\n"));
    }

    void unwritableTargetRaises2000()
    {
        // A folder in the place of the file cannot be written, whoever runs
        // the test.
        QVERIFY(QDir(m_writeable).mkpath(QStringLiteral("pricelist9.xml")));
        ZelkTest::MessageRecorder recorder;
        ETNetworkingResult result(networkingResultReply(QStringLiteral("code0.xml")));
        result.writeContent(QFileInfo(QStringLiteral("/elsewhere/pricelist9.xml")));
        QCOMPARE(result.errorCode(), 2000);
        QVERIFY(result.hasError());
        QVERIFY(recorder.contains(
            QStringLiteral("ETNetworkingResult::writeXMLResource: could not write to file /elsewhere/pricelist9.xml")));
    }
};

ZELK_TEST_MAIN(TestNetworkingResult)
#include "tst_networkingresult.moc"
