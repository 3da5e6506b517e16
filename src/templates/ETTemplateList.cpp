/*
 * Carries templates through drag and drop and answers questions about the list as a whole.
 * Dragging writes identifiers, not pointers, and dropping looks them up in the template registry,
 * so both ends must use the same registry contents. Null entries can enter the list through an
 * unknown identifier, which is why the loops here test each pointer before using it.
 */
#include "ETTemplateList.h"

#include "ETPriceClass.h"
#include "ETProductContent.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <QDataStream>
#include <QDebug>
#include <QMimeData>

ETTemplateList::ETTemplateList(ETTemplate* templ)
{
    append(templ);
}

QString ETTemplateList::mimeType()
{
    return QStringLiteral("text/template-list");
}

bool ETTemplateList::canDecode(const QMimeData* data)
{
    return data && data->hasFormat(mimeType());
}

QStringList ETTemplateList::identifiersFromDragData(const QByteArray& data)
{
    QStringList identifiers;
    QDataStream stream(data);
    // Must be the same version as in toDragData, or the strings may be read differently from how
    // they were written.
    stream.setVersion(QDataStream::Qt_4_5);
    // The data has no count, so reading goes on to the end. A string cut short sets the stream
    // status, and the loop stops before the half-read identifier is added.
    while (!stream.atEnd()) {
        QString identifier;
        stream >> identifier;
        if (stream.status() != QDataStream::Ok)
            break;
        identifiers << identifier;
    }
    return identifiers;
}

ETTemplateList ETTemplateList::fromMimeData(const QMimeData* data)
{
    ETTemplateList result;
    if (!canDecode(data))
        return result;
    ETTemplateRegistry* registry = ETTemplateRegistry::instance();
    for (const QString& identifier : identifiersFromDragData(data->data(mimeType())))
        result.append(registry->templateByIdentifier(identifier));
    return result;
}

QByteArray ETTemplateList::toDragData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    for (const ETTemplate* templ : *this) {
        if (templ)
            stream << templ->identifier();
    }
    return data;
}

QMimeData* ETTemplateList::toMimeData() const
{
    auto* data = new QMimeData;
    data->setData(mimeType(), toDragData());
    return data;
}

bool ETTemplateList::hasContentTemplate() const
{
    for (const ETTemplate* templ : *this) {
        // The mask holds the bits 4, 16, 32, 64, 128 and 256. A type of 16 therefore counts,
        // whereas the 1024 that ETTemplateFrame sets does not.
        if (templ && (templ->backgroundType() & 0x1F4))
            return true;
    }
    return false;
}

int ETTemplateList::pageCount() const
{
    int pages = 0;
    for (const ETTemplate* templ : *this) {
        if (templ)
            pages += templ->pageCount();
    }
    return pages;
}

QSet<QString> ETTemplateList::subcategories() const
{
    QSet<QString> names;
    for (const ETTemplate* templ : *this) {
        if (templ)
            names.unite(templ->subcategories());
    }
    return names;
}

ETTemplateList ETTemplateList::withSubcategories(const QSet<QString>& names) const
{
    ETTemplateList result;
    for (ETTemplate* templ : *this) {
        // One shared name is enough. A template without subcategories never matches, and an empty
        // set of names gives an empty list.
        if (templ && templ->subcategories().intersects(names))
            result.append(templ);
    }
    return result;
}

void ETTemplateList::removeSameLayoutSuccessors()
{
    // Compare neighbours of the list as it was, then drop what was noted.
    QSet<const ETTemplate*> repeated;
    for (qsizetype i = 1; i < size(); ++i) {
        const ETTemplate* before = at(i - 1);
        const ETTemplate* current = at(i);
        if (before && current && before->sameLayoutAs(current))
            repeated.insert(current);
    }
    removeIf([&repeated](const ETTemplate* templ) { return repeated.contains(templ); });
}

ETPriceClass::Surcharges ETTemplateList::contentBill(const ETProductType& type) const
{
    // Chargeable templates are counted by class code first, because the rule of three below needs
    // the total of a class and cannot be applied template by template.
    QMap<QString, int> perClass;
    for (const ETTemplate* templ : *this) {
        if (templ && !templ->priceClass().isFreeOfCharge())
            ++perClass[templ->priceClass().code()];
    }
    ETPriceClass::Surcharges bill;
    for (auto it = perClass.cbegin(); it != perClass.cend(); ++it) {
        // Theme-book pages of class "11" come in threes and are charged once per three.
        const int count = it.key() == QLatin1String("11") ? it.value() / 3 : it.value();
        if (ETProductContent* product = ETProductRegistry::instance()->contentProduct(type, it.key(), false)) {
            ETPriceClass::addSurcharge(bill, product, count);
        } else {
            qWarning().noquote() << QStringLiteral("Content nicht spezifiziert, ob es sein sollte: %1, priceclass %2")
                                        .arg(type.toString(), it.key());
        }
    }
    return bill;
}
