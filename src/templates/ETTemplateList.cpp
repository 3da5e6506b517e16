#include "ETTemplateList.h"

#include "ETPriceClass.h"
#include "ETProductContent.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <QDebug>
#include <QMimeData>

namespace {

const QString MimeType = QStringLiteral("text/template-list");

} // namespace

bool ETTemplateList::canDecode(const QMimeData* data)
{
    return data && data->hasFormat(MimeType);
}

ETTemplateList ETTemplateList::fromMimeData(const QMimeData* data)
{
    ETTemplateList result;
    if (!canDecode(data))
        return result;
    const QStringList names = QString::fromUtf8(data->data(MimeType)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (ETTemplate* templ = ETTemplateRegistry::instance()->templateByIdentifier(name))
            result.append(templ);
    }
    return result;
}

QMimeData* ETTemplateList::toMimeData() const
{
    QStringList names;
    for (const ETTemplate* templ : *this) {
        if (templ)
            names << templ->identifier();
    }
    auto* data = new QMimeData;
    data->setData(MimeType, names.join(QLatin1Char('\n')).toUtf8());
    return data;
}

bool ETTemplateList::hasTemplateOfPageTypes() const
{
    for (const ETTemplate* templ : *this) {
        if (templ && (templ->pageTypeMask() & 0x1F4))
            return true;
    }
    return false;
}

QMap<ETProductAbstract*, int> ETTemplateList::contentBill(const ETProductType& type) const
{
    QMap<QString, int> perClass;
    for (const ETTemplate* templ : *this) {
        if (templ && !templ->priceClass().isFreeOfCharge())
            ++perClass[templ->priceClass().code()];
    }
    QMap<ETProductAbstract*, int> bill;
    for (auto it = perClass.cbegin(); it != perClass.cend(); ++it) {
        // Templates of the theme-cover class "11" are charged once per three.
        const int count = it.key() == QLatin1String("11") ? it.value() / 3 : it.value();
        if (ETProductContent* product = ETProductRegistry::instance()->contentProduct(type, it.key(), false)) {
            bill[product] += count;
        } else {
            qWarning().noquote() << QStringLiteral("Content nicht spezifiziert, ob es sein sollte: %1, priceclass %2")
                                        .arg(type.toString(), it.key());
        }
    }
    return bill;
}
