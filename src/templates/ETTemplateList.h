#pragma once

#include "ETPriceClass.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <initializer_list>

class ETProductType;
class ETTemplate;
class QMimeData;

// An ordered list of templates, duplicates allowed, owning none of them (the
// template registry does). Passed by value between the registry, the
// choosers, the editor and the assistants. Its drag form, MIME type
// "text/template-list", is one serialized QString per template (its
// identifier) in list order, in the Qt 4.5 stream format, without a count.
class ETTemplateList : public QList<ETTemplate*>
{
public:
    ETTemplateList() = default;
    explicit ETTemplateList(ETTemplate* templ);
    ETTemplateList(std::initializer_list<ETTemplate*> templates) : QList<ETTemplate*>(templates) {}
    ETTemplateList(const QList<ETTemplate*>& templates) : QList<ETTemplate*>(templates) {}

    static QString mimeType();
    // The data carries the format "text/template-list".
    static bool canDecode(const QMimeData* data);
    // The templates the drag data names, through the registry, in order; an
    // identifier the registry does not know gives a null entry; data cut off
    // inside an entry gives the entries before it. Empty for another format.
    static ETTemplateList fromMimeData(const QMimeData* data);
    // The identifiers the drag data holds, in order.
    static QStringList identifiersFromDragData(const QByteArray& data);
    // The drag data of the list (null entries are left out).
    QByteArray toDragData() const;
    // New MIME data holding toDragData(); the caller owns it.
    QMimeData* toMimeData() const;

    // Some template has a content background type (a bit of 0x1F4).
    bool hasContentTemplate() const;
    // Pages of the list: a chained template counts its pages.
    int pageCount() const;
    // Union of the templates' subcategory sets.
    QSet<QString> subcategories() const;
    // The templates sharing a subcategory with names, in order.
    ETTemplateList withSubcategories(const QSet<QString>& names) const;
    // Drops every template whose predecessor (in the list as it was) has the
    // same area geometry, with all its later occurrences.
    void removeSameLayoutSuccessors();
    // The content products pricing the chargeable templates for the product
    // type, with their counts: counted per price class (free classes left
    // out; class "11" counts one per three whole), each class's count added
    // to its content product; a class without a content product is left out
    // with a warning.
    ETPriceClass::Surcharges contentBill(const ETProductType& type) const;
};

Q_DECLARE_METATYPE(ETTemplateList)
