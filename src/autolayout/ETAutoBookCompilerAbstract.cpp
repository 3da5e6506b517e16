/*
 * Gathers the pictures for one run and works out how many pages they may fill. prepare() fills the
 * cluster list, the cover picture and its candidates, either by running the selection or by
 * adopting the list the settings bring; the picture accessors only read that list and return empty
 * results while it is null. The list changes hands as a bare pointer, from the settings to the
 * compiler and from there to a deletion job, and both the settings and the compiler null their
 * pointer on handing it over, so that it is deleted once.
 */
#include "ETAutoBookCompilerAbstract.h"

#include "ETAutoImageSelection.h"
#include "ETBackgroundJobDelete.h"
#include "ETCluster.h"
#include "ETClusterList.h"
#include "ETEditorAccess.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETQueuedJobKeeper.h"

#include <mutex>

namespace {

// Deletion jobs live until their worker is done with them; every compiler of
// the run hands its jobs to this one keeper.
void enqueueClusterListDeletion(ETBackgroundJobDelete* job)
{
    static std::mutex lock;
    static ETQueuedJobKeeper keeper;
    // Keeper and lock are one pair for the whole process, so compilers on different threads take
    // turns here.
    const std::lock_guard<std::mutex> guard(lock);
    keeper.enqueue(job);
    keeper.retire(job);
}

} // namespace

ETAutoBookCompilerAbstract::ETAutoBookCompilerAbstract(const ETAutoBookSettings& settings, int pageCount,
                                                       const ETProductType& productType, const ETImageList& images,
                                                       ETProgressDisplay* progress)
    : settings(settings)
    , pageCount(pageCount)
    , images(images)
    , progress(progress)
    , m_productType(productType)
{
}

ETAutoBookCompilerAbstract::~ETAutoBookCompilerAbstract()
{
    reset();
}

ETProductType ETAutoBookCompilerAbstract::productType() const
{
    return m_productType;
}

void ETAutoBookCompilerAbstract::reset()
{
    // Without a list there is nothing to hand over, so repeated calls, such as one by a derived
    // class followed by the destructor's, do no harm.
    if (!clusters)
        return;
    // The job owns the list from here; destroying many clusters and items
    // would stall the user interface.
    auto* job = new ETBackgroundJobDelete(clusters, 1);
    clusters = nullptr;
    enqueueClusterListDeletion(job);
}

void ETAutoBookCompilerAbstract::prepare()
{
    // A list left from an earlier run has to go before the pointer is overwritten below, or it
    // would leak.
    reset();
    cover = nullptr;
    coverImages.clear();
    if (!settings.clusters) {
        ETAutoImageSelection selection(images, settings, progress);
        selection.run();
        clusters = selection.clusters;
        cover = selection.cover;
        coverImages = selection.coverImages(5);
        return;
    }
    // The clusters the dialog built: its tagged pictures are the selection.
    clusters = settings.clusters;
    // This is the compiler's own copy of the settings. A second prepare() finds null here and
    // selects from the pictures instead of adopting a list that is already gone.
    settings.clusters = nullptr;
    const ETImageList tagged = clusters->taggedImages();
    // Each n-th tagged picture becomes a candidate: 20 tagged give n = 3 and the indices 2, 5, 8,
    // 11, 14 and 17. Fewer than six give n = 0, where the loop would never advance, so they yield
    // no candidates.
    const int n = int(tagged.size()) / 6;
    if (n > 0) {
        for (int i = n; i <= tagged.size(); i += n)
            coverImages << tagged.at(i - 1);
    }
    // No tagged picture leaves the cover empty.
    if (!tagged.isEmpty())
        cover = tagged.at(n / 2);
}

int ETAutoBookCompilerAbstract::templatePageCount() const
{
    int pages = settings.contentTemplates.pageCount();
    if (pages > 0 && isProductType13())
        ++pages;
    return pages;
}

int ETAutoBookCompilerAbstract::usedPagesToKeep() const
{
    if (settings.startFromScratch)
        return 0;
    const ETPhotoFunModel* model = document();
    return model && model->pageListModel() ? model->pageListModel()->numberOfUsedNormalPages() : 0;
}

ETPhotoFunModel* ETAutoBookCompilerAbstract::document() const
{
    return ETEditorAccess::instance()->currentModel();
}

int ETAutoBookCompilerAbstract::pageBudget() const
{
    // Not clamped: 26 pages less 20 template pages, 4 free and 6 kept ones give -4, so callers
    // must cope with a negative budget.
    return pageCount - templatePageCount() - settings.freePages - usedPagesToKeep();
}

ETImageList ETAutoBookCompilerAbstract::taggedImages() const
{
    return clusters ? clusters->taggedImages() : ETImageList();
}

ETImageList ETAutoBookCompilerAbstract::allClusterImages() const
{
    ETImageList all;
    for (const ETImageList& pictures : clusterImageLists())
        all << pictures;
    return all;
}

QList<QPair<int, int>> ETAutoBookCompilerAbstract::clusterRanges() const
{
    QList<QPair<int, int>> ranges;
    int first = 0;
    for (const ETImageList& pictures : clusterImageLists()) {
        // An empty cluster would give a range that ends before it starts. Cluster sizes 3, 0 and 2
        // give (0, 2) and (3, 4), which index the list of allClusterImages().
        if (pictures.isEmpty())
            continue;
        ranges << qMakePair(first, first + int(pictures.size()) - 1);
        first += int(pictures.size());
    }
    return ranges;
}

QList<ETImageList> ETAutoBookCompilerAbstract::clusterImageLists() const
{
    QList<ETImageList> lists;
    if (!clusters)
        return lists;
    for (const ETCluster* cluster : std::as_const(clusters->clusters))
        lists << cluster->images();
    return lists;
}

ETPhotoFunPageModification* ETAutoBookCompilerAbstract::blankPage()
{
    return new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
}
