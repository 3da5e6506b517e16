#pragma once

#include <QList>
#include <QMap>

class ETProductAbstract;
class ETProductType;
class ETTemplate;
class QMimeData;

// A list of templates (not owned), with its drag form "text/template-list":
// the identifiers of the templates, one per line.
class ETTemplateList : public QList<ETTemplate*>
{
public:
    ETTemplateList() = default;
    ETTemplateList(std::initializer_list<ETTemplate*> templates) : QList<ETTemplate*>(templates) {}

    static bool canDecode(const QMimeData* data);
    // The registry's templates named in the drag data; unknown names are left out.
    static ETTemplateList fromMimeData(const QMimeData* data);
    QMimeData* toMimeData() const;
    // Whether a template is made for a content page type (a bit of 0x1F4).
    bool hasTemplateOfPageTypes() const;
    // The catalogue's content products that price the chargeable templates
    // of the list for the product type, with their counts: templates counted
    // per price class (free classes left out; class "11" counts a third),
    // each class's count added to its content product. A class without a
    // content product is left out with a warning.
    QMap<ETProductAbstract*, int> contentBill(const ETProductType& type) const;
};
