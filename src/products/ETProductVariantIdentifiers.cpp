/*
 * Turns a product type's variant codes into display names. The constructor fills one table whose
 * keys join article code and variant code, and the lookups pass the codes that the type itself
 * lists through that table. A code therefore shows up only when both the type and the table know
 * it.
 */
#include "ETProductVariantIdentifiers.h"

#include "ETProductType.h"

#include <QCoreApplication>

namespace {

// The kinds of variant that the family files name, for the translation.
[[maybe_unused]] const char* const kVariantTypes[] = {
    QT_TRANSLATE_NOOP("ETProductVariantIdentifiers", "Innenfarbe"),
    QT_TRANSLATE_NOOP("ETProductVariantIdentifiers", "Farbe"),
    QT_TRANSLATE_NOOP("ETProductVariantIdentifiers", "Art"),
};

} // namespace

ETProductVariantIdentifiers* ETProductVariantIdentifiers::instance()
{
    static ETProductVariantIdentifiers* const identifiers = new ETProductVariantIdentifiers();
    return identifiers;
}

// The names are translated here, once, so the translator must be installed before the first
// instance() call; a later change of language does not reach them. The second argument of tr()
// keeps equal words apart, such as the "Schwarz" of a mug and that of a bag.
ETProductVariantIdentifiers::ETProductVariantIdentifiers()
{
    // Mug with inner colour, first model.
    myNames.insert(QStringLiteral("ZGE011-11"), tr("Schwarz", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE011-21"), tr("Blau", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE011-31"), tr("Grün", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE011-41"), tr("Gelb", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE011-51"), tr("Weinrot", "Farbe für Tasse mit Innenfarbe"));
    // Mug with inner colour, second model.
    myNames.insert(QStringLiteral("ZGE012-10"), tr("Schwarz", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE012-20"), tr("Blau", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE012-30"), tr("Grün", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE012-40"), tr("Gelb", "Farbe für Tasse mit Innenfarbe"));
    myNames.insert(QStringLiteral("ZGE012-50"), tr("Rot", "Farbe für Tasse mit Innenfarbe"));
    // Messenger bag.
    myNames.insert(QStringLiteral("ZGT001-1"), tr("Schwarz", "Farbe für Messenger-Bag"));
    myNames.insert(QStringLiteral("ZGT001-2"), tr("Rot", "Farbe für Messenger-Bag"));
    // Animal pendant.
    myNames.insert(QStringLiteral("ZGA001-1"), tr("Maus", "Art des Tierchenanhängers"));
    myNames.insert(QStringLiteral("ZGA001-2"), tr("Äffchen", "Art des Tierchenanhängers"));
    myNames.insert(QStringLiteral("ZGA001-3"), tr("Teddy", "Art des Tierchenanhängers"));
    myNames.insert(QStringLiteral("ZGA001-4"), tr("Hund", "Art des Tierchenanhängers"));
}

QString ETProductVariantIdentifiers::variantTypeName(const ETProductType& type) const
{
    // Held in a variable so that the bytes live as long as the pointer passed on. A text without a
    // translation comes back unchanged.
    const QByteArray variantType = type.variantType().toUtf8();
    return QCoreApplication::translate("ETProductVariantIdentifiers", variantType.constData());
}

QMap<QString, QString> ETProductVariantIdentifiers::variantsOf(const ETProductType& type) const
{
    QMap<QString, QString> variants;
    for (const QString& code : type.variants()) {
        // Type "ZGT001" with code "2" looks up "ZGT001-2" and finds the entry for "Rot".
        const auto name = myNames.constFind(type.name() + QLatin1Char('-') + code);
        if (name != myNames.constEnd())
            variants.insert(code, name.value());
    }
    return variants;
}

bool ETProductVariantIdentifiers::hasVariants(const ETProductType& type) const
{
    // A type whose codes all lack a name counts as having no variants.
    return !variantsOf(type).isEmpty();
}
