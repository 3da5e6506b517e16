/*
 * Reads a product type's variants once, in the constructor, into three parallel lists in which one
 * row number stands for the same code, name and icon. The view is served from these lists by
 * rowCount() and data(), and variantCodeFor() leads back from a chosen name to its code. Nothing
 * shown here changes the lists afterwards, so no row signals are sent.
 */
#include "ETProductVariantListModel.h"

#include "ETProductType.h"
#include "ETProductVariantIdentifiers.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>

ETProductVariantListModel::ETProductVariantListModel(const ETProductType& type)
{
    const QMap<QString, QString> variants = ETProductVariantIdentifiers::instance()->variantsOf(type);
    // The map's keys are the codes in text order ("1" before "10").
    myCodes = variants.keys();
    for (const QString& code : std::as_const(myCodes)) {
        const QString name = variants.value(code);
        myMaxNameLength = std::max(myMaxNameLength, static_cast<int>(name.length()));
        myNames.append(name);
        // Appended for a name without a colour too, as an empty icon; leaving it out would shift
        // the icons of the later rows.
        myIcons.append(swatch(name));
    }
}

QColor ETProductVariantListModel::colourOf(const QString& name)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("schwarz"), QColor(0, 0, 0)},    {QStringLiteral("weiß"), QColor(255, 255, 255)},
        {QStringLiteral("weinrot"), QColor(175, 39, 93)}, {QStringLiteral("gelb"), QColor(255, 209, 76)},
        {QStringLiteral("grün"), QColor(0, 89, 92)},      {QStringLiteral("blau"), QColor(40, 21, 119)},
        {QStringLiteral("rot"), QColor(203, 0, 0)},
    };
    // Lower-casing lets "Weinrot" find "weinrot". A name that is not in the table gives a
    // default-constructed QColor, which is invalid; swatch() relies on that.
    return colours.value(name.toLower());
}

QIcon ETProductVariantListModel::swatch(const QString& name)
{
    const QColor colour = colourOf(name);
    if (!colour.isValid())
        return QIcon();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(colour);
    return QIcon(QPixmap::fromImage(image));
}

int ETProductVariantListModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(myNames.size());
}

QVariant ETProductVariantListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return row < myNames.size() ? myNames.at(row) : QString();
    case Qt::DecorationRole:
        return row < myIcons.size() ? myIcons.at(row) : QIcon();
    default:
        return QVariant();
    }
}

QString ETProductVariantListModel::variantCodeFor(const QString& name) const
{
    const qsizetype row = myNames.indexOf(name);
    return row < 0 ? QString() : myCodes.at(row);
}
