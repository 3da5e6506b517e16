#include "ETOrderAccess.h"

#include "ETAPMBill.h"
#include "ETInstalledService.h"

namespace {

class ETOrderAccessNone : public ETOrderAccess
{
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

int ETOrderAccess::keyAccount(const ETOrder*) const
{
    return 0;
}

QString ETOrderAccess::title(const ETOrder*) const
{
    return QString();
}

void ETOrderAccess::announcePrices(ETOrder*)
{
}

bool ETOrderAccess::couponIsValid(const ETOrder*) const
{
    return false;
}

QString ETOrderAccess::couponCode(const ETOrder*) const
{
    return QString();
}

QString ETOrderAccess::couponCampaign(const ETOrder*) const
{
    return QString();
}

QList<int> ETOrderAccess::lineAmounts(const ETOrder*) const
{
    return {};
}

void ETOrderAccess::writeLine(ETOrder*, int, QDomDocument&, QDomNode&, int, ETAPMBill*)
{
}

std::unique_ptr<ETAPMBill> ETOrderAccess::bill(ETOrder*)
{
    return std::make_unique<ETAPMBill>();
}

QString ETOrderAccess::exportLogin(const ETOrder*) const
{
    return QString();
}

QString ETOrderAccess::exportSessionId(const ETOrder*) const
{
    return QString();
}

int ETOrderAccess::payMethod() const
{
    return 0;
}

int ETOrderAccess::inputSource() const
{
    return 0;
}

int ETOrderAccess::deliveryType() const
{
    return 0;
}

bool ETOrderAccess::needsShippingAddress() const
{
    return false;
}

void ETOrderAccess::applyCoupon(const QDomNode&, const QString&)
{
}
