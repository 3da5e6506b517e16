/*
 * Answers which wall decoration can be chosen by group and size, and gives its page geometry. The
 * constructor walks the sections of the XML once and fills two maps, which the list and lookup
 * methods then read without a lock because nothing here changes them afterwards. Questions about
 * the group, label or nearest match of a given type go back to the XML instead, and there the lock
 * is held while elements are read.
 */
#include "ETProductTypeConfigDeco.h"

#include "ETApplicationConfig.h"
#include "ETHumanReadable.h"
#include "ETProductRegistry.h"

#include <cstdlib>

namespace {

QString sizeKey(const QString& group, const QString& sizeLabel)
{
    // Both the filling and the lookup build their key here, so the format stays the same for both:
    // group "A" and label "30x40" give "A-30x40".
    return group + QLatin1Char('-') + sizeLabel;
}

} // namespace

ETProductTypeConfigDeco::ETProductTypeConfigDeco()
    : ETProductTypeConfigGift(QStringLiteral("deko.xml"))
{
    // Runs after the base constructor has been given the file name and before instance() hands the
    // object out, so no caller sees half-filled maps.
    readClassification();
}

ETProductTypeConfigDeco* ETProductTypeConfigDeco::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigDeco* const config = new ETProductTypeConfigDeco();
    return config;
}

ETPhotoFunPageGeometry ETProductTypeConfigDeco::marginsByPageType(const ETProductType& type, int pageType, int,
                                                          int pageCount) const
{
    ETPhotoFunPageGeometry geometry;
    geometry.setUsableSize(usablePrintSize(type, pageType, pageCount));
    const int bleed = bleedMargin(type);
    geometry.setBleed(bleed, bleed, bleed, bleed);
    const int safety = safetyMargin(type);
    geometry.setSafety(safety, safety, safety, safety);
    // Only page type 16 gets the clamp; the others get 0.
    geometry.horizontalClamp = pageType == 16 ? normalPageHorizontalClamp(type) : 0;
    geometry.orientation = orientation(type);
    return geometry;
}

QString ETProductTypeConfigDeco::sizeAttribute()
{
    return ETApplicationConfig::instance()->isGreatBritain() ? QStringLiteral("inch") : QStringLiteral("cm");
}

void ETProductTypeConfigDeco::readClassification()
{
    const QString unit = sizeAttribute();
    const ETProductRegistry* catalogue = ETProductRegistry::instance();
    const QString album = QStringLiteral("album");
    for (QDomElement section = rootElement().firstChildElement(album); !section.isNull();
         section = section.nextSiblingElement(album)) {
        const QString name = section.attribute(QStringLiteral("name"));
        const ETProductType type(name);
        // A section whose name gives id 0 is skipped, so that the type with id 0 stays free to
        // mean "not found" in decoTypeFor().
        if (type.id() == 0)
            continue;
        const QDomElement classification = section.firstChildElement(QStringLiteral("classification"));
        const QString sizeLabel = classification.attribute(unit);
        // The group is kept as written: squeezed into 8 bits, a character
        // outside them would no longer match the type's own group.
        const QString group = classification.attribute(QStringLiteral("group"));
        // Stored before the catalogue is asked, so a size that is not sold can still be looked up.
        // A repeated group and label replaces the earlier type.
        myTypesBySizeKey.insert(sizeKey(group, sizeLabel), type);
        // Only sizes the catalogue sells are offered.
        if (catalogue->productByTypeCode(name, 1023))
            mySizesByGroup[group].append(sizeLabel);
    }
}

QList<QPair<QString, QVariant>> ETProductTypeConfigDeco::decoGroups() const
{
    QList<QPair<QString, QVariant>> groups;
    const ETHumanReadable* texts = ETHumanReadable::instance();
    // The map is sorted by key, so the order follows the group text and not the display name.
    for (auto entry = mySizesByGroup.cbegin(); entry != mySizesByGroup.cend(); ++entry)
        groups.append(qMakePair(texts->decoGroupName(entry.key()), QVariant(entry.key())));
    return groups;
}

QStringList ETProductTypeConfigDeco::decoSizes(const QString& group) const
{
    return mySizesByGroup.value(group);
}

ETProductType ETProductTypeConfigDeco::decoTypeFor(const QString& group, const QString& sizeLabel) const
{
    return myTypesBySizeKey.value(sizeKey(group, sizeLabel), ETProductType(0));
}

QString ETProductTypeConfigDeco::decoGroup(const ETProductType& type) const
{
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    return albumElement(type).firstChildElement(QStringLiteral("classification")).attribute(QStringLiteral("group"));
}

QString ETProductTypeConfigDeco::decoSizeLabel(const ETProductType& type) const
{
    const QString unit = sizeAttribute();
    const std::lock_guard<std::recursive_mutex> lock(myLock);
    return albumElement(type).firstChildElement(QStringLiteral("classification")).attribute(unit);
}

ETProductType ETProductTypeConfigDeco::decoNearestType(const ETProductType& type, const QString& group) const
{
    QMap<QString, qint64> areas;
    qint64 reference = 0;
    {
        const std::lock_guard<std::recursive_mutex> lock(myLock);
        const QString album = QStringLiteral("album");
        for (QDomElement section = rootElement().firstChildElement(album); !section.isNull();
             section = section.nextSiblingElement(album)) {
            const QString name = section.attribute(QStringLiteral("name"));
            const QString sectionGroup =
                section.firstChildElement(QStringLiteral("classification")).attribute(QStringLiteral("group"));
            const QDomElement usable = section.firstChildElement(QStringLiteral("usablesize"));
            // Widened before the multiplication, so that the product of large sizes does not
            // overflow an int. A missing or unreadable number counts as 0 and makes the area 0.
            const qint64 area = qint64(usable.attribute(QStringLiteral("width")).toInt(nullptr, 10))
                * usable.attribute(QStringLiteral("height")).toInt(nullptr, 10);
            if (sectionGroup == group)
                areas.insert(name, area);
            else if (name == type.name())
                reference = area;
        }
    }
    // A type of the group itself compares with the area 0.
    QString nearest;
    qint64 best = 1000000000;
    for (auto entry = areas.cbegin(); entry != areas.cend(); ++entry) {
        const qint64 difference = std::llabs(entry.value() - reference);
        // With a reference of 200 x 200 = 40000, areas of 60000 and 24000 differ by 20000 and
        // 16000, so the second wins. The comparison is strict, so an equal difference does not
        // displace the earlier name.
        if (difference < best) {
            best = difference;
            nearest = entry.key();
        }
    }
    return nearest.isEmpty() ? ETProductType(0) : ETProductType(nearest);
}
