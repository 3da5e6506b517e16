/*
 * Drives an assistant run from the dialog to the filled pages. start() lets the dialog fill
 * images, pageCount, settings and the product type, converts the product to them and then builds.
 * build() gets page records from the compiler, hands them to the undo manager and deletes them
 * afterwards. The progress pointer links the steps: the compiler reports to it, and canceled()
 * asks it before each further step.
 */
#include "ETAutoBookBuilderAbstract.h"

#include "ETAutoBookCompilerAbstract.h"
#include "ETAutoBookDialog.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETFotoBookConverter.h"
#include "ETImage.h"
#include "ETLeftSideController.h"
#include "ETLogger.h"
#include "ETLogInfo.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETProgressDialogController.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QDebug>
#include <QLocale>

#include <memory>

namespace {
// The cover records from the first page on, without page steps.
constexpr int CoverModificationFlags = 8;
// The content records; bit 1 adds a page wherever the next page is of
// another type than the record's.
constexpr int ContentModificationFlags = 11;
} // namespace

ETAutoBookBuilderAbstract::ETAutoBookBuilderAbstract(ETPhotoFunController* editor)
    : m_editor(editor)
{
}

ETAutoBookBuilderAbstract::~ETAutoBookBuilderAbstract() = default;

ETProductType ETAutoBookBuilderAbstract::productType() const
{
    return m_productType;
}

bool ETAutoBookBuilderAbstract::startFromScratch() const
{
    return settings.startFromScratch != 0;
}

ETPhotoFunModel* ETAutoBookBuilderAbstract::model() const
{
    return m_editor ? m_editor->photoFunModel() : nullptr;
}

bool ETAutoBookBuilderAbstract::start(const ETProductType& productType)
{
    // Set before the dialog is made, because createDialog() may read productType(); an accepted
    // dialog replaces it.
    m_productType = productType;
    if (!runDialog())
        return false;
    prepareProduct();
    build();
    // True means that the dialog was accepted, even when the build was cancelled or had nothing to
    // place.
    return true;
}

bool ETAutoBookBuilderAbstract::runDialog()
{
    bool overwrite = false;
    ETPhotoFunModel* document = model();
    // The question is put only for a document with used pages; otherwise overwrite stays false and
    // the dialog opens directly.
    if (document && document->numberOfUsedNormalPages() > 0 && !askForExistingContent(&overwrite))
        return false;
    std::unique_ptr<ETAutoBookDialog> dialog(createDialog(overwrite));
    if (!dialog)
        return false;
    // With any other result the run's fields keep their values and start() ends before the product
    // is touched.
    const bool accepted = ETRequesterAnswerSource::current()->execDialog(dialog.get()) == 1;
    if (accepted) {
        images = dialog->images();
        pageCount = dialog->pageCount();
        m_productType = dialog->productType();
        settings = dialog->settings();
        // The picture source "Inhalt des Fotobuchs", when there is one, shows
        // this run's pictures.
        ETLeftSideController::instance()->setBookContents(images);
    }
    return accepted;
}

void ETAutoBookBuilderAbstract::prepareProduct()
{
    ETPhotoFunModel* document = model();
    if (!document)
        return;
    // Conversion comes before the page count, so that the count is applied to the product type the
    // run will fill.
    ETFotoBookConverter converter(document, m_productType);
    // Questions during the conversion only when existing content stays.
    converter.setAskUser(!startFromScratch());
    converter.convert();
    // A count of 0 leaves the number of pages as the conversion left it.
    if (pageCount > 0 && m_editor)
        m_editor->pageCount()->changePageCount(pageCount, 1);
    if (m_editor)
        m_editor->emitLayoutAndBackgroundPageTypeChanged();
}

bool ETAutoBookBuilderAbstract::canceled() const
{
    // Outside build() progress is null, so nothing counts as cancelled.
    return progress && progress->wasCanceled();
}

ETAutoBookBuilderAbstract::LeftOut ETAutoBookBuilderAbstract::leaveOutUnusablePictures()
{
    const LeftOut leftOut = ETAutoUnusablePictures::takeOut(images);
    if (leftOut.isEmpty() || !settings.clusters)
        return leftOut;
    // A copy of the list serves as the work queue, so taking clusters from it leaves the settings'
    // own list whole. Subclusters are appended to the queue, which reaches every depth.
    QList<ETCluster*> clusters = settings.clusters->clusters;
    while (!clusters.isEmpty()) {
        ETCluster* cluster = clusters.takeFirst();
        clusters << cluster->subClusters;
        for (ETClusterItem* item : std::as_const(cluster->items)) {
            // The item stays in its cluster and only loses its tag, the mark of a chosen picture.
            if (item->image && leftOut.pictures.contains(item->image))
                item->setTagged(false);
        }
    }
    return leftOut;
}

bool ETAutoBookBuilderAbstract::build()
{
    // Comes first, because the test for an empty run and the logged picture count must see the
    // reduced list.
    const LeftOut leftOut = leaveOutUnusablePictures();
    if (images.isEmpty() && settings.contentTemplates.isEmpty()) {
        tellLeftOut(leftOut);
        return true;
    }
    logSettings();
    auto dialog = std::make_unique<ETProgressDialogController>();
    // Set before createCompiler(), which passes the pointer on to the compiler.
    progress = dialog.get();
    progress->start(tr("Automatische Generierung startet..."), 1, 0, nullptr);

    // The compiler lives until its records are applied: a calendar's records
    // name colour settings it keeps.
    std::unique_ptr<ETAutoBookCompilerAbstract> compiler(createCompiler());
    QList<ETPhotoFunPageModification*> content;
    QList<ETPhotoFunPageModification*> cover;
    // Template pages are put in the list first and so precede the picture pages.
    if (!settings.contentTemplates.isEmpty())
        content << compiler->templatePages();
    if (!images.isEmpty()) {
        // Has to run before the cover and content pages are asked for, as they are made from what
        // it selects and clusters.
        compiler->prepare();
        // When content is appended, the existing cover is left as it is.
        if (!canceled() && startFromScratch())
            cover = compiler->coverPages();
        if (!canceled())
            content << compiler->contentPages();
    } else if (!settings.contentTemplates.isEmpty() && !canceled()) {
        cover = compiler->coverPages();
    }

    ETPhotoFunModel* document = model();
    if (!canceled() && !cover.isEmpty()) {
        ETPhotoFunPage* first = document ? document->firstPage() : nullptr;
        ETUndoManager::instance()->pages()->doModifications(first, cover, CoverModificationFlags, progress);
    }
    if (!canceled())
        buildContent(content);
    // The records are read only while they are applied.
    qDeleteAll(cover);
    // Reached after a cancel too, so records that were never applied are also freed. The compiler
    // goes after them because they may point into it.
    qDeleteAll(content);
    compiler.reset();
    // Cleared while the dialog still exists, so the member does not outlive what it points to.
    progress = nullptr;
    dialog->finish(0);
    tellLeftOut(leftOut);
    return true;
}

void ETAutoBookBuilderAbstract::buildContent(const QList<ETPhotoFunPageModification*>& modifications)
{
    ETPhotoFunModel* document = model();
    ETPhotoFunPageListModel* pages = document ? document->pageListModel() : nullptr;
    ETPhotoFunPage* page = pages ? pages->firstNormalPage() : nullptr;
    if (!page)
        qCDebug(zelkLog).noquote() << QStringLiteral(
            "ETAutoBookBuilderAbstract::buildContent es gibt keine firstNormalPage");
    if (!startFromScratch() && page) {
        const int n = pages->numberOfUsedNormalPages();
        // Appending starts behind the used pages: with the first normal page at index 2 and 6 used
        // pages, filling begins at index 8.
        const int index = pages->indexOf(page) + n;
        page = pages->page(index);
        if (!page)
            qCDebug(zelkLog).noquote()
                << QStringLiteral(
                       "ETAutoBookBuilderAbstract::buildContent es gibt keine firstNormalPage %1 Seiten danach")
                       .arg(n);
    }
    if (progress) {
        // The bar starts again for this phase, with the number of pictures to select as its end.
        progress->setLabelText(tr("Füllen der Seiten..."));
        progress->setProgress(0);
        progress->setMaximum(settings.imagesToSelect);
    }
    ETUndoManager::instance()->pages()->doModifications(page, modifications, ContentModificationFlags, progress);
}

void ETAutoBookBuilderAbstract::logSettings()
{
    // The values are passed in one arg() call, which replaces all nine markers in a single pass.
    // The C locale keeps the decimal point the same on every system.
    const QString line = QStringLiteral("W: I=%1, C=%2, P=%3, IPP=%4, B=%5, L=%6, Cl=%7, F=%8, SFS=%9")
                             .arg(QString::number(images.size()), QString::number(settings.contentTemplates.size()),
                                  QString::number(settings.freePages),
                                  QLocale::c().toString(settings.imagesPerPage, 'g', QLocale::FloatingPointShortest),
                                  QString::number(settings.backgroundFlags), QString::number(settings.layoutFlags),
                                  QString::number(settings.clusteringFlags), QString::number(settings.filterFlags),
                                  QString::number(settings.startFromScratch));
    ETLogger::instance()->log(line + QStringLiteral(", PT=") + productType().name());
}
