/*
 * Supplies the defaults behind the customer record interface, so that callers get an answer even
 * before a record is installed. instance() and install() both go through the same
 * ETInstalledService, which is given the empty class below as its fallback. A record must
 * implement the three pure virtual methods; the others return nothing, 0 or leave their argument
 * untouched unless it overrides them.
 */
#include "ETCustomerAccess.h"

#include "ETInstalledService.h"

namespace {

class ETCustomerAccessNone : public ETCustomerAccess
{
public:
    QString value(const QString&) const override { return QString(); }
    QString country() const override { return QString(); }
    QStringList accountFieldKeys() const override { return {}; }
};

using ETCustomerAccessService = ETInstalledService<ETCustomerAccess, ETCustomerAccessNone>;

} // namespace

ETCustomerAccess::~ETCustomerAccess() = default;

QStringList ETCustomerAccess::addressLines() const
{
    return {};
}

QStringList ETCustomerAccess::storeAddressLines() const
{
    return {};
}

QStringList ETCustomerAccess::shippingAddressLines() const
{
    return {};
}

ETCustomerAccess* ETCustomerAccess::instance()
{
    return ETCustomerAccessService::instance();
}

void ETCustomerAccess::install(ETCustomerAccess* access)
{
    ETCustomerAccessService::install(access);
}

int ETCustomerAccess::shippingAddressMode() const
{
    return 0;
}

// Adds no attribute to the element; a record with shipping fields overrides this.
void ETCustomerAccess::writeShippingAttributes(QDomElement&) const
{
}

void ETCustomerAccess::readUserInfo(const QDomNode&)
{
}

void ETCustomerAccess::readAddressInfo(const QDomNode&)
{
}

void ETCustomerAccess::replaceStores(const QList<Store>&)
{
}

int ETCustomerAccess::selectedStoreId() const
{
    return 0;
}
