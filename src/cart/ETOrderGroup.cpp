/*
 * Holds the cart's lines in one order per key account and answers cart-wide questions by walking
 * those orders in a fixed sequence, adding up, collecting or stopping at the first match. The
 * order way (input source, delivery type, pay method) is kept here once and turned into the price
 * key under which bills are made. A change of the way makes the orders announce their prices, and
 * those signals leave through the cart's own signal. New lines and coupons are passed on to a
 * single order chosen by key account or by discount. The picture checks gather files from the
 * lines and name them so that the user can recognise them.
 */
#include "ETOrderGroup.h"

#include "ETAPMBill.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETImageLoader.h"
#include "ETItemPrintFun.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETOrder.h" // also the coupon, which the order holds by value
#include "ETOrderController.h"
#include "ETOrderItem.h"
#include "ETOrderableItem.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETPhotoFunModel.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The order found last by orderForKeyAccount; orders live as long as the
// cart, so the pointer stays valid.
ETOrder* etOrderGroupLastFound = nullptr;

} // namespace

ETOrderGroup* ETOrderGroup::instance()
{
    // Built on the first call and kept through a plain pointer, so nothing here deletes it at
    // exit.
    static ETOrderGroup* group = new ETOrderGroup();
    return group;
}

// A preset value of -1 means that the edition sets none and the member's initial value stays. The
// list of orders is filled only here; later code empties orders but does not add or drop any,
// which is what lets pointers to them be kept.
ETOrderGroup::ETOrderGroup()
{
    const QPair<int, int> source = ETAppearanceConfig::instance()->defaultOrderSource();
    if (source.first != -1)
        m_inputSource = source.first;
    // The input source has to be stored before this point, because the pay method is looked up
    // from both values. Without a preset delivery type the pay method keeps its initial 3.
    if (source.second != -1) {
        m_deliveryType = source.second;
        updatePayMethod();
    }

    const QList<int> numbers = ETKeyAccountManager::instance()->keyAccountNumbers();
    for (int number : numbers) {
        auto* order = new ETOrder(number, this);
        connect(order, &ETOrder::pricesChanged, this, &ETOrderGroup::pricesChanged);
        m_orders.append(order);
    }

    // The items write as "archive" whether the order that serves them
    // copies its pictures to the online album.
    ETOrderableItem::setArchiveLookup([](const ETProductAbstract* product) {
        // The lookup asks instance() when it runs instead of capturing this. It must not run while
        // the cart is still being constructed, since entering the initialisation of the function's
        // static again is undefined. A product without an order counts as 0.
        const ETOrder* order = product ? ETOrderGroup::instance()->orderForKeyAccount(product->keyAccount()) : nullptr;
        return order && order->copyToWebAlbum() ? 1 : 0;
    });
}

ETOrderGroup::~ETOrderGroup()
{
    // The orders are children of the cart and are deleted after this body by the QObject
    // destructor, so the remembered pointer would otherwise dangle.
    etOrderGroupLastFound = nullptr;
}

ETAPMPriceKey ETOrderGroup::priceKey() const
{
    return ETAPMPriceKey(m_inputSource, m_deliveryType, -1, 7);
}

void ETOrderGroup::setInputSource(int inputSource)
{
    // The pay method is left as it was, so it can belong to the former way until updatePayMethod()
    // runs. Setting both parts of the way updates the orders once per changed part: going from (0,
    // 1) to (1, 0) passes through (1, 1).
    if (inputSource == m_inputSource)
        return;
    m_inputSource = inputSource;
    updateOrders();
}

void ETOrderGroup::setDeliveryType(int deliveryType)
{
    if (deliveryType == m_deliveryType)
        return;
    m_deliveryType = deliveryType;
    updateOrders();
}

void ETOrderGroup::updatePayMethod()
{
    // The pay method the wizard's choice will start with: the cart's totals
    // are what the order charges when the customer keeps it. A pay method
    // the customer chose stays while the way permits it: going to another
    // way and back does not trade it for the way's preselected one.
    m_payMethod = wayPayMethod(m_inputSource, m_deliveryType);
}

bool ETOrderGroup::needsShippingAddress() const
{
    if (m_deliveryType != 1)
        return false;
    return payMethodDeliversElsewhere(m_payMethod);
}

bool ETOrderGroup::payMethodDeliversElsewhere(int payMethod)
{
    // Every other id answers false, also -1 for no permitted pay method and the initial 3. A cart
    // with its initial values (delivery type 1, pay method 3) therefore needs no shipping address.
    return payMethod == 1 || payMethod == 2 || payMethod == 10 || payMethod == 12;
}

bool ETOrderGroup::showPrices() const
{
    // Reads the stored pay method, so after a change of the order way the answer is right only
    // once updatePayMethod() has run.
    return !(m_inputSource == 1 && m_payMethod == 0 && ETApplicationConfig::instance()->hidePricesForCDOrders());
}

bool ETOrderGroup::showPrices(const ETAPMPriceKey& key) const
{
    return !(key.inputSource() == 1 && payMethodOf(key) == 0 && ETApplicationConfig::instance()->hidePricesForCDOrders());
}

int ETOrderGroup::payMethodOf(const ETAPMPriceKey& key) const
{
    // Only the input source and the delivery type are compared; the key's level and model play no
    // part. For the current way the stored pay method is returned as it is, without deriving it
    // again.
    if (key.inputSource() == m_inputSource && key.deliveryType() == m_deliveryType)
        return m_payMethod;
    return wayPayMethod(key.inputSource(), key.deliveryType());
}

int ETOrderGroup::wayPayMethod(int inputSource, int deliveryType) const
{
    const ETOrderingDetails* details = ETOrderingDetails::instance();
    // The choice is tested against each way anew and is not cleared when a way refuses it. With 2
    // chosen, a way that permits only 0 and 3 gets its preselected method, and going back to a way
    // that permits 2 yields 2 again.
    if (m_chosenPayMethod != -1 && details->permittedPayMethodIds(inputSource, deliveryType).contains(m_chosenPayMethod))
        return m_chosenPayMethod;
    return details->preselectedPayMethod(inputSource, deliveryType);
}

ETOrder* ETOrderGroup::orderForKeyAccount(int keyAccount) const
{
    // Only a hit is remembered, so a miss searches the whole list each time and leaves the last
    // hit in place. The variable is written from a const method without a lock, which is one
    // reason why the cart belongs to a single thread.
    if (etOrderGroupLastFound && etOrderGroupLastFound->keyAccount() == keyAccount)
        return etOrderGroupLastFound;
    for (ETOrder* order : m_orders) {
        if (order->keyAccount() == keyAccount) {
            etOrderGroupLastFound = order;
            return order;
        }
    }
    return nullptr;
}

ETOrder* ETOrderGroup::orderForProductType(int mask) const
{
    ETOrder* order = findOrderForProductType(mask);
    // For callers that expect the order to exist; code for which a missing order is normal uses
    // findOrderForProductType() and leaves the log quiet.
    if (!order)
        qCDebug(zelkLog, "ETOrderGroup::orderForProductType(%d) == NULL", mask);
    return order;
}

ETOrder* ETOrderGroup::findOrderForProductType(int mask) const
{
    for (ETOrder* order : m_orders) {
        if (order->hasProductType(mask))
            return order;
    }
    return nullptr;
}

QList<ETOrder*> ETOrderGroup::ordersOfProductTypes(int mask) const
{
    QList<ETOrder*> found;
    for (ETOrder* order : m_orders) {
        if (order->hasProductType(mask))
            found.append(order);
    }
    return found;
}

QList<ETOrder*> ETOrderGroup::nonEmptyOrders() const
{
    QList<ETOrder*> found;
    for (ETOrder* order : m_orders) {
        if (order->count() > 0)
            found.append(order);
    }
    return found;
}

ETOrderItem* ETOrderGroup::findOrderItem(int id) const
{
    for (ETOrder* order : m_orders) {
        const QList<ETOrderItem*> lines = order->orderItems();
        for (ETOrderItem* line : lines) {
            // Compares the line's own id only. containsId() is wider, as it also accepts the id of
            // an order and whatever the line's hasId() recognises.
            if (line->id() == id)
                return line;
        }
    }
    qCDebug(zelkLog, "ETOrderGroup::findOrderItem: Item nicht gefunden. Das sollte nie passieren!");
    return nullptr;
}

int ETOrderGroup::findIndex(ETOrderItem* line) const
{
    int before = 0;
    for (ETOrder* order : m_orders) {
        // A null line gets -1 in every order and so ends in the message below. With orders of 2, 0
        // and 5 lines, the line at index 3 of the third order is found at 2 + 0 + 3 = 5.
        const int index = line ? int(order->orderItems().indexOf(line)) : -1;
        if (index >= 0)
            return before + index;
        before += order->count();
    }
    qCDebug(zelkLog, "ETOrderGroup::findIndex: Item nicht gefunden. Das sollte nie passieren!");
    // 0 is also the position of the cart's first line, so the result alone does not tell a caller
    // that the line was not found.
    return 0;
}

int ETOrderGroup::firstKeyAccount() const
{
    for (ETOrder* order : m_orders) {
        if (order->count() > 0)
            return order->keyAccount();
    }
    return 0;
}

QList<ETOrder*> ETOrderGroup::includedOrders() const
{
    QList<ETOrder*> found;
    for (ETOrder* order : m_orders) {
        if (order->isIncluded() && order->count() > 0)
            found.append(order);
    }
    return found;
}

ETOrderValue ETOrderGroup::orderValue() const
{
    ETOrderValue value;
    value.inputSource = m_inputSource;
    value.deliveryType = m_deliveryType;
    value.payMethod = m_payMethod;
    value.needsShippingAddress = needsShippingAddress();
    value.priceKey = priceKey();
    value.customer = ETOrderValue::Customer::taken();
    // The brand is not one of the entries taken over; it is looked up here from the "cardtype"
    // entry, so the customer's values must have been taken before.
    value.customer.cardBrand = ETOrderingDetails::instance()->cardBrand(value.customer.value(QStringLiteral("cardtype")));
    // Orders that are empty or not included are left out, so the list of orders in the value can
    // be empty while the order way and the customer are filled in.
    for (ETOrder* order : includedOrders()) {
        order->internalUpdate();
        value.orders.append(order->takeValue());
    }
    return value;
}

QList<ETOrder*> ETOrderGroup::ordersWithSession(const QList<int>& keyAccountsWithSession) const
{
    QList<ETOrder*> found;
    for (ETOrder* order : m_orders) {
        if (keyAccountsWithSession.contains(order->keyAccount()))
            found.append(order);
    }
    return found;
}

ETOrderController* ETOrderGroup::controllerForProductType(int productType)
{
    // The map is keyed by the exact flag, not by shared bits: asking for 3 does not find the
    // controller stored under 1. value() gives null for an unknown key.
    if (ETOrderController* controller = m_controllers.value(productType))
        return controller;
    // The controller registers itself.
    return new ETOrderController(productType);
}

void ETOrderGroup::registerController(ETOrderController* controller)
{
    if (controller)
        m_controllers.insert(controller->productType(), controller);
}

int ETOrderGroup::count() const
{
    int sum = 0;
    for (ETOrder* order : m_orders)
        sum += order->count();
    return sum;
}

bool ETOrderGroup::hasItems(int keyAccount) const
{
    const ETOrder* order = orderForKeyAccount(keyAccount);
    return order && order->count() > 0;
}

bool ETOrderGroup::hasItemsOfProductTypes(int mask) const
{
    const QList<ETOrder*> found = ordersOfProductTypes(mask);
    for (const ETOrder* order : found) {
        if (order->count() > 0)
            return true;
    }
    return false;
}

int ETOrderGroup::totalAmount() const
{
    int sum = 0;
    for (ETOrder* order : m_orders) {
        // Adds up amounts where count() adds up lines: three lines with the amounts 2, 1 and 10
        // give 13 here and 3 there.
        const QList<ETOrderItem*> lines = order->orderItems();
        for (const ETOrderItem* line : lines)
            sum += line->amount();
    }
    return sum;
}

bool ETOrderGroup::hasPremiumPhotos() const
{
    return hasItemsOfProductTypes(ETKeyAccountManager::PremiumPhotos);
}

bool ETOrderGroup::hasStandardPhotos() const
{
    // Asks only the first order that matches, without a log entry when there is none, whereas
    // hasPremiumPhotos() goes through all matching orders.
    const ETOrder* order = findOrderForProductType(ETKeyAccountManager::StandardPhotos);
    return order && order->count() > 0;
}

QSet<ETProductAbstract*> ETOrderGroup::products() const
{
    QSet<ETProductAbstract*> products;
    for (ETOrder* order : m_orders) {
        const QList<ETOrderItem*> lines = ETOrderItem::orderItems(*order->itemList());
        for (const ETOrderItem* line : lines) {
            // Lines without a product are passed over, so the set holds no null; a product used by
            // several lines appears once.
            if (line->product())
                products.insert(line->product());
        }
    }
    return products;
}

bool ETOrderGroup::containsId(int id) const
{
    for (ETOrder* order : m_orders) {
        if (order->id() == id)
            return true;
        const QList<ETOrderItem*> lines = order->orderItems();
        for (const ETOrderItem* line : lines) {
            if (line->hasId(id))
                return true;
        }
    }
    return false;
}

bool ETOrderGroup::hasUnavailableProducts() const
{
    return std::any_of(m_orders.cbegin(), m_orders.cend(), [](const ETOrder* order) { return order->hasUnavailableProducts(); });
}

ETOrderableItemList ETOrderGroup::orderableItems() const
{
    ETOrderableItemList items;
    for (const ETOrder* order : m_orders)
        items.append(order->orderableItems());
    return items;
}

QList<ETOrderItem*> ETOrderGroup::items() const
{
    QList<ETOrderItem*> lines;
    for (const ETOrder* order : m_orders)
        lines.append(order->orderItems());
    return lines;
}

ETImageList ETOrderGroup::images() const
{
    ETImageList pictures;
    for (const ETOrder* order : m_orders)
        pictures.append(order->images());
    return pictures;
}

bool ETOrderGroup::isIncluded(int keyAccount) const
{
    const ETOrder* order = orderForKeyAccount(keyAccount);
    return order && order->isIncluded();
}

void ETOrderGroup::setIncluded(int keyAccount, bool included)
{
    if (ETOrder* order = orderForKeyAccount(keyAccount))
        order->setIncluded(included);
}

bool ETOrderGroup::hasIncludedItems(int keyAccount) const
{
    const ETOrder* order = orderForKeyAccount(keyAccount);
    return order && order->isIncluded() && order->count() > 0;
}

int ETOrderGroup::positionsTotal() const
{
    int sum = 0;
    // Here, as in the other price sums, the included flag is not asked: an order that is switched
    // off but still holds lines counts, although orderValue() would not send it.
    const QList<ETOrder*> priced = nonEmptyOrders();
    for (ETOrder* order : priced)
        sum += ETAPMBill(order).positionsTotal();
    return sum;
}

int ETOrderGroup::grandTotal() const
{
    int sum = 0;
    const QList<ETOrder*> priced = nonEmptyOrders();
    for (ETOrder* order : priced)
        sum += ETAPMBill(order).grandTotal();
    return sum;
}

int ETOrderGroup::transferPrice() const
{
    return transferPrice(priceKey());
}

int ETOrderGroup::transferPrice(const ETAPMPriceKey& key) const
{
    int sum = 0;
    const QList<ETOrder*> priced = nonEmptyOrders();
    for (ETOrder* order : priced)
        sum += ETAPMBill(order, key).transferPrice();
    return sum;
}

int ETOrderGroup::paymentFee(const ETAPMPriceKey& key) const
{
    // For the current way the bill already knows the cart's pay method and can name the fee
    // itself. For another way the fee has to be worked out from the article that stands for the
    // pay method in the order's key account.
    const bool current = key.inputSource() == m_inputSource && key.deliveryType() == m_deliveryType;
    const int method = payMethodOf(key);
    int sum = 0;
    const QList<ETOrder*> priced = nonEmptyOrders();
    for (ETOrder* order : priced) {
        const ETAPMBill bill(order, key);
        if (current) {
            sum += bill.paymentFee();
            continue;
        }
        // As the bill prices its fee, under the way it would take.
        const ETProductAbstract* article = ETKeyAccountManager::instance()->product(bill.keyAccount(), method);
        // A free bill, or a key account without an article for this pay method, adds nothing to
        // the sum.
        if (bill.isFree() || !article)
            continue;
        // A negative price counts as no fee instead of lowering the sum: prices of 250 and -1 for
        // two orders give 250.
        sum += std::max(0, article->price(key, 1, 1, nullptr, nullptr));
    }
    return sum;
}

bool ETOrderGroup::isCompletelyPriced(const ETAPMPriceKey& key) const
{
    // Stops at the first order that cannot be ordered under the key. A cart without lines counts
    // as completely priced.
    const QList<ETOrder*> priced = nonEmptyOrders();
    for (ETOrder* order : priced) {
        if (!ETAPMBill(order, key).isOrderable())
            return false;
    }
    return true;
}

QString ETOrderGroup::productTypeHtml(int mask) const
{
    // A miss is logged by the lookup and shows the number in the text, for example {Type 4} for
    // the mask 4.
    const ETOrder* order = orderForProductType(mask);
    const QString text = order ? ETKeyAccountManager::instance()->productTypeText(order->keyAccount())
                               : QStringLiteral("{Type %1}").arg(mask);
    return QStringLiteral("<nobr>%1</nobr>").arg(text);
}

ETProductAbstract* ETOrderGroup::bestProductForKey(const QMap<ETProductAbstract*, int>& products,
                                                   const ETAPMPriceKey& key)
{
    // Works on a copy because the caller's key is const and must keep its own model.
    ETAPMPriceKey pieceKey(key);
    pieceKey.setModel(1);
    ETProductAbstract* best = nullptr;
    int bestPrice = 0;
    for (auto it = products.cbegin(); it != products.cend(); ++it) {
        ETProductAbstract* product = it.key();
        if (!product)
            continue;
        const int price = product->price(pieceKey, 1, 0, nullptr, nullptr);
        // The first product is taken whatever its price, so a negative one cannot leave the result
        // null. With prices of -1, 40 and 40 the second product replaces the first and the third
        // does not replace the second. The numbers stored in the map are not used.
        if (!best || price > bestPrice) {
            best = product;
            bestPrice = price;
        }
    }
    return best;
}

bool ETOrderGroup::addItem(ETOrderableItem* item, ETProductAbstract* product, int amount, int index)
{
    if (!product)
        return false;
    // A product whose key account has no order in this cart is refused too.
    ETOrder* order = orderForKeyAccount(product->keyAccount());
    return order && order->addItem(item, product, amount, index);
}

void ETOrderGroup::applyCoupon(ETCoupon* coupon)
{
    if (!coupon || !coupon->isValid())
        return;
    ETOrder* winner = nullptr;
    int best = 0;
    const QList<ETOrder*> candidates = nonEmptyOrders();
    for (ETOrder* order : candidates) {
        const int discount = coupon->bestDiscount(order, true);
        // Discounts are negative numbers, so the smallest is the largest reduction, and starting
        // at 0 keeps out an order that would gain nothing. With -200, -500 and -500 the second
        // order wins, as an equal value does not replace it.
        if (discount < best) {
            best = discount;
            winner = order;
        }
    }
    if (!winner) {
        // A coupon the lab confirmed that lowers no order is worth a line in
        // the log of every run, not only of a diagnostic one.
        qWarning("no order to apply coupon to?!");
        return;
    }
    // The coupon learns its order before it is handed over, so that what the order receives
    // already names it.
    coupon->setOrder(winner);
    winner->setCoupon(coupon);
}

void ETOrderGroup::applyCouponReply(const QDomNode& content, const QString& code)
{
    // This coupon ends with the call, which works only because the order holds its coupon by
    // value; an order that kept the pointer would be left with a dangling one.
    ETCoupon coupon;
    coupon.setCode(code);
    coupon.readReply(content, QStringLiteral("coupons"));
    applyCoupon(&coupon);
}

void ETOrderGroup::removeAllWithFlag(int included)
{
    for (ETOrder* order : std::as_const(m_orders)) {
        // The flag is compared as a number, so only 0 and 1 can match; any other argument empties
        // nothing.
        if (int(order->isIncluded()) == included)
            order->removeAll();
    }
}

QStringList ETOrderGroup::removeLinesWithoutProduct()
{
    QStringList lost;
    for (ETOrder* order : std::as_const(m_orders)) {
        // Walks a copy of the list, because remove() changes the order's lines during the loop.
        const QList<ETOrderItem*> lines = order->orderItems();
        for (ETOrderItem* line : lines) {
            // The cast gives null for lines that are not photo products; these stay, as do photo
            // products that still have their document.
            auto* photoProduct = qobject_cast<ETItemPrintFun*>(line->orderableItem());
            if (!photoProduct || photoProduct->model())
                continue;
            qWarning("ETOrderGroup::removeLinesWithoutProduct: %s hat kein Dokument mehr",
                     qPrintable(line->visibleDescription()));
            // The name is noted before the line is removed, since the line must not be used
            // afterwards. The product's name is preferred, with the line's description as the
            // substitute.
            lost << (line->product() ? line->product()->name() : line->visibleDescription());
            order->remove(line, true);
        }
    }
    return lost;
}

namespace {

// The picture files of the pictures that the test picks, each once.
template<typename Test>
QStringList etOrderGroupPictureFiles(const ETImageList& pictures, Test picks)
{
    QStringList files;
    for (ETImage* picture : pictures) {
        const QString path = picture ? picture->absoluteFilePath() : QString();
        // The cheap tests come first, so a null picture, an empty path or a file already listed
        // never reaches the test function. Files keep the order in which they first occur.
        if (!path.isEmpty() && !files.contains(path) && picks(picture, QFileInfo(path)))
            files << path;
    }
    return files;
}

} // namespace

QStringList ETOrderGroup::unreadablePictures() const
{
    // A file that is gone fails isFile() as well, so what missingPictures() reports is reported
    // here too.
    return etOrderGroupPictureFiles(
        images(), [](ETImage*, const QFileInfo& file) { return !file.isFile() || !file.isReadable(); });
}

QStringList ETOrderGroup::missingPictures() const
{
    return etOrderGroupPictureFiles(images(), [](ETImage*, const QFileInfo& file) { return !file.exists(); });
}

QStringList ETOrderGroup::damagedPictures() const
{
    // The files as they are now: a picture spoilt since it was placed
    // would reach the lab grey.
    ETImage::checkDamage(images(), true);
    return etOrderGroupPictureFiles(images(), [](ETImage* picture, const QFileInfo& file) {
        // Files that are gone are left to missingPictures(); only what is still there can count as
        // damaged.
        return file.isFile() && (picture->isBroken() || picture->isDamaged());
    });
}

namespace {

// Whether the file lies in one of the program's own folders: the cart
// folder or the private work folder.
bool etOrderGroupInProgramFolder(const QString& file)
{
    const QFileInfo info(file);
    // Two spellings of the path are compared: the cleaned one as given, and one with the symbolic
    // links of its folder resolved. Only the folder is resolved, because canonicalFilePath() is
    // empty for a file that does not exist, and missing pictures are asked about here too.
    const QStringList paths{QDir::cleanPath(info.absoluteFilePath()),
                            QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName()};
    const QList<QDir> folders{ETImageDiskHandling::instance()->cartFolder(),
                              ETPlatformIndependent::instance()->tempDir()};
    for (const QDir& folder : folders) {
        for (const QString& own : {QDir::cleanPath(folder.absolutePath()), folder.canonicalPath()}) {
            // A folder that does not exist has an empty canonical path. Without this test the
            // prefix would be a lone slash, which every absolute Unix path starts with.
            if (own.isEmpty())
                continue;
            for (const QString& path : paths) {
                // The added slash keeps out neighbours with a longer name: /tmp/work2/a.jpg does
                // not lie in /tmp/work. Files in subfolders do match.
                if (path.startsWith(own + QLatin1Char('/')))
                    return true;
            }
        }
    }
    return false;
}

// The name of the line's product for the user.
QString etOrderGroupProductName(const ETOrderItem* line, const ETPhotoFunModel* document)
{
    // The document is needed only when the line has no product; callers skip lines without a
    // document, so it is not null here.
    return line->product() ? line->product()->name() : document->productType().name();
}

} // namespace

QStringList ETOrderGroup::productPicturesMissing() const
{
    return productPicturesNotShown(false);
}

QStringList ETOrderGroup::productPicturesTooLarge() const
{
    return productPicturesNotShown(true);
}

QStringList ETOrderGroup::productPicturesNotShown(bool tooLarge) const
{
    QStringList files;
    for (const ETOrderItem* line : items()) {
        auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem());
        ETPhotoFunModel* document = product ? product->model() : nullptr;
        if (!document)
            continue;
        const QString name = etOrderGroupProductName(line, document);
        QStringList notShown = document->missingPictures();
        // A too large picture a frame or background still holds (laid
        // there before its size was checked) cannot be prepared either.
        if (tooLarge) {
            for (ETImage* picture : product->images()) {
                if (picture && !notShown.contains(picture->absoluteFilePath()))
                    notShown << picture->absoluteFilePath();
            }
        }
        for (const QString& file : std::as_const(notShown)) {
            // Splits the files between the two public lists: each goes either to the too large
            // ones or to the missing ones, not to both.
            if (ETImageLoader::isTooLarge(file) != tooLarge)
                continue;
            const QString entry = productPicture(file, name);
            // Duplicates are judged by the finished text. The same file in two products of
            // different names gives two entries, while two uses in products of the same name give
            // one.
            if (!files.contains(entry))
                files << entry;
        }
    }
    return files;
}

QString ETOrderGroup::productPicture(const QString& file, const QString& product)
{
    // Both values go into one arg() call, which replaces them in a single pass, so a file name
    // that itself contains %2 stays as it is.
    return QStringLiteral("%1 (%2)").arg(etOrderGroupInProgramFolder(file) ? QFileInfo(file).fileName() : file,
                                         product);
}

QString ETOrderGroup::pictureOfProduct(const QString& file) const
{
    if (!etOrderGroupInProgramFolder(file))
        return QString();
    for (const ETOrderItem* line : items()) {
        auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem());
        ETPhotoFunModel* document = product ? product->model() : nullptr;
        if (!document)
            continue;
        const ETImageList used = product->images();
        // Looks at the pictures the product lacks as well as those it holds. Paths are compared as
        // plain text, so the file must be spelled as the document or the picture spells it.
        const bool uses = document->missingPictures().contains(file)
                          || std::any_of(used.cbegin(), used.cend(), [&file](ETImage* picture) {
                                 return picture && picture->absoluteFilePath() == file;
                             });
        // The first line that uses the file gives the product name, even if other products use it
        // too.
        if (uses)
            return productPicture(file, etOrderGroupProductName(line, document));
    }
    // The file lies in a program folder but no line's product uses it, so only its bare name can
    // be shown.
    return QFileInfo(file).fileName();
}

QStringList ETOrderGroup::picturesForUser(const QStringList& files) const
{
    QStringList named;
    for (const QString& file : files) {
        const QString name = pictureOfProduct(file);
        named << (name.isEmpty() ? file : name);
    }
    // Different files can end up with the same name, so duplicates are removed after the naming
    // and the result can be shorter than the input.
    named.removeDuplicates();
    return named;
}

void ETOrderGroup::setUpdatesEnabled(bool on)
{
    for (ETOrder* order : std::as_const(m_orders))
        order->setUpdatesEnabled(on);
}

void ETOrderGroup::clearCoupons()
{
    for (ETOrder* order : std::as_const(m_orders))
        order->clearCoupon();
}

namespace {

// Moves every line of one order into another with the product the finder
// names; lines without one stay. Answers how many stayed.
template<typename Finder>
int etOrderGroupMoveLines(ETOrder* source, ETOrder* target, Finder findTarget, const char* direction)
{
    // Without a source nothing can stay behind, so the answer is 0; without a target every line of
    // the source stays.
    if (!source || !target)
        return source ? source->count() : 0;
    int stayed = 0;
    // A copy of the list, since each successful move takes a line out of the source.
    const QList<ETOrderItem*> lines = source->orderItems();
    for (ETOrderItem* line : lines) {
        ETProductAbstract* product = findTarget(line->product());
        // The line is added to the target first and removed from the source only after that
        // succeeded, so a refused line is not lost. Of five lines with two refused, three move and
        // the answer is 2.
        if (!product || !target->addItem(line->orderableItem(), product, line->amount())) {
            qCDebug(zelkLog) << direction << "no target product for"
                             << (line->product() ? line->product()->name() : QString()) << "- the line stays";
            ++stayed;
            continue;
        }
        source->remove(line, true);
    }
    return stayed;
}

} // namespace

int ETOrderGroup::moveToStandardPhotos()
{
    return etOrderGroupMoveLines(
        findOrderForProductType(ETKeyAccountManager::PremiumPhotos),
        findOrderForProductType(ETKeyAccountManager::StandardPhotos),
        [](ETProductAbstract* product) {
            return ETProductRegistry::instance()->equivalentProduct(product, ETKeyAccountManager::StandardPhotos);
        },
        "ETOrderGroup::moveToStandardPhotos:");
}

int ETOrderGroup::moveToPremiumPhotos()
{
    return etOrderGroupMoveLines(
        findOrderForProductType(ETKeyAccountManager::StandardPhotos),
        findOrderForProductType(ETKeyAccountManager::PremiumPhotos),
        [](ETProductAbstract* product) -> ETProductAbstract* {
            // The finder is also called for lines without a product, and the product is
            // dereferenced below. The null answer makes the line stay.
            if (!product)
                return nullptr;
            return ETProductRegistry::instance()->productByOrderTxtHead(product->orderTxtHead(),
                                                                         ETKeyAccountManager::PremiumPhotos);
        },
        "ETOrderGroup::moveToPremiumPhotos:");
}

void ETOrderGroup::updateOrders()
{
    // Each order announces for itself and the constructor's connection passes that on, so
    // listeners can hear the cart's signal once per order for a single call.
    for (ETOrder* order : m_orders)
        order->internalUpdate();
}

void ETOrderGroup::removeAll()
{
    // The order objects themselves stay, as do the order way and the pay method the customer
    // chose, so the emptied cart can be filled again at once.
    for (ETOrder* order : m_orders)
        order->removeAll();
}
