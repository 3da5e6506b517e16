#include "ETOrderAccess.h"

#include "ETAPMBill.h"
#include "ETInstalledService.h"

namespace {

class ETOrderAccessNone : public ETOrderAccess
{
public:
    int keyAccount(const ETOrder*) const override { return 0; }
    QString title(const ETOrder*) const override { return QString(); }
    void announcePrices(ETOrder*) override {}
    bool couponIsValid(const ETOrder*) const override { return false; }
    QString couponCode(const ETOrder*) const override { return QString(); }
    QString couponCampaign(const ETOrder*) const override { return QString(); }
    QList<int> lineAmounts(const ETOrder*) const override { return {}; }
    void writeLine(ETOrder*, int, QDomDocument&, QDomNode&, int, ETAPMBill*) override {}
    std::unique_ptr<ETAPMBill> bill(ETOrder*) override { return std::make_unique<ETAPMBill>(); }
    QString exportLogin(const ETOrder*) const override { return QString(); }
    QString exportSessionId(const ETOrder*) const override { return QString(); }
    int payMethod() const override { return 0; }
    int inputSource() const override { return 0; }
    int deliveryType() const override { return 0; }
    bool needsShippingAddress() const override { return false; }
    void applyCoupon(const QDomNode&, const QString&) override {}
};

using ETOrderAccessService = ETInstalledService<ETOrderAccess, ETOrderAccessNone>;

} // namespace

ETOrderAccess::~ETOrderAccess() = default;

ETOrderAccess* ETOrderAccess::instance()
{
    return ETOrderAccessService::instance();
}

void ETOrderAccess::install(ETOrderAccess* access)
{
    ETOrderAccessService::install(access);
}
