// The orderable items of photo books, calendars, gifts and picture DVDs: the
// catalogue product each is ordered as, the preparation job it makes and
// owns, its order position, the gift's single-picture test, the content
// charges and supplements, and the photo book's spine text.
#include "DocumentTestSupport.h"
#include "ETAPMBill.h"
#include "ETDVDOptions.h"
#include "ETFotoBookPageBundle.h"
#include "ETItemCalendar.h"
#include "ETItemDVD.h"
#include "ETItemFotoBook.h"
#include "ETItemGift.h"
#include "ETMath.h"
#include "ETOptimizeJobCombined.h"
#include "ETOptimizeJobSeparate.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunText.h"
#include "ETPriceClass.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETTemplate.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QPointer>
#include <QTextBlock>

using namespace DocumentTestSupport;

namespace {

QString productItemsPicture(const QString& name)
{
    return ZelkTest::fixture(QStringLiteral("model/pictures/") + name);
}

// Returns the registry's own pointer, so the tests compare products by identity and never delete
// them. It relies on the resources loaded in initTestCase.
ETProductAbstract* article(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// A gift document of the article code.
std::unique_ptr<ETPhotoFunModel> giftDocument(const QString& code)
{
    // The same type value goes to the factory and to setUp, so the model is created and set up for
    // one code. The number 200 is also the value the data tables below use for gift rows.
    const ETProductType type(code, 200);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    return model;
}

// Areas put on the gift's first page by the names of a comma-separated
// list: "picture" (filled), "empty" (an empty picture frame), "text",
// "calendar", "second page picture" (on the second page) and "background"
// (the given content background).
void productItemsAddContent(ETPhotoFunModel* gift, const QString& content, ETTemplate* background = nullptr)
{
    // The frames are created with their page as constructor argument and handed to addArea;
    // callers keep no pointer to them and delete none.
    ETPhotoFunPage* page = gift->pageListModel()->page(0);
    // Skipping empty parts makes "" mean no content at all. Names are matched exactly and not
    // trimmed, so "picture, text" with a space would lose its text frame without any message.
    for (const QString& part : content.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An unknown name, or "background" without a template, falls through and adds nothing.
        // "second page picture" reads page 1 without a check, so it is only usable with a gift
        // that has two pages. It also loads a different file, so that the two pages hold different
        // pictures.
        if (part == QLatin1String("picture"))
            page->addArea(new PictureArea(page, productItemsPicture(QStringLiteral("holiday.jpg"))), false);
        else if (part == QLatin1String("second page picture"))
            gift->pageListModel()->page(1)->addArea(
                new PictureArea(gift->pageListModel()->page(1), productItemsPicture(QStringLiteral("dsc_2.jpg"))), false);
        else if (part == QLatin1String("empty"))
            page->addArea(new PageTestSupport::TestArea(page, QRect(0, 0, 100, 100), IMAGEAREA), false);
        else if (part == QLatin1String("text"))
            page->addArea(new PageTestSupport::TestArea(page, QRect(0, 0, 100, 100), TEXTAREA), false);
        else if (part == QLatin1String("calendar"))
            page->addArea(new PageTestSupport::TestArea(page, QRect(0, 0, 100, 100), CALENDARIUMAREA), false);
        else if (part == QLatin1String("background") && background)
            page->background()->setTemplate(background);
    }
}

// The spine texts on all pages of the document.
QList<ETPhotoFunText*> spineTexts(ETPhotoFunModel* model)
{
    // Pages are walked in document order. Filtering by TEXTAREA does not guarantee the class,
    // hence the checked cast before isSpineText is asked. The returned pointers are borrowed: an
    // update of the document may delete the texts behind them.
    QList<ETPhotoFunText*> found;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA)) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (text && text->isSpineText())
                found.append(text);
        }
    }
    return found;
}

// Both variants carry the same names and differ only in the flag, so a change in the spine text
// after swapping them comes from the flag alone.
ETTheme spineTextTheme(bool on)
{
    ETTheme theme(QStringLiteral("ruecken"), QStringLiteral("Rücken"));
    theme.setUseSpineText(on);
    return theme;
}

// A job that tells what it was asked: its order text and one part per call.
class RecordingJob : public ETOptimizeJob
{
public:
    // The answer is a fixed text that a test can recognise. The flag is rewritten on each call and
    // becomes true only when all three counters are null.
    QString toOrderTxt(int* a, int* b, int* c) override
    {
        nullCounters = !a && !b && !c;
        return QStringLiteral("[BOOK]\nTYPE=BKQ6");
    }
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override
    {
        // The part number is taken from the caller's counter and then advanced: starting from 0,
        // the first call writes 0 and a second call with the same counter would write 1. The
        // counter is dereferenced unchecked, so it must not be null.
        QDomElement part = doc.createElement(QStringLiteral("part"));
        part.setAttribute(QStringLiteral("order_part_id"), (*partCounter)++);
        parent.appendChild(part);
        billSeen = &bill;
    }
    // Starts as false, so a later true also proves that toOrderTxt was called.
    bool nullCounters = false;
    // Holds only the address, for comparison with the bill the test passed in; this job does not
    // own it.
    ETAPMBill* billSeen = nullptr;
};

// A photo-book item whose preparation job records its calls.
class RecordingBookItem : public ETItemFotoBook
{
public:
    using ETItemFotoBook::ETItemFotoBook;
    // The job is handed to storeOptimizeJob, through which the item takes ownership, while the
    // member keeps a second pointer of the concrete type for reading the records. That pointer
    // follows the newest job and is not to be deleted by the test.
    ETOptimizeJob* createOptimizeJob() override { return storeOptimizeJob(job = new RecordingJob()); }
    RecordingJob* job = nullptr;
};

// Sorted because QDom promises no particular order for attributes; expected lists must therefore
// be written in alphabetical order.
QStringList attributeNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names.append(attributes.item(i).nodeName());
    names.sort();
    return names;
}

} // namespace

// Tests build their own documents and items, so the loaded resources are the main thing they
// share. Where an item sits in a local variable beside its document, the document is declared
// first, so the item is destroyed first; the tests on ownership and lifetime break this order on
// purpose with explicit resets and deletes.
class TestProductItems : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Without the products and types loaded here the lookups below
    // would have nothing to find, and a failure at this point makes Qt Test skip the test
    // functions.
    void initTestCase() { QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("model/items")).isEmpty()); }

    // The row names give the sizes available for each type, to be held against a book of 26 pages:
    // an exact fit gives 626, a gap between 24 and 32 rounds up to 832.
    void bookIsOrderedAsTheSmallestBookHoldingItsPages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("articleId");
        QTest::newRow("24, 26 and 32 pages") << 6 << 626;
        QTest::newRow("24 and 32 pages") << 8 << 832;
        // The id 0 marks the case without a product; the test derives from it that the book cannot
        // be ordered in the account either.
        QTest::newRow("none large enough") << 13 << 0;
    }
    void bookIsOrderedAsTheSmallestBookHoldingItsPages()
    {
        QFETCH(int, type);
        QFETCH(int, articleId);
        auto book = document(type);
        // Tops the book up to 26 normal pages whatever it starts with: a book beginning with 24
        // gets 2 more. The insert position counts all pages, not just the normal ones, so the new
        // pages go in at the end.
        book->insertPages(newPages(book.get(), 26 - book->numberOfNormalPages()), book->numberOfPages());
        // The expected articles hold only for this count, so a wrong page number is caught here
        // and not as a puzzling product mismatch.
        QCOMPARE(book->numberOfNormalPages(), 26);
        std::unique_ptr<ETOrderableItem> item(book->createItem());
        auto* bookItem = qobject_cast<ETItemFotoBook*>(item.get());
        QVERIFY(bookItem);
        QCOMPARE(bookItem->product(), article(articleId));
        QCOMPARE(bookItem->defaultProduct(), bookItem->product());
        QCOMPARE(bookItem->isOrderableInKeyAccount(7102), articleId != 0);
        // Account 7106 does have orderable goods, as the gift in the next test shows, so the
        // refusal concerns the book.
        QVERIFY(!bookItem->isOrderableInKeyAccount(7106));
    }

    // A calendar or gift item leads back to the very document that created it. The gift item's
    // product is also the document's own product, and the two accounts are checked from both
    // sides: 7102 takes the calendar but not the gift, 7106 takes the gift.
    void calendarAndGiftProducts()
    {
        auto calendar = document(112);
        std::unique_ptr<ETOrderableItem> calendarItem(calendar->createItem());
        auto* asCalendar = qobject_cast<ETItemCalendar*>(calendarItem.get());
        QVERIFY(asCalendar);
        QCOMPARE(asCalendar->product(), article(1212));
        QCOMPARE(asCalendar->calendarModel(), calendar.get());
        QVERIFY(asCalendar->isOrderableInKeyAccount(7102));

        auto gift = giftDocument(QStringLiteral("ZGT001"));
        std::unique_ptr<ETOrderableItem> giftItem(gift->createItem());
        auto* asGift = qobject_cast<ETItemGift*>(giftItem.get());
        QVERIFY(asGift);
        QCOMPARE(asGift->product(), article(9113));
        QCOMPARE(asGift->product(), gift->product());
        QCOMPARE(asGift->giftModel(), gift.get());
        QVERIFY(asGift->isOrderableInKeyAccount(7106));
        QVERIFY(!asGift->isOrderableInKeyAccount(7102));
    }

    // Acceptance is wider than the product an item is ordered as: the type 6 book also takes 832,
    // the article a type 8 book is ordered as. A gift is strict and refuses even the neighbouring
    // id 9112.
    void acceptedProducts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("accepted");
        QTest::addColumn<QList<int>>("refused");
        QTest::newRow("book: any photo book") << 6 << QList<int>{624, 832, 1324} << QList<int>{1212, 9111, 5000};
        QTest::newRow("calendar: any calendar") << 112 << QList<int>{1212, 1213} << QList<int>{624, 9111, 5000};
        QTest::newRow("gift: its own product") << 200 << QList<int>{9111} << QList<int>{9112, 624, 1212};
    }
    void acceptedProducts()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, accepted);
        QFETCH(QList<int>, refused);
        // For gifts the type number only selects the branch; the code ZGE011 decides the document,
        // and 9111 is the product that goes with it.
        auto model = type == 200 ? giftDocument(QStringLiteral("ZGE011")) : document(type);
        std::unique_ptr<ETOrderableItem> item(model->createItem());
        for (int id : accepted)
            QVERIFY2(item->acceptsProduct(article(id)), qPrintable(QString::number(id)));
        for (int id : refused)
            QVERIFY2(!item->acceptsProduct(article(id)), qPrintable(QString::number(id)));
        // A null product must be refused, not dereferenced.
        QVERIFY(!item->acceptsProduct(nullptr));
    }

    void namesAndRunningNumbers()
    {
        // All three documents exist before the first item is made, and the items then follow one
        // another directly. The number checks depend on this, since another item created in
        // between would use up a number.
        auto book = document(6);
        auto calendar = document(112);
        auto gift = giftDocument(QStringLiteral("ZGE011"));
        std::unique_ptr<ETOrderableItem> first(book->createItem());
        std::unique_ptr<ETOrderableItem> second(calendar->createItem());
        std::unique_ptr<ETOrderableItem> third(gift->createItem());
        QCOMPARE(first->visibleDescription(), QStringLiteral("fotobuuuch"));
        QCOMPARE(first->objectName(), QStringLiteral("fotobuuuch"));
        QCOMPARE(second->visibleDescription(), QStringLiteral("calendaar"));
        QCOMPARE(second->objectName(), QStringLiteral("calendaar"));
        QCOMPARE(third->visibleDescription(), QStringLiteral("gift"));
        QCOMPARE(third->objectName(), QStringLiteral("gift"));
        QVERIFY(first->id() > 0);
        // The counter is shared by the item classes: if the book gets 5, the calendar gets 6 and
        // the gift 7. Only the distance is tested, because earlier tests have already used
        // numbers.
        QCOMPARE(second->id(), first->id() + 1);
        QCOMPARE(third->id(), first->id() + 2);
        // An item does not count as containing itself, and these items have no preview image, with
        // or without a requested size.
        QVERIFY(!first->containsItem(first->id()));
        QVERIFY(first->image().isNull());
        QVERIFY(first->image(QSize(20, 20)).isNull());
        QCOMPARE(first->resolutionFactor(article(626)), 1.0);
    }

    // Client assembly leads to a combined job, factory assembly and books to separate ones. The
    // two gift rows share type 200, which shows that the choice hangs on the product code and not
    // on the kind of item.
    void jobsFollowTheAssemblyWay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("giftCode");
        QTest::addColumn<bool>("combined");
        QTest::newRow("client calendar") << 113 << QString() << true;
        QTest::newRow("factory calendar") << 112 << QString() << false;
        QTest::newRow("book") << 6 << QString() << false;
        QTest::newRow("client gift") << 200 << "ZGE011" << true;
        QTest::newRow("factory gift") << 200 << "ZGT001" << false;
    }
    void jobsFollowTheAssemblyWay()
    {
        QFETCH(int, type);
        QFETCH(QString, giftCode);
        QFETCH(bool, combined);
        // An empty code selects the document by type number; with a code given, the type column is
        // not used.
        auto model = giftCode.isEmpty() ? document(type) : giftDocument(giftCode);
        std::unique_ptr<ETOrderableItem> item(model->createItem());
        // A new item has no job; one exists only after createOptimizeJob, which both stores and
        // returns it.
        QVERIFY(!item->optimizeJob());
        ETOptimizeJob* job = item->createOptimizeJob();
        QCOMPARE(item->optimizeJob(), job);
        // The two comparisons together demand exactly one of the job classes. As a failed
        // comparison leaves the test, the last line can rely on asSeparate being set whenever
        // asCombined is null.
        QCOMPARE(qobject_cast<ETOptimizeJobCombined*>(job) != nullptr, combined);
        QCOMPARE(qobject_cast<ETOptimizeJobSeparate*>(job) != nullptr, !combined);
        auto* asCombined = qobject_cast<ETOptimizeJobCombined*>(job);
        auto* asSeparate = qobject_cast<ETOptimizeJobSeparate*>(job);
        QCOMPARE(asCombined ? asCombined->item() : asSeparate->item(), qobject_cast<ETItemPrintFun*>(item.get()));
    }

    void theItemOwnsItsJobButNotItsDocument()
    {
        auto book = document(6);
        auto gift = giftDocument(QStringLiteral("ZGE011"));
        std::unique_ptr<ETOrderableItem> bookItem(book->createItem());
        std::unique_ptr<ETOrderableItem> giftItem(gift->createItem());
        // QPointer turns null when its object is destroyed, which makes ownership visible without
        // touching freed memory. The second call on the same item must delete the first job.
        QPointer<ETOptimizeJob> replaced = bookItem->createOptimizeJob();
        QPointer<ETOptimizeJob> current = bookItem->createOptimizeJob();
        QPointer<ETOptimizeJob> giftJob = giftItem->createOptimizeJob();
        QVERIFY(replaced.isNull());
        QVERIFY(!current.isNull());
        QCOMPARE(bookItem->optimizeJob(), current.data());

        QPointer<ETPhotoFunModel> bookDocument = book.get();
        // Destroying the book item takes its current job along, but leaves both the document and
        // the other item's job alive.
        bookItem.reset();
        QVERIFY(current.isNull());
        QVERIFY(!bookDocument.isNull());
        QVERIFY(!giftJob.isNull());
        giftItem.reset();
        QVERIFY(giftJob.isNull());
        // Reading the page list after the item is gone shows that the gift document is still
        // usable.
        QVERIFY(gift->pageListModel()->count() > 0);
    }

    void anItemOutlivingItsDocumentOrdersNothing()
    {
        auto book = document(6);
        std::unique_ptr<ETOrderableItem> item(book->createItem());
        // The job is made while the document still exists, so the item holds both a job and a lost
        // document when it is questioned and later destroyed.
        item->createOptimizeJob();
        book.reset();
        auto* bookItem = qobject_cast<ETItemPrintFun*>(item.get());
        // The item notices the loss by itself: its model becomes null, and the calls below answer
        // with null, false or empty lists instead of reaching into the destroyed document.
        QVERIFY(!bookItem->model());
        QVERIFY(!bookItem->product());
        QVERIFY(!bookItem->isOrderableInKeyAccount(7102));
        QVERIFY(bookItem->images().isEmpty());
        QVERIFY(bookItem->contentCharges().isEmpty());
    }

    void bookOrderPositionCarriesTheOrderAttributes()
    {
        auto book = document(6);
        // Built directly and not through createItem, because only this subclass gives access to
        // the recording job. The job must be created before the position is written, or there
        // would be no part to check.
        RecordingBookItem item(book.get());
        item.createOptimizeJob();
        QDomDocument doc;
        QDomElement order = doc.createElement(QStringLiteral("order"));
        doc.appendChild(order);
        ETAPMBill bill;
        // Quantity 2, product 624 and position 3 are three different values, so arguments that
        // were swapped on their way into the attributes would show up.
        item.writeOrderPosition(doc, order, 2, article(624), 3, &bill);
        // Asked for without a tag name, so that the name itself can be checked; the sibling check
        // then proves that a single position was written.
        const QDomElement position = order.firstChildElement();
        QCOMPARE(position.tagName(), QStringLiteral("orderposition"));
        QVERIFY(position.nextSiblingElement().isNull());
        QCOMPARE(position.attribute(QStringLiteral("quantity")), QStringLiteral("2"));
        QCOMPARE(position.attribute(QStringLiteral("archive")), QStringLiteral("0"));
        QCOMPARE(position.attribute(QStringLiteral("art_id")), QStringLiteral("624"));
        QCOMPARE(position.attribute(QStringLiteral("pos")), QStringLiteral("3"));
        QCOMPARE(position.attribute(QStringLiteral("ignore_image_size")), QStringLiteral("1"));
        // A book is not marked for optimisation; the gift test further down covers the case that
        // gives "1".
        QCOMPARE(position.attribute(QStringLiteral("optimize")), QStringLiteral("0"));
        // The job writes its parts, numbered from 0, with the order's bill.
        QCOMPARE(position.firstChildElement(QStringLiteral("part")).attribute(QStringLiteral("order_part_id")),
                 QStringLiteral("0"));
        // Compares addresses: the job must get the caller's bill itself and not a copy, or what it
        // adds would be lost.
        QCOMPARE(item.job->billSeen, &bill);
        // Its order-description text is the item's one line.
        QCOMPARE(item.orderTxtLines(), QStringList{QStringLiteral("[BOOK]\nTYPE=BKQ6")});
        // The item asks for its text without any counters. The line break inside the text does not
        // split it: the list still has one entry.
        QVERIFY(item.job->nullCounters);
    }

    void orderPositionWithoutJobHasAttributesAndNoParts()
    {
        auto calendar = document(112);
        std::unique_ptr<ETOrderableItem> item(calendar->createItem());
        QDomDocument doc;
        QDomElement order = doc.createElement(QStringLiteral("order"));
        doc.appendChild(order);
        // Must be in place before the position is written, since it is there to catch the message
        // that call produces.
        ZelkTest::MessageRecorder recorder;
        item->writeOrderPosition(doc, order, 1, article(1212), 0, nullptr);
        QVERIFY(recorder.contains(QStringLiteral("ohne Optimierungsjob")));
        const QDomElement position = order.firstChildElement(QStringLiteral("orderposition"));
        // A missing job costs only the parts: the position still has the same six attributes that
        // the book test reads one by one. The list is in sorted order to match attributeNames.
        QCOMPARE(attributeNames(position), QStringList({"archive", "art_id", "ignore_image_size", "optimize", "pos",
                                                         "quantity"}));
        QVERIFY(!position.hasChildNodes());
        QVERIFY(item->orderTxtLines().isEmpty());
    }

    // For client gifts the kind and number of frames count, not whether a frame is filled: one
    // empty picture frame passes, a text beside the picture does not. Factory gifts pass whatever
    // the page holds, even nothing.
    void pageIsOnePictureOrMadeAtTheFactory_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("answer");
        QTest::newRow("client, one picture frame") << "ZGE011" << "picture" << true;
        QTest::newRow("client, one empty picture frame") << "ZGE011" << "empty" << true;
        QTest::newRow("client, picture and text") << "ZGE011" << "picture,text" << false;
        QTest::newRow("client, one text") << "ZGE011" << "text" << false;
        QTest::newRow("client, nothing") << "ZGE011" << "" << false;
        QTest::newRow("factory, picture and text") << "ZGT001" << "picture,text" << true;
        QTest::newRow("factory, nothing") << "ZGT001" << "" << true;
    }
    void pageIsOnePictureOrMadeAtTheFactory()
    {
        QFETCH(QString, code);
        QFETCH(QString, content);
        QFETCH(bool, answer);
        auto gift = giftDocument(code);
        ETPhotoFunPage* page = gift->pageListModel()->page(0);
        QVERIFY(page);
        // The gift has to start without frames, or the content column would not describe the whole
        // page.
        QVERIFY(page->areas().isEmpty());
        ::productItemsAddContent(gift.get(), content);
        QCOMPARE(page->singleImageOrFactory(), answer);
    }

    // The two answers are independent. A text frame spoils the layout but not the picture, an
    // empty frame the reverse, and two pictures on one client page spoil both.
    void giftSinglePictureTest_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<bool>("picture");
        QTest::newRow("one filled picture") << "ZGE011" << "picture" << true << true;
        QTest::newRow("picture and text") << "ZGE011" << "picture,text" << false << true;
        QTest::newRow("picture and calendar") << "ZGE011" << "picture,calendar" << false << true;
        QTest::newRow("picture and content background") << "ZGE011" << "picture,background" << false << true;
        // Same content as the first row with another code, so the false layout answer comes from
        // the gift type and not from what is on the page.
        QTest::newRow("greyscale type") << "ZGE012" << "picture" << false << true;
        QTest::newRow("empty picture area") << "ZGE011" << "empty" << true << false;
        QTest::newRow("two picture areas on a page") << "ZGE011" << "picture,picture" << false << false;
        QTest::newRow("factory gift with text") << "ZGT001" << "picture,text" << true << true;
        // The factory gift keeps its layout answer, but pictures are counted over the whole
        // document: one on each of two pages makes two, so there is no single picture.
        QTest::newRow("pictures on two pages") << "ZGT001" << "picture,second page picture" << true << false;
        // An empty client gift still passes the layout test, although singleImageOrFactory says no
        // for the same page; the missing picture is what blocks optimisation here.
        QTest::newRow("nothing") << "ZGE011" << "" << true << false;
    }
    void giftSinglePictureTest()
    {
        QFETCH(QString, code);
        QFETCH(QString, content);
        QFETCH(bool, layout);
        QFETCH(bool, picture);
        // Declared before the document, which refers to it until it goes.
        const std::unique_ptr<ETTemplate> background = PageTestSupport::backgroundTemplate(4);
        auto gift = giftDocument(code);
        ETPhotoFunPage* page = gift->pageListModel()->page(0);
        QVERIFY(page);
        ::productItemsAddContent(gift.get(), content, background.get());
        std::unique_ptr<ETOrderableItem> item(gift->createItem());
        auto* giftItem = qobject_cast<ETItemGift*>(item.get());
        QCOMPARE(giftItem->canOptimizeLayout(), layout);
        QCOMPARE(giftItem->canOptimizeImage(), picture);
        // Both answers are needed. Of the rows above, only the one with a single filled picture
        // and the factory gift with text reach true.
        QCOMPARE(giftItem->canOptimize(), layout && picture);

        item->createOptimizeJob();
        QDomDocument doc;
        QDomElement order = doc.createElement(QStringLiteral("order"));
        doc.appendChild(order);
        // Repeats the result at the far end: the optimize attribute has to agree with canOptimize,
        // so the two cannot drift apart.
        item->writeOrderPosition(doc, order, 1, giftItem->product(), 0, nullptr);
        QCOMPARE(order.firstChildElement().attribute(QStringLiteral("optimize")),
                 layout && picture ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void contentChargesAndExtraChargeRows()
    {
        // Both templates are declared before the book because its pages refer to them; in this
        // order they are destroyed after it.
        auto charged = std::make_unique<ETTemplate>();
        charged->setBackgroundType(1);
        charged->setFileName(QStringLiteral("design.jpg"));
        charged->setPriceClass(ETPriceClass(QStringLiteral("21")));
        auto freeOfCharge = std::make_unique<ETTemplate>();
        freeOfCharge->setBackgroundType(1);
        freeOfCharge->setFileName(QStringLiteral("plain.jpg"));
        freeOfCharge->setPriceClass(ETPriceClass(QStringLiteral("01")));
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        // The charged design lies on two pages and the free one on a third. Class 21 leads to
        // article 7721 with the count 2, while class 01 must leave no entry at all, not one with
        // the count 0.
        pages->page(3)->background()->setTemplate(charged.get());
        pages->page(4)->background()->setTemplate(charged.get());
        pages->page(5)->background()->setTemplate(freeOfCharge.get());

        std::unique_ptr<ETOrderableItem> item(book->createItem());
        auto* bookItem = qobject_cast<ETItemPrintFun*>(item.get());
        // One entry is expected for every page of the document, including those without a design.
        QCOMPARE(bookItem->pageProperties().size(), pages->count());
        const QMap<ETProductAbstract*, int> charges = bookItem->contentCharges();
        QCOMPARE(charges, (QMap<ETProductAbstract*, int>{{article(7721), 2}}));
        QCOMPARE(bookItem->contentChargeProducts(), QList<ETProductAbstract*>{article(7721)});
        // The last argument is the number of copies: 2 charged pages times 3 copies give the 6 in
        // the row text.
        const QString rows = item->extraChargesHtml(QStringLiteral("#eeeeee"), 3);
        QCOMPARE(rows, ETPriceClass::surchargeRows(charges, QStringLiteral("#eeeeee"), 3));
        // The comparison above only shows that the item passes its charges on correctly; this
        // literal text also pins down the multiplied count.
        QVERIFY(rows.contains(QStringLiteral("zzgl. 6 x Designhintergrund")));
    }

    void supplementsAreListedOnce()
    {
        auto book = document(6);
        ETItemFotoBook item(book.get());
        ETProductAbstract* wrapping = article(7761);
        ETProductAbstract* design = article(7721);
        // Offers are not a filter: the design product is absent from this list and can still be
        // added below.
        QCOMPARE(item.supplementOffers(), QList<ETProductAbstract*>{wrapping});
        item.addSupplement(wrapping);
        // Adding the same product again leaves its count at 1, so supplements behave like a set
        // although they are returned as a map with counts.
        item.addSupplement(wrapping);
        item.addSupplement(design);
        QCOMPARE(item.supplements(), (QMap<ETProductAbstract*, int>{{wrapping, 1}, {design, 1}}));
        // The return value is the number removed: 1 the first time, then 0 for a product that is
        // no longer there, which is not an error.
        QCOMPARE(item.removeSupplement(wrapping), 1);
        QCOMPARE(item.removeSupplement(wrapping), 0);
        QCOMPARE(item.supplements(), (QMap<ETProductAbstract*, int>{{design, 1}}));
    }

    void imagesAreTheDocumentsPictures()
    {
        auto book = document(6);
        ETPhotoFunPage* page = book->pageListModel()->page(3);
        auto* area = new PictureArea(page, productItemsPicture(QStringLiteral("holiday.jpg")));
        // The picture is put on the page before the item is created. The area pointer stays usable
        // for the comparison because the book lives until the end of the test.
        page->addArea(area, false);
        std::unique_ptr<ETOrderableItem> item(book->createItem());
        QCOMPARE(item->images(), ETImageList({area->image()}));
    }

    void pictureDvd()
    {
        // Unlike the other items, this one is built without a document; its options start with the
        // defaults checked here.
        ETItemDVD dvd;
        QCOMPARE(dvd.visibleDescription(), QStringLiteral("Sorvani DVD"));
        QVERIFY(dvd.id() > 0);
        QCOMPARE(dvd.options()->title(), QStringLiteral("Meine Bilder"));
        QCOMPARE(dvd.options()->imageDuration(), 15);
        QCOMPARE(dvd.options()->theme(), QStringLiteral("Chillout"));

        ETImage first(QFileInfo(productItemsPicture(QStringLiteral("holiday.jpg"))));
        ETImage second(QFileInfo(productItemsPicture(QStringLiteral("dsc_2.jpg"))));
        // An image that was never added answers 0, the same as one added without rotation, so
        // rotationOf cannot tell whether an image is on the DVD.
        QCOMPARE(dvd.rotationOf(&first), 0);
        dvd.addImage(&first, 90);
        dvd.addImage(&second, 0);
        QCOMPARE(dvd.rotationOf(&first), 90);
        QCOMPARE(dvd.rotationOf(&second), 0);
        // The list is returned by value: removing an entry from the copy leaves both images on the
        // DVD.
        ETImageList copy = dvd.images();
        QCOMPARE(copy, ETImageList({&first, &second}));
        copy.removeFirst();
        QCOMPARE(dvd.images().size(), 2);

        QVERIFY(dvd.isOrderableInKeyAccount(7101));
        QVERIFY(!dvd.isOrderableInKeyAccount(7102));
        QVERIFY(dvd.acceptsProduct(article(5000)));
        QVERIFY(!dvd.acceptsProduct(article(624)));
        QVERIFY(!dvd.containsItem(dvd.id()));
        QVERIFY(dvd.image().isNull());
        QCOMPARE(dvd.resolutionFactor(article(5000)), 1.0);

        QDomDocument doc;
        QDomElement order = doc.createElement(QStringLiteral("order"));
        doc.appendChild(order);
        // Even with a valid product a DVD adds nothing to the order element, not even an empty
        // position.
        dvd.writeOrderPosition(doc, order, 1, article(5000), 0, nullptr);
        QVERIFY(!order.hasChildNodes());
    }

    void spineTextIsPlacedOnTheSpine()
    {
        auto book = document(6);
        // Setting the theme comes first, because the following productTypeUpdated is the step that
        // reads the flag and creates the text.
        book->setTheme(spineTextTheme(true));
        book->productTypeUpdated();
        const QList<ETPhotoFunText*> texts = spineTexts(book.get());
        QCOMPARE(texts.size(), 1);
        ETPhotoFunText* text = texts.first();
        // The new text holds one space and not an empty string.
        QCOMPARE(text->toPlainText(), QStringLiteral(" "));
        QCOMPARE(text->document()->firstBlock().blockFormat().alignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(text->rotation(), 90);
        ETPhotoFunPage* spine = book->pageListModel()->spinePage();
        // The box checked below follows from this size: 200 less 70 on either side is 60 wide,
        // 3000 less 50 at either end is 2900 long. Its integer centre in QRect terms is (99,
        // 1499). With the sides swapped, the left edge is 99 - 1450 = -1351 and the top 1499 - 30
        // = 1469. Exact halves would give -1350 and 1470, so the rounding matters.
        QCOMPARE(spine->usableSize(), QSize(200, 3000));
        // Kept relative to the first page of the cover spread.
        QCOMPARE(text->position().page(), spine->buddies()->firstPage());
        // (70, 50, 60, 2900) turned by -90 degrees about its centre, on the spine.
        QCOMPARE(text->position().toBuddyCoordinates(spine).rect(), QRect(-1351, 1469, 2900, 60));
        QCOMPARE(text->textSizeRange().second, 44);

        // A second update moves the same text back.
        ETPhotoFunPosition moved = text->position();
        // Size, place and rotation are all changed, so the update has something to repair in each
        // of them.
        moved.setRect(QRect(0, 0, 10, 10));
        moved.setRotation(180);
        text->setPosition(moved);
        book->productTypeUpdated();
        // Comparing pointers shows that the existing text is reused, neither replaced nor joined
        // by a second one.
        QCOMPARE(spineTexts(book.get()), QList<ETPhotoFunText*>{text});
        QCOMPARE(text->position().toBuddyCoordinates(spine).rect(), QRect(-1351, 1469, 2900, 60));
        // Only the rectangle is restored; a rotation that was changed after creation survives the
        // update.
        QCOMPARE(text->rotation(), 180);
    }

    // Each row removes one condition: the first switches the theme flag off, the second keeps it
    // on and adds 2 pages, which takes the book to a page count without a spine text width.
    void spineTextIsRemovedWhenNotWanted_data()
    {
        QTest::addColumn<bool>("themeFlag");
        QTest::addColumn<int>("addedPages");
        QTest::newRow("theme without spine text") << false << 0;
        QTest::newRow("no spine text width") << true << 2;
    }
    void spineTextIsRemovedWhenNotWanted()
    {
        QFETCH(bool, themeFlag);
        QFETCH(int, addedPages);
        auto book = document(6);
        book->setTheme(spineTextTheme(true));
        book->productTypeUpdated();
        // value(0) gives null for an empty list, so the next check makes sure there was a text to
        // remove; otherwise the test would pass without testing anything.
        QPointer<ETPhotoFunText> text = spineTexts(book.get()).value(0);
        QVERIFY(text);
        book->setTheme(spineTextTheme(themeFlag));
        if (addedPages > 0)
            book->insertPages(newPages(book.get(), addedPages), book->numberOfPages());
        // Changing the theme or the pages is only the preparation; the removal is expected after
        // this update.
        book->productTypeUpdated();
        QVERIFY(spineTexts(book.get()).isEmpty());
        // The text must be destroyed and not merely taken off its page, where it would leak.
        QVERIFY(text.isNull());
    }

    void bookWithoutSpineGetsNoSpineText()
    {
        auto book = document(8);
        QVERIFY(!book->pageListModel()->spinePage());
        // A positive width together with the theme flag rules out both reasons from the previous
        // test, which leaves the missing spine as the only cause.
        QVERIFY(book->productType().spineTextWidth(book->numberOfNormalPages()) > 0);
        book->setTheme(spineTextTheme(true));
        book->productTypeUpdated();
        QVERIFY(spineTexts(book.get()).isEmpty());
    }

    // A document, two items and three jobs, torn down in every order the
    // program uses; AddressSanitizer reports any double delete or leak.
    void documentTwoItemsAndThreeJobsTearDownCleanly()
    {
        auto book = document(6);
        book->setTheme(spineTextTheme(true));
        book->productTypeUpdated();
        // Raw pointers are used because the order of destruction is the subject here and has to be
        // written out.
        auto* first = book->createItem();
        auto* second = book->createItem();
        first->createOptimizeJob();
        // The second call replaces the first job, so one of the three jobs goes while its item
        // lives on.
        first->createOptimizeJob();
        second->createOptimizeJob();
        // One item goes before the document and the other after it, so both an item with a live
        // document and one whose document is already gone are destroyed.
        delete first;
        book.reset();
        delete second;
        auto* dvd = new ETItemDVD();
        delete dvd;
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc file has to be included after it;
// without that include the meta-object and the test slots would be missing at link time.
ZELK_TEST_MAIN(TestProductItems)
#include "tst_productitems.moc"
