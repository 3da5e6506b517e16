/*
 * Draws the pages of an order into JPEG files in the order folder and then describes the product
 * twice, as text lines and as XML parts. Drawing stays on the calling thread while finished
 * pictures go to encoder threads; a queue in page order limits how many run and fixes the order in
 * which files enter the shared page list. Both descriptions read that list, so prepareHeavyStuff
 * has to run before them, or they name no page files. They also walk the same content pages and
 * templates, which keeps the two accounts in step.
 */
#include "ETOptimizeJobCombined.h"

#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETFileHandler.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETImageDiskHandlingPool.h"
#include "ETInstalledFunction.h"
#include "ETItemPrintFun.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPlatformIndependent.h"
#include "ETProductContent.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>

namespace {

std::atomic<int> g_combinedEncoderCount{0};

ETOptimizeJobCombined::PageSaver combinedSaver()
{
    if (auto saver = ETInstalledFunction<ETOptimizeJobCombined, ETOptimizeJobCombined::PageSaver>::get())
        return saver;
    // Several encoder threads may be in here at once, so each call makes its own file handler.
    return [](const QImage& image, const QString& path) {
        ETFileHandler files;
        return files.saveQImageAsJPEG(image, QFileInfo(path), nullptr, 75, false);
    };
}

ETOptimizeJobCombined::PageRenderer combinedRenderer()
{
    if (auto renderer = ETInstalledFunction<ETOptimizeJobCombined, ETOptimizeJobCombined::PageRenderer>::get())
        return renderer;
    // A page without a spread, or a spread without a scene, answers false, which prepareHeavyStuff
    // treats like a failed drawing.
    return [](QImage* image, ETPhotoFunPage* page, int flags) {
        ETFotoBookPageBundle* spread = page->buddies();
        ETGraphicsScene* scene = spread ? spread->scene() : nullptr;
        return scene && scene->renderPageToImage(image, page, flags);
    };
}

// One page being encoded: its picture, where it goes, and the outcome.
struct CombinedEncoding
{
    ETPhotoFunPage* page = nullptr;
    QString path;
    bool saved = false;
    std::thread thread;
};

} // namespace

void ETOptimizeJobCombined::setPageSaver(PageSaver saver)
{
    ETInstalledFunction<ETOptimizeJobCombined, PageSaver>::install(std::move(saver));
}

void ETOptimizeJobCombined::setPageRenderer(PageRenderer renderer)
{
    ETInstalledFunction<ETOptimizeJobCombined, PageRenderer>::install(std::move(renderer));
}

void ETOptimizeJobCombined::setEncoderCount(int count)
{
    g_combinedEncoderCount = std::max(0, count);
}

// A set count is taken as it is, even above 8; only the automatic one is clamped, so 16 processors
// give 8. The answer is at least 1, and prepareHeavyStuff relies on that: with 0 it would take the
// front of an empty queue.
int ETOptimizeJobCombined::encoderCount()
{
    const int set = g_combinedEncoderCount.load();
    if (set > 0)
        return set;
    return std::clamp(ETPlatformIndependent::processorCount(), 1, 8);
}

ETOptimizeJobCombined::ETOptimizeJobCombined(ETItemPrintFun* item) : ETOptimizeJobItemPrintFun(item)
{
}

ETOptimizeJobCombined::~ETOptimizeJobCombined() = default;

int ETOptimizeJobCombined::printResolution()
{
    // Asked for no product type: always the configured resolution.
    return ETApplicationConfig::instance()->printResolution(0);
}

QSize ETOptimizeJobCombined::pagePixelSize(const QSize& tenths, int dpi)
{
    // An inch is 254 tenths of a millimetre, so 2100 at 300 dpi gives 630000 / 254 = 2480.3,
    // rounded to 2480 pixels.
    auto pixels = [dpi](int value) { return qRound(qRound(qRound(value * 10 / 10.0) * double(dpi)) / 254.0); };
    int width = pixels(tenths.width());
    int height = pixels(tenths.height());
    // Both sides are halved together, which keeps the proportions up to rounding. A page of 6000
    // by 4000 tenths at 300 dpi starts as 7087 by 4724 and ends as 3544 by 2362; a side of exactly
    // 6000 pixels stays.
    while (width > 6000 || height > 6000) {
        width = qRound(width / 2.0);
        height = qRound(height / 2.0);
    }
    return QSize(width, height);
}

// A failed drawing or save costs just that page and the loop goes on. A picture that cannot be
// created ends the loop, but pages already handed to an encoder are still finished and kept.
bool ETOptimizeJobCombined::prepareHeavyStuff()
{
    if (documentUnreadable())
        return false;
    // A repeated run needs a fresh list, or the earlier files would stand before the new ones.
    myPageFiles.clear();
    const PageSaver save = combinedSaver();
    const PageRenderer render = combinedRenderer();
    const int encoders = encoderCount();
    const int dpi = printResolution();
    std::deque<std::unique_ptr<CombinedEncoding>> running;
    bool allSaved = true;

    // Ends the oldest encoding and takes its file, in page order.
    auto finishOldest = [&] {
        std::unique_ptr<CombinedEncoding> done = std::move(running.front());
        running.pop_front();
        // The join has to come before saved is read, since the encoder thread writes it. An
        // encoding that ran on this thread has nothing to join.
        if (done->thread.joinable())
            done->thread.join();
        if (done->saved) {
            QFileInfo file(done->path);
            file.setCaching(false);
            myPageFiles << file;
        } else {
            qWarning().noquote() << QStringLiteral(
                                        "ETOptimizeJobCombined::prepareHeavyStuff Konnte kein JPEG für Seite %1 mit "
                                        "Namen %2 erstellen.")
                                        .arg(done->page->index())
                                        .arg(done->path);
            // A file the encoder left half written is no page of the order.
            QFile::remove(done->path);
            noteUnwritten(done->path);
            allSaved = false;
        }
    };

    bool created = true;
    for (ETPhotoFunPage* page : orderPages()) {
        // The wait comes before the next picture is allocated: with four encoders the fifth page
        // is not created until the first has ended and given back its memory.
        if (int(running.size()) >= encoders)
            finishOldest();
        QImage picture(pagePixelSize(page->fullSize(), dpi), QImage::Format_RGB32);
        if (picture.isNull()) {
            created = false;
            break;
        }
        picture.fill(Qt::white);
        // A page that could not be drawn must not go to the lab as a white one.
        if (!render(&picture, page, PageRenderFlags)) {
            qWarning().noquote() << QStringLiteral("ETOptimizeJobCombined::prepareHeavyStuff Seite %1 konnte nicht "
                                                   "gezeichnet werden.")
                                        .arg(page->index());
            // No file name has been taken yet, so an undrawn page uses none up.
            allSaved = false;
            continue;
        }
        auto encoding = std::make_unique<CombinedEncoding>();
        encoding->page = page;
        encoding->path = ETImageDiskHandlingPool::instance()->uniqueFileInfo(QStringLiteral("I.jpg")).absoluteFilePath();
        // The encoding keeps its address when its owner moves into the queue, so the thread may
        // hold a bare pointer to it.
        CombinedEncoding* target = encoding.get();
        // The picture goes to the encoder; the order thread keeps no copy
        // past this page. When the system refuses a thread, it encodes here.
        auto encode = [target, save, image = std::move(picture)] { target->saved = save(image, target->path); };
        try {
            // The thread works on a copy of the function, so after a refusal the one here still
            // holds the picture and can encode it.
            encoding->thread = std::thread(encode);
        } catch (const std::system_error&) {
            encode();
        }
        running.push_back(std::move(encoding));
    }
    // This must also run after a break: destroying a thread that is still joinable would end the
    // program.
    while (!running.empty())
        finishOldest();
    return created && allSaved;
}

// A normal page always counts. Another page needs alignment 2 or 32 and at least one type bit
// inside the mask; otherwise its contents are not listed, even though its picture is sent.
ETPhotoFunPageList ETOptimizeJobCombined::contentPages() const
{
    ETPhotoFunPageList pages;
    for (ETPhotoFunPage* page : orderPages()) {
        const int type = page->type();
        const int alignment = page->alignment();
        const bool rightOrAlone = alignment == 2 || alignment == 32;
        if (type == NORMALPAGE || (rightOrAlone && (type & 0x1F4F)))
            pages << page;
    }
    return pages;
}

QList<ETTemplate*> ETOptimizeJobCombined::contentTemplates(ETPhotoFunPage* page)
{
    return printContentTemplates(page, true, true);
}

QString ETOptimizeJobCombined::toOrderTxt(int*, int*, int*)
{
    QStringList lines = formLines() + bookLines() + themeLines();
    // The first file passes -1 in the number's place, the second 2 and the third 3.
    for (int i = 0; i < myPageFiles.size(); ++i)
        lines << orderTxtLine(QStringLiteral("FILE"), i >= 1 ? i + 1 : -1, fileNameOf(myPageFiles.at(i)));
    // Only a template with a path uses up a number. For a frame, a template with a path, one
    // without and another with a path, the references are numbered 1 and 2.
    int n = 1;
    for (ETPhotoFunPage* page : contentPages()) {
        for (ETTemplate* tmpl : contentTemplates(page)) {
            // Frames are sorted out before the path is asked for, so a frame without a path is not
            // noted as missing one.
            if (auto* frame = dynamic_cast<ETTemplateFrame*>(tmpl)) {
                lines << orderTxtLine(QStringLiteral("SUPPLEMENTTYPE"), -1, tmpl->priceClass().code())
                      << orderTxtLine(QStringLiteral("SUPPLEMENTFORM"), -1, frameForm(frame));
            } else if (contentPathOf(tmpl).isEmpty()) {
                noteContentWithoutPath(tmpl);
            } else {
                lines << orderTxtLine(QStringLiteral("ALCONTENTREF"), n, contentPathOf(tmpl))
                      << orderTxtLine(QStringLiteral(";ALCONTENTREFPAGE"), n, page->index());
                ++n;
            }
        }
    }
    lines += supplementLines();
    return lines.join(QLatin1Char('\n'));
}

void ETOptimizeJobCombined::buildXTCI(QDomDocument& doc, QDomElement& orderPosition, int*, ETAPMBill& bill)
{
    auto [parts, printfun] = openProductDeclaration(doc, orderPosition);
    printfun.setAttribute(QStringLiteral("montage"), 0);
    if (productType().productKind() == ProductKindPhotoBook) {
        printfun.setAttribute(QStringLiteral("max_page"), normalPageCount());
        printfun.setAttribute(QStringLiteral("show_page_no"), 0);
    }
    if (hasNamedTheme())
        printfun.setAttribute(QStringLiteral("content_id"), themeName());

    // The parts are numbered by this counter alone, which runs on through page files, contents and
    // supplements; the caller's counter stays untouched.
    int counter = 0;
    for (int i = 0; i < myPageFiles.size(); ++i) {
        const QFileInfo file(myPageFiles.at(i).absoluteFilePath());
        // The number is the place in the list, not the page's index: if the second of three pages
        // was left out, the third is written as 2.
        QDomElement part = createPartElement(doc, parts, &counter, QStringLiteral("file"), i + 1, -1);
        part.setAttribute(QStringLiteral("filename"), partFileName(file));
        part.setAttribute(QStringLiteral("filesize"), file.size());
    }
    ETProductRegistry* registry = ETProductRegistry::instance();
    for (ETPhotoFunPage* page : contentPages()) {
        for (ETTemplate* tmpl : contentTemplates(page)) {
            if (auto* frame = dynamic_cast<ETTemplateFrame*>(tmpl)) {
                writeFramePart(frame, page->index(), doc, parts, &counter, &bill,
                               QStringLiteral("ETOptimizeJobCombined::buildXTCI"));
                continue;
            }
            ETProductContent* product = registry->contentProduct(productType(), tmpl->priceClass().code(), false);
            if (contentPathOf(tmpl).isEmpty()) {
                noteContentWithoutPath(tmpl);
            } else {
                QDomElement part = createPartElement(doc, parts, &counter, partTypeOf(tmpl, page->index()),
                                                     page->index(), zPositionOf(int(tmpl->pageTypeMask())));
                part.setAttribute(QStringLiteral("filename"), contentPathOf(tmpl));
                // Without a product in the registry the part is still written, just without an
                // article number.
                if (product)
                    part.setAttribute(QStringLiteral("art_id"), product->articleNumber());
            }
        }
    }
    writeSupplementParts(doc, parts, &counter, &bill);
    writeImageExport(doc, orderPosition);
}
