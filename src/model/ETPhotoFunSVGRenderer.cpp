#include "ETPhotoFunSVGRenderer.h"

#include "ETFileHandler.h"
#include "ETFotoBookPageBundle.h"
#include "ETHtmlImportLimits.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETCalendariumParameters.h"
#include "ETShadowConfig.h"
#include "ETTemplateRegistry.h"
#include "ETUnreadablePictures.h"
#include "ETXMLReader.h"

#include <QDebug>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// Page coordinates and sizes read from a page stay within 100 m either way,
// so that every rectangle, crop and scaled picture size computed from them
// stays an int.
constexpr int SvgPageCoordinateLimit = 1000000;
// Page units per photo pixel: a scale above this is no picture crop.
constexpr double SvgPageScaleLimit = 1000.0;

// The content keys of the layers, in the order their templates are applied.
const QStringList& svgPageContentKeys()
{
    static const QStringList keys{
        QStringLiteral("content_foreground_mask"), QStringLiteral("content_greetingcard"),
        QStringLiteral("content_full_page"),       QStringLiteral("content_0"),
        QStringLiteral("content_1"),               QStringLiteral("content_2"),
        QStringLiteral("content_3"),               QStringLiteral("content_4"),
        QStringLiteral("content_background_mask")};
    return keys;
}

bool svgPageIsLayer(const QDomElement& element)
{
    if (element.attribute(QStringLiteral("background")) == QLatin1String("1"))
        return true;
    const QStringList& keys = svgPageContentKeys();
    return std::any_of(keys.cbegin(), keys.cend(),
                       [&element](const QString& key) { return element.attribute(key) == QLatin1String("1"); });
}

// The first child of the page group whose attribute is "1".
QDomElement svgPageLayer(const QDomElement& pageGroup, const QString& key)
{
    for (QDomNode child = pageGroup.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (!element.isNull() && element.attribute(key) == QLatin1String("1"))
            return element;
    }
    return QDomElement();
}

// A text attribute as written; the default when missing or empty.
QString svgPageText(const QDomElement& element, const QString& name, const QString& defaultValue)
{
    const QString value = element.attribute(name);
    return value.isEmpty() ? defaultValue : value;
}

// The text between the first "open" and the first "close" character; empty
// when one is missing or they come in the wrong order.
QString svgPageBetween(const QString& text, QChar open, QChar close)
{
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(close);
    if (start < 0 || end <= start)
        return QString();
    return text.mid(start + 1, end - start - 1).trimmed();
}

double svgPageNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

int svgPageCoordinate(qint64 value)
{
    return int(std::clamp<qint64>(value, -SvgPageCoordinateLimit, SvgPageCoordinateLimit));
}

// Truncated toward zero; out-of-range values end at the limits.
int svgPageTruncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double limit = std::numeric_limits<int>::max();
    return int(std::trunc(std::clamp(value, -limit, limit)));
}

// Rounded to the nearest integer (halves away from zero) within the coordinate range.
int svgPageRounded(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qRound(std::clamp(value, double(-SvgPageCoordinateLimit), double(SvgPageCoordinateLimit)));
}

QPointF svgPagePhotoTopLeft(const QPoint& offset, double scale)
{
    return QPointF(svgPageRounded(offset.x() * scale), svgPageRounded(offset.y() * scale));
}

// A scale read from a file that the picture areas can compute with:
// not negative and not beyond the limit.
double svgPageUsableScale(double scale)
{
    return std::clamp(scale, 0.0, SvgPageScaleLimit);
}

// Whether a master path from a file may become a picture's master: it
// resolves (links followed) to an existing regular file outside the
// system's device and process folders, with a suffix a picture reader takes.
bool svgPageIsLinkableMaster(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    for (const char* system : {"/dev", "/proc", "/sys"}) {
        const QString folder = QString::fromLatin1(system);
        if (resolved == folder || resolved.startsWith(folder + QLatin1Char('/')))
            return false;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(resolved.toStdString()), error) || error)
        return false;
    const QByteArray suffix = QFileInfo(resolved).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

// A picture file of the picture folder: an existing regular file (links followed).
bool svgPageIsPictureFile(const QFileInfo& file)
{
    std::error_code error;
    return file.exists()
        && std::filesystem::is_regular_file(std::filesystem::path(file.absoluteFilePath().toStdString()), error)
        && !error;
}

// Links the master picture named by the picture element to the photo.
void svgPageLinkMaster(ETImage* photo, const QString& masterPath)
{
    if (!svgPageIsLinkableMaster(masterPath))
        return;
    // The picture of the file itself, not of a link to it: one per file.
    ETImage* master = ETItemRegistry::instance()->imageForFile(QFileInfo(QFileInfo(masterPath).canonicalFilePath()), QUrl());
    if (master && master != photo)
        photo->setMasterImage(master);
}

// The registry's picture of the file a picture element names: the file of
// the picture folder with the last part of "xlink:href" as its name (Windows
// separators taken as separators, for picture and photo backgrounds alike).
// Null, after the warning of the creator, when there is no such file.
ETImage* svgPagePhoto(const QDomElement& picture, const QDir& pictureFolder, const char* creator)
{
    QString href = svgPageText(picture, QStringLiteral("xlink:href"), QStringLiteral("unbekannt.jpeg"));
    href.replace(QLatin1Char('\\'), QDir::separator());
    const QFileInfo file(pictureFolder, QFileInfo(href).fileName());
    // A symbolic link that leads out of the picture folder counts as missing.
    const bool inside = !ETFileHandler().absoluteFilePath(pictureFolder, file.fileName()).isEmpty();
    ETImage* photo =
        inside && svgPageIsPictureFile(file) ? ETItemRegistry::instance()->imageForFile(file, QUrl()) : nullptr;
    if (!photo)
        qWarning().noquote() << QStringLiteral("ETPhotoFunSVGRenderer::%1 konnte Datei ").arg(QLatin1String(creator))
                + file.absoluteFilePath() + QStringLiteral(" nicht finden.");
    return photo;
}

// A template name as stored: Windows separators become slashes.
QString svgPageTemplateName(const QDomElement& layer)
{
    QString name = svgPageText(layer, QStringLiteral("templatename"), QStringLiteral("fehler"));
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

} // namespace

ETPhotoFunSVGRenderer* ETPhotoFunSVGRenderer::instance()
{
    static ETPhotoFunSVGRenderer renderer;
    return &renderer;
}

QDomNode ETPhotoFunSVGRenderer::childAt(const QDomNode& parent, int position)
{
    int index = 0;
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isComment() || child.isProcessingInstruction())
            continue;
        if (child.isText() && !child.isCDATASection() && child.nodeValue().trimmed().isEmpty())
            continue;
        if (++index == position)
            return child;
    }
    return QDomNode();
}

void ETPhotoFunSVGRenderer::loadPage(const QDomElement& svg, ETPhotoFunPage* page, const QDir& pictureFolder)
{
    if (!page)
        return;
    const QDomElement pageGroup = childAt(svg, 2).toElement();

    QString backgroundName = svgPageTemplateName(svgPageLayer(pageGroup, QStringLiteral("background")));
    if (backgroundName.count(QLatin1Char(',')) == 2)
        backgroundName += QStringLiteral(",normal");
    // Photo backgrounds of the page stay.
    page->setTemplate(templateByName(backgroundName), 4);

    for (const QString& key : svgPageContentKeys()) {
        const QDomElement layer = svgPageLayer(pageGroup, key);
        if (layer.isNull())
            continue;
        // Only the background part: photo backgrounds and the page's areas stay.
        page->setTemplate(templateByName(svgPageTemplateName(layer)), 100);
    }

    ETFotoBookPageBundle* bundle = page->buddies();
    ETPhotoFunPage* target = (bundle && bundle->firstPage()) ? bundle->firstPage() : page;
    // Every child but the layers is an area group, the first one too: a
    // page written without background layer starts with its lowest area.
    for (QDomNode child = childAt(pageGroup, 1); !child.isNull(); child = child.nextSibling()) {
        if (child.isComment() || child.isProcessingInstruction()
            || (child.isText() && !child.isCDATASection() && child.nodeValue().trimmed().isEmpty()))
            continue;
        const QDomElement element = child.toElement();
        if (!element.isNull() && svgPageIsLayer(element))
            continue;
        if (ETPhotoFunArea* area = createArea(element, page, pictureFolder))
            target->addArea(area, false);
    }
}

ETPhotoFunArea* ETPhotoFunSVGRenderer::createArea(const QDomElement& areaGroup, ETPhotoFunPage* page,
                                                  const QDir& pictureFolder)
{
    const ETXMLReader reader;
    const QDomNamedNodeMap attributes = areaGroup.attributes();
    const int type = reader.getIntAttribute(areaGroup, QStringLiteral("areatype"), 0);
    const double z = reader.getDoubleAttribute(areaGroup, QStringLiteral("zposition"), 1.0);
    const bool resizable = reader.getBoolAttribute(attributes, QStringLiteral("isresizable"), true);

    const QPoint topLeft = parseTranslate(areaGroup);
    const ETShadowConfig noShadow(0, 0, 0, 0);

    const QDomElement rotateGroup = childAt(areaGroup, 1).toElement();
    const double rotation = parseRotate(rotateGroup);

    const QRect clip = parseClipRect(childAt(rotateGroup, 1).toElement());
    // A size of 0 is no area; a negative one cannot be written.
    if (clip.width() <= 0 || clip.height() <= 0)
        return nullptr;

    const int borderWidth = reader.getIntAttribute(areaGroup, QStringLiteral("sizeborder"), 0);
    const QColor borderColor = reader.getColorAttribute(areaGroup, QStringLiteral("colorborder"), QColor());

    const QDomElement content = childAt(childAt(rotateGroup, 2), 1).toElement();

    ETPhotoFunArea* area = nullptr;
    switch (type) {
    case IMAGEAREA: area = createImageArea(content, page, rotation, clip, pictureFolder); break;
    case TEXTAREA:
        area = createTextArea(content, page, rotation, clip);
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            text->setBackgroundColor(
                reader.getColorAttribute(areaGroup, QStringLiteral("backgroundcolor"), QColor()));
        break;
    case CALENDARIUMAREA: area = createCalendarArea(content, page, rotation, clip); break;
    case DUMMYAREA: area = createDummyArea(page, rotation, clip); break;
    case IMAGEBACKGROUNDAREA: area = createImageBackgroundArea(content, page, pictureFolder); break;
    default:
        qWarning().noquote() << QStringLiteral("ETPhotoFunSVGRenderer::createArea areaType=%1 unbekannt.").arg(type);
        return nullptr;
    }
    if (!area)
        return nullptr;

    const ETPhotoFunPosition position(page, QRect(topLeft, clip.size()), svgPageTruncated(rotation), 1);
    area->setPosition(position.toFirstBuddyCoordinates(), QSize(-1, -1));
    area->setZPosition(svgPageTruncated(z), false);
    area->setChangeable(resizable);
    if (borderWidth >= 0) {
        area->setBorderWidth(borderWidth);
        area->emitContentChanged();
    }
    area->setBorderColor(borderColor);
    if (area->canHaveShadow())
        area->setShadow(noShadow);
    return area;
}

ETPhotoFunArea* ETPhotoFunSVGRenderer::createImageArea(const QDomElement& content, ETPhotoFunPage* page,
                                                       double rotation, const QRect& clipRect,
                                                       const QDir& pictureFolder)
{
    const ETXMLReader reader;
    // A negative scale would turn the crop inside out: it is fitted as 0 is.
    const double scale = svgPageUsableScale(parseScale(content));
    const QDomElement translateGroup = childAt(content, 1).toElement();
    const QPoint offset = parseTranslate(translateGroup);

    auto* area = new ETPhotoFunImage(page, clipRect, svgPageTruncated(rotation), 1);
    area->setSignalsEnabled(false);

    const QDomNode pictureNode = childAt(translateGroup, 1);
    if (pictureNode.isNull())
        return area;
    const QDomElement picture = pictureNode.toElement();
    const bool useABK = reader.getBoolAttribute(picture.attributes(), QStringLiteral("useABK"), false);
    ETImage* photo = svgPagePhoto(picture, pictureFolder, "createImageArea");
    if (!photo) {
        delete area;
        return nullptr;
    }
    // A picture file that no reader decodes leaves the frame empty; the
    // user is told once the book is read.
    if (!ETUnreadablePictures::check(photo))
        return area;

    svgPageLinkMaster(photo, svgPageText(picture, QStringLiteral("xlink:href-master"), QStringLiteral("unbekannt.jpeg")));
    area->setImageState(photo, svgPagePhotoTopLeft(offset, scale), scale, useABK ? 1 : 0, nullptr);
    if (scale == 0.0)
        area->fitContent();
    return area;
}

ETPhotoFunArea* ETPhotoFunSVGRenderer::createTextArea(const QDomElement& content, ETPhotoFunPage* page,
                                                      double rotation, const QRect& clipRect)
{
    const ETXMLReader reader;
    const QString html = ETPhotoFunText::scaleFontSizes(childAt(content, 1).nodeValue());
    const bool spine = reader.getBoolAttribute(content.attributes(), QStringLiteral("isSpineText"), false);
    auto* area = new ETPhotoFunText(page, clipRect, svgPageTruncated(rotation), spine ? 1 : 0);
    area->setSignalsEnabled(false);
    // Beyond the import bounds only the plain text is taken.
    area->setHtml(ETHtmlImportLimits::boundedHtml(html));
    return area;
}

ETPhotoFunArea* ETPhotoFunSVGRenderer::createCalendarArea(const QDomElement& content, ETPhotoFunPage* page,
                                                          double rotation, const QRect& clipRect)
{
    const ETXMLReader reader;
    const QString type = svgPageText(content, QStringLiteral("type"), QStringLiteral("CALENDAR_DEFAULT"));
    const QString font = svgPageText(content, QStringLiteral("font"), QString());
    const int size = reader.getIntAttribute(content, QStringLiteral("fontsize"), 0);
    const QString colorSchema = svgPageText(content, QStringLiteral("colorschema"), QString());
    const QString layoutSchema = svgPageText(content, QStringLiteral("layoutschema"), QString());
    const QString extraInformation = svgPageText(content, QStringLiteral("extrainformation"), QString());
    const int offsetMonth = reader.getIntAttribute(content, QStringLiteral("offsetmonth"), 0);
    // The form holds the step as the model stores it; the reader scales it.
    const int step = svgPageTruncated(size * 2.36);
    const ETCalendariumParameters parameters(type, font, step, colorSchema, layoutSchema, offsetMonth,
                                             extraInformation);
    auto* area = new ETPhotoFunCalendarium(page, clipRect, svgPageTruncated(rotation), parameters);
    area->setSignalsEnabled(false);
    return area;
}

ETPhotoFunArea* ETPhotoFunSVGRenderer::createDummyArea(ETPhotoFunPage* page, double rotation, const QRect& clipRect)
{
    auto* area = new ETPhotoFunDummy(page, clipRect, svgPageTruncated(rotation), 0);
    area->setSignalsEnabled(false);
    return area;
}

ETPhotoFunArea* ETPhotoFunSVGRenderer::createImageBackgroundArea(const QDomElement& content, ETPhotoFunPage* page,
                                                                 const QDir& pictureFolder)
{
    const ETXMLReader reader;
    const QDomElement translateGroup = childAt(content, 1).toElement();
    const QPoint offset = parseTranslate(translateGroup);
    double scale = svgPageUsableScale(parseScale(content));

    const QDomNode pictureNode = childAt(translateGroup, 1);
    if (pictureNode.isNull())
        return nullptr;
    const QDomElement picture = pictureNode.toElement();
    const QDomNamedNodeMap attributes = picture.attributes();
    const bool useABK = reader.getBoolAttribute(attributes, QStringLiteral("useABK"), false);
    const bool wholeSpread = reader.getBoolAttribute(attributes, QStringLiteral("useOnCompleteBundle"), false);

    auto* area = new ETPhotoFunImageBackground(page, wholeSpread, 1);
    area->setSignalsEnabled(false);

    ETImage* photo = svgPagePhoto(picture, pictureFolder, "createImageBackgroundArea");
    if (!photo || !ETUnreadablePictures::check(photo)) {
        delete area;
        return nullptr;
    }

    svgPageLinkMaster(photo, svgPageText(picture, QStringLiteral("xlink:href-master"), QString()));
    if (scale <= 0.0) {
        const int photoWidth = photo->size().width();
        scale = photoWidth > 0 ? svgPageUsableScale(double(area->position().rect().width()) / photoWidth) : 0.0;
    }
    area->setImageState(photo, svgPagePhotoTopLeft(offset, scale), scale, useABK ? 1 : 0, nullptr);
    return area;
}

QPoint ETPhotoFunSVGRenderer::parseTranslate(const QDomElement& element) const
{
    const QString text = svgPageText(element, QStringLiteral("transform"), QStringLiteral("translate(0,0)"));
    bool ok = false;
    const qint64 x = svgPageBetween(text, QLatin1Char('('), QLatin1Char(',')).toLongLong(&ok, 10);
    const qint64 y = svgPageBetween(text, QLatin1Char(','), QLatin1Char(')')).toLongLong(&ok, 10);
    return QPoint(svgPageCoordinate(x), svgPageCoordinate(y));
}

double ETPhotoFunSVGRenderer::parseRotate(const QDomElement& element) const
{
    const QString text = svgPageText(element, QStringLiteral("transform"), QStringLiteral("rotate(0,0,0)"));
    return svgPageNumber(svgPageBetween(text, QLatin1Char('('), QLatin1Char(',')));
}

double ETPhotoFunSVGRenderer::parseScale(const QDomElement& element) const
{
    const QString text = svgPageText(element, QStringLiteral("transform"), QStringLiteral("scale(0,0)"));
    return svgPageNumber(svgPageBetween(text, QLatin1Char('('), QLatin1Char(',')));
}

QRect ETPhotoFunSVGRenderer::parseClipRect(const QDomElement& clipPath) const
{
    const ETXMLReader reader;
    const QDomElement rect = childAt(clipPath, 1).toElement();
    const int width = svgPageCoordinate(reader.getIntAttribute(rect, QStringLiteral("width"), 0));
    const int height = svgPageCoordinate(reader.getIntAttribute(rect, QStringLiteral("height"), 0));
    const int x = svgPageCoordinate(reader.getIntAttribute(rect, QStringLiteral("x"), 0));
    const int y = svgPageCoordinate(reader.getIntAttribute(rect, QStringLiteral("y"), 0));
    return QRect(QPoint(x, y), QSize(width, height));
}

ETTemplate* ETPhotoFunSVGRenderer::templateByName(const QString& name) const
{
    return ETTemplateRegistry::instance()->templateByIdentifier(name);
}
