#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunMargins.h"
#include "ETPhotoFunPageGeometry.h"
#include "ETPhotoFunPagePropertiesPage.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSize>

class ETDocumentSteps;
class ETFotoBookPageBundle;
class ETImage;
class ETMementoPage;
class ETPhotoFunBackground;
class ETPhotoFunImage;
class ETPhotoFunPageListModel;
class ETPhotoFunSurrounding;
class ETProductType;
class ETTemplate;
class ETTemplateFrame;
class ETTemplateList;
class ETTheme;
class QGraphicsItem;
class QGraphicsScene;
class QMimeData;

// One page of an edited product. It owns its areas, its background and its
// grid and surrounding items, reaches the document through its page list
// model and its spread through the bundle that shows it, and reports every
// change of its areas through batched signals.
class ETPhotoFunPage : public QObject
{
    Q_OBJECT

public:
    ETPhotoFunPage(ETPhotoFunPageListModel* model, ETPhotoFunPageType type);
    ~ETPhotoFunPage() override;

    virtual void clear();
    // The printable geometry of this page for the document's product type.
    virtual ETPhotoFunPageGeometry pageGeometry() const;
    virtual ETPhotoFunPageType type() const { return myType; }
    virtual bool isSpine() const { return myProperties.isSpine(); }
    virtual bool isCover() const { return myProperties.isCover(); }
    virtual bool isCalendarCover() const { return myProperties.isCalendarCover(); }
    virtual bool isOfType(unsigned int mask) const { return myProperties.isOfType(mask); }
    virtual bool isRightCover() const { return myProperties.isRightCover(); }
    virtual bool isLeftCover() const { return myProperties.isLeftCover(); }
    virtual bool isNormalPage() const { return myProperties.isNormalPage(); }
    virtual bool hasBarcode() const { return myProperties.hasBarcode(); }
    virtual bool isInnerPage() const { return myProperties.isInnerPage(); }
    virtual int typeClass() const { return myProperties.typeClass(); }
    // The kind of page the order treats alike: 0 content pages (normal,
    // calendar front, hole-page extra), 2 pages that carry nothing of their
    // own (empty, calendar back, leather, hole-page front and back side), 1
    // the sheets of a cover and every other type.
    int pageKind() const { return typeClass(); }
    // A page of the cover: a cover type on a side of its spread, the spine,
    // or a calendar's front or back.
    bool isCoverTypePage() const { return isCover(); }
    // The page's place in its page list; -1 outside any. Virtual so that
    // stand-in pages of tests can take any place.
    virtual int index() const;
    virtual int typeFeatureMask() const { return myProperties.typeFeatureMask(); }
    virtual bool canDrop(const QMimeData* data, const ETPhotoFunAreaList& areas) const;
    virtual bool canApplyTemplates(const ETTemplateList& templates) const;
    virtual bool canApplyTemplate(ETTemplate* templ, bool exactOnly) const;
    virtual bool acceptsTemplate(ETTemplate* templ) const { return myProperties.acceptsTemplate(templ); }
    virtual bool acceptsCalendarTemplate(ETTemplate* templ) const { return myProperties.acceptsTemplate(templ); }
    virtual bool takesAnyContent() const;
    virtual bool canApplyLayout(ETTemplate* templ, bool exactOnly) const;
    virtual bool canTakeAreas(const ETPhotoFunAreaList& a, const ETPhotoFunAreaList& b) const;
    virtual bool acceptsContent(const ETPhotoFunAreaList& areas) const { return myProperties.acceptsContent(areas); }
    virtual bool acceptsContentAlso(const ETPhotoFunAreaList& areas) const { return acceptsContent(areas); }
    virtual bool allowsClipart() const { return myProperties.allowsAreaType(CLIPARTAREA); }
    virtual QSize fullSize() const { return pageGeometry().fullSize(); }
    virtual QSize usableSize() const { return pageGeometry().usablePrintSize; }
    virtual ETPhotoFunMargins bleedMargins() const { return pageGeometry().bleed; }
    virtual ETPhotoFunAreaList areasOnPage(uint relationMask) const;
    // Applies a template through the undo manager: the background templates
    // it replaces go, it becomes a background template, and its layout areas
    // come onto the page. Flags: 2 keep texts (unless a content template),
    // 4 keep photo backgrounds, 16 even when locked, 32 keep the areas for
    // a content template without a layout, 64 the background only. The
    // page's first area afterwards; null for no template, a locked page, or
    // when no layout was applied.
    virtual ETPhotoFunArea* setTemplate(ETTemplate* templ, int flags);
    // Whether every template of the list may be applied (an empty list may).
    virtual bool canApplyTemplateList(const ETTemplateList& templates, int flags) const;
    virtual bool canTakeTemplate(ETTemplate* templ, int flags) const;
    // A photo background made of the frame's picture, turned upright first
    // when the frame is turned by about a quarter or half turn.
    virtual ETPhotoFunArea* imageBackgroundFromArea(ETPhotoFunImage* area, bool wholeSpread);
    // Replaces the photo backgrounds of the page (of the spread with
    // wholeSpread) by a new one showing the picture; the new area.
    virtual ETPhotoFunArea* setImageBackground(ETImage* image, bool wholeSpread, bool useABK);
    virtual bool hasLockedTemplate() const;
    virtual bool hasBackground(int mask) const;
    virtual bool hasBackgroundMask() const { return hasBackground(512); }
    virtual bool hasForegroundMask() const { return hasBackground(2); }
    virtual bool hasImageBackground() const;

    // ---- The editor's page steps of the same names, decided here and made
    // through the parts of the steps (the running macro in the editor,
    // ETDocumentDirectSteps without it), so both make the same page.
    // "Areas löschen": the areas of the page's spread that lie on the page by
    // a relation of relationMask and whose kind is in typeMask; spine texts
    // stay unless forced. Answers 1.
    int stepRemoveAreas(ETDocumentSteps& steps, int typeMask, int relationMask, int force);
    // "Inhalt entfernen": the background templates of the sides in sideMask,
    // each with its whole chain over the neighbouring pages. Answers 1.
    int stepRemoveContent(ETDocumentSteps& steps, int sideMask);
    // "Template setzen" (flags as setTemplate's; 0 for no template or a
    // locked page).
    int stepSetTemplate(ETDocumentSteps& steps, ETTemplate* templ, int flags);
    // "Templates setzen": the templates the page accepts, in order; a cover
    // template onto every page of the cover spread. 1 when one was set.
    int stepSetTemplates(ETDocumentSteps& steps, const QList<ETTemplate*>& templates, int flags);
    // "Templates setzen" over the pages of the insertion strategy from this
    // page on, following each template's chain; 0 when one could not be set.
    int stepSetPageTemplates(ETDocumentSteps& steps, const QList<ETTemplate*>& templates, int insertionStrategy,
                             int flags);
    // "Layout setzen": the areas replace the page's layout areas and take
    // over the old pictures and texts of their kind. Answers 1.
    int stepSetLayout(ETDocumentSteps& steps, const ETPhotoFunAreaList& areas, int flags);
    // Whether "Layout setzen" with new areas of these types (and the same
    // flags) would take a filled picture or text off the page: one that finds
    // no new area of its kind goes with the old areas.
    bool layoutLeavesContentOut(const QList<int>& newAreaTypes, int flags) const;
    // Quarter turns that bring a donor picture upright in a frame whose
    // rotation differs by the degrees (0..359): 0 none, 1 clockwise,
    // -1 counter-clockwise, 2 half.
    static int layoutDonorTurns(int degrees);
    // The page whose list holds the area: the first page of its spread
    // unless another page of the spread holds it.
    static ETPhotoFunPage* pageHolding(ETPhotoFunArea* area);
    // The first page of the spread that shows the page (the page itself
    // without a spread).
    ETPhotoFunPage* firstPageOfSpread();

    ETPhotoFunPageAlignment alignment() const { return myProperties.alignment(); }
    ETProductType productType() const;
    ETTemplateFrame* frame() const;
    int orientation() const;
    bool allowsOperation(int code) const { return myProperties.allowsOperation(code); }
    int productKind() const { return myProperties.productKind(); }
    // What the product type draws around this page; null when nothing.
    virtual ETPhotoFunSurrounding* decorationRule() const;
    int numberInBook() const;
    const ETPhotoFunPagePropertiesPage& properties() const { return myProperties; }

    // Answers of the page list model; a page outside any model gives these.
    // Virtual so that stand-in pages of tests can take any alignment.
    virtual ETPhotoFunPageAlignment modelAlignment() const;
    ETProductType modelProductType() const;
    ETTheme modelTheme() const;
    ETPhotoFunPageListModel* model() const { return myModel; }
    // The first month this page shows (calendars); a null date without a model.
    QDate calendarMonth() const;
    // The month of the page's spread, counted from the calendar's end date:
    // the end date itself for a right cover page; a null date without a model.
    QDate calendarMonthOfSpread() const;
    // The page's number in the production numbering; 0 when it has none.
    int productionPageNumber() const;
    // The page's name in the document ("Seite 3", "Einband", a month...).
    QString pageName() const;

    ETFotoBookPageBundle* buddies() const { return myBundle; }
    void setBundle(ETFotoBookPageBundle* bundle) { myBundle = bundle; }
    ETPhotoFunBackground* background() const { return myBackground; }
    const ETPhotoFunAreaList& areas() const { return myAreas; }
    QList<ETTemplate*> backgroundTemplates() const;
    QList<ETTemplate*> backgroundTemplates(int type) const;

    void addArea(ETPhotoFunArea* area, bool onTop);
    // Takes the area off the page without deleting it; the caller keeps it.
    void removeArea(ETPhotoFunArea* area);
    void setPageType(ETPhotoFunPageType type);
    void setSignalsEnabled(bool enabled);
    bool signalsEnabled() const { return mySignalsEnabled; }
    void clearContents();
    bool hasContent() const;
    // True for a page holding one area alone that is a picture area;
    // otherwise false when the client assembles the product, true when the
    // lab does.
    bool singleImageOrFactory() const;
    // Whether the page's templates of the background types (mask) continue
    // the chain of those of the page before it: the first of each has the
    // same root template. False without such templates on either page.
    bool sharesBackgroundWithPartner(int mask) const;
    void keepOnTop(ETPhotoFunArea* area);
    void ensureOnTop(ETPhotoFunArea* area);

    // A new snapshot of the page: type, background and every area (owned by the caller).
    ETMementoPage* createMemento();
    // Puts back the type, the background and the areas of the snapshot; the
    // areas it leaves out are taken off the page but not deleted (the undo
    // records that name them keep them).
    void restoreMemento(const ETMementoPage* memento);

    void attachToScene(QGraphicsScene* scene);
    // Takes the canvas items of the areas out of the scene (before the scene goes).
    void detachFromScene();
    // How refreshDecorations treats the background: both its hooks (after a
    // change every background of the spread hears of), or its items placed
    // once (a page that has just joined a spread: only the place is new).
    enum class BackgroundRefresh { BothHooks, PlaceOnce };
    void refreshDecorations(BackgroundRefresh background = BackgroundRefresh::BothHooks);
    QGraphicsScene* scene() const { return myScene; }
    QGraphicsItem* gridItem() const { return myGridItem; }
    QGraphicsItem* surroundingItem() const { return mySurroundingItem; }

    // The change notification an area of the spread sends its pages.
    void areaChanged(ETPhotoFunArea*) { emitChanged(); }
    void emitChanged();
    void emitNumberOfAreasChanged();

    int locked() const { return myLocked; }
    void setLocked(int locked) { myLocked = locked; }

public slots:
    void areaPositionChanged(ETPhotoFunArea* area);
    void areaContentChanged(ETPhotoFunArea* area);

signals:
    void changed(ETPhotoFunPage* page);
    void numberOfAreasChanged(ETPhotoFunPage* page, ETPhotoFunAreaList areas);
    void areasAdded(ETPhotoFunPage* page, ETPhotoFunAreaList areas);
    void areasRemoved(ETPhotoFunPage* page, ETPhotoFunAreaList areas);
    void areasPositionsChanged(ETPhotoFunPage* page, ETPhotoFunAreaList areas);
    void areasContentsChanged(ETPhotoFunPage* page, ETPhotoFunAreaList areas);
    void propertiesChanged(ETPhotoFunPage* page, ETPhotoFunPagePropertiesPage properties);

private:
    void recordAdded(const ETPhotoFunAreaList& areas);
    void recordRemoved(const ETPhotoFunAreaList& areas);
    void recordMoved(const ETPhotoFunAreaList& areas);
    void recordContentChanged(const ETPhotoFunAreaList& areas);
    void connectArea(ETPhotoFunArea* area);
    void disconnectArea(ETPhotoFunArea* area);
    void replaceGrid();
    ETPhotoFunPage* topAreaTarget();
    // The old areas "Layout setzen" takes off the page (page numbers and
    // spine texts stay), by whether the new layout brings texts.
    ETPhotoFunAreaList areasLeavingForLayout(bool layoutHasTexts, int flags) const;
    // "Layout setzen" puts the added photo frames (and cliparts) where the
    // lowest leaving frame lay in the spread's stack of photos and cliparts
    // (stackBefore, sorted by level), and lifts what lay above it over them.
    static void keepStackingOfLayout(ETDocumentSteps& steps, const ETPhotoFunAreaList& stackBefore,
                                     const ETPhotoFunAreaList& leaving, const ETPhotoFunAreaList& added);

    ETPhotoFunPageListModel* myModel;
    ETPhotoFunBackground* myBackground = nullptr;
    ETPhotoFunAreaList myAreas;
    int myLocked = 0;
    ETPhotoFunPagePropertiesPage myProperties;
    ETPhotoFunPageType myType;
    bool mySignalsEnabled = true;
    bool myChangedPending = false;
    bool myCountPending = false;
    ETPhotoFunAreaList myPendingAdded;
    ETPhotoFunAreaList myPendingRemoved;
    ETPhotoFunAreaList myPendingMoved;
    ETPhotoFunAreaList myPendingChanged;
    QGraphicsScene* myScene = nullptr;
    QGraphicsItem* mySurroundingItem = nullptr;
    QGraphicsItem* myGridItem = nullptr;
    ETPhotoFunArea* myTopArea = nullptr;
    ETFotoBookPageBundle* myBundle = nullptr;
};
