/*
 * Checks how the shared group registry stores key accounts, lists the groups that have one, and
 * splits a mask into single flags. The registry outlives each slot: the three registrations made
 * at the start are what later slots expect to find, and Qt Test runs the slots in the order they
 * are declared. A slot that adds a group to the available ones must therefore take it out again.
 */
#include "ETProductGroupBuilder.h"
#include "ETProductGroupInfo.h"
#include "ETProductGroupRegistry.h"
#include "ZelkTest.h"

#include <memory>

// The group registry of an edition whose key accounts sell standard photos,
// premium photos and books. Nothing else registers key accounts in this
// executable.
class TestProductGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ETProductGroupRegistry* registry = ETProductGroupRegistry::instance();
        registry->setKeyAccount(PRODUCT_GROUP_FOTO, 4102);
        registry->setKeyAccount(PRODUCT_GROUP_PREMIUMFOTO, 4101);
        ETProductGroupInfo* books = registry->setKeyAccount(PRODUCT_GROUP_BOOK, 4104);
        QCOMPARE(books->group(), PRODUCT_GROUP_BOOK);
        QCOMPARE(books->keyAccount(), 4104);
        QCOMPARE(registry->group(PRODUCT_GROUP_BOOK), books);
    }

    void availableGroupsAscendAndSortByDisplayOrder()
    {
        ETProductGroupRegistry* registry = ETProductGroupRegistry::instance();
        // Ascending means by flag value, here 1, 8 and 128, and not by order of registration.
        QCOMPARE(registry->availableGroups(),
                 (QList<ETProductGroup>{PRODUCT_GROUP_PREMIUMFOTO, PRODUCT_GROUP_BOOK, PRODUCT_GROUP_FOTO}));
        // The display order is separate from sortWeight, which for these three groups would read
        // 50, 20, 30.
        QCOMPARE(registry->sortedAvailableGroups(),
                 (QList<ETProductGroup>{PRODUCT_GROUP_FOTO, PRODUCT_GROUP_PREMIUMFOTO, PRODUCT_GROUP_BOOK}));
    }

    void groupsOutsideTheDisplayOrderComeFirst()
    {
        ETProductGroupRegistry* registry = ETProductGroupRegistry::instance();
        registry->setKeyAccount(static_cast<ETProductGroup>(64), 4164);
        QCOMPARE(registry->sortedAvailableGroups(),
                 (QList<ETProductGroup>{static_cast<ETProductGroup>(64), PRODUCT_GROUP_FOTO,
                                        PRODUCT_GROUP_PREMIUMFOTO, PRODUCT_GROUP_BOOK}));
        // Key account 0 withdraws the group, restoring the three that the other slots count on.
        registry->setKeyAccount(static_cast<ETProductGroup>(64), 0);
        QCOMPARE(registry->availableGroups().size(), 3);
    }

    void askingAboutAnUnservedGroupLeavesAnEmptyRecord()
    {
        ETProductGroupRegistry* registry = ETProductGroupRegistry::instance();
        QVERIFY(!registry->hasKeyAccount(PRODUCT_GROUP_PRINTFUN));
        // An unserved group yields a record with key account 0, never null, so callers must test
        // the key account and not the pointer.
        ETProductGroupInfo* record = registry->group(PRODUCT_GROUP_PRINTFUN);
        QVERIFY(record);
        QCOMPARE(record->keyAccount(), 0);
        QCOMPARE(record->group(), PRODUCT_GROUP_PRINTFUN);
        // The same record is kept, not made again.
        QCOMPARE(registry->group(PRODUCT_GROUP_PRINTFUN), record);
    }

    void keyAccountsOfAnUnknownLineAreKeptApart()
    {
        ETProductGroupRegistry* registry = ETProductGroupRegistry::instance();
        // The number can be read back, but the group stays out of the available list.
        registry->setKeyAccount(PRODUCT_GROUP_NONE, 1600);
        QCOMPARE(registry->keyAccount(PRODUCT_GROUP_NONE), 1600);
        QVERIFY(!registry->availableGroups().contains(PRODUCT_GROUP_NONE));
    }

    // Weights are not unique: groups 1 and 32 share 20, so a weight does not identify a group.
    void sortWeights_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("weight");
        QTest::newRow("premium photos") << 1 << 20;
        QTest::newRow("fun") << 2 << 40;
        QTest::newRow("print fun") << 4 << 10;
        QTest::newRow("books") << 8 << 30;
        QTest::newRow("posters") << 32 << 20;
        QTest::newRow("no group") << 64 << 10;
        QTest::newRow("standard photos") << 128 << 50;
        QTest::newRow("canvas") << 256 << 40;
    }
    void sortWeights()
    {
        QFETCH(int, group);
        QFETCH(int, weight);
        const auto value = static_cast<ETProductGroup>(group);
        QCOMPARE(ETProductGroupRegistry::instance()->sortWeight(value), weight);
        // The builder makes a fresh record owned by the caller. Its key account is 0 even for
        // books, which the registry holds under 4104.
        std::unique_ptr<ETProductGroupInfo> built(ETProductGroupBuilder::instance()->build(value));
        QCOMPARE(built->sortWeight(), weight);
        QCOMPARE(built->keyAccount(), 0);
    }

    void flagsOfAMask()
    {
        // The ten flags from 1 to 512 add up to 1023, so that mask must return each of them in
        // ascending order.
        QList<ETProductGroup> all;
        for (int bit = 1; bit <= 512; bit <<= 1)
            all.append(static_cast<ETProductGroup>(bit));
        QCOMPARE(ETProductGroupRegistry::flagsOf(1023), all);
        QVERIFY(ETProductGroupRegistry::flagsOf(0).isEmpty());
        QCOMPARE(ETProductGroupRegistry::flagsOf(128 | 8 | 1),
                 (QList<ETProductGroup>{PRODUCT_GROUP_PREMIUMFOTO, PRODUCT_GROUP_BOOK, PRODUCT_GROUP_FOTO}));
    }
};

ZELK_TEST_MAIN(TestProductGroups)
#include "tst_productgroups.moc"
