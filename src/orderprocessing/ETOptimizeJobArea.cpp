/*
 * Selects the pages an area is written for and renders one picture as declaration elements or as
 * "order.txt" lines. pagesToWrite() filters the covered pages with pageQualifies() and isOnPage(),
 * and pagesToOrderTxt() walks the result with a caller's function and a running counter. For each
 * page a derived job moves its rectangle with rectForTransmission() and passes it to
 * pictureToXTCI() or pictureToOrderTxt(). Both take sizes from the same xtci helpers, so the two
 * formats agree. The class keeps no state of its own; the part and picture counters belong to the
 * caller.
 */
#include "ETOptimizeJobArea.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAreas.h"
#include "ETPhotoFunPosition.h"

#include <QDebug>

namespace {

// Empty page, calendar back, hole-page back side.
constexpr unsigned int OptimizeJobAreaSkippedPages = 0x2220;

} // namespace

ETOptimizeJobArea::ETOptimizeJobArea() = default;

ETOptimizeJobArea::~ETOptimizeJobArea() = default;

bool ETOptimizeJobArea::pageQualifies(ETPhotoFunPage* page)
{
    // A bit test, so a page whose type contains one of the skipped bits is out whatever its other
    // bits are.
    if (!page || (static_cast<unsigned int>(page->type()) & OptimizeJobAreaSkippedPages))
        return false;
    // Kind 1 is the cover sheet: taking just its left page keeps an area that spans the spread
    // from being written twice. Pages of kind 2 are left out whatever their type.
    switch (page->pageKind()) {
    case 1: return page->alignment() == ALIGNLEFT;
    case 2: return false;
    default: return true;
    }
}

bool ETOptimizeJobArea::isOnPage(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    if (!page || !area)
        return false;
    if (area->position().intersects(page))
        return true;
    // An area lying wholly on the right half of the cover does not touch the left page, yet it
    // must be written there, because the right page does not qualify.
    return page->pageKind() == 1;
}

QStringList ETOptimizeJobArea::borderToOrderTxt(ETPhotoFunArea* area, int index)
{
    if (!area || !area->isChangeable())
        return {};
    const QColor colour = area->borderColor();
    // Width 0 is written here as well, unlike in borderToXTCI(), which leaves out both attributes
    // then.
    return {orderTxtLine(QStringLiteral("ALBORDERWIDTH"), index, area->borderWidth()),
            orderTxtLine(QStringLiteral("ALBORDERCOLOR"), index,
                         QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue()))};
}

void ETOptimizeJobArea::borderToXTCI(QDomElement& part, ETPhotoFunArea* area)
{
    if (!area || !area->isChangeable() || area->borderWidth() <= 0)
        return;
    part.setAttribute(QStringLiteral("border_width"), area->borderWidth());
    part.setAttribute(QStringLiteral("border_color"), area->borderColor().name());
}

double ETOptimizeJobArea::mmCenterX(const QRect& r)
{
    // The centre arrives in tenths of a millimetre and there are 10 to the millimetre: 1234 gives
    // 123.4.
    return xtciCenterX(r) / double(UnitsPerMillimetre);
}

double ETOptimizeJobArea::mmCenterY(const QRect& r)
{
    return xtciCenterY(r) / double(UnitsPerMillimetre);
}

double ETOptimizeJobArea::mmWidth(const QRect& r)
{
    // Inherits the even rounding of xtciWidth(): 1235 units become 1234 and then 123.4.
    return xtciWidth(r) / double(UnitsPerMillimetre);
}

bool ETOptimizeJobArea::hasPositions(int pageType)
{
    switch (pageType) {
    case 1:
    case 16:
    case 64:
    case 256:
    case 512:
    case 16384: return true;
    default: return false;
    }
}

bool ETOptimizeJobArea::hasTitlePosition(int pageType)
{
    return pageType == 2 || pageType == 4;
}

int ETOptimizeJobArea::layerOf(ETPhotoFunArea* area, int layerBase, bool photo)
{
    // Doubling leaves two layers per stacking position, so a photo lies directly above its own
    // area and below the next one. Position 3 with base 100 gives 106, or 107 for the photo.
    return 2 * area->zPosition() + layerBase + (photo ? 1 : 0);
}

int ETOptimizeJobArea::rotationOf(ETPhotoFunArea* area)
{
    // Adding 360 once is enough for angles from -360 up: -90 gives 270 and 360 gives 0.
    return (area->rotation() + 360) % 360;
}

QRect ETOptimizeJobArea::rectForTransmission(const QRect& rect, ETPhotoFunArea* area, ETPhotoFunPage* page)
{
    QPoint d;
    ETPhotoFunPage* areaPage = area ? area->position().page() : nullptr;
    // page must not be null, while area may be. Without a spread the offset stays 0. With the
    // area's page at x 2100 and the written page at 0, a left edge of 100 moves to 2200, and a
    // left bleed of 30 makes it 2230.
    if (ETFotoBookPageBundle* spread = page->buddies())
        d = spread->pageOffset(areaPage) - spread->pageOffset(page);
    const ETPhotoFunPageGeometry geometry = page->pageGeometry();
    QRect r = rect.translated(d.x() + geometry.bleed.left, d.y() + geometry.bleed.top);
    if (page->alignment() == ALIGNRIGHT)
        r.translate(geometry.horizontalClamp, 0);
    return r;
}

ETPhotoFunPageList ETOptimizeJobArea::pagesToWrite(ETPhotoFunArea* area, const char* warning)
{
    // area is used unchecked and must not be null. The warning concerns an area that covers
    // nothing; covered pages that fail the filter are dropped without a message.
    const ETPhotoFunPageList covered = area->position().coveredPages();
    if (covered.isEmpty())
        qWarning().noquote() << QString::fromUtf8(warning);
    ETPhotoFunPageList pages;
    for (ETPhotoFunPage* page : covered) {
        if (pageQualifies(page) && isOnPage(page, area))
            pages << page;
    }
    return pages;
}

QString ETOptimizeJobArea::pagesToOrderTxt(ETPhotoFunArea* area, int* counterA, const char* warning,
                                           const std::function<QString(ETPhotoFunPage* page, int n)>& linesOf)
{
    int own = 1;
    // With the caller's counter the numbering runs on from one job to the next: starting at 3, two
    // pages get 3 and 4 and leave 5.
    int* counter = counterA ? counterA : &own;
    QStringList lines;
    for (ETPhotoFunPage* page : pagesToWrite(area, warning)) {
        lines << linesOf(page, *counter);
        ++*counter;
    }
    return lines.join(QLatin1Char('\n'));
}

QDomElement ETOptimizeJobArea::pictureToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, const QRect& r,
                                             ETPhotoFunPage* page, int layer, int rotation, int optimize,
                                             const QFileInfo& picture, const QFileInfo& mask) const
{
    const int pageIndex = page->index();
    const bool positions = hasPositions(page->type());
    QDomElement part = createPartElement(doc, parent, partCounter, QStringLiteral("file"), pageIndex, layer);
    part.setAttribute(QStringLiteral("filename"), partFileName(picture));
    part.setAttribute(QStringLiteral("width"), xtciWidth(r));
    // A new QFileInfo reads the size from disk, as the one passed in may hold data from before the
    // file was written.
    part.setAttribute(QStringLiteral("filesize"), QString::number(QFileInfo(picture.absoluteFilePath()).size()));
    part.setAttribute(QStringLiteral("optimize"), optimize);
    if (positions) {
        part.setAttribute(QStringLiteral("position_x"), xtciCenterX(r));
        part.setAttribute(QStringLiteral("position_y"), xtciCenterY(r));
        part.setAttribute(QStringLiteral("rotation"), rotation);
    }
    const QFileInfo maskNow(mask.absoluteFilePath());
    // An empty path means that the picture has no mask. A named mask also has to exist, so that no
    // part refers to a missing file.
    if (!mask.filePath().isEmpty() && maskNow.exists()) {
        const QString type = maskNow.suffix().toLower() == QLatin1String("png") ? QStringLiteral("stencilmask")
                                                                                : QStringLiteral("alphamask");
        QDomElement maskPart = createPartElement(doc, parent, partCounter, type, pageIndex, layer);
        maskPart.setAttribute(QStringLiteral("filename"), partFileName(maskNow));
        maskPart.setAttribute(QStringLiteral("filesize"), QString::number(maskNow.size()));
        // Read back from the picture's part, since the counter has moved on: from 7 the picture is
        // 7, its mask is 8 and refers to 7, and the counter ends at 9.
        maskPart.setAttribute(QStringLiteral("reference_order_part_id"),
                              part.attribute(QStringLiteral("order_part_id")));
        if (positions) {
            maskPart.setAttribute(QStringLiteral("position_x"), xtciCenterX(r));
            maskPart.setAttribute(QStringLiteral("position_y"), xtciCenterY(r));
            maskPart.setAttribute(QStringLiteral("rotation"), rotation);
        }
        maskPart.setAttribute(QStringLiteral("optimize"), 0);
    }
    return part;
}

QString ETOptimizeJobArea::pictureToOrderTxt(int n, const QRect& r, ETPhotoFunPage* page, ETPhotoFunPage* areaPage,
                                             int rotation, int layer, int optimize, const QString& pictureName,
                                             const QString& maskName)
{
    QStringList lines;
    // The first picture's key has no number, "FILE=", while its other numbered lines carry 1, such
    // as "ALPAGE1=".
    lines << orderTxtLine(QStringLiteral("FILE"), n >= 2 ? n : 0, pictureName);
    if (!maskName.isEmpty()) {
        const QString key = maskName.endsWith(QLatin1String("png"), Qt::CaseInsensitive) ? QStringLiteral("STENCILMASK")
                                                                                          : QStringLiteral("ALPHAMASK");
        lines << orderTxtLine(key, n, maskName);
    }
    lines << orderTxtLine(QStringLiteral("ALPAGE"), n, page->index());
    lines << orderTxtLine(QStringLiteral("ALWIDTH"), n, mmWidth(r));
    lines << orderTxtLine(QStringLiteral("ALLAYER"), n, layer);
    lines << orderTxtLine(QStringLiteral("ALOPTIMIZE"), n, optimize);
    const int type = page->type();
    if (hasTitlePosition(type)) {
        // Without an area page the title does not count as below the picture, so 2 is written. The
        // key takes no number.
        const bool below = areaPage && ETPhotoFunPageAreas(*areaPage).titleBelowPicture();
        lines << orderTxtLine(QStringLiteral("ALTITLEPOS"), 0, below ? 1 : 2);
    } else if (hasPositions(type)) {
        lines << orderTxtLine(QStringLiteral("ALPOS_X"), n, mmCenterX(r));
        lines << orderTxtLine(QStringLiteral("ALPOS_Y"), n, mmCenterY(r));
        lines << orderTxtLine(QStringLiteral("ALROT"), n, rotation);
    }
    return lines.join(QLatin1Char('\n'));
}
