#pragma once

#include "ETProductPrintFun.h"
#include "ETProductType.h"

// A photo book of one product type and base page count.
class ETProductFotoBook : public ETProductPrintFun
{
public:
    // The type comes from the print-fun type ("BKQ<n>" or "BKQ<n>_<pages>");
    // codes of older books (BKQ1 to BKQ5) map to their current types.
    ETProductFotoBook(int keyAccount, const QDomElement& element);
    ~ETProductFotoBook() override;

    // "%1 für %4 Seiten, weitere %2 Seiten je %3": the price, and what the
    // further pages of the next bigger book of the type cost.
    virtual QString pagePriceText() const;

    // The base page count of the price list.
    int pages() const { return m_pages; }
    // The pages including the cover: pages() + 2, or pages() alone for the
    // books whose order type begins with "BKQ9" or "BKQ5".
    int pageCount() const;
    bool hasType(const ETProductType& type) const { return type == m_type; }
    ETProductType type() const { return m_type; }

private:
    int m_pages = 0;
    ETProductType m_type;
};
