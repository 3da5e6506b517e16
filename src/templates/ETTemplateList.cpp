#include "ETTemplateList.h"

#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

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
