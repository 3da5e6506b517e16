/*
 * Checks how a memento's kind number turns into its type answers, how lists of mementos compare,
 * and that a list leaves its entries alive. A small memento with one value stands in for real
 * snapshots, so equality can be steered by numbers. The lists hold plain pointers, here often to
 * objects on the stack, which works only because whoever made a memento keeps it.
 */
#include "ZelkTest.h"

#include "ETMemento.h"
#include "ETMementoList.h"

#include <memory>

namespace {

// A memento holding one value, equal to another of its kind with that value.
class ValueMemento : public ETMemento
{
public:
    explicit ValueMemento(int value, int kind = Area) : m_value(value), m_kind(kind) {}
    int type() const override { return m_kind; }
    bool equals(const ETMemento* other) const override
    {
        // The cast yields null for a null pointer as well as for another class, so both count as
        // unequal. The kind number takes no part in the comparison.
        const auto* o = dynamic_cast<const ValueMemento*>(other);
        return o && o->m_value == m_value;
    }

private:
    int m_value;
    int m_kind;
};

} // namespace

class TestMementoList : public QObject
{
    Q_OBJECT

private slots:
    void kindFlags_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("area");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("bundle");
        QTest::addColumn<bool>("pageList");
        QTest::newRow("base") << 1 << false << false << false << false;
        QTest::newRow("area") << 2 << true << false << false << false;
        QTest::newRow("page") << 4 << false << true << false << false;
        QTest::newRow("bundle") << 8 << false << false << true << false;
        // Kind 16 answers no to all four questions asked here; it has no column of its own.
        QTest::newRow("book model") << 16 << false << false << false << false;
        QTest::newRow("page list") << 32 << false << false << false << true;
        // 6 is 2 + 4, so both the area and the page question answer yes: the kind is read bit by
        // bit, not as one value.
        QTest::newRow("two bits") << 6 << true << true << false << false;
    }

    void kindFlags()
    {
        QFETCH(int, kind);
        QFETCH(bool, area);
        QFETCH(bool, page);
        QFETCH(bool, bundle);
        QFETCH(bool, pageList);
        const ValueMemento m(0, kind);
        QCOMPARE(m.isAreaMemento(), area);
        QCOMPARE(m.isPageMemento(), page);
        QCOMPARE(m.isPageBundleMemento(), bundle);
        QCOMPARE(m.isPageListModelMemento(), pageList);
    }

    void baseMementoIsPlain()
    {
        const ETMemento a;
        const ETMemento b;
        QCOMPARE(a.type(), 1);
        QVERIFY(a.hasType(1));
        QVERIFY(!a.hasType(2));
        QVERIFY(a.equals(&b));
    }

    void listsCompareDeep()
    {
        ValueMemento a1(1), a2(2), b1(1), b2(2), c3(3);
        const ETMementoList left({&a1, &a2});
        // The entries are different objects with equal values, so this holds only if the lists ask
        // equals() and do not compare addresses.
        QVERIFY(left == ETMementoList({&b1, &b2}));
        // Order counts: the same two values the other way round make a different list.
        QVERIFY(left != ETMementoList({&b2, &b1}));
        QVERIFY(left != ETMementoList({&b1}));
        QVERIFY(left != ETMementoList({&b1, &c3}));
        QVERIFY(ETMementoList() == ETMementoList());
        // A missing memento equals only a missing one.
        QVERIFY(ETMementoList({nullptr}) == ETMementoList({nullptr}));
        QVERIFY(ETMementoList({&a1}) != ETMementoList({nullptr}));
        QVERIFY(ETMementoList({nullptr}) != ETMementoList({&a1}));
    }

    void listDoesNotOwnItsMementos()
    {
        // The unique_ptr stays the owner. A list that deleted its entries would leave it with a
        // dangling pointer and cause a second deletion.
        auto memento = std::make_unique<ValueMemento>(7);
        {
            ETMementoList list;
            list.append(memento.get());
        }
        QVERIFY(memento->equals(memento.get()));
    }
};

ZELK_TEST_MAIN(TestMementoList)
#include "tst_mementolist.moc"
