/*
 * Runs a job's work while its done flag is unset, and gives derived jobs the shared formatting for
 * both output formats. step() either runs the worker from createWorker() and ends in
 * finishWorker(), or calls prepareHeavyStuff(); both paths set the done flag before they emit the
 * signal. Most virtual methods here are neutral defaults, so a derived job overrides what it
 * contributes. The static helpers turn rectangles, page types and templates into declaration
 * values and hold no state.
 */
#include "ETOptimizeJob.h"

#include "ETBackgroundJob.h"
#include "ETLogInfo.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

// The declaration's tenths of a millimetre from document units.
int optimizeJobToTenths(int value)
{
    // With 10 units per millimetre the divisor is 1 and values pass unchanged. The constant must
    // stay at 10 or more, since the integer division would otherwise give a divisor of 0.
    return value / (ETOptimizeJob::UnitsPerMillimetre / 10);
}

int optimizeJobEven(int value)
{
    // An odd value loses 1, toward minus infinity: -3 gives -4.
    return (value % 2 != 0) ? value - 1 : value;
}

} // namespace

ETOptimizeJob::ETOptimizeJob() : QObject(nullptr)
{
}

ETOptimizeJob::~ETOptimizeJob() = default;

bool ETOptimizeJob::step()
{
    // Skipping leaves the done flag alone, so a job that is no longer skipped can still do its
    // work.
    if (isSkipped())
        return true;
    // This also answers true for a job that failed earlier: the failure is reported once, by the
    // step that did the work.
    if (isHeavyStuffDone())
        return true;
    if (std::unique_ptr<ETBackgroundJob> worker = createWorker()) {
        worker->execute();
        return finishWorker(worker.get());
    }
    const bool result = prepareHeavyStuff();
    // Set before the signal, so a directly connected slot that asks pendingStepCount() already
    // gets 0.
    setHeavyStuffDone(true);
    emit didSomeHeavyStuff();
    return result;
}

bool ETOptimizeJob::finishWorker(ETBackgroundJob* worker)
{
    // The result is taken over first, so that receivers of the signal find the job's file names in
    // place.
    const bool result = storeWorkerResult(worker);
    setHeavyStuffDone(true);
    emit didSomeHeavyStuff();
    return result;
}

bool ETOptimizeJob::prepareHeavyStuff()
{
    return true;
}

void ETOptimizeJob::setSkipped(bool skipped)
{
    mySkipped = skipped;
}

bool ETOptimizeJob::isSkipped()
{
    return mySkipped;
}

int ETOptimizeJob::stepCount()
{
    return 1;
}

int ETOptimizeJob::pendingStepCount()
{
    return isHeavyStuffDone() ? 0 : 1;
}

QList<QFileInfo> ETOptimizeJob::producedFiles()
{
    return {};
}

QString ETOptimizeJob::toOrderTxt(int*, int*, int*)
{
    return QString();
}

void ETOptimizeJob::buildXTCI(QDomDocument&, QDomElement&, int*, ETAPMBill&)
{
}

void ETOptimizeJob::setHeavyStuffDone(bool done)
{
    myHeavyStuffDone = done;
}

bool ETOptimizeJob::isHeavyStuffDone()
{
    return myHeavyStuffDone;
}

QStringList ETOptimizeJob::brokenFiles()
{
    return {};
}

QStringList ETOptimizeJob::unwrittenFiles()
{
    return myUnwritten;
}

void ETOptimizeJob::noteUnwritten(const QString& file)
{
    myUnwritten << file;
}

std::unique_ptr<ETBackgroundJob> ETOptimizeJob::createWorker()
{
    return nullptr;
}

bool ETOptimizeJob::storeWorkerResult(ETBackgroundJob*)
{
    return true;
}

QString ETOptimizeJob::orderTxtLine(const QString& key, int index, const QString& value)
{
    // The three texts go in with one arg() call, so a "%1" inside a file name is not taken for a
    // placeholder. "FILE" with index 2 and "a.jpg" gives "FILE2=a.jpg", with index 0 "FILE=a.jpg".
    return QStringLiteral("%1%2=%3").arg(key, index >= 1 ? QString::number(index) : QString(), value);
}

QString ETOptimizeJob::orderTxtLine(const QString& key, int index, int value)
{
    return orderTxtLine(key, index, QString::number(value));
}

QString ETOptimizeJob::orderTxtLine(const QString& key, int index, double value)
{
    // 123.4567 becomes "123.457"; from a million on the exponent form appears, 1234567 giving
    // "1.23457e+06".
    return orderTxtLine(key, index, QString::number(value, 'g', 6));
}

QDomElement ETOptimizeJob::createPartElement(QDomDocument& doc, QDomElement& parent, int* partCounter,
                                             const QString& type, int page, int z)
{
    QDomElement part = doc.createElement(QStringLiteral("part"));
    parent.appendChild(part);
    part.setAttribute(QStringLiteral("order_part_id"), *partCounter);
    // Advanced after its value was written, so the counter holds the number of the next part.
    ++*partCounter;
    part.setAttribute(QStringLiteral("type"), type);
    // Zero is a valid position; the -1 from zPositionOf() leaves the attribute out.
    if (z >= 0)
        part.setAttribute(QStringLiteral("position_z"), z);
    if (page >= 0)
        part.setAttribute(QStringLiteral("position_page"), page);
    return part;
}

QString ETOptimizeJob::partTypeOf(ETTemplate* tmpl, int pageIndex)
{
    if (!tmpl || tmpl->priceClass().isFreeOfCharge())
        return QStringLiteral("layer");
    if (pageIndex == 0 && (tmpl->pageTypeMask() & 32))
        return QStringLiteral("cover");
    return QStringLiteral("content");
}

int ETOptimizeJob::zPositionOf(int pageType)
{
    // Compares the whole value, not single bits: a template made for types 2 and 4 has mask 6 and
    // gets -1.
    switch (pageType) {
    case 2: return 6030;
    case 4: return 6020;
    case 16: return 20;
    case 32: return 2000;
    case 64: return 4000;
    case 128: return 6000;
    case 256: return 6010;
    case 512: return 10;
    default: return -1;
    }
}

int ETOptimizeJob::xtciCenterX(const QRect& r)
{
    // QRect::right() is left + width - 1, so a rectangle from 0 with width 100 has its centre at
    // (0 + 99) / 2 = 49.
    return optimizeJobToTenths((r.left() + r.right()) / 2);
}

int ETOptimizeJob::xtciCenterY(const QRect& r)
{
    return optimizeJobToTenths((r.top() + r.bottom()) / 2);
}

int ETOptimizeJob::xtciWidth(const QRect& r)
{
    // The + 1 restores the full width, as right() is the last column inside: 0 to 100 is 101
    // units, made even as 100.
    return optimizeJobEven(optimizeJobToTenths(r.right() - r.left() + 1));
}

int ETOptimizeJob::xtciHeight(const QRect& r)
{
    return optimizeJobEven(optimizeJobToTenths(r.bottom() - r.top() + 1));
}

QString ETOptimizeJob::fileNameOf(const QFileInfo& file)
{
    return file.fileName();
}

QString ETOptimizeJob::contentPathOf(const ETTemplate* tmpl)
{
    if (!tmpl || tmpl->fileName().isEmpty() || tmpl->priceClass().code().isEmpty()
        || tmpl->fileParts().imagePathPrefix().isEmpty() || tmpl->pdfName().isEmpty())
        return QString();
    return tmpl->contentPath();
}

void ETOptimizeJob::noteContentWithoutPath(const ETTemplate* tmpl)
{
    if (tmpl && tmpl->hasFile()) {
        qCDebug(zelkLog).noquote() << QStringLiteral("ETOptimizeJob %1 is a picture of the page, no content of the lab")
                                          .arg(tmpl->fileName());
        return;
    }
    // exchange() hands back the old value, so the first call gets false and goes on to warn, while
    // later calls return here.
    if (std::exchange(myContentWithoutPathTold, true))
        return;
    qWarning().noquote() << QString::fromUtf8(ContentWithoutPathWarning);
}

void ETOptimizeJob::setOnCD(bool onCD)
{
    myOnCD = onCD;
}

QString ETOptimizeJob::partFileName(const QFileInfo& file, bool onCD)
{
    return onCD ? file.fileName() : file.absoluteFilePath();
}

QString ETOptimizeJob::partFileName(const QFileInfo& file) const
{
    return partFileName(file, onCD());
}

QList<ETTemplate*> ETOptimizeJob::printContentTemplates(ETPhotoFunPage* page, bool framesAlways, bool byPageType)
{
    QList<ETTemplate*> written;
    if (!page || !page->background())
        return written;
    QList<ETTemplate*> held = page->background()->templates();
    // Sorts the local copy; the stable sort keeps templates with equal masks in the background's
    // order.
    if (byPageType)
        std::stable_sort(held.begin(), held.end(),
                         [](ETTemplate* a, ETTemplate* b) { return a->pageTypeMask() < b->pageTypeMask(); });
    auto holdsFor = [&held](ETTemplate* except, uint pageType) {
        return std::any_of(held.cbegin(), held.cend(), [except, pageType](ETTemplate* other) {
            return other != except && (other->pageTypeMask() & pageType);
        });
    };
    for (ETTemplate* tmpl : std::as_const(held)) {
        const uint type = tmpl->pageTypeMask();
        // 0x7F6 covers the bits 2, 4 and 16 to 1024; a template made for type 1 or 8 alone is
        // passed over.
        if (!(type & 0x7F6))
            continue;
        if (!(framesAlways && dynamic_cast<ETTemplateFrame*>(tmpl))) {
            // The template itself must be for 512 alone, while the other one needs just the 16 bit
            // among its types. The search runs over all held templates, so the outcome does not
            // depend on the sort order.
            if (type == 512 && holdsFor(tmpl, 16))
                continue;
            if (type == 2 && holdsFor(tmpl, 256))
                continue;
        }
        written << tmpl;
    }
    return written;
}
