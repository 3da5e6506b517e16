/*
 * Turns the XML of a PBF photo book into the pages of an ETPhotoFunModel. loadFotoBook() parses
 * the file, loadPbfFotoBook() sets the product and page count and walks the page_def elements, and
 * loadPbfFotoPage() hands their sides to readSide(), which puts backgrounds, pictures and texts on
 * the model's pages. The page position is carried from one page_def to the next by reference, so
 * their order in the file decides where content lands. Three flags collect doubtful elements on
 * the way and are reported together at the end; they belong to the shared loader, so one load has
 * to end before another begins.
 */
#include "ETItemFotoBookLoaderPBF.h"

#include "ETDocumentDirectSteps.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAreas.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"
#include "ETFileHandler.h"
#include "ETHtmlImportLimits.h"
#include "ETRequesterController.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETUnreadablePictures.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDomNamedNodeMap>
#include <QRect>

#include <cmath>
#include <utility>

namespace {

// Millimetres of the file to tenths of a millimetre, truncated toward zero.
int pbfTenths(const QDomElement& element, const QString& name)
{
    return static_cast<int>(std::trunc(element.attribute(name).toDouble() * 10.0));
}

// Null entries of the list are skipped, and null is the answer when no page has the type.
// pbfApplyTemplate() accepts that null, so readCoverColour() can pass the result straight on.
ETPhotoFunPage* pbfFirstPageOfType(ETPhotoFunPageListModel* pages, uint type)
{
    if (!pages)
        return nullptr;
    for (ETPhotoFunPage* page : pages->pages()) {
        if (page && page->isOfType(type))
            return page;
    }
    return nullptr;
}

void pbfApplyTemplate(ETPhotoFunPage* page, const QString& identifier)
{
    if (!page)
        return;
    // An unknown template leaves the page as it is.
    if (ETTemplate* templ = ETTemplateRegistry::instance()->templateByIdentifier(identifier))
        page->setTemplate(templ, 0);
}

// The text of the file made safe for the markup it goes into.
QString pbfEscaped(const QString& text)
{
    // Quotes are escaped as well as angle brackets and ampersands, which matters because
    // labelHtml() also puts such text inside a quoted style attribute.
    return text.toHtmlEscaped();
}

// The file's colour stores blue, green and red after one leading character.
QString pbfColourPart(const QString& value)
{
    // With "x4CD1FF" the pairs FF, D1 and 4C are taken from the back, giving "FFD14C", the
    // red-green-blue order that HTML expects. A value that is too short yields fewer digits, since
    // mid() answers an empty string beyond the end.
    return pbfEscaped(value.mid(5, 2) + value.mid(3, 2) + value.mid(1, 2));
}

} // namespace

ETItemFotoBookLoaderPBF* ETItemFotoBookLoaderPBF::instance()
{
    static ETItemFotoBookLoaderPBF loader;
    return &loader;
}

bool ETItemFotoBookLoaderPBF::loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model)
{
    QString message;
    int line = 0;
    int column = 0;
    const QDomElement root = readScrambledXmlFile(file, &message, &line, &column);
    if (root.isNull()) {
        qWarning().noquote() << QStringLiteral("Could not open config file: %2/%1")
                                    .arg(file.absoluteFilePath(), QDir::currentPath());
        // The user learns that the file is damaged, as for any XML file.
        ETRequesterController::instance()->xmlParseError(file.absoluteFilePath(), line, column, message);
        return false;
    }
    // Not a PBF book at all: the user learns it like any damaged file.
    if (root.tagName() != QLatin1String("photobook_def"))
        ETRequesterController::instance()->xmlParseError(
            file.absoluteFilePath(), 1, 1,
            QStringLiteral("unexpected root tag %1 instead of photobook_def.").arg(root.tagName()));
    // A wrong root tag is not refused above but here: loadPbfFotoBook() checks the tag again and
    // answers false before it touches the model.
    return loadPbfFotoBook(root, model, file);
}

// An unknown product id falls back to "A6", the same format loadPbfFotoBook() uses when the root
// has no product_id at all.
QString ETItemFotoBookLoaderPBF::formatName(const QString& productId)
{
    if (productId == QLatin1String("Photobooks.Booklet"))
        return QStringLiteral("A6");
    if (productId == QLatin1String("Photobooks.A5"))
        return QStringLiteral("A5");
    if (productId == QLatin1String("Photobooks.Sqr21"))
        return QStringLiteral("21x21cm");
    if (productId == QLatin1String("Photobooks.A4"))
        return QStringLiteral("A4");
    return QStringLiteral("A6");
}

QString ETItemFotoBookLoaderPBF::coverTemplateName(const QString& fileName)
{
    // The first word found wins, in this order.
    static const std::pair<const char*, const char*> covers[] = {
        {"Black", "clamp-000000"},
        {"White", "Schwarzer Einband"},
        {"Blue", "clamp-0000ff"},
        {"Red", "clamp-ff0000"},
        {"Bordeaux", "clamp-ff0000"},
    };
    // The comparison is case-sensitive and goes by the order of the table, not by the position in
    // the name: "Blue_Black.jpg" is matched by "Black". A name with none of the words, an empty
    // one included, ends at the default below.
    for (const auto& [word, identifier] : covers) {
        if (fileName.contains(QLatin1String(word)))
            return QString::fromUtf8(identifier);
    }
    return QStringLiteral("clamp-000000");
}

bool ETItemFotoBookLoaderPBF::loadPbfFotoBook(const QDomElement& root, ETPhotoFunModel* model, const QFileInfo& file)
{
    // The loader is one shared object, so the flags of the previous book have to be cleared or its
    // notice would appear again for this one.
    myUnsupportedPictureType = 0;
    myPictureOutsidePage = 0;
    myTextMayNotFit = 0;
    // The folder of the PBF books has no suffix part in its name.
    const QDir pictureFolder(file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
                             + QStringLiteral("-Dateien"));
    int sideIndex = 0;

    if (root.isNull()) {
        qWarning("Could not read rootElement.");
        return false;
    }
    if (root.tagName() != QLatin1String("photobook_def")) {
        qWarning().noquote() << QStringLiteral("unexpected root tag %1 instead of photobook_def.").arg(root.tagName());
        return false;
    }
    if (!model)
        return false;

    // The format has to be known before setUp(), so the attributes are read first. The two page
    // count attributes are merely accepted without a warning; the number of pages is counted from
    // the page_def elements below.
    QString format = QStringLiteral("A6");
    const QDomNamedNodeMap attributes = root.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (name == QLatin1String("product_id"))
            format = formatName(attributes.item(i).nodeValue());
        else if (name != QLatin1String("min_page_count") && name != QLatin1String("max_page_count"))
            qWarning().noquote()
                << QStringLiteral("ETItemFotoBookLoaderPBF::loadPbfFotoBook: unexpected attribute of photobook_def (%1).")
                       .arg(name);
    }

    model->setUp(ETProductType(format), QStringLiteral("normal"));
    // Starts at 2 and grows by 2 for each page_def with tag "7": three of them give 8. The count
    // is set before any page is read, because readSide() fills existing pages and does not create
    // them.
    int pageCount = 2;
    for (QDomElement page = root.firstChildElement(QStringLiteral("page_def")); !page.isNull();
         page = page.nextSiblingElement(QStringLiteral("page_def"))) {
        if (page.attribute(QStringLiteral("tag")) == QLatin1String("7"))
            pageCount += 2;
    }
    ETDocumentDirectSteps::access()->changePageCount(model, pageCount, 1);
    model->setTheme(ETThemeFactory::instance()->themeById(QStringLiteral("normal")));

    ETPhotoFunPageListModel* pages = model->pageListModel();
    int index = 0;
    // index counts each child node, text and comments included, and serves the warning below only.
    // The position in the model is sideIndex, which moves on only when a page_def is read.
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling(), ++index) {
        if (!child.isElement())
            continue;
        const QString name = child.nodeName();
        if (name == QLatin1String("page_def")) {
            if (!loadPbfFotoPage(child.toElement(), pages, sideIndex, pictureFolder))
                qWarning().noquote()
                    << QStringLiteral("ETItemFotoBookLoaderPBF::loadPbfFotoBook: could not read page %1).").arg(index);
        } else if (name != QLatin1String("document_elements")) {
            qWarning().noquote()
                << QStringLiteral("ETItemFotoBookLoaderPBF::loadPbfFotoBook: unexpected subnode of photobook_def (%1).")
                       .arg(name);
        }
    }

    // Told once for the whole book, however many elements were affected; each flag that is set
    // adds its own line.
    if (myUnsupportedPictureType || myPictureOutsidePage || myTextMayNotFit) {
        QString text = tr("Nicht alle Elemente des Fotobuchs konnten korrekt geladen werden.\nBitte prüfen Sie \n");
        if (myUnsupportedPictureType)
            text += tr("\n- nicht unterstützte Bilddatei-Typen");
        if (myPictureOutsidePage)
            text += tr("\n- Bilder, die außerhalb einer Seite liegen, oder darüber hinausragen");
        if (myTextMayNotFit)
            text += tr("\n- Texte, die aufgrund der Schriftgröße nicht vollständig angezeigt werden");
        ETRequesterController::instance()->fotoBookLoadFailed(text);
    }
    // Doubtful elements do not make the load fail: the book stays filled with what could be read,
    // and the notice above asks the user to check it.
    return true;
}

bool ETItemFotoBookLoaderPBF::loadPbfFotoPage(const QDomElement& pageDef, ETPhotoFunPageListModel* pages,
                                              int& sideIndex, const QDir& pictureFolder)
{
    if (pageDef.isNull()) {
        qWarning("Could not read page element.");
        return false;
    }
    if (pageDef.tagName() != QLatin1String("page_def")) {
        qWarning().noquote() << QStringLiteral("unexpected page tag %1 instead of page_def.").arg(pageDef.tagName());
        return false;
    }
    // The size of the whole side in tenths of a millimetre; readSide() compares its width with the
    // page's to find the horizontal shift of the frames.
    const QSize sideSize(pbfTenths(pageDef, QStringLiteral("client_h_size")),
                         pbfTenths(pageDef, QStringLiteral("client_v_size")));
    // Listed so that they raise no warning. "fixed" is not evaluated here, and "tag" has already
    // been used by loadPbfFotoBook() to count the pages.
    static const QStringList known = {QStringLiteral("client_h_size"), QStringLiteral("client_v_size"),
                                      QStringLiteral("tag"), QStringLiteral("fixed")};
    const QDomNamedNodeMap attributes = pageDef.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (!known.contains(name))
            qWarning().noquote()
                << QStringLiteral("ETItemFotoBookLoaderPBF::loadPbfFotoPage: unexpected attribute of page_def (%1).")
                       .arg(name);
    }

    for (QDomElement child = pageDef.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("print_def"))
            readSide(child, pages, sideIndex, sideSize, pictureFolder);
        else if (name == QLatin1String("photo_def"))
            readCoverColour(child, pages);
        else
            qWarning().noquote()
                << QStringLiteral("ETItemFotoBookLoaderPBF::loadPbfFotoPage: unexpected subnode of page_def (%1).")
                       .arg(name);
    }
    // The position runs 0, 3, 5, 7 and so on. As readSide() uses it for tag 1 and the next one for
    // tag 2, the first page_def reaches pages 0 and 1, the second 3 and 4, the third 5 and 6. It
    // moves on even when the page_def holds no side.
    sideIndex = sideIndex == 0 ? 3 : sideIndex + 2;
    return true;
}

// A photo_def without a file element still sets a template: the attribute of a null element is an
// empty string, for which coverTemplateName() answers its default. Front and back cover get the
// same one.
void ETItemFotoBookLoaderPBF::readCoverColour(const QDomElement& photoDef, ETPhotoFunPageListModel* pages)
{
    const QString fileName =
        photoDef.firstChildElement(QStringLiteral("file")).attribute(QStringLiteral("filename"));
    const QString identifier = coverTemplateName(fileName);
    pbfApplyTemplate(pbfFirstPageOfType(pages, FRONTCOVER), identifier);
    pbfApplyTemplate(pbfFirstPageOfType(pages, BACKCOVER), identifier);
}

bool ETItemFotoBookLoaderPBF::readSide(const QDomElement& printDef, ETPhotoFunPageListModel* pages, int sideIndex,
                                       const QSize& sideSize, const QDir& pictureFolder)
{
    if (printDef.isNull()) {
        qWarning("Could not read area element.");
        return false;
    }
    if (printDef.tagName() != QLatin1String("print_def"))
        return false;
    const int centre = pbfTenths(printDef, QStringLiteral("client_h_center"));
    const int vertical = printDef.attribute(QStringLiteral("client_v_size")).toInt() * 10;
    const int tag = printDef.attribute(QStringLiteral("tag")).toInt();

    // The tag decides where the side goes: 0 is the title on the front cover, 1 and 2 are the
    // pages at sideIndex and the one after it. Any other tag is passed over and still counts as
    // read.
    if (tag == 0) {
        readTitlePage(printDef, pages, vertical, centre, pictureFolder);
        return true;
    }
    if (tag != 1 && tag != 2)
        return true;
    // A position for which the model has no page is passed over without a warning, and so is the
    // side when there is no page list.
    ETPhotoFunPage* page = pages ? pages->page(tag == 1 ? sideIndex : sideIndex + 1) : nullptr;
    if (!page)
        return true;

    const QSize pageSize = page->usableSize();
    // The shift that brings the file's horizontal positions onto the page: with a usable width of
    // 1480 and a side width of 2900 it is 2 * 1480 - 2900 = 60, so frameRect() moves each frame 6
    // mm to the right. Vertically nothing is shifted.
    const QPoint origin(2 * pageSize.width() - sideSize.width(), 0);
    // Has to come before the loop; afterwards it could take away the areas that were just added.
    ETDocumentDirectSteps::access()->removeAreas(page, 511, 23, true);
    // The areas are added in the order of the file. An element of another name leaves area null
    // and adds nothing.
    for (QDomElement child = printDef.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        ETPhotoFunArea* area = nullptr;
        if (name == QLatin1String("photo_def"))
            area = readBackground(child, page);
        else if (name == QLatin1String("picture_def"))
            area = readPicture(child, page, origin, pictureFolder);
        else if (name == QLatin1String("label_def"))
            area = readLabel(child, page, origin);
        // The page's own background is on the page already.
        if (area && area != page->background())
            page->addArea(area, true);
    }
    return true;
}

void ETItemFotoBookLoaderPBF::readTitlePage(const QDomElement& printDef, ETPhotoFunPageListModel* pages,
                                            int vertical, int centre, const QDir& pictureFolder)
{
    ETPhotoFunPage* cover = pbfFirstPageOfType(pages, FRONTCOVER);
    if (!cover)
        return;
    QString layout = QStringLiteral("titlepage-") + cover->modelProductType().toString();
    // Both values are in tenths of a millimetre: a height of "210" gives 2100 and a centre of
    // "105.0" gives 1050, so the layout with "-3" is taken.
    if (vertical >= centre)
        layout += QStringLiteral("-3");
    // Applied before the areas are looked up, so that the title text and picture go into the areas
    // the cover has with this layout.
    pbfApplyTemplate(cover, layout);

    const QDomElement label = printDef.firstChildElement(QStringLiteral("label_def"));
    if (!label.isNull()) {
        // Unlike a label on an inner page, the title keeps the full font size, and of several text
        // elements the last one counts instead of their sum.
        const QString html = labelHtml(label, 1.0, true);
        auto* text = qobject_cast<ETPhotoFunText*>(ETPhotoFunPageAreas(*cover).firstTextArea(3));
        // Without a text area on the cover the title is dropped; with an empty title the area
        // keeps the text it has.
        if (text && !html.isEmpty())
            text->setHtml(ETHtmlImportLimits::boundedHtml(html));
    }

    // No check is needed between these steps: a null element answers a null child, so a missing
    // picture_def shows up as a null photo below. Only the first photo_def is read here, whereas
    // readPicture() goes through them all.
    const QDomElement picture = printDef.firstChildElement(QStringLiteral("picture_def"));
    const QDomElement photo = picture.firstChildElement(QStringLiteral("photo_def"));
    auto* area = qobject_cast<ETPhotoFunImageAbstract*>(ETPhotoFunPageAreas(*cover).firstImageArea(3));
    if (!photo.isNull() && area) {
        // The title picture's frame as the old program computed it.
        const QSize frame(pbfTenths(picture, QStringLiteral("client_h_size")),
                          static_cast<int>(std::trunc(picture.attribute(QStringLiteral("client_v_size")).toDouble()))
                              * 10);
        readPhoto(photo, area, frame, pictureFolder);
    }
}

// The file gives the centre of a frame, QRect needs its top left corner. With a centre of 1000, a
// width of 505, an origin of 60 and a bleed offset of 30, the left edge is 1000 - 252 + 60 - 30 =
// 778; the halved size loses its fraction.
QRect ETItemFotoBookLoaderPBF::frameRect(const QDomElement& element, ETPhotoFunPage* page, const QPoint& origin) const
{
    const int cx = pbfTenths(element, QStringLiteral("client_h_center"));
    const int cy = pbfTenths(element, QStringLiteral("client_v_center"));
    const int w = pbfTenths(element, QStringLiteral("client_h_size"));
    const int h = pbfTenths(element, QStringLiteral("client_v_size"));
    const QPoint offset = page ? page->pageGeometry().bleedOffset() : QPoint();
    // origin holds (B, A): the side's horizontal and vertical start.
    return QRect(cx - w / 2 + origin.x() - offset.x(), cy - h / 2 + origin.y() - offset.y(), w, h);
}

int ETItemFotoBookLoaderPBF::frameRotation(const QDomElement& element) const
{
    // The sign is turned round and the fraction dropped, so "12.7" becomes -12. A missing angle
    // gives 0.
    return static_cast<int>(std::trunc(-element.attribute(QStringLiteral("angle")).toDouble()));
}

ETPhotoFunArea* ETItemFotoBookLoaderPBF::readPicture(const QDomElement& pictureDef, ETPhotoFunPage* page,
                                                     const QPoint& origin, const QDir& pictureFolder)
{
    const QRect rect = frameRect(pictureDef, page, origin);
    const QSize full = page->fullSize();
    // The frame is measured unrotated against the full page. Left plus width is used because
    // QRect::right() is one less than that; a frame that ends exactly on the edge is therefore
    // still inside. The picture is created in either case, and the flag only leads to the notice
    // at the end of the load.
    if (rect.left() < 0 || rect.top() < 0 || rect.left() + rect.width() > full.width()
        || rect.top() + rect.height() > full.height())
        myPictureOutsidePage = 1;
    // The caller has to put the new area on the page; readSide() does so with addArea(). It is
    // returned even when no photo could be read, so the page then shows an empty frame.
    auto* area = new ETPhotoFunImage(page, rect, frameRotation(pictureDef), 1);
    for (QDomElement photo = pictureDef.firstChildElement(QStringLiteral("photo_def")); !photo.isNull();
         photo = photo.nextSiblingElement(QStringLiteral("photo_def")))
        readPhoto(photo, area, rect.size(), pictureFolder);
    return area;
}

void ETItemFotoBookLoaderPBF::readPhoto(const QDomElement& photoDef, ETPhotoFunImageAbstract* area,
                                        const QSize& frameSize, const QDir& pictureFolder)
{
    if (!area)
        return;
    const int px = pbfTenths(photoDef, QStringLiteral("client_h_center"));
    const int py = pbfTenths(photoDef, QStringLiteral("client_v_center"));
    const int pw = pbfTenths(photoDef, QStringLiteral("client_h_size"));
    const int ph = pbfTenths(photoDef, QStringLiteral("client_v_size"));
    // The top left corner of the photo relative to its frame: a centre of 500 and a width of 1200
    // give -100, so the photo begins 10 mm left of the frame.
    const QPoint offset(px - pw / 2, py - ph / 2);
    // The photo's width relative to the frame's: 1200 in a frame of 1000 gives 1.2. The height of
    // the frame plays no part. A frame without width takes 1.0, which avoids the division by zero.
    const double zoom = frameSize.width() != 0 ? double(pw) / double(frameSize.width()) : 1.0;
    for (QDomElement file = photoDef.firstChildElement(QStringLiteral("file")); !file.isNull();
         file = file.nextSiblingElement(QStringLiteral("file"))) {
        ETImage* image = readFile(file, pictureFolder);
        // A picture file that no reader decodes leaves the frame empty.
        if (!image || !ETUnreadablePictures::checkAnew(image))
            continue;
        // The order matters: the photo is first fitted, then enlarged from that fitted size, and
        // moved last, because fitting and zooming can change where its corner lies.
        area->setImageState(image, QPointF(offset), 1.0, 0, nullptr);
        area->fitContent();
        // A photo_def without a usable width gives a zoom of 0; the photo then keeps its fitted
        // size.
        if (zoom > 0.0)
            area->zoom(zoom);
        // movePhoto() is given the difference between the wanted corner and the present one:
        // wanted -100 and now at -60 means a move of -40. The present corner must therefore be
        // read after the zoom.
        area->movePhoto(QPointF(offset) - area->photoTopLeft());
    }
}

ETImage* ETItemFotoBookLoaderPBF::readFile(const QDomElement& file, const QDir& pictureFolder)
{
    if (file.isNull()) {
        qWarning("Could not read area element.");
        return nullptr;
    }
    if (file.tagName() != QLatin1String("file"))
        return nullptr;
    const QString fileName = file.attribute(QStringLiteral("filename"));
    const QString original = file.attribute(QStringLiteral("original_filename"));

    // The old program wrote Windows paths. A name that would lead out of the
    // picture folder counts as missing.
    const QString relative = QDir::cleanPath(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString folder = QDir::cleanPath(pictureFolder.absolutePath());
    // The cleaned path has lost its ".." parts, so a plain prefix test tells whether it stays
    // below the folder. The slash belongs to the test: without it, a neighbour such as
    // "Book-Dateien2" would pass for "Book-Dateien".
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    // Symbolic links on the way must not lead out of the folder either.
    const bool inside = !relative.isEmpty() && !QDir::isAbsolutePath(relative)
                        && path.startsWith(folder + QLatin1Char('/'))
                        && !ETFileHandler().absoluteFilePath(pictureFolder, relative).isEmpty();

    // The type is judged by the suffix alone, before looking for the file. With an unsupported one
    // the search ends here, and the original path is not tried either.
    if (!ETImageLoader::loaderForSuffix(QFileInfo(relative).suffix().toUpper())) {
        myUnsupportedPictureType = 1;
        return nullptr;
    }
    if (inside) {
        const QFileInfo info(path);
        // A folder of that name or a missing file does not count, and the search goes on with the
        // original path.
        if (info.isFile())
            return ETItemRegistry::instance()->imageForFile(info);
    }
    // The picture where the user had it when the book was made, if it is
    // still there and a picture file.
    const QFileInfo fallback(original);
    // The path must be absolute, since a relative one would be looked up from the program's
    // current folder. Its suffix is checked separately because it may differ from that of the
    // copy.
    if (!original.isEmpty() && fallback.isAbsolute() && fallback.isFile()
        && ETImageLoader::loaderForSuffix(fallback.suffix().toUpper()))
        return ETItemRegistry::instance()->imageForFile(fallback);
    // With null readPhoto() goes on to the next file element; if none gives a picture, the area's
    // content is left as it is.
    return nullptr;
}

ETPhotoFunArea* ETItemFotoBookLoaderPBF::readBackground(const QDomElement& photoDef, ETPhotoFunPage* page)
{
    if (!page)
        return nullptr;
    for (QDomElement file = photoDef.firstChildElement(QStringLiteral("file")); !file.isNull();
         file = file.nextSiblingElement(QStringLiteral("file"))) {
        const QString name = file.attribute(QStringLiteral("filename"));
        // The number between the last backslash and the last dot names the background: in
        // "C:\bg\17.jpg" start is 6 and end is 8, which gives 17. A name without a backslash is
        // read from its beginning; one without a dot or with other characters than a number gives
        // 0.
        const qsizetype start = name.lastIndexOf(QLatin1Char('\\')) + 1;
        const qsizetype end = name.lastIndexOf(QLatin1Char('.'));
        const int number = end > start ? name.mid(start, end - start).toInt() : 0;
        ETTemplateRegistry* registry = ETTemplateRegistry::instance();
        // A number without a background falls back to the template "Weiß"; if that is unknown too,
        // the page keeps its background. With several file elements each template found is set in
        // turn, so the last one stays.
        ETTemplate* templ = registry->backgroundTemplateById(number, ALLPAGETYPES);
        if (!templ)
            templ = registry->templateByIdentifier(QStringLiteral("Weiß"));
        if (templ)
            page->setTemplate(templ, 0);
    }
    return page->background();
}

QString ETItemFotoBookLoaderPBF::readText(const QDomElement& text) const
{
    if (text.tagName() != QLatin1String("text"))
        return QString();
    // Escaping has to come before the line breaks are put in, or the inserted tag would be escaped
    // as well and appear as text. A backslash followed by the letter n marks a break in the file:
    // "A\nB <1>" becomes "A<BR />B &lt;1&gt;".
    const auto clean = [](QString value, const QString& lineBreak) {
        // Escaped first: the file's text never becomes markup of its own.
        value = pbfEscaped(value);
        value.replace(QStringLiteral("\\n"), lineBreak);
        // The page number placeholders are taken out, as they would otherwise stand in the text
        // literally.
        value.remove(QStringLiteral("{lPageNo}"));
        value.remove(QStringLiteral("{rPageNo}"));
        return value;
    };
    QString result = clean(text.attribute(QStringLiteral("value")), QStringLiteral("<BR />"));
    for (QDomElement paragraph = text.firstChildElement(QStringLiteral("paragraph")); !paragraph.isNull();
         paragraph = paragraph.nextSiblingElement(QStringLiteral("paragraph")))
        result = clean(paragraph.attribute(QStringLiteral("value")), QStringLiteral("\n"));
    return result;
}

// Collects text and font from the children in any order and joins them at the end. sizeFactor
// scales the font size, and replaceText lets a later text element replace the earlier ones instead
// of following them. A label without a font element gets an empty style.
QString ETItemFotoBookLoaderPBF::labelHtml(const QDomElement& labelDef, double sizeFactor, bool replaceText) const
{
    QString text;
    QString align;
    QString family;
    QString size;
    QString colour;
    for (QDomElement child = labelDef.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("text")) {
            text = replaceText ? readText(child) : text + readText(child);
        } else if (name == QLatin1String("font")) {
            // A missing or unreadable alignment becomes 0 and, like any number other than 1 to 3,
            // leaves the div without an align attribute.
            const int alignment = child.attribute(QStringLiteral("alignment")).toInt();
            if (alignment == 1)
                align = QStringLiteral(" align=\"left\"");
            else if (alignment == 2)
                align = QStringLiteral(" align=\"right\"");
            else if (alignment == 3)
                align = QStringLiteral(" align=\"center\"");
            else
                align.clear();
            // Family and size end with their own semicolon and blank, so that the parts can be
            // joined below without regard to which of them are empty.
            family = QStringLiteral("font-family:") + pbfEscaped(child.attribute(QStringLiteral("name")))
                     + QStringLiteral("; ");
            // The size is cut to whole points after scaling: 12 with the factor 0.9 is 10.8 and
            // becomes 10.
            const double points = child.attribute(QStringLiteral("size")).toDouble() * sizeFactor;
            size = QStringLiteral("font-size:") + QString::number(static_cast<int>(std::trunc(points)))
                   + QStringLiteral("pt; ");
            colour = QStringLiteral("color:#") + pbfColourPart(child.attribute(QStringLiteral("color")));
        }
    }
    // An empty result tells the callers to leave the area's content alone; markup around no text
    // would look like content to their check.
    if (text.isEmpty())
        return QString();
    // The text goes in as it is, because readText() has escaped it already; escaping it again
    // would show the entities and the line break tags to the reader.
    return QStringLiteral("<div") + align + QStringLiteral("><span style=\"") + family + size + colour
           + QStringLiteral("\">") + text + QStringLiteral("</span></div>");
}

ETPhotoFunArea* ETItemFotoBookLoaderPBF::readLabel(const QDomElement& labelDef, ETPhotoFunPage* page,
                                                   const QPoint& origin)
{
    auto* area = new ETPhotoFunText(page, frameRect(labelDef, page, origin), frameRotation(labelDef), 0);
    // Inner pages take nine tenths of the font size and string the text elements together, unlike
    // the title in readTitlePage().
    const QString html = labelHtml(labelDef, 0.9, false);
    if (!html.isEmpty()) {
        // Beyond the import bounds only the plain text is taken.
        area->setHtml(ETHtmlImportLimits::boundedHtml(html));
        // Set for each label with text, without measuring it; the notice at the end only asks the
        // user to check.
        myTextMayNotFit = 1;
    }
    // Returned without text too, so an empty label still becomes an area on the page once
    // readSide() adds it.
    return area;
}
