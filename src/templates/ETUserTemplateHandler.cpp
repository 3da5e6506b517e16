/*
 * Turns a photo page into a reusable layout, stores it as XML and makes it available at once. A
 * save collects the areas lying on the page, builds a template from them, appends it as an element
 * to myDocument and writes the file; the same element is then read back by the XML factory and
 * given to the registry. A removal takes the element out of the document and writes the file
 * again. myDocument is the state shared by these steps, and loadDocument() has to fill it before
 * an element is added or removed.
 */
#include "ETUserTemplateHandler.h"

#include "ETEnumRegistry.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaDefinition.h"
#include "ETTemplateFactoryXML.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETUserTemplateHandlerProductCodes.h"
#include "ETXMLBuilder.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

const QString UserLayoutsFileName = QStringLiteral("000-user-layouts.xml");
// Writing, the name check and the removal all go by this tag, so they have to keep sharing it.
const QString UserLayoutTag = QStringLiteral("template");

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// change here. The codes "A" and "B" give "A,B".
template <std::size_t N>
QString joinProductCodes(const char* const (&codes)[N])
{
    QStringList parts;
    for (const char* code : codes)
        parts << QString::fromLatin1(code);
    return parts.join(QLatin1Char(','));
}

// Names of the enumeration registry's tables are written in capitals; its
// default name (a value without a row of its own) stays as it is.
QString userLayoutEnumName(const QString& name, bool hasRow)
{
    return hasRow ? name.toUpper() : name;
}

// Being local to a function, the mutex exists from the first call on, whatever order the program's
// global objects are initialised in; the handler below is kept in the same way.
std::mutex& userLayoutHandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Empty until someone sets it, so callers have to test it before the call. Access it only with
// userLayoutHandlerMutex() held.
std::function<void(const QString&)>& userLayoutFileNotCreatedHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

} // namespace

ETUserTemplateHandler* ETUserTemplateHandler::instance()
{
    // Made with new and not deleted, so no destructor runs while the program's other statics are
    // being torn down.
    static ETUserTemplateHandler* handler = new ETUserTemplateHandler;
    return handler;
}

void ETUserTemplateHandler::setFileNotCreatedHandler(std::function<void(const QString&)> handler)
{
    std::scoped_lock lock(userLayoutHandlerMutex());
    userLayoutFileNotCreatedHandler() = std::move(handler);
}

QString ETUserTemplateHandler::userLayoutsFile()
{
    // The shipped content folder may be read-only; the writable one is read
    // by the template discovery as well.
    const QString folder =
        QDir(ETPlatformIndependent::instance()->writeableResourceDir()).filePath(QStringLiteral("photofun/categories"));
    // Asking for the path also creates the folder with its parents, so a first save finds it in
    // place. An existing folder is left as it is.
    QDir().mkpath(folder);
    return QDir(folder).filePath(UserLayoutsFileName);
}

bool ETUserTemplateHandler::isUserTemplate(const ETTemplate* templ) const
{
    // The description is the only mark of a user layout. createTemplate() sets it through the same
    // tr() text, and the two must stay equal, or removeTemplate() would ignore the layouts saved
    // here. Null answers false.
    return templ && templ->description() == tr("Eigenes Layout");
}

QString ETUserTemplateHandler::productCodes(const ETProductType& type)
{
    // 107 and 110 form a pair, as do 109 and 111: a layout made for either type names both codes,
    // in the same order. Type 110, for example, gives the code of 107, a comma and the code of
    // 110. An empty answer makes writeTemplate() leave the product attribute out.
    switch (type.id()) {
    case 106:
    case 108:
    case 112:
    case 113:
    case 200: return type.articleCode();
    case 107:
    case 110: return ETProductType::articleCode(107) + QLatin1Char(',') + ETProductType::articleCode(110);
    case 109:
    case 111: return ETProductType::articleCode(109) + QLatin1Char(',') + ETProductType::articleCode(111);
    case 401: return joinProductCodes(ETUserTemplateHandlerProductCodes::Posters);
    case 402: return joinProductCodes(ETUserTemplateHandlerProductCodes::Canvas);
    default: return QString();
    }
}

QString ETUserTemplateHandler::areaElementName(int areaType)
{
    switch (areaType) {
    case IMAGEAREA: return QStringLiteral("imagearea");
    case TEXTAREA: return QStringLiteral("freetextarea");
    case CALENDARIUMAREA: return QStringLiteral("calendararea");
    // The empty name tells writeTemplate() to skip the area.
    default: return QString();
    }
}

std::unique_ptr<ETTemplate> ETUserTemplateHandler::createTemplate(ETPhotoFunPage* page,
                                                                 const ETProductType& type) const
{
    // The null result is what makes saveUserTemplate() stop before it touches the file.
    if (!page)
        return nullptr;
    auto templ = std::make_unique<ETTemplate>();
    // Photo book 4, calendar 256, gifts and decorations 8, else 0.
    templ->setItemTypes(type.templateFamilyFlag());
    templ->setProduct(productCodes(type));
    templ->setOrientation(page->orientation());
    templ->setAutoThumb(0);
    // The mask holds the type of this one page, which is why writeTemplate() can cast it back to a
    // page type.
    templ->setPageTypeMask(static_cast<uint>(page->type()));
    templ->setDescription(tr("Eigenes Layout"));
    templ->setName(uniqueName());
    templ->setStringList(page->modelTheme().id());
    templ->setSize(page->usableSize());
    ETTemplateAreaList definitions;
    for (const auto& [area, position] : areasLyingOn(page)) {
        // Page numbers do not become part of a layout. For areas that are not text the cast gives
        // null, and they pass.
        if (const auto* text = dynamic_cast<const ETPhotoFunText*>(area); text && text->isPageNumber())
            continue;
        // The rectangle comes from the bounding position and not from the area itself, whose
        // coordinates may be those of the spread.
        ETTemplateAreaDefinition definition(static_cast<int>(area->areaType()), position.rect(), position.rotation(),
                                            area->isResizable(), 7, QString(), 0);
        // Only calendar areas carry these parameters; writeTemplate() reads them again for the
        // same kind of area.
        if (const auto* calendar = dynamic_cast<const ETPhotoFunCalendarium*>(area))
            definition.setCalendarParameters(calendar->parameters());
        definitions.append(definition);
    }
    templ->setAreas(definitions);
    return templ;
}

QList<std::pair<ETPhotoFunArea*, ETPhotoFunPosition>> ETUserTemplateHandler::areasLyingOn(ETPhotoFunPage* page)
{
    // The areas of a spread are held by its pages in the spread's
    // coordinates (an area of the right page may be held by the left one):
    // the page an area lies on is the one its bounding position names, and
    // that position gives its place on the page.
    QList<std::pair<ETPhotoFunArea*, ETPhotoFunPosition>> result;
    if (!page)
        return result;
    const ETFotoBookPageBundle* bundle = page->buddies();
    // A page without a spread is treated as a list of one, so the loop below serves both cases.
    const ETPhotoFunPageList holders = bundle ? bundle->pages() : ETPhotoFunPageList({page});
    for (ETPhotoFunPage* holder : holders) {
        for (ETPhotoFunArea* area : holder->areas()) {
            const ETPhotoFunPosition position = ETPhotoFunPosition::boundingPosition(area->position());
            // An area held by the left page whose bounding position names the right one is found
            // when asking for the right page, not for the left. A position that names no page
            // falls to the page holding the area, so it is neither lost nor counted for both.
            if (position.page() == page || (!position.page() && holder == page))
                result.append({area, position});
        }
    }
    return result;
}

bool ETUserTemplateHandler::nameTaken(const QString& name) const
{
    // With no document in memory the root is null, the loop does not run and each name counts as
    // free.
    const QDomElement root = myDocument.documentElement();
    for (QDomElement element = root.firstChildElement(UserLayoutTag); !element.isNull();
         element = element.nextSiblingElement(UserLayoutTag)) {
        if (element.attribute(QStringLiteral("name")) == name)
            return true;
    }
    return false;
}

QString ETUserTemplateHandler::uniqueName() const
{
    // Two layouts saved within one second (or millisecond) must not share
    // name and identifier: the registry would refuse the second and a
    // delete could hit the other.
    const QString base = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    QString name = base;
    // Counting starts at 2: if the base name T and "T-2" are both taken, the loop goes on to "T-3"
    // and stops there.
    for (int suffix = 2; nameTaken(name); ++suffix)
        name = base + QStringLiteral("-%1").arg(suffix);
    return name;
}

void ETUserTemplateHandler::setAside(const QString& path)
{
    // No ".xml" ending, so that the template discovery skips it.
    const QString aside =
        path + QStringLiteral(".broken-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // QFile::rename() does not overwrite, so a file set aside within the same second has to go
    // first.
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        qWarning().noquote()
            << QStringLiteral("ETUserTemplateHandler::loadDocument() cannot move \"%1\" aside").arg(path);
}

void ETUserTemplateHandler::loadDocument()
{
    // Once loaded, the document in memory is the one that counts: changes made to the file from
    // outside are not noticed until resetDocument() has been called.
    if (!myDocument.isNull())
        return;
    const QString path = userLayoutsFile();
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        // Parsed into a local document, so that a failed attempt leaves nothing half-read in
        // myDocument. A well-formed file with another root tag is refused too.
        QDomDocument document;
        if (file.open(QIODevice::ReadOnly) && setXmlContentWithinLimits(document, file.readAll())
            && document.documentElement().tagName() == QLatin1String("templates")) {
            myDocument = document;
            return;
        }
        // Closed before the move below, because some platforms refuse to rename an open file.
        file.close();
        // The reader tells the user what is wrong with the file; the earlier
        // layouts are kept beside it instead of being overwritten.
        readXmlDocument(QFileInfo(path));
        // This comes after readXmlDocument(), which still needs the file at its old path.
        setAside(path);
    }
    // Reached when there is no file or when its content was refused. The new root exists only in
    // memory until saveDocument() is called.
    myDocument = QDomDocument();
    QDomElement root = myDocument.createElement(QStringLiteral("templates"));
    root.setAttribute(QStringLiteral("sort"), QStringLiteral("prepend"));
    root.setAttribute(QStringLiteral("theme"), ETThemeFactory::instance()->themeIds().join(QLatin1Char(',')));
    myDocument.appendChild(root);
}

bool ETUserTemplateHandler::saveDocument()
{
    const QString path = userLayoutsFile();
    if (ETXMLBuilder().saveDocument(myDocument, QFileInfo(path)))
        return true;
    // The handler is copied under the lock and called after its release. It may thus take its time
    // or set another handler, which would deadlock with the mutex held. The change stays in
    // myDocument despite the failure, so the next successful save writes it as well.
    std::function<void(const QString&)> handler;
    {
        std::scoped_lock lock(userLayoutHandlerMutex());
        handler = userLayoutFileNotCreatedHandler();
    }
    if (handler)
        handler(path);
    return false;
}

QDomElement ETUserTemplateHandler::writeTemplate(const ETTemplate* templ)
{
    // The new element is appended to the document's root, which exists only after loading.
    loadDocument();
    ETXMLBuilder builder;
    const ETEnumRegistry* names = ETEnumRegistry::instance();
    QDomElement element = builder.addElement(myDocument, myDocument.documentElement(), UserLayoutTag);
    const int kind = templ->itemTypes();
    const QString kindName = names->templateKindToString(static_cast<ETTemplateKind>(kind));
    // The name is turned back into a value to see whether it has a row of its own. If the result
    // differs from kind, the name was only the registry's default and keeps its spelling; kind 0
    // is excluded beforehand. Page type and orientation below follow the same pattern.
    element.setAttribute(QStringLiteral("type"),
                         userLayoutEnumName(kindName, kind != 0 && names->templateKindsFromString(kindName) == kind));
    element.setAttribute(QStringLiteral("name"), templ->name());
    element.setAttribute(QStringLiteral("category"), QStringLiteral("Layouts"));
    const auto pageType = static_cast<ETPhotoFunPageType>(templ->pageTypeMask());
    const QString pageTypeName = names->pageTypeToString(pageType);
    element.setAttribute(
        QStringLiteral("pagetype"),
        userLayoutEnumName(pageTypeName, pageType != 0 && names->pageTypeFromString(pageTypeName) == pageType));
    // No attribute is written for types without product codes, rather than an empty one.
    if (!templ->product().isEmpty())
        element.setAttribute(QStringLiteral("product"), templ->product());
    element.setAttribute(QStringLiteral("autoThumb"), QStringLiteral("layout"));
    const auto orientation = static_cast<ETOrientation>(templ->orientation());
    const QString orientationName = names->orientationToString(orientation);
    element.setAttribute(QStringLiteral("orientation"),
                         userLayoutEnumName(orientationName, orientation != 0
                                                && names->orientationFromString(orientationName) == orientation));
    QDomElement total = builder.addElement(myDocument, element, QStringLiteral("total"));
    total.setAttribute(QStringLiteral("width"), templ->width());
    total.setAttribute(QStringLiteral("height"), templ->height());
    builder.addTextElement(myDocument, element, QStringLiteral("description"), templ->description());
    for (const ETTemplateAreaDefinition& definition : templ->areas()) {
        const QString tag = areaElementName(definition.type());
        // Areas without an element name are left out of the file, and so also out of the template
        // read back from it.
        if (tag.isEmpty())
            continue;
        QDomElement area = builder.addElement(myDocument, element, tag);
        // QRect counts its last row and column as inside: left 100 with width 50 gives right 149,
        // not 150. Whoever reads the four edges has to treat them as inclusive to get the same
        // size back.
        const QRect rect = definition.rect();
        area.setAttribute(QStringLiteral("top"), rect.top());
        area.setAttribute(QStringLiteral("left"), rect.left());
        area.setAttribute(QStringLiteral("bottom"), rect.bottom());
        area.setAttribute(QStringLiteral("right"), rect.right());
        area.setAttribute(QStringLiteral("rotation"), definition.rotation());
        if (definition.type() == CALENDARIUMAREA) {
            const ETCalendariumParameters parameters = definition.calendarParameters();
            area.setAttribute(QStringLiteral("colorschema"), parameters.colorSchema().name());
            area.setAttribute(QStringLiteral("layoutschema"), parameters.layoutSchema().name());
            area.setAttribute(QStringLiteral("font"), parameters.fontFamily());
            area.setAttribute(QStringLiteral("fontsize"), parameters.fontSizeStep());
        }
    }
    // The element is returned whether or not the file could be written, so the layout can still be
    // used in this run; saveDocument() informs the handler of a failure.
    saveDocument();
    return element;
}

void ETUserTemplateHandler::saveUserTemplate(ETPhotoFunPage* page, const ETProductType& type)
{
    std::unique_ptr<ETTemplate> layout = createTemplate(page, type);
    if (!layout)
        return;
    // From here on the element counts. The layout built from the page is dropped at the end of
    // this method, and the registry receives a separate object.
    const QDomElement element = writeTemplate(layout.get());
    // The registry gets the layout as the loader reads it, for every theme
    // known now (the file's root lists those of its creation).
    const QString themes = ETThemeFactory::instance()->themeIds().join(QLatin1Char(','));
    ETTemplate* read = ETTemplateFactoryXML::instance()->createTemplate(element, themes);
    read->fileParts().setKind(1);
    // absolutePath() ends without a slash, so one is added to the folder.
    read->fileParts().setFolder(QFileInfo(userLayoutsFile()).absolutePath() + QLatin1Char('/'));
    // After a refusal the template still belongs to this method and is deleted here. Once
    // accepted, it is the registry's and must not be deleted.
    if (!ETTemplateRegistry::instance()->addTemplate(read, false))
        delete read;
}

void ETUserTemplateHandler::removeTemplate(const ETTemplate* templ)
{
    // This also catches null, so templ can be used without a further check below.
    if (!isUserTemplate(templ))
        return;
    // A removal may be the first action of a run, with the file not yet in memory.
    loadDocument();
    QDomElement root = myDocument.documentElement();
    for (QDomElement element = root.firstChildElement(UserLayoutTag); !element.isNull();
         element = element.nextSiblingElement(UserLayoutTag)) {
        if (element.attribute(QStringLiteral("name")) == templ->name()) {
            root.removeChild(element);
            // Leaving at once matters: a removed element has no next sibling to go on from.
            break;
        }
    }
    // Only the document and the file change here; the registry is not told, so a template it holds
    // stays there.
    saveDocument();
}
