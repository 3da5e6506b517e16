/*
 * Splits a product into single jobs for its background photos, photos, cliparts, texts and project
 * file, and describes the result twice: as lines of order text and as XML parts. The constructor
 * builds the jobs from the document copy held by the base; toOrderTxt and buildXTCI later walk the
 * cover and the inner pages of that copy and let the jobs add their own share. Both descriptions
 * draw on the same helpers for side codes, file names and page selection, so a change to one of
 * these alters both outputs.
 */
#include "ETOptimizeJobSeparate.h"

#include "ETAPMBill.h"
#include "ETFotoBookPageBundle.h"
#include "ETItemPrintFun.h"
#include "ETLogger.h"
#include "ETOptimizeJobClipartArea.h"
#include "ETOptimizeJobImageArea.h"
#include "ETOptimizeJobImageBackgroundArea.h"
#include "ETOptimizeJobQptFile.h"
#include "ETOptimizeJobTextAreas.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAreas.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductContent.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// Bindings whose front cover is named by its colour.
constexpr int SeparateBindingClamp = 1;
constexpr int SeparateBindingCromolinen = 512;
constexpr int SeparateBindingLeather = 1024;

// Chooses between the two ways a background is described: a PDF by file name on layer 5, anything
// else by number with a side code. The template must not be null.
bool separateIsPdf(ETTemplate* tmpl)
{
    return tmpl->fileName().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// Areas of the types, sorted by stacking position.
ETPhotoFunAreaList separateAreas(const ETPhotoFunAreaList& areas, uint typeMask)
{
    return areas.filterByType(typeMask).sortedByZPosition();
}

// Besides empty areas this drops those with no width or no height, which would leave nothing to
// render.
bool separateHasExtent(ETPhotoFunArea* area)
{
    return !area->isEmpty() && area->size().width() > 0 && area->size().height() > 0;
}

} // namespace

ETOptimizeJobSeparate::ETOptimizeJobSeparate(ETItemPrintFun* item) : ETOptimizeJobCompositum(item)
{
    createJobs();
}

ETOptimizeJobSeparate::~ETOptimizeJobSeparate() = default;

// Without a readable page list no job is added, not even the one for the project file. Otherwise
// the picture jobs are collected in two lists on the way, because the project file job at the end
// needs them by pointer.
void ETOptimizeJobSeparate::createJobs()
{
    ETPhotoFunPageListModel* list = pageListModel();
    if (!list)
        return;
    // Background photos, page by page. An empty one has no photo to send.
    QList<ETOptimizeJobImageAbstractArea*> backgroundJobs;
    for (ETPhotoFunPage* page : list->pages()) {
        // Background photos are taken from the pages themselves, whereas photos, cliparts and
        // texts further down are taken from spreads.
        for (ETPhotoFunArea* area : separateAreas(page->areas(), IMAGEBACKGROUNDAREA)) {
            auto* background = dynamic_cast<ETPhotoFunImageBackground*>(area);
            if (!background || background->isEmpty())
                continue;
            auto* job = new ETOptimizeJobImageBackgroundArea(product(), background);
            backgroundJobs << job;
            addJob(job);
        }
    }
    // Every spread once, in page-list order.
    QList<ETFotoBookPageBundle*> spreads;
    // Facing pages return the same bundle; without the contains check a photo on such a spread
    // would get one job for the left page and a second for the right one.
    for (ETPhotoFunPage* page : list->pages()) {
        ETFotoBookPageBundle* spread = page->buddies();
        if (spread && !spreads.contains(spread))
            spreads << spread;
    }
    QList<ETOptimizeJobImageAbstractArea*> photoJobs;
    for (ETFotoBookPageBundle* spread : std::as_const(spreads)) {
        for (ETPhotoFunArea* area : separateAreas(spread->areas(0x1FF, 3), IMAGEAREA)) {
            auto* photo = dynamic_cast<ETPhotoFunImage*>(area);
            if (!photo || !separateHasExtent(photo))
                continue;
            auto* job = new ETOptimizeJobImageArea(product(), photo);
            photoJobs << job;
            addJob(job);
        }
    }
    for (ETFotoBookPageBundle* spread : std::as_const(spreads)) {
        for (ETPhotoFunArea* area : separateAreas(spread->areas(0x1FF, 3), CLIPARTAREA)) {
            auto* clipart = dynamic_cast<ETPhotoFunClipart*>(area);
            if (clipart && separateHasExtent(clipart))
                addJob(new ETOptimizeJobClipartArea(item(), clipart));
        }
    }
    for (ETPhotoFunPage* page : orderPages()) {
        ETFotoBookPageBundle* spread = page->buddies();
        if (!spread)
            continue;
        // Kind 0 passes, kind 1 passes just for the first page of its spread, and other kinds are
        // skipped. The texts below are read from the whole spread, so a second page of kind 1
        // would repeat them.
        const int kind = page->pageKind();
        if (kind != 0 && !(kind == 1 && spread->firstPage() == page))
            continue;
        const ETPhotoFunAreaList texts = spread->areas(TEXTAREA | CALENDARIUMAREA, 3).sortedByZPosition();
        // Texts without content need no job, but a calendarium keeps the job alive even when
        // hasNoContent is true.
        if (texts.hasNoContent() && texts.filterByType(CALENDARIUMAREA).isEmpty())
            continue;
        addJob(new ETOptimizeJobTextAreas(item(), texts, page));
    }
    // Added last because it needs the complete list of picture jobs and looks for the files they
    // leave behind. Cliparts and texts are not passed on.
    addJob(new ETOptimizeJobQptFile(model(), photoJobs + backgroundJobs));
}

ETPhotoFunPage* ETOptimizeJobSeparate::frontCoverPage() const
{
    ETPhotoFunPageListModel* list = pageListModel();
    return list ? list->frontCoverPage() : nullptr;
}

// Drops pages of a cover type from the order pages. The background and content loops of both
// outputs run over this list, while the front cover goes through its own methods.
ETPhotoFunPageList ETOptimizeJobSeparate::innerPages() const
{
    ETPhotoFunPageList pages;
    for (ETPhotoFunPage* page : orderPages()) {
        if (!page->isCoverTypePage())
            pages << page;
    }
    return pages;
}

// Null when the page, its background or the template is missing; callers pass the result on to
// methods that return early on null, or test it themselves.
ETTemplate* ETOptimizeJobSeparate::backgroundTemplate(ETPhotoFunPage* page) const
{
    return (page && page->background()) ? page->background()->backgroundFor(1) : nullptr;
}

QList<ETTemplate*> ETOptimizeJobSeparate::printContentTemplates(ETPhotoFunPage* page)
{
    return ETOptimizeJob::printContentTemplates(page, false, false);
}

// Yields 4 for covers and single-page products, 2 for a centred background, and otherwise 1 on a
// left page and 3 on any other. A background shared across the spread is thus 1 on its left half
// and 3 on its right half, and doNotCenter forces the same split for an unshared one.
int ETOptimizeJobSeparate::backgroundSideCode(ETTemplate* tmpl, ETPhotoFunPage* page) const
{
    if (page->isCoverTypePage() || page->productType().hasSinglePages())
        return 4;
    ETFotoBookPageBundle* spread = page->buddies();
    const bool shared = spread && spread->sharesBackground(tmpl->backgroundType());
    if (!shared && !tmpl->doNotCenter())
        return 2;
    return page->alignment() == ALIGNLEFT ? 1 : 3;
}

// The side code is a single digit put directly before the number, without a separator: background
// 212 becomes "4212" on a cover, "2212" when centred and "1212" on the left half of a shared
// spread.
QString ETOptimizeJobSeparate::backgroundIdText(ETTemplate* tmpl, ETPhotoFunPage* page) const
{
    return QStringLiteral("%1%2").arg(backgroundSideCode(tmpl, page)).arg(tmpl->backgroundId());
}

// Puts the side into the file name: "x.pdf" becomes "x_left.pdf", "x_right.pdf" or "x_center.pdf".
// A page aligned neither left nor right keeps "_center" here even when the background is shared,
// whereas backgroundSideCode would give it 3. A content path not ending in ".pdf" comes back
// unchanged.
QString ETOptimizeJobSeparate::pdfBackgroundName(ETTemplate* tmpl, ETPhotoFunPage* page) const
{
    QString suffix = QStringLiteral("_center.pdf");
    ETFotoBookPageBundle* spread = page->buddies();
    if ((spread && spread->sharesBackground(1)) || tmpl->doNotCenter()) {
        if (page->alignment() == ALIGNLEFT)
            suffix = QStringLiteral("_left.pdf");
        else if (page->alignment() == ALIGNRIGHT)
            suffix = QStringLiteral("_right.pdf");
    }
    // Only the file's own suffix: a folder or name holding ".pdf" keeps it.
    static const QRegularExpression pdf(QStringLiteral("\\.pdf$"), QRegularExpression::CaseInsensitiveOption);
    return tmpl->contentPath().replace(pdf, suffix);
}

// Empty when the registry knows no article for the template's price class; the caller then leaves
// out "art_id" instead of writing an empty one.
QString ETOptimizeJobSeparate::contentArticle(ETTemplate* tmpl) const
{
    ETProductContent* product =
        ETProductRegistry::instance()->contentProduct(productType(), tmpl->priceClass().code(), false);
    return product ? QString::number(product->articleNumber()) : QString();
}

// Counterpart of backgroundToOrderTxt: a change to the PDF test, the side code or the hue rule has
// to hold for both. A page without a background template adds no part.
void ETOptimizeJobSeparate::backgroundToXTCI(QDomDocument& doc, QDomElement& parts, ETPhotoFunPage* page,
                                             ETTemplate* tmpl, int pageIndex, int* partCounter)
{
    if (!tmpl || !page)
        return;
    if (separateIsPdf(tmpl)) {
        QDomElement part = createPartElement(doc, parts, partCounter, QStringLiteral("mask"), pageIndex, 5);
        part.setAttribute(QStringLiteral("filename"), pdfBackgroundName(tmpl, page));
        const QString article = contentArticle(tmpl);
        if (!article.isEmpty())
            part.setAttribute(QStringLiteral("art_id"), article);
        return;
    }
    QDomElement part = createPartElement(doc, parts, partCounter, QStringLiteral("bg"), pageIndex, -1);
    part.setAttribute(QStringLiteral("background_id"), backgroundIdText(tmpl, page));
    // A negative hue means that the background is not tinted, so fading is left out with it; a hue
    // of 0 is a real value and is written.
    if (tmpl->hue() >= 0) {
        part.setAttribute(QStringLiteral("background_hue"), tmpl->hue());
        part.setAttribute(QStringLiteral("background_fading"), tmpl->fading());
    }
}

QStringList ETOptimizeJobSeparate::backgroundToOrderTxt(ETPhotoFunPage* page, ETTemplate* tmpl, int pageIndex,
                                                        int* counterC)
{
    QStringList lines;
    if (!tmpl || !page)
        return lines;
    if (separateIsPdf(tmpl)) {
        // The three lines of a PDF share one number, and the counter moves on once per PDF. With
        // the counter at 3 and page index 7 they are ALPDF3, ALPDFPAGE3=7 and ALPDFLAYER3=5, and
        // the next PDF gets 4. Backgrounds without a PDF are numbered by page index and leave the
        // counter alone.
        const int n = *counterC;
        lines << QStringLiteral("ALPDF%1=%2").arg(n).arg(pdfBackgroundName(tmpl, page))
              << QStringLiteral("ALPDFPAGE%1=%2").arg(n).arg(pageIndex)
              << QStringLiteral("ALPDFLAYER%1=%2").arg(n).arg(5);
        ++*counterC;
        return lines;
    }
    // The page index is always written, 0 included.
    lines << QStringLiteral("ALREARID%1=%2").arg(pageIndex).arg(backgroundIdText(tmpl, page));
    if (tmpl->hue() >= 0) {
        lines << QStringLiteral("ALREARHUE%1=%2").arg(pageIndex).arg(tmpl->hue())
              << QStringLiteral("ALREARFADING%1=%2").arg(pageIndex).arg(tmpl->fading());
    }
    return lines;
}

void ETOptimizeJobSeparate::pageBackgroundsToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter)
{
    for (ETPhotoFunPage* page : innerPages())
        backgroundToXTCI(doc, parts, page, backgroundTemplate(page), page->index(), partCounter);
}

QStringList ETOptimizeJobSeparate::pageBackgroundsToOrderTxt(int* counterC)
{
    // The map sorts the lines by page index, while the PDF numbers are handed out in page-list
    // order as the loop runs. Appending with += keeps the lines of two pages that have the same
    // index.
    QMap<int, QStringList> byIndex;
    for (ETPhotoFunPage* page : innerPages()) {
        ETTemplate* tmpl = backgroundTemplate(page);
        if (tmpl)
            byIndex[page->index()] += backgroundToOrderTxt(page, tmpl, page->index(), counterC);
    }
    QStringList lines;
    for (const QStringList& pageLines : std::as_const(byIndex))
        lines += pageLines;
    return lines;
}

// Returns 0 for bindings whose cover is described by an ordinary background; a non-zero result
// makes the cover methods name a colour instead.
int ETOptimizeJobSeparate::coverBinding() const
{
    const int binding = productType().binding();
    if (binding == SeparateBindingClamp || binding == SeparateBindingCromolinen || binding == SeparateBindingLeather)
        return binding;
    return 0;
}

// A number outside the table is returned as decimal text: 212 gives "#000000", but 7 gives "7".
QString ETOptimizeJobSeparate::coverColor(int backgroundNumber)
{
    static const QMap<int, QString> colours = {
        {1, QStringLiteral("#000000")},  {2, QStringLiteral("#ff0000")},   {3, QStringLiteral("#0000ff")},
        {4, QStringLiteral("#330000")},  {5, QStringLiteral("#FFFFCC")},   {9, QStringLiteral("#621E37")},
        {10, QStringLiteral("#E1E2BA")}, {212, QStringLiteral("#000000")}, {222, QStringLiteral("#ff0000")},
        {227, QStringLiteral("#0000ff")},
    };
    return colours.value(backgroundNumber, QString::number(backgroundNumber));
}

// Describes the cover in one of two ways: with binding 0 as a background part like that of an
// inner page, otherwise as attributes on printfun without any part. The clamp binding additionally
// gets a title position.
void ETOptimizeJobSeparate::coverToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter,
                                        QDomElement& printfun)
{
    ETPhotoFunPage* front = frontCoverPage();
    if (!front)
        return;
    ETTemplate* tmpl = backgroundTemplate(front);
    const int binding = coverBinding();
    if (binding == 0) {
        backgroundToXTCI(doc, parts, front, tmpl, front->index(), partCounter);
        return;
    }
    if (tmpl) {
        printfun.setAttribute(QStringLiteral("color"), coverColor(tmpl->backgroundId()));
    } else {
        // Without a cover template there is no colour to name; the lab
        // takes its default rather than a made-up one.
        ETLogger::instance()->log(QStringLiteral("ETOptimizeJobSeparate: Einband ohne Hintergrund, keine Farbe"));
    }
    if (binding == SeparateBindingClamp) {
        // A book too short for a page at index 2 keeps the title below.
        ETPhotoFunPageListModel* list = pageListModel();
        ETPhotoFunPage* titlePage = (list && list->count() > 2) ? list->page(2) : nullptr;
        const bool below = titlePage && ETPhotoFunPageAreas(*titlePage).titleBelowPicture();
        printfun.setAttribute(QStringLiteral("title_position"), below ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

QStringList ETOptimizeJobSeparate::coverBackgroundToOrderTxt(int* counterC)
{
    ETPhotoFunPage* front = frontCoverPage();
    if (!front)
        return {};
    ETTemplate* tmpl = backgroundTemplate(front);
    if (coverBinding() == 0)
        return backgroundToOrderTxt(front, tmpl, front->index(), counterC);
    if (!tmpl)
        return {};
    // The text output carries the plain background number, for instance ALCOLOR=212, where the XML
    // attribute carries the colour coverColor finds for it.
    return {QStringLiteral("ALCOLOR=%1").arg(tmpl->backgroundId())};
}

// Content with a path becomes a file part, a frame without one becomes a supplement part, and
// other content without a path is merely noted. A file part whose article is unknown stays in the
// declaration, but without article number and price.
void ETOptimizeJobSeparate::contentToXTCI(ETTemplate* tmpl, int pageIndex, QDomDocument& doc, QDomElement& parts,
                                          int* partCounter, ETAPMBill* bill)
{
    if (!tmpl)
        return;
    auto* frame = dynamic_cast<ETTemplateFrame*>(tmpl);
    const QString path = contentPathOf(tmpl);
    if (path.isEmpty()) {
        // A frame without print content of the lab's (a moulding the lab
        // fits) goes as the supplement "order.txt" names and the cart
        // charges.
        if (frame)
            writeFramePart(frame, pageIndex, doc, parts, partCounter, bill,
                           QStringLiteral("ETOptimizeJobSeparate::buildXTCI"));
        else
            noteContentWithoutPath(tmpl);
        return;
    }
    QDomElement part = createPartElement(doc, parts, partCounter, partTypeOf(tmpl, pageIndex), pageIndex,
                                         zPositionOf(int(tmpl->pageTypeMask())));
    part.setAttribute(QStringLiteral("filename"), path);
    ETProductContent* article =
        ETProductRegistry::instance()->contentProduct(productType(), tmpl->priceClass().code(), false);
    if (!article)
        return;
    part.setAttribute(QStringLiteral("art_id"), QString::number(article->articleNumber()));
    // The cart charges one frame article per framed page: its price goes
    // with the frame.
    if (frame && bill)
        bill->writePriceAttributes(part, article, 1, false);
}

QStringList ETOptimizeJobSeparate::contentToOrderTxt(ETTemplate* tmpl, int pageIndex, int* counterC)
{
    if (!tmpl)
        return {};
    // Frames are tested before the path, so in the text a frame is named as a supplement even when
    // it has print content, while the XML then declares a file part. No PDF number is used up.
    if (auto* frame = dynamic_cast<ETTemplateFrame*>(tmpl)) {
        return {orderTxtLine(QStringLiteral("SUPPLEMENTTYPE"), -1, tmpl->priceClass().code()),
                orderTxtLine(QStringLiteral("SUPPLEMENTFORM"), -1, frameForm(frame))};
    }
    const QString path = contentPathOf(tmpl);
    if (path.isEmpty()) {
        noteContentWithoutPath(tmpl);
        return {};
    }
    // The number is taken after the empty-path exit, so content that is left out makes no gap in
    // the ALPDF sequence.
    const int n = *counterC;
    ++*counterC;
    return {orderTxtLine(QStringLiteral("ALPDF"), n, path),
            orderTxtLine(QStringLiteral("ALPDFPAGE"), n, pageIndex),
            orderTxtLine(QStringLiteral("ALPDFLAYER"), n, zPositionOf(int(tmpl->pageTypeMask())))};
}

void ETOptimizeJobSeparate::pageContentToXTCI(ETPhotoFunPage* page, QDomDocument& doc, QDomElement& parts,
                                              int* partCounter, ETAPMBill* bill)
{
    // Both cover content methods pass the front cover on unchecked, so a product without one
    // arrives here as null and adds nothing.
    if (!page)
        return;
    for (ETTemplate* tmpl : printContentTemplates(page))
        contentToXTCI(tmpl, page->index(), doc, parts, partCounter, bill);
}

QStringList ETOptimizeJobSeparate::pageContentToOrderTxt(ETPhotoFunPage* page, int* counterC)
{
    QStringList lines;
    if (!page)
        return lines;
    for (ETTemplate* tmpl : printContentTemplates(page))
        lines += contentToOrderTxt(tmpl, page->index(), counterC);
    return lines;
}

void ETOptimizeJobSeparate::contentPagesToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter,
                                               ETAPMBill* bill)
{
    for (ETPhotoFunPage* page : innerPages())
        pageContentToXTCI(page, doc, parts, partCounter, bill);
}

QStringList ETOptimizeJobSeparate::contentPagesToOrderTxt(int* counterC)
{
    QStringList lines;
    for (ETPhotoFunPage* page : innerPages())
        lines += pageContentToOrderTxt(page, counterC);
    return lines;
}

void ETOptimizeJobSeparate::coverContentToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter,
                                               ETAPMBill* bill)
{
    pageContentToXTCI(frontCoverPage(), doc, parts, partCounter, bill);
}

QStringList ETOptimizeJobSeparate::coverContentToOrderTxt(int* counterC)
{
    return pageContentToOrderTxt(frontCoverPage(), counterC);
}

// The caller's counters are ignored: numbering restarts at 1 for this product. The order of the
// calls below fixes the numbers, since one counterC runs through cover content, page content, the
// single jobs and then the backgrounds. If the cover content uses 1 and 2, the first PDF of the
// inner pages is ALPDF3.
QString ETOptimizeJobSeparate::toOrderTxt(int*, int*, int*)
{
    int counterA = 1;
    int counterB = 1;
    int counterC = 1;
    QStringList lines = formLines() + bookLines();
    // The areas are placed by the positions their lines give.
    lines << QStringLiteral("ALPOSITIONING=2");
    lines += themeLines();
    lines += coverContentToOrderTxt(&counterC);
    lines += contentPagesToOrderTxt(&counterC);
    lines << ETOptimizeJobCompositum::toOrderTxt(&counterA, &counterB, &counterC);
    lines += coverBackgroundToOrderTxt(&counterC);
    lines += pageBackgroundsToOrderTxt(&counterC);
    lines += supplementLines();
    // Jobs with nothing to say return an empty string, which the join turns into a blank line. The
    // pattern folds a run of line ends, with the white space before them, into one: "A\n\n \nB"
    // becomes "A\nB".
    static const QRegularExpression blankLines(QStringLiteral("(\\s*\\n)+"));
    QString text = lines.join(QLatin1Char('\n'));
    // The join puts no line end after the last line; this one ends it, so text appended afterwards
    // starts on a line of its own.
    text += QLatin1Char('\n');
    return text.replace(blankLines, QStringLiteral("\n"));
}

void ETOptimizeJobSeparate::buildXTCI(QDomDocument& doc, QDomElement& orderPosition, int* partCounter,
                                      ETAPMBill& bill)
{
    // This has to come first, as the later calls write into the two elements it returns. A
    // QDomElement is a handle to its node, so attributes set on printfun further down still reach
    // the document.
    auto [parts, printfun] = openProductDeclaration(doc, orderPosition);
    coverToXTCI(doc, parts, partCounter, printfun);
    pageBackgroundsToXTCI(doc, parts, partCounter);
    coverContentToXTCI(doc, parts, partCounter, &bill);
    contentPagesToXTCI(doc, parts, partCounter, &bill);
    // The single jobs put their parts into the same element and go on with the caller's
    // partCounter, unlike the text output, which starts its own counters.
    ETOptimizeJobCompositum::buildXTCI(doc, parts, partCounter, bill);
    if (productType().productKind() == ProductKindPhotoBook) {
        printfun.setAttribute(QStringLiteral("max_page"), normalPageCount());
        printfun.setAttribute(QStringLiteral("show_page_no"), 0);
    }
    // Has to agree with the ALPOSITIONING=2 line of the order text, which describes the same
    // product.
    printfun.setAttribute(QStringLiteral("positioning"), QStringLiteral("2"));
    printfun.setAttribute(QStringLiteral("units_per_mm"), UnitsPerMillimetre);
    if (hasNamedTheme())
        printfun.setAttribute(QStringLiteral("content_id"), themeName());
    writeSupplementParts(doc, parts, partCounter, &bill);
    // Goes to the order position itself, beside "parts" and "printfun", not inside either of them.
    writeImageExport(doc, orderPosition);
}
