// The preparation job of a product sent to the lab as separate parts (every
// photo book; calendars and gifts not assembled from whole pages): one child
// job per background photo, photo, clipart and page of text, and the project
// copy last. Besides its children's lines and parts it writes the product's
// own: the page count, the theme, the supplements, and what the lab holds
// itself and the order names instead of sending a file: the page
// backgrounds (a PDF print content by its path, split into the left and
// right half of a spread or centred on its page; a plain background by its
// number, hue and fading; a material or clamp cover by its colour) and the
// print contents (backgrounds and layouts of the template catalogue) of
// every page, with each page's frame priced.
#pragma once

#include "ETOptimizeJobCompositum.h"

#include <QStringList>

class ETPhotoFunPage;
class ETTemplate;

class ETOptimizeJobSeparate : public ETOptimizeJobCompositum
{
    Q_OBJECT

public:
    // Builds the children from the item's document.
    explicit ETOptimizeJobSeparate(ETItemPrintFun* item);
    ~ETOptimizeJobSeparate() override;

    // Lines of the product: page count, positioning, theme, print contents
    // (cover, inner pages), the children's, backgrounds (cover, inner pages)
    // and supplements, numbered with counters of its own; no blank line.
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    // "parts" and its sibling "printfun" on the order position.
    void buildXTCI(QDomDocument& doc, QDomElement& orderPosition, int* partCounter, ETAPMBill& bill) override;

    // One page background; nothing without a template.
    void backgroundToXTCI(QDomDocument& doc, QDomElement& parts, ETPhotoFunPage* page, ETTemplate* tmpl, int pageIndex,
                          int* partCounter);
    QStringList backgroundToOrderTxt(ETPhotoFunPage* page, ETTemplate* tmpl, int pageIndex, int* counterC);
    // 4 on a cover page or a product of single pages, 2 for a background of
    // one page, else 1 on a left page and 3 on a right one.
    int backgroundSideCode(ETTemplate* tmpl, ETPhotoFunPage* page) const;
    // The side code followed by the background number ("217").
    QString backgroundIdText(ETTemplate* tmpl, ETPhotoFunPage* page) const;
    // The content path of a PDF background with "_left", "_right" or
    // "_center" before its ".pdf".
    QString pdfBackgroundName(ETTemplate* tmpl, ETPhotoFunPage* page) const;

    // The inner pages' backgrounds.
    void pageBackgroundsToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter);
    QStringList pageBackgroundsToOrderTxt(int* counterC);
    // The front cover: its background, or for a clamp or material cover its
    // colour (and for a clamp binder the title position) on "printfun".
    void coverToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter, QDomElement& printfun);
    QStringList coverBackgroundToOrderTxt(int* counterC);

    // One print content; a frame as supplement lines in "order.txt", and in
    // the declaration by its print content or, without one, as a supplement
    // part, priced by the bill when one is given.
    void contentToXTCI(ETTemplate* tmpl, int pageIndex, QDomDocument& doc, QDomElement& parts, int* partCounter,
                       ETAPMBill* bill = nullptr);
    QStringList contentToOrderTxt(ETTemplate* tmpl, int pageIndex, int* counterC);
    void pageContentToXTCI(ETPhotoFunPage* page, QDomDocument& doc, QDomElement& parts, int* partCounter,
                           ETAPMBill* bill = nullptr);
    QStringList pageContentToOrderTxt(ETPhotoFunPage* page, int* counterC);
    void contentPagesToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter, ETAPMBill* bill = nullptr);
    QStringList contentPagesToOrderTxt(int* counterC);
    void coverContentToXTCI(QDomDocument& doc, QDomElement& parts, int* partCounter, ETAPMBill* bill = nullptr);
    QStringList coverContentToOrderTxt(int* counterC);

    // The front cover page, and the pages sent that are not cover pages.
    ETPhotoFunPage* frontCoverPage() const;
    ETPhotoFunPageList innerPages() const;
    // The print-content templates of a page that are written, in the
    // background's order.
    static QList<ETTemplate*> printContentTemplates(ETPhotoFunPage* page);
    // The "color" of a clamp, linen or leather cover by its number.
    static QString coverColor(int backgroundNumber);

private:
    void createJobs();
    ETTemplate* backgroundTemplate(ETPhotoFunPage* page) const;
    int coverBinding() const;
    QString contentArticle(ETTemplate* tmpl) const;
};
