/*
 * Turns one element of a template list into a filled template object. createTemplate() picks the
 * class and readTemplate() fills it: attributes first, then the area definitions, then the item
 * types, and last a page-type rule that depends on values set by the earlier steps. ETXMLReader
 * supplies the attribute values with their defaults, and ETEnumRegistry turns names into the
 * numbers and bit masks stored in the template.
 */
#include "ETTemplateFactoryXML.h"

#include "ETApplicationConfig.h"
#include "ETEnumRegistry.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"
#include "ETXMLReader.h"

#include <QCoreApplication>

ETTemplateFactoryXML* ETTemplateFactoryXML::instance()
{
    // Made once, also when several loading jobs ask first.
    static ETTemplateFactoryXML factory;
    return &factory;
}

ETTemplate* ETTemplateFactoryXML::createTemplate(const QDomNode& element, const QString& defaultTheme) const
{
    // The presence of "material" decides, not its value, so material="" also gives a frame. A node
    // that is no element gives a plain template.
    const bool isFrame = element.isElement() && element.toElement().hasAttribute(QStringLiteral("material"));
    ETTemplate* templ = isFrame ? new ETTemplateFrame : new ETTemplate;
    readTemplate(templ, element, defaultTheme);
    return templ;
}

void ETTemplateFactoryXML::readTemplate(ETTemplate* templ, const QDomNode& node, const QString& defaultTheme) const
{
    // A node that is no element gives a template of defaults.
    if (!templ || !node.isElement())
        return;
    const QDomElement element = node.toElement();
    readAttributes(templ, element, defaultTheme);
    ETXMLReader().readAreaDefinitions(templ, element);
    // Must come before the rule below, which tests the item types. That rule compares the whole
    // mask: 0x4050 is 16, 64 and the 16384 that readPageTypes() adds to 16, and it gains bit 256
    // to become 0x4150. A template with one more page type is left as it is.
    readType(templ, element);
    // Calendar backgrounds made for normal pages and the full cover also
    // serve the calendar's front.
    if ((templ->itemTypes() & 256) && templ->category() == 2 && templ->pageTypeMask() == 0x4050)
        templ->setPageTypeMask(0x4150);
}

void ETTemplateFactoryXML::readAttributes(ETTemplate* templ, const QDomElement& element,
                                          const QString& defaultTheme) const
{
    const ETXMLReader reader;
    const QDomNamedNodeMap attributes = element.attributes();
    // Only the starting value: readDescriptions() replaces it when the program's language has a
    // name of its own.
    templ->setName(reader.getAttribute(element, QStringLiteral("name"), QString()));
    const QString category = reader.getAttribute(element, QStringLiteral("category"), QString());
    templ->setCategory(category.isEmpty() ? 4 : ETEnumRegistry::instance()->templateCategoryFromString(category));
    templ->fileParts().setFileName(reader.getAttribute(element, QStringLiteral("filename"), QString()));
    const QString product = reader.getAttribute(element, QStringLiteral("product"), QString());
    templ->setProduct(product);
    // Empty parts are kept, so an element without "product" still adds one product type, made from
    // an empty string. Parts are not trimmed: "a, b" passes " b" with its blank.
    for (const QString& part : product.split(QLatin1Char(','), Qt::KeepEmptyParts))
        templ->addProduct(ETProductType(part));
    templ->setAutoThumb(reader.getAttribute(element, QStringLiteral("autoThumb"), QString()));
    const QString subcategory = reader.getAttribute(element, QStringLiteral("subcategory"), QString());
    // The attribute text itself is the translation key; translate() returns it unchanged when no
    // translation is installed.
    templ->setSubcategory(QCoreApplication::translate("ETTranslate", subcategory.toUtf8().constData()));
    const QString fileTheme = defaultTheme.isEmpty() ? QStringLiteral("normal") : defaultTheme;
    templ->setThemes(
        reader.getAttribute(element, QStringLiteral("theme"), fileTheme).split(QLatin1Char(','), Qt::SkipEmptyParts));
    templ->setPdfName(reader.getAttribute(element, QStringLiteral("pdfname"), QString()));
    templ->fileParts().setImagePathPrefix(reader.getAttribute(element, QStringLiteral("imagePathPrefix"), QString()));
    templ->setPriceClass(ETPriceClass(reader.getAttribute(element, QStringLiteral("priceclass"), QStringLiteral("01"))));
    templ->setMulticolor(reader.getBoolAttribute(attributes, QStringLiteral("multicolor"), false));
    templ->setDoNotCenter(reader.getBoolAttribute(attributes, QStringLiteral("doNotCenter"), false));
    templ->setOrientation(reader.readOrientation(element));
    templ->setMulticolorId(readMulticolorId(element));
    templ->setPageTypeMask(readPageTypes(element));
    templ->setRepeat(reader.readRepeat(element));
    templ->setBackgroundType(reader.readBackgroundType(element));
    templ->setLocked(reader.readIsLocked(element, false));
    reader.readTemplateTotalSize(templ, element);
    // The first description, whatever its language, serves as the fallback. It has to be set
    // before readDescriptions(), which overwrites it with the text in the program's language if
    // there is one.
    const QDomElement firstDescription = element.firstChildElement(QStringLiteral("description"));
    if (!firstDescription.isNull())
        templ->setDescription(firstDescription.text());
    readDescriptions(templ, element);

    // Frame values are read only when the object really is a frame, since this method also gets
    // plain templates.
    if (auto* frame = dynamic_cast<ETTemplateFrame*>(templ)) {
        frame->setColor(reader.getAttribute(element, QStringLiteral("color"), QStringLiteral("white")));
        frame->setMaterial(reader.getAttribute(element, QStringLiteral("material"), QStringLiteral("none")));
        // Same attribute as the price class above but with another default: a frame without
        // "priceclass" has "01" there and "-" here.
        frame->setFramePriceClass(reader.getAttribute(element, QStringLiteral("priceclass"), QStringLiteral("-")));
        frame->setFrameColorType(reader.getAttribute(element, QStringLiteral("framecolortype"), QStringLiteral("-")));
        frame->setArtlinesColor(reader.getAttribute(element, QStringLiteral("artlines"), QStringLiteral("#000000")));
    }
}

// Combines the bits of all listed names; blanks around a name and its case do not matter, and an
// absent attribute gives 0. Names that stand for 16 and 64 give 80, and the rule for bit 16 raises
// that to 16464, which is the 0x4050 readTemplate() looks for.
uint ETTemplateFactoryXML::readPageTypes(const QDomElement& element) const
{
    const QString text = ETXMLReader().getLowerAttribute(element, QStringLiteral("pagetype"), QString());
    const ETEnumRegistry* registry = ETEnumRegistry::instance();
    uint types = 0;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        types |= static_cast<uint>(registry->pageTypeFromString(part.trimmed()));
    // Normal pages include the extra pages of hole books.
    if (types & 16)
        types |= 16384;
    return types;
}

int ETTemplateFactoryXML::readMulticolorId(const QDomElement& element) const
{
    return ETXMLReader().getIntAttribute(element, QStringLiteral("multicolor_id"), 0);
}

void ETTemplateFactoryXML::readDescriptions(ETTemplate* templ, const QDomNode& element) const
{
    const QString language = ETApplicationConfig::instance()->language();
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Comments and text between the elements become null elements here and are skipped.
        const QDomElement description = child.toElement();
        if (description.isNull() || description.tagName() != QLatin1String("description"))
            continue;
        // Only the attribute is lowered, so lang="DE" matches the language "de", while a program
        // language with capitals would match nothing.
        if (description.attribute(QStringLiteral("lang")).toLower() != language)
            continue;
        const QString name = ETXMLReader().getAttribute(description, QStringLiteral("name"), QString());
        // An empty name or text leaves what readAttributes() has already stored.
        if (!name.isEmpty())
            templ->setName(name);
        if (!description.text().isEmpty())
            templ->setDescription(description.text());
        // The first description in the language settles it, even when it is empty; later ones are
        // not looked at.
        return;
    }
}

void ETTemplateFactoryXML::readType(ETTemplate* templ, const QDomElement& element) const
{
    const QString text = ETXMLReader().getAttribute(element, QStringLiteral("type"), QString());
    templ->setItemTypes(text.isEmpty() ? 1 : ETEnumRegistry::instance()->templateKindsFromString(text));
}
