#pragma once

class ETAreaView;
class ETFotoBookPageBundle;
class ETGraphicsBackground;
class ETGraphicsItem;
class ETGraphicsItemImage;
class ETGraphicsItemText;
class ETGraphicsScene;
class ETPhotoFunAreaList;
class ETPhotoFunBackground;
class ETPhotoFunCalendarium;
class ETPhotoFunClipart;
class ETPhotoFunDummy;
class ETPhotoFunHole;
class ETPhotoFunHoleBackside;
class ETPhotoFunImageAbstract;
class ETPhotoFunPage;
class ETPhotoFunText;
class QGraphicsItem;
class QGraphicsScene;
class QPainter;
class QRect;
class QSize;

// What the document asks of the canvas: the item that shows each kind of
// area and background, the scene of a spread, putting a page's items into a
// scene and taking them out, the page's surrounding and grid, and the
// drawings templates use for empty pictures. The document loads, renders
// through the canvas and saves without the editor; it never includes a
// canvas header. The canvas installs its maker at the program start (tests
// through their shared set-up); until one is installed nothing is made or
// placed.
class ETCanvasMaker
{
public:
    virtual ~ETCanvasMaker();

    // The item of an area, owned by the area; null without a canvas.
    virtual ETAreaView* createImageItem(ETPhotoFunImageAbstract* area) = 0;
    virtual ETAreaView* createClipartItem(ETPhotoFunClipart* area) = 0;
    virtual ETAreaView* createDummyItem(ETPhotoFunDummy* area) = 0;
    virtual ETAreaView* createHoleItem(ETPhotoFunHole* area) = 0;
    virtual ETAreaView* createHoleBacksideItem(ETPhotoFunHoleBackside* area) = 0;
    virtual ETAreaView* createTextItem(ETPhotoFunText* area) = 0;
    virtual ETAreaView* createCalendariumItem(ETPhotoFunCalendarium* area) = 0;
    // The item of one drawable background type, owned by the background.
    virtual ETGraphicsBackground* createBackgroundItem(ETPhotoFunBackground* background, int type) = 0;
    virtual void updateBackgroundItem(ETGraphicsBackground* item) = 0;
    virtual void deleteBackgroundItem(ETGraphicsBackground* item) = 0;

    // The typed canvas items behind a view or graphics item (null when it is none).
    virtual ETGraphicsItemImage* imageItem(ETAreaView* view) const = 0;
    virtual ETGraphicsItemText* textItem(ETAreaView* view) const = 0;
    virtual ETGraphicsItem* canvasItem(QGraphicsItem* item) const = 0;

    // A new scene for a spread's pages, owned by the spread, with its grid
    // layer hidden; and the same scene as graphics scene.
    virtual ETGraphicsScene* createBundleScene(ETFotoBookPageBundle* bundle) = 0;
    virtual QGraphicsScene* graphicsScene(ETGraphicsScene* scene) const = 0;
    // Fits the scene to its spread's pages.
    virtual void adaptScene(ETGraphicsScene* scene) = 0;

    // Puts the page's area items, background items, surrounding and grid into
    // the scene, making the surrounding and the grid when the page has none;
    // from then on the canvas follows the page's areasAdded and areasRemoved
    // into the page's scene (the page puts no item into a scene itself).
    virtual void attachPage(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem*& surrounding,
                            QGraphicsItem*& grid) = 0;
    // Takes all of them out of their scene again (the page keeps them).
    virtual void detachPage(ETPhotoFunPage* page, QGraphicsItem* surrounding, QGraphicsItem* grid) = 0;
    // Redraws the page's surrounding after its page changed.
    virtual void updateSurrounding(QGraphicsItem* surrounding) = 0;
    // Deletes the old grid and answers a new one in the page's scene.
    virtual QGraphicsItem* replaceGrid(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem* old) = 0;

    // The picture placeholder of an empty picture area, and the sun-and-hills
    // placeholder of a decoration preview.
    virtual void drawEmptyImage(QPainter* painter, const QRect& rect, int flags) const = 0;
    virtual void drawPlaceholder(QPainter* painter, const QSize& size, bool withSun) const = 0;

    // While a document is read on this thread (a scope of the reader), the
    // canvas makes nothing: spreads make their scene, areas and backgrounds
    // their items when something first asks for them. Everywhere else they
    // are made with their spread, area or background.
    class ReadingScope
    {
    public:
        ReadingScope();
        ~ReadingScope();
        ReadingScope(const ReadingScope&) = delete;
        ReadingScope& operator=(const ReadingScope&) = delete;
    };
    static bool defersItems();

    // Whether the maker makes items at all (the empty one does not).
    virtual bool makesItems() const { return true; }

    // The installed maker, or one that makes and places nothing.
    static ETCanvasMaker* instance();
    // Installs the maker (not owned; it must outlive its use); null restores
    // the empty one. May be called from any thread.
    static void install(ETCanvasMaker* maker);
};
