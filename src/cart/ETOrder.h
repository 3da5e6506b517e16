// A cart order: the lines (ETOrderItem) of one key account, which it makes
// and owns. Its id is 200000 plus the key-account number; whether it copies
// its pictures to the online album is written as "archive" into the order
// XML of its items. A line is accepted only when its product carries
// exactly the order's product-type flag.
#pragma once

#include "ETCoupon.h"
#include "ETItemContainer.h"

#include "ETImageList.h"
#include "ETOrderableItemList.h"
#include "ETOrderValue.h"

#include <QMap>

class ETOrderItem;
class ETOrderableItem;
class ETProductAbstract;

class ETOrder : public ETItemContainer
{
    Q_OBJECT

public:
    explicit ETOrder(int keyAccount, QObject* parent = nullptr);
    ~ETOrder() override;

    int keyAccount() const { return m_keyAccount; }
    // The retail-partner choice of a generic edition moves the order to the
    // partner's key account.
    void setKeyAccount(int keyAccount) { m_keyAccount = keyAccount; }
    // Whether the pictures are copied to the customer's online album.
    bool copyToWebAlbum() const { return m_copyToWebAlbum; }
    // The paper of the prints (1 until chosen).
    int paperType() const { return m_paperType; }
    // The caption of the index print; "Bestellung vom <date>" by default.
    QString subjectOfFotoIndex() const { return m_subjectOfFotoIndex; }

    // While off, changes of the list and of the prices are not announced;
    // switching it (on or off) announces the prices once when on.
    void setUpdatesEnabled(bool on);
    bool updatesEnabled() const { return m_announce; }

    // Announces the change (itemChanged(this), then the prices) when
    // updates are on.
    void containerChanged() override;
    // Cart lines whose product carries exactly the order's product-type
    // flag, each line once.
    bool acceptsItem(ETAbstractItem* item, ETAbstractItem* before) override;

    using ETItemContainer::remove;

    // The product-type flag of the order's key account.
    int keyAccountProductType() const;
    int productType() const { return keyAccountProductType(); }
    // Whether the flag shares a bit with the mask.
    bool hasProductType(int mask) const { return (productType() & mask) != 0; }
    bool isStandardPhotos() const { return hasProductType(128); }
    // Premium photos, posters or standard photos.
    bool isPhotoOrder() const { return hasProductType(161); }
    // Whether the order takes part in the order being placed.
    bool isIncluded() const { return m_included; }
    void setIncluded(bool included) { m_included = included; }
    // The coupon redeemed on this order (invalid when none).
    const ETCoupon& coupon() const { return m_coupon; }
    // Each product of the order's lines with the summed amount; a photo
    // product adds its supplements and content charges times its amount.
    QMap<ETProductAbstract*, int> amountsPerProduct();
    // The lines, in order.
    QList<ETOrderItem*> orderItems() const;
    // The order as a run prepares and sends it, taken on the GUI thread
    // when the run starts: each line with what its preparation needs (a
    // product line makes its job now), the caption, coupon, paper and what
    // the bill is priced from.
    ETOrderValue::Order takeValue();
    // The item of every line, in line order (an item ordered twice twice).
    ETOrderableItemList orderableItems() const;
    // The amounts of all lines.
    int totalAmount() const;
    // Some line's product is no longer sold.
    bool hasUnavailableProducts() const;
    // The pictures the lines' items use, in line order.
    ETImageList images() const;
    // Makes a line and inserts it at index (appended for -1 or past the
    // end); null, with nothing added, for a null product or a refused line.
    // The item's order count goes up.
    ETOrderItem* addItem(ETOrderableItem* item, ETProductAbstract* product, int amount, int index = -1);
    // Gives a line of the order another item (an edited picture): the
    // order count moves from the old item to the new one.
    void replaceLineItem(ETOrderItem* line, ETOrderableItem* item);
    // The first line of a picture DVD; null when there is none.
    ETOrderItem* dvdOrderItem() const;
    // The positions and the total (never below 0) of the order's bill under
    // the cart's order way.
    int positionsTotal();
    int total();
    // Where the cart page shows the order: the weight of its product group,
    // 100 more when it holds lines.
    int sortValue() const;
    // Some line's product has a format narrower or lower than 131 mm;
    // accessories, photo products ("[ACCESSOIRE]", "[PHOTOPRODUCT]") and
    // products without a format are not looked at.
    bool hasSmallFormat() const;
    // How many cart lines order an item (a picture): every line that an
    // order makes counts until it is removed.
    static int orderCount(const ETOrderableItem* item);
    // The cart takes over an item made only for its lines (a product put
    // into the cart, a line of a restored cart): it is deleted once the
    // last line that orders it is gone, or at once when none does.
    static void adoptItem(ETOrderableItem* item);

    void setCoupon(const ETCoupon& coupon) { m_coupon = coupon; }
    // Copies a valid coupon.
    void setCoupon(const ETCoupon* coupon);
    void clearCoupon() { m_coupon = ETCoupon(); }

public slots:
    // Announces the prices when updates are on.
    void internalUpdate();
    // Remove lines: the item's order count goes down, and the lines the
    // order made are deleted.
    void removeAll() override;
    bool remove(ETAbstractItem* item, bool emitSignal) override;
    void setCopyToWebAlbum(bool doit) { m_copyToWebAlbum = doit; }
    void setPaperType(int type) { m_paperType = type; }
    void setSubjectOfFotoIndex(const QString& subject) { m_subjectOfFotoIndex = subject; }

signals:
    void pricesChanged();
    void orderItemChanged(ETOrderItem* line);

private:
    // Releases what the line holds before it leaves the order.
    void releaseLine(ETAbstractItem* item);
    // Deletes the line when the order made it.
    void deleteOwnedLine(ETAbstractItem* item);

    int m_keyAccount;
    bool m_included = false;
    bool m_copyToWebAlbum = false;
    int m_paperType = 1;
    QString m_subjectOfFotoIndex;
    bool m_announce = true;
    ETCoupon m_coupon;
};
