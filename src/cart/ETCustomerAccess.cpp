/*
 * Lets callers read the customer record before one is installed, by answering with empty strings
 * and lists. The fallback supplies the three methods that are pure virtual; the two address lists
 * have bodies in the base class, so a record without addresses need not override them.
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

ETCustomerAccess* ETCustomerAccess::instance()
{
    return ETCustomerAccessService::instance();
}

void ETCustomerAccess::install(ETCustomerAccess* access)
{
    ETCustomerAccessService::install(access);
}
