#pragma once

#include <QDomElement>
#include <QString>

// One currency of "currencies.xml": names, symbol (may be an HTML entity),
// ISO code, decimal separator and where the symbol stands. A default-made
// record is the built-in Euro.
class ETCurrencyData
{
public:
    ETCurrencyData();
    // Reads a currency element: the children "short", "long", "name",
    // "symbol", "decimalsep", "symbolinfront" and the attribute "isocode".
    explicit ETCurrencyData(const QDomElement& element);

    QString shortName() const { return m_shortName; }
    QString longName() const { return m_longName; }
    QString name() const { return m_name; }
    QString symbol() const { return m_symbol; }
    QString isoCode() const { return m_isoCode; }
    bool symbolInFront() const { return m_symbolInFront; }

    // The separator; "," when the file gives none.
    QString decimalSeparator() const;
    // The symbol, or the short name when the file gives no symbol.
    QString displaySymbol() const;
    // "&euro;" for EUR, "&pound;" for GBP, else displaySymbol().
    QString htmlSymbol() const;
    // The amount without symbol: sign, whole units, separator, two digits.
    // With convert, the cents are first multiplied by the ordering details'
    // conversion factor (truncated toward zero).
    QString format(int cents, bool convert) const;

private:
    void fixShortName();

    QString m_shortName;
    QString m_longName;
    QString m_name;
    QString m_symbol;
    QString m_isoCode;
    QString m_decimalSeparator;
    bool m_symbolInFront = false;
};
