#pragma once

#include "ETAPMPriceKey.h"
#include "ETImageList.h"
#include "ETOrderValue.h"
#include "ETOrderableItemList.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

class ETCoupon;
class ETOrder;
class ETOrderController;
class ETOrderItem;
class ETOrderableItem;
class ETProductAbstract;

// The cart: one order per key account of the edition, made when the cart is
// made and kept while it lives, and the cart-wide order way (online or CD,
// pick-up or post, pay method) with the price key derived from it. Every
// order's price announcement is the cart's own. GUI thread only.
class ETOrderGroup : public QObject
{
    Q_OBJECT

public:
    static ETOrderGroup* instance();
    ~ETOrderGroup() override;

    // The order way.
    // The price key of the current order way: (input source, delivery type)
    // with any level and any model.
    ETAPMPriceKey priceKey() const;
    // 0 online, 1 on CD.
    int inputSource() const { return m_inputSource; }
    // Stores a new input source; only a change re-announces the prices.
    void setInputSource(int inputSource);
    // 0 pick-up at a shop, 1 by post; the caller follows it by
    // updatePayMethod(). Only a change re-announces the prices: the unit
    // prices of an article may differ between the ways.
    int deliveryType() const { return m_deliveryType; }
    void setDeliveryType(int deliveryType);
    // The pay or transfer id of the order way: 3 until the order way is
    // read, else the one the wizard's choice of pay methods starts with
    // (ETOrderingDetails::preselectedPayMethod(); -1: none permitted), and
    // the one chosen there once the customer went on.
    int payMethod() const { return m_payMethod; }
    // The customer's choice in the wizard: the cart's pay method, and the
    // one of every order way that permits it for the rest of the run.
    void setPayMethod(int id)
    {
        m_payMethod = id;
        m_chosenPayMethod = id;
    }
    // The pay method of the current order way: the customer's choice
    // where the way permits it, else the way's preselected one.
    void updatePayMethod();
    // Delivery by post with a pay method that needs the customer's address.
    bool needsShippingAddress() const;
    // Whether a parcel paid this way may go to another address than the
    // billing address (card and direct debits); one paid otherwise (by
    // invoice, cash on delivery) goes to the billing address.
    static bool payMethodDeliversElsewhere(int payMethod);
    // False only for a CD order paid at the shop when the configuration
    // hides the prices of CD orders.
    bool showPrices() const;
    // The same for the key's order way under the pay method it takes.
    bool showPrices(const ETAPMPriceKey& key) const;
    // The pay method of the key's order way: the cart's for the current way,
    // for another the one the cart takes when that way is chosen (the
    // customer's choice where the way permits it, else its preselected one).
    int payMethodOf(const ETAPMPriceKey& key) const;
    // The order way at once: input source and delivery type.
    void setOrderWay(int inputSource, int deliveryType)
    {
        setInputSource(inputSource);
        setDeliveryType(deliveryType);
    }

    // Finding orders. Lookups that find nothing answer null.
    // Every order, in key-account list order.
    QList<ETOrder*> orders() const { return m_orders; }
    ETOrder* orderForKeyAccount(int keyAccount) const;
    // The first order whose product-type flag shares a bit with the mask;
    // a miss writes a debug warning.
    ETOrder* orderForProductType(int mask) const;
    // The same without the warning.
    ETOrder* findOrderForProductType(int mask) const;
    QList<ETOrder*> ordersOfProductTypes(int mask) const;
    QList<ETOrder*> nonEmptyOrders() const;
    // The line whose own item id is the number, in the first order that
    // holds one; null with a debug warning when none does.
    ETOrderItem* findOrderItem(int id) const;
    // The line's position over the whole cart (the lines of the orders
    // before its own plus its index there); 0 with a debug warning when no
    // order of the cart holds it.
    int findIndex(ETOrderItem* line) const;
    // The key account of the first order with lines; 0 when the cart is empty.
    int firstKeyAccount() const;
    // Orders taking part in the order being placed that hold lines.
    QList<ETOrder*> includedOrders() const;
    // Orders whose key account is one of those holding a session with the
    // lab (ETLabSession::keyAccountsWithSession).
    QList<ETOrder*> ordersWithSession(const QList<int>& keyAccountsWithSession) const;
    // The controller of a product-type flag, made on first use.
    ETOrderController* controllerForProductType(int productType);
    // Called by a new controller.
    void registerController(ETOrderController* controller);

    // Queries.
    // The lines of all orders.
    int count() const;
    bool isEmpty() const { return count() == 0; }
    // Whether the order of the key account holds at least one line.
    bool hasItems(int keyAccount) const;
    bool hasItemsOfProductTypes(int mask) const;
    // The amounts of all lines.
    int totalAmount() const;
    bool hasPremiumPhotos() const;
    bool hasStandardPhotos() const;
    // The products of the lines of all orders.
    QSet<ETProductAbstract*> products() const;
    // Whether an order, a line or a line's item carries the id.
    bool containsId(int id) const;
    // Some line of some order has a product that is no longer sold.
    bool hasUnavailableProducts() const;
    // The items, the lines and the pictures of all orders, order by order.
    ETOrderableItemList orderableItems() const;
    QList<ETOrderItem*> items() const;
    ETImageList images() const;
    // The picture files of the lines (pictures, slideshows, pictures on
    // photo products) that can no longer be read, each once.
    QStringList unreadablePictures() const;
    // The picture files of the lines that are no longer there, each once
    // (absolute paths).
    QStringList missingPictures() const;
    // The picture files of the lines that are there but do not read whole
    // (cut short, claiming more pixels than they hold, or refused by every
    // loader), each once (absolute paths).
    QStringList damagedPictures() const;
    // The pictures that frames of the photo products stand for but do not
    // show (missing when the product was read), each as "<file> (<product>)"
    // (see productPicture()); those there whole but of more pixels than the
    // program decodes are not among them.
    QStringList productPicturesMissing() const;
    // Those of more pixels than the program decodes, named the same way:
    // they can be neither shown nor prepared, but are not unreadable.
    QStringList productPicturesTooLarge() const;
    // A picture of a photo product as the user knows it: "<file>
    // (<product>)", where a picture the product keeps in the program's own
    // folders (the cart's copy of the product, the work folder) is named by
    // its file name alone, not by a folder the user never saw.
    static QString productPicture(const QString& file, const QString& product);
    // A picture file of the lines as the user knows it: a picture kept in
    // the program's own folders by its product (productPicture()); empty
    // for any other picture, which the user knows by its path.
    QString pictureOfProduct(const QString& file) const;
    // The picture files as the user knows them: pictureOfProduct() where
    // there is one, otherwise the path.
    QStringList picturesForUser(const QStringList& files) const;
    // The included flag of the order of a key account (false without such
    // an order), and whether that order is included and holds lines.
    bool isIncluded(int keyAccount) const;
    void setIncluded(int keyAccount, bool included);
    bool hasIncludedItems(int keyAccount) const;
    // What an order run sends, taken now: the order way, the customer's
    // part of the order documents and every included order with lines.
    // Each of those orders first announces its prices. On the GUI thread:
    // the product lines make their preparation jobs here.
    ETOrderValue orderValue() const;
    // The cart's orders need no further check before ordering.
    bool checkOrders() const { return true; }

    // Prices, through a bill of each order with lines (an empty order
    // orders nothing and is charged nothing).
    // The positions of all orders under the current order way.
    int positionsTotal() const;
    // The bill totals of all orders under the current order way.
    int grandTotal() const;
    // The handling fees under the current order way, or under the key.
    int transferPrice() const;
    int transferPrice(const ETAPMPriceKey& key) const;
    // The pay-method fees of the orders' bills under the key's order way
    // and its pay method (payMethodOf(key)).
    int paymentFee(const ETAPMPriceKey& key) const;
    // No order's bill for the key holds a position without price.
    bool isCompletelyPriced(const ETAPMPriceKey& key) const;
    // The product-type text of the order of the mask in a line that does
    // not break; "{Type <mask>}" when the cart has no such order.
    QString productTypeHtml(int mask) const;
    // The product of the map whose piece costs most under the key (its
    // model taken as 1); the first of equal ones; null for an empty map.
    static ETProductAbstract* bestProductForKey(const QMap<ETProductAbstract*, int>& products,
                                                const ETAPMPriceKey& key);

    // Changing the cart.
    // Hands a new line to the order of the product's key account; false
    // when nothing was inserted (also for a null product).
    bool addItem(ETOrderableItem* item, ETProductAbstract* product, int amount, int index = -1);
    // Gives a valid coupon to the non-empty order with the largest discount
    // over every order way (the first of equal ones); without any discount
    // nothing changes.
    void applyCoupon(ETCoupon* coupon);
    // The lab's coupon-check reply content for the code: the coupon it
    // names goes where applyCoupon() puts it.
    void applyCouponReply(const QDomNode& content, const QString& code);
    void clearCoupons();
    // Empties every order whose included flag equals the argument (after an
    // order was placed: 1).
    void removeAllWithFlag(int included);
    // Removes the photo-product lines that no longer hold a document: such a
    // line is neither sent nor charged. Their descriptions.
    QStringList removeLinesWithoutProduct();
    // Switches the price announcements of every order.
    void setUpdatesEnabled(bool on);
    // Move the lines of the premium-photo order to the standard-photo order
    // (the catalogue's equivalent product), and back (the product with the
    // same order-text head). A line without target product stays where it
    // is; the answer is how many stayed.
    int moveToStandardPhotos();
    int moveToPremiumPhotos();

    // Every order re-announces its prices (after a price update).
    void updateOrders();

public slots:
    // Empties every order.
    void removeAll();

signals:
    void pricesChanged();

private:
    // productPicturesMissing() (tooLarge false) or productPicturesTooLarge().
    QStringList productPicturesNotShown(bool tooLarge) const;
    ETOrderGroup();
    // The pay method an order way takes: the customer's choice where the
    // way permits it, else the way's preselected one.
    int wayPayMethod(int inputSource, int deliveryType) const;

    int m_payMethod = 3;
    // The pay method the customer chose in the wizard; -1 before.
    int m_chosenPayMethod = -1;
    int m_inputSource = 0;
    int m_deliveryType = 1;
    QList<ETOrder*> m_orders;
    QMap<int, ETOrderController*> m_controllers;
};
