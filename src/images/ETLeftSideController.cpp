/*
 * Switches the picture sources shown in the panel's list view and passes selected pictures on to
 * the current mode's controller. The sources live in one map keyed by their translated names, and
 * showModel() is the step that puts one of them on the panel view and rewires the signals. Two
 * views are tracked: the panel view, which shows a source, and the active view, which supplies the
 * selection. The static apply functions hold the rules for groups of actions, while the check
 * slots gather the facts and call them. The view pointers become null when their widgets go, so
 * methods test them first.
 */
#include "ETLeftSideController.h"

#include "ETActionContext.h"
#include "ETActionRegistry.h"
#include "ETDockWidgetManager.h"
#include "ETDownloadFileName.h"
#include "ETEditorAccess.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETItemUserInterface.h"
#include "ETMetaData.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPictureAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProductKind.h"
#include "ETProgressDisplay.h"
#include "ETUniqueFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QThread>

#include <memory>
#include <utility>

namespace {

constexpr int AssistantActionType = 41;
// Switched in the global registry only, while the assistant's action is switched in the panel's
// registry only.
constexpr int AddSelectedActionType = 73;

// Where a downloaded picture goes: a safe, unused name inside the download
// folder; empty when the name would leave it.
QString etLeftSideDownloadTarget(const QUrl& url)
{
    // Turns filters such as "*.jpg" into bare suffixes such as "jpg"; patterns of another form are
    // left out.
    QStringList suffixes;
    for (const QString& filter : ETImageLoader::fileFilters()) {
        if (filter.startsWith(QLatin1String("*.")))
            suffixes << filter.mid(2);
    }
    const QDir folder = ETPlatformIndependent::instance()->downloadFolder();
    const QString name = ETDownloadFileName::safeFileName(url, suffixes);
    const QFileInfo target = ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(folder, name));
    // canonicalPath() is empty when the folder does not exist, so a missing folder gives no
    // target. Comparing canonical paths also resolves links and "..", so the target's parent must
    // really be the download folder and not merely look like it.
    if (folder.canonicalPath().isEmpty()
        || QFileInfo(target.absolutePath()).canonicalFilePath() != folder.canonicalPath())
        return QString();
    return target.absoluteFilePath();
}

// What is built on the controller's next use; touched on the GUI thread
// only.
std::function<void()>& etLeftSideControllerFirstUseBuilder()
{
    // A static inside the function exists from the first call on, so a builder can be set without
    // depending on the order in which globals are made.
    static std::function<void()> build;
    return build;
}

} // namespace

ETLeftSideController* ETLeftSideController::instance()
{
    // Made on the first call and never deleted. The constructor has finished before the builder
    // below runs, so a nested instance() call returns this same object. A call from another
    // thread, or before the application object exists, leaves the builder waiting for a later
    // call.
    static ETLeftSideController* controller = new ETLeftSideController;
    // Taken out before it runs: the build asks for the controller again.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread() == application->thread() && etLeftSideControllerFirstUseBuilder()) {
        const std::function<void()> build = std::exchange(etLeftSideControllerFirstUseBuilder(), {});
        build();
    }
    return controller;
}

void ETLeftSideController::setFirstUseBuilder(std::function<void()> build)
{
    // Replaces a builder that is still waiting: of two set in a row, only the second runs.
    etLeftSideControllerFirstUseBuilder() = std::move(build);
}

ETLeftSideController::ETLeftSideController()
    : ETController(0, nullptr, "ETLeftSideController")
{
    // The translated names are the keys, and the lookup methods below translate the same texts
    // again. The texts must therefore match exactly in both places, and a translation that changed
    // while running would make the lookups return null.
    m_sources.insert(tr("Aktuelles Verzeichnis"), new ETImageListModel(2 | 8, this));
    m_sources.insert(tr("Zwischenablage"), new ETImageListModel(1 | 2 | 4, this));
    m_sources.insert(tr("Suchergebnisse"), new ETImageListModel(2 | 4, this));
    m_selectTimer.setSingleShot(true);
    connect(&m_selectTimer, &QTimer::timeout, this, &ETLeftSideController::selectImage);
}

void ETLeftSideController::setPanelView(ETImageListView* view)
{
    m_panelView = view;
    // The panel view stands in as the active view until another one reports itself, so the
    // selection commands have a view to work on from the start.
    if (!m_activeView)
        m_activeView = view;
}

ETImageListModel* ETLeftSideController::directoryModel() const
{
    return m_sources.value(tr("Aktuelles Verzeichnis"));
}

ETImageListModel* ETLeftSideController::clipboardModel() const
{
    return m_sources.value(tr("Zwischenablage"));
}

ETImageListModel* ETLeftSideController::searchResultsModel() const
{
    return m_sources.value(tr("Suchergebnisse"));
}

ETImageListModel* ETLeftSideController::bookContentsModel() const
{
    return m_sources.value(tr("Inhalt des Fotobuchs"));
}

ETImageListModel* ETLeftSideController::model() const
{
    // Follows the view used last, which may differ from the panel view that shownModel() asks.
    return m_activeView ? m_activeView->imageListModel() : nullptr;
}

ETImageListModel* ETLeftSideController::shownModel() const
{
    return m_panelView ? m_panelView->imageListModel() : nullptr;
}

// Puts a source on the panel view: the old source is unhooked, the new one is set and hooked up,
// then the chooser and the actions are brought into line. Does nothing without a panel view or a
// model.
void ETLeftSideController::showModel(ETImageListModel* model, bool viewFlag, bool showDock)
{
    if (!m_panelView || !model)
        return;
    // Comes before the check for an unchanged source, so that asking for the source already shown
    // still brings up the dock.
    if (showDock)
        ETDockWidgetManager::instance()->makeSureDockIsVisible(File_Selection);
    ETImageListModel* old = m_panelView->imageListModel();
    if (old == model)
        return;
    // Without these disconnects the hidden source would go on following size changes and resizing
    // the view, and showing it again later would connect it a second time.
    if (old) {
        disconnect(this, &ETLeftSideController::resizeIcons, old, &ETImageListModel::resizeIcons);
        disconnect(old, &ETImageListModel::iconsResized, m_panelView, &ETImageListView::iconsResized);
        // Must happen before setModel(), which gives the view a new selection model; afterwards
        // the old one could no longer be reached through the view.
        if (QItemSelectionModel* selection = m_panelView->selectionModel())
            disconnect(selection, &QItemSelectionModel::selectionChanged, this,
                       &ETLeftSideController::checkActionAvailabilitySelectionChange);
        // The icon size carries over to the new source.
        model->resizeIcons(old->iconSize().width());
    }
    m_panelView->setModel(model);
    // Drops follow the model's own flag.
    m_panelView->setViewFlags(viewFlag ? m_panelView->viewFlags() | ETImageListView::AcceptDrops
                                       : m_panelView->viewFlags() & ~ETImageListView::AcceptDrops);
    connect(this, &ETLeftSideController::resizeIcons, model, &ETImageListModel::resizeIcons);
    connect(model, &ETImageListModel::iconsResized, m_panelView, &ETImageListView::iconsResized);
    // Connected only now, because the selection model belongs to the model just set.
    connect(m_panelView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ETLeftSideController::checkActionAvailabilitySelectionChange);
    // The size was carried over before the signals were connected, so the view is told of it
    // directly.
    m_panelView->iconsResized(model->iconSize());
    const QString name = modelName(model);
    // The model is already on the view here. If changing the chooser leads back into
    // setImageListModel(), the check for an unchanged source ends that call early.
    if (m_sourceChooser && m_sourceChooser->currentText() != name) {
        const int index = m_sourceChooser->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            m_sourceChooser->setCurrentIndex(index);
    }
    // The new source starts without a selection.
    checkActionAvailabilitySelectionChange();
}

void ETLeftSideController::setImageListModel(const QString& name)
{
    // Only the registered names are sources.
    if (ETImageListModel* source = m_sources.value(name))
        showModel(source, false, true);
}

void ETLeftSideController::loadDirectory(const QString& folder)
{
    ETImageListModel* directory = directoryModel();
    if (!directory)
        return;
    directory->loadDirectory(folder);
    showModel(directory, false, true);
}

void ETLeftSideController::reloadDirectory()
{
    if (ETImageListModel* directory = directoryModel())
        directory->reloadLastLoadedDirectory();
}

QString ETLeftSideController::currentDirectory() const
{
    return m_dirView ? m_dirView->currentDirectory() : QString();
}

void ETLeftSideController::setCurrentDirectory(const QString& folder)
{
    if (m_dirView)
        m_dirView->setCurrentDirectory(folder);
}

void ETLeftSideController::markDirectory(const QString& folder)
{
    if (m_dirView)
        m_dirView->markDirectory(folder);
}

void ETLeftSideController::addToClipboard(ETImage* image)
{
    if (ETImageListModel* clipboard = clipboardModel())
        clipboard->addImage(image);
}

void ETLeftSideController::removeFromClipboard(const ETImageList& images)
{
    if (ETImageListModel* clipboard = clipboardModel())
        clipboard->removeImages(images);
}

void ETLeftSideController::setSearchResults(const ETImageList& images)
{
    ETImageListModel* results = searchResultsModel();
    if (!results)
        return;
    results->setImages(images, false);
    // Without results the list shows the folder's pictures rather than an
    // empty list.
    showModel(images.isEmpty() ? directoryModel() : results, false, true);
}

void ETLeftSideController::addSearchResults(const ETImageList& images, bool show, bool showDock)
{
    ETImageListModel* results = searchResultsModel();
    if (!results)
        return;
    // The pictures are added even when `show` is false; the panel then keeps the source it has.
    results->addImages(images, false);
    if (show)
        showModel(results, false, showDock);
}

void ETLeftSideController::showSearchResults(bool showDock)
{
    showModel(searchResultsModel(), false, showDock);
}

void ETLeftSideController::setBookContents(const ETImageList& images)
{
    if (ETImageListModel* contents = bookContentsModel())
        contents->setImages(images, false);
}

void ETLeftSideController::imageListViewActivated(ETImageListView* view)
{
    m_activeView = view;
}

void ETLeftSideController::selectAll()
{
    if (m_activeView)
        m_activeView->selectAll();
}

ETOrderableItemList ETLeftSideController::selectedItems() const
{
    if (!m_activeView)
        return {};
    return ETImageList::toItemList(m_activeView->selectedImages());
}

// Selects a picture in the folder source. A picture already listed is selected at once, without
// loading anything; otherwise its folder is loaded and selectImage() does the selecting when the
// timer fires.
void ETLeftSideController::showImage(ETImage* image)
{
    ETImageListModel* directory = directoryModel();
    if (!m_panelView || !directory || !image)
        return;
    showModel(directory, false, true);
    const QModelIndex known = directory->indexOfImage(image);
    if (known.isValid()) {
        m_panelView->scrollTo(known);
        m_panelView->selectionModel()->setCurrentIndex(known, QItemSelectionModel::ClearAndSelect);
        return;
    }
    const QString folder = image->fileInfo().absolutePath();
    // The picture's row is looked up a few lines below, so the model must have its pictures by the
    // time this call returns.
    directory->loadDirectoryImmediately(folder);
    showModel(directory, false, true);
    setCurrentDirectory(folder);
    // A picture the folder does not list gives an invalid index, whose row is -1, and
    // selectImage() then does nothing.
    m_pendingSelection = directory->indexOfImage(image).row();
    // Starting the timer again while it runs begins the 500 ms anew, so after several quick
    // requests only the last row is selected.
    m_selectTimer.start(500);
}

void ETLeftSideController::selectImage()
{
    const int row = m_pendingSelection;
    // Cleared before the checks, so a row that cannot be selected is forgotten rather than kept
    // for a later call.
    m_pendingSelection = -1;
    if (row < 0 || !m_panelView || !m_panelView->model())
        return;
    const QModelIndex index = m_panelView->model()->index(row, 0);
    if (!index.isValid())
        return;
    m_panelView->scrollTo(index);
    m_panelView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void ETLeftSideController::clickedServiceOverview()
{
    // sender() is null when the slot is called directly and not through a signal, so such a call
    // does nothing.
    QObject* button = sender();
    if (!button || !m_serviceChooser)
        return;
    const QVariant index = button->property("index");
    // A button without the property gives an invalid variant. Testing for it matters, since
    // toInt() would turn it into 0 and pick the first entry.
    if (index.isValid())
        m_serviceChooser->setCurrentIndex(index.toInt());
}

ETImage* ETLeftSideController::fetchedImage(ETImage* image)
{
    const QUrl origin = image->sourceUrl();
    // A picture without a source address needs no fetching and is handed over as it is.
    if (!origin.isValid() || origin.isEmpty())
        return image;
    // Asked before downloading, so a picture already registered for this address is not loaded a
    // second time.
    if (ETImage* known = ETItemRegistry::instance()->imageForUrl(origin))
        return known;
    const QString target = etLeftSideDownloadTarget(origin);
    if (target.isEmpty() || !ETPictureAccess::instance()->downloadFile(origin.toString(QUrl::FullyEncoded), target))
        return nullptr;
    // The address is registered along with the file, which lets the lookup by address above find
    // the picture next time. The result may be null, and the caller then leaves the picture out.
    ETImage* fetched = ETItemRegistry::instance()->imageForFile(QFileInfo(target), origin);
    // Written only when the picture does not know its address yet, so an existing one is not
    // overwritten.
    if (fetched && fetched->sourceUrl().isEmpty())
        fetched->metaData()->setValue(ETMetaData::OnlineUrl, origin);
    return fetched;
}

// Collects the selected pictures in order, fetching online ones first, and hands them over in a
// single call. A picture that cannot be fetched is left out and the others still go on.
void ETLeftSideController::addSelectedItems()
{
    // Events run between the pictures: the list is taken first and the view
    // may go away meanwhile.
    QPointer<ETImageListView> view = m_activeView;
    const ETImageList selected(selectedItems());
    std::unique_ptr<ETProgressDisplay> progress;
    ETOrderableItemList collected;
    for (ETImage* image : selected) {
        const QUrl origin = image->sourceUrl();
        const bool online = origin.isValid() && !origin.isEmpty();
        // The display appears only at the first online picture not yet registered, so a selection
        // that needs no download shows none. Its range is the whole selection, and from then on
        // each picture counts one step, whether it was fetched or not.
        if (online && !progress && !ETItemRegistry::instance()->imageForUrl(origin))
            progress = ETItemUserInterface::startProgress(tr("Bilder in hoher Auflösung laden."),
                                                          int(selected.size()));
        if (ETImage* taken = fetchedImage(image))
            collected.append(taken);
        if (progress)
            progress->increaseProgress(1);
        QCoreApplication::processEvents();
    }
    // Closed before the pictures are handed over, and also when nothing was collected.
    progress.reset();
    if (collected.isEmpty())
        return;
    // Looked up after the loop, because the events run in between may have changed the current
    // mode.
    if (ETController* controller = ETActionContext::instance()->currentController())
        controller->addList(collected);
}

// ----- action visibility and availability

bool ETLeftSideController::currentModeOffersAssistant()
{
    ETController* controller = ETActionContext::instance()->currentController();
    // Tests a single bit of the controller's flags; without a current controller the assistant is
    // not offered.
    return controller && (controller->flags() & OffersAssistant);
}

// Works from the facts alone, so the rules can be applied to any pair of registries. Either
// registry may be null and is then skipped.
void ETLeftSideController::applyModeVisibility(ETActionRegistry* panel, ETActionRegistry* global,
                                               const ModeFacts& facts)
{
    const bool e = facts.editor;
    // At most one of `t` and `l` is true. In the editor, a book with separate pages gives t, a
    // book with pages side by side gives l, and so does a document without a page list. A page
    // list that is not a book gives neither, leaving only groups 21 to 23 visible. Outside the
    // editor both are false.
    const bool t = e && facts.hasPageList && facts.book && !facts.sideBySide;
    const bool l = e && (!facts.hasPageList || (facts.book && facts.sideBySide));
    if (panel) {
        panel->setVisible(AssistantActionType, facts.assistant);
        panel->setGroupVisible(17, t);
        panel->setGroupVisible(19, l);
        panel->setGroupVisible(18, t);
        panel->setGroupVisible(20, l);
        panel->setGroupVisible(21, e);
        panel->setGroupVisible(15, l);
        panel->setGroupVisible(22, e);
        panel->setGroupVisible(23, e);
    }
    if (global) {
        global->setGroupVisible(17, t);
        global->setGroupVisible(19, l);
        global->setGroupVisible(18, t);
        global->setGroupVisible(20, l);
        global->setGroupVisible(15, l);
        global->setGroupVisible(21, e);
    }
}

void ETLeftSideController::checkActionVisibilityAfterProgramModeChange(ETProgramModeID mode)
{
    m_programMode = mode;
    ModeFacts facts;
    facts.editor = mode == ProgramModeEditor;
    facts.assistant = currentModeOffersAssistant();
    if (facts.editor) {
        // The document is asked for only in editor mode. If there is none, or it has no page list,
        // the facts keep their defaults, which count as an editor without pages and show the `l`
        // groups.
        ETPhotoFunModel* document = ETEditorAccess::instance()->currentModel();
        if (document && document->pageListModel()) {
            facts.hasPageList = true;
            facts.book = document->pageListModel()->isBookLikeProduct();
            facts.sideBySide = document->horizontalPages();
        }
    }
    applyModeVisibility(m_panelView ? m_panelView->actions() : nullptr, ETActionRegistry::instance(), facts);
}

void ETLeftSideController::applyAvailability(ETActionRegistry* active, ETActionRegistry* global, bool left,
                                             bool right, bool selection)
{
    if (active) {
        // Groups 17 and 19 need the left page, 18 and 20 the right one, and 21 needs both. If only
        // the left page takes content and a picture is selected, 17 and 19 are enabled while 18,
        // 20 and 21 are not.
        active->setGroupEnabled(17, left && selection);
        active->setGroupEnabled(19, left && selection);
        active->setGroupEnabled(18, right && selection);
        active->setGroupEnabled(20, right && selection);
        active->setGroupEnabled(21, left && right && selection);
    }
    // Depends on the selection alone and not on the pages.
    if (global)
        global->setEnabled(AddSelectedActionType, selection);
}

void ETLeftSideController::checkActionAvailabilityPageChange()
{
    // Without the editor no page takes pictures; it is not made for asking.
    const QList<ETPhotoFunPage*> pages = ETEditorAccess::instance()->currentPages();
    // The first page counts as left and the last as right. With a single page both are the same
    // one, so the two flags agree. No pages, or a null page, count as taking nothing.
    const bool left = !pages.isEmpty() && pages.first() && pages.first()->takesAnyContent();
    const bool right = !pages.isEmpty() && pages.last() && pages.last()->takesAnyContent();
    const bool selection = m_activeView && !m_activeView->selectedImages().isEmpty();
    // Availability goes to the active view's actions, since the selection is read from that view;
    // the visibility rules go to the panel view's actions instead.
    applyAvailability(m_activeView ? m_activeView->actions() : nullptr, ETActionRegistry::instance(), left, right,
                      selection);
}

void ETLeftSideController::checkActionAvailabilitySelectionChange()
{
    // The page flags are worked out again too, because each group's state combines them with the
    // selection.
    checkActionAvailabilityPageChange();
}

void ETLeftSideController::applyProductVisibility(ETActionRegistry* panel, const ETProductType& type,
                                                  bool assistant)
{
    if (!panel)
        return;
    const bool book = type.productKind() == ProductKindPhotoBook;
    const bool singleSided = type.isSingleSided();
    // The three groups are decided separately: a single-sided product with several pages that is
    // not a book shows both 14 and 16, a two-sided book shows 15, and a single-sided book shows
    // none of them.
    panel->setGroupVisible(14, singleSided && !book);
    panel->setGroupVisible(16, !type.hasOnlyOnePage() && !book);
    // Group 15 and the assistant's action are also set by applyModeVisibility(), so on the panel's
    // registry whichever of the two ran last decides.
    panel->setGroupVisible(15, book && !singleSided);
    panel->setVisible(AssistantActionType, book && assistant);
}

void ETLeftSideController::checkActionVisibility(const ETProductType& type)
{
    applyProductVisibility(m_panelView ? m_panelView->actions() : nullptr, type, currentModeOffersAssistant());
}
