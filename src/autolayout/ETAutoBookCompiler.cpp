/*
 * Turns the chosen templates, cover pictures and clusters into page records, which the caller
 * applies and deletes. Template pages need only the settings, while the picture pages need the
 * clusters and the cover needs the cover pictures. The binding decides the form of the cover. Most
 * results are mere records, but coverPagesFor() may also set a template on the document's first
 * page at once, so calling it can change the document.
 */
#include "ETAutoBookCompiler.h"

#include "ETAutoBackgroundPool.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETLogInfo.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETPriceClass.h"
#include "ETProgressDisplay.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

namespace {

// The bindings whose covers take the cover pictures: hardcover, softcover
// and booklet.
constexpr int BookCoverPictureBindings = 0x106;
// Compared as a whole value, unlike the mask above, of which a single matching bit (2, 4 or 0x100)
// is enough.
constexpr int BookClampBinding = 1;

} // namespace

ETAutoBookCompiler::ETAutoBookCompiler(const ETAutoBookSettings& settings, int pageCount,
                                       const ETProductType& productType, const ETImageList& images,
                                       ETProgressDisplay* progress)
    : ETAutoBookCompilerAbstract(settings, pageCount, productType, images, progress)
{
}

QList<ETPhotoFunPageModification*> ETAutoBookCompiler::templatePages()
{
    QList<ETPhotoFunPageModification*> pages;
    if (settings.contentTemplates.isEmpty())
        return pages;
    // The blank record moves the first template one page on.
    if (isProductType13())
        pages << blankPage();
    for (ETTemplate* templ : std::as_const(settings.contentTemplates)) {
        if (!templ)
            continue;
        // A template with pageCount() 3 gives three records, this one and two blank ones, so that
        // the next template starts behind the chain.
        ETPhotoFunPageModification* page = blankPage();
        page->templates << templ;
        pages << page;
        // The chain's further pages follow the template on their own.
        for (int k = 1; k < templ->pageCount(); ++k)
            pages << blankPage();
    }
    return pages;
}

QList<ETPhotoFunPageModification*> ETAutoBookCompiler::coverPages()
{
    const ETProductType type = productType();
    return coverPagesFor(type.hasDesignableCover(), type.binding());
}

QList<ETPhotoFunPageModification*> ETAutoBookCompiler::coverPagesFor(bool designableCover, int binding)
{
    QList<ETPhotoFunPageModification*> pages;
    if (!designableCover || coverImages.isEmpty())
        return pages;
    const ETProductType type = productType();
    if (binding == BookClampBinding) {
        // For these two types the picture goes into the third record, behind two blank ones.
        if (type.id() == 10 || type.id() == 11)
            pages << blankPage() << blankPage();
        ETPhotoFunPageModification* page = blankPage();
        page->images << coverImages.first();
        pages << page;
        return pages;
    }
    // Any other binding gets no cover record.
    if ((binding & BookCoverPictureBindings) == 0)
        return pages;

    ETPhotoFunPageModification* page = blankPage();
    ETPhotoFunModel* model = document();
    const ETTheme theme = model ? model->theme() : ETTheme();
    ETTemplateRegistry* registry = ETTemplateRegistry::instance();
    // The theme's template is the fallback; one related to the first content template replaces it
    // below.
    ETTemplate* coverTemplate = registry->findThemeTemplate(ETPriceClass(QStringLiteral("11")), theme, type);
    bool fromContent = false;
    if (!settings.contentTemplates.isEmpty()) {
        if (ETTemplate* related = registry->coverTemplateFor(settings.contentTemplates.first(), type)) {
            coverTemplate = related;
            fromContent = true;
        }
    }
    ETPhotoFunPage* firstPage =
        model && model->pageListModel() && model->pageListModel()->count() > 0 ? model->pageListModel()->page(0) : nullptr;
    // A theme with noCoverAtStartup() suppresses its own cover template, but not one that came
    // from the content. When no template is used, a photo may become the background instead.
    if (coverTemplate && firstPage && (!theme.noCoverAtStartup() || fromContent)) {
        // Takes effect now, through the undo manager, whereas the pictures follow later with the
        // returned record.
        ETUndoManager::instance()->pages()->setPageTemplates(firstPage, QList<ETTemplate*>{coverTemplate}, 0, 0);
    } else if (ETImage* background = coverBackground(firstPage)) {
        page->imageBackgroundOption = 1;
        page->imageBackground = background;
    }
    // Cover pictures after the fourth are not used.
    for (int i = 0; i < coverImages.size() && i < 4; ++i)
        page->images << coverImages.at(i);
    pages << page;
    return pages;
}

ETImage* ETAutoBookCompiler::coverBackground(ETPhotoFunPage* coverPage) const
{
    // The cover photo, else the first candidate, that is whole and good
    // enough to cover the whole cover.
    ETImageList candidates;
    // The cover photo may be null or appear twice in this list; the loop skips null, and a second
    // test of the same photo gives no other result.
    candidates << cover << coverImages;
    for (ETImage* photo : std::as_const(candidates)) {
        // Without a cover page no size can be judged, and the first undamaged candidate is taken.
        if (photo && ETAutoBackgroundPool::photoSuitsBackground(photo, coverPage, true))
            return photo;
    }
    return nullptr;
}

QList<ETPhotoFunPageModification*> ETAutoBookCompiler::contentPages()
{
    // There are no clusters to distribute, for instance when prepare() has not made them, so no
    // pages result.
    if (!clusters)
        return {};
    if (progress) {
        progress->setLabelText(tr("Bilder auf Seiten verteilen"));
        progress->setProgress(0);
    }
    logInfo(QStringLiteral("---------------- Clusters before reorganization ------------------"));
    clusters->summary(settings.imagesPerPage);
    // Worked out once, so that fitting the clusters and creating the pages use the same limit.
    const int budget = pageBudget();
    // Bit 1 of the clustering flags chooses a reorganization that is not given the budget; the
    // budget then enters only in createPages().
    if ((settings.clusteringFlags & 1) == 0)
        clusters->fitToPageBudget(settings, budget);
    else
        clusters->reorganizeAll();
    logInfo(QStringLiteral("---------------- Clusters after reorganization ------------------"));
    clusters->summary(settings.imagesPerPage);
    return clusters->createPages(productType(), settings, budget, progress);
}
