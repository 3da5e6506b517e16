#pragma once

#include <QList>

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
};
