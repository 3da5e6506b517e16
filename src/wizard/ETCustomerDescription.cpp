#include "ETCustomerDescription.h"

QStringList ETCustomerDescription::accountFieldKeys()
{
    return {QStringLiteral("email"),        QStringLiteral("password"),      QStringLiteral("securityQ"),
            QStringLiteral("securityA"),    QStringLiteral("salutation"),    QStringLiteral("title"),
            QStringLiteral("firstname"),    QStringLiteral("lastname"),      QStringLiteral("street"),
            QStringLiteral("zip"),          QStringLiteral("city"),          QStringLiteral("city_part"),
            QStringLiteral("country"),      QStringLiteral("phone"),         QStringLiteral("cellularphone"),
            QStringLiteral("company_name"), QStringLiteral("state_province"), QStringLiteral("accept_news_letter"),
            QStringLiteral("contact_email"), QStringLiteral("loyalty_id"),   QStringLiteral("loyalty_type"),
            QStringLiteral("locr_enable")};
}
