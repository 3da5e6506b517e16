/*
 * Runs the key account manager on small XML fixtures and checks the list order, the master number,
 * the type flags, the price list stamps and the ownership of products. Tests mostly go through
 * managerFor(), which points the resource folders at fresh ones, copies the fixture in and lets a
 * new manager read it. The folders, the generic master number, the product group registry and the
 * handler for an empty list are shared by the whole process. QtTest runs the slots in the order
 * they are declared, so the test of the shared instance has to stay first.
 */
#include "ZelkTest.h"

#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductGroupRegistry.h"

#include <QRegularExpression>

#include <memory>

namespace {

// A catalogue product with a fixed article id that counts its deletions.
class CountedProduct : public ETProductAbstract
{
public:
    // The counter belongs to the test and has to outlive the product, since the destructor writes
    // to it.
    CountedProduct(int articleId, int* deletions)
        : ETProductAbstract(0, QStringLiteral("counted"))
        , m_articleId(articleId)
        , m_deletions(deletions)
    {
    }
    ~CountedProduct() override { ++*m_deletions; }
    int id() const override { return m_articleId; }

private:
    int m_articleId;
    int* m_deletions;
};

} // namespace

class TestKeyAccountManager : public QObject
{
    Q_OBJECT

private:
    QString m_resources;

    // Points the resource folders at fresh folders holding the fixture as
    // "keyaccount.xml" (nothing when the fixture name is empty).
    void useFixture(const QString& fixture, const QString& asName = QStringLiteral("keyaccount.xml"))
    {
        // QVERIFY leaves a function with a plain return, which only a void function allows, so
        // these checks sit here and not in managerFor(). A new folder per call keeps an earlier
        // test's files out of sight.
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        if (!fixture.isEmpty()) {
            QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("config/keyaccount/") + fixture),
                                m_resources + QLatin1Char('/') + asName));
        }
    }

    // Product-group headings are plain when the edition's "default.xml"
    // switches the branding of every group off.
    static void switchBrandingOff(const QString& defaults)
    {
        QString text = QString::fromUtf8(ZelkTest::readFile(defaults));
        // An element such as zelkbook whose first attribute is enabled="yes" gets enabled="no";
        // the captured part in front of the value is put back by \1.
        text.replace(QRegularExpression(QStringLiteral("(<zelk\\w+ enabled=)\"yes\"")), QStringLiteral("\\1\"no\""));
        QVERIFY(QFile::remove(defaults));
        QVERIFY(ZelkTest::writeFile(defaults, text.toUtf8()));
    }

    // The folders have to be set before the manager reads. The caller gets a manager of its own,
    // not the shared instance, so changes to its list end with the test.
    std::unique_ptr<ETKeyAccountManager> managerFor(const QString& fixture)
    {
        useFixture(fixture);
        auto manager = std::make_unique<ETKeyAccountManager>();
        manager->readKeyAccounts();
        return manager;
    }

private slots:
    // QtTest calls this before each test function, so a generic master number changed by one test
    // does not reach the next.
    void init() { ETGenericKeyAccountController::setGenericMasterNumber(ETGenericKeyAccountController::InitialGenericMasterNumber); }

    // Runs first: the one manager of the process reads the shipped file and
    // names the per-user folders after its master key account.
    void sharedManagerReadsTheDemoEdition()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("demo"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), m_resources));
        // The edit goes to the temporary copy and has to come before the first instance() call,
        // since the headings checked below are the plain ones.
        switchBrandingOff(m_resources + QStringLiteral("/default.xml"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));

        // Has to exist before the manager does, so that warnings given while it reads the file are
        // recorded.
        ZelkTest::MessageRecorder recorder;
        ETKeyAccountManager* manager = ETKeyAccountManager::instance();
        QCOMPARE(ETKeyAccountManager::instance(), manager);
        QVERIFY(recorder.warnings().isEmpty());
        QVERIFY(!manager->isGeneric());

        const QList<int> numbers = manager->keyAccountNumbers();
        QCOMPARE(numbers.size(), 7);
        QCOMPARE(QSet<int>(numbers.cbegin(), numbers.cend()).size(), 7);
        for (int number : numbers)
            QVERIFY2(number >= 1000 && number <= 9999, qPrintable(QString::number(number)));
        QList<int> flags;
        for (int number : numbers)
            flags << manager->productType(number);
        // Sorted because this check is about which flags occur, not about the order of the
        // records.
        std::sort(flags.begin(), flags.end());
        QCOMPARE(flags, (QList<int>{1, 2, 4, 8, 32, 128, 256}));
        QVERIFY(manager->hasPremiumAndBudgetPrints());

        const int master = manager->masterKeyAccount();
        QVERIFY(master >= 1000 && master <= 9999);
        QCOMPARE(ETPlatformIndependent::masterKeyAccountNumber(), master);
        QVERIFY(ETPlatformIndependent::instance()->addOnDir().contains(QStringLiteral("/kvb/%1/").arg(master)));

        QCOMPARE(manager->productTypeText(manager->keyAccountForProductType(8)), QStringLiteral("FOTOBÜCHER"));
        QCOMPARE(manager->productTypeText(manager->keyAccountForProductType(1)), QStringLiteral("PREMIUM-FOTOS"));
        QCOMPARE(manager->productTypeText(999), QString());
        QCOMPARE(ETProductGroupRegistry::instance()->keyAccount(PRODUCT_GROUP_BOOK),
                 manager->keyAccountForProductType(8));
    }

    void canvasIsPutInFront()
    {
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        QCOMPARE(manager->keyAccountNumbers(), (QList<int>{3000, 1000, 2000}));
        // This file names no master, so the first number of the list answers, here 3000.
        QCOMPARE(manager->masterKeyAccount(), 3000);
        // The group stays with its record and does not follow its place: 3000 stands first but has
        // group 4. A number that is not listed gives -1 as group and 0 as product type.
        QCOMPARE(manager->group(3000), 4);
        QCOMPARE(manager->group(2000), 1);
        QCOMPARE(manager->group(42), -1);
        QCOMPARE(manager->productType(42), 0);
        QVERIFY(!manager->hasPremiumAndBudgetPrints());

        manager->setMasterKeyAccount(1000);
        QCOMPARE(manager->masterKeyAccount(), 1000);
    }

    void frontRecordAnswersForItsFlag()
    {
        // The list read here is 3001, 3000, 1000, 1001, with two records for flag 256 and two for
        // flag 8. A lookup by flag takes the first one it meets.
        auto manager = managerFor(QStringLiteral("same-flag.xml"));
        QCOMPARE(manager->keyAccountForProductType(8), 1000);
        // The later canvas record was put in front of the earlier one.
        QCOMPARE(manager->keyAccountForProductType(256), 3001);
        QCOMPARE(manager->keyAccountForProductType(2), 0);
        // 4100 is not in the list: a master named by the file wins over the first record.
        QCOMPARE(manager->masterKeyAccount(), 4100);

        // Renumbers only the record that answers for the flag: 1000 becomes 1200 in its place,
        // while 1001 with the same flag stays.
        manager->setNumberForProductType(8, 1200, false);
        QCOMPARE(manager->keyAccountNumbers(), (QList<int>{3001, 3000, 1200, 1001}));
    }

    void isBefore_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("before");
        // The place in the list 3001, 3000, 1000, 1001 decides, not the size of the number: 3000
        // at index 1 is before 1000 at index 2. A listed number is before an unlisted one; equal
        // numbers and two unlisted ones give false, as a strict ordering needs.
        QTest::newRow("earlier first") << 1000 << 1001 << true;
        QTest::newRow("later first") << 1001 << 1000 << false;
        QTest::newRow("canvas moved to the front") << 3000 << 1000 << true;
        QTest::newRow("same number") << 1000 << 1000 << false;
        QTest::newRow("b not listed") << 1001 << 42 << true;
        QTest::newRow("a not listed") << 42 << 1001 << false;
        QTest::newRow("neither listed") << 42 << 43 << false;
    }
    void isBefore()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, before);
        auto manager = managerFor(QStringLiteral("same-flag.xml"));
        QCOMPARE(manager->isBefore(a, b), before);
    }

    void priceListTimestampReachesEveryRecordOfTheNumber()
    {
        auto manager = managerFor(QStringLiteral("shared-number.xml"));
        const QDateTime stamp(QDate(2024, 3, 1), QTime(12, 30));
        QVERIFY(!manager->priceListTimestamp(5000).isValid());
        // Several records share the number 5000, one of them with flag 32. The stamp is kept per
        // record, so it has to be written to each of them, as the renumbering below shows.
        manager->setPriceListTimestamp(5000, stamp);
        QCOMPARE(manager->priceListTimestamp(5000), stamp);
        QVERIFY(!manager->priceListTimestamp(5100).isValid());

        // Give the poster record a number of its own: it kept the stamp too.
        manager->setNumberForProductType(32, 5200, false);
        QCOMPARE(manager->priceListTimestamp(5200), stamp);
        // With true as the last argument the renumbered record loses its stamp; with false, as
        // above, it kept it. What is left under 5000 is not touched.
        manager->setNumberForProductType(32, 5300, true);
        QVERIFY(!manager->priceListTimestamp(5300).isValid());
        QCOMPARE(manager->priceListTimestamp(5000), stamp);
    }

    void unknownTypeIsSkipped()
    {
        ZelkTest::MessageRecorder recorder;
        auto manager = managerFor(QStringLiteral("unknown-type.xml"));
        QCOMPARE(manager->keyAccountNumbers(), (QList<int>{1400}));
        QVERIFY(recorder.contains(QStringLiteral("unknown keyaccount type Book")));
        QCOMPARE(recorder.count(QStringLiteral("unknown keyaccount type ")), 2);
        QCOMPARE(manager->productType(1500), 0);
        QCOMPARE(manager->group(1500), -1);
        // A text that is no number gives key account 0, which is not listed.
        QCOMPARE(manager->keyAccountForProductType(4), 0);
        QCOMPARE(ETProductGroupRegistry::instance()->keyAccount(PRODUCT_GROUP_NONE), 1600);
        QCOMPARE(ETProductGroupRegistry::instance()->keyAccount(PRODUCT_GROUP_PRINTFUN), 0);
    }

    void fallsBackToDefaultXml()
    {
        // Copied in as "default.xml", the fixture is the only file in the folder, so opening the
        // key-account file fails with the message checked below and the manager turns to this one.
        useFixture(QStringLiteral("default-with-keyaccounts.xml"), QStringLiteral("default.xml"));
        ZelkTest::MessageRecorder recorder;
        ETKeyAccountManager manager;
        manager.readKeyAccounts();
        QVERIFY(recorder.contains(QStringLiteral("Could not open config file")));
        QCOMPARE(manager.keyAccountNumbers(), (QList<int>{8832}));
        QCOMPARE(manager.masterKeyAccount(), 8800);
    }

    void commandLineList_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("text in between") << "1111,abc,2222" << QList<int>{1111, 2222};
        QTest::newRow("zero skipped") << "12,0,34" << QList<int>{12, 34};
        QTest::newRow("single") << "4711" << QList<int>{4711};
        QTest::newRow("empty parts") << ",5,,6," << QList<int>{5, 6};
    }
    void commandLineList()
    {
        QFETCH(QString, option);
        QFETCH(QList<int>, numbers);
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        QCOMPARE(manager->setKeyAccountsFromOption(option), int(numbers.size()));
        QCOMPARE(manager->keyAccountNumbers(), numbers);
        // Groups count the accepted numbers from 1, and the flag is 1 throughout. For "12,0,34"
        // that gives 12 group 1 and 34 group 2: the skipped zero uses up no group.
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(manager->group(numbers.at(i)), i + 1);
            QCOMPARE(manager->productType(numbers.at(i)), 1);
        }
        QCOMPARE(manager->masterKeyAccount(), numbers.first());
    }

    void emptyListIsReportedOnceAndAnswersZero()
    {
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(manager->setKeyAccountsFromOption(QStringLiteral("0,abc")), 0);
        QVERIFY(manager->keyAccountNumbers().isEmpty());
        QVERIFY(recorder.contains(QStringLiteral("setKeyAccountsFromOption(0,abc)")));
        QCOMPARE(manager->masterKeyAccount(), 0);
        // The repeated call gives 0 again but must not add a second message to the count below.
        QCOMPARE(manager->masterKeyAccount(), 0);
        QCOMPARE(recorder.count(QStringLiteral("no keyaccounts?")), 1);
        QCOMPARE(manager->keyAccountForProductType(1), 0);

        manager->addKeyAccount(77, 8, 4);
        QCOMPARE(manager->masterKeyAccount(), 77);
    }

    // "-K abc" empties the list: the user is told once, as for a broken
    // key-account file, even though the file names a master key account.
    void optionWithoutNumbersIsToldOnce_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("master");
        // A master named by the file is still answered when the list is empty. Without one there
        // is no first record to fall back on, so the answer is 0.
        QTest::newRow("file with a master") << "same-flag.xml" << 4100;
        QTest::newRow("file without a master") << "canvas-last.xml" << 0;
    }
    void optionWithoutNumbersIsToldOnce()
    {
        QFETCH(QString, fixture);
        QFETCH(int, master);
        auto manager = managerFor(fixture);
        int told = 0;
        // The handler is static and holds a reference to the local counter, so it is not tied to
        // this manager; setting an empty handler detaches it.
        ETKeyAccountManager::setNoKeyAccountsHandler([&told] { ++told; });
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(manager->setKeyAccountsFromOption(QStringLiteral("abc")), 0);
        QVERIFY(manager->keyAccountNumbers().isEmpty());
        QCOMPARE(told, 1);
        QCOMPARE(manager->masterKeyAccount(), master);
        QCOMPARE(manager->masterKeyAccount(), master);
        // A second empty list in a row is not reported again, so the counter stays at 1.
        QCOMPARE(manager->setKeyAccountsFromOption(QStringLiteral("0")), 0);
        ETKeyAccountManager::setNoKeyAccountsHandler({});
        QCOMPARE(told, 1);
        QCOMPARE(recorder.count(QStringLiteral("no keyaccounts?")), 1);

        // Numbers given later count again, and so does the next empty list.
        manager->addKeyAccount(77, 8, 4);
        ETKeyAccountManager::setNoKeyAccountsHandler([&told] { ++told; });
        QCOMPARE(manager->setKeyAccountsFromOption(QStringLiteral("x")), 0);
        ETKeyAccountManager::setNoKeyAccountsHandler({});
        QCOMPARE(told, 2);
    }

    void brokenFileLeavesAnEmptyList()
    {
        // Started before the reading, so the single message counted below covers both the reading
        // and the masterKeyAccount() call.
        ZelkTest::MessageRecorder recorder;
        auto manager = managerFor(QStringLiteral("empty.xml"));
        QVERIFY(manager->keyAccountNumbers().isEmpty());
        QCOMPARE(manager->masterKeyAccount(), 0);
        QCOMPARE(recorder.count(QStringLiteral("no keyaccounts?")), 1);
    }

    void productsAreOwnedPerRecord()
    {
        auto manager = managerFor(QStringLiteral("canvas-last.xml"));
        int deletions = 0;
        QVERIFY(manager->setKeyAccountProduct(1000, new CountedProduct(900, &deletions)));
        QCOMPARE(manager->keyAccountProductID(1000), 900);
        QCOMPARE(manager->keyAccountProductForProductType(8)->id(), 900);
        QVERIFY(manager->setKeyAccountProduct(1000, new CountedProduct(901, &deletions)));
        QCOMPARE(deletions, 1);
        QCOMPARE(manager->keyAccountProductID(1000), 901);

        // Not listed: the product stays the caller's.
        CountedProduct stray(5, &deletions);
        // stray lives on the stack, so a manager that took it over would delete it a second time.
        // Both setters have to refuse the unlisted number and leave it alone.
        QVERIFY(!manager->setKeyAccountProduct(42, &stray));
        QVERIFY(!manager->setProduct(42, 1, &stray));
        QCOMPARE(manager->keyAccountProduct(42), nullptr);

        QVERIFY(manager->setProduct(2000, 7, new CountedProduct(70, &deletions)));
        QVERIFY(manager->setProduct(2000, 8, new CountedProduct(80, &deletions)));
        // Type 7 already holds product 70, which is deleted on replacement, the second deletion
        // after 900. Product 80 under type 8 is not affected.
        QVERIFY(manager->setProduct(2000, 7, new CountedProduct(71, &deletions)));
        QCOMPARE(deletions, 2);
        QCOMPARE(manager->productID(2000, 7), 71);
        QCOMPARE(manager->productID(2000, 8), 80);
        QCOMPARE(manager->product(2000, 9), nullptr);
        QCOMPARE(manager->productID(2000, 9), 0);
        QCOMPARE(manager->productPrice(2000, 9), 0);
        // Without a product this price is -1, while productPrice() above gives 0.
        QCOMPARE(manager->keyAccountProductPrice(2000, ETAPMPriceKey(0, 1), 0, 1, 1, nullptr, nullptr), -1);

        // The counter is declared after the manager and would be gone before it, so the manager is
        // destroyed by hand here. It still held 901, 71 and 80, and 2 + 3 makes 5; stray is still
        // alive and not counted.
        manager.reset();
        QCOMPARE(deletions, 5);
    }
};

ZELK_TEST_MAIN(TestKeyAccountManager)
#include "tst_keyaccountmanager.moc"
