#include "ETCustomer.h"

#include "ETCustomerAccess.h"
#include "ETCustomerDescription.h"
#include "ETCountryRegistry.h"

namespace {

// The customer record as the lab requests see it.
class ETCustomerRecordAccess : public ETCustomerAccess
{
public:
    QString value(const QString& key) const override { return ETCustomer::instance()->value(key); }
    QString country() const override { return ETCustomer::instance()->country(); }
    QStringList accountFieldKeys() const override { return ETCustomerDescription::accountFieldKeys(); }
    QStringList addressLines() const override { return ETCustomer::instance()->addressLines(); }
};

} // namespace

ETCustomer* ETCustomer::instance()
{
    static ETCustomer* customer = new ETCustomer();
    return customer;
}

QString ETCustomer::value(const QString& key) const
{
    return m_values.value(key.toLower());
}

void ETCustomer::setValue(const QString& key, const QString& value)
{
    m_values.insert(key.toLower(), value);
}

QString ETCustomer::country() const
{
    return ETCountryRegistry::instance()->idOfName(value(QStringLiteral("country")));
}

QStringList ETCustomer::addressLines() const
{
    const auto joined = [this](std::initializer_list<const char*> keys) {
        QStringList parts;
        for (const char* key : keys) {
            const QString part = value(QString::fromLatin1(key)).trimmed();
            if (!part.isEmpty())
                parts << part;
        }
        return parts.join(QLatin1Char(' '));
    };
    QStringList lines{value(QStringLiteral("company_name")).trimmed(), joined({"salutation", "title", "firstname", "lastname"}),
                      value(QStringLiteral("street")).trimmed(), joined({"zip", "city"}),
                      value(QStringLiteral("country")).trimmed()};
    lines.removeAll(QString());
    return lines;
}

void ETCustomer::installAccess()
{
    static ETCustomerRecordAccess access;
    ETCustomerAccess::install(&access);
}
