// The confirmation shown when an order went through: for every order that
// took part its order number, its products with their amounts and its money
// values, then the billing or pick-up address (and the delivery address of
// a parcel sent elsewhere), the date and a thank-you line, as one rich-text
// table. Every inserted value is HTML-escaped, so that product names,
// addresses and numbers show as text. Before the order is placed, the
// builder of one order gives that order's summary table.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class ETOrder;

class ETOrderRichTextBuilder : public QObject
{
    Q_OBJECT

public:
    // The confirmation covers the whole cart; the order is the one whose
    // summary table is asked for.
    explicit ETOrderRichTextBuilder(ETOrder* order = nullptr);
    ~ETOrderRichTextBuilder() override;

    // The complete "<qt>" document, with the order numbers the lab gave in
    // the run, by key account.
    virtual QString confirmationText(const QMap<int, QString>& orderNumbers);
    // The rows of the order's price table as the cart page shows it, without
    // links; empty without an order or lines.
    virtual QString orderTable();

private:
    QString productRows(ETOrder* order) const;
    QString valueRows(ETOrder* order) const;
    QString addressRow() const;
    QString thankYouRow() const;
    static QString priceRow(const QString& label, int cents);

    ETOrder* m_order;
};
