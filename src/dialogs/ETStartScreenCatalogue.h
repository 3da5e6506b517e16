#pragma once

#include <QString>

class ETProductAbstract;
class ETProductType;

// What the start actions ask of the product catalogue: products by order
// type code and by name, whether a content product of a class exists for a
// product type, and whether a product can be delivered to a store. The
// built-in one asks the catalogue (ETProductRegistry); tests install their
// own.
class ETStartScreenCatalogue
{
public:
    ETStartScreenCatalogue();
    virtual ~ETStartScreenCatalogue();

    // The first product of the key-account mask whose order type code
    // equals the text; null when none or when the text is empty.
    virtual ETProductAbstract* productByTypeCode(const QString& code, int mask) const;
    // The first product of the key-account mask with that name; null when
    // none.
    virtual ETProductAbstract* productByName(const QString& name, int mask) const;
    // Whether the catalogue holds a content product of the type whose
    // product class equals the text.
    virtual bool hasContentProduct(const ETProductType& type, const QString& productClass) const;
    // Whether the product can be delivered to a store.
    virtual bool isAvailable(const ETProductAbstract* product) const;

    // The installed catalogue, or the built-in one.
    static ETStartScreenCatalogue* instance();
    // Installs a catalogue (not owned; it must outlive its use); null
    // restores the built-in one. GUI thread only.
    static void install(ETStartScreenCatalogue* catalogue);
};
