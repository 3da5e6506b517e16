// The preparation job of a product whose pages the lab prints as whole
// pictures (calendars and gifts assembled at the client): every page sent
// is drawn at print resolution (at most 6000 pixels a side) and saved as one
// JPEG ("I.jpg" family) in the order folder. Besides the page files it
// describes the product: form, theme, the print contents (backgrounds,
// layouts, frames of the template catalogue) each page uses, and the
// supplements.
//
// Pages are drawn one at a time on the order thread; the JPEG encoding of
// a page runs beside the drawing of the next ones, with never more pages in
// memory than encoders. The file names are taken in page order before the
// encoding, so they do not depend on which encoder finished first. A page
// that cannot be saved is left out (later pages move up) and the job
// answers false.
#pragma once

#include "ETOptimizeJobItemPrintFun.h"

#include <QImage>

#include <functional>

class ETPhotoFunPage;
class ETTemplate;

class ETOptimizeJobCombined : public ETOptimizeJobItemPrintFun
{
    Q_OBJECT

public:
    // Saves a page picture as JPEG of quality 75; false on failure. May run
    // on any thread.
    using PageSaver = std::function<bool(const QImage& image, const QString& path)>;
    // Draws a page into the picture with the render flags; false on failure.
    // Runs on the order thread.
    using PageRenderer = std::function<bool(QImage* image, ETPhotoFunPage* page, int flags)>;
    // Empty functions restore the file handler and the page's own scene.
    static void setPageSaver(PageSaver saver);
    static void setPageRenderer(PageRenderer renderer);
    // How many pages are encoded side by side; 0 (the default): one per
    // processor the process may run on, at most 8.
    static void setEncoderCount(int count);
    static int encoderCount();

    // The render flags of a page picture.
    static constexpr int PageRenderFlags = 0xC77000;

    explicit ETOptimizeJobCombined(ETItemPrintFun* item);
    ~ETOptimizeJobCombined() override;

    bool prepareHeavyStuff() override;
    QList<QFileInfo> producedFiles() override { return myPageFiles; }
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(QDomDocument& doc, QDomElement& orderPosition, int* partCounter, ETAPMBill& bill) override;

    // The picture size of a page of that size (tenths of a millimetre) at
    // the resolution, halved while a side exceeds 6000 pixels.
    static QSize pagePixelSize(const QSize& tenths, int dpi);
    // The configured print resolution.
    static int printResolution();
    // The pages whose print contents are written, and the templates written
    // for one of them in ascending page-type order.
    ETPhotoFunPageList contentPages() const;
    static QList<ETTemplate*> contentTemplates(ETPhotoFunPage* page);

private:
    QList<QFileInfo> myPageFiles;
};
