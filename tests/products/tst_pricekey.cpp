/*
 * Checks a value type of four integers, given in the order input source, delivery type, level,
 * model. The value -1 in the first three parts and 7 in the model leave that part open, so the
 * same type serves as the key of a stored entry and as a pattern for finding entries. The slots
 * share no state, since every one builds its own keys. The hash cases read a hash before they
 * change or assign a key, because a value kept from the earlier read would then show up as a
 * mismatch.
 */
#include "ETAPMPriceKey.h"
#include "ZelkTest.h"

#include <QHash>
#include <QList>

#include <algorithm>

// The key of every price look-up: completeness, wildcards, order and hash.
class TestPriceKey : public QObject
{
    Q_OBJECT
private slots:
    void defaultKeyIsIncompleteAndMatchesEverything()
    {
        const ETAPMPriceKey any;
        QVERIFY(!any.isComplete());
        QCOMPARE(any.inputSource(), -1);
        QCOMPARE(any.deliveryType(), -1);
        QCOMPARE(any.level(), -1);
        QCOMPARE(any.model(), 7);
        QVERIFY(any.matches(ETAPMPriceKey(0, 1, 3, 2)));
        QVERIFY(any.matches(ETAPMPriceKey(1, 0, 0, 4)));
        QVERIFY(any == ETAPMPriceKey());
        QVERIFY(any != ETAPMPriceKey(0, 1, 3, 2));
        // One set part is enough to make keys unequal: only the level differs here, 0 against the
        // open -1.
        QVERIFY(any != ETAPMPriceKey(-1, -1, 0, 7));
    }

    void completeness_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("complete");
        QTest::newRow("stored form") << 0 << 1 << 0 << 1 << true;
        QTest::newRow("order way of the cart") << 0 << 1 << -1 << 7 << false;
        QTest::newRow("any input source") << -1 << 1 << 0 << 1 << false;
        QTest::newRow("any delivery") << 1 << -1 << 0 << 1 << false;
        QTest::newRow("any model") << 1 << 1 << 2 << 7 << false;
        QTest::newRow("combined transfer model") << 1 << 0 << 0 << 5 << true;
    }
    void completeness()
    {
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        QFETCH(int, level);
        QFETCH(int, model);
        QFETCH(bool, complete);
        QCOMPARE(ETAPMPriceKey(inputSource, deliveryType, level, model).isComplete(), complete);
    }

    void patternMatchIsAsymmetric()
    {
        const ETAPMPriceKey orderWay(0, 1);
        QCOMPARE(orderWay.level(), -1);
        QCOMPARE(orderWay.model(), 7);
        const ETAPMPriceKey stored(0, 1, 3, 2);
        QVERIFY(orderWay.matches(stored));
        // Open parts count as wildcards only in the key that is asked, not in its argument: level
        // 3 does not match -1.
        QVERIFY(!stored.matches(orderWay));
        QVERIFY(!orderWay.matches(ETAPMPriceKey(1, 1, 3, 2)));
        QVERIFY(ETAPMPriceKey(0, 1, 3, 7).matches(stored));
        QVERIFY(!ETAPMPriceKey(0, 1, 2, 7).matches(stored));
    }

    void order()
    {
        const QList<ETAPMPriceKey> sorted = {ETAPMPriceKey(0, 0, 0, 1), ETAPMPriceKey(0, 0, 1, 1),
                                             ETAPMPriceKey(0, 1, 0, 1), ETAPMPriceKey(1, 0, 0, 1)};
        // The list rises in the level first, then the delivery type, then the input source, so the
        // input source weighs most. Each pair is compared both ways to catch an order that calls
        // both keys smaller.
        for (qsizetype i = 0; i + 1 < sorted.size(); ++i) {
            QVERIFY(sorted.at(i) < sorted.at(i + 1));
            QVERIFY(!(sorted.at(i + 1) < sorted.at(i)));
        }
        QList<ETAPMPriceKey> shuffled = {sorted.at(2), sorted.at(3), sorted.at(0), sorted.at(1)};
        std::sort(shuffled.begin(), shuffled.end());
        QCOMPARE(shuffled, sorted);
    }

    void copiesHaveEqualHashes()
    {
        ETAPMPriceKey original(1, 0, 2, 3);
        const unsigned int before = original.hash();
        const ETAPMPriceKey copy(original);
        QCOMPARE(copy.hash(), before);
        ETAPMPriceKey fresh(1, 0, 2, 3);
        ETAPMPriceKey assigned(0, 0, 0, 1);
        // The result is dropped: the call makes sure a hash of the old values was taken before the
        // assignment replaces them.
        assigned.hash();
        assigned = fresh;
        QCOMPARE(assigned.hash(), before);
        QCOMPARE(fresh.hash(), before);
        QCOMPARE(qHash(copy, 17), qHash(fresh, 17));
    }

    void changedFieldGivesNewHash()
    {
        ETAPMPriceKey key(0, 1, 0, 1);
        const unsigned int level0 = key.hash();
        key.setLevel(1);
        QCOMPARE(key.hash(), ETAPMPriceKey(0, 1, 1, 1).hash());
        // Going back to the old level must bring back the old hash, so the hash depends on the
        // values and not on the path to them.
        key.setLevel(0);
        QCOMPARE(key.hash(), level0);
        key.setModel(2);
        QCOMPARE(key.hash(), ETAPMPriceKey(0, 1, 0, 2).hash());
        key.setInputSource(1);
        key.setDeliveryType(0);
        QCOMPARE(key.hash(), ETAPMPriceKey(1, 0, 0, 2).hash());
        QCOMPARE(key.toString(), QStringLiteral("1-0-0-2"));
    }

    void keysInHashTables()
    {
        QHash<ETAPMPriceKey, int> table;
        for (int level = 0; level < 5; ++level)
            table.insert(ETAPMPriceKey(1, 1, level, 2), level * 10);
        QCOMPARE(table.size(), 5);
        QCOMPARE(table.value(ETAPMPriceKey(1, 1, 3, 2), -1), 30);
        // The stored values run from 0 to 40, so -1 can only be the default of a miss.
        QCOMPARE(table.value(ETAPMPriceKey(1, 0, 3, 2), -1), -1);
    }

    void passesThroughQueuedSignals()
    {
        // A queued connection copies its arguments through the meta-type system, which is also
        // what QVariant uses.
        const QVariant value = QVariant::fromValue(ETAPMPriceKey(0, 1));
        QCOMPARE(value.value<ETAPMPriceKey>(), ETAPMPriceKey(0, 1, -1, 7));
    }
};

ZELK_TEST_MAIN(TestPriceKey)
#include "tst_pricekey.moc"
