/*
 * Builds linked templates from one content element. readContent takes the lock, draws the content
 * number, and gathers what each book version shares into a BookVersion; readTemplate then combines
 * that with the details of a single template element. The counter is touched only while the mutex
 * is held. Versions without products must be sorted out before readTemplate runs, because it
 * relies on there being a first product.
 */
#include "ETTemplateIndexReader.h"

#include "ETPriceClass.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETXMLReader.h"

#include <QDebug>

#include <mutex>

namespace {

std::mutex g_readerMutex;
// Raised before it is used, so the first content read gets 101. Guarded by g_readerMutex.
int g_contentCounter = 100;

// What a book version gives to every one of its templates.
struct BookVersion
{
    int orientation = 63;
    QString pathPrefix;
    QList<ETProductType> products;
    QString thumbnail;
    QString description;
};

BookVersion readBookVersion(const QDomElement& element)
{
    const ETXMLReader reader;
    BookVersion version;
    version.orientation = reader.readOrientation(element);
    version.pathPrefix = reader.getAttribute(element, QStringLiteral("pathprefix"));
    version.products = reader.readBookTypes(element.firstChildElement(QStringLiteral("booktypes")));
    const QDomElement thumbnail = element.firstChildElement(QStringLiteral("thumbnail"));
    // The placeholder picture stands in only when the thumbnail element itself is absent; an
    // element without a filename attribute yields whatever getAttribute returns for it.
    version.thumbnail =
        thumbnail.isNull() ? QStringLiteral("unbekannt.png") : reader.getAttribute(thumbnail, QStringLiteral("filename"));
    version.description = element.firstChildElement(QStringLiteral("description")).text();
    return version;
}

// Makes a new template that the caller owns. Values from the book version, theme and category are
// set first, then those of the element itself; the element's layout comes last and is read
// straight into the template.
ETTemplate* readTemplate(const QDomElement& element, const BookVersion& version, const QString& theme,
                         const QString& category, int contentNumber)
{
    const ETXMLReader reader;
    auto* templ = new ETTemplate();
    ETTemplateFileParts& parts = templ->fileParts();
    parts.setKind(3);
    parts.setFileName(version.thumbnail);
    parts.setImagePathPrefix(version.pathPrefix);
    // Needs at least one product: first() on an empty list is not allowed. The family flag comes
    // from the first book type alone, while setProducts passes them all.
    templ->setItemTypes(version.products.first().templateFamilyFlag());
    templ->setOrientation(version.orientation);
    templ->setCategory(3);
    templ->setName(version.description);
    templ->setContentName(version.description);
    templ->setThemes(QStringList(theme));
    templ->setSubcategory(category);
    templ->setProducts(version.products);
    templ->setContentNumber(contentNumber);

    templ->setAlign(reader.readPageAlignment(element));
    templ->setBackgroundType(reader.readTemplateType(element));
    templ->setRepeat(reader.readRepeat(element));
    templ->setStayOnPage(reader.readStayOnPage(element));
    templ->setImageSize(reader.readImageSize(element));
    templ->setLocked(reader.readIsLocked(element, true));
    templ->setReferenceId(reader.getLowerAttribute(element, QStringLiteral("referenceid")));
    parts.setImageFileName(element.firstChildElement(QStringLiteral("imagename")).text());
    templ->setPdfName(element.firstChildElement(QStringLiteral("pdfname")).text());
    templ->setPriceClass(ETPriceClass(
        reader.readPriceClass(element.firstChildElement(QStringLiteral("priceclass")), QStringLiteral("00"))));
    // A template with alignment 4 is offered for the whole set of cover page types (the same bits
    // as ETTemplateListModel::CoverPageTypes), any other for page type 16 only.
    templ->setPageTypeMask(templ->align() == 4 ? 0x1F4F : 16);

    const QDomElement layout = element.firstChildElement(QStringLiteral("layout"));
    // The layout is optional; without one, neither a total size nor areas are read.
    if (!layout.isNull()) {
        reader.readTemplateTotalSize(templ, layout);
        reader.readAreaDefinitions(templ, layout);
    }
    return templ;
}

} // namespace

ETTemplateIndexReader* ETTemplateIndexReader::instance()
{
    static ETTemplateIndexReader reader;
    return &reader;
}

ETTemplateList ETTemplateIndexReader::readContent(const QDomNode& content)
{
    // Held until the return, so a second thread's content waits and its number follows in reading
    // order. A node that is not an element still uses up a number, but gives an empty list.
    std::scoped_lock lock(g_readerMutex);
    const int contentNumber = ++g_contentCounter;
    const ETXMLReader reader;
    const QDomElement element = content.toElement();
    const QString theme = reader.getAttribute(element, QStringLiteral("theme_id"), QStringLiteral("normal"));
    const QString category = element.firstChildElement(QStringLiteral("category")).text();

    ETTemplateList result;
    const QString bookVersionName = QStringLiteral("bookversion");
    for (QDomElement versionElement = element.firstChildElement(bookVersionName); !versionElement.isNull();
         versionElement = versionElement.nextSiblingElement(bookVersionName)) {
        const BookVersion version = readBookVersion(versionElement);
        if (version.products.isEmpty()) {
            qWarning().noquote() << QStringLiteral(
                "ETTemplateIndexReader::readContent: book version \"%1\" names no booktype and is skipped")
                                        .arg(version.description);
            continue;
        }
        // Starts anew for each book version, so a chain never runs on from one version into the
        // next.
        ETTemplate* previous = nullptr;
        const QString templateName = QStringLiteral("template");
        for (QDomElement templateElement =
                 versionElement.firstChildElement(QStringLiteral("templates")).firstChildElement(templateName);
             !templateElement.isNull(); templateElement = templateElement.nextSiblingElement(templateName)) {
            ETTemplate* templ = readTemplate(templateElement, version, theme, category, contentNumber);
            // The first template of a version gets no predecessor. With three templates A, B and
            // C, B is linked to A and C to B.
            if (previous)
                templ->setPrevious(previous);
            result.append(templ);
            previous = templ;
        }
    }
    return result;
}
