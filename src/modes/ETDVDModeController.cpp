/*
 * Moves one slideshow back and forth between the page's picture list and the DVD order. Entering
 * the mode takes it off the order and loadPage() fills the list from it; while the user works, the
 * list model holds the current pictures, and storePage() writes them back on leaving, before the
 * slideshow may go onto the order again. When the order is emptied from elsewhere, a fresh
 * slideshow takes its place. View, model and gauge belong to the page and may be absent, so the
 * methods test them before use.
 */
#include "ETDVDModeController.h"

#include "ETActionContext.h"
#include "ETActionRegistry.h"
#include "ETApplicationControl.h"
#include "ETApplicationConfig.h"
#include "ETBestShowController.h"
#include "ETDVDOptions.h"
#include "ETFotoBookGauge.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemDVD.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderableItemList.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETProgramModeID.h"
#include "ETRequesterController.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <utility>

ETDVDModeController* ETDVDModeController::instance()
{
    static ETDVDModeController* controller = new ETDVDModeController;
    return controller;
}

ETDVDModeController::ETDVDModeController()
    : ETController(0, nullptr, nullptr)
    , m_slideshow(new ETItemDVD)
{
    m_slideshow->setParent(this);
}

ETDVDOptions* ETDVDModeController::options() const
{
    return m_slideshow->options();
}

void ETDVDModeController::setImageListModel(ETImageListModel* model)
{
    // Cuts every connection from the old model to this controller, so a replaced list can no
    // longer move the gauge. Null is allowed and leaves the controller without a list.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model)
        connect(model, &ETImageListModel::countImagesChanged, this, &ETDVDModeController::updateFillingDegreeText);
}

int ETDVDModeController::minutesUsed() const
{
    const int pictures = m_model ? int(m_model->images().size()) : 0;
    return pictures * options()->imageDuration() / 60;
}

int ETDVDModeController::secondsUsed() const
{
    const int pictures = m_model ? int(m_model->images().size()) : 0;
    return pictures * options()->imageDuration();
}

QString ETDVDModeController::playingTimeText() const
{
    // The time as it plays, seconds included: 7 pictures of 15 seconds are
    // 1:45, not "1 Minuten".
    const int seconds = secondsUsed();
    if (seconds % 60 != 0)
        return tr("%1:%2 Minuten von %3 Minuten sind auf der DVD verbraucht.")
            .arg(seconds / 60)
            .arg(seconds % 60, 2, 10, QLatin1Char('0'))
            .arg(DvdMinutes);
    // Exactly 60 seconds take the singular; 0 goes on to "0 Minuten" and 120 to "2 Minuten". Times
    // with odd seconds have left above, padded to two digits: 65 gives "1:05".
    if (seconds == 60)
        return tr("1 Minute von %1 Minuten ist auf der DVD verbraucht.").arg(DvdMinutes);
    return tr("%1 Minuten von %2 Minuten sind auf der DVD verbraucht.").arg(seconds / 60).arg(DvdMinutes);
}

// Counts whole minutes: 361 pictures of 15 seconds play 90:15, which is 90 minutes and a degree of
// exactly 1.0; 364 pictures play 91 minutes and give about 1.01.
double ETDVDModeController::fillingDegree() const
{
    return minutesUsed() / double(DvdMinutes);
}

ETProductAbstract* ETDVDModeController::dvdProduct() const
{
    return ETProductRegistry::instance()->imageDVDProduct();
}

ETOrder* ETDVDModeController::dvdOrder() const
{
    ETProductAbstract* product = dvdProduct();
    return product ? ETOrderGroup::instance()->orderForProductType(product->keyAccountProductType()) : nullptr;
}

void ETDVDModeController::takeOutOfCart()
{
    ETOrder* order = dvdOrder();
    if (!order)
        return;
    if (ETOrderItem* line = order->dvdOrderItem())
        order->remove(line, false);
}

void ETDVDModeController::storePage()
{
    // Without a list the slideshow keeps what it holds. Title, duration and theme need no copying,
    // as they live in the slideshow's options.
    if (!m_model)
        return;
    QMap<ETImage*, int> rotations;
    const QHash<ETImage*, int> turns = m_model->quarterTurns();
    for (auto it = turns.cbegin(); it != turns.cend(); ++it)
        rotations.insert(it.key(), it.value());
    m_slideshow->setImages(m_model->images(), rotations);
    m_slideshow->setCoverImage(m_model->coverImage());
}

void ETDVDModeController::putIntoCart()
{
    // The old line goes before the new one is added, so ordering again leaves one line and not
    // two.
    takeOutOfCart();
    storePage();
    ETOrder* order = dvdOrder();
    if (!order)
        return;
    order->addItem(m_slideshow, dvdProduct(), 1, -1);
    // The connection is requested each time the DVD is ordered; being unique, it still calls the
    // slot once per emptying.
    connect(order, qOverload<ETItemContainer*, ETItemList>(&ETItemContainer::clearAll), this,
            &ETDVDModeController::dvdOrderEmptied, Qt::UniqueConnection);
}

void ETDVDModeController::dvdOrderEmptied(ETItemContainer* /*order*/, const ETItemList& lines)
{
    // Entering the mode takes the slideshow out of the cart itself.
    if (ETActionContext::instance()->currentController() == this)
        return;
    bool held = false;
    for (ETAbstractItem* item : lines) {
        auto* line = qobject_cast<ETOrderItem*>(item);
        held = held || (line && line->orderableItem() == m_slideshow);
    }
    // The order lets go of its lines after telling: the slideshow goes
    // once it has.
    if (held)
        QTimer::singleShot(0, this, [this, slideshow = QPointer<ETItemDVD>(m_slideshow)] {
            // Things may have changed before the timer fires: the slideshow replaced or deleted
            // (the guarded pointer is then null), put on an order again, or the mode entered. In
            // each case it must stay as it is.
            if (slideshow == m_slideshow && ETOrder::orderCount(slideshow) == 0
                && ETActionContext::instance()->currentController() != this)
                startNewSlideshow();
        });
}

void ETDVDModeController::startNewSlideshow()
{
    // The member points to the new slideshow before the list is cleared, because the model's count
    // signal updates the gauge through options(), which must not reach the old one.
    ETItemDVD* done = std::exchange(m_slideshow, new ETItemDVD);
    m_slideshow->setParent(this);
    if (m_model) {
        m_model->setImages(ETImageList(), false);
        m_model->setQuarterTurns({});
        m_model->setCoverImage(nullptr);
    }
    // Only now do neither the member nor the list refer to the old slideshow, so it can be
    // deleted.
    dropSlideshow(done);
    loadPage();
}

void ETDVDModeController::loadPage()
{
    if (m_model) {
        // The flag keeps imageAdded() from warning again about damaged pictures that were reported
        // when they first came; their uses are counted all the same.
        m_loadingPage = true;
        m_model->setImages(m_slideshow->images(), false);
        m_loadingPage = false;
        QHash<ETImage*, int> turns;
        const QMap<ETImage*, int> rotations = m_slideshow->rotations();
        for (auto it = rotations.cbegin(); it != rotations.cend(); ++it)
            turns.insert(it.key(), it.value());
        m_model->setQuarterTurns(turns);
        m_model->setCoverImage(m_slideshow->coverImage());
    }
    // The page's controls follow the options of the slideshow just loaded. The gauge comes last,
    // since its time depends on both the pictures and the duration.
    ETDVDOptions* values = options();
    emit titleChanged(values->title());
    emit durationChanged(values->imageDuration());
    emit themeChanged(values->theme());
    updateFillingDegreeText();
}

void ETDVDModeController::dropSlideshow(ETItemDVD* slideshow)
{
    // Lines never own their item: a slideshow still on a line stays alive
    // (as the controller's child) until the program ends.
    if (ETOrder::orderCount(slideshow) > 0)
        return;
    delete slideshow;
}

void ETDVDModeController::activate()
{
    ETController::activate();
    if (ETOrder* order = dvdOrder()) {
        ETOrderItem* line = order->dvdOrderItem();
        auto* cartSlideshow = line ? qobject_cast<ETItemDVD*>(line->orderableItem()) : nullptr;
        // The cart's slideshow wins over the one held here. It is adopted and taken off its line
        // first, and the old one is dropped last, when the member no longer points to it.
        if (cartSlideshow && cartSlideshow != m_slideshow) {
            ETItemDVD* old = m_slideshow;
            m_slideshow = cartSlideshow;
            m_slideshow->setParent(this);
            takeOutOfCart();
            dropSlideshow(old);
        }
    }
    // Covers the case where the cart held this very slideshow; after an adoption above the line is
    // already gone and nothing happens.
    takeOutOfCart();
    loadPage();

    // The pictures of the other orders, each once, that the DVD lacks.
    const ETImageList onDvd = m_slideshow->images();
    const QSet<ETImage*> present(onDvd.cbegin(), onDvd.cend());
    // Keeps the order of first appearance: with B on the DVD, the orders' pictures A, B, A, C
    // leave A and C to offer.
    QSet<ETImage*> seen;
    ETImageList others;
    const ETImageList all = ETOrderGroup::instance()->images();
    for (ETImage* picture : all) {
        if (!picture || present.contains(picture) || seen.contains(picture))
            continue;
        seen.insert(picture);
        others.append(picture);
    }
    if (!others.isEmpty() && ETRequesterController::instance()->askCopyImagesToDvd(int(others.size())) && m_model)
        m_model->addImages(others, false);
    updateRemoveActions();
}

bool ETDVDModeController::mayLeave(ETProgramModeID next)
{
    if (leaveNeedsNoCheck(next))
        return true;
    ETRequesterController* requester = ETRequesterController::instance();
    // Asked before the order question, and a refusal keeps the user in the mode with nothing
    // stored. The degree counts whole minutes, so the question comes from 91 minutes on.
    if (fillingDegree() > 1.0 && !requester->askDvdPlayingTimeExceeded())
        return false;
    if (!m_model || m_model->images().isEmpty())
        return true;
    // Any answer but yes or no, such as cancelling, stays in the mode.
    switch (requester->askOrderDvd()) {
    case QMessageBox::Yes:
        putIntoCart();
        return true;
    case QMessageBox::No:
        // Not ordered now, but kept as arranged: the next visit shows the
        // pictures, their turns and the cover again.
        storePage();
        return true;
    default:
        return false;
    }
}

void ETDVDModeController::sortRHSByFilename()
{
    if (m_model)
        m_model->sortByName();
}

void ETDVDModeController::sortRHSByDate()
{
    if (m_model)
        m_model->sortByDate();
}

void ETDVDModeController::removeCurrentlySelected()
{
    if (!m_view || !m_view->selectionModel())
        return;
    const int marked = int(m_view->selectionModel()->selectedIndexes().size());
    if (marked == 0)
        return;
    // Nothing brings a removed picture back: asked first.
    if (!ETRequesterController::instance()->askRemoveMarkedPictures(marked, true))
        return;
    m_view->removeSelectedImages();
    updateRemoveActions();
}

void ETDVDModeController::updateRemoveActions()
{
    // The registry is shared by the program, so a call arriving while another mode is current must
    // not switch its actions.
    if (ETApplicationControl::instance()->currentModeID() != ProgramModeDVD)
        return;
    // The menu's "Löschen" (with its key) and the tool bar's remove button
    // act on the marked pictures: available exactly while some are marked.
    const bool marked = m_view && m_view->selectionModel() && m_view->selectionModel()->hasSelection();
    ETActionRegistry* actions = ETActionRegistry::instance();
    actions->setEnabled(28, marked);
    actions->setEnabled(96, marked);
}

QUrl ETDVDModeController::previewAddress()
{
    const QString address = ETApplicationConfig::instance()->imageDVDURL().trimmed();
    if (address.isEmpty())
        return QUrl();
    const QUrl url(address);
    if (!url.scheme().isEmpty())
        return url;
    // A name without a scheme is a page of the edition's resource folder, as
    // the help pages are; it must not lead out of it.
    const QString name = QDir::cleanPath(address);
    // cleanPath() has folded the inner steps, so a look at the start is enough: "a/../info.html"
    // has become "info.html" and passes, "a/../../info.html" has become "../info.html" and gives
    // an empty address.
    if (QDir::isAbsolutePath(name) || name == QLatin1String("..") || name.startsWith(QLatin1String("../")))
        return QUrl();
    return QUrl::fromLocalFile(ETPlatformIndependent::instance()->resourcePath(name));
}

void ETDVDModeController::showInfo()
{
    const QUrl url = previewAddress();
    if (url.isEmpty()) {
        qWarning().noquote() << QStringLiteral("ETDVDModeController::showInfo keine Vorschauseite: %1")
                                    .arg(ETApplicationConfig::instance()->imageDVDURL());
        return;
    }
    ETPlatformIndependent::startBrowser(url);
}

void ETDVDModeController::resizeIcons(int newSize)
{
    if (m_model)
        m_model->resizeIcons(newSize);
}

void ETDVDModeController::updateFillingDegreeText()
{
    if (!m_gauge || !m_model)
        return;
    m_gauge->setText(playingTimeText());
    m_gauge->setValue(fillingDegree());
}

void ETDVDModeController::turnMarkedCW()
{
    if (m_view)
        m_view->turnMarkedCW();
}

void ETDVDModeController::turnMarkedCCW()
{
    if (m_view)
        m_view->turnMarkedCCW();
}

void ETDVDModeController::makeMarkedCover()
{
    if (m_view)
        m_view->makeMarkedCover();
}

void ETDVDModeController::addList(const ETOrderableItemList& items)
{
    if (!m_model)
        return;
    ETImageList pictures;
    for (ETOrderableItem* item : items) {
        // Items of other kinds are passed over without a message.
        if (auto* picture = qobject_cast<ETImage*>(item))
            pictures.append(picture);
    }
    m_model->addImages(pictures, false);
}

void ETDVDModeController::imageAdded(ETImage* image)
{
    if (!image)
        return;
    // Counted before any return below, so that each arrival is matched by the -1 of
    // imageRemoved(), also for damaged pictures and while a page loads.
    image->addBookReferences(1);
    // A picture cut short (or claiming more pixels than its file holds)
    // would show grey on the DVD where its data end, and the order refuses
    // it: the user learns it as it comes, not at the order.
    if (m_loadingPage || !(image->isBroken() || image->isDamaged()))
        return;
    const QString name = image->fileInfo().fileName();
    // Names are compared without their folder, so two damaged files of the same name are listed
    // once.
    if (m_damagedAdded.contains(name))
        return;
    // The list is still taking the pictures: one warning once it is done.
    if (m_damagedAdded.isEmpty())
        QTimer::singleShot(0, this, &ETDVDModeController::reportDamagedAdded);
    // Appended after the test for an empty list, which starts the timer for the first name only:
    // three damaged pictures added in one go give one timer and one warning with three names.
    m_damagedAdded << name;
}

void ETDVDModeController::reportDamagedAdded()
{
    // The list is emptied before the warning is shown, so names arriving meanwhile start a new
    // list and a new timer.
    const QStringList damaged = std::exchange(m_damagedAdded, {});
    if (!damaged.isEmpty())
        ETRequesterController::instance()->imageFilesDamaged(damaged);
}

void ETDVDModeController::imageRemoved(ETImage* image)
{
    if (image)
        image->addBookReferences(-1);
}

void ETDVDModeController::edit(const QModelIndex& index)
{
    // An index from another model, such as a proxy, is refused, because its row need not mean the
    // same picture here.
    if (!m_model || !index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != m_model)
        return;
    ETImage* picture = m_model->imageAt(index);
    if (!picture)
        return;
    ETBestShowController* viewer = ETBestShowController::instance();
    // Clears the result of an earlier edit, so that a null image after start() means that nothing
    // was changed this time.
    viewer->setEditedImage(QImage());
    // 16: the viewer offers editing.
    viewer->start(16, {picture}, nullptr);
    const QImage edited = viewer->editedImage();
    if (edited.isNull())
        return;
    ETImage* created = ETItemRegistry::instance()->createImage(edited, picture, nullptr, nullptr);
    if (!created)
        return;
    // The new file belongs to the program; the slideshow only points to it.
    created->setParent(this);
    // Orientation 1 is the Exif value for pixels shown as they are stored, so the edited picture
    // is not turned on display.
    created->metaData()->setValue(ETMetaData::Orientation, 1);
    created->metaData()->setSize(edited.size());
    m_model->replaceImage(picture, created);
}
