/*
 * Builds the order description as one string, section by section, from the order value taken at
 * construction and from the program's configuration. buildAll() fixes the sequence of the
 * sections, and the other build methods each return their own piece without changing the builder.
 * Keys and their values go through valueLine(), which keeps each pair on one line, while the job
 * lines and the blocks of the order lines are put in as they come. Job lines have to be handed
 * over with appendProductLines() before buildAll() is called. The clock behind DATETIME is shared
 * by all builders of the process and guarded by a mutex.
 */
#include "ETOrderTxtBuilder.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETVersionConfig.h"

#include <QCoreApplication>

#include <mutex>
#include <utility>

namespace {

struct OrderTxtClock
{
    std::mutex mutex;
    std::function<QDateTime()> clock;
};

OrderTxtClock& orderTxtClock()
{
    static OrderTxtClock c;
    return c;
}

QDateTime orderTxtNow()
{
    // Copied under the lock and called after it is released, so a clock that calls setClock() does
    // not deadlock.
    std::function<QDateTime()> clock;
    {
        std::scoped_lock lock(orderTxtClock().mutex);
        clock = orderTxtClock().clock;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

// The customer fields of [CUSTOMER]: key, field, left out when empty.
struct OrderTxtCustomerField
{
    const char* key;
    const char* field;
    bool optional;
};

// The sequence of the rows is the sequence of the lines in the file.
constexpr OrderTxtCustomerField kOrderTxtCustomerFields[] = {
    {"TITLE", "title", true},
    {"SALUTATION", "salutation", true},
    {"NAME", "lastname", false},
    {"FIRSTNAME", "firstname", false},
    {"PHONE", "phone", true},
    {"FAX", "fax", true},
    {"EMAIL", "email", true},
    {"STREET", "street", false},
    {"ZIP", "zip", false},
    {"CITYPART", "city_part", true},
    {"CITY", "city", false},
    {"STATEPROVINCE", "state_province", true},
    {"COUNTRY", "country", false},
};

// Without an AM/PM mark hh counts 0 to 23, and MM is the month while mm is the minute: 5 March
// 2024, 14:07:09 gives 20240305140709.
const QString kOrderTxtDateFormat = QStringLiteral("yyyyMMddhhmmss");

} // namespace

ETOrderTxtBuilder::ETOrderTxtBuilder(ETOrderValue value) : m_value(std::move(value))
{
}

ETOrderTxtBuilder::~ETOrderTxtBuilder() = default;

void ETOrderTxtBuilder::setClock(std::function<QDateTime()> clock)
{
    std::scoped_lock lock(orderTxtClock().mutex);
    orderTxtClock().clock = std::move(clock);
}

void ETOrderTxtBuilder::appendProductLines(const QString& text)
{
    // Adds to what is there, so several calls join up in call order. buildAll() does not clear the
    // text, and a second buildAll() writes it again.
    m_productLines += text;
}

QString ETOrderTxtBuilder::valueLine(const QString& key, const QString& value)
{
    QString clean = value;
    for (QChar& c : clean) {
        // The Unicode line and paragraph separators are not in the control category, so they are
        // named one by one. Each character becomes one blank: a CR LF pair inside a value leaves
        // two.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // The arg() with several arguments fills all places in one pass, so a "%2" typed into a value
    // stays as it is; chained arg() calls would replace it.
    return QStringLiteral("%1=%2%3").arg(key, clean, QStringLiteral("\n"));
}

QString ETOrderTxtBuilder::valueLine(const QString& key, int value)
{
    return valueLine(key, QString::number(value));
}

QString ETOrderTxtBuilder::buildAll(int masterKeyAccount, const QString& customerNumber,
                                    const QString& customerPrefix, const QString& orderId)
{
    QString text = buildProlog(masterKeyAccount, customerNumber, customerPrefix, orderId);
    text += buildCustomer();
    text += buildPayment();
    text += buildProductHead();
    text += buildPhotoIndex();
    // These lines stand before the blocks of the order lines and after the [PHOTOINDEX] section,
    // when there is one.
    text += m_productLines;
    text += buildOrderLines();
    text += buildAppendixA();
    text += buildAppendixB();

    logInfo(QStringLiteral("ETOrderTxtBuilder::buildAll(%1,%2,%3,%4)")
                .arg(QString::number(masterKeyAccount), customerNumber, customerPrefix, orderId));
    for (const QString& line : text.split(QLatin1Char('\n')))
        logInfo(line);
    return text;
}

QString ETOrderTxtBuilder::buildProlog(int masterKeyAccount, const QString& customerNumber,
                                       const QString& customerPrefix, const QString& orderId)
{
    ETApplicationConfig* application = ETApplicationConfig::instance();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    ETVersionConfig* version = ETVersionConfig::instance();
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();

    QString affiliate = application->affiliateID();
    // An ID of any other length is dropped, but its key is still written: 63 characters are logged
    // and give "AFFILIATEID=". An empty one passes without a log entry.
    if (!affiliate.isEmpty() && affiliate.size() != 64) {
        logInfo(QStringLiteral("ETOrderTxtBuilder::buildProlog(%1,%2,%3,%4) AFFILIATEID Length!=64 affiliateID=%5 "
                               "resetting to empty String")
                    .arg(QString::number(masterKeyAccount), customerNumber, customerPrefix, orderId, affiliate));
        affiliate.clear();
    }

    // KEYACCOUNTID: the one order's key account, else the master's.
    const int master = accounts->masterKeyAccount();
    const int keyAccount = m_value.orders.size() == 1 ? m_value.orders.first().keyAccount : master;

    QString text = QStringLiteral("[MAIN]\n");
    text += valueLine(QStringLiteral("OTXTVERSION"), QStringLiteral("4.0.61"));
    text += valueLine(QStringLiteral("CHARACTERSET"), QStringLiteral("2"));
    text += valueLine(QStringLiteral("CUSTOMERID"), customerPrefix + customerNumber);
    text += valueLine(QStringLiteral("SOFTWAREID"),
                      QStringLiteral("%1.%2-%3")
                          .arg(application->clientID(), version->versionDirectoryName(), version->buildDateString()));
    text += valueLine(QStringLiteral("LANGUAGE"), application->language().toLower());
    text += valueLine(QStringLiteral("ORDERID"), orderId);
    text += valueLine(QStringLiteral("DATETIME"), orderTxtNow().toString(kOrderTxtDateFormat));
    text += valueLine(QStringLiteral("IP"), QString());
    text += valueLine(QStringLiteral("SOFTWARESOURCE"), general->softwareSource());
    text += valueLine(QStringLiteral("DISTRIBUTIONCHANNEL"), general->distributionChannel());
    text += valueLine(QStringLiteral("AFFILIATEID"), affiliate);
    text += valueLine(QStringLiteral("SOFTWARENAME"), application->programName());
    text += valueLine(QStringLiteral("INSTALLDATE"), general->dateOfFirstInstallation().toString(Qt::ISODate));
    text += valueLine(QStringLiteral("LASTUPDATE"), general->dateOfLastUpdate().toString(Qt::ISODate));
    // An argument of 0 falls back to the manager's master account. The argument has no effect on
    // KEYACCOUNTID: with 9 passed, 7 as the manager's master and two orders, the lines are
    // MASTERKEYACCID=9 and KEYACCOUNTID=7.
    text += valueLine(QStringLiteral("MASTERKEYACCID"), masterKeyAccount != 0 ? masterKeyAccount : master);
    text += valueLine(QStringLiteral("KEYACCOUNTID"), keyAccount);
    return text;
}

QString ETOrderTxtBuilder::buildCustomer()
{
    const ETOrderValue::Customer& customer = m_value.customer;
    QString text = QStringLiteral("[CUSTOMER]\n(CUSTOMERA)\n");
    text += valueLine(QStringLiteral("DELIVERY"), 10);
    for (const OrderTxtCustomerField& field : kOrderTxtCustomerFields) {
        const QString value = customer.fields.value(QLatin1String(field.field));
        // Only optional fields vanish: with fax and zip both empty there is no FAX line, but there
        // is a "ZIP=" line.
        if (field.optional && value.isEmpty())
            continue;
        text += valueLine(QLatin1String(field.key), value);
    }
    const QString isoCountry = customer.isoCountry;
    if (!isoCountry.isEmpty())
        text += valueLine(QStringLiteral("ISOCOUNTRY"), isoCountry);
    // Unlike ISOCOUNTRY, this key is written even when its value is empty.
    text += valueLine(QStringLiteral("COMPANYNAME"), customer.fields.value(QStringLiteral("company_name")));
    text += QLatin1Char('\n');
    return text;
}

QString ETOrderTxtBuilder::buildPayment()
{
    QString text = QStringLiteral("[PAYMENT]\n");
    text += valueLine(QStringLiteral("METHOD"), QStringLiteral("0"));
    text += valueLine(QStringLiteral("STATUS"), QStringLiteral("00"));
    // simplified() trims the ends and folds inner white space, so "  AB  12 " becomes "AB 12", and
    // a voucher of blanks only writes no (VOUCHER) part.
    const QString coupon = m_value.customer.voucher.simplified();
    if (!coupon.isEmpty()) {
        text += QStringLiteral("(VOUCHER)\n");
        text += valueLine(QStringLiteral("VOUCHERID"), coupon);
    }
    text += QLatin1Char('\n');
    return text;
}

QString ETOrderTxtBuilder::buildProductHead()
{
    QString text = QStringLiteral("[PRODUCT]\n[CUSTSHIP]\n");
    // This METHOD belongs to [CUSTSHIP] and depends on the pay method; the key of the same name in
    // [PAYMENT] is fixed.
    text += valueLine(QStringLiteral("METHOD"), m_value.payMethod == 0 ? 3 : 0);
    //: Diese Zeichenkette erscheint auf der Rechnung!
    text += valueLine(QStringLiteral("TRANSFERDESCRIPTION"), tr("Bearbeitungspauschale"));
    return text;
}

QString ETOrderTxtBuilder::buildPhotoIndex()
{
    // Points into m_value.orders, so that list must not change while it is in use.
    const ETOrderValue::Order* premium = nullptr;
    for (const ETOrderValue::Order& order : std::as_const(m_value.orders)) {
        // A bit test: an order that has other product types besides still matches. The first match
        // decides alone; if it has no small format, later orders are not looked at and the section
        // is left out.
        if (order.productTypes & ETKeyAccountManager::PremiumPhotos) {
            premium = &order;
            break;
        }
    }
    if (!premium || !premium->smallFormat)
        return QString();
    QString text = QStringLiteral("\n[PHOTOINDEX]\n");
    text += valueLine(QStringLiteral("SUBJECTLINE"), premium->title);
    text += QLatin1Char('\n');
    return text;
}

QString ETOrderTxtBuilder::buildOrderLines()
{
    // The run's orders, in the order of the key accounts.
    QString text;
    // The accounts lead, and orders of one account keep their sequence: accounts 2, 1 and orders
    // A(1), B(2), C(1) give B, A, C. An order whose account is not listed is left out.
    for (int keyAccount : ETKeyAccountManager::instance()->keyAccountNumbers()) {
        for (const ETOrderValue::Order& order : std::as_const(m_value.orders)) {
            if (order.keyAccount != keyAccount)
                continue;
            for (const ETOrderValue::Line& line : order.lines)
                text += buildOrderLine(line);
        }
    }
    // Written even when no order line gave any text.
    text += QLatin1Char('\n');
    return text;
}

QString ETOrderTxtBuilder::buildOrderLine(const ETOrderValue::Line& line)
{
    // A line with amount 0 is skipped before its text is asked for.
    if (line.amount == 0)
        return QString();
    const QString block = line.orderText();
    if (block.isEmpty())
        return QString();
    // The leading line feed sets a blank line before the block when the text so far ends in a line
    // feed.
    return QLatin1Char('\n') + block + QLatin1Char('\n');
}

// Adds nothing here, but buildAll() calls it through the virtual table, so a subclass can put text
// behind the order lines.
QString ETOrderTxtBuilder::buildAppendixA()
{
    return QString();
}

// The same hook for the very end of the text, after appendix A.
QString ETOrderTxtBuilder::buildAppendixB()
{
    return QString();
}
