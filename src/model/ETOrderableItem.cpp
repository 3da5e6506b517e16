/*
 * Provides the shared behaviour of orderable items: the attributes of an order position, the
 * rating of a resolution, and plain defaults for the rest. The archive number comes from a lookup
 * function installed from outside. Several defaults mean "nothing there", such as null jobs, empty
 * lists and quality -1, so callers have to handle them.
 */
#include "ETOrderableItem.h"

#include "ETAPMBill.h"
#include "ETImageList.h"
#include "ETInstalledFunction.h"
#include "ETProductAbstract.h"
#include "ETQualityTypeManager.h"

void ETOrderableItem::setArchiveLookup(ArchiveLookup lookup)
{
    ETInstalledFunction<ETOrderableItem, ArchiveLookup>::install(std::move(lookup));
}

int ETOrderableItem::archiveFor(const ETProductAbstract* product)
{
    // The local object keeps the function for the whole call; without an installed one the archive
    // is 0.
    const ArchiveLookup lookup = ETInstalledFunction<ETOrderableItem, ArchiveLookup>::get();
    return lookup ? lookup(product) : 0;
}

ETOrderableItem::ETOrderableItem(const QString& visibleDescription, int id)
    : ETAbstractItem(visibleDescription, id, nullptr, nullptr)
{
}

ETOrderableItem::~ETOrderableItem() = default;

int ETOrderableItem::resolutionLevel(ETProductAbstract* product)
{
    const double factor = resolutionFactor(product);
    // Only the top bound is inclusive. A factor of 0.6 gives 3, but exactly 0.5 fails the second
    // test and gives 2, and exactly 0.125 gives 0.
    if (factor >= 1.0)
        return 4;
    if (factor > 0.5)
        return 3;
    if (factor > 0.25)
        return 2;
    if (factor > 0.125)
        return 1;
    return 0;
}

ETProductAbstract* ETOrderableItem::defaultProduct()
{
    return nullptr;
}

void ETOrderableItem::writeOrderAttributes(QDomDocument&, QDomElement& position, int quantity,
                                           ETProductAbstract* product, int pos, ETAPMBill* bill, bool* optimize)
{
    // Looks up the archive here and passes it on, so writePositionAttributes() can also be used
    // with a number obtained elsewhere.
    writePositionAttributes(position, quantity, product, pos, bill, optimize, archiveFor(product));
}

void ETOrderableItem::writePositionAttributes(QDomElement& position, int quantity, ETProductAbstract* product, int pos,
                                              ETAPMBill* bill, bool* optimize, int archive)
{
    position.setAttribute(QStringLiteral("quantity"), QString::number(quantity));
    position.setAttribute(QStringLiteral("archive"), QString::number(archive));
    position.setAttribute(QStringLiteral("art_id"), QString::number(product ? product->articleNumber() : 0));
    position.setAttribute(QStringLiteral("pos"), QString::number(pos));
    position.setAttribute(QStringLiteral("ignore_image_size"), QStringLiteral("1"));
    // Without a bill the position carries no price attributes.
    if (bill)
        bill->writePriceAttributes(position, product, quantity);
    // A null flag counts as false. With quantity 3, position 2, archive 0 and no product, bill or
    // flag, the element gets quantity "3", archive "0", art_id "0", pos "2", ignore_image_size "1"
    // and optimize "0".
    position.setAttribute(QStringLiteral("optimize"), optimize && *optimize ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList ETOrderableItem::orderTxtLines()
{
    return QStringList();
}

QStringList ETOrderableItem::htmlPreview()
{
    return QStringList();
}

QString ETOrderableItem::extraChargesHtml(const QString&, int)
{
    return QString();
}

int ETOrderableItem::quality(ETProductAbstract*)
{
    return -1;
}

ETImageList ETOrderableItem::images()
{
    return ETImageList();
}

ETOptimizeJob* ETOrderableItem::optimizeJob()
{
    return nullptr;
}

ETOptimizeJob* ETOrderableItem::createOptimizeJob()
{
    return nullptr;
}

std::shared_ptr<ETOptimizeJob> ETOrderableItem::sharedOptimizeJob()
{
    return nullptr;
}

bool ETOrderableItem::canOptimizeLayout()
{
    // Says nothing about a job being present: optimizeJob() here still answers null.
    return true;
}

bool ETOrderableItem::canOptimizeImage()
{
    return true;
}

QColor ETOrderableItem::qualityColor(ETProductAbstract* product)
{
    // With the default quality() the manager is asked for the colour of -1.
    return ETQualityTypeManager::colorForQuality(quality(product));
}
