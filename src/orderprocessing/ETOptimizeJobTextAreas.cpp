/*
 * Describes one page's texts as order lines and XML parts and renders the page into a PDF that is
 * declared beside them. The heavy step prepares the text outlines, renders, and records in
 * myRendered whether a usable file came out; the file list and both writers read that flag, so the
 * step has to run before them or no PDF is named. Texts are written whether or not a PDF exists.
 * Both writers use the same area filter and the same rectangle computation, but each numbers its
 * output with the counters its caller passes in.
 */
#include "ETOptimizeJobTextAreas.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETImageDiskHandlingPool.h"
#include "ETInstalledFunction.h"
#include "ETLogInfo.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAreas.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

namespace {

constexpr int OptimizeJobTextAreasPieceLength = 2000;
constexpr int OptimizeJobTextAreasPdfLayer = 5000;

} // namespace

void ETOptimizeJobTextAreas::setPageRenderer(PageRenderer renderer)
{
    ETInstalledFunction<ETOptimizeJobTextAreas, ETOptimizeJobTextAreas::PageRenderer>::install(std::move(renderer));
}

ETOptimizeJobTextAreas::ETOptimizeJobTextAreas(ETItemPrintFun* item, const ETPhotoFunAreaList& areas,
                                               ETPhotoFunPage* page)
    : myItem(item), myAreas(areas), myPage(page)
{
}

ETOptimizeJobTextAreas::~ETOptimizeJobTextAreas() = default;

QFileInfo ETOptimizeJobTextAreas::pdfFile()
{
    // An empty path means no name is reserved yet. Later calls return the same path, so the
    // renderer, the order lines and the declaration all name one file.
    if (myPdfFile.filePath().isEmpty()) {
        myPdfFile = ETImageDiskHandlingPool::instance()->uniqueFileInfo(QStringLiteral("page.pdf"));
        // The file starts with zero bytes and grows when the page is rendered; without caching the
        // object asks the file system again instead of repeating an old size.
        myPdfFile.setCaching(false);
        // The empty file keeps the name taken until the page is rendered.
        QFile file(myPdfFile.absoluteFilePath());
        // NewOnly makes the open fail when the file already exists, so existing content is not
        // truncated here.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
    }
    return myPdfFile;
}

bool ETOptimizeJobTextAreas::onCoverKindPage() const
{
    return myPage && myPage->pageKind() == 1;
}

// Moves the area's rectangle from the page its bounding position names to the job's page, then
// past the bleed. With that page at offset 2100, the job's page at 0 and a left bleed of 30, x =
// 50 becomes 2180. Without a spread only the bleed is added.
QRect ETOptimizeJobTextAreas::textRect(ETPhotoFunArea* area) const
{
    QPoint d;
    const ETPhotoFunPosition bounding = ETPhotoFunPosition::boundingPosition(area->position());
    if (ETFotoBookPageBundle* spread = myPage->buddies())
        d = spread->pageOffset(bounding.page()) - spread->pageOffset(myPage);
    const ETPhotoFunPageGeometry geometry = myPage->pageGeometry();
    return area->rect().translated(d.x() + geometry.bleed.left, d.y() + geometry.bleed.top);
}

// Counts UTF-16 units: 4500 of them give pieces of 2000, 2000 and 500. A cut may fall inside an
// HTML tag, so the pieces have meaning only when joined again in order.
QStringList ETOptimizeJobTextAreas::splitText(const QString& text)
{
    QStringList pieces;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = std::min<qsizetype>(OptimizeJobTextAreasPieceLength, text.size() - at);
        // A character outside the basic plane stays whole in one piece.
        if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate() && length > 1)
            --length;
        // When unit 1999 opens a surrogate pair, this piece holds 1999 units and the pair starts
        // the next one. The length > 1 test above keeps a piece from shrinking to nothing, which
        // would loop forever.
        pieces << text.mid(at, length);
        at += length;
    }
    return pieces;
}

QString ETOptimizeJobTextAreas::escapeText(const QString& text)
{
    QString escaped = text;
    // Backslashes go first: doubled after the line feeds were replaced, the backslash of each new
    // \n would be doubled as well.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    escaped.remove(QLatin1Char('\r'));
    return escaped;
}

QString ETOptimizeJobTextAreas::htmlOf(ETPhotoFunArea* area)
{
    // The empty result makes a calendar vanish from the declaration, because splitText() then
    // yields no piece, while areaToOrderTxt() still writes its block of lines with an empty text.
    if (area->areaType() == CALENDARIUMAREA)
        return QString();
    auto* text = qobject_cast<ETPhotoFunAbstractTextArea*>(area);
    return text ? text->toHtml() : QString();
}

// The areas come from the whole spread, so each page's job picks those touching its own page. A
// page of the cover kind takes them all, wherever they lie.
bool ETOptimizeJobTextAreas::isWritten(ETPhotoFunArea* area) const
{
    return area->position().intersects(myPage) || onCoverKindPage();
}

bool ETOptimizeJobTextAreas::isCoverWithoutSticker() const
{
    // A missing page is not treated as a cover, so prepareHeavyStuff() goes on and reports it as a
    // failed rendering. A cover without a spread counts as having no sticker.
    if (!myPage || !(myPage->type() & (FRONTCOVER | BACKCOVER)))
        return false;
    const ETFotoBookPageBundle* spread = myPage->buddies();
    return !spread || spread->areas(DUMMYAREA, 3).isEmpty();
}

bool ETOptimizeJobTextAreas::prepareHeavyStuff()
{
    if (myAreas.isEmpty())
        return true;
    // Outlines belong into the document before it is printed.
    for (ETPhotoFunArea* area : myAreas) {
        auto* text = qobject_cast<ETPhotoFunText*>(area);
        if (text && area->areaType() == TEXTAREA && !text->isSpineText())
            text->applyOutline();
    }
    // An installed renderer takes precedence over the scene and is also called for covers without
    // a sticker.
    const PageRenderer renderer = ETInstalledFunction<ETOptimizeJobTextAreas, ETOptimizeJobTextAreas::PageRenderer>::get();
    // The scene prints a cover's PDF as the sticker of its spread only (the
    // lab sets a cover's texts from their data): a cover whose spread
    // carries no sticker has nothing to print, its texts go without a PDF.
    if (!renderer && isCoverWithoutSticker()) {
        // This is a success, not a failure, and it returns before pdfFile() is called here, so
        // this step leaves no empty placeholder behind.
        myRendered = false;
        return true;
    }
    const QFileInfo file = pdfFile();
    bool rendered = false;
    if (renderer) {
        rendered = renderer(file, myPage, PdfRenderFlags);
    } else if (ETGraphicsScene* scene = myPage && myPage->buddies() ? myPage->buddies()->scene() : nullptr) {
        rendered = scene->renderPageAsPDF(file, myPage, PdfRenderFlags);
    }
    // A PDF the lab cannot print must not be declared, nor stay in the
    // order folder.
    myBroken = !rendered || QFileInfo(file.absoluteFilePath()).size() <= 0;
    // The size test above also catches a renderer that reports success but leaves the reserved
    // file at zero bytes.
    myRendered = !myBroken;
    if (myBroken) {
        QFile::remove(file.absoluteFilePath());
        noteUnwritten(file.absoluteFilePath());
        qWarning().noquote() << QStringLiteral("ETOptimizeJobTextAreas::prepareHeavyStuff() page %1 not rendered")
                                    .arg(myPage ? myPage->index() : -1);
    }
    return !myBroken;
}

QList<QFileInfo> ETOptimizeJobTextAreas::producedFiles()
{
    if (myAreas.isEmpty() || !myRendered)
        return {};
    return {pdfFile()};
}

// The lines of one area share one number. An area that is filtered out uses none: of three areas
// with the second skipped, starting at 1, the others get 1 and 2 and the counter ends at 3.
QString ETOptimizeJobTextAreas::areaToOrderTxt(ETPhotoFunArea* area, int* counter)
{
    if (!isWritten(area))
        return QString();
    const int n = *counter;
    QStringList lines;
    lines << orderTxtLine(QStringLiteral("ALFREETEXT"), n, escapeText(htmlOf(area)));
    lines << orderTxtLine(QStringLiteral("ALTEXTVISIBLE"), n, QStringLiteral("0"));
    lines << orderTxtLine(QStringLiteral("ALTEXTPAGE"), n, myPage->index());
    lines << orderTxtLine(QStringLiteral("ALFREETEXTFONT"), n, 1);
    lines << orderTxtLine(QStringLiteral("ALFONTSIZE"), n, 10);
    lines << orderTxtLine(QStringLiteral("ALTEXTALIGN"), n, QStringLiteral("L"));
    lines << orderTxtLine(QStringLiteral("ALFONTCOLOR"), n, QStringLiteral("0,0,0"));
    const int type = myPage->type();
    if (type == FRONTCOVER) {
        const bool below = ETPhotoFunPageAreas(*myPage).titleBelowPicture();
        // A front cover gets a title position instead of a rectangle, and its line carries the
        // fixed number 0 rather than n. A back cover gets neither.
        lines << orderTxtLine(QStringLiteral("ALTITLEPOS"), 0, below ? 1 : 2);
    } else if (type != BACKCOVER) {
        const QRect r = textRect(area);
        lines << orderTxtLine(QStringLiteral("ALTEXTPOS_X"), n, xtciCenterX(r));
        lines << orderTxtLine(QStringLiteral("ALTEXTPOS_Y"), n, xtciCenterY(r));
        lines << orderTxtLine(QStringLiteral("ALTEXTWIDTH"), n, xtciWidth(r));
        lines << orderTxtLine(QStringLiteral("ALTEXTHEIGHT"), n, xtciHeight(r));
        lines << orderTxtLine(QStringLiteral("ALTEXTROT"), n, rotationOf(area));
    }
    ++*counter;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ETOptimizeJobTextAreas::pdfToOrderTxt(int* counter)
{
    const int n = *counter;
    QStringList lines;
    lines << orderTxtLine(QStringLiteral("ALPDFPAGE"), n, myPage->index());
    lines << orderTxtLine(QStringLiteral("ALPDF"), n, pdfFile().fileName());
    lines << orderTxtLine(QStringLiteral("ALPDFLAYER"), n, OptimizeJobTextAreasPdfLayer);
    ++*counter;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Texts count with B and the PDF with C; the first counter is unused. A null counter is replaced
// by a local one starting at 1, whose end value is lost.
QString ETOptimizeJobTextAreas::toOrderTxt(int*, int* counterB, int* counterC)
{
    int ownB = 1;
    int ownC = 1;
    int* b = counterB ? counterB : &ownB;
    int* c = counterC ? counterC : &ownC;
    QString text;
    for (ETPhotoFunArea* area : myAreas)
        text += areaToOrderTxt(area, b);
    if (!myAreas.isEmpty() && myRendered)
        text += pdfToOrderTxt(c);
    return text;
}

void ETOptimizeJobTextAreas::area2XTCI(ETPhotoFunArea* area, QDomDocument& doc, QDomElement& parent,
                                       int* partCounter)
{
    if (!isWritten(area))
        return;
    const QRect r = textRect(area);
    // Each piece becomes a full part of its own with the same attributes, so 4500 characters give
    // three text parts. An empty text gives none.
    for (const QString& piece : splitText(htmlOf(area))) {
        QDomElement part = createPartElement(doc, parent, partCounter, QStringLiteral("text"), myPage->index(), -1);
        part.setAttribute(QStringLiteral("text"), piece);
        part.setAttribute(QStringLiteral("visible"), QStringLiteral("0"));
        part.setAttribute(QStringLiteral("font_family"), QStringLiteral("Arial"));
        part.setAttribute(QStringLiteral("font_height"), 10);
        part.setAttribute(QStringLiteral("alignment"), QStringLiteral("L"));
        part.setAttribute(QStringLiteral("font_color"), QStringLiteral("#000000"));
        part.setAttribute(QStringLiteral("font_style"), QStringLiteral("b"));
        // Front cover parts carry no geometry. Back cover parts do, unlike their lines in the
        // order text.
        if (myPage->type() == FRONTCOVER)
            continue;
        int width = xtciWidth(r);
        if (width < 1) {
            logInfo(QStringLiteral("ETOptimizeJobTextAreas::area2XTCI hat breite=%1. x=%2, y=%3, hoehe=%4")
                        .arg(width)
                        .arg(xtciCenterX(r))
                        .arg(xtciCenterY(r))
                        .arg(xtciHeight(r)));
            logInfo(QStringLiteral("ETOptimizeJobTextAreas::area2XTCI trage deshalb eine breite von 1 ein"));
            // The minimum of 1 applies to the declaration alone; the order text writes the
            // computed width, and the height is not raised in either.
            width = 1;
        }
        part.setAttribute(QStringLiteral("position_x"), xtciCenterX(r));
        part.setAttribute(QStringLiteral("position_y"), xtciCenterY(r));
        part.setAttribute(QStringLiteral("width"), width);
        part.setAttribute(QStringLiteral("height"), xtciHeight(r));
        part.setAttribute(QStringLiteral("rotation"), rotationOf(area));
    }
}

void ETOptimizeJobTextAreas::pdfToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter)
{
    const QFileInfo file = pdfFile();
    QDomElement part = createPartElement(doc, parent, partCounter, QStringLiteral("pdf"), myPage->index(),
                                         OptimizeJobTextAreasPdfLayer);
    part.setAttribute(QStringLiteral("filename"), partFileName(file));
    // The size is read from disk at this moment, so the page must have been rendered before;
    // buildXTCI() ensures that by testing myRendered.
    part.setAttribute(QStringLiteral("filesize"), QString::number(QFileInfo(file.absoluteFilePath()).size()));
}

void ETOptimizeJobTextAreas::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill&)
{
    for (ETPhotoFunArea* area : myAreas)
        area2XTCI(area, doc, parent, partCounter);
    if (!myAreas.isEmpty() && myRendered)
        pdfToXTCI(doc, parent, partCounter);
}
