#pragma once

#include "ETProductTypeConfigGift.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>

// The configuration of wall decoration (posters, canvas), read from
// "deko.xml". Decoration types behave as gifts, with a plain page geometry:
// one bleed all round, whatever the page type and alignment. This is an
// object of its own, apart from the gift configuration.
//
// Decoration is chosen by group and size rather than by product type: the
// "classification" element of each section names the type's group and its
// size label in centimetres ("cm") and in inches ("inch"); the British market
// uses the inch labels. The labels are texts of the file, never interpreted.
class ETProductTypeConfigDeco : public ETProductTypeConfigGift
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigDeco* instance();

    ETPhotoFunPageGeometry marginsByPageType(const ETProductType& type, int pageType, int alignment,
                                     int pageCount) const override;

    // The groups that offer at least one size, ordered by group text: the
    // display name of each with the group itself as a variant value.
    QList<QPair<QString, QVariant>> decoGroups() const;
    // Size labels of the group's types that the catalogue offers, in file
    // order; empty for a group without such types.
    QStringList decoSizes(const QString& group) const;
    // The type of the group and size label, offered or not; the type with id
    // 0 when there is none.
    ETProductType decoTypeFor(const QString& group, const QString& sizeLabel) const;
    // The type's group; empty when its section names none.
    QString decoGroup(const ETProductType& type) const;
    // The type's size label for the market; empty when its section has none.
    QString decoSizeLabel(const ETProductType& type) const;
    // The type of the group whose usable area comes nearest to the type's
    // (the first name in name order on a tie); the type with id 0 when the
    // group has no section.
    ETProductType decoNearestType(const ETProductType& type, const QString& group) const;

protected:
    ETProductTypeConfigDeco();

private:
    // "inch" on the British market, else "cm".
    static QString sizeAttribute();
    void readClassification();

    // Group -> size labels of offered types, in file order.
    QMap<QString, QStringList> mySizesByGroup;
    // Group + "-" + size label -> type.
    QMap<QString, ETProductType> myTypesBySizeKey;
};
