/*
 * Works out a book's type and page count from its price-list element and builds the price text
 * shown for it. The constructor settles both values in order: the "pages" attribute, then the
 * mapping of older codes, then the count inside the code. pagePriceText() compares the book with
 * the next bigger one that the registry finds for the same type.
 */
#include "ETProductFotoBook.h"

#include "ETCurrencyConfig.h"
#include "ETProductRegistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>

ETProductFotoBook::ETProductFotoBook(int keyAccount, const QDomElement& element)
    : ETProductPrintFun(keyAccount, element)
    , m_pages(printFunElement(element).attribute(QStringLiteral("pages"), QStringLiteral("0")).toInt(nullptr, 10))
    , m_type(printFunType())
{
    static const QRegularExpression bookCode(QRegularExpression::anchoredPattern(QStringLiteral("BKQ(\\d+)(?:_(\\d+))?")));
    const QRegularExpressionMatch match = bookCode.match(printFunType());
    // A code with another suffix, such as "BKQ10x", leaves the type and the "pages" value as they
    // were read.
    if (!match.hasMatch()) {
        qWarning().noquote() << QStringLiteral("Konnte Album nicht richtig auseinandernehmen: ") + printFunType();
        return;
    }
    if (m_type.id() == 0) {
        // Codes the product-code table no longer lists.
        switch (match.captured(1).toInt(nullptr, 10)) {
        case 1:
        case 2: m_type = ETProductType(6); break;
        case 3: m_type = ETProductType(7); break;
        case 4: m_type = ETProductType(8); break;
        case 5:
            m_type = ETProductType(9);
            // Replaces the attribute's value and, being non-zero, also keeps the count in the code
            // from being used below.
            m_pages = 36;
            break;
        default: break;
        }
    }
    // "BKQ<n>_<pages>" carries its page count.
    if (m_pages == 0 && !match.captured(2).isEmpty())
        m_pages = match.captured(2).toInt(nullptr, 10);
}

ETProductFotoBook::~ETProductFotoBook() = default;

int ETProductFotoBook::pageCount() const
{
    const QString orderType = orderTxtValue(QStringLiteral("TYPE"));
    // A prefix test, so "BKQ9_36" counts as well.
    if (orderType.startsWith(QLatin1String("BKQ9")) || orderType.startsWith(QLatin1String("BKQ5")))
        return m_pages;
    return m_pages + 2;
}

QString ETProductFotoBook::pagePriceText() const
{
    // The book's price over every order way, as in the price texts of the
    // catalogue: a price for the key of no order way does not exist.
    const int ownPrice = maxPrice(0);
    ETCurrencyConfig* currencies = ETCurrencyConfig::instance();
    const QString ownText = currencies->formatPrice(ownPrice, false, false);
    const ETProductFotoBook* next = ETProductRegistry::instance()->fotoBookProduct(m_type, pageCount() + 1);
    if (!next)
        return ownText;
    // The difference is the price of the whole step, not of one page. Books of 24 and 32 base
    // pages priced 1995 and 2495 give page counts 26 and 34, so the text names 24 pages and 8
    // further pages for 500.
    const int nextPrice = next->maxPrice(0);
    return QCoreApplication::translate("ETProductFotoBook", "%1 für %4 Seiten, weitere %2 Seiten je %3")
        .arg(ownText, QString::number(next->pageCount() - pageCount()),
             currencies->formatPrice(nextPrice - ownPrice, false, false), QString::number(pageCount() - 2));
}
