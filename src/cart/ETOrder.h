// A cart order: the lines (ETOrderItem) of one key account. Its id is
// 200000 plus the key-account number; its archive number (0 when created)
// is written as "archive" into the order XML of its items.
#pragma once

#include "ETCoupon.h"
#include "ETItemContainer.h"

#include <QMap>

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
    int archive() const { return m_archive; }
    void setArchive(int archive) { m_archive = archive; }

    // While off, changes of the list are not announced.
    void setAnnouncementsEnabled(bool on) { m_announce = on; }
    bool announcementsEnabled() const { return m_announce; }

    // Announces the change (itemChanged(this)) when announcements are on.
    void containerChanged() override;
    // Cart lines whose product belongs to this order's key account, each
    // line once.
    bool acceptsItem(ETAbstractItem* item, ETAbstractItem* before) override;

    // The product-type flag of the order's key account.
    int keyAccountProductType() const;
    // The coupon redeemed on this order (invalid when none).
    const ETCoupon& coupon() const { return m_coupon; }
    void setCoupon(const ETCoupon& coupon) { m_coupon = coupon; }
    // Each product of the order's lines with the summed quantity.
    QMap<ETProductAbstract*, int> amountsPerProduct();

private:
    int m_keyAccount;
    int m_archive = 0;
    bool m_announce = true;
    ETCoupon m_coupon;
};
