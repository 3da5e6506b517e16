// Set-up shared by the tests of the payment, store, loyalty and price
// refresh screens: a private copy of the demo resources with the order
// screens' key accounts 7001 (prints, the master) and 7008 (books), their
// price lists and ordering details, pictures to put into the cart, and an
// order wizard on the login path.
#pragma once

#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETImage.h"
#include "ETLoyaltyPartnerList.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetails.h"
#include "ETProductRegistry.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <memory>

namespace OrderScreensTest {

constexpr int Prints = 7001;
constexpr int Books = 7008;

// The demo resources with the order screens' fixtures over them; the
// resource folder, empty when a step failed. Call it before anything reads
// the key accounts; the ordering details are read afresh.
inline QString useResources()
{
    const QString resources = DemoResources::useCopy();
    if (resources.isEmpty() || !ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("wizard/ordering")), resources))
        return QString();
    ETOrderingDetails::instance()->load();
    ETLoyaltyPartnerList::instance()->load();
    return resources;
}

// "default.xml" with the outlets given ("one", "few", "many"), read afresh.
inline bool setOutlets(const QString& resources, const QString& outlets)
{
    const QString path = resources + QStringLiteral("/default.xml");
    QString config = QString::fromUtf8(ZelkTest::readFile(path));
    config.replace(QRegularExpression(QStringLiteral("<outlets>[^<]*</outlets>")),
                   QStringLiteral("<outlets>%1</outlets>").arg(outlets));
    if (!ZelkTest::writeFile(path, config.toUtf8()))
        return false;
    ETApplicationConfig::instance()->load();
    return true;
}

// A picture of the cart, one per name, kept for the run.
inline ETImage* picture(const QString& name)
{
    static QHash<QString, std::shared_ptr<ETImage>> pictures;
    if (const auto found = pictures.value(name))
        return found.get();
    static const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder + QLatin1Char('/') + name;
    if (!image.save(path))
        return nullptr;
    auto made = std::make_shared<ETImage>(QFileInfo(path));
    pictures.insert(name, made);
    return made.get();
}

// Puts a line of the catalogue's article into the order of its key
// account; false when it was refused.
inline bool addLine(int keyAccount, int articleId, int amount = 1)
{
    ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(keyAccount);
    ETProductAbstract* article = ETProductRegistry::instance()->productById(articleId);
    static int pictures = 0;
    return order && article
        && order->addItem(picture(QStringLiteral("line%1.jpg").arg(++pictures)), article, amount) != nullptr;
}

// Empties the cart and lets the removed lines go.
inline void emptyCart()
{
    ETOrderGroup::instance()->removeAll();
    for (ETOrder* order : ETOrderGroup::instance()->orders())
        order->setIncluded(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The text of the first element of that name in a lab request's body.
inline QString requestText(const QByteArray& body, const QString& element)
{
    QDomDocument document;
    if (!document.setContent(body))
        return QString();
    const QDomNodeList found = document.elementsByTagName(element);
    return found.isEmpty() ? QString() : found.at(0).toElement().text();
}

} // namespace OrderScreensTest
