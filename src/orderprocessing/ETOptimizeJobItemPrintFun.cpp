/*
 * Builds the parts of an order that a print item has in common: order.txt lines for form, page
 * count, theme and supplements, and XML elements for supplements, frames and the image export. The
 * constructor copies the item's document into a model the job holds itself, together with the
 * product, the supplements and the locr data. The methods below then read that copy instead of the
 * item's live document, so a later edit of it does not reach the order. Without a copy, the
 * document getters return null or default values, and the line builders for form and theme return
 * no lines. The only state shared between jobs is the replaceable source of today's date, which a
 * mutex guards.
 */
#include "ETOptimizeJobItemPrintFun.h"

#include "ETAPMBill.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETItemPrintFun.h"
#include "ETKeyAccountTexts.h"
#include "ETLocrServiceData.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductAbstract.h"
#include "ETProductContent.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETTemplateFrame.h"
#include "ETThreadSanitizer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

// Empty page, calendar back and the back side of a hole page: nothing of
// them goes to the lab.
constexpr unsigned int ItemPrintFunNotOrderedPages = 0x2220;

std::mutex g_itemPrintFunTodayMutex;
std::function<QDate()> g_itemPrintFunToday;

// The function runs while the lock is held, so it must not call setToday() itself: the mutex is
// not recursive. With no function set, the system date counts.
QDate itemPrintFunToday()
{
    std::scoped_lock lock(g_itemPrintFunTodayMutex);
    return g_itemPrintFunToday ? g_itemPrintFunToday() : QDate::currentDate();
}

} // namespace

// Works in two steps: the live item is read on the application's thread, then the copy is turned
// into a model on the calling thread. A null item leaves the job without document, product and
// supplements.
ETOptimizeJobItemPrintFun::ETOptimizeJobItemPrintFun(ETItemPrintFun* item) : myItem(item)
{
    if (!myItem)
        return;
    ETItemFotoBookLoaderVersion3_0* loader = ETItemFotoBookLoaderVersion3_0::instance();
    // These locals carry the result out of the lambda, which holds them by reference. That works
    // because both ways of running it finish before the constructor goes on.
    ETItemFotoBookLoaderVersion3_0::DocumentCopy copy;
    ETProductType type;
    bool hasDocument = false;
    // The item and its document belong to the GUI thread: read there.
    auto render = [this, loader, &copy, &type, &hasDocument] {
        myProduct = myItem->product();
        mySupplements = myItem->supplements();
        myLocr = myItem->locrServiceData();
        ETPhotoFunModel* source = myItem->model();
        // Product, supplements and locr data are already stored at this point, so an item without
        // a document still keeps them.
        if (!source)
            return;
        hasDocument = true;
        type = source->productType();
        copy = loader->renderDocumentCopy(source);
    };
    QCoreApplication* application = QCoreApplication::instance();
    // A blocking queued call to the current thread would wait for itself forever, so the lambda is
    // called directly there, and also when no application exists.
    if (!application || application->thread() == QThread::currentThread()) {
        render();
    } else {
        // The toolkit's hand-over is invisible to ThreadSanitizer: announced.
        ETThreadSanitizer::HandOver handOver;
        // Waits until the application's thread has run the task. That thread must therefore be
        // processing events and must not be waiting for this one, or both stand still.
        QMetaObject::invokeMethod(application, handOver.task(render), Qt::BlockingQueuedConnection);
        handOver.join();
    }
    if (!hasDocument)
        return;
    myDocument.reset(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    // A failed load may leave the model partly filled, so it is dropped and the getters behave as
    // without a document. The flag keeps this case apart from an item that never had one.
    if (!loader->loadDocumentCopy(copy, myDocument.get())) {
        qWarning().noquote() << QStringLiteral("ETOptimizeJobItemPrintFun: Kopie des Dokuments nicht lesbar");
        myDocument.reset();
        myDocumentUnreadable = true;
    }
}

ETOptimizeJobItemPrintFun::~ETOptimizeJobItemPrintFun() = default;

// Null when there was no item, the item had no document, or its copy could not be loaded; callers
// have to check.
ETPhotoFunModel* ETOptimizeJobItemPrintFun::model() const
{
    return myDocument.get();
}

ETPhotoFunPageListModel* ETOptimizeJobItemPrintFun::pageListModel() const
{
    ETPhotoFunModel* document = model();
    return document ? document->pageListModel() : nullptr;
}

ETPhotoFunPageList ETOptimizeJobItemPrintFun::orderPages() const
{
    ETPhotoFunPageList pages;
    ETPhotoFunPageListModel* list = pageListModel();
    if (!list)
        return pages;
    for (ETPhotoFunPage* page : list->pages()) {
        // The page type is tested as a bit mask: one bit in common with the constant is enough to
        // leave the page out.
        if (!(static_cast<unsigned int>(page->type()) & ItemPrintFunNotOrderedPages))
            pages << page;
    }
    // Sorts only the local list of pointers by page index; the document's own list keeps its
    // order.
    std::sort(pages.begin(), pages.end(),
              [](ETPhotoFunPage* a, ETPhotoFunPage* b) { return a->index() < b->index(); });
    return pages;
}

ETProductType ETOptimizeJobItemPrintFun::productType() const
{
    ETPhotoFunModel* document = model();
    return document ? document->productType() : ETProductType();
}

ETTheme ETOptimizeJobItemPrintFun::theme() const
{
    ETPhotoFunModel* document = model();
    return document ? document->theme() : ETTheme();
}

QString ETOptimizeJobItemPrintFun::themeName() const
{
    return theme().id();
}

void ETOptimizeJobItemPrintFun::writeSupplementParts(QDomDocument& doc, QDomElement& parts, int* partCounter,
                                                     ETAPMBill* bill)
{
    for (auto it = mySupplements.cbegin(); it != mySupplements.cend(); ++it)
        writeSupplementPart(it.key(), it.value(), doc, parts, partCounter, bill);
}

// The supplement must not be null. Form 0 yields a part with the article number alone, without
// form, quantity or price; any other form adds these, the price only when a bill is given.
void ETOptimizeJobItemPrintFun::writeSupplementPart(ETProductAbstract* supplement, int form, QDomDocument& doc,
                                                    QDomElement& parts, int* partCounter, ETAPMBill* bill)
{
    QDomElement part = createPartElement(doc, parts, partCounter, QStringLiteral("supplement"), 0, -1);
    part.setAttribute(QStringLiteral("art_id"), supplement->articleNumber());
    if (form == 0)
        return;
    part.setAttribute(QStringLiteral("form"), form);
    part.setAttribute(QStringLiteral("quantity"), 1);
    if (bill)
        bill->writePriceAttributes(part, supplement, 1, false);
}

void ETOptimizeJobItemPrintFun::writeImageExport(QDomDocument& doc, QDomElement& orderPosition)
{
    const ETLocrServiceData& locr = myLocr;
    // Both the first and the third value are needed; if either is empty, the order position stays
    // unchanged.
    if (locr.first().isEmpty() || locr.third().isEmpty())
        return;
    QDomElement exportElement = doc.createElement(QStringLiteral("image_export"));
    exportElement.setAttribute(QStringLiteral("type"), QStringLiteral("locr"));
    orderPosition.appendChild(exportElement);
    QDomElement meta = doc.createElement(QStringLiteral("meta_data"));
    meta.setAttribute(QStringLiteral("name"), QStringLiteral("album_name"));
    // The German locale is fixed so that the month name does not follow the user's system: 5 March
    // 2024 gives "05.März.2024".
    const QString date = QLocale(QLocale::German).toString(itemPrintFunToday(), QStringLiteral("dd.MMMM.yyyy"));
    meta.setAttribute(QStringLiteral("value"), ETKeyAccountTexts::instance()->text(2) + QLatin1Char(' ') + date);
    exportElement.appendChild(meta);
}

// An empty function brings back the system date. The setting applies to all jobs of the process.
void ETOptimizeJobItemPrintFun::setToday(std::function<QDate()> today)
{
    std::scoped_lock lock(g_itemPrintFunTodayMutex);
    g_itemPrintFunToday = std::move(today);
}

QStringList ETOptimizeJobItemPrintFun::formLines() const
{
    ETPhotoFunModel* document = model();
    const QString form = document ? document->form() : QString();
    if (form.isEmpty())
        return {};
    return {QStringLiteral("FORM=%1").arg(form)};
}

QStringList ETOptimizeJobItemPrintFun::bookLines() const
{
    if (productType().productKind() != ProductKindPhotoBook)
        return {};
    return {QStringLiteral("ALMAXPAGE=%1").arg(normalPageCount()), QStringLiteral("ALPAGENUMBER=0")};
}

QStringList ETOptimizeJobItemPrintFun::themeLines() const
{
    if (!hasNamedTheme())
        return {};
    const ETTheme named = theme();
    return {QStringLiteral("ALCONTENTID=%1").arg(named.id()),
            QStringLiteral("ALCONTENTEXPIRY=%1").arg(named.expiry().date().toString(QStringLiteral("yyyy'-'MM'-'dd")))};
}

QStringList ETOptimizeJobItemPrintFun::supplementLines() const
{
    QStringList lines;
    int i = 1;
    // The number advances with each supplement, even when its form line is left out, so type and
    // form lines stay paired. With forms 0 and 3, SUPPLEMENTTYPE is written for 1 and 2,
    // SUPPLEMENTFORM only for 2.
    for (auto it = mySupplements.cbegin(); it != mySupplements.cend(); ++it, ++i) {
        auto* content = dynamic_cast<ETProductContent*>(it.key());
        lines << orderTxtLine(QStringLiteral("SUPPLEMENTTYPE"), i, content ? content->productClass() : QString());
        if (it.value() != 0)
            lines << orderTxtLine(QStringLiteral("SUPPLEMENTFORM"), i, it.value());
    }
    return lines;
}

bool ETOptimizeJobItemPrintFun::hasNamedTheme() const
{
    const QString name = themeName();
    // The theme id "normal", in any letter case, counts as no theme, just like an empty id.
    return !name.isEmpty() && name.toLower() != QStringLiteral("normal");
}

int ETOptimizeJobItemPrintFun::normalPageCount() const
{
    ETPhotoFunModel* document = model();
    return document ? document->numberOfPages(false, false) : 0;
}

QString ETOptimizeJobItemPrintFun::frameForm(const ETTemplateFrame* frame)
{
    const int material = frame ? frame->material() : 0;
    const QStringList names = ETTemplateFrame::materialNames();
    // Materials count from 1, the list from 0. With three names, material 3 takes the entry at
    // index 2, while 0 and 4 both give "none", as does a null frame.
    if (material < 1 || material > names.size())
        return QStringLiteral("none");
    return names.at(material - 1);
}

void ETOptimizeJobItemPrintFun::writeFramePart(const ETTemplateFrame* frame, int pageIndex, QDomDocument& doc,
                                               QDomElement& parts, int* partCounter, ETAPMBill* bill,
                                               const QString& caller)
{
    if (!frame)
        return;
    // The article is looked up by the document's product type and the price class of the frame.
    ETProductContent* article =
        ETProductRegistry::instance()->contentProduct(productType(), frame->priceClass().code(), false);
    QDomElement part = createPartElement(doc, parts, partCounter, QStringLiteral("supplement"), pageIndex, -1);
    if (article)
        part.setAttribute(QStringLiteral("art_id"), article->articleNumber());
    part.setAttribute(QStringLiteral("form"), frameForm(frame));
    if (!article) {
        // Nothing to price: the lab learns the frame by its form.
        qWarning().noquote() << QStringLiteral("%1 kein Inhaltsprodukt für den Rahmen der Preisklasse %2")
                                    .arg(caller, frame->priceClass().code());
        return;
    }
    if (bill)
        bill->writePriceAttributes(part, article, 1, false);
}

// The returned elements are handles to nodes already placed in the order position, "parts" before
// "printfun", so whatever the caller adds to them lands in the document.
std::pair<QDomElement, QDomElement> ETOptimizeJobItemPrintFun::openProductDeclaration(QDomDocument& doc,
                                                                                 QDomElement& orderPosition)
{
    ETPhotoFunModel* document = model();
    const QString form = document ? document->form() : QString();
    if (!form.isEmpty())
        orderPosition.setAttribute(QStringLiteral("form"), form);
    QDomElement parts = doc.createElement(QStringLiteral("parts"));
    QDomElement printfun = doc.createElement(QStringLiteral("printfun"));
    orderPosition.appendChild(parts);
    orderPosition.appendChild(printfun);
    return {parts, printfun};
}
