/*
 * Tests the product registry on the price lists of two key accounts, 7001 and 7002, in a resource
 * folder the tests may change. Loading turns articles into products; a reload updates the existing
 * objects in place, and look-ups, sorted lists and book prices are then read from them. Registry,
 * key accounts, ordering details and files are shared by the whole run, and QtTest calls the
 * functions in the order they are declared. That order matters: the reload tests leave changed
 * names behind, and the last test adds articles that stay. Tests of reading ahead put their price
 * list back through a guard object.
 */
#include "CatalogueTestSupport.h"

#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETProduct.h"
#include "ETProductCalendar.h"
#include "ETProductContent.h"
#include "ETProductFactory.h"
#include "ETProductFotoBook.h"
#include "ETProductGame.h"
#include "ETProductImageDVD.h"
#include "ETProductRegistry.h"
#include "ETProductSet.h"
#include "ETTemplateLookup.h"
#include "ZelkTest.h"

#include <QFile>
#include <QFileInfo>
#include <QDomDocument>
#include <QScopeGuard>
#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>

namespace {

QString etResourceFile(const QString& name)
{
    return ETPlatformIndependent::instance()->resourcePath(name, false);
}

// Replaces text in a price list of the resource folder.
bool etEditPriceList(int keyAccount, const QString& before, const QString& after)
{
    const QString path = etResourceFile(ETProductRegistry::priceListFileName(keyAccount));
    QString text = QString::fromUtf8(ZelkTest::readFile(path));
    // A text that is not there counts as a failure. Otherwise a price list that no longer matches
    // would be written back unchanged, and the test would check a reload of the same data.
    // replace() changes each occurrence, so the text has to be specific enough.
    if (!text.contains(before))
        return false;
    text.replace(before, after);
    return ZelkTest::writeFile(path, text.toUtf8());
}

QList<int> etIds(const QList<ETProductAbstract*>& products)
{
    QList<int> ids;
    for (const ETProductAbstract* product : products)
        ids.append(product->id());
    return ids;
}

// Templates whose price class is "WXG1" (the first handle) or "Rahmen".
class PriceClassLookup : public ETTemplateLookup
{
public:
    ETTemplate* templateByIdentifier(const QString&) const override { return nullptr; }
    int imageAreaCount(const ETTemplate*) const override { return 0; }
    QString priceClassName(const ETTemplate* layout) const override
    {
        // Whatever is not the design handle, null included, has the class "Rahmen".
        return layout == design() ? QStringLiteral("WXG1") : QStringLiteral("Rahmen");
    }
    // The addresses of two bytes of this object serve as templates. They may be compared but not
    // read, since no ETTemplate is behind them, and they last only as long as the lookup itself.
    const ETTemplate* design() const { return reinterpret_cast<const ETTemplate*>(&myHandles[0]); }
    const ETTemplate* frame() const { return reinterpret_cast<const ETTemplate*>(&myHandles[1]); }

private:
    char myHandles[2] = {};
};

// Puts a file's bytes back as they were when it goes, also after a failed
// check.
class ProductRegistryRestoredFile
{
public:
    // The bytes are read here, so the guard has to be made before the file is edited.
    explicit ProductRegistryRestoredFile(const QString& path)
        : m_path(path)
        , m_bytes(ZelkTest::readFile(path))
    {
    }
    ~ProductRegistryRestoredFile() { ZelkTest::writeFile(m_path, m_bytes); }
    // A copy would write the same bytes a second time, at a moment nobody expects.
    ProductRegistryRestoredFile(const ProductRegistryRestoredFile&) = delete;
    ProductRegistryRestoredFile& operator=(const ProductRegistryRestoredFile&) = delete;
    const QByteArray& bytes() const { return m_bytes; }

private:
    const QString m_path;
    const QByteArray m_bytes;
};

} // namespace

// The catalogue of two key accounts that share an article: loading,
// reloading, look-ups, lists and the photo-book prices of a type.
class TestProductRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty());
        // Has to exist before the first call of instance(), because the loading whose messages are
        // checked below happens in that call.
        ZelkTest::MessageRecorder recorder;
        ETProductRegistry* registry = ETProductRegistry::instance();
        QVERIFY(registry);
        // Key accounts in list order, and the article of no known kind.
        QVERIFY(recorder.contains(QStringLiteral("ETProductRegistry::loadAllProducts() ka = 7001   [+ZKINFO+]")));
        QVERIFY(recorder.contains(QStringLiteral("ETProductRegistry::loadAllProducts() ka = 7002   [+ZKINFO+]")));
        // One article causes both warnings: the factory does not know its type and makes no
        // product, then the registry refuses the null. The list is compared as a whole, so any
        // further warning while loading fails the test.
        QCOMPARE(recorder.warnings(),
                 QStringList({QStringLiteral("Unknown print fun product: YRQ6_2024"),
                              QStringLiteral("ETProductRegistry::newProduct NULL Product cannot be inserted to "
                                             "productlist")}));
    }

    void catalogueOrder()
    {
        // Article 4711 is in both price lists but appears once, at its place in the list of 7001.
        // The article of unknown kind is absent.
        QCOMPARE(etIds(ETProductRegistry::instance()->allProducts()),
                 QList<int>({9011, 9013, 4711, 9020, 5000, 5002, 5003, 6000, 4712, 100, 101, 102, 103, 110, 111,
                             120, 130}));
        QCOMPARE(ETKeyAccountManager::instance()->priceListTimestamp(7002),
                 QDateTime(QDate(2024, 3, 2), QTime(11, 30)));
    }

    void classesAndAddOns()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        QVERIFY(dynamic_cast<ETProductImageDVD*>(registry->imageDVDProduct()));
        QCOMPARE(registry->imageDVDProduct()->id(), 5000);
        QCOMPARE(registry->gameProduct(), nullptr);
        QVERIFY(registry->productById(6000)->isAddOn());
        QCOMPARE(registry->calendarProduct(ETProductType(106))->id(), 130);
        QCOMPARE(registry->calendarProduct(ETProductType(107)), nullptr);
    }

    void transferAndFeeArticles()
    {
        ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
        QCOMPARE(keyAccounts->keyAccountProduct(7001)->name(), QStringLiteral("Versand"));
        QCOMPARE(keyAccounts->keyAccountProduct(7002)->priceListType(), 2);
        // The second argument is the fee's pay method, not its article id.
        // productsMadeAheadAreThoseOfTheirElements shows it again: a fee with id 95 and
        // pay_method_id 4 is found under 4.
        QCOMPARE(keyAccounts->product(7001, 3)->name(), QStringLiteral("Nachnahme"));
        QCOMPARE(keyAccounts->productPrice(7001, 3), 600);
        // Transfer and fee articles are no catalogue products.
        QCOMPARE(ETProductRegistry::instance()->productById(90), nullptr);
        QCOMPARE(ETProductRegistry::instance()->productById(91), nullptr);
        // The handling fee is free from an order value of 50 Euro on.
        QCOMPARE(keyAccounts->keyAccountProductPrice(7001, ETAPMPriceKey(0, 1), -1, 3, 4999, nullptr, nullptr), 495);
        QCOMPARE(keyAccounts->keyAccountProductPrice(7001, ETAPMPriceKey(0, 1), -1, 3, 5000, nullptr, nullptr), 0);
        // Books: the first book of the dearest product costs its base price.
        ETProductRegistry* registry = ETProductRegistry::instance();
        // One book of product 100 and two of product 110. The base price of 500 replaces the unit
        // price of the first, dearest book, so its 100 is added and taken off again: 500 + 100 + 2
        // * 50 - 100 = 600.
        const QMap<ETProductAbstract*, int> counts = {{registry->productById(100), 1},
                                                      {registry->productById(110), 2}};
        QCOMPARE(keyAccounts->keyAccountProductPrice(7002, ETAPMPriceKey(1, 1), -1, 3, 0, nullptr, &counts),
                 500 + 100 + 2 * 50 - 100);
    }

    void priceKeySets()
    {
        const ETAPMPriceRows rows = ETKeyAccountManager::instance()->priceKeySets(7001, ETAPMPriceKey(0, 1));
        const QList<ETAPMPriceRow> list(rows.begin(), rows.end());
        QCOMPARE(list, QList<ETAPMPriceRow>({{1, 0, -1, false}, {1, 1, 49, false}, {1, 50, -1, false},
                                              {2, 1, 10, true}, {2, 11, -1, false}}));
    }

    void sharedArticleBelongsToTheFirstKeyAccount()
    {
        ETProductAbstract* shared = ETProductRegistry::instance()->productById(4711);
        QCOMPARE(shared->keyAccount(), 7001);
        QCOMPARE(shared->name(), QStringLiteral("Gemeinsam (7001)"));
        QCOMPARE(shared->maxPrice(0), 100);
    }

    void reloadOfTheLaterList()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        ETProductAbstract* shared = registry->productById(4711);
        ETProductAbstract* ownArticle = registry->productById(4712);
        // Both names change in the later list, but only 4712 may follow. Article 4711 belongs to
        // 7001, so the text 7002 has for it is ignored on a reload just as on the first load.
        QVERIFY(etEditPriceList(7002, QStringLiteral("Gemeinsam (7002)"), QStringLiteral("Geändert (7002)")));
        QVERIFY(etEditPriceList(7002, QStringLiteral("Nur Buch"), QStringLiteral("Nur Buch neu")));
        QSignalSpy updated(registry, &ETProductRegistry::priceListUpdated);
        // The check is called directly with the path, so the test does not have to wait for a file
        // watcher.
        registry->checkWatchedFiles({etResourceFile(QStringLiteral("pricelist7002.xml"))});
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().first().toInt(), 7002);
        // A reload must fill the existing object and not replace it, since other code holds these
        // pointers.
        QCOMPARE(registry->productById(4711), shared);
        QCOMPARE(shared->name(), QStringLiteral("Gemeinsam (7001)"));
        QCOMPARE(shared->keyAccount(), 7001);
        QCOMPARE(registry->productById(4712), ownArticle);
        QCOMPARE(ownArticle->name(), QStringLiteral("Nur Buch neu"));
        QCOMPARE(ownArticle->keyAccount(), 7002);
    }

    void reloadOfTheFirstList()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        ETProductAbstract* shared = registry->productById(4711);
        ETProductAbstract* bookArticle = registry->productById(4712);
        const qsizetype count = registry->allProducts().size();
        // The shared article changes, 13x18 is gone, and the book key
        // account's article 4712 is now listed here as well.
        QVERIFY(etEditPriceList(7001,
                                QStringLiteral("<article id=\"4711\" name=\"Gemeinsam (7001)\">\n"
                                               "   <base_prices><price type=\"B\" price=\"100\"/>"),
                                QStringLiteral("<article id=\"4711\" name=\"Neu (7001)\">\n"
                                               "   <base_prices><price type=\"B\" price=\"150\"/>")));
        // One edit gives two cases: id 9013 vanishes from the list, and 4712 now stands there
        // under the name 13x18. So 9013 keeps its old data, while 4712 moves from 7002 to 7001 and
        // takes over that name.
        QVERIFY(etEditPriceList(7001, QStringLiteral("<article id=\"9013\""), QStringLiteral("<article id=\"4712\"")));
        registry->checkWatchedFiles({etResourceFile(QStringLiteral("pricelist7001.xml"))});
        QCOMPARE(registry->productById(4711), shared);
        QCOMPARE(shared->name(), QStringLiteral("Neu (7001)"));
        QCOMPARE(shared->maxPrice(0), 150);
        // A removed article stays with its last data.
        QCOMPARE(registry->productById(9013)->name(), QStringLiteral("13x18"));
        // An article of a later key account moves to the earlier one.
        QCOMPARE(registry->productById(4712), bookArticle);
        QCOMPARE(bookArticle->keyAccount(), 7001);
        QCOMPARE(bookArticle->name(), QStringLiteral("13x18"));
        // The removed article stays and the moved one existed already, so the number of products
        // does not change.
        QCOMPARE(registry->allProducts().size(), count);
    }

    void watchedPathsAreSubstrings()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        QSignalSpy updated(registry, &ETProductRegistry::priceListUpdated);
        // Only the first path counts. It contains "pricelist7002.xml" although folder and ending
        // are wrong; 7003 is not among the key accounts, and the third path differs in case.
        registry->checkWatchedFiles({QStringLiteral("/irgendwo/pricelist7002.xml.bak"),
                                     QStringLiteral("/irgendwo/pricelist7003.xml"),
                                     QStringLiteral("/irgendwo/PRICELIST7001.XML")});
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().first().toInt(), 7002);
    }

    void orderingDetailsOfTheMaster()
    {
        QVERIFY(ZelkTest::writeFile(etResourceFile(QStringLiteral("orderingdetails7001.xml")),
                                    "<orderingdetails><discount_types>"
                                    "<discount_type id='L' single_description='%1 Abzüge' group_description=''/>"
                                    "<discount_type id='l' group_description='Satz %1 %2'/>"
                                    "</discount_types></orderingdetails>"));
        QVERIFY(ZelkTest::writeFile(etResourceFile(QStringLiteral("orderingdetails7002.xml")),
                                    "<orderingdetails><discount_types>"
                                    "<discount_type id='B' single_description='falsch'/>"
                                    "</discount_types></orderingdetails>"));
        ETOrderingDetails* details = ETOrderingDetails::instance();
        ETProductRegistry::instance()->checkWatchedFiles({etResourceFile(QStringLiteral("orderingdetails7002.xml"))});
        QVERIFY(details->singleDescription(1).isEmpty());
        ETProductRegistry::instance()->checkWatchedFiles({etResourceFile(QStringLiteral("orderingdetails7001.xml"))});
        // The case of the id matters: 'L' arrives at index 2 and 'l' at index 1. An empty
        // attribute gives an empty description.
        QCOMPARE(details->singleDescription(2), QStringLiteral("%1 Abzüge"));
        QVERIFY(details->groupDescription(2).isEmpty());
        QCOMPARE(details->groupDescription(1), QStringLiteral("Satz %1 %2"));
        // ETOrderingDetails is shared by the whole run, so the descriptions are emptied again.
        details->setSingleDescription(2, QString());
        details->setGroupDescription(1, QString());
    }

    void missingListStillAnnounced()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const QString path = etResourceFile(QStringLiteral("pricelist7002.xml"));
        QVERIFY(QFile::rename(path, path + QStringLiteral(".weg")));
        QSignalSpy updated(registry, &ETProductRegistry::priceListUpdated);
        ZelkTest::MessageRecorder recorder;
        registry->checkWatchedFiles({path});
        // The file goes back before the first check, because a failed one leaves the function and
        // would rob the later tests of their price list.
        QVERIFY(QFile::rename(path + QStringLiteral(".weg"), path));
        QCOMPARE(updated.size(), 1);
        QVERIFY(recorder.contains(QStringLiteral("Achtung: konnte Datei")));
        // The products and the time stamp stay.
        QVERIFY(registry->productById(100));
        QCOMPARE(ETKeyAccountManager::instance()->priceListTimestamp(7002),
                 QDateTime(QDate(2024, 3, 2), QTime(11, 30)));
    }

    void singleProducts()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        // Two products are named 10x15, 9011 and 9020, and this look-up takes the first.
        // setDefaultImageProduct() takes the last, see defaultImageProducts. With mask 8 neither
        // fits, so the result is null.
        QCOMPARE(registry->productByName(QStringLiteral("10x15"), 1023)->id(), 9011);
        QCOMPARE(registry->productByName(QStringLiteral("10x15"), 8), nullptr);
        QCOMPARE(registry->productByTypeCode(QStringLiteral("BKQ6"), 8)->id(), 100);
        QCOMPARE(registry->productByTypeCode(QStringLiteral("BKQ6"), 1), nullptr);
        // An empty code or head finds nothing even with a wide mask. Otherwise it would hit the
        // first product that has none.
        QCOMPARE(registry->productByTypeCode(QString(), 1023), nullptr);
        QCOMPARE(registry->productByOrderTxtHead(QString(), 1023), nullptr);
        QCOMPARE(registry->productByOrderTxtHead(QStringLiteral("[FOTOBOOK]"), 1023)->id(), 100);
        QCOMPARE(registry->productByCode(QStringLiteral("P10x15"))->id(), 9011);
        QCOMPARE(registry->productByCode(QStringLiteral("Wandkalender A4"))->id(), 130);
        QVERIFY(!registry->hasProduct(QStringLiteral("gibt es nicht")));
        QCOMPARE(registry->productByOrderTxt(QStringLiteral("[FOTOBOOK]-TYPE=BKQ6-DESCRIPTION=A4 Hardcover 26 Seiten"))
                     ->id(),
                 100);
        QCOMPARE(registry->productForTypeName(ETProductType(QStringLiteral("ZGE001")))->id(), 5003);
        QCOMPARE(registry->firstProduct()->id(), 9011);
        QCOMPARE(registry->defaultProduct(), QStringLiteral("10x15"));
        QCOMPARE(registry->contentProduct(ETProductType(7), QStringLiteral("WX.*"), true)->id(), 120);
        QCOMPARE(registry->designContentProduct(ETProductType(6), QStringLiteral("WXG1"))->id(), 120);
        QCOMPARE(registry->contentProductsOfClass(ETProductType(8)).size(), 0);
        QCOMPARE(registry->contentProductsOfClass(ETProductType(6)).size(), 1);
        QVERIFY(registry->hasPricedContentProduct(8, ETAPMPriceKey(0, 1)));
        QVERIFY(!registry->hasPricedContentProduct(1, ETAPMPriceKey(0, 1)));
        QVERIFY(registry->hasProductsOfType(8));
        QVERIFY(!registry->hasProductsOfType(32));
        QVERIFY(registry->hasPrintFunProducts(7002));
        QVERIFY(!registry->hasPrintFunProducts(7001));
        QVERIFY(registry->hasProductsOutsidePrintFun(7001));
        QVERIFY(registry->sellsPhotoPrints(7001));
        QVERIFY(!registry->sellsPhotoPrints(7002));
    }

    void contentOfTemplates()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        QVERIFY(!registry->hasContentProduct(ETProductType(6), nullptr));
        PriceClassLookup lookup;
        // Without a template registry no template has a price class.
        QVERIFY(!registry->hasContentProduct(ETProductType(6), lookup.design()));
        // From now on the two handles have price classes. Type 6 has a content product for "WXG1",
        // type 8 has none, and no content product of type 6 fits "Rahmen".
        ETTemplateLookup::install(&lookup);
        QVERIFY(registry->hasContentProduct(ETProductType(6), lookup.design()));
        QVERIFY(!registry->hasContentProduct(ETProductType(8), lookup.design()));
        QVERIFY(!registry->hasContentProduct(ETProductType(6), lookup.frame()));
        ETTemplateLookup::install(nullptr);
    }

    void equivalentProducts()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        // A product outside the catalogue, made from its XML element. Its 100 x 150 at 12 dots per
        // mm give 1200 x 1800 = 2160000 pixels, and 9011 is the print nearest to that.
        ETProduct print(7002, CatalogueTestSupport::element(QStringLiteral(
            "<a><size width='100' height='150' dots_per_mm='12'/></a>")));
        // No product of the mask has the head: the nearest pixel area wins.
        QCOMPARE(registry->equivalentProduct(&print, 1)->id(), 9011);
        // This one has no size, so only the head of its order text can lead to 9011.
        ETProduct headed(7002, CatalogueTestSupport::element(QStringLiteral(
            "<a><order_txt_lines head='[PHOTOPRODUCT]'/></a>")));
        QCOMPARE(registry->equivalentProduct(&headed, 1)->id(), 9011);
        // Among products without size the first of the sorted list.
        QCOMPARE(registry->equivalentProduct(&headed, 8), registry->products(8, 7).first());
    }

    void defaultImageProducts()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        QCOMPARE(registry->defaultImageProduct()->id(), 9011);
        QCOMPARE(registry->defaultPremiumImageProduct(), nullptr);
        QCOMPARE(registry->defaultImageAmount(), 1);
        QCOMPARE(registry->defaultProductForGroup(1)->id(), 9011);
        registry->setDefaultImageProduct(QStringLiteral("10x15"));
        // Of the products of that name the last one.
        QCOMPARE(registry->defaultImageProduct()->id(), 9020);
        // A text that is a number is taken as an article id, other texts as a name. An id or a
        // name that nobody has leaves the default alone, so the two calls that follow still end at
        // 9011.
        registry->setDefaultImageProduct(QStringLiteral("9011"));
        QCOMPARE(registry->defaultImageProduct()->id(), 9011);
        registry->setDefaultImageProduct(QStringLiteral("4242"));
        registry->setDefaultImageProduct(QStringLiteral("Gibt es nicht"));
        QCOMPARE(registry->defaultImageProduct()->id(), 9011);
        registry->setDefaultImageAmount(3);
        QCOMPARE(registry->defaultImageAmount(), 3);
        // The amount is kept in the shared registry, so the test puts back the 1 it started with.
        registry->setDefaultImageAmount(1);
    }

    void photoBookLookUp_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("id");
        // The look-up takes the smallest book that holds the pages. The books of type 6 hold 26,
        // 34, 34 and 42 pages, two more than their base pages 24, 32, 32 and 40. So 30 goes up to
        // 34 and gives 101, 0 gives the smallest book, and 50 is more than any of them holds.
        QTest::newRow("between two books") << 30 << 101;
        QTest::newRow("equal counts: the first") << 34 << 101;
        QTest::newRow("smallest") << 0 << 100;
        QTest::newRow("largest") << 42 << 102;
        QTest::newRow("too many pages") << 50 << 0;
    }
    void photoBookLookUp()
    {
        QFETCH(int, pages);
        QFETCH(int, id);
        const ETProductFotoBook* book = ETProductRegistry::instance()->fotoBookProduct(ETProductType(6), pages);
        QCOMPARE(book ? book->id() : 0, id);
    }

    void photoBookPages()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const ETProductType a4(6);
        const ETProductType a5(7);
        const ETProductType none(8);
        QCOMPARE(registry->fotoBookProduct(a4)->id(), 100);
        QCOMPARE(registry->minFotoBookPages(a4), 24);
        QCOMPARE(registry->maxFotoBookPages(a4), 40);
        // Without books the minimum is -1 and the maximum 0, so a caller has to test for that
        // before using the two as a range.
        QCOMPARE(registry->minFotoBookPages(none), -1);
        QCOMPARE(registry->maxFotoBookPages(none), 0);
        QCOMPARE(registry->fotoBookProduct(none), nullptr);
        // The range that fits all the types at once: type 6 has 24 to 40 and type 7 has 24 to 26,
        // so 24 to 26 remains. Type 8 has no books and is left out. With no types at all the
        // result is 0 and -1, a range that holds nothing.
        QCOMPARE(registry->commonMinPages({a4, a5, none}), 24);
        QCOMPARE(registry->commonMaxPages({a4, a5, none}), 26);
        QCOMPARE(registry->commonMinPages({}), 0);
        QCOMPARE(registry->commonMaxPages({}), -1);
        QVERIFY(registry->hasFotoBookProduct({none, a5}));
        QVERIFY(!registry->hasFotoBookProduct({none}));
        QCOMPARE(registry->fotoBookTypes(), QList<ETProductType>({a4, a5}));
        QCOMPARE(registry->fotoBookTypeNames(), QStringList({QStringLiteral("A4"), QStringLiteral("A5")}));
        QCOMPARE(registry->productsOfType(a5).size(), 2);
        QCOMPARE(registry->fotoBookProducts().size(), 6);
    }

    void pagePriceTexts()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        // The step comes from the next larger book of the type: 32 - 24 = 8 pages more for 34,99 -
        // 29,99 = 5,00 Euro.
        QCOMPARE(dynamic_cast<ETProductFotoBook*>(registry->productById(100))->pagePriceText(),
                 QStringLiteral("29,99 Euro für 24 Seiten, weitere 8 Seiten je 5,00 Euro"));
        QCOMPARE(dynamic_cast<ETProductFotoBook*>(registry->productById(102))->pagePriceText(),
                 QStringLiteral("39,99 Euro"));
    }

    void photoBookPricesOfAType()
    {
        const ETProductType a4(6);
        const ETProductType a5(7);
        QCOMPARE(a4.bookPrice(30), 3499);
        // Like the other prices of a type below, -1 stands for "no price" and must not be added up
        // or shown.
        QCOMPARE(a4.bookPrice(50), -1);
        QCOMPARE(a4.bookPriceForQuantity(26, qMakePair(1, 0), ETAPMPriceKey(0, 1)), 2999);
        QCOMPARE(a4.bookPriceForQuantity(26, qMakePair(2, 0), ETAPMPriceKey(0, 1)), -1);
        QCOMPARE(a4.bookPriceForQuantity(50, qMakePair(1, 0), ETAPMPriceKey(0, 1)), -1);
        QCOMPARE(a4.bookTransferBasePrice(0, ETAPMPriceKey(1, 0)), 500);
        QCOMPARE(a5.bookTransferUnitPrice(0, ETAPMPriceKey(1, 0)), 50);
        QCOMPARE(a5.bookTransferUnitPrice(99, ETAPMPriceKey(1, 0)), -1);
        // Page counts of the configuration are base pages: 24 and 26.
        QCOMPARE(a5.minNumOfPages(), 24);
        QCOMPARE(a5.maxNumOfPages(), 26);
        QCOMPARE(a5.pageStep(), 2);
        // The price of a step is the difference between two neighbouring books, here 200 cents for
        // 2 pages.
        QCOMPARE(a5.pageStepPrice(), 2199 - 1999);
        // Base pages 24, 32, 32 and 40: the step is 8.
        QCOMPARE(a4.pageStep(), 8);
        QCOMPARE(a4.pageStepPrice(), 3499 - 2999);
        // A type without books.
        QCOMPARE(ETProductType(8).minNumOfPages(), 1);
        QCOMPARE(ETProductType(8).pageStep(), 0);
        QCOMPARE(ETProductType(8).pageStepPrice(), -1);
        QCOMPARE(ETProductType(8).bookPrice(0), -1);
    }

    void pageCountsOfOtherFamilies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pages");
        // In these families the page count is fixed by the type, so minimum and maximum are equal
        // and the step is 0.
        QTest::newRow("single-sided calendar") << "YRQ6" << 12;
        QTest::newRow("gift of two pages") << "ZGE001" << 2;
        QTest::newRow("gift without page count") << "Mein Becher" << 1;
    }
    void pageCountsOfOtherFamilies()
    {
        QFETCH(QString, type);
        QFETCH(int, pages);
        const ETProductType productType(type);
        QCOMPARE(productType.minNumOfPages(), pages);
        QCOMPARE(productType.maxNumOfPages(), pages);
        QCOMPARE(productType.pageStep(), 0);
    }

    void productSets()
    {
        const ETProductSet set(ETProductType(QStringLiteral("ZGE001")));
        // The set gathers the products that share a type name and differ in scale, in catalogue
        // order. The first one, 5002, gives the default scale, while productForTypeName() picks
        // 5003 for the same type in singleProducts.
        QCOMPARE(etIds(set.products()), QList<int>({5002, 5003}));
        QCOMPARE(set.defaultScale(), QStringLiteral("10x8"));
        QCOMPARE(set.productWithScale(QStringLiteral("20x16"))->id(), 5003);
        QCOMPARE(set.productWithScale(QStringLiteral("1x1")), nullptr);
        QVERIFY(set.contains(ETProductRegistry::instance()->productById(5002)));
        QCOMPARE(ETProductSet::scales(set.products()), QStringList({QStringLiteral("10x8"), QStringLiteral("20x16")}));
        const ETProductSet empty(ETProductType(QStringLiteral("Mein Becher")));
        QVERIFY(empty.products().isEmpty());
        QCOMPARE(empty.defaultScale(), QString());
    }

    // The order has two branches. If both names have digits, the leading number decides, then the
    // length, and nothing more: 10x15 and 10x16 count as equal. Otherwise the shorter name comes
    // first, and names of equal length are compared without case, which puts "10x15" before
    // "Tasse". The rows with eleven and twelve digits fail if the number is read into an int.
    // Equal names must give false both ways, since std::sort needs a strict order.
    void lessByName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("9 before 10") << "9x13" << "10x15" << true;
        QTest::newRow("not 10 before 9") << "10x15" << "9x13" << false;
        QTest::newRow("same number: shorter first") << "10x15" << "10x15 matt" << true;
        QTest::newRow("same number and length") << "10x15" << "10x16" << false;
        QTest::newRow("numbers beyond int") << "99999999999x" << "100000000000x" << true;
        QTest::newRow("no digits: shorter first") << "Poster" << "Abzug XL" << true;
        QTest::newRow("equal length without case") << "abzug" << "Poste" << true;
        QTest::newRow("equal length, case only") << "Abzug" << "abzug" << false;
        QTest::newRow("no digits before longer digits") << "Tasse" << "10x15 matt" << true;
        QTest::newRow("digits before longer name") << "10x15" << "Tasse XL" << true;
        QTest::newRow("digits and none of equal length") << "10x15" << "Tasse" << true;
        QTest::newRow("none and digits of equal length") << "Tasse" << "10x15" << false;
    }
    void lessByName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(ETProductRegistry::lessByName(a, b), less);
    }

    void sortedLists()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const QStringList names = registry->productNames(1, true, 7);
        QCOMPARE(names.mid(0, 2), QStringList({QStringLiteral("10x15"), QStringLiteral("10x15")}));
        QVERIFY(names.at(2).startsWith(QStringLiteral("13x18")));
        // Neither name has digits, so length comes first: both Tasse names have 11 characters and
        // are ordered by their letters, and Passepartout follows with 12 although P comes before
        // T.
        QVERIFY(names.indexOf(QStringLiteral("Tasse gross")) < names.indexOf(QStringLiteral("Tasse klein")));
        QVERIFY(names.indexOf(QStringLiteral("Tasse klein")) < names.indexOf(QStringLiteral("Passepartout")));
        QVERIFY(std::is_sorted(names.begin(), names.end(), &ETProductRegistry::lessByName));
        QVERIFY(!names.contains(QStringLiteral("Bilder-DVD")));
        // The premium key account's DVD has no flag of the mask; the
        // non-strict form of the premium list takes every product.
        QVERIFY(registry->productNames(1, false, 7).contains(QStringLiteral("Bilder-DVD")));
        const QList<ETProductAbstract*> books = registry->products(8, 7);
        // No digits and 13 characters, so it stands before longer names such as "A4 Hardcover 26
        // Seiten" with 22.
        QCOMPARE(books.first()->name(), QStringLiteral("Design Sommer"));
        QVERIFY(std::is_sorted(books.begin(), books.end(), &ETProductRegistry::lessProductByName));
        // Designs belong to every list.
        QVERIFY(etIds(registry->products(1, 7)).contains(120));
    }

    void readWhileReloading()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        std::atomic<bool> stop {false};
        // The reader only counts its failures. A QVERIFY in the thread would merely leave the
        // lambda, so the count is checked after join().
        std::atomic<int> wrong {0};
        std::thread reader([&] {
            while (!stop.load()) {
                // Asking for 30 pages has to give book 101 at 3499 at each moment. A reload that
                // emptied the lists first or filled a product bit by bit would show up here as
                // null, another id or another price.
                const ETProductFotoBook* book = registry->fotoBookProduct(ETProductType(6), 30);
                if (!book || book->id() != 101 || book->price(ETAPMPriceKey(0, 1), 1, 0, nullptr, nullptr) != 3499)
                    ++wrong;
                if (registry->products(1023, 7).isEmpty())
                    ++wrong;
            }
        });
        // No check may stand between the start of the thread and join(): leaving the function with
        // a running std::thread ends the program.
        for (int i = 0; i < 10; ++i)
            registry->loadAllProducts();
        stop = true;
        reader.join();
        QCOMPARE(wrong.load(), 0);
    }

    // After the loads and reloads above: every photo book of the catalogue
    // once, in catalogue order, and nothing else.
    void photoBooksInCatalogueOrder()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        QList<ETProductAbstract*> books;
        for (ETProductFotoBook* book : registry->fotoBookProducts())
            books.append(book);
        QCOMPARE(etIds(books), QList<int>({100, 101, 102, 103, 110, 111}));
        QList<ETProductAbstract*> inCatalogue;
        // The reference comes from the catalogue itself by the class of each product, so a list of
        // books that grew again with each reload would differ from it.
        for (ETProductAbstract* product : registry->allProducts()) {
            if (dynamic_cast<ETProductFotoBook*>(product))
                inCatalogue.append(product);
        }
        QCOMPARE(books, inCatalogue);
    }

    // The lists the start reads ahead: the next loading takes each over
    // while its file is the one read (same size and time), and reads a
    // file changed since.
    void priceListsReadAhead_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("timeKept");
        QTest::addColumn<bool>("readAheadKept");
        // One letter replaced by "#" keeps the size, "##" makes the file one character longer.
        // Only the row in which size and time both match may use the data read ahead, even though
        // the contents differ.
        QTest::newRow("same size and time") << QStringLiteral("#") << true << true;
        QTest::newRow("same size, newer") << QStringLiteral("#") << false << false;
        QTest::newRow("other size, same time") << QStringLiteral("##") << true << false;
    }
    void priceListsReadAhead()
    {
        QFETCH(QString, edited);
        QFETCH(bool, timeKept);
        QFETCH(bool, readAheadKept);
        ETProductRegistry* registry = ETProductRegistry::instance();
        ETProductAbstract* article = registry->productById(130);
        QVERIFY(article);
        const QString name = article->name();
        const QString path = etResourceFile(ETProductRegistry::priceListFileName(7002));
        const ProductRegistryRestoredFile original(path);
        // Taken before the edit, which gives the file a new time. The rows set it back to exactly
        // this or to two seconds later, so the result does not depend on how fast the test runs.
        const QDateTime modified = QFileInfo(path).lastModified();
        ETProductRegistry::readPriceListsAhead();
        QTRY_VERIFY(ETProductRegistry::hasPriceListsReadAhead());
        // The name's first letter replaced by as many characters as the row says.
        const QString changedName = edited + name.mid(1);
        QVERIFY(etEditPriceList(7002, QStringLiteral("name=\"%1\"").arg(name),
                                QStringLiteral("name=\"%1\"").arg(changedName)));
        if (timeKept) {
            QFile file(path);
            // setFileTime() needs an open file, and ReadWrite opens it without cutting off the
            // contents, which WriteOnly would do.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified.addSecs(2), QFileDevice::FileModificationTime));
        }
        registry->loadAllProducts();
        QCOMPARE(article->name(), readAheadKept ? name : changedName);
        // The loading uses up what was read ahead, also when the changed file made it useless.
        QVERIFY(!ETProductRegistry::hasPriceListsReadAhead());
        // A later loading reads the file.
        registry->loadAllProducts();
        QCOMPARE(article->name(), changedName);
        // The guard would restore only the file, and only at the end. Writing it here and loading
        // once more also brings the catalogue back for the next row.
        QVERIFY(ZelkTest::writeFile(path, original.bytes()));
        registry->loadAllProducts();
        QCOMPARE(article->name(), name);
    }

    // A damaged list is reported when the catalogue loads, as without the
    // read ahead, and only then.
    void damagedListReadAheadIsReportedWhenLoaded()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const QString path = etResourceFile(ETProductRegistry::priceListFileName(7002));
        const ProductRegistryRestoredFile original(path);
        // Half of the bytes leave elements unclosed, so the XML cannot be parsed.
        QVERIFY(ZelkTest::writeFile(path, original.bytes().left(original.bytes().size() / 2)));
        ZelkTest::MessageRecorder recorder;
        ETProductRegistry::readPriceListsAhead();
        QTRY_VERIFY(ETProductRegistry::hasPriceListsReadAhead());
        // The reading thread has met the damage by now but keeps quiet. The message comes once,
        // from the loading, and names the file.
        QCOMPARE(recorder.count(QStringLiteral("Error parsing")), 0);
        registry->loadAllProducts();
        QCOMPARE(recorder.count(QStringLiteral("Error parsing")), 1);
        QVERIFY(recorder.contains(path));
        QVERIFY(ZelkTest::writeFile(path, original.bytes()));
        registry->loadAllProducts();
        QVERIFY(registry->productById(130));
    }

    // A list's file swapped for a FIFO just before the thread that reads
    // ahead opens it: the thread is not held (nor the start that waits for
    // it), and the loading names the file that is no regular file.
    void priceListSwappedForAFifoHoldsNothing()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const QString path = etResourceFile(ETProductRegistry::priceListFileName(7002));
        const ProductRegistryRestoredFile original(path);
        const QByteArray name = QFile::encodeName(path);
        // The hook gets the path of each list, and the comparison limits the swap to the list of
        // 7002. It captures copies because it outlives this statement and runs while a list is
        // read ahead. The old file has to go first, since mkfifo() fails on a path that exists.
        ETProductRegistry::setReadAheadHook([path, name](const QString& list) {
            if (list == path && QFile::remove(path))
                ::mkfifo(name.constData(), 0600);
        });
        // Declared after the guard for the file, so it runs before it: the FIFO has to be gone
        // when the bytes are written back, because opening a FIFO for writing waits for a reader.
        const auto cleanUp = qScopeGuard([&name] {
            ETProductRegistry::setReadAheadHook({});
            // A writer that comes and goes lets a reader still waiting on.
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // With O_NONBLOCK the open fails at once when nobody reads the FIFO, so the clean-up
            // cannot hang either. In that case there is nothing to close.
            if (writer >= 0)
                ::close(writer);
            // Lets a read ahead that is finished or still under way be used up, so that the next
            // test begins without one.
            if (ETProductRegistry::hasPriceListsReadAhead() || QTest::qWaitFor(ETProductRegistry::hasPriceListsReadAhead, 5000))
                ETProductRegistry::instance()->loadAllProducts();
            QFile::remove(QFile::decodeName(name));
        });
        ZelkTest::MessageRecorder recorder;
        ETProductRegistry::readPriceListsAhead();
        QVERIFY2(QTest::qWaitFor(ETProductRegistry::hasPriceListsReadAhead, 5000), "the read ahead waits for a writer");
        // Makes sure that the swap took place; with the regular file still there the test would
        // show nothing.
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        registry->loadAllProducts();
        QVERIFY2(recorder.contains(QStringLiteral("%1 ist keine gewöhnliche Datei").arg(path)),
                 qPrintable(recorder.messages().join(QLatin1Char('\n'))));
        // The catalogue keeps what it had.
        QVERIFY(registry->productById(130));
    }

    // The products of lists read ahead are made on the reading thread. New
    // articles come in as if made from their own elements here, also after
    // the shared article that the key account listed first owns (whose
    // product made ahead is left), and so do the list's transfer article
    // and payment fee. Last: the new articles stay in the catalogue.
    void productsMadeAheadAreThoseOfTheirElements()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const QString path = etResourceFile(ETProductRegistry::priceListFileName(7002));
        const ProductRegistryRestoredFile original(path);
        // Each element is kept as a text because it is used twice: it goes into the price list
        // here and is parsed again below to make the product to compare with.
        const QString book = QStringLiteral(
            "<article id=\"140\" name=\"A4 Hardcover 50 Seiten\"><printfun type=\"BKQ6\" pages=\"48\"/>"
            "<base_prices><price type=\"B\" price=\"4499\"/></base_prices></article>");
        const QString plain = QStringLiteral(
            "<article id=\"141\" name=\"Nur Neu\"><base_prices><price type=\"B\" price=\"350\"/></base_prices>"
            "</article>");
        const QString transfer = QStringLiteral("<transfer id=\"93\" name=\"Buchversand neu\" model=\"2\"/>");
        const QString fee = QStringLiteral(
            "<additional_fees><fee id=\"95\" name=\"Nachnahme\" pay_method_id=\"4\">"
            "<base_prices><price type=\"B\" price=\"250\"/></base_prices></fee></additional_fees>");
        // The new articles go to the end of the list and so come after the shared article 4711. If
        // skipping that one shifted the products made ahead, 140 and 141 would get wrong ones.
        QVERIFY(etEditPriceList(7002, QStringLiteral(" </articles>"), book + plain + QStringLiteral(" </articles>")));
        QVERIFY(etEditPriceList(7002, QStringLiteral("<transfer id=\"92\" name=\"Buchversand\" model=\"2\"/>"),
                                transfer));
        QVERIFY(etEditPriceList(7002, QStringLiteral("</pricelist>"), fee + QStringLiteral("</pricelist>")));
        const int productCount = int(registry->allProducts().size());

        ETProductRegistry::readPriceListsAhead();
        QTRY_VERIFY(ETProductRegistry::hasPriceListsReadAhead());
        registry->loadAllProducts();

        // Two more, not four: transfer article and fee belong to the key account and are no
        // catalogue products.
        QCOMPARE(int(registry->allProducts().size()), productCount + 2);
        QCOMPARE(registry->productById(4711)->keyAccount(), 7001);
        const ETProductFactory* factory = ETProductFactory::instance();
        // Makes a second product from the same element on this thread and compares the two. A
        // missing product or an element that cannot be parsed gives false and so fails the check.
        // The caller owns what create() returns, hence the unique_ptr.
        const auto sameAsMadeHere = [factory](const ETProductAbstract* product, const QString& xml) {
            QDomDocument document;
            if (!product || !document.setContent(xml))
                return false;
            const std::unique_ptr<ETProductAbstract> expected(factory->create(7002, document.documentElement()));
            if (!expected)
                return false;
            // typeid looks at the real class only through a reference to the object; applied to
            // the pointers it would compare ETProductAbstract* with itself.
            const ETProductAbstract& made = *product;
            const ETProductAbstract& wanted = *expected;
            return typeid(made) == typeid(wanted) && made.id() == wanted.id() && made.name() == wanted.name()
                && made.keyAccount() == 7002 && made.price() == wanted.price();
        };
        QVERIFY(sameAsMadeHere(registry->productById(140), book));
        QVERIFY(sameAsMadeHere(registry->productById(141), plain));
        // The element says 48 pages and the book holds 50, the same two extra pages as in
        // photoBookLookUp.
        QCOMPARE(dynamic_cast<const ETProductFotoBook*>(registry->productById(140))->pageCount(), 50);
        QVERIFY(sameAsMadeHere(ETKeyAccountManager::instance()->keyAccountProduct(7002), transfer));
        // The bare fee element, without the additional_fees around it that the price list has,
        // since the document element is what goes to create().
        QVERIFY(sameAsMadeHere(ETKeyAccountManager::instance()->product(7002, 4),
                               QStringLiteral("<fee id=\"95\" name=\"Nachnahme\" pay_method_id=\"4\">"
                                              "<base_prices><price type=\"B\" price=\"250\"/></base_prices></fee>")));

        QVERIFY(ZelkTest::writeFile(path, original.bytes()));
        registry->loadAllProducts();
        // The transfer article follows the restored list and is 92 again, whereas 140 and 141
        // stay, as removed articles do. That is why this function stands last.
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountProduct(7002)->id(), 92);
    }
};

ZELK_TEST_MAIN(TestProductRegistry)
#include "tst_productregistry.moc"
