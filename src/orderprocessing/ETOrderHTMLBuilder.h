// The order overview of an order CD: walks the lines of the run's orders (its
// order value), in key-account order, and makes one HTML row per line,
// gathered in batches of 25. It writes no file: the order CD carries no
// HTML overview; the order-CD generator asks it first.
#pragma once

#include "ETOrderValue.h"

#include <QObject>
#include <QString>

class ETOrderHTMLBuilder : public QObject
{
    Q_OBJECT

public:
    explicit ETOrderHTMLBuilder(ETOrderValue value);
    ~ETOrderHTMLBuilder() override;

    // The argument is not used. Always true.
    bool build(const QString& unused = QString());
    // The rows made by the last build() (all of them).
    int rowCount() const { return m_rows; }

    // XML escaping of the text.
    static QString escape(const QString& text);

private:
    ETOrderValue m_value;
    int m_rows = 0;
};
