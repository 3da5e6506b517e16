/*
 * Checks the group headings under changed resources. initTestCase rewrites two of the files before
 * anything asks for the display names, and the single test then reads the result. The headings are
 * fixed once per process, so these cases need a program of their own.
 */
#include "FamilyTestSupport.h"

#include "ETHumanReadable.h"
#include "ETKeyAccountManager.h"
#include "ZelkTest.h"

#include <QFile>

// Group headings are fixed when the display names are first asked for: here
// with a "default.xml" that has no element for the photo books, and with a
// key account for standard photos.
class TestHumanReadableBranded : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString resources = FamilyTestSupport::useFamilyResources();
        QVERIFY(!resources.isEmpty());
        const QString defaults = resources + QStringLiteral("/default.xml");
        QByteArray text = ZelkTest::readFile(defaults);
        // Without this check a changed fixture would make the replacement do nothing, and the
        // failure would show up far from its cause.
        QVERIFY(text.contains("<zelkFotobook enabled=\"no\"/>"));
        text.replace("<zelkFotobook enabled=\"no\"/>", "");
        QVERIFY(QFile::remove(defaults));
        QVERIFY(ZelkTest::writeFile(defaults, text));
        const QString accounts = resources + QStringLiteral("/keyaccount.xml");
        text = ZelkTest::readFile(accounts);
        // Inserts the account in front of the closing tag; the test first reads 7108 back for
        // product type 128 to prove that it arrived.
        text.replace("</keyaccounts>", "<keyaccount type=\"foto\">7108</keyaccount></keyaccounts>");
        QVERIFY(QFile::remove(accounts));
        QVERIFY(ZelkTest::writeFile(accounts, text));
    }

    void headingsFollowTheFileAndTheKeyAccounts()
    {
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountForProductType(128), 7108);
        const ETHumanReadable* texts = ETHumanReadable::instance();
        QCOMPARE(texts->productGroupHeading(8), QStringLiteral("ZELK FOTOBÜCHER"));
        QCOMPARE(texts->productGroupHeading(32), QStringLiteral("POSTER"));
        // With an account for standard photos, group 1 is named premium photos to set it apart
        // from group 128.
        QCOMPARE(texts->productGroupHeading(1), QStringLiteral("ZELK PREMIUM-FOTOS"));
        QCOMPARE(texts->productGroupHeading(128), QStringLiteral("ZELK STANDARD-FOTOS"));
    }
};

ZELK_TEST_MAIN(TestHumanReadableBranded)
#include "tst_humanreadablebranded.moc"
