// The common base of the jobs that prepare one area of a product sent to the
// lab as separate parts (pictures, cliparts, texts). It decides which pages
// take part and for which page an area is written, writes an area's border
// in both output formats, and holds the conventions the picture-producing
// jobs share: the walk over an area's pages, the picture's rectangle on the
// print sheet, its layer and rotation, and the form of one picture in the
// order declaration and in "order.txt".
//
// The declaration gives centres and even sizes in tenths of a millimetre;
// "order.txt" gives positions and widths in millimetres with 6 significant
// digits. An area on a cover sheet is written once, for the left page of the
// cover spread, in the coordinates of that sheet.
#pragma once

#include "ETOptimizeJob.h"
#include "ETPhotoFunPageList.h"

#include <QRect>

#include <functional>

class ETPhotoFunArea;
class ETPhotoFunPage;

class ETOptimizeJobArea : public ETOptimizeJob
{
    Q_OBJECT

public:
    ETOptimizeJobArea();
    ~ETOptimizeJobArea() override;

    // Whether the page takes part in the output of area jobs: no empty
    // page, calendar back or hole-page back side; a cover sheet only as the
    // left page of its spread; every content page.
    static bool pageQualifies(ETPhotoFunPage* page);
    // Whether the area is written for the page: it touches the page, or the
    // page is a cover sheet.
    static bool isOnPage(ETPhotoFunPage* page, ETPhotoFunArea* area);
    // "ALBORDERWIDTH" and "ALBORDERCOLOR" of an area with a border (also of
    // width 0); nothing without one.
    static QStringList borderToOrderTxt(ETPhotoFunArea* area, int index);
    // "border_width" and "border_color" of a border wider than 0.
    static void borderToXTCI(QDomElement& part, ETPhotoFunArea* area);
    // Centre and width of a rectangle in millimetres.
    static double mmCenterX(const QRect& r);
    static double mmCenterY(const QRect& r);
    static double mmWidth(const QRect& r);

    // Whether pictures on pages of the type carry position and rotation
    // (spine, normal page, full cover, calendar front and back, hole-page extra).
    static bool hasPositions(int pageType);
    // Whether pictures on pages of the type carry the title position instead
    // (front and back cover).
    static bool hasTitlePosition(int pageType);
    // The layer of a picture: twice the area's stacking position plus the
    // job's layer base, plus 1 for the photo of a picture job.
    static int layerOf(ETPhotoFunArea* area, int layerBase, bool photo);
    // The area's rotation as 0 to 359 degrees.
    static int rotationOf(ETPhotoFunArea* area);
    // The rectangle (the area's, in the coordinates of the area's page) moved
    // into the print sheet of the page: by the offset between the two pages
    // in the page's spread, the page's top and left margins, and for a right
    // page by the product's right-page shift.
    static QRect rectForTransmission(const QRect& rect, ETPhotoFunArea* area, ETPhotoFunPage* page);

    // The pages the area is written for, in order: its covered pages that
    // qualify and hold it. warning is printed when it covers no page.
    static ETPhotoFunPageList pagesToWrite(ETPhotoFunArea* area, const char* warning);
    // The lines of every page the area is written for, numbered by the
    // product's picture counter, which advances after each page (a counter
    // of its own from 1 when none is given); joined with "\n".
    static QString pagesToOrderTxt(ETPhotoFunArea* area, int* counterA, const char* warning,
                                   const std::function<QString(ETPhotoFunPage* page, int n)>& linesOf);

    // The "file" part of one picture (and its "stencilmask" or "alphamask"
    // part when the mask file exists), the files named for the job's order
    // way; the first part.
    QDomElement pictureToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, const QRect& r,
                              ETPhotoFunPage* page, int layer, int rotation, int optimize, const QFileInfo& picture,
                              const QFileInfo& mask) const;
    // The "order.txt" lines of one picture, numbered n; maskName empty
    // without a mask.
    static QString pictureToOrderTxt(int n, const QRect& r, ETPhotoFunPage* page, ETPhotoFunPage* areaPage,
                                     int rotation, int layer, int optimize, const QString& pictureName,
                                     const QString& maskName);
};
