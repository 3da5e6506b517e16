/*
 * Takes the key accounts in the manager's sequence and, within each, the value's orders in theirs;
 * an order whose account the manager does not list gives no rows.
 */
#include "ETOrderHTMLBuilder.h"

#include "ETKeyAccountManager.h"
#include "ETXMLBuilder.h"

#include <QStringList>

#include <utility>

namespace {
constexpr int kOrderHtmlBatch = 25;
}

ETOrderHTMLBuilder::ETOrderHTMLBuilder(ETOrderValue value) : m_value(std::move(value))
{
}

ETOrderHTMLBuilder::~ETOrderHTMLBuilder() = default;

bool ETOrderHTMLBuilder::build(const QString&)
{
    m_rows = 0;
    QStringList batch;
    for (int keyAccount : ETKeyAccountManager::instance()->keyAccountNumbers()) {
        for (const ETOrderValue::Order& order : std::as_const(m_value.orders)) {
            if (order.keyAccount != keyAccount)
                continue;
            for (const ETOrderValue::Line& line : order.lines) {
                // Numbers run on from 1 across orders and accounts: two orders of two lines each
                // give rows 1 to 4.
                batch << line.htmlRow(m_rows + 1);
                ++m_rows;
                if (batch.size() == kOrderHtmlBatch)
                    batch.clear();
            }
        }
    }
    return true;
}

QString ETOrderHTMLBuilder::escape(const QString& text)
{
    return ETXMLBuilder::escape(text);
}
