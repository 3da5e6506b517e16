#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageGeometry.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPagePropertiesPage.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

class ETFotoBookPageBundle;
class ETImage;
class ETMementoPageListModel;
class ETPhotoFunModel;
class ETProductType;
class ETTemplate;
class ETTemplateList;
class ETTheme;
class QDir;
class QMimeData;

// The pages of one document in their order, and the only place that knows
// where a page stands: its index, its alignment in a spread, its running
// number, its spread. Pages enter and leave a document only through it. It
// owns its pages (deleted last first with it) and the spreads it builds.
class ETPhotoFunPageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ETPhotoFunPageListModel(ETPhotoFunModel* model);
    ~ETPhotoFunPageListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    ETPhotoFunModel* model() const { return myModel; }

    // Access and counting.
    int numberOfPages(bool withCovers, bool withEmpty) const;
    int count() const { return static_cast<int>(myPages.size()); }
    const ETPhotoFunPageList& pages() const { return myPages; }
    ETPhotoFunPage* page(int index) const;
    int indexOf(ETPhotoFunPage* page) const;
    bool contains(ETPhotoFunPage* page) const { return myPages.contains(page); }
    int numberInBook(ETPhotoFunPage* page) const;
    ETPhotoFunPage* firstNormalPage() const;
    ETPhotoFunPageList normalPages() const;
    // Up to n normal pages from the end backwards (callers pass n >= 1).
    ETPhotoFunPageList lastNormalPages(int n) const;
    int lastNonEmptyIndex() const;
    int numberOfUsedNormalPages() const;
    bool hasSpine() const;
    ETPhotoFunPage* spinePage() const;
    ETPhotoFunPage* frontCoverPage() const;
    ETPhotoFunPage* backCoverPage() const;
    ETPhotoFunPage* holePageExtra() const;
    ETPhotoFunPage* holePageBackside() const;
    bool hasCoverPages() const;
    ETPhotoFunPageList coverPages() const;
    ETPhotoFunPageList innerPages() const;
    // The inner pages as they are shown together after the cover pages: pairs
    // in a book (the last may stay alone), one page each otherwise.
    QList<ETPhotoFunPageList> innerPageGroups() const;
    ETPhotoFunPageList renderablePages() const;
    ETPhotoFunPageList pagesWithAreaType(int mask) const;
    ETPhotoFunAreaList allAreas(uint typeMask) const;
    QList<ETPhotoFunPagePropertiesPage> pageProperties() const;
    ETPhotoFunPageGeometry pageGeometry(ETPhotoFunPage* page) const;
    ETPhotoFunPageAlignment alignmentOf(ETPhotoFunPage* page) const;
    ETPhotoFunPageAlignment alignmentForIndex(int index) const;
    // Whether an insertion strategy that keeps to one side (4 left, 5 right,
    // 6 top, 7 bottom) leaves out a page of this alignment.
    static bool strategyExcludes(int strategy, ETPhotoFunPageAlignment alignment);
    ETFotoBookPageBundle* bundleOf(ETPhotoFunPage* page) const { return myBundles.value(page, nullptr); }
    // One entry per page, ordered by the map's keys (a bundle once per page it holds).
    QList<ETFotoBookPageBundle*> bundles() const { return myBundles.values(); }
    ETPhotoFunPage* nextPage(ETPhotoFunPage* page) const;
    ETPhotoFunPage* previousPage(ETPhotoFunPage* page) const;
    bool hasNextPage(ETPhotoFunPage* page) const;
    bool hasPreviousPage(ETPhotoFunPage* page) const;
    ETPhotoFunPage* pageAtOffset(ETPhotoFunPage* page, int offset) const;
    ETPhotoFunArea* nextImageArea(ETPhotoFunPage* page, int filter) const;
    ETPhotoFunArea* nextImageAreaAfter(ETPhotoFunArea* area, int filter) const;
    ETPhotoFunAreaList findAreas(int first, uint typeMask, uint contentMask) const;
    int numberOfAreasFrom(ETPhotoFunArea* area, uint typeMask, uint contentMask) const;
    virtual QList<ETImage*> usedImages() const;
    // The pictures its frames and picture backgrounds stand for but do not
    // show (ETPhotoFunImageAbstract::missingPicture), each once, page by page.
    QStringList missingPictures() const;
    void countImageReferences() const;
    QString pageName(ETPhotoFunPage* page) const;
    int qualityLevel(double dpi) const;
    // Whether the product shows its pages in pairs (not single-sided, more than one page).
    bool isBookLikeProduct() const;

    // Forwards to the document for pages that know only their list model.
    ETProductType productType() const;
    ETTheme theme() const;
    bool horizontalPages() const;
    int gridSpacing() const;
    QDate startDate() const;
    QDate endDate() const;
    bool hasPageNumbers() const;
    int productionPageNumber(ETPhotoFunPage* page) const;

    // Changing the list.
    void insertPages(const ETPhotoFunPageList& pages, int position);
    void insertPage(int index, ETPhotoFunPage* page);
    void removePages(int first, int n);
    void removePage(int index);
    void swapPages(ETPhotoFunPage* pageA, ETPhotoFunPage* pageB);
    void movePages(ETFotoBookPageBundle* theBundleToMove, ETFotoBookPageBundle* theTargetBundle);
    virtual void restoreMemento(const ETMementoPageListModel* memento);
    ETMementoPageListModel* createMemento() const;
    // Brings every picture of the pages into the folder (a progress window
    // unless quiet); false when one could not be copied or the user stopped
    // it. Pictures whose files are gone are skipped and listed in gone.
    bool copyImagesTo(const QDir& folder, bool quiet, QStringList* gone = nullptr);
    void notifyPageChanged(ETPhotoFunPage* page);
    void notifyPagesChanged(ETPhotoFunPage* a, ETPhotoFunPage* b);
    void relayoutBundles();

    // Template and drop checks (the item model's own drop check stays).
    using QAbstractListModel::canDropMimeData;
    bool canDropMimeData(int index, const QMimeData* data, const ETPhotoFunAreaList& targetAreas) const;
    bool canAcceptPageTemplate(ETTemplate* templ, ETPhotoFunPage* page, int strategy, int flag) const;
    bool canAcceptTemplates(const ETTemplateList& templates, ETPhotoFunPage* page, int strategy, int flag) const;
    // First and last page a template of the insertion strategy applies to.
    QPair<ETPhotoFunPage*, ETPhotoFunPage*> pageRangeForStrategy(int strategy, ETPhotoFunPage* page) const;
    // The strategy after resolving 0 (the template's default, else 1) and 9
    // (the pages of the given page's alignment).
    int effectiveStrategy(int strategy, ETTemplate* templ, ETPhotoFunPage* page) const;
    // The pages a layout put on with the insertion strategy from the page on
    // (as "Templates setzen" places it) would take a filled picture or text
    // off, having no frame of its kind for it (a page template without
    // layout clears the pages); empty for other templates without layout.
    ETPhotoFunPageList pagesLosingContentToLayout(ETTemplate* layout, ETPhotoFunPage* page, int strategy,
                                                  int flags) const;

public slots:
    void everythingChanged();
    void allPagesHaveChanged();
    void productTypeChanged(const ETProductType& type);
    virtual void updatePageBundles();

signals:
    void numOfPagesChanged(unsigned int newSize);
    void pageChanged(ETPhotoFunPage* page);
    void holePageExtraChanged(ETPhotoFunPage* page);

private:
    void insertOne(ETPhotoFunPage* page, int index);
    // Pages out of the list (kept by the undo history) use no picture: the
    // pictures of the pages' frames and picture backgrounds gain (delta 1)
    // or lose (-1) one use as the pages come back or leave.
    static void addPictureUses(const ETPhotoFunPageList& pages, int delta);
    void emitRowsChanged(int first, int last);
    // The spreads of the last update by their pages (see the source).
    struct FormerBundles;
    ETFotoBookPageBundle* takeOrMakeBundle(FormerBundles& former, const ETPhotoFunPageList& group);

    // While spreads are formed (or laid out anew) the pages, their kinds and
    // the document do not change, so a page's geometry depends on its kind and
    // alignment alone: it is computed once per pair (the scenes ask for it
    // for every item of every page). Empty and unused otherwise.
    class GeometryMemoScope;
    mutable QHash<quint64, ETPhotoFunPageGeometry> myGeometryMemo;
    // The same per page (with the kind it was computed for): most questions
    // name a page, and its alignment costs an index and product look-ups.
    mutable QHash<ETPhotoFunPage*, QPair<int, ETPhotoFunPageGeometry>> myPageGeometryMemo;
    int myGeometryMemoDepth = 0;
    // Where each page stands, built when a change of the list is complete
    // (the scenes ask a page's alignment for every item they place). While a
    // change is under way (and in the destructor) the list itself is searched.
    // Built by the changing calls only, so readers on other threads never write.
    QHash<ETPhotoFunPage*, int> myIndexMemo;
    bool myIndexMemoValid = false;
    // Every change of the page list starts with forget (indices and
    // geometries are stale) and ends with remember.
    void forgetPagePositions();
    void rememberPagePositions();

    ETPhotoFunPageList myPages;
    ETPhotoFunModel* myModel;
    QMap<ETPhotoFunPage*, ETFotoBookPageBundle*> myBundles;
    // Bundles built by this model: each is deleted when it is dropped.
    QList<ETFotoBookPageBundle*> myOwnedBundles;
};
