#pragma once

#include "ETTemplateLookup.h"

#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class ETTemplate;

// The templates known to the program. Holds the templates it is given and
// answers for them; it is installed as the product configuration's lookup.
class ETTemplateRegistry : public ETTemplateLookup
{
public:
    static ETTemplateRegistry* instance();

    // Takes ownership of the template.
    void addTemplate(ETTemplate* templ);
    void removeAllTemplates();
    QList<ETTemplate*> templates() const;

    // The first template whose name or identifier equals the key; else, with
    // a trailing ",unknown type" removed, the first whose identifier starts
    // with the key; null when none matches.
    ETTemplate* templateByIdentifier(const QString& identifier) const override;
    int imageAreaCount(const ETTemplate* layout) const override;

private:
    ETTemplateRegistry();

    mutable std::recursive_mutex myMutex;
    std::vector<std::unique_ptr<ETTemplate>> myTemplates;
};
