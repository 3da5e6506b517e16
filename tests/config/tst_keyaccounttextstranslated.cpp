/*
 * Installs a translator for the brand texts and checks that the texts and the names built from
 * them follow it. initTestCase() prepares the resources and puts m_translator in place before a
 * test asks for a text, and cleanupTestCase() takes it out again. The tests then read the shared
 * instances, so the order of installing first and reading later matters.
 */
#include "ConfigTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETKeyAccountTexts.h"
#include "ZelkTest.h"

#include <QTranslator>

namespace {

// A partner's translation of the brand texts: answers only for the exact
// context, source text and comment.
class PartnerTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(n);
        // A null QString tells Qt that this translator has no answer, so the lookup goes on and
        // ends at the source text.
        if (QByteArray(context) != "ETKeyAccountTexts")
            return QString();
        const QString source = QString::fromUtf8(sourceText);
        const QString comment = QString::fromUtf8(disambiguation);
        if (source == QStringLiteral("Zelk Color")
            && comment == QStringLiteral("specifies the name in the keyaccount in various places in the program"))
            return QStringLiteral("Foto Partner GmbH");
        // The source text matched here is not the wording that text(1) gives without a translator.
        if (source == QStringLiteral("bei Ihrem Fotofachhändler") && comment.startsWith(QStringLiteral("specifies the location")))
            return QStringLiteral("in Ihrer Partner-Filiale");
        if (source == QStringLiteral("Meine ZELK BILDOLAN")
            && comment == QStringLiteral("The default name for saved files"))
            return QStringLiteral("Mein Fotoprojekt");
        if (source == QStringLiteral("zelk") && comment.startsWith(QStringLiteral("The default filename of the iso-file")))
            return QStringLiteral("partner");
        return QString();
    }
    // The base class reports empty when no translation file is loaded, and installTranslator()
    // then returns false, which would fail initTestCase().
    bool isEmpty() const override { return false; }
};

} // namespace

// The texts with a partner's translation installed before the first use.
class TestKeyAccountTextsTranslated : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("version")).isEmpty());
        // Installing does not pass ownership, so the member must outlive its use.
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }

    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(&m_translator);
    }

    void translatedEntries_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << 0 << QStringLiteral("Foto Partner GmbH");
        QTest::newRow("translated place replaces the shop text") << 1 << QStringLiteral("in Ihrer Partner-Filiale");
        // Same source text, other comment: not translated.
        QTest::newRow("headline keeps its text") << 2 << QStringLiteral("Meine ZELK BILDOLAN");
        QTest::newRow("file name") << 3 << QStringLiteral("Mein Fotoprojekt");
        QTest::newRow("untranslated entry") << 4 << QStringLiteral("ZELK FOTOBUCH Assistent");
    }
    void translatedEntries()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        QCOMPARE(ETKeyAccountTexts::instance()->text(key), expected);
    }

    void derivedNamesFollowTheTranslation()
    {
        QCOMPARE(ETKeyAccountTexts::instance()->isoFileName(), QStringLiteral("partner.iso"));
        // The label follows key 3, the file name, not the headline in key 2, which has the same
        // source text but stays untranslated.
        QCOMPARE(ETKeyAccountTexts::instance()->projectFileFilter(), QStringLiteral("Mein Fotoprojekt (*.qpt)"));
        QCOMPARE(ETApplicationConfig::instance()->orderCDImageName(), QStringLiteral("partner.iso"));
    }

private:
    PartnerTranslator m_translator;
};

ZELK_TEST_MAIN(TestKeyAccountTextsTranslated)
#include "tst_keyaccounttextstranslated.moc"
