#include "ETOrderHTMLBuilder.h"

#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETXMLBuilder.h"

#include <QStringList>

namespace {
constexpr int kOrderHtmlBatch = 25;
}

ETOrderHTMLBuilder::ETOrderHTMLBuilder() = default;

ETOrderHTMLBuilder::~ETOrderHTMLBuilder() = default;

bool ETOrderHTMLBuilder::build(const QString&)
{
    m_rows = 0;
    QStringList batch;
    ETOrderGroup* cart = ETOrderGroup::instance();
    for (int keyAccount : ETKeyAccountManager::instance()->keyAccountNumbers()) {
        ETOrder* order = cart->orderForKeyAccount(keyAccount);
        if (!order)
            continue;
        for (ETOrderItem* line : order->orderItems()) {
            batch << line->htmlRow(m_rows + 1);
            ++m_rows;
            if (batch.size() == kOrderHtmlBatch)
                batch.clear();
        }
    }
    return true;
}

QString ETOrderHTMLBuilder::escape(const QString& text)
{
    return ETXMLBuilder::escape(text);
}
