/*
 * Checks how ETXMLConfig finds and reads a configuration file and what its getters return for
 * good, odd and missing entries. Reading happens in the constructor and again on setFileName; when
 * the file is missing or broken, the constructor's flag decides whether default.xml is read in its
 * place. Most tests build their own object on test.xml. The resource folder is shared by the whole
 * process, so a test that switches it sets it back to m_resources at its end.
 */
#include "ConfigTestSupport.h"
#include "ETXMLConfig.h"
#include "ZelkTest.h"

#include <QDir>

namespace {

// Counts how often a rereading through the virtual load reaches it.
class CountingConfig : public ETXMLConfig
{
public:
    CountingConfig()
        : ETXMLConfig(QStringLiteral("test.xml"), true)
    {
    }
    void load() override
    {
        // Counts first and then leaves the reading to the base class; without that call the
        // document would not change on a new file name.
        ++loads;
        ETXMLConfig::load();
    }
    // Becomes 0 only after the base constructor has finished. A virtual call made in there goes to
    // ETXMLConfig::load and not to the override, so it is not counted.
    int loads = 0;
};

} // namespace

class TestXMLConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_resources = ConfigTestSupport::useResources(QStringLiteral("xmlconfig"));
        QVERIFY(!m_resources.isEmpty());
    }

    // The default is for a null text only. Other text is taken without outer blanks and regardless
    // of case: yes, true, 1 or a list naming this platform is true, and an unknown word is false
    // even if the default is true.
    void toBool_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes with blanks") << QStringLiteral(" Yes ") << false << true;
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << false << true;
        QTest::newRow("1") << QStringLiteral("1") << false << true;
        QTest::newRow("No") << QStringLiteral("No") << true << false;
        QTest::newRow("false") << QStringLiteral("false") << true << false;
        QTest::newRow("0") << QStringLiteral("0") << true << false;
        QTest::newRow("inner blanks") << QStringLiteral(" \tyes\n") << false << true;
        // The expected values hold for a run on Linux: "windows,linux" names the running system,
        // "windows,mac" does not.
        QTest::newRow("this platform listed") << QStringLiteral("windows,linux") << false << true;
        QTest::newRow("this platform any case") << QStringLiteral("Linux") << false << true;
        QTest::newRow("other platforms") << QStringLiteral("windows,mac") << true << false;
        QTest::newRow("mac alone") << QStringLiteral("Mac") << true << false;
        QTest::newRow("other word") << QStringLiteral("maybe") << true << false;
        // This text is empty but not null, while QString() in the next rows is null. A test with
        // isEmpty() in toBool would treat both as missing and give true here.
        QTest::newRow("empty is not missing") << QStringLiteral("") << true << false;
        QTest::newRow("null gives default true") << QString() << true << true;
        QTest::newRow("null gives default false") << QString() << false << false;
    }
    void toBool()
    {
        QFETCH(QString, value);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        QCOMPARE(ETXMLConfig::toBool(value, defaultValue), expected);
    }

    // The first column names the attribute in test.xml, and the row title gives the text it holds,
    // so the row "0" reads the attribute "off". The same rules as in toBool_data() apply, now by
    // way of the file.
    void boolAttributes_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes with blanks") << QStringLiteral("on") << false << true;
        QTest::newRow("0") << QStringLiteral("off") << true << false;
        QTest::newRow("TRUE") << QStringLiteral("upper") << false << true;
        QTest::newRow("windows,linux") << QStringLiteral("platforms") << false << true;
        QTest::newRow("windows,mac") << QStringLiteral("macs") << true << false;
        QTest::newRow("empty value") << QStringLiteral("empty") << true << false;
        QTest::newRow("missing, default true") << QStringLiteral("nothing") << true << true;
        QTest::newRow("missing, default false") << QStringLiteral("nothing") << false << false;
    }
    void boolAttributes()
    {
        QFETCH(QString, attribute);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        ETXMLConfig config(QStringLiteral("test.xml"), true);
        QCOMPARE(config.getBoolAttribute(QStringLiteral("switch"), attribute, defaultValue), expected);
    }

    // A missing element is treated like a missing attribute: each getter returns the default it
    // was given, so callers need not check for the element first.
    void missingElementGivesDefaults()
    {
        ETXMLConfig config(QStringLiteral("test.xml"), true);
        QCOMPARE(config.getBoolAttribute(QStringLiteral("nothing"), QStringLiteral("on"), true), true);
        QCOMPARE(config.getIntAttribute(QStringLiteral("nothing"), QStringLiteral("plain"), 7), 7);
        QCOMPARE(config.getYesNoAttribute(QStringLiteral("nothing"), QStringLiteral("yes"), 5), 5);
        QCOMPARE(config.getText(QStringLiteral("nothing"), QStringLiteral("fallback")), QStringLiteral("fallback"));
        // Without a default the result is a null string and not just an empty one.
        QVERIFY(config.getText(QStringLiteral("nothing")).isNull());
        QVERIFY(config.namedElement(QStringLiteral("nothing")).isNull());
    }

    void yesNoAttribute_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("expected");
        // The result is a number with three cases: 1 for yes, 2 for no, and the caller's default
        // for anything else. The default 9 used below differs from both, so the third case is easy
        // to see.
        QTest::newRow("Yes") << QStringLiteral("yes") << 1;
        QTest::newRow("no") << QStringLiteral("no") << 2;
        // Stricter than toBool, which would accept " Yes ": here a leading blank makes the text
        // unknown and gives the default.
        QTest::newRow("leading blank is not trimmed") << QStringLiteral("blank") << 9;
        QTest::newRow("other word") << QStringLiteral("other") << 9;
        QTest::newRow("missing") << QStringLiteral("nothing") << 9;
    }
    void yesNoAttribute()
    {
        QFETCH(QString, attribute);
        QFETCH(int, expected);
        ETXMLConfig config(QStringLiteral("test.xml"), true);
        QCOMPARE(config.getYesNoAttribute(QStringLiteral("answer"), attribute, 9), expected);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("expectedInt");
        QTest::addColumn<double>("expectedDouble");
        QTest::newRow("number") << QStringLiteral("plain") << 42 << 42.0;
        // Text that is no number gives 0 and not the default. The default of -3 used below keeps
        // the two cases apart.
        QTest::newRow("digits and letters give 0") << QStringLiteral("mixed") << 0 << 0.0;
        // An empty attribute counts as missing here, unlike an empty text stored in ETConfig,
        // which intValue reads as 0.
        QTest::newRow("empty gives the default") << QStringLiteral("empty") << -3 << -3.0;
        QTest::newRow("missing gives the default") << QStringLiteral("nothing") << -3 << -3.0;
        // "2.5" is not a whole number, so the int getter gives 0; it does not cut the value to 2.
        QTest::newRow("real") << QStringLiteral("real") << 0 << 2.5;
        QTest::newRow("not a real") << QStringLiteral("badreal") << 0 << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, attribute);
        QFETCH(int, expectedInt);
        QFETCH(double, expectedDouble);
        ETXMLConfig config(QStringLiteral("test.xml"), true);
        QCOMPARE(config.getIntAttribute(QStringLiteral("number"), attribute, -3), expectedInt);
        QCOMPARE(config.getDoubleAttribute(QStringLiteral("number"), attribute, -3.0), expectedDouble);
    }

    void textsAndAttributes()
    {
        ETXMLConfig config(QStringLiteral("test.xml"), true);
        // Two children with the same tag: only the first is read.
        QCOMPARE(config.getText(QStringLiteral("title")), QStringLiteral("Erster Titel"));
        QCOMPARE(config.getBoolAttribute(QStringLiteral("switch"), QStringLiteral("on"), false), true);
        // An empty text counts as missing only against a non-empty default.
        QCOMPARE(config.getText(QStringLiteral("emptytext"), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(config.getText(QStringLiteral("emptytext")), QString());
        // An empty attribute is replaced by a default that has text. With no default given, as in
        // the next check, it stays empty.
        QCOMPARE(config.getAttribute(QStringLiteral("number"), QStringLiteral("empty"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(config.getAttribute(QStringLiteral("number"), QStringLiteral("empty")), QString());
        QCOMPARE(config.getAttribute(QStringLiteral("number"), QStringLiteral("plain"), QStringLiteral("d")),
                 QStringLiteral("42"));
    }

    void childLookups()
    {
        ETXMLConfig config(QStringLiteral("test.xml"), true);
        const QDomNode list = config.namedElement(QStringLiteral("list"));
        // Both "zwei" and "drei" have the kind "b", so this shows that the first match in document
        // order is returned.
        QCOMPARE(ETXMLConfig::findChildByAttribute(list, QStringLiteral("kind"), QStringLiteral("b")).toElement().text(),
                 QStringLiteral("zwei"));
        // Attribute values are compared with regard to case: "B" matches nothing, and no match is
        // a null node.
        QVERIFY(ETXMLConfig::findChildByAttribute(list, QStringLiteral("kind"), QStringLiteral("B")).isNull());
        QCOMPARE(ETXMLConfig::findChildByText(list, QStringLiteral("drei")).toElement().attribute(QStringLiteral("kind")),
                 QStringLiteral("b"));
        QVERIFY(!ETXMLConfig::hasChildWithText(list, QStringLiteral("vier")));
        // The texts come in document order, and callers may count on that.
        QCOMPARE(config.getChildTexts(QStringLiteral("list")),
                 QStringList({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")}));
        QCOMPARE(ETXMLConfig::countChildren(list), 3);
    }

    void missingFileFallsBackToDefaultXml()
    {
        // Has to exist before the config, because the constructor already reads the file and gives
        // the warning.
        ZelkTest::MessageRecorder recorder;
        ETXMLConfig config(QStringLiteral("customer.xml"), true);
        // The real path, also for an absolute resource folder.
        QVERIFY(QDir::isAbsolutePath(m_resources));
        const QString expected = QStringLiteral("Could not open config file: %1")
                                     .arg(m_resources + QStringLiteral("/customer.xml"));
        // QStringList::contains wants a whole entry to be equal, so the message has to carry the
        // full path and nothing more.
        QVERIFY2(recorder.warnings().contains(expected), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
        // "config" is the root of default.xml, so the tag shows which file was read in the end.
        QCOMPARE(config.rootElement().tagName(), QStringLiteral("config"));
        QCOMPARE(config.getText(QStringLiteral("origin")), QStringLiteral("default"));
        // The asked keys are normally absent there: every getter gives its default.
        QCOMPARE(config.getText(QStringLiteral("title"), QStringLiteral("none")), QStringLiteral("none"));
    }

    void brokenFileFallsBackToDefaultXml()
    {
        // The file breaks off inside a tag, after a complete <modify> element. Nothing of it may
        // be used: the root has to be that of default.xml, not "customer".
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/customer.xml"), "<customer><modify enabled=\"no\"/><cut"));
        ZelkTest::MessageRecorder recorder;
        ETXMLConfig config(QStringLiteral("customer.xml"), true);
        // Removed before the checks, because a failed check leaves the function at once and the
        // broken file would then disturb tests that need customer.xml to be missing. The config
        // has been read by now and no longer needs it.
        QFile::remove(m_resources + QStringLiteral("/customer.xml"));
        QCOMPARE(config.rootElement().tagName(), QStringLiteral("config"));
        QVERIFY(recorder.contains(QStringLiteral("Error parsing ")));
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file: ")));
    }

    void missingFileWithoutFallbackStaysEmpty()
    {
        ZelkTest::MessageRecorder recorder;
        // With false, default.xml is not tried and the document stays empty. The getters still
        // work on it and return their defaults.
        ETXMLConfig config(QStringLiteral("currencies.xml"), false);
        QVERIFY(config.rootElement().isNull());
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file: ")));
        QCOMPARE(config.getText(QStringLiteral("origin"), QStringLiteral("none")), QStringLiteral("none"));
    }

    void missingDefaultXmlIsReported()
    {
        // A folder without any files, so default.xml is missing as well and the fallback itself
        // fails.
        const QString empty = ConfigTestSupport::useResources(QString());
        QVERIFY(!empty.isEmpty());
        ZelkTest::MessageRecorder recorder;
        ETXMLConfig config(QStringLiteral("customer.xml"), true);
        QVERIFY(config.rootElement().isNull());
        QVERIFY(recorder.warnings().contains(QStringLiteral("Konnte default.xml nicht lesen.")));
        QCOMPARE(config.getIntAttribute(QStringLiteral("number"), QStringLiteral("plain"), 8), 8);
        // Sets the shared folder back, since the tests that follow read test.xml and default.xml
        // from it.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
    }

    void newerWriteableCopyWins()
    {
        const QString resources = ConfigTestSupport::useResources(QStringLiteral("xmlconfig"));
        const QString writeable = ETPlatformIndependent::instance()->writeableResourceDir();
        QVERIFY(ZelkTest::writeFile(writeable + QStringLiteral("/default.xml"),
                                    "<config><origin>writeable</origin></config>"));
        const QDateTime now = QDateTime::currentDateTime();
        // The times are set by hand, because files written right after each other could carry the
        // same time. The writeable copy is now 60 seconds newer and has to win.
        QVERIFY(ZelkTest::setModificationTime(resources + QStringLiteral("/default.xml"), now.addSecs(-60)));
        QVERIFY(ZelkTest::setModificationTime(writeable + QStringLiteral("/default.xml"), now));
        QCOMPARE(ETXMLConfig(QStringLiteral("default.xml"), true).getText(QStringLiteral("origin")),
                 QStringLiteral("writeable"));
        // Now the writeable copy is 60 seconds older than the one in the resources (-120 against
        // -60), so the latter has to be taken.
        QVERIFY(ZelkTest::setModificationTime(writeable + QStringLiteral("/default.xml"), now.addSecs(-120)));
        // Built anew for each check, because the choice between the two copies is made when the
        // file is read.
        QCOMPARE(ETXMLConfig(QStringLiteral("default.xml"), true).getText(QStringLiteral("origin")),
                 QStringLiteral("default"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
    }

    void setFileNameRereadsThroughTheSubclass()
    {
        CountingConfig config;
        QCOMPARE(config.loads, 0); // the constructor loads through the base
        QCOMPARE(config.getText(QStringLiteral("title")), QStringLiteral("Erster Titel"));
        // Reads again through the virtual load, so a subclass that fills fields of its own there
        // gets them refreshed. The new document replaces the old one.
        config.setFileName(QStringLiteral("default.xml"));
        QCOMPARE(config.loads, 1);
        QCOMPARE(config.fileName(), QStringLiteral("default.xml"));
        QCOMPARE(config.getText(QStringLiteral("origin")), QStringLiteral("default"));
    }

private:
    // The folder with the "xmlconfig" files, kept so that tests which switch to another folder can
    // return to it.
    QString m_resources;
};

ZELK_TEST_MAIN(TestXMLConfig)
#include "tst_xmlconfig.moc"
