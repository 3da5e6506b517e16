#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class ETProductType;

// German display names of the variants of gift articles (the inner colour of
// a mug, the colour of a bag, the animal of a pendant). The family
// configuration lists a type's variant codes; the names are kept here under
// the key article code + "-" + variant code, translated in the context
// "ETProductVariantIdentifiers" when the object is created.
class ETProductVariantIdentifiers : public QObject
{
    Q_OBJECT

public:
    // Created on the first call, which must come from the GUI thread.
    static ETProductVariantIdentifiers* instance();

    // The type's kind of variant ("Innenfarbe", "Farbe", "Art"), translated.
    QString variantTypeName(const ETProductType& type) const;
    // Code -> display name of each of the type's variant codes that has a
    // name; codes without a name are left out.
    QMap<QString, QString> variantsOf(const ETProductType& type) const;
    bool hasVariants(const ETProductType& type) const;

private:
    ETProductVariantIdentifiers();

    QMap<QString, QString> myNames;
};
