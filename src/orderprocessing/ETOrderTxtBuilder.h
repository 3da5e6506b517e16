// Composes "order.txt", the plain-text order description that travels with
// the files of an order CD burnt here: who orders, how it is paid, the
// picture and DVD lines of the prepared jobs and the blocks of the product
// lines. All of it comes from the run's order value (customer, pay method,
// the run's orders and their lines), never from the cart or the customer
// record, which may change while the run goes on. An INI-like text of sections, lines ending in LF; the
// caller writes it (UTF-8, no byte-order mark).
//
// A value never breaks its line: control characters in a value (a line end
// typed into an address field, say) are written as a blank, so no value can
// start a section or key of its own.
#pragma once

#include "ETOrderValue.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class ETOrderTxtBuilder : public QObject
{
    Q_OBJECT

public:
    explicit ETOrderTxtBuilder(ETOrderValue value);
    ~ETOrderTxtBuilder() override;

    // The lines of the picture and DVD jobs; appended as they are.
    void appendProductLines(const QString& text);
    QString productLines() const { return m_productLines; }

    // The whole file: prolog, customer, payment, product head, photo index,
    // product lines, the lines of the value's orders, appendices.
    virtual QString buildAll(int masterKeyAccount, const QString& customerNumber, const QString& customerPrefix,
                             const QString& orderId);
    // [MAIN], without a blank line at its end.
    virtual QString buildProlog(int masterKeyAccount, const QString& customerNumber, const QString& customerPrefix,
                                const QString& orderId);
    virtual QString buildPayment();
    virtual QString buildCustomer();
    virtual QString buildOrderLines();
    virtual QString buildOrderLine(const ETOrderValue::Line& line);
    virtual QString buildAppendixA();
    virtual QString buildAppendixB();
    virtual QString buildPhotoIndex();
    virtual QString buildProductHead();

    // "key=value\n"; control characters of the value become blanks.
    static QString valueLine(const QString& key, const QString& value);
    static QString valueLine(const QString& key, int value);

    // Where DATETIME comes from (default: the current local time); tests
    // put a fixed clock in. An empty function restores the default.
    static void setClock(std::function<QDateTime()> clock);

private:
    ETOrderValue m_value;
    QString m_productLines;
};
