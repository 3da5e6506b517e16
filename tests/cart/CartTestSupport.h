// Set-up shared by the tests of the cart: private resource folders holding
// the fixtures' key accounts, lines or ordering details, a fixture put in
// place as the master key account's ordering details, photos for lines, and
// the catalogue's products and the cart's orders by number.
#pragma once

#include "ETImage.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetails.h"
#include "ETProductRegistry.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <memory>

namespace CartTest {

// Private resource and writable folders with the cart fixtures'
// "keyaccount.xml"; the resource folder, empty when a step failed.
inline QString setUpKeyAccountResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
        || !QFile::copy(ZelkTest::fixture(QStringLiteral("cart/keyaccount.xml")), resources + QStringLiteral("/keyaccount.xml")))
        return QString();
    return resources;
}

// Makes the cart fixture the master key account's ordering details (none
// for an empty name); false when it could not be copied.
inline bool placeOrderingDetails(const QString& resources, const QString& fixture)
{
    const QString target = resources + QStringLiteral("/orderingdetails7001.xml");
    QFile::remove(target);
    return fixture.isEmpty() || QFile::copy(ZelkTest::fixture(QStringLiteral("cart/") + fixture), target);
}

// Puts the cart fixture in place as the master key account's ordering
// details (as placeOrderingDetails) and reads them; false when it could not
// be copied.
inline bool loadOrderingDetails(const QString& resources, const QString& fixture)
{
    if (!placeOrderingDetails(resources, fixture))
        return false;
    ETOrderingDetails::instance()->load();
    return true;
}

// Private resource and writable folders holding a copy of the cart lines'
// fixtures (key accounts, products, price lists); false when a step failed.
inline bool setUpLineResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    return ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources)
        && ETPlatformIndependent::setResourceDir(resources)
        && ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")));
}

// A 40 × 30 JPEG photo of the given name in a private folder; its path, empty
// when it could not be written.
inline QString writePhoto(const QString& name)
{
    static const QString pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = pictures + QLatin1Char('/') + name;
    return image.save(path) ? path : QString();
}

// A picture for cart lines: a photo written by writePhoto(); null when it
// could not be written.
inline std::unique_ptr<ETImage> linePicture(const QString& name)
{
    const QString path = writePhoto(name);
    return path.isEmpty() ? nullptr : std::make_unique<ETImage>(QFileInfo(path));
}

// The catalogue's product of that number; null when there is none.
inline ETProductAbstract* article(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// The cart's order of the key account; null when there is none.
inline ETOrder* order(int keyAccount)
{
    return ETOrderGroup::instance()->orderForKeyAccount(keyAccount);
}

} // namespace CartTest
