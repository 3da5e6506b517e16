/*
 * Keeps a map from product id to side and tab and turns a click or a direct raiseProduct() call
 * into a signal with that position. Ids must be registered before connectButton() is called, since
 * it binds only a known one.
 */
#include "ETStartScreenController.h"

#include "ETApplicationControl.h"

#include <QAbstractButton>

ETStartScreenController* ETStartScreenController::instance()
{
    static ETStartScreenController* controller = new ETStartScreenController();
    return controller;
}

ETStartScreenController::ETStartScreenController()
    : QObject(nullptr)
{
    connect(&m_clickMapper, &QSignalMapper::mappedString, this, &ETStartScreenController::raiseProduct);
}

void ETStartScreenController::addProduct(const QString& id, int sidePos, int tabPos)
{
    m_products.insert(id, qMakePair(sidePos, tabPos));
}

bool ETStartScreenController::hasProduct(const QString& id) const
{
    return m_products.contains(id);
}

QPair<int, int> ETStartScreenController::productPosition(const QString& id) const
{
    return m_products.value(id, qMakePair(-1, -1));
}

void ETStartScreenController::clearProducts()
{
    m_products.clear();
}

QString ETStartScreenController::firstKnownProduct(const QString& ids) const
{
    const QStringList pieces = ids.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& id : pieces) {
        if (m_products.contains(id))
            return id;
    }
    return QString();
}

bool ETStartScreenController::connectButton(QAbstractButton* button, const QString& ids)
{
    const QString id = firstKnownProduct(ids);
    if (id.isEmpty())
        return false;
    // The mapping stores the id and not its position, so a rebuilt map takes effect without
    // binding again. Calling this twice for one button replaces the id, and the unique connection
    // keeps one click from raising twice.
    m_clickMapper.setMapping(button, id);
    connect(button, &QAbstractButton::clicked, &m_clickMapper, qOverload<>(&QSignalMapper::map),
            Qt::UniqueConnection);
    return true;
}

void ETStartScreenController::raiseProduct(const QString& orderTxtId)
{
    const auto found = m_products.constFind(orderTxtId);
    if (found == m_products.constEnd())
        return;
    // Directly connected screens move to the page before the mode switches. A slot may change the
    // map, so found must not be used after this line.
    emit productRequested(found->first, found->second);
    ETApplicationControl* application = ETApplicationControl::instance();
    if (application->currentModeID() != ProgramModeStartPage)
        application->raiseHomePage();
}
