#pragma once

#include <QDomElement>
#include <QRegularExpression>
#include <QSet>
#include <QString>

class ETProductAbstract;

// Turns one article element of a price list into a catalogue product of
// the right class: transfer elements into plain ETProductAbstract, content
// ("printfun" with a "product_class") into ETProductContent, articles
// without "printfun" and the print-fun types sold as plain products into
// ETProduct, book codes into ETProductFotoBook, calendar codes into
// ETProductCalendar, "WXE1" of the premium-photo key account into the DVD
// slideshow and "WXF1" into the memory game.
class ETProductFactory
{
public:
    static ETProductFactory* instance();

    ETProductFactory(const ETProductFactory&) = delete;
    ETProductFactory& operator=(const ETProductFactory&) = delete;

    // A new product owned by the caller; null (after the warning "Unknown
    // print fun product: <type>") for a print-fun type of no known kind.
    ETProductAbstract* create(int keyAccount, const QDomElement& element) const;
    // The product reads its article record again; its class stays.
    void reload(ETProductAbstract* product, const QDomElement& element) const;

private:
    ETProductFactory();

    QSet<QString> m_plainCodes;
    QRegularExpression m_calendarPattern;
    QRegularExpression m_bookPattern;
};
