/*
 * Checks the application's own demo data as a whole instead of a small fixture. initTestCase()
 * points the resources at that data and makes the product registry; the tests then walk through
 * the registry, the key accounts and the product type configurations and compare them with each
 * other. A gap in one file thus shows up as a missing product, price or spine in another. Most
 * expected counts and numbers are those of the demo files and have to change along with them.
 */
#include "ProductTestSupport.h"

#include "ETAPMBill.h"
#include "ETAPMBillPositionInvalid.h"
#include "ETAPMPriceList.h"
#include "ETAPMProductDescription.h"
#include "ETCrossSellingRegistry.h"
#include "ETKeyAccountManager.h"
#include "ETProductCalendar.h"
#include "ETProductFotoBook.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETProductTypeConfigCalendar.h"
#include "ETProductTypeConfigDeco.h"
#include "ETProductTypeConfigFotoBook.h"
#include "ETProductTypeConfigGift.h"
#include "ZelkTest.h"

#include <set>

namespace {

// The four combinations of 0 and 1. In handlingFees() the second number tells an order picked up
// at a shop (0) from one that is sent (1).
const QList<ETAPMPriceKey> kOrderWays = {ETAPMPriceKey(0, 0), ETAPMPriceKey(0, 1), ETAPMPriceKey(1, 0),
                                         ETAPMPriceKey(1, 1)};

} // namespace

// The price lists of the demo edition: every key account sells the product
// types of the family files, at a price for every order way.
class TestDemoPriceLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::sourceResourcesDir()).isEmpty());
        // The recorder has to stand before the first call of instance() below, so that it catches
        // the warnings given while the registry is made.
        ZelkTest::MessageRecorder recorder;
        ETProductRegistry::instance();
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
    }

    // Every code of the demo cross-selling file names a product of the demo
    // price lists.
    void crossSellingCodesResolve()
    {
        // A fixed width keeps the result independent of the screens of the machine that runs the
        // test.
        ETPlatformIndependent::setScreenWidthsOverride({1280});
        ETCrossSellingRegistry* crossSelling = ETCrossSellingRegistry::instance();
        QVERIFY(crossSelling->isEnabled());
        // These counts belong to the demo cross-selling file: adding or removing a code there
        // means adjusting the number here.
        QCOMPARE(crossSelling->codesOfKinds(8).size(), 3);
        QCOMPARE(crossSelling->codesOfKinds(4).size(), 2);
        QCOMPARE(crossSelling->codesOfKinds(2).size(), 3);
        // The demo start screen offers no poster of its own to lead to.
        QCOMPARE(crossSelling->codesOfKinds(32).size(), 0);
        ETPlatformIndependent::setScreenWidthsOverride({});
    }

    void everyKeyAccountHasItsList()
    {
        ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
        // The canvas line is listed first, as the key-account file's canvas
        // entry always is.
        QCOMPARE(keyAccounts->keyAccountNumbers(), QList<int>({4107, 4101, 4102, 4103, 4104, 4105, 4106}));

        ETProductRegistry* registry = ETProductRegistry::instance();
        for (int keyAccount : keyAccounts->keyAccountNumbers()) {
            const QString number = QString::number(keyAccount);
            QVERIFY2(keyAccounts->priceListTimestamp(keyAccount).isValid(), qPrintable(number));
            // A key account may sell products of one sort or the other; having neither means that
            // its price list is empty for the user.
            QVERIFY2(registry->hasProductsOutsidePrintFun(keyAccount) || registry->hasPrintFunProducts(keyAccount),
                     qPrintable(number));
            QVERIFY2(keyAccounts->keyAccountProduct(keyAccount), qPrintable(number));
            QVERIFY2(keyAccounts->product(keyAccount, 3), qPrintable(number));
            QVERIFY2(keyAccounts->product(keyAccount, 8), qPrintable(number));
        }
        // Articles are not shared between the key accounts.
        QList<int> ids;
        // Collects the ids seen so far over the products of all key accounts; the second product
        // with the same id fails and is named in the message.
        for (const ETProductAbstract* product : registry->allProducts()) {
            QVERIFY2(!ids.contains(product->id()), qPrintable(product->name()));
            ids.append(product->id());
        }
    }

    void everyProductHasAPriceForEveryOrderWay()
    {
        const QList<ETProductAbstract*> products = ETProductRegistry::instance()->allProducts();
        // The loops below would pass without checking anything if the catalogue were empty or
        // nearly so.
        QVERIFY(products.size() >= 30);
        for (ETProductAbstract* product : products) {
            for (const ETAPMPriceKey& way : kOrderWays) {
                // A fresh bill for each order way, so that the lines checked below come from this
                // one price() call.
                ETAPMBill bill;
                // price() returns the amount and also writes its lines to the bill. Both are
                // checked, since a positive amount alone does not show that each line is valid.
                const int price = product->price(way, 1, 1, &bill, nullptr);
                QVERIFY2(price > 0, qPrintable(product->name() + QLatin1Char(' ') + way.toString()));
                for (const ETAPMBillPositionAbstract* line : bill.positions())
                    QVERIFY(!qobject_cast<const ETAPMBillPositionInvalid*>(line));
            }
            // The order text does not depend on the order way, so one check per product is enough.
            QVERIFY2(!product->orderTxtValue(QStringLiteral("TYPE")).isEmpty(), qPrintable(product->name()));
        }
    }

    // Gathers the discount models from the price lists of the products and of the key accounts'
    // own products. The final comparison is exact: a model that is no longer used fails, and so
    // does a new one.
    void everyDiscountModelIsUsed()
    {
        std::set<int> models;
        ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
        for (const ETProductAbstract* product : ETProductRegistry::instance()->allProducts()) {
            // One price list can use several models, so its whole set is merged; repeated numbers
            // collapse in the set.
            const std::set<int> own = product->article()->priceList()->models();
            models.insert(own.begin(), own.end());
        }
        std::set<int> transferTypes;
        for (int keyAccount : keyAccounts->keyAccountNumbers()) {
            const ETProductAbstract* transfer = keyAccounts->keyAccountProduct(keyAccount);
            const std::set<int> own = transfer->article()->priceList()->models();
            models.insert(own.begin(), own.end());
            transferTypes.insert(transfer->priceListType());
        }
        QCOMPARE(models, std::set<int>({1, 2, 3, 4}));
        QCOMPARE(transferTypes, std::set<int>({1, 2, 3}));
    }

    void defaultPhotoProducts()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        // The pointer is checked before it is used, so a missing product gives a failed test and
        // not a crash.
        QVERIFY(registry->defaultImageProduct());
        QCOMPARE(registry->defaultImageProduct()->keyAccountProductType(), 128);
        QVERIFY(registry->defaultPremiumImageProduct());
        QCOMPARE(registry->defaultPremiumImageProduct()->keyAccountProductType(), 1);
        QVERIFY(registry->productById(11));
        QVERIFY(registry->imageDVDProduct());
        QVERIFY(registry->gameProduct());
        // The tests of the cross-selling panel tie gift wrapping to a content product of this same
        // code.
        QVERIFY(registry->contentProduct(ETProductType(6), QStringLiteral("WXG1"), false));
    }

    void photoBooksOfEveryType()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        const QList<ETProductType> types = ETProductTypeConfigFotoBook::instance()->productTypes();
        QCOMPARE(types.size(), 6);
        for (const ETProductType& type : types) {
            const QList<ETProductFotoBook*> books = registry->productsOfType(type);
            // At least two books per type, which also makes the call of first() below valid.
            QVERIFY2(books.size() >= 2, qPrintable(type.articleCode()));
            QVERIFY2(type.pageStepPrice() > 0, qPrintable(type.articleCode()));
            // The type's minimum must equal the pages of the first book, so this relies on
            // productsOfType() listing the smallest book first.
            QCOMPARE(type.minNumOfPages(), books.first()->pages());
            for (const ETProductFotoBook* book : books) {
                // Booklets have no spine; every other book has one for each
                // page count it is sold with.
                if (type.id() != 18) {
                    // The spine is looked up by pageCount(), while the name below counts by
                    // pages(): the two differ by the cover's pages and must not be swapped.
                    QVERIFY2(ETProductTypeConfigFotoBook::instance()->spineWidth(type, book->pageCount()) > 0,
                             qPrintable(book->name()));
                }
                // The name counts the pages the user chooses, without the cover's.
                QVERIFY2(book->name().contains(QString::number(book->pages()) + QStringLiteral(" Seiten")), qPrintable(book->name()));
            }
        }
    }

    void calendarsGiftsAndDecorations()
    {
        ETProductRegistry* registry = ETProductRegistry::instance();
        for (const ETProductType& type : ETProductTypeConfigCalendar::instance()->productTypes())
            QVERIFY2(registry->calendarProduct(type), qPrintable(type.articleCode()));
        for (const ETProductType& type : ETProductTypeConfigGift::instance()->productTypes())
            QVERIFY2(registry->productByTypeCode(type.name(), 2), qPrintable(type.name()));
        // Posters are sold with the posters, canvas by its own line (never
        // as a poster), the framed picture with the gifts.
        for (const ETProductType& type : ETProductTypeConfigDeco::instance()->productTypes()) {
            // The group is a single bit: 2 for "30x40QV", 256 for the types with id 402 and 32 for
            // the rest.
            const int group = type.name() == QLatin1String("30x40QV") ? 2 : type.id() == 402 ? 256 : 32;
            QVERIFY2(registry->productByTypeCode(type.name(), group), qPrintable(type.name()));
            // The mask holds the ten lowest bits without the type's own one, for example 1023 - 32
            // = 991 for a poster. The product must therefore not turn up in any of the other
            // groups.
            QVERIFY2(!registry->productByTypeCode(type.name(), ~group & 1023), qPrintable(type.name()));
        }
    }

    void handlingFees()
    {
        ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
        // Picked up at a shop: free; sent: a fee, free from an order value.
        QCOMPARE(keyAccounts->keyAccountProductPrice(4102, ETAPMPriceKey(0, 0), -1, 10, 190, nullptr, nullptr), 0);
        // The same key account and order way as in the next line, with a small order and a large
        // one: at 190 the fee is 395, at 3000 it is gone. The limit itself lies in between and is
        // not pinned here.
        QCOMPARE(keyAccounts->keyAccountProductPrice(4102, ETAPMPriceKey(0, 1), -1, 10, 190, nullptr, nullptr), 395);
        QCOMPARE(keyAccounts->keyAccountProductPrice(4102, ETAPMPriceKey(0, 1), -1, 200, 3000, nullptr, nullptr), 0);
        // Books: the first book of the dearest kind at its base price.
        ETProductRegistry* registry = ETProductRegistry::instance();
        // One book of type 6 and two of type 7 make up the 3 passed below. The map is sorted by
        // pointer, so the order of its entries can differ between runs and the fee must not depend
        // on it.
        const QMap<ETProductAbstract*, int> books = {{registry->fotoBookProduct(ETProductType(6)), 1},
                                                     {registry->fotoBookProduct(ETProductType(7)), 2}};
        // The base price of 595 covers one book and the other two add 100 each: 595 + 200 = 795.
        QCOMPARE(keyAccounts->keyAccountProductPrice(4104, ETAPMPriceKey(0, 1), -1, 3, 0, nullptr, &books),
                 595 + 2 * 100);
    }
};

ZELK_TEST_MAIN(TestDemoPriceLists)
#include "tst_demopricelists.moc"
