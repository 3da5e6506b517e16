/*
 * Models one page template: its size, areas, links to neighbouring pages, and the pictures and
 * identifier derived from them. A colour variant is a copy with a configuration and a pointer to
 * its source, whose pictures it recolours on demand. Identifier, layout information, recoloured
 * picture and preview are made lazily and kept under one cache lock per template. The previous and
 * next links form a chain of pages, in which joined neighbours share a page; walks along it are
 * bounded. Name, size and links should be final before the identifier is first asked for.
 */
#include "ETTemplate.h"

#include "ETCanvasMaker.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageLoader.h"
#include "ETCalendariumRenderer.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETTemplateAreaStatistics.h"
#include "ETTemplateLayoutInfo.h"
#include "ETTemplateConfig.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Walks at most this many links of a chain: chains are a few pages long, and
// a damaged chain must not hang the program.
constexpr int kMaxChainSteps = 10000;

// Previews are drawn at one pixel per millimetre; a side beyond three metres
// comes only from a broken file and would cost a preview of many megabytes.
constexpr int kMaxPreviewEdge = 3000;

// The calendar of a layout definition drawn as the template preview shows
// it: at 200 dpi, for March of next year.
QImage calendarPreviewPicture(const ETTemplateAreaDefinition& definition)
{
    const QRect r = definition.rect();
    // Template units are tenths of a millimetre and 200 dpi is 7874 dots per metre, so one unit is
    // 0.7874 pixels: 1000 units give 787. The 64-bit product matters because an int would overflow
    // above 272730 units.
    const QSize pixels(int(qint64(r.width()) * 7874 / 10000), int(qint64(r.height()) * 7874 / 10000));
    if (pixels.width() <= 0 || pixels.height() <= 0 || pixels.width() > kMaxPreviewEdge
        || pixels.height() > kMaxPreviewEdge)
        return QImage();
    QImage grid(pixels, QImage::Format_ARGB32_Premultiplied);
    if (grid.isNull())
        return QImage();
    grid.setDotsPerMeterX(7874);
    grid.setDotsPerMeterY(7874);
    grid.fill(Qt::transparent);
    ETPhotoFunCalendarium calendar(ETPhotoFunPosition(nullptr, r, 0, 1), definition.calendarParameters());
    QPainter painter(&grid);
    calendar.renderer()->paint(&painter, QRect(QPoint(0, 0), pixels), 1.0, 0x8000,
                               QDate(QDate::currentDate().year() + 1, 3, 1));
    return grid;
}

} // namespace

ETTemplate::ETTemplate()
{
    myFileParts.setOwner(this);
}

ETTemplate::ETTemplate(const ETTemplate& source) = default;

ETTemplate::ETTemplate(const ETTemplate& source, ETTemplateConfig* config)
    : ETTemplate(source)
{
    // The variant holds its own file parts, so it, and not the source, has to be their owner.
    myFileParts.setOwner(this);
    myColorConfig = config;
    // Only a plain pointer is kept: the source must outlive the variant, since image() and
    // backgroundPreview() read from it. Without a configuration there is no source and the copy
    // acts as a plain template.
    if (config)
        myColorSource = const_cast<ETTemplate*>(&source);
}

ETTemplate::~ETTemplate()
{
    // Neighbours are cleared only where they really point here. If A and then B were given the
    // same previous template P, P's next is B, and deleting A must leave that link alone.
    if (myNext && myNext->myPrevious == this)
        myNext->myPrevious = nullptr;
    if (myPrevious && myPrevious->myNext == this)
        myPrevious->myNext = nullptr;
}

QString ETTemplate::identifier() const
{
    {
        const std::lock_guard<std::mutex> lock(myCacheLock.mutex);
        if (!myIdentifierCache.isEmpty())
            return myIdentifierCache;
    }
    // Computed without the lock: the previous template's identifier takes
    // that template's own lock.
    const QString computed = computeIdentifier();
    const std::lock_guard<std::mutex> lock(myCacheLock.mutex);
    // Another thread may have stored its result in the meantime; the first one stays, so all
    // callers see the same text. setSize(), setPrevious() and setNextTemplate() do not clear it,
    // so changes after this point no longer show in the identifier.
    if (myIdentifierCache.isEmpty())
        myIdentifierCache = computed;
    return myIdentifierCache;
}

QString ETTemplate::computeIdentifier() const
{
    QString result;
    // A variant adds its two colour values before the theme. For name "A", 2100 x 2970 and theme
    // "T" a plain template gives "A,2100,2970,T", and a variant with hue 120 and fading 50 gives
    // "A,2100,2970,120,50,T".
    if (myColorConfig) {
        result = QStringLiteral("%1,%2,%3,%4,%5,%6")
                     .arg(name())
                     .arg(myWidth)
                     .arg(myHeight)
                     .arg(myColorConfig->hue())
                     .arg(myColorConfig->fading())
                     .arg(firstTheme());
    } else {
        result = QStringLiteral("%1,%2,%3,%4").arg(name()).arg(myWidth).arg(myHeight).arg(firstTheme());
    }
    for (const QString& part : {myFileParts.imageFileName(), myPdfName, myProduct}) {
        if (!part.isEmpty())
            result += QLatin1Char(',') + part;
    }
    if (!myProducts.isEmpty())
        result += QLatin1Char(',') + ETProductType::toStringList(myProducts).join(QLatin1Char(','));
    // This recurses to the start of the chain, so each identifier contains those of the templates
    // before it.
    if (myPrevious)
        result += QStringLiteral(",childOf=") + myPrevious->identifier();
    return result;
}

int ETTemplate::backgroundId() const
{
    // The multicolour number applies to variants only; a plain template that has one still goes
    // through the name and file rules below.
    if (myMulticolorId != 0 && myColorConfig)
        return myMulticolorId;
    static const QRegularExpression clamp(QRegularExpression::anchoredPattern(QStringLiteral("clamp-(\\w{6})")));
    static const QRegularExpression numbered(
        QRegularExpression::anchoredPattern(QStringLiteral("(cromo|leather)-(\\d+)")));
    // Up to four digits directly before a three-character extension count: "bg_0123.jpg" gives 123
    // and "12345.jpg" gives 2345, while "x12.jpeg" gives no match and so 0.
    static const QRegularExpression fileNumber(QStringLiteral("(\\d{1,4})\\.\\w{3}$"));
    const QString theName = name();
    const QRegularExpressionMatch clampMatch = clamp.match(theName);
    if (clampMatch.hasMatch()) {
        static const QList<QPair<QString, int>> colours = {
            {QStringLiteral("000000"), 1}, {QStringLiteral("ff0000"), 2}, {QStringLiteral("621E37"), 9},
            {QStringLiteral("E1E2BA"), 10}, {QStringLiteral("FFFFCC"), 5}, {QStringLiteral("330000"), 4},
        };
        const QString colour = clampMatch.captured(1);
        // The comparison is case-sensitive: "ff0000" gives 2, but "FF0000" matches no entry and
        // gets 3 like any other colour.
        for (const auto& entry : colours) {
            if (entry.first == colour)
                return entry.second;
        }
        return 3;
    }
    const QRegularExpressionMatch numberedMatch = numbered.match(theName);
    if (numberedMatch.hasMatch())
        return numberedMatch.captured(2).toInt();
    const QRegularExpressionMatch fileMatch = fileNumber.match(myFileParts.fileName());
    return fileMatch.hasMatch() ? fileMatch.captured(1).toInt() : 0;
}

QString ETTemplate::contentPath() const
{
    return QStringLiteral("$CONTENT/%1/%2/%3").arg(myPriceClass.code(), myFileParts.imagePathPrefix(), myPdfName);
}

int ETTemplate::hue() const
{
    return myColorConfig ? myColorConfig->hue() : -1;
}

int ETTemplate::fading() const
{
    return myColorConfig ? myColorConfig->fading() : -1;
}

bool ETTemplate::matchesConfig(const ETTemplateConfig& config) const
{
    // Hue -2 accepts every template, and -3 accepts every colour variant. Otherwise a plain
    // template matches only an invalid configuration, and a variant needs both hue and fading to
    // be equal. The -2 test must come first, or plain templates would be turned away below.
    if (config.hue() == -2)
        return true;
    // A plain template is no colour variant, whatever else the filter says.
    if (!myColorConfig)
        return config.hue() != -3 && !config.isValid();
    if (config.hue() == -3)
        return true;
    return config.hue() == myColorConfig->hue() && config.fading() == myColorConfig->fading();
}

bool ETTemplate::isCoverTemplate() const
{
    // The mask covers the bits 1, 2, 4, 8, 64, 256, 512, 1024, 2048 and 4096. Of these, 1 and 4096
    // have no row in bindings(), so a template with only those bits is a cover with no binding.
    return (myPageTypes & 0x1F4F) != 0;
}

int ETTemplate::bindings() const
{
    static const struct
    {
        uint pageTypes;
        int bindings;
    } rows[] = {
        {2 | 4, 1},         // front or back cover: clamp
        {8, 8},             // foil cover
        {64, 2 | 4 | 256},  // full cover: hardcover, softcover, booklet
        {256 | 512, 16 | 32}, // calendar front or back: simplex and duplex calendars
        {1024, 512},        // cromolinen
        {2048, 1024},       // leather
    };
    int result = 0;
    for (const auto& row : rows) {
        // Rows add up: page types 2 and 64 together give 1 | 2 | 4 | 256 = 263.
        if (myPageTypes & row.pageTypes)
            result |= row.bindings;
    }
    return result;
}

void ETTemplate::setPrevious(ETTemplate* previous)
{
    // A template that already lies before this one (or this one itself)
    // would close the chain into a loop.
    int steps = 0;
    // The search runs backwards from the proposed predecessor. With A before B before C,
    // A.setPrevious(C) meets C, B and then A, and is refused with A's links unchanged.
    for (const ETTemplate* t = previous; t && steps < kMaxChainSteps; t = t->myPrevious, ++steps) {
        if (t == this) {
            qWarning().noquote() << QStringLiteral("ETTemplate::setPrevious(): Kette würde sich schließen: ")
                                        + name();
            return;
        }
    }
    myPrevious = previous;
    // Both directions are set together; the destructor and the forward walks depend on the next
    // link.
    if (previous)
        previous->myNext = this;
}

void ETTemplate::setNextTemplate(ETTemplate* next, bool joined)
{
    // The old successor is released only if it still names this template as its previous one.
    if (myNext && myNext->myPrevious == this)
        myNext->myPrevious = nullptr;
    // Cleared before the new link is tried: if setPrevious() refuses because of a loop, the next
    // link stays null and the line below also switches the joined flag off.
    myNext = nullptr;
    if (next)
        next->setPrevious(this);
    myStayOnPage = myNext && joined;
}

ETTemplate* ETTemplate::rootTemplate() const
{
    const ETTemplate* current = this;
    // In an intact chain this stops at the template without a predecessor; in a damaged one it
    // stops after the step limit and returns wherever it is.
    for (int steps = 0; current->myPrevious && steps < kMaxChainSteps; ++steps)
        current = current->myPrevious;
    return const_cast<ETTemplate*>(current);
}

int ETTemplate::pageCount() const
{
    int pages = 1;
    int steps = 0;
    // Counting starts at this template, not at the root. With A joined to B, and C following on
    // its own page, A gives 2 and C gives 1.
    for (const ETTemplate* t = this; t->myNext && steps < kMaxChainSteps; t = t->myNext, ++steps) {
        if (!t->myStayOnPage)
            ++pages;
    }
    return pages;
}

bool ETTemplate::joinedGroupHasLayout() const
{
    const ETTemplate* current = this;
    int steps = 0;
    // The joined flag belongs to the earlier of two templates, so the way back to the group's
    // first member asks the predecessor's flag.
    while (current->myPrevious && current->myPrevious->myStayOnPage && steps++ < kMaxChainSteps)
        current = current->myPrevious;
    steps = 0;
    while (current && steps++ < kMaxChainSteps) {
        if (current->hasLayout())
            return true;
        // The last member of a group has no joined flag, which ends the walk before the next
        // page's template.
        current = current->myStayOnPage ? current->myNext : nullptr;
    }
    return false;
}

bool ETTemplate::sameChainAs(const ETTemplate* other) const
{
    return other && rootTemplate() == other->rootTemplate();
}

bool ETTemplate::isForProductType(int id) const
{
    // An empty product list means no restriction, not that no product fits.
    if (myProducts.isEmpty())
        return true;
    return std::any_of(myProducts.cbegin(), myProducts.cend(),
                       [id](const ETProductType& type) { return type.id() == id; });
}

void ETTemplate::setSubcategory(const QString& text)
{
    mySubcategory = text;
    // Names are neither trimmed nor filtered: "a,,b" gives "a", an empty name and "b", and an
    // empty text gives one empty name. Repeats vanish in the set but remain in subcategoryList().
    const QStringList names = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    mySubcategorySet = QSet<QString>(names.cbegin(), names.cend());
}

QStringList ETTemplate::subcategoryList() const
{
    QStringList names = mySubcategory.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // The translated extra name appears only in this list; the set filled by setSubcategory() does
    // not contain it.
    if (myMulticolor)
        names.append(QCoreApplication::translate("ETTranslate", "Multicolor"));
    return names;
}

void ETTemplate::setSize(const QSize& size)
{
    myWidth = size.width();
    myHeight = size.height();
}

void ETTemplate::setAutoThumb(const QString& text)
{
    // The numbers choose the branch in preview(): 0 draws the layout and 1 uses the background
    // thumbnail, while 2 and 3 both read the thumbnail file. Letter case does not matter.
    const QString word = text.toLower();
    if (word == QLatin1String("layout"))
        myAutoThumb = 0;
    else if (word == QLatin1String("background"))
        myAutoThumb = 1;
    else if (word == QLatin1String("frame"))
        myAutoThumb = 2;
    else
        myAutoThumb = 3;
}

void ETTemplate::appendAreaDefinition(const QDomNode& element, int kind)
{
    myAreas.append(ETTemplateAreaDefinition(element, kind));
}

QPair<double, double> ETTemplate::scaleFactorsFor(const QSize& pageSize) const
{
    // Both sizes must be in the same unit: a page 2100 wide on a template 1050 wide gives 2.0. The
    // two directions scale independently, and callers must rule out a zero size, as
    // createAreasForPage() does.
    return qMakePair(double(pageSize.width()) / myWidth, double(pageSize.height()) / myHeight);
}

ETPhotoFunAreaList ETTemplate::createAreasForPage(ETPhotoFunPage* page) const
{
    // Without a positive size the scale factors have no meaning.
    if (!page || myWidth <= 0 || myHeight <= 0)
        return ETPhotoFunAreaList();
    const QPair<double, double> factors = scaleFactorsFor(page->usableSize());
    return myAreas.createAreas(page, factors.first, factors.second);
}

bool ETTemplate::sameLayoutAs(const ETTemplate* other) const
{
    return other && myAreas.sameGeometry(other->myAreas);
}

ETTemplateAreaStatistics* ETTemplate::areaStatistics() const
{
    return myAreas.statistics(const_cast<ETTemplate*>(this));
}

ETTemplateLayoutInfo* ETTemplate::layoutInfo() const
{
    // The assistants ask from their jobs too: made once under the lock.
    const std::lock_guard<std::mutex> lock(myCacheLock.mutex);
    // The information is built with the lock held, so ETTemplateLayoutInfo::of() must not call
    // identifier(), image(), preview() or layoutInfo() on this template; the mutex is not
    // recursive. The returned pointer stays owned by the template.
    if (!myLayoutInfo.info)
        myLayoutInfo.info = std::make_unique<ETTemplateLayoutInfo>(ETTemplateLayoutInfo::of(const_cast<ETTemplate*>(this)));
    return myLayoutInfo.info.get();
}

QImage ETTemplate::image(uint flags) const
{
    ETImage* item = nullptr;
    {
        // The order thread asks too: the item and the recoloured picture are
        // made once under the template's lock.
        const std::lock_guard<std::mutex> lock(myCacheLock.mutex);
        // Once a recoloured picture exists it answers every request, whatever size the flags ask
        // for.
        if (!myPicture.isNull())
            return myPicture;
        if (!myImageItem) {
            if (myColorSource && myColorConfig) {
                // This takes the source's lock while holding the variant's, so locks run from
                // variant to source; taking them the other way round could deadlock. A null result
                // is not remembered and is tried again on the next call.
                myPicture = myColorConfig->recolored(myColorSource->image(0x2000));
                return myPicture;
            }
            const QFileInfo path = myFileParts.imagePath();
            if (!path.filePath().isEmpty())
                myImageItem = ETItemRegistry::instance()->imageForFile(path);
        }
        item = myImageItem;
    }
    ETImageCacheSizeDescription sizeClass = ETImageCacheSizeMidres;
    if (flags & 0x80000)
        sizeClass = ETImageCacheSizeThumbnail;
    // Tested second, so 0x2000 wins when both flags are set; with neither, the medium size is
    // used.
    if (flags & 0x2000)
        sizeClass = ETImageCacheSizeFull;
    if (!item) {
        qWarning().noquote() << QStringLiteral("Konte Bild nicht laden: imageFile==") + myFileParts.imageFileName();
        return QImage();
    }
    // The picture is fetched after the lock is released, so a slow load does not hold up other
    // threads that need this template's caches.
    return item->cachedImage(sizeClass, LOAD_NOW, 4, nullptr);
}

QImage ETTemplate::preview() const
{
    {
        const std::lock_guard<std::mutex> lock(myCacheLock.mutex);
        // Null marks a preview that has not been made, so a template without one, such as a layout
        // below one millimetre, goes through the making again on every call.
        if (!myPreview.isNull())
            return myPreview;
    }
    // Made without the lock: a recoloured preview asks its source template,
    // which takes that template's own lock. Threads asking at once may each
    // make it; the first one made is kept.
    QImage made;
    switch (myAutoThumb) {
    case 0: made = renderLayoutPreview(); break;
    case 1: made = backgroundPreview(); break;
    default: made = filePreview(); break;
    }
    const std::lock_guard<std::mutex> lock(myCacheLock.mutex);
    if (myPreview.isNull())
        myPreview = made;
    return myPreview;
}

QImage ETTemplate::backgroundPreview() const
{
    // Asks the source for its background rather than its preview(), because the source's preview
    // may be of another kind.
    if (myColorSource && myColorConfig)
        return myColorConfig->recolored(myColorSource->backgroundPreview());
    const QImage thumb = ETImageLoader::loadThumbImage(myFileParts.thumbnailPath(), QSize(300, 200), nullptr);
    // Square thumbnails are stretched to 266 x 200, about 4:3, without keeping their proportions;
    // other shapes are returned as loaded.
    if (!thumb.isNull() && thumb.width() == thumb.height())
        return thumb.scaled(266, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return thumb;
}

QImage ETTemplate::filePreview() const
{
    const QFileInfo path = myFileParts.thumbnailPath();
    QImage picture = path.filePath().isEmpty() ? QImage() : ETImageLoader::loadQImage(path);
    // The placeholder carries the file name and is never null, so preview() keeps it and the
    // missing file is not tried again.
    if (picture.isNull()) {
        QImage placeholder(200, 200, QImage::Format_ARGB32);
        placeholder.fill(Qt::white);
        QPainter painter(&placeholder);
        painter.setPen(Qt::black);
        painter.drawText(placeholder.rect(), Qt::AlignCenter | Qt::TextWordWrap, path.fileName());
        return placeholder;
    }
    // Painting needs a format with direct colours.
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono
        || picture.format() == QImage::Format_MonoLSB)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(QStringLiteral("#fffffe")), 0));
    // A one-pixel outline reaches one pixel beyond the given width, so 199 for a picture 200 wide
    // puts the right edge in the last column.
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return picture;
}

QImage ETTemplate::renderLayoutPreview() const
{
    // One pixel per millimetre from tenths of a millimetre: 2100 x 2970 becomes 210 x 297.
    const int pixelWidth = static_cast<int>(myWidth / 10.0);
    const int pixelHeight = static_cast<int>(myHeight / 10.0);
    // Templates below one millimetre (or without a size) have no preview.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return QImage();
    if (pixelWidth > kMaxPreviewEdge || pixelHeight > kMaxPreviewEdge) {
        qWarning().noquote() << QStringLiteral("ETTemplate::renderLayoutPreview(): %1 ist zu groß (%2 x %3)")
                                    .arg(name())
                                    .arg(myWidth)
                                    .arg(myHeight);
        return QImage();
    }
    QImage picture(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return QImage();
    picture.setDotsPerMeterX(7874);
    picture.setDotsPerMeterY(7874);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // From here on drawing uses template units, so area rectangles can be used unchanged until the
    // transform is reset for the frame.
    painter.scale(0.1, 0.1);
    // The gray pen is a hairline, whatever the scale.
    const QPen grayPen(Qt::gray, 0);
    // Built from two corner points, which QRect both includes, hence the minus one.
    const QRect whole(QPoint(0, 0), QPoint(myWidth - 1, myHeight - 1));
    painter.fillRect(whole, Qt::white);
    painter.setPen(grayPen);
    painter.drawPoint(whole.topLeft());
    painter.drawPoint(whole.topRight());
    painter.drawPoint(whole.bottomLeft());
    painter.drawPoint(whole.bottomRight());
    for (const ETTemplateAreaDefinition& definition : myAreas) {
        if (!definition.appliesTo(1))
            continue;
        const QRect r = definition.rect();
        painter.save();
        // The rotation turns about the exact centre. For a width of 10 starting at 0, QRectF gives
        // 5.0, while QRect's own centre would be rounded to 4 and shift the area.
        const QPointF centre = QRectF(r).center();
        painter.translate(centre);
        painter.rotate(definition.rotation());
        painter.translate(-centre);
        switch (definition.type()) {
        case 4: {
            painter.setPen(grayPen);
            painter.drawRect(r);
            painter.fillRect(r, Qt::lightGray);
            painter.setPen(QPen(Qt::black, 3));
            // One line every 5 millimetres; lines below the template's
            // foot are not drawn one by one (areas of broken files).
            const int lines = std::min(((r.bottom() - r.top()) / 10) / 5, myHeight / 50 + 1);
            // An area with 1000 units between top and bottom gets 1000 / 10 / 5 = 20 lines, 50
            // units apart, and a template 2970 high allows at most 60. An area under 50 units high
            // gets none.
            for (int i = 1; i <= lines; ++i)
                painter.drawLine(r.left() + 1, r.top() + 50 * i, r.right() - 1, r.top() + 50 * i);
            break;
        }
        case 8: {
            const QImage grid = calendarPreviewPicture(definition);
            painter.setPen(grayPen);
            painter.drawRect(r);
            // Without a calendar picture the outline still marks the area.
            if (!grid.isNull())
                painter.drawImage(r, grid);
            break;
        }
        case 2:
            painter.setPen(grayPen);
            painter.drawRect(r);
            // The 640 x 480 placeholder is stretched to the area, whatever its proportions.
            painter.drawImage(r, placeholderPicture());
            break;
        default: break;
        }
        painter.restore();
    }
    // The frame is measured in pixels again. Its two-pixel pen is centred on the path, so for a
    // width of 210 the path runs from 1 to 209 and the stroke fills 0 to 210 exactly.
    painter.resetTransform();
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(1, 1, pixelWidth - 2, pixelHeight - 2);
    return picture;
}

QImage ETTemplate::placeholderPicture()
{
    // Drawn once, even when threads ask at the same time, and then shared: the returned copies use
    // the same pixel data until one of them is changed.
    static const QImage picture = [] {
        QImage made(640, 480, QImage::Format_RGB32);
        made.fill(Qt::white);
        QPainter painter(&made);
        ETCanvasMaker::instance()->drawEmptyImage(&painter, made.rect(), 0);
        return made;
    }();
    return picture;
}
