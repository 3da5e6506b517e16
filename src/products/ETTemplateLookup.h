#pragma once

#include <QString>

class ETTemplate;

// What the product-type configuration asks of the template registry: the
// template of an identifier, and how many picture areas a template has. The
// template registry installs its own lookup; until one is installed no
// template is known.
class ETTemplateLookup
{
public:
    virtual ~ETTemplateLookup();

    // The first template whose name or identifier equals the text; null when
    // none does. The registry keeps ownership.
    virtual ETTemplate* templateByIdentifier(const QString& identifier) const = 0;
    // Number of picture areas of a template.
    virtual int imageAreaCount(const ETTemplate* layout) const = 0;
    // The name of a template's price class (the content product that prices
    // it); empty here and for a template without price class.
    virtual QString priceClassName(const ETTemplate* layout) const;

    // The installed lookup, or one that knows no template.
    static ETTemplateLookup* instance();
    // Installs the lookup (not owned; it must outlive its use); null restores
    // the empty one. May be called from any thread.
    static void install(ETTemplateLookup* lookup);
};
