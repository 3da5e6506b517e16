/*
 * Drives one photo service's page in the web-album panel: login button, album tree, paging and the
 * pictures of the album shown. A login or a paging step ends in currentIndexChanged or
 * itemTreeModelTabActivated, whose bodies here are empty, so the loading itself is left to the
 * concrete page. Such a page asks through askService, fills the tree with fillAlbums and the
 * picture list with loadThumbnails. Dropped pictures take the other way, through uploadInto to the
 * service. The service, the tree view and the buttons may be missing and are tested before use;
 * both models belong to the controller.
 */
#include "ETPageControllerOnlineService.h"

#include "ETDownloadFileName.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETLeftSideController.h"
#include "ETMetaData.h"
#include "ETOnlineServicePicturesImageListView.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETWaitCursor.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>

#include <utility>

ETPageControllerOnlineService::ETPageControllerOnlineService(ETOnlinePhotoService* service, const char* name)
    : ETController(0, nullptr, name)
    , m_service(service)
    // A picture dragged onto a page stays in the album's list, marked as
    // used there as in the local picture lists: the drag copies, never moves.
    , m_picturesModel(
          new ETImageListModel(ETImageListModelAcceptsDrops | ETImageListModelDraggable | ETImageListModelFlag8, this))
    , m_albumModel(new QStandardItemModel(this))
{
    // loadThumbnails hands over each finished picture by emitting addImageModelTab; this
    // connection is what puts it into the page's own list.
    connect(this, &ETPageControllerOnlineService::addImageModelTab, m_picturesModel, &ETImageListModel::addImage);
    if (service)
        connect(service, &ETOnlinePhotoService::loginChanged, this, &ETPageControllerOnlineService::serviceLoginChanged);
}

// Reacts to a login or logout made elsewhere. While loginTab runs, m_ownLogin keeps this out,
// because loginTab reloads the page and refreshes the button itself; without the flag one login
// would load the page twice.
void ETPageControllerOnlineService::serviceLoginChanged()
{
    if (m_ownLogin || !m_service)
        return;
    updateLoginButton();
    // Only a page whose login button is on screen reloads now; a hidden one merely gets its button
    // text changed.
    if (isLoggedIn() && m_loginButton && m_loginButton->isVisible())
        currentIndexChanged(m_service->index());
}

// Runs the record deleter a last time, so the records behind the tree items do not outlive the
// page.
ETPageControllerOnlineService::~ETPageControllerOnlineService()
{
    clearAlbums();
}

void ETPageControllerOnlineService::setLoginButton(QPushButton* button)
{
    m_loginButton = button;
    if (button)
        updateLoginButton();
}

void ETPageControllerOnlineService::setTreeView(ETPageOnlineServicesTreeView* view)
{
    m_treeView = view;
    if (view && view->model() != m_albumModel)
        view->setModel(m_albumModel);
}

void ETPageControllerOnlineService::setNavigationButtons(QAbstractButton* first, QAbstractButton* previous,
                                                         QAbstractButton* next, QAbstractButton* last)
{
    m_first = first;
    m_previous = previous;
    m_next = next;
    m_last = last;
}

// Moves the paging first and then activates the tree's current item again, so that the load
// started there reads the new page number. NavigateNone activates the item with the page
// unchanged; without a tree view the index passed is invalid.
void ETPageControllerOnlineService::navigate(ETOnlineService::Navigate navigate)
{
    switch (navigate) {
    case ETOnlineService::NavigateNone:
        break;
    case ETOnlineService::NavigateFirst:
        m_paging.page = 0;
        break;
    case ETOnlineService::NavigatePrevious:
        m_paging.previousPage();
        break;
    case ETOnlineService::NavigateNext:
        m_paging.nextPage();
        break;
    case ETOnlineService::NavigateLast:
        m_paging.lastPage();
        break;
    }
    itemTreeModelTabActivated(m_treeView ? m_treeView->currentIndex() : QModelIndex());
}

void ETPageControllerOnlineService::navigateFirst()
{
    navigate(ETOnlineService::NavigateFirst);
}

void ETPageControllerOnlineService::navigatePrevious()
{
    navigate(ETOnlineService::NavigatePrevious);
}

void ETPageControllerOnlineService::navigateNext()
{
    navigate(ETOnlineService::NavigateNext);
}

void ETPageControllerOnlineService::navigateLast()
{
    navigate(ETOnlineService::NavigateLast);
}

// The text is renewed even when the label is being hidden, so a label shown again later does not
// carry an old range.
void ETPageControllerOnlineService::updatePagingLabel(bool hide)
{
    if (!m_pagingLabel)
        return;
    m_pagingLabel->setText(ETOnlineService::pagingText(m_paging));
    m_pagingLabel->setVisible(!hide);
}

// First and previous share one state, next and last the other. On the first of three pages with
// enabled true, the back pair is off and the forward pair on; with enabled false all four are off
// whatever the paging says. Buttons that were not set are skipped.
void ETPageControllerOnlineService::enableNavigation(bool enabled)
{
    const bool back = enabled && m_paging.hasPreviousPage();
    const bool on = enabled && m_paging.hasNextPage();
    const auto set = [](QAbstractButton* button, bool state) {
        if (button)
            button->setEnabled(state);
    };
    set(m_first, back);
    set(m_previous, back);
    set(m_next, on);
    set(m_last, on);
}

// Tells whether the index differs from the one passed last, and remembers it in either case, so a
// second call with the same index answers false. The parts are kept instead of the QModelIndex,
// which is not meant to be stored; they are only compared and never used to reach an item.
bool ETPageControllerOnlineService::changeLastActivated(const QModelIndex& index)
{
    const bool same = index.row() == m_lastRow && index.column() == m_lastColumn
        && index.internalId() == m_lastInternalId && index.model() == m_lastModel;
    m_lastRow = index.row();
    m_lastColumn = index.column();
    m_lastInternalId = index.internalId();
    m_lastModel = index.model();
    return !same;
}

bool ETPageControllerOnlineService::isLoggedIn() const
{
    return m_service && m_service->isUserLoggedIn();
}

QString ETPageControllerOnlineService::loggedInUser() const
{
    return m_service ? m_service->loggedInUserName() : QString();
}

// The results as loginTab reads them: 1 is a login, a negative number a failure, anything else
// ends without a message. A missing service counts as a failure.
int ETPageControllerOnlineService::runLogin()
{
    return m_service ? m_service->loginDialog() : -1;
}

// For a logged-in user "anna" the button reads "anna" in quotes followed by "abmelden". loginTab
// compares this text with tr("Anmelden") to choose between login and logout, so the wording here
// and there must stay the same.
void ETPageControllerOnlineService::updateLoginButton()
{
    if (!m_loginButton)
        return;
    if (isLoggedIn())
        m_loginButton->setText(QLatin1Char('"') + loggedInUser() + QStringLiteral("\" ") + tr("abmelden"));
    else
        m_loginButton->setText(tr("Anmelden"));
}

ETImageListView* ETPageControllerOnlineService::createPicturesView(QWidget* parent)
{
    auto* view = new ETOnlineServicePicturesImageListView(this, parent);
    registerPicturesView(view);
    return view;
}

// Passing null only forgets the view. Otherwise the view shares the controller's picture model,
// and its selection and activation are reported to ETLeftSideController, so the program's actions
// follow this view too.
void ETPageControllerOnlineService::registerPicturesView(ETImageListView* view)
{
    m_picturesView = view;
    if (!view)
        return;
    // The model has to be set before the selection model is connected: setModel gives the view a
    // new selection model, and a connection made earlier would stay with the old one.
    view->setModel(m_picturesModel);
    ETLeftSideController* pictures = ETLeftSideController::instance();
    if (view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, pictures,
                &ETLeftSideController::checkActionAvailabilitySelectionChange);
    connect(view, &ETImageListView::listViewActivated, pictures, &ETLeftSideController::imageListViewActivated);
    connect(view, &QAbstractItemView::activated, view, &ETImageListView::indexDoubleClicked);
}

bool ETPageControllerOnlineService::login(bool logIn)
{
    return m_service ? m_service->login(logIn) : false;
}

void ETPageControllerOnlineService::loadSettings()
{
    if (m_service)
        m_service->loadSettings();
}

void ETPageControllerOnlineService::treeDragEnter(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void ETPageControllerOnlineService::treeDragMove(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void ETPageControllerOnlineService::dropOnTreeItem(QDropEvent* event, const ETImageList& images,
                                                   const QModelIndex& index)
{
    Q_UNUSED(event);
    uploadInto(images, uploadAlbumName(index));
}

// The target is the album of the tree's current item, not a place inside the picture view; without
// a tree view the album name is empty.
void ETPageControllerOnlineService::dropOnPicturesView(const ETImageList& images)
{
    uploadInto(images, m_treeView ? uploadAlbumName(m_treeView->currentIndex()) : QString());
}

// Names no album whatever the item, so uploadInto then passes the service an empty album name.
QString ETPageControllerOnlineService::uploadAlbumName(const QModelIndex& index) const
{
    Q_UNUSED(index);
    return QString();
}

// The service's own message wins and is shown as it came; only an empty one is replaced by the
// general text with the file name.
QString ETPageControllerOnlineService::uploadFailureText(const QString& message, const QString& fileName)
{
    return message.isEmpty() ? tr("Das Bild %1 konnte nicht hinzugefügt werden!").arg(fileName) : message;
}

// Uploads one picture after the other and goes on after a failure. The failures are gathered and
// shown in one box at the end, one line each, so that a long run is not stopped by a box per
// picture. After a cancel, the failures up to that point are still shown.
void ETPageControllerOnlineService::uploadInto(const ETImageList& images, const QString& albumName)
{
    if (!m_service)
        return;
    QStringList messages;
    uploadEach(images, [&](ETImage* image) {
        QString photoId;
        const ETUploadResult result =
            m_service->uploadPhoto(photoId, image->fileInfo().absoluteFilePath(), albumName);
        if (!result.ok)
            messages << uploadFailureText(result.message, image->fileInfo().fileName());
    });
    if (!messages.isEmpty())
        ETRequesterController::instance()->information(tr("Fehler beim hochladen"),
                                                       messages.join(QLatin1Char('\n')));
}

void ETPageControllerOnlineService::itemTreeModelTabActivated(const QModelIndex& index)
{
    Q_UNUSED(index);
}

void ETPageControllerOnlineService::currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

// Index 0 means that the service is not offered in the services box, so it must not match even
// when the service's own index is 0 as well.
bool ETPageControllerOnlineService::isOwnIndex(int index) const
{
    return m_service && index > 0 && index == m_service->index();
}

// Not a plain question: when the index is the page's own, the login button is brought up to date
// as well.
bool ETPageControllerOnlineService::showsOwnPage(int index)
{
    if (!isOwnIndex(index))
        return false;
    updateLoginButton();
    return true;
}

// One slot for both directions: the button's text decides, so the user gets what the button
// offered even if the login state has changed since. Without a button the login state itself
// decides. Both ways end with the button refreshed and the settings saved.
void ETPageControllerOnlineService::loginTab()
{
    const bool offersLogin = m_loginButton ? m_loginButton->text() == tr("Anmelden") : !isLoggedIn();
    m_ownLogin = true;
    // The guard clears the flag however the function is left; a flag left set would make
    // serviceLoginChanged ignore later logins.
    const auto ownLoginDone = qScopeGuard([this] { m_ownLogin = false; });
    if (offersLogin) {
        const int result = runLogin();
        if (result == 1 && m_service) {
            currentIndexChanged(m_service->index());
        } else if (result < 0 && m_service) {
            // The page stays logged out, also after a restart.
            m_service->dropFailedLogin();
            // A service that could not be asked is no wrong password.
            if (m_service->loginUnanswered())
                m_service->tellNotAnswering();
            else
                ETRequesterController::instance()->information(
                    tr("Information"), tr("Die Anmeldung konnte nicht durchgeführt werden."));
        } else if (result < 0) {
            // No service to ask about silence or to drop a login from, so just the general message
            // remains.
            ETRequesterController::instance()->information(tr("Information"),
                                                           tr("Die Anmeldung konnte nicht durchgeführt werden."));
        }
    } else {
        login(false);
        clearAlbums();
        clearPictures();
    }
    updateLoginButton();
    if (m_service)
        m_service->saveSettings();
}

void ETPageControllerOnlineService::clearAlbums()
{
    // The items go first: they point to the records.
    m_albumModel->clear();
    // A new tree's item is never the one shown last.
    changeLastActivated(QModelIndex());
    // The list is emptied before the deleter runs, so a record cannot be handed to it twice, even
    // if clearAlbums is called again meanwhile.
    const QList<QVariant> records = std::exchange(m_albumRecords, {});
    if (m_deleteRecord) {
        for (const QVariant& record : records)
            m_deleteRecord(record);
    }
}

// Builds the tree as one root, "Alle Bilder", with the albums below it in the order given. The
// controller takes over the album records and passes each to deleteRecord at the next clearing;
// nullRecord, held by the root, is not among them and stays the caller's.
void ETPageControllerOnlineService::fillAlbums(const QVariant& nullRecord,
                                               const QList<QPair<QString, QVariant>>& albums,
                                               const std::function<void(const QVariant&)>& deleteRecord)
{
    // Must come before the new deleter is stored: the old records have to go through the deleter
    // they came with.
    clearAlbums();
    m_deleteRecord = deleteRecord;
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    auto* root = new QStandardItem(QIcon(platform->resourcePath(QStringLiteral("icons/sorter/accept.png"))),
                                   tr("Alle Bilder"));
    root->setEditable(false);
    root->setData(nullRecord, AlbumRole);
    m_albumModel->appendRow(root);
    const QIcon folder(platform->resourcePath(QStringLiteral("icons/shared/folder_closed.PNG")));
    for (const auto& [text, record] : albums) {
        auto* item = new QStandardItem(folder, text);
        item->setEditable(false);
        item->setData(record, AlbumRole);
        root->appendRow(item);
        m_albumRecords << record;
    }
    if (m_treeView)
        m_treeView->expand(root->index());
}

void ETPageControllerOnlineService::clearPictures()
{
    m_picturesModel->clearAndDeleteImageList(false);
}

// The loader's filters give the picture suffixes to safeFileName without their first two
// characters, so "*.jpg" becomes "jpg"; filters of another form are left out.
QString ETPageControllerOnlineService::thumbnailFile(const QString& name) const
{
    QStringList suffixes;
    for (const QString& filter : ETImageLoader::fileFilters()) {
        if (filter.startsWith(QLatin1String("*.")))
            suffixes << filter.mid(2);
    }
    // The name comes from a server's fields: it never holds a separator
    // after this, so the file stays inside the folder.
    const QString safe = ETDownloadFileName::safeFileName(name, suffixes);
    return QDir(m_service ? m_service->thumbnailFolder() : QString()).filePath(safe);
}

// Gives each picture of the session a file of its own, and the same picture the same file again,
// for instance when the user pages back. If "a.jpg" comes from three addresses, the files are
// a.jpg, a_1.jpg and a_2.jpg. The choice is kept even when the download fails later, so a new
// attempt goes to the same file.
QString ETPageControllerOnlineService::thumbnailFileFor(const Thumbnail& thumbnail)
{
    // A picture is its address under its name: a store may hand one preview
    // address to pictures of different names.
    const QString key = thumbnail.address + QLatin1Char('\n') + thumbnail.fileName;
    const auto known = m_thumbnailFiles.constFind(key);
    if (known != m_thumbnailFiles.constEnd())
        return known.value();
    const QFileInfo wanted(thumbnailFile(thumbnail.fileName));
    QString file = wanted.absoluteFilePath();
    // A file left by an earlier session is simply written over; only a file
    // given to another picture of this session is kept.
    for (int number = 1; m_thumbnailFilesTaken.contains(file); ++number) {
        // Only the last suffix is split off, so "my.photo.jpg" becomes "my.photo_1.jpg".
        const QString suffix = wanted.suffix();
        file = wanted.absolutePath() + QLatin1Char('/') + wanted.completeBaseName() + QLatin1Char('_')
               + QString::number(number) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
    m_thumbnailFiles.insert(key, file);
    m_thumbnailFilesTaken.insert(file);
    return file;
}

// Fetches the thumbnails one by one and adds each to the list as soon as it is there. thumbnailOf
// is asked only when the picture's turn comes. An empty address, a failed download or a picture
// without meta data adds nothing but still moves the progress on.
void ETPageControllerOnlineService::loadThumbnails(int count, const std::function<Thumbnail(int)>& thumbnailOf)
{
    if (!m_service)
        return;
    QDir().mkpath(m_service->thumbnailFolder());
    ETItemRegistry* registry = ETItemRegistry::instance();
    // Events run between the pictures: the page or its model may go meanwhile.
    const QPointer<ETPageControllerOnlineService> self(this);
    const QPointer<ETImageListModel> model(m_picturesModel);
    for (int i = 0; i < count; ++i) {
        // A progress dialog that is already open is carried on; a new one starts only when there
        // is none.
        if (!m_progress.dialog())
            m_progress.start(tr("Bilder laden"), count, 0, m_treeView ? m_treeView->window() : nullptr);
        const Thumbnail thumbnail = thumbnailOf(i);
        const QString file = thumbnail.address.isEmpty() ? QString() : thumbnailFileFor(thumbnail);
        if (!file.isEmpty() && ETOnlineService::downloadFile(thumbnail.address, file)) {
            ETImage* image = registry->imageForFile(QFileInfo(file));
            if (image && image->metaData()) {
                // The full-size address is worked out only for pictures that did arrive, and is
                // stored before the signal, so the list receives a picture that already knows it.
                const QUrl fullSize = thumbnail.fullSize ? thumbnail.fullSize() : QUrl();
                if (fullSize.isValid() && !fullSize.isEmpty()) {
                    image->metaData()->setValue(ETMetaData::OnlineUrl, fullSize);
                    registry->registerMaster(fullSize, image);
                }
                emit addImageModelTab(image);
            }
        }
        m_progress.increaseProgress(1);
        QCoreApplication::processEvents();
        // Return, not break: m_progress belongs to the page, so once the page is gone not even
        // finish may be called.
        if (!self)
            return;
        if (!model || m_progress.wasCanceled())
            break;
    }
    m_progress.finish(0);
}

// Answers false for a failed request and for a stopped wait alike; m_waitCancelled keeps the
// difference for tellNoAnswer, which therefore belongs after the askService call it reports on.
bool ETPageControllerOnlineService::askService(const std::function<bool()>& request)
{
    // The page waits in view of a window that says so: a service slow to
    // answer, or silent, is not taken for a click that did nothing, and
    // the window's Cancel stops the wait (the requests end at once).
    return ETOnlineService::waitForAnswer(tr("Warte auf Antwort von %1 ...").arg(m_service ? m_service->name() : QString()),
                                          m_treeView ? m_treeView->window() : nullptr, request, &m_waitCancelled);
}

void ETPageControllerOnlineService::tellNoAnswer()
{
    enableNavigation(false);
    updatePagingLabel(true);
    // The user who stopped the wait knows why nothing came.
    if (m_service && !m_waitCancelled)
        m_service->tellNotAnswering();
}

// Cancel is looked at after each picture, so an upload under way is completed: stopping during the
// second of five leaves three not tried. The progress dialog is separate from the one
// loadThumbnails uses.
void ETPageControllerOnlineService::uploadEach(const ETImageList& images, const std::function<void(ETImage*)>& upload)
{
    ETProgressDialogController progress;
    progress.start(tr("Bilder übertragen"), int(images.size()), 0, m_treeView ? m_treeView->window() : nullptr);
    for (ETImage* image : images) {
        upload(image);
        progress.increaseProgress(1);
        if (progress.wasCanceled())
            break;
    }
    progress.finish(0);
}
