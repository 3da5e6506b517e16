// The snapshots of a document and of its page list: their kinds, how they
// compare, and what they keep alive.
#include "ETMementoCalendarModel.h"
#include "ETMementoFotoBookModel.h"
#include "ETMementoGiftModel.h"
#include "ETMementoPageListModel.h"
#include "ETTemplate.h"
#include "ETTheme.h"
#include "ZelkTest.h"

#include <QPointer>

namespace {

// The record comes back without an owner. A caller either hands it to a model memento, which then
// deletes it, or wraps it in a smart pointer.
ETMementoPageListModel* pageList(ETPhotoFunPageListModel* model, const QList<ETMemento*>& pages = {})
{
    return new ETMementoPageListModel(model, pages);
}

// No object lives at these addresses. The mementos may store and compare them, but reading through
// one would be undefined behaviour, so these tests also rely on equals() and the constructors
// leaving the model alone.
auto* const someModel = reinterpret_cast<ETPhotoFunModel*>(0x1000);
auto* const otherModel = reinterpret_cast<ETPhotoFunModel*>(0x2000);
auto* const someList = reinterpret_cast<ETPhotoFunPageListModel*>(0x3000);
auto* const otherList = reinterpret_cast<ETPhotoFunPageListModel*>(0x4000);

} // namespace

// Each test builds snapshots directly through their constructors, without a real document, so a
// difference between two of them comes from one argument alone. The first tests cover kind and
// equality, the last two ownership. Those use QPointer, which turns null when its object dies, so
// a deletion can be checked without touching freed memory.
class TestModelMementos : public QObject
{
    Q_OBJECT

private slots:
    void kinds()
    {
        const ETTheme theme(QStringLiteral("meer"), QStringLiteral("Meer"));
        // Every memento here gets a page list record of its own, since each one deletes the record
        // it was given.
        ETMementoFotoBookModel book(someModel, ETProductType(6), theme, pageList(someList), nullptr, nullptr, 4);
        ETMementoCalendarModel calendar(someModel, ETProductType(112), theme, pageList(someList), nullptr, nullptr,
                                        QDate(2026, 1, 1), QDate(2026, 12, 31));
        ETMementoGiftModel gift(someModel, ETProductType(200), theme, pageList(someList), nullptr, nullptr);
        QCOMPARE(book.type(), 16);
        QCOMPARE(calendar.type(), 64);
        QCOMPARE(gift.type(), 128);
        QCOMPARE(book.pageListMemento()->type(), 32);
        QVERIFY(book.pageListMemento()->isPageListModelMemento());
        QVERIFY(!book.isPageListModelMemento());
        // Mementos of different kinds must differ whichever side is asked, so the call is made
        // both ways.
        QVERIFY(!book.equals(&gift));
        QVERIFY(!gift.equals(&book));
    }

    void modelMementosCompareTheirFields_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("equal");
        // An empty change matches none of the conditions below, so the right side is built exactly
        // like the left one.
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("document") << "model" << false;
        QTest::newRow("theme") << "theme" << false;
        // A theme counts by its first argument: "meer" with the text "Am Meer" still equals "meer"
        // with "Meer".
        QTest::newRow("theme description only") << "description" << true;
        QTest::newRow("product type") << "type" << false;
        QTest::newRow("page list record") << "list" << false;
        QTest::newRow("template") << "template" << false;
        QTest::newRow("page numbers") << "numbers" << false;
    }
    void modelMementosCompareTheirFields()
    {
        QFETCH(QString, change);
        QFETCH(bool, equal);
        // The templates are declared before the mementos that point to them and are therefore
        // destroyed after them.
        ETTemplate first;
        ETTemplate second;
        ETMementoPageListModel* list = pageList(someList);
        ETMementoFotoBookModel left(someModel, ETProductType(6), ETTheme(QStringLiteral("meer"), QStringLiteral("Meer")),
                                    list, &first, &second, 4);
        // This record has the same content as the first, the same list and no pages. The "list"
        // row still expects a difference, so records count by identity.
        ETMementoPageListModel* otherRecord = pageList(someList);
        ETMementoFotoBookModel right(
            change == "model" ? otherModel : someModel, ETProductType(change == "type" ? 7 : 6),
            ETTheme(change == "theme" ? QStringLiteral("wald") : QStringLiteral("meer"),
                    change == "description" ? QStringLiteral("Am Meer") : QStringLiteral("Meer")),
            change == "list" ? otherRecord : list, &first, change == "template" ? &first : &second,
            change == "numbers" ? 0 : 4);
        // Only in the "list" row does the right memento take this record over. In the other rows
        // nobody owns it, and it has to be deleted here.
        if (change != "list")
            delete otherRecord;
        QCOMPARE(left.equals(&right), equal);
        QCOMPARE(right.equals(&left), equal);
    }

    void calendarMementosCompareTheirDates()
    {
        ETMementoPageListModel* list = pageList(someList);
        // All three calendars share one record, because separate records would already make them
        // unequal and hide the effect of the dates.
        ETMementoCalendarModel left(someModel, ETProductType(112), ETTheme(), list, nullptr, nullptr,
                                    QDate(2026, 1, 1), QDate(2026, 12, 31));
        ETMementoCalendarModel same(someModel, ETProductType(112), ETTheme(), list, nullptr, nullptr,
                                    QDate(2026, 1, 1), QDate(2026, 12, 31));
        ETMementoCalendarModel later(someModel, ETProductType(112), ETTheme(), list, nullptr, nullptr,
                                     QDate(2026, 3, 1), QDate(2027, 2, 28));
        QVERIFY(left.equals(&same));
        QVERIFY(!left.equals(&later));
        QCOMPARE(later.startDate(), QDate(2026, 3, 1));
        QCOMPARE(later.endDate(), QDate(2027, 2, 28));
    }

    void pageListMementosCompareByPointer()
    {
        auto* a = new ETMemento;
        auto* b = new ETMemento;
        // This record must be built first: it becomes the parent of both page mementos, and the
        // later records only refer to them.
        std::unique_ptr<ETMementoPageListModel> left(pageList(someList, {a, b}));
        std::unique_ptr<ETMementoPageListModel> same(pageList(someList, {a, b}));
        std::unique_ptr<ETMementoPageListModel> swapped(pageList(someList, {b, a}));
        std::unique_ptr<ETMementoPageListModel> otherModelsList(pageList(otherList, {a, b}));
        // Equal page mementos that are other objects do not count.
        std::unique_ptr<ETMementoPageListModel> copies(pageList(someList, {new ETMemento, new ETMemento}));
        QVERIFY(left->equals(same.get()));
        QVERIFY(!left->equals(swapped.get()));
        QVERIFY(!left->equals(otherModelsList.get()));
        QVERIFY(!left->equals(copies.get()));
        QCOMPARE(left->pageMementos().size(), 2);
        // The first record that held them owns them.
        QCOMPARE(a->parent(), left.get());
        QPointer<ETMemento> watched = a;
        // The records that do not own the pages go first, and the page must survive that. Only
        // then does deleting the owner take it away.
        same.reset();
        swapped.reset();
        otherModelsList.reset();
        QVERIFY(!watched.isNull());
        left.reset();
        QVERIFY(watched.isNull());
    }

    void modelMementoOwnsItsPageListRecord()
    {
        QPointer<ETMementoPageListModel> record = pageList(someList, {new ETMemento});
        {
            // The inner block ends the life of the gift memento, so the check after it sees what
            // its destructor did to the record.
            ETMementoGiftModel gift(someModel, ETProductType(200), ETTheme(), record, nullptr, nullptr);
            QCOMPARE(gift.pageListMemento(), record.data());
        }
        QVERIFY(record.isNull());
    }
};

ZELK_TEST_MAIN(TestModelMementos)
#include "tst_modelmementos.moc"
