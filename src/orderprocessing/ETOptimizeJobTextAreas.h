// The text job of one page of a product sent as separate parts: the page's
// text and calendar areas rendered into one PDF file ("page.pdf" in the
// order folder) at layer 5000, and every text area described once more as
// data for the lab: its HTML text (escaped in "order.txt", in pieces of at
// most 2000 characters in the declaration), fixed font values and its
// rectangle on the page's print sheet.
//
// The PDF name is reserved (an empty file) the first time anything asks for
// it. The page is rendered on the order thread by the scene of the page's
// spread (of the document copy the order thread works on; a renderer set in
// its place serves tests and other callers); a rendering
// that fails or leaves the file empty breaks the job: it answers false and
// declares no PDF. The scene prints a cover as its spread's sticker only: a
// cover without one sends its texts as data alone, without a PDF.
#pragma once

#include "ETOptimizeJobArea.h"
#include "ETPhotoFunAreaList.h"

#include <QFileInfo>

#include <functional>

class ETItemPrintFun;

class ETOptimizeJobTextAreas : public ETOptimizeJobArea
{
    Q_OBJECT

public:
    // Renders the page into the PDF file with the render flags; false on
    // failure. Null (the default): the scene of the page's spread.
    using PageRenderer = std::function<bool(const QFileInfo& file, ETPhotoFunPage* page, int flags)>;
    static void setPageRenderer(PageRenderer renderer);
    // The render flags of a page PDF.
    static constexpr int PdfRenderFlags = 0xE23000;

    // areas: the text and calendar areas of the page's spread, by stacking
    // position. Neither the item nor the page is owned.
    ETOptimizeJobTextAreas(ETItemPrintFun* item, const ETPhotoFunAreaList& areas, ETPhotoFunPage* page);
    ~ETOptimizeJobTextAreas() override;

    virtual QString areaToOrderTxt(ETPhotoFunArea* area, int* counter);
    virtual QString pdfToOrderTxt(int* counter);
    virtual void area2XTCI(ETPhotoFunArea* area, QDomDocument& doc, QDomElement& parent, int* partCounter);
    virtual void pdfToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter);

    bool prepareHeavyStuff() override;
    QList<QFileInfo> producedFiles() override;
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;

    // "page.pdf" in the order folder, created empty at the first call.
    QFileInfo pdfFile();
    // The area's rectangle on the print sheet of the job's page (no
    // right-page shift).
    QRect textRect(ETPhotoFunArea* area) const;
    bool onCoverKindPage() const;
    // A front or back cover whose spread holds no sticker placeholder.
    bool isCoverWithoutSticker() const;
    // Pieces of at most 2000 characters; none for an empty text.
    static QStringList splitText(const QString& text);
    // Backslashes doubled, line feeds as "\n", carriage returns dropped.
    static QString escapeText(const QString& text);
    // The area's text as HTML; empty for a calendar.
    static QString htmlOf(ETPhotoFunArea* area);
    bool isBroken() const { return myBroken; }

private:
    bool isWritten(ETPhotoFunArea* area) const;

    ETItemPrintFun* myItem;
    ETPhotoFunAreaList myAreas;
    ETPhotoFunPage* myPage;
    QFileInfo myPdfFile;
    bool myBroken = false;
    // Whether the page PDF was written: only then is it declared.
    bool myRendered = false;
};
