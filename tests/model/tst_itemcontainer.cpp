/*
 * Exercises the item list inside an ETOrder: inserting, adding in bulk, removing, moving and
 * emptying, and the signals that announce these steps. A test builds its own order for key account
 * 7001 and takes its lines from a Lines helper, which owns products, pictures and lines while the
 * order merely lists them. Signal spies are attached after the setup steps, so their counts cover
 * just the calls under test. Where a call may open a message box, a scripted requester records the
 * request and supplies the queued answer.
 */
#include "../products/CatalogueTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETNullItem.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETProduct.h"
#include "ETRequesterController.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

// Both key accounts get the same article, so whether an order accepts a line depends on the key
// account number alone.
std::unique_ptr<ETProduct> product(int keyAccount)
{
    return std::make_unique<ETProduct>(keyAccount, CatalogueTestSupport::element(QStringLiteral(
                                                       "<article id=\"11\" name=\"Abzug\"><size width=\"100\" "
                                                       "height=\"150\" dots_per_mm=\"10\"/></article>")));
}

// Pictures and cart lines for one test; lines of key account 7001 go into
// the order, those of 7002 are refused.
struct Lines
{
    Lines()
        : prints(product(7001))
        , books(product(7002))
    {
    }

    // Each call builds a new ETImage although the fixture file is the same, so no two lines share
    // a picture. The returned pointer stays valid as long as this Lines object, because growing
    // the vectors moves the unique_ptrs and not the objects they hold.
    ETOrderItem* line(bool accepted)
    {
        pictures.push_back(std::make_unique<ETImage>(
            QFileInfo(ZelkTest::fixture(QStringLiteral("model/pictures/dsc_2.jpg")))));
        lines.push_back(std::make_unique<ETOrderItem>(pictures.back().get(), accepted ? prints.get() : books.get(), 1));
        return lines.back().get();
    }

    // Members are destroyed in reverse order of declaration: lines first, then pictures, then
    // products. Keep this order, or a line would outlive the picture and product it was built
    // from.
    std::unique_ptr<ETProduct> prints;
    std::unique_ptr<ETProduct> books;
    std::vector<std::unique_ptr<ETImage>> pictures;
    std::vector<std::unique_ptr<ETOrderItem>> lines;
};

// Collects the second signal argument of each emission in the order of sending. For
// newItemInContainer that is the added item; the first argument is the container.
QList<ETAbstractItem*> secondArguments(const QSignalSpy& spy)
{
    QList<ETAbstractItem*> items;
    for (const QList<QVariant>& arguments : spy)
        items << arguments.at(1).value<ETAbstractItem*>();
    return items;
}

} // namespace

class TestItemContainer : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this slot before the others and skips them all if the check in it fails.
    void initTestCase()
    {
        QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty());
        ETRequesterController::connectProgramSeams();
    }

    // insert() answers the inserted line, or null if the order refuses it. A position beyond the
    // end is not an error, the line is appended instead.
    void insertAtTheCountAppends()
    {
        Lines lines;
        ETOrder order(7001);
        ETOrderItem* a = lines.line(true);
        ETOrderItem* b = lines.line(true);
        ETOrderItem* c = lines.line(true);
        QVERIFY(order.add(a));
        // The order holds one line here, so position 1 equals the count and b goes to the end.
        QCOMPARE(order.insert(b, 1), b);
        QSignalSpy added(&order, &ETItemContainer::newItemInContainer);
        QSignalSpy changed(&order, &ETAbstractItem::itemChanged);
        QCOMPARE(order.insert(c, 0), c);
        QCOMPARE(*order.itemList(), ETItemList({c, a, b}));
        QCOMPARE(added.count(), 1);
        QCOMPARE(changed.count(), 1); // the order announces its change
        // This line belongs to key account 7002. The refusal leaves the list untouched, so the
        // count stays at 3.
        QCOMPARE(order.insert(lines.line(false), 0), nullptr);
        QCOMPARE(order.count(), 3);
        QCOMPARE(order.indexOf(b), 2);
        QCOMPARE(order.itemWithId(a->id()), a);
        QCOMPARE(order.itemWithId(-7), nullptr);
        // containsItem() looks at three levels: the order's own number, the numbers of its lines
        // and those of the pictures in the lines.
        QVERIFY(order.containsItem(order.id()));
        QVERIFY(order.containsItem(a->id()));
        QVERIFY(order.containsItem(a->orderableItem()->id()));
        // A base class name matches too, so the three lines are found under both names. The
        // pictures inside the lines are not part of the result.
        QCOMPARE(order.itemsWithClass(QStringLiteral("ETOrderItem")).size(), 3);
        QCOMPARE(order.itemsWithClass(QStringLiteral("ETAbstractItem")).size(), 3);
        QVERIFY(order.itemsWithClass(QStringLiteral("ETImage")).isEmpty());
        QCOMPARE(ETOrderItem::orderItems(*order.itemList()), QList<ETOrderItem*>({c, a, b}));

        ETOrderItem* d = lines.line(true);
        QCOMPARE(order.insert(d, 3), d);
        QCOMPARE(order.itemList()->last(), d);
        ETOrderItem* e = lines.line(true);
        QCOMPARE(order.insert(e, 99), e);
        QCOMPARE(order.itemList()->last(), e);
    }

    // Without an item to insert before, the new lines go to the end and each is announced by its
    // own newItemInContainer, in list order. everythingChanged stays silent.
    void addingManyAtTheEnd()
    {
        Lines lines;
        ETOrder order(7001);
        ETItemList items{lines.line(true), lines.line(true), lines.line(true)};
        QSignalSpy added(&order, &ETItemContainer::newItemInContainer);
        QSignalSpy everything(&order, &ETItemContainer::everythingChanged);
        ZelkScriptedRequester scripted;
        QVERIFY(order.add(items, nullptr));
        QCOMPARE(secondArguments(added), QList<ETAbstractItem*>(items.cbegin(), items.cend()));
        QCOMPARE(added.at(0).at(0).value<ETItemContainer*>(), &order);
        QCOMPARE(everything.count(), 0);
        QCOMPARE(*order.itemList(), items);
        QVERIFY(scripted.requests().isEmpty());
    }

    // Adding in front of an existing item sends one everythingChanged and no newItemInContainer. A
    // listener that follows only the single announcements would miss these lines.
    void addingManyBeforeAnItem()
    {
        Lines lines;
        ETOrder order(7001);
        ETOrderItem* last = lines.line(true);
        QVERIFY(order.add(last));
        ETItemList items{lines.line(true), lines.line(true)};
        QSignalSpy added(&order, &ETItemContainer::newItemInContainer);
        QSignalSpy everything(&order, &ETItemContainer::everythingChanged);
        QVERIFY(order.add(items, last));
        QCOMPARE(added.count(), 0);
        QCOMPARE(everything.count(), 1);
        QCOMPARE(*order.itemList(), ETItemList({items.at(0), items.at(1), last}));
    }

    void refusedItemsAreReported_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addRow("one") << 1;
        QTest::addRow("three") << 3;
    }

    void refusedItemsAreReported()
    {
        QFETCH(int, refused);
        Lines lines;
        ETOrder order(7001);
        // The refused lines stand between two accepted ones, which shows that a refusal does not
        // end the loop. With three refused, five lines are offered and two arrive.
        ETItemList items{lines.line(true)};
        for (int i = 0; i < refused; ++i)
            items << lines.line(false);
        items << lines.line(true);
        ZelkScriptedRequester scripted;
        // The answer has to be queued before add(), because the request is made during that call.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QSignalSpy added(&order, &ETItemContainer::newItemInContainer);
        // One refused line is enough for a false result, so false does not mean that nothing was
        // added.
        QVERIFY(!order.add(items, nullptr));
        QCOMPARE(order.count(), 2);
        QCOMPARE(added.count(), 2);
        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bilder vorhanden"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("<qt>%1 Bilder wurden nicht eingefügt, weil sie im Album vorhanden oder defekt "
                                "waren.</qt>")
                     .arg(refused));
        // A line already in the order is refused as well.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The number in the message counts the refusals of this call alone, so it is 1 whatever
        // the first call reported.
        ETItemList again{items.first()};
        QVERIFY(!order.add(again, nullptr));
        QCOMPARE(scripted.requests().size(), 2);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("<qt>1 Bilder")));
    }

    void removingNothingSucceeds()
    {
        ETOrder order(7001);
        QSignalSpy removed(&order, &ETItemContainer::itemRemovedFromContainer);
        QSignalSpy changed(&order, &ETAbstractItem::itemChanged);
        // Removing null counts as success and is announced with a null item, so receivers of
        // itemRemovedFromContainer have to expect a null second argument.
        QVERIFY(order.remove(nullptr, true));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<ETItemContainer*>(), &order);
        QCOMPARE(removed.at(0).at(1).value<ETAbstractItem*>(), nullptr);
        QCOMPARE(changed.count(), 1);

        Lines lines;
        // A line that is not in the order gives false and no signal, so the spy stays at 1.
        QVERIFY(!order.remove(lines.line(true), true));
        QCOMPARE(removed.count(), 1);
    }

    void removingTakesEveryOccurrence()
    {
        Lines lines;
        ETOrder order(7001);
        ETOrderItem* a = lines.line(true);
        ETOrderItem* b = lines.line(true);
        QVERIFY(order.add(a));
        QVERIFY(order.add(b));
        // The list itself may hold an item twice.
        order.itemList()->append(a);
        QSignalSpy removed(&order, &ETItemContainer::itemRemovedFromContainer);
        // The list is a, b, a at this point, and one call takes out both entries of a. The false
        // argument suppresses itemRemovedFromContainer; leaving the argument out, as for b below,
        // sends it.
        QVERIFY(order.remove(a, false));
        QCOMPARE(*order.itemList(), ETItemList({b}));
        QCOMPARE(removed.count(), 0);
        QVERIFY(order.remove(b));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(order.count(), 0);
    }

    void emptyingKeepsTheItems()
    {
        Lines lines;
        ETOrder order(7001);
        // A QPointer turns null when its object is deleted, which is how the check after
        // removeAll() can tell that the lines survived.
        QPointer<ETOrderItem> a = lines.line(true);
        QPointer<ETOrderItem> b = lines.line(true);
        QPointer<ETOrderItem> c = lines.line(true);
        ETItemList items{a, b, c};
        QVERIFY(order.add(items, nullptr));
        QList<QString> sequence;
        // clearAll is overloaded, so the signature must be named. The signal still carries the
        // full list of removed lines. A failed QCOMPARE leaves only the lambda, before the entry
        // is made, so the comparison of the sequence fails as well.
        connect(&order, qOverload<ETItemContainer*, ETItemList>(&ETItemContainer::clearAll), this,
                [&](ETItemContainer* container, ETItemList list) {
                    QCOMPARE(container, &order);
                    QCOMPARE(list, items);
                    sequence << QStringLiteral("clearAll");
                });
        connect(&order, &ETItemContainer::everythingChanged, this, [&] { sequence << QStringLiteral("everything"); });
        order.removeAll();
        QCOMPARE(sequence, QStringList({QStringLiteral("clearAll"), QStringLiteral("everything")}));
        QCOMPARE(order.count(), 0);
        QVERIFY(a && b && c);

        // Their changes no longer reach the order.
        QSignalSpy changed(&order, &ETAbstractItem::itemChanged);
        a->setAmount(5);
        QCOMPARE(changed.count(), 0);
    }

    // The order passes on the itemChanged of a line from add() until the line is removed,
    // whichever removing method is used.
    void changesOfElementsAreForwardedWhileTheyBelong()
    {
        Lines lines;
        ETOrder order(7001);
        ETOrderItem* a = lines.line(true);
        ETOrderItem* b = lines.line(true);
        QVERIFY(order.add(a));
        QVERIFY(order.add(b));
        QSignalSpy changed(&order, &ETAbstractItem::itemChanged);
        a->setAmount(2);
        QCOMPARE(changed.count(), 1);
        // The forwarded signal names the line that changed and not the order.
        QCOMPARE(changed.at(0).at(0).value<ETAbstractItem*>(), a);
        // A picture's change reaches the order through its line.
        a->orderableItem()->setVisibleDescription(QStringLiteral("x"));
        emit a->orderableItem()->changed();
        QCOMPARE(changed.count(), 2);

        QVERIFY(order.remove(a));
        // remove() may announce a change of its own, so the spy is emptied before the line is
        // changed again.
        changed.clear();
        a->setAmount(3);
        QCOMPARE(changed.count(), 0);

        // b is the only line left. The spy is not cleared after this call, so the zero below also
        // shows that removeLast() sends no itemChanged itself.
        order.removeLast(1);
        b->setAmount(4);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(order.count(), 0);
    }

    void firstItemOfAnEmptyContainer()
    {
        ETOrder order(7001);
        // An empty order answers an ETNullItem instead of null, and the same object on each call.
        ETAbstractItem* first = order.firstItem();
        QVERIFY(qobject_cast<ETNullItem*>(first));
        QCOMPARE(order.firstItem(), first);
        QVERIFY(order.image().isNull());
        QVERIFY(order.image(QSize(10, 10)).isNull());
        // The placeholder belongs to the container.
        QPointer<ETAbstractItem> watched = first;
        {
            // The inner scope destroys this order, and the QPointer outside sees whether its
            // placeholder went with it.
            ETOrder other(7001);
            watched = other.firstItem();
        }
        QVERIFY(!watched);

        Lines lines;
        ETOrderItem* a = lines.line(true);
        QVERIFY(order.add(a));
        QCOMPARE(order.firstItem(), a);
    }

    void movingItems()
    {
        Lines lines;
        ETOrder order(7001);
        ETOrderItem* a = lines.line(true);
        ETOrderItem* b = lines.line(true);
        ETOrderItem* c = lines.line(true);
        ETOrderItem* d = lines.line(true);
        ETItemList all{a, b, c, d};
        QVERIFY(order.add(all, nullptr));
        QSignalSpy everything(&order, &ETItemContainer::everythingChanged);
        ETItemList moving{d, c};
        // The moved items keep the order of the passed list, not their old one: a, b, c, d with d
        // and c moved before a gives d, c, a, b. A single everythingChanged covers the whole move.
        order.move(moving, a);
        QCOMPARE(*order.itemList(), ETItemList({d, c, a, b}));
        QCOMPARE(everything.count(), 1);
        ETItemList toEnd{d};
        // A null target moves the items to the end.
        order.move(toEnd, nullptr);
        QCOMPARE(*order.itemList(), ETItemList({c, a, b, d}));

        // The position is the first one to go: from c, a, b, d the call with 2 keeps c and a. A
        // position beyond the end, as in the next call, removes nothing.
        order.removeFrom(2);
        QCOMPARE(*order.itemList(), ETItemList({c, a}));
        order.removeFrom(5);
        QCOMPARE(order.count(), 2);
    }

    void announcementsCanBeSwitchedOff()
    {
        Lines lines;
        ETOrder order(7001);
        // Only the announcement is switched off; the line below is still accepted.
        order.setUpdatesEnabled(false);
        QSignalSpy changed(&order, &ETAbstractItem::itemChanged);
        QVERIFY(order.add(lines.line(true)));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!order.copyToWebAlbum());
        QCOMPARE(order.id(), 207001);
    }
};

ZELK_TEST_MAIN(TestItemContainer)
#include "tst_itemcontainer.moc"
