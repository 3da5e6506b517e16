// The common base of the jobs that prepare one product made in the editor (a
// photo book, calendar or gift): it holds the product item and offers what
// its subclasses share: the item's document and its pages in order, the
// product type and theme, and the two kinds of declaration elements every
// such product carries besides its files, the supplement parts and the
// picture export to the locr service.
//
// The job works on a copy of the item's document, made with the job: the
// order thread prepares the product while the user may go on editing it, so
// the files, lines and parts are those of the product as it was ordered and
// the item's document is never changed by the job. The copy is written on
// the GUI thread (a blocking call when the job is made on another thread)
// and read on the thread that makes the job. The item's product,
// supplements and locr record are taken with the copy: the job never asks
// the item again, which may be changed or deleted while the order runs.
#pragma once

#include "ETLocrServiceData.h"
#include "ETOptimizeJob.h"
#include "ETPhotoFunPageList.h"
#include "ETProductType.h"
#include "ETTheme.h"

#include <QDate>
#include <QMap>

#include <functional>
#include <memory>
#include <utility>

class ETItemPrintFun;
class ETPhotoFunModel;
class ETPhotoFunPageListModel;
class ETProductAbstract;
class ETTemplateFrame;

class ETOptimizeJobItemPrintFun : public ETOptimizeJob
{
    Q_OBJECT

public:
    // The item that made the job; not owned, read only here.
    explicit ETOptimizeJobItemPrintFun(ETItemPrintFun* item);
    ~ETOptimizeJobItemPrintFun() override;

    // The item that made the job (it may be gone by now: only its address).
    ETItemPrintFun* item() const { return myItem; }
    // The item's product, supplements and locr record when the job was made.
    ETProductAbstract* product() const { return myProduct; }
    // The job's copy of the item's document, and its page list; null when
    // the item has no document or the copy could not be read.
    ETPhotoFunModel* model() const;
    ETPhotoFunPageListModel* pageListModel() const;
    // The item had a document but its copy could not be read: the job
    // fails rather than send a product without its pages.
    bool documentUnreadable() const { return myDocumentUnreadable; }
    // The pages sent to the lab: without empty pages, calendar backs and
    // back sides of hole pages, in page-list order.
    ETPhotoFunPageList orderPages() const;
    ETProductType productType() const;
    ETTheme theme() const;
    QString themeName() const;

    // One supplement part per entry of the item's supplements, in map order.
    void writeSupplementParts(QDomDocument& doc, QDomElement& parts, int* partCounter, ETAPMBill* bill);
    // A "supplement" part on page 0 with the article; with a form other
    // than 0 also "form", "quantity" 1 and the bill's prices without discount.
    void writeSupplementPart(ETProductAbstract* supplement, int form, QDomDocument& doc, QDomElement& parts,
                             int* partCounter, ETAPMBill* bill);
    // Opens the declaration of a whole product: the gift's "form" on the
    // order position, then its "parts" and "printfun" children; the two.
    std::pair<QDomElement, QDomElement> openProductDeclaration(QDomDocument& doc, QDomElement& orderPosition);
    // The locr export of the order position ("image_export" with the album
    // name) when the item's locr record holds a user and a key.
    void writeImageExport(QDomDocument& doc, QDomElement& orderPosition);

    // Lines every product job writes: "FORM" of a gift; "ALMAXPAGE" and
    // "ALPAGENUMBER" of a book; "ALCONTENTID" and "ALCONTENTEXPIRY" of a
    // named theme; "SUPPLEMENTTYPEi" and "SUPPLEMENTFORMi" per supplement.
    QStringList formLines() const;
    QStringList bookLines() const;
    QStringList themeLines() const;
    QStringList supplementLines() const;
    // A theme other than "normal" (in any case) that the lab must know.
    bool hasNamedTheme() const;
    // The document's normal pages, counted without extras.
    int normalPageCount() const;
    // A frame's form: its material name, "none" without a material.
    static QString frameForm(const ETTemplateFrame* frame);
    // The frame of a page as the lab gets it, whichever way the product is
    // assembled: a "supplement" part on the page with the frame article of
    // the frame's price class, its form and the bill's price of one piece
    // without discount (the cart charges the frame by that article). A
    // frame without an article is named by its form alone, with a warning.
    void writeFramePart(const ETTemplateFrame* frame, int pageIndex, QDomDocument& doc, QDomElement& parts,
                        int* partCounter, ETAPMBill* bill, const QString& caller);

    // The date the album name carries; an empty function reads the clock again.
    static void setToday(std::function<QDate()> today);

private:
    ETItemPrintFun* myItem;
    ETProductAbstract* myProduct = nullptr;
    QMap<ETProductAbstract*, int> mySupplements;
    ETLocrServiceData myLocr;
    std::unique_ptr<ETPhotoFunModel> myDocument;
    bool myDocumentUnreadable = false;
};
