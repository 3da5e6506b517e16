// The helpers of a product's preparation job: the pages that go to the lab,
// the supplement parts, and the picture export to the locr service.
#include "../model/DocumentTestSupport.h"
#include "ETAPMBill.h"
#include "ETItemFotoBook.h"
#include "ETKeyAccountTexts.h"
#include "ETLocrServiceData.h"
#include "ETOptimizeJobItemPrintFun.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunPage.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QDomDocument>

using namespace DocumentTestSupport;

namespace {

// Takes the registry's product id, which isn't what a written part carries: the tests compare
// "art_id" with articleNumber() of the product found here. The tests go on to use the pointer as a
// product, so the ids they pass must exist in the loaded resources.
ETProductAbstract* optimizeJobItemArticle(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// Reduces pages to their types in list order, so that page lists of two different models can be
// compared although their page pointers differ.
QList<int> optimizeJobItemTypes(const ETPhotoFunPageList& pages)
{
    QList<int> types;
    for (ETPhotoFunPage* page : pages)
        types << page->type();
    return types;
}

} // namespace

class TestOptimizeJobItem : public QObject
{
    Q_OBJECT

private slots:
    // Has to come first: the documents and articles used by the tests are looked up in the product
    // resources loaded here.
    void initTestCase() { QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("model/items")).isEmpty()); }

    // Runs after each test and each data row, even when a check failed or the row returned early,
    // so the date fixed by locrExport cannot reach another test.
    void cleanup() { ETOptimizeJobItemPrintFun::setToday({}); }

    // Calendar backs and empty pages carry nothing of their own: they stay
    // out, the rest keeps the page-list order.
    void orderPagesLeaveOutPagesWithoutContent()
    {
        auto calendar = document(112);
        ETPhotoFunPageListModel* list = calendar->pageListModel();
        // With four pages, index 2 and the last index are still different pages, and pages 0 and 1
        // are left over to check the order with.
        QVERIFY(list->count() >= 4);
        // Both types are changed before the item and job exist, because the job works on its own
        // copy and the type comparison below expects the changes in it.
        list->page(list->count() - 1)->setPageType(CALENDARBACK);
        list->page(2)->setPageType(EMPTYPAGE);
        std::unique_ptr<ETOrderableItem> item(calendar->createItem());
        ETOptimizeJobItemPrintFun job(qobject_cast<ETItemPrintFun*>(item.get()));
        // The job reads its own copy of the calendar, page for page.
        QVERIFY(job.model());
        QVERIFY(job.model() != calendar.get());
        QCOMPARE(job.pageListModel()->count(), list->count());
        QCOMPARE(optimizeJobItemTypes(job.pageListModel()->pages()), optimizeJobItemTypes(list->pages()));
        // From here on the list is the job's copy. The contains() checks compare pointers, so
        // against the original calendar's pages they would pass whatever orderPages() returned.
        list = job.pageListModel();
        const ETPhotoFunPageList pages = job.orderPages();
        QCOMPARE(pages.size(), list->count() - 2);
        QVERIFY(!pages.contains(list->page(2)));
        QVERIFY(!pages.contains(list->page(list->count() - 1)));
        QVERIFY(!optimizeJobItemTypes(pages).contains(CALENDARBACK));
        QVERIFY(!optimizeJobItemTypes(pages).contains(EMPTYPAGE));
        // Strictly rising indexes prove the page-list order and also rule out a page that is
        // returned twice.
        for (int i = 1; i < pages.size(); ++i)
            QVERIFY(pages.at(i - 1)->index() < pages.at(i)->index());
        QCOMPARE(pages.first(), list->page(0));
    }

    void twoSupplementsTwoParts()
    {
        auto book = document(6);
        ETItemFotoBook item(book.get());
        ETProductAbstract* wrapping = optimizeJobItemArticle(7761);
        ETProductAbstract* design = optimizeJobItemArticle(7721);
        QVERIFY(wrapping && design);
        item.addSupplement(wrapping);
        item.addSupplement(design);
        // The bill holds both articles once, matching the supplements of the item. Its order
        // records are prepared before the parts are written, since each part is expected to carry
        // a price.
        ETAPMBill bill(7102, ETOrderGroup::instance()->priceKey(), {{wrapping, 1}, {design, 1}});
        bill.prepareOrderRecords();
        // The job is given a pointer to the item, and the item one to the book's model. Declared
        // in the order book, item, job, they are destroyed in reverse.
        ETOptimizeJobItemPrintFun job(&item);
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("orderposition"));
        // The counter holds the next free part id: starting at 4, the two parts get the ids 4 and
        // 5 and leave it at 6.
        int counter = 4;
        job.writeSupplementParts(doc, parts, &counter, &bill);
        QCOMPARE(counter, 6);
        const QDomNodeList written = parts.childNodes();
        QCOMPARE(written.count(), 2);
        // Collected as a set because the order of the two supplements is left open. Two different
        // articles in it also show that neither was written twice.
        QSet<QString> articles;
        for (int i = 0; i < written.count(); ++i) {
            const QDomElement part = written.at(i).toElement();
            QCOMPARE(part.attribute(QStringLiteral("order_part_id")), QString::number(4 + i));
            QCOMPARE(part.attribute(QStringLiteral("type")), QStringLiteral("supplement"));
            QCOMPARE(part.attribute(QStringLiteral("position_page")), QStringLiteral("0"));
            QVERIFY(!part.hasAttribute(QStringLiteral("position_z")));
            QCOMPARE(part.attribute(QStringLiteral("form")), QStringLiteral("1"));
            QCOMPARE(part.attribute(QStringLiteral("quantity")), QStringLiteral("1"));
            QVERIFY2(part.hasAttribute(QStringLiteral("price")), qPrintable(part.attribute(QStringLiteral("art_id"))));
            QVERIFY(!part.hasAttribute(QStringLiteral("discount_type")));
            QVERIFY(!part.hasAttribute(QStringLiteral("discount_level")));
            articles << part.attribute(QStringLiteral("art_id"));
        }
        QCOMPARE(articles, (QSet<QString>{QString::number(wrapping->articleNumber()),
                                          QString::number(design->articleNumber())}));
    }

    void noSupplementNoPart()
    {
        auto book = document(6);
        ETItemFotoBook item(book.get());
        ETOptimizeJobItemPrintFun job(&item);
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("orderposition"));
        int counter = 3;
        job.writeSupplementParts(doc, parts, &counter, nullptr);
        QCOMPARE(counter, 3);
        QVERIFY(parts.firstChild().isNull());
        // Form 0 names the article only.
        job.writeSupplementPart(optimizeJobItemArticle(7761), 0, doc, parts, &counter, nullptr);
        // A part written directly takes an id as well, even with form 0 and no bill: the counter
        // goes from 3 to 4.
        QCOMPARE(counter, 4);
        const QDomElement part = parts.firstChildElement();
        // The billed parts of the test above have at least seven attributes: id, type, page, form,
        // quantity, price and article. Exactly four here means that no optional one slipped in.
        QCOMPARE(part.attributes().count(), 4);
        const int article = optimizeJobItemArticle(7761)->articleNumber();
        QCOMPARE(part.attribute(QStringLiteral("art_id")), QString::number(article));
    }

    void locrExport_data()
    {
        // User and key are both required for an export. The rows leave out one at a time, while
        // the password is set in all of them.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("written");
        QTest::newRow("user without key") << "anna" << "" << false;
        QTest::newRow("key without user") << "" << "k3y" << false;
        QTest::newRow("user and key") << "anna" << "k3y" << true;
    }
    void locrExport()
    {
        QFETCH(QString, user);
        QFETCH(QString, key);
        QFETCH(bool, written);
        // The album name contains the current date, so a fixed day is needed for a text that can
        // be compared.
        ETOptimizeJobItemPrintFun::setToday([] { return QDate(2008, 12, 5); });
        auto book = document(6);
        ETItemFotoBook item(book.get());
        item.setLocrServiceData(ETLocrServiceData(user, QStringLiteral("secret"), key));
        ETOptimizeJobItemPrintFun job(&item);
        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        job.writeImageExport(doc, position);
        const QDomElement exportElement = position.firstChildElement(QStringLiteral("image_export"));
        // Without a complete login the element is missing altogether, and the child count below
        // shows that nothing else was written in its place.
        QCOMPARE(!exportElement.isNull(), written);
        QCOMPARE(position.childNodes().count(), written ? 1 : 0);
        if (!written)
            return;
        QCOMPARE(exportElement.attribute(QStringLiteral("type")), QStringLiteral("locr"));
        const QDomElement meta = exportElement.firstChildElement(QStringLiteral("meta_data"));
        QCOMPARE(meta.attribute(QStringLiteral("name")), QStringLiteral("album_name"));
        // The album name is text 2 of the key account, a space and the date with the German month
        // written out: 2008-12-05 gives "05.Dezember.2008".
        QCOMPARE(meta.attribute(QStringLiteral("value")),
                 ETKeyAccountTexts::instance()->text(2) + QStringLiteral(" 05.Dezember.2008"));
        // The login itself is not written here.
        QVERIFY(!doc.toString().contains(user));
        QVERIFY(!doc.toString().contains(QStringLiteral("secret")));
    }
};

ZELK_TEST_MAIN(TestOptimizeJobItem)
#include "tst_optimizejobitem.moc"
