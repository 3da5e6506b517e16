#pragma once

#include "ETImageList.h"
#include "ETOrderableItemList.h"

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class ETDecorationClipart;
class ETFotoBookPageBundle;
class ETImage;
class ETPhotoFunArea;
class ETPhotoFunController;
class ETPhotoFunDoublePage;
class ETPhotoFunImage;
class ETPhotoFunPage;
class ETPhotoFunPosition;
class QMimeData;

// What the editor does with pictures and cliparts dropped or added: on a
// picture frame, on a page (a frame each, stepping across the page), on a
// spread of the overview, the pictures chosen in the picture list into the
// selected frame. Each drop is one undoable step of the undo manager. The
// editor's controller owns it.
class ETPhotoFunControllerDrops
{
    Q_DECLARE_TR_FUNCTIONS(ETPhotoFunController)

public:
    explicit ETPhotoFunControllerDrops(ETPhotoFunController& editor);

    // The top-left corner of the next dropped picture after one placed at
    // the point with the size; the step direction (+1/-1 per axis) is kept
    // between pictures so that a row bounces back from the page's edge.
    static QPoint nextDropPoint(const QPoint& point, const QSize& placed, const QSize& page, QPoint* direction);
    // The frame of a dropped picture moved (not resized) so that it lies in
    // the page's print area: a picture dropped near the page's edge is
    // printed whole. The frame's top left corner is where the user dropped
    // it, its right and bottom edges are the program's choice: those never
    // reach into the margin that the production may cut off (the margin of
    // the safe part, 0 for a product without one).
    static QRect insidePrintArea(const QRect& placed, const QRect& printArea, int safetyMargin = 0);
    // The largest size of the clipart's height-to-width ratio that fits a
    // third of the page.
    static QSize clipartSize(double ratio, const QSize& pageSize);

    bool canDropOnArea(ETPhotoFunArea* area, const QMimeData* data);
    void dropImagesOnArea(ETPhotoFunArea* area, ETImageList images);
    bool canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data);
    void dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart);
    void handleImageListDropEventOnPage(ETPhotoFunPosition pos, ETImageList images);
    // Pictures dropped on a spread of the overview; answers false (the drop
    // itself is the undoable step).
    bool handleImageListDropEventOnDoublePage(const ETPhotoFunDoublePage& spread, ETImageList images);
    void handleImageListDropEventOnDoublePage(ETFotoBookPageBundle* bundle, const ETOrderableItemList& items);
    bool insertImages(ETPhotoFunImage* area, const ETOrderableItemList& items);
    // The pictures chosen in the picture list: into the selected frame, else
    // dropped on the shown spread's first content page.
    void addSelectedItems(const ETOrderableItemList& items);

private:
    // Pictures for a cover's spread: into its empty frames from the first
    // on; without an empty frame the user is told that a cover takes
    // pictures only into its layout's frames.
    void intoEmptyFramesOfCover(ETFotoBookPageBundle* bundle, const ETOrderableItemList& items);
    // A cover page that makes no frame of its own for a dropped picture.
    static bool refusesFreePictures(const ETPhotoFunPage* page);
    // A page of a book's cover that takes no clipart area.
    static bool refusesCliparts(const ETPhotoFunPage* page);
    static QList<ETImage*> imagesOf(const ETOrderableItemList& items);
    // Offers to switch the lab correction off for a picture changed by an outside editor.
    static void askAboutEditedPicture(ETImage* picture);
    // Tells the user which of the pictures just placed decode only in part.
    static void tellDamagedPictures(const QList<ETImage*>& pictures);
    // Takes out the pictures of more pixels than the program decodes and
    // names them to the user: a frame could show them only as missing.
    static void leaveOutTooLargePictures(ETImageList& images);
    static void leaveOutTooLargePictures(ETOrderableItemList& items);

    ETPhotoFunController& myEditor;
};
