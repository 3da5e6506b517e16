#include "ETBestShowController.h"

#include "ETBestShowControllerEffects.h"

#include "ETActionContext.h"
#include "ETApplicationConfig.h"
#include "ETBestShowFullScreen.h"
#include "ETBestShowFullScreenEnterDialog.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETEditImageManipulator.h"
#include "ETFotoModeController.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETImageLabelCutout.h"
#include "ETImageList.h"
#include "ETImageListModel.h"
#include "ETItemRegistry.h"
#include "ETLeftSideController.h"
#include "ETMetaData.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETRatingEdit.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"
#include "ETSlider.h"
#include "ETWaitCursor.h"

#include <QColor>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

ETBestShowController::Runner& bestShowSessionRunner()
{
    static ETBestShowController::Runner runner;
    return runner;
}

ETBestShowController::WindowBuilder& bestShowWindowBuilder()
{
    static ETBestShowController::WindowBuilder builder;
    return builder;
}

int bestShowClamp(double value)
{
    return std::clamp(int(std::floor(value)), 0, 255);
}

double bestShowSliderValue(const ETSlider* slider, double neutral)
{
    return slider ? slider->value() : neutral;
}

// Only files named ".jpg" or ".jpeg" take JPEG data under their own name.
bool bestShowIsJpegName(const QFileInfo& file)
{
    const QString suffix = file.suffix().toUpper();
    return suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG");
}

// The values a saved picture carries: upright, written by this program, the
// saved size, and a capture date also when the source file has no EXIF date
// (the earlier of its birth and modification times, read before writing).
// The file written from the record keeps the source's EXIF block with these
// orientation and size.
void bestShowPrepareMetaData(ETMetaData* record, ETMetaData* source, const QSize& size)
{
    // Read first: reading later would put the file's turn back over the 1.
    record->value(ETMetaData::Width);
    record->setValue(ETMetaData::Orientation, 1);
    record->setValue(ETMetaData::Software, ETApplicationConfig::instance()->programName());
    record->setSize(size);
    if (!source->hasExifDate()) {
        const QFileInfo file(source->fileInfo().absoluteFilePath());
        QDateTime taken = file.lastModified();
        const QDateTime birth = file.birthTime();
        if (birth.isValid() && birth < taken)
            taken = birth;
        record->setValue(ETMetaData::DateTime, taken);
    }
}

} // namespace

ETBestShowController* ETBestShowController::instance()
{
    static ETBestShowController* controller = new ETBestShowController;
    return controller;
}

ETBestShowController::ETBestShowController()
    : ETController(0, nullptr, nullptr)
{
    m_effects = new ETBestShowControllerEffects(*this);
}

int ETBestShowController::effect() const
{
    return m_effects->effect();
}

void ETBestShowController::setRunner(Runner runner)
{
    bestShowSessionRunner() = std::move(runner);
}

bool ETBestShowController::hasRunner()
{
    return bool(bestShowSessionRunner());
}

void ETBestShowController::setWindowBuilder(WindowBuilder builder)
{
    bestShowWindowBuilder() = std::move(builder);
}

bool ETBestShowController::hasWindowBuilder()
{
    return bool(bestShowWindowBuilder());
}

int ETBestShowController::useCount(ETImage* image)
{
    if (!image)
        return 0;
    int uses = image->bookReferences() + ETOrder::orderCount(image);
    // A copy edited for an order alone stands for its picture: its lines
    // are the picture's prints, as the cart shows them.
    const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
    for (const ETOrderItem* line : lines) {
        auto* ordered = qobject_cast<ETImage*>(line->orderableItem());
        if (ordered && ordered != image && ordered->masterImage() == image)
            ++uses;
    }
    return uses;
}

ETImage* ETBestShowController::currentImage() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_images.size())
        return nullptr;
    return m_images.at(m_currentIndex);
}

QImage ETBestShowController::displayedImage() const
{
    return m_widgets.imageLabel ? m_widgets.imageLabel->image() : m_workingImage;
}

void ETBestShowController::setKeywordModel(QStringListModel* model)
{
    m_keywordModel = model;
}

void ETBestShowController::setPrintsOrderListModel(ETOrderListModel* model)
{
    m_printsOrderList = model;
}

void ETBestShowController::setKeywordSelectionModel(QItemSelectionModel* model)
{
    if (m_keywordSelectionModel)
        disconnect(m_keywordSelectionModel, nullptr, this, nullptr);
    m_keywordSelectionModel = model;
    if (model)
        connect(model, &QItemSelectionModel::selectionChanged, this, &ETBestShowController::keywordItemSelected);
}

void ETBestShowController::start(int features, const QList<ETImage*>& images, ETImage* startImage)
{
    // The windows are made before the first show fills them. Taken out
    // first: the builder runs once even if building starts another show.
    if (WindowBuilder builder = std::exchange(bestShowWindowBuilder(), WindowBuilder()))
        builder();
    m_features = features;
    m_images = images;
    m_editedImage = QImage();
    m_editedImageEffect = 0;
    ++m_starts;

    // The totals of the prints mode are shown only while it is current.
    auto* prints = qobject_cast<ETFotoModeController*>(ETActionContext::instance()->currentController());
    disconnect(m_totalsRelay);
    m_totalsRelay = QMetaObject::Connection();
    if (prints)
        m_totalsRelay = connect(prints, &ETFotoModeController::totalImagesTextChanged, this,
                                &ETBestShowController::totalImagesTextChanged);
    emit hasFotoModeController(prints != nullptr);
    if (prints)
        emit totalImagesTextChanged(prints->totalImagesText());

    showFirstPictureOfList(startImage);

    announceFeatures();

    m_showAgain = false;
    emit showMainWidget();
    if (bestShowSessionRunner())
        bestShowSessionRunner()(this);
    while (std::exchange(m_showAgain, false) && !bestShowSessionRunner())
        emit showMainWidget();
}

void ETBestShowController::announceFeatures()
{
    emit enableFeatureDelete(m_features & 1);
    emit enableFeatureShopcart(m_features & 2);
    emit enableFeatureFullscreen(m_features & 4);
    emit enableFeatureChangeDirectory(m_features & 32);
    emit enableFeatureXMP(m_features & 8);
    showEditMode(BESTHOW_EFFECTS);
}

void ETBestShowController::showFirstPictureOfList(ETImage* startImage)
{
    m_currentIndex = -1;
    const int at = startImage ? int(m_images.indexOf(startImage)) : -1;
    setImageIndex(at >= 0 ? at : 0);
    m_startImage = currentImage();
    if (m_images.isEmpty())
        showNoPicture();
}

void ETBestShowController::setImageIndex(int index)
{
    if (index < 0 || index >= m_images.size()) {
        qWarning().noquote() << QStringLiteral("ETBestShowController::setImageIndex index out of range: %1").arg(index);
        return;
    }
    ETImage* left = currentImage();
    // The user may stay with the changed picture (Escape on the question).
    if (m_currentIndex != -1 && resolveChanges() == ChangesStay)
        return;
    m_currentIndex = index;
    ETImage* picture = m_images.at(index);
    if (picture != left) {
        // A result kept for the order belongs to the picture it was made of.
        m_editedImage = QImage();
        m_editedImageEffect = 0;
    }
    if (!picture) {
        qWarning().noquote()
            << QStringLiteral("ETBestShowController::setImageIndex index: %1 has no valid ETImage*").arg(index);
        return;
    }
    // 4: with its alpha channel.
    m_workingImage = ETEditImageManipulator::convertTo32Bit(picture->fullImageWithFallback(nullptr, 4));
    emit imageChanged(m_workingImage);
    emit imageInBook(useCount(picture) > 0);
    // The effect buttons show the picture's own effect, not the one chosen
    // for the picture before.
    m_effects->showEffectOf(picture);
    setEditorZoomFactor(100);
    showEditMode(m_editMode);
    updateInfo();
    const int count = int(m_images.size());
    emit enableFeatureNavigation(count >= 2);
    emit canGoBack(index > 0);
    emit canGoNext(index < count - 1);
    m_pictureChanged = false;
    m_metaDataChanged = false;
    if (m_workingImage.isNull())
        tellUnreadable(picture);
}

bool ETBestShowController::hasPictureToEdit() const
{
    return currentImage() && !m_workingImage.isNull();
}

void ETBestShowController::tellUnreadable(const ETImage* picture)
{
    // Told once the window shows, which is not yet so for the first picture
    // of a start.
    const QString file = QDir::toNativeSeparators(picture->fileInfo().absoluteFilePath());
    QMetaObject::invokeMethod(
        this, [file] { ETRequesterController::instance()->imageFileUnreadable(file); }, Qt::QueuedConnection);
}

void ETBestShowController::showNoPicture()
{
    // A grey display and no picture to work on.
    m_currentIndex = -1;
    m_workingImage = QImage();
    m_baseImage = QImage();
    emit imageChanged(QImage());
    emit imageInBook(false);
    m_effects->showEffectOf(nullptr);
    if (m_widgets.headingLabel)
        m_widgets.headingLabel->setText(QStringLiteral("-"));
    for (QLabel* label : {m_widgets.nameLabel, m_widgets.resolutionLabel, m_widgets.dateLabel}) {
        if (label) {
            label->clear();
            label->setToolTip(QString());
        }
    }
    if (m_keywordModel)
        m_keywordModel->setStringList({});
    if (m_widgets.descriptionEdit)
        m_widgets.descriptionEdit->clear();
    if (m_widgets.ratingEdit) {
        m_widgets.ratingEdit->storeRating(0);
        m_widgets.ratingEdit->setRating(-1);
    }
    emit numberOfOrderdCopiesChanged(0);
    emit enableFeatureNavigation(false);
    emit canGoBack(false);
    emit canGoNext(false);
    emit enableFeatureXMP(false);
    m_pictureChanged = false;
    m_metaDataChanged = false;
}

void ETBestShowController::updateInfo()
{
    ETImage* picture = currentImage();
    if (!picture)
        return;
    if (m_widgets.headingLabel)
        m_widgets.headingLabel->setText(QString::number(m_currentIndex + 1) + tr(" von ")
                                        + QString::number(m_images.size()));
    const int uses = useCount(picture);
    emit numberOfOrderdCopiesChanged(uses);
    emit imageInBook(uses > 0);
    if (m_widgets.dateLabel) {
        const QDateTime taken = picture->dateTime();
        m_widgets.dateLabel->setText(QLocale().toString(taken.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                     + taken.time().toString(Qt::TextDate));
    }
    const QString name = picture->fileInfo().fileName();
    if (m_widgets.nameLabel) {
        if (name.size() > 15) {
            m_widgets.nameLabel->setText(name.left(15) + tr("..."));
            m_widgets.nameLabel->setToolTip(name);
        } else {
            m_widgets.nameLabel->setText(name);
            m_widgets.nameLabel->setToolTip(QString());
        }
    }
    if (m_widgets.resolutionLabel) {
        const QSize pixels = picture->size();
        m_widgets.resolutionLabel->setText(QStringLiteral("%1 x %2 ").arg(pixels.width()).arg(pixels.height())
                                           + tr("Pixel"));
    }
    if (m_widgets.ratingEdit) {
        // -1 first, so that the edit shows and reports the rating even when
        // it equals the last picture's.
        m_widgets.ratingEdit->storeRating(-1);
        m_widgets.ratingEdit->setRating(picture->rating());
    }
    if (m_keywordModel)
        m_keywordModel->setStringList(picture->keywords());
    if (m_widgets.descriptionEdit)
        m_widgets.descriptionEdit->setText(picture->title());
    emit enableFeatureXMP((m_features & 8) && picture->fileInfo().suffix().toUpper() == QLatin1String("JPG"));
}

void ETBestShowController::nextImage()
{
    setImageIndex(m_currentIndex + 1);
}

void ETBestShowController::previousImage()
{
    setImageIndex(m_currentIndex - 1);
}

void ETBestShowController::firstImage()
{
    setImageIndex(0);
}

void ETBestShowController::lastImage()
{
    setImageIndex(int(m_images.size()) - 1);
}

void ETBestShowController::deletePicture()
{
    ETImage* picture = currentImage();
    // Only a show that offers deleting deletes (a key stays bound when the
    // button is hidden).
    if (!picture || !(m_features & 1))
        return;
    const QString path = picture->fileInfo().absoluteFilePath();
    const QString text = tr("Möchten Sie das Bild: '%1' löschen ?").arg(path);
    qWarning().noquote() << text;
    ETRequesterController* requester = ETRequesterController::instance();
    if (requester->messageBox(tr("Achtung"), text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::No)
        != QMessageBox::Ok)
        return;
    // The list that shows the picture loses it with its file: the folder's
    // first, else the active view's.
    ETLeftSideController* browser = ETLeftSideController::instance();
    ETImageListModel* model = browser->directoryModel();
    if (!model || !model->images().contains(picture))
        model = browser->model() && browser->model()->images().contains(picture) ? browser->model() : model;
    if (!model || !model->removeImage(picture, true)) {
        // The file is still there: the picture stays in the list.
        requester->warning(tr("Achtung"), tr("Das Bild %1 konnte nicht gelöscht werden.").arg(path));
        return;
    }
    // A print of a file that is gone could not be ordered.
    if (ETOrderListModel* lines = printsOrderList())
        lines->removeLinesOfPicture(picture);
    const int position = m_currentIndex;
    m_images.removeAt(position);
    // The deleted picture's changes go with it, unasked.
    m_currentIndex = -1;
    m_pictureChanged = false;
    m_metaDataChanged = false;
    if (m_images.isEmpty())
        showNoPicture();
    else
        setImageIndex(std::min(position, int(m_images.size()) - 1));
}

void ETBestShowController::putIntoOrder()
{
    ETOrderListModel* lines = printsOrderList();
    // A changed picture put into the order: the user chooses, as for an
    // edited print, whether the changes are for this order only or also
    // for the original file.
    m_offerOrderOnly = lines && !(m_features & 16);
    const ChangesResolved resolved = resolveChanges();
    m_offerOrderOnly = false;
    // The user stays with the changed picture: nothing goes into the order.
    if (resolved == ChangesStay)
        return;
    // The picture stays shown: changes the user did not keep go from the
    // display too, so that it shows what goes into the order.
    if (resolved == ChangesDropped)
        setImageIndex(m_currentIndex);
    ETImage* picture = currentImage();
    if (!picture || !lines)
        return;
    if (!m_editedImage.isNull() && !(m_features & 16)) {
        // Kept for the order only: a new picture of the edit goes into the
        // order, the file stays untouched.
        lines->addEditedPicture(picture, m_editedImage, m_editedImageEffect);
        m_editedImage = QImage();
        m_editedImageEffect = 0;
    } else {
        // The file goes into the order, not the working image.
        lines->addImages(ETImageList{picture});
    }
    const int uses = useCount(picture);
    emit numberOfOrderdCopiesChanged(uses);
    emit imageInBook(uses > 0);
}

ETOrderListModel* ETBestShowController::printsOrderList() const
{
    auto* prints = qobject_cast<ETFotoModeController*>(ETActionContext::instance()->currentController());
    if (!prints)
        return nullptr;
    return m_printsOrderList ? m_printsOrderList.data() : prints->orderListModel();
}

void ETBestShowController::loadDirectory()
{
    // Another folder is the browser's folder source, whatever the active
    // view shows.
    ETLeftSideController* browser = ETLeftSideController::instance();
    ETImageListModel* model = browser->directoryModel() ? browser->directoryModel() : browser->model();
    if (!model)
        return;
    ETRequesterController* requester = ETRequesterController::instance();
    QList<ETImage*> found;
    for (bool firstPass = true;; firstPass = false) {
        if (!found.isEmpty()) {
            // The shown picture is left before the list is replaced; the
            // user may stay with it.
            if (resolveChanges() == ChangesStay)
                return;
            m_images = found;
            showFirstPictureOfList(nullptr);
            announceFeatures();
            return;
        }
        if (!firstPass)
            requester->information(tr("Keine Bilder"), tr("Im aktuellen Ordner befinden sich keine Bilder. Bitte "
                                                          "wählen Sie einen Ordner mit Bildern aus."));
        const QString home = QDir::toNativeSeparators(ETConfigGeneral::instance()->picturesStartFolder());
        const QString folder = ETRequesterController::getExistingDirectory(home, true, tr("Wählen Sie einen Ordner"));
        if (folder.isEmpty())
            return;
        // Loaded now, and no later reload while the show runs on its pictures.
        model->loadDirectoryImmediately(folder);
        // The browser's folder tree marks the folder its list now shows.
        if (model == browser->directoryModel())
            browser->markDirectory(folder);
        found = model->images();
    }
}

void ETBestShowController::onClose()
{
    // Staying with the changed picture when the window closes opens the
    // window again on it.
    m_showAgain = resolveChanges() == ChangesStay;
}

ETBestShowController::ChangesResolved ETBestShowController::resolveChanges()
{
    // A result kept for the order by the Save button stays, unless the
    // picture changes again and the user answers anew.
    ETImage* picture = currentImage();
    if (!picture) {
        m_editedImage = QImage();
        m_editedImageEffect = 0;
        return ChangesKept;
    }
    const bool writable = isWritable(picture);
    // Changed metadata of a protected file goes through the questions.
    if (m_metaDataChanged && !writable)
        m_pictureChanged = true;
    if (m_pictureChanged) {
        ETRequesterController* requester = ETRequesterController::instance();
        // 0 drop, 1 over the file, 2 new name, 3 order only, 4 over the file
        // after the order question.
        const int answer = requester->askSaveImageChangesOrStay();
        // Escape or the close box: neither saved nor dropped, the user goes
        // on with the picture as it is.
        if (answer == QMessageBox::Cancel)
            return ChangesStay;
        int code = answer == QMessageBox::Yes ? 1 : 0;
        if (((m_features & 16) || m_offerOrderOnly) && code == 1)
            code = requester->askSaveImageChangesToOriginal() ? 4 : 3;
        if ((code == 1 || code == 4) && !writable)
            code = requester->askSaveUnderOtherName() ? 2 : 0;
        if ((code == 1 || code == 4) && !bestShowIsJpegName(picture->fileInfo())) {
            // JPEG data never goes under another format's name.
            if (!requester->askSaveAsJpeg())
                return dropChanges();
            saveUnderNewName();
            return ChangesKept;
        }
        // A plain "Ja" does not say where to: the original file is replaced
        // only when the user confirms it; else the changes go to a file of
        // another name, or the user stays with them when none is chosen.
        if (code == 1 && !askOverwriteOriginal())
            return saveUnderNewName() ? ChangesKept : ChangesStay;
        switch (code) {
        case 1:
        case 4: saveOverFile(); break;
        case 2: saveUnderNewName(); break;
        case 3: saveForOrderOnly(); break;
        default: return dropChanges();
        }
        return ChangesKept;
    }
    if (m_metaDataChanged) {
        // Rating, description and keywords stay in the picture's record.
        ETWaitCursor wait;
        picture->writeMetaData();
        picture->invalidateCachedImages();
        m_metaDataChanged = false;
    }
    return ChangesKept;
}

ETBestShowController::ChangesResolved ETBestShowController::dropChanges()
{
    // Not asked again: the user said no to them.
    m_pictureChanged = false;
    m_metaDataChanged = false;
    return ChangesDropped;
}

void ETBestShowController::saveButtonPressed()
{
    if (!currentImage() || !m_pictureChanged)
        return;
    ETRequesterController* requester = ETRequesterController::instance();
    if ((m_features & 16) && !requester->askSaveImageChangesToOriginal()) {
        // Kept as the order's picture: leaving asks nothing more, as when
        // the same answer is given on leaving.
        saveForOrderOnly();
        return;
    }
    if ((m_features & 45) && !askOverwriteOriginal())
        return;
    saveOverFileOrAskForName();
}

bool ETBestShowController::askOverwriteOriginal() const
{
    return ETRequesterController::instance()->messageBox(tr("Hinweis"), tr("Wollen Sie das Original überschreiben?"),
                                                         QMessageBox::Question, QMessageBox::Ok,
                                                         int(QMessageBox::No) | int(QMessageBox::Default))
        == QMessageBox::Ok;
}

void ETBestShowController::saveAsButtonPressed()
{
    saveUnderNewName();
}

void ETBestShowController::saveOverFileOrAskForName()
{
    ETImage* picture = currentImage();
    if (!picture)
        return;
    ETRequesterController* requester = ETRequesterController::instance();
    if (!isWritable(picture)) {
        if (requester->askSaveUnderOtherName())
            saveUnderNewName();
        return;
    }
    if (!bestShowIsJpegName(picture->fileInfo())) {
        if (requester->askSaveAsJpeg())
            saveUnderNewName();
        return;
    }
    saveOverFile();
}

bool ETBestShowController::isWritable(ETImage* picture) const
{
    QString message;
    return picture && ETRequesterController::instance()->isWritable(picture->fileInfo(), message);
}

bool ETBestShowController::saveOverFile()
{
    ETImage* picture = currentImage();
    if (!picture || !m_pictureChanged)
        return false;
    ETWaitCursor wait;
    const QImage shown = displayedImage();
    ETMetaData* record = picture->metaData();
    bestShowPrepareMetaData(record, record, shown.size());
    const QString path = picture->fileInfo().absoluteFilePath();
    if (!ETImage::saveImage(path, shown, record)) {
        // The changes stay, so that the user can save them elsewhere.
        ETRequesterController::instance()->warning(tr("Achtung"),
                                                   tr("Das Bild %1 konnte nicht gespeichert werden.").arg(path));
        return false;
    }
    picture->setColourEffect(keptColourEffect(picture));
    picture->invalidateCachedImages();
    m_metaDataChanged = false;
    m_pictureChanged = false;
    // The file holds the edit now: the order takes the file.
    m_editedImage = QImage();
    m_editedImageEffect = 0;
    return true;
}

int ETBestShowController::keptColourEffect(ETImage* picture) const
{
    const int chosen = m_effects->colourEffect();
    return chosen != 0 || !picture ? chosen : picture->colourEffect();
}

bool ETBestShowController::saveUnderNewName()
{
    ETImage* picture = currentImage();
    if (!picture)
        return false;
    // A name of another format is proposed as ".jpg": the chooser appends the
    // proposed suffix, and JPEG data never goes under another format's name.
    QFileInfo proposed = picture->fileInfo();
    if (!bestShowIsJpegName(proposed))
        proposed = QFileInfo(proposed.absolutePath() + QLatin1Char('/') + proposed.completeBaseName()
                             + QStringLiteral(".jpg"));
    const QString chosen = ETRequesterController::instance()->getSaveFileName(
        tr("JPEG (*.jpg)"), tr("Speichern unter"), proposed.absoluteFilePath());
    if (chosen.isEmpty())
        return false;
    ETWaitCursor wait;
    const QImage shown = displayedImage();
    ETItemRegistry* registry = ETItemRegistry::instance();
    // The new picture stands for the chosen file from the start (a picture
    // made in the temporary folder would fall back to that file once its
    // last use is released). It takes the shown picture's values (rating,
    // title and keywords live in memory) and counts as derived from it.
    picture->metaData()->value(ETMetaData::Width);
    auto* record = new ETMetaData(*picture->metaData());
    bestShowPrepareMetaData(record, picture->metaData(), shown.size());
    record->setValue(ETMetaData::HasAlpha, false);
    record->setFileInfo(QFileInfo(chosen));
    if (!ETImage::saveImage(chosen, shown, record)) {
        delete record;
        ETRequesterController::instance()->warning(tr("Achtung"),
                                                   tr("Das Bild %1 konnte nicht gespeichert werden.").arg(chosen));
        return false;
    }
    auto* created = new ETImage(QFileInfo(chosen), -1);
    created->setMetaData(record);
    created->setMasterImage(picture);
    created->setColourEffect(keptColourEffect(picture));
    created->invalidateCachedImages();
    // The registry keeps the picture; the file's path names it unless another
    // picture of that file is known already.
    registry->registerItem(created);
    if (!registry->imageForPath(QFileInfo(chosen)))
        registry->registerPath(QFileInfo(chosen), created);
    ETLeftSideController::instance()->reloadDirectory();
    m_images.replace(m_currentIndex, created);
    m_metaDataChanged = false;
    m_pictureChanged = false;
    setImageIndex(m_currentIndex);
    return true;
}

void ETBestShowController::saveForOrderOnly()
{
    m_editedImage = displayedImage();
    m_editedImageEffect = keptColourEffect(currentImage());
    m_metaDataChanged = false;
    m_pictureChanged = false;
}

void ETBestShowController::launchFullScreen()
{
    if (!currentImage() || !m_fullScreen)
        return;
    if (ETConfigEditor::instance()->showBestShowEnterDialog()) {
        ETBestShowFullScreenEnterDialog help(nullptr);
        ETRequesterAnswerSource::current()->execDialog(&help);
    }
    // The view shows the picture as the viewer shows it: effects and cuts
    // change only the viewer's picture area, not the working image the
    // view was last sent.
    m_fullScreen->setImage(displayedImage());
    m_fullScreen->setWindowState(Qt::WindowMaximized);
    m_fullScreen->setWindowFlags(Qt::FramelessWindowHint);
    emit showFullScreen();
}

void ETBestShowController::FSExit()
{
    if (m_fullScreen)
        m_fullScreen->setVisible(false);
}

void ETBestShowController::toggleKeywordButtons()
{
    if (m_widgets.addKeywordButton)
        m_widgets.addKeywordButton->setEnabled(m_widgets.newKeywordEdit
                                               && !m_widgets.newKeywordEdit->text().isEmpty());
}

void ETBestShowController::returnKeywordPressed()
{
    const QString text = m_widgets.newKeywordEdit ? m_widgets.newKeywordEdit->text() : QString();
    ETImage* picture = currentImage();
    if (!text.isEmpty() && picture) {
        QStringList keywords = picture->keywords();
        if (keywords.contains(text)) {
            ETRequesterController::instance()->information(tr("Achtung"),
                                                           tr("Dieses Schlagwort wurde bereits zugeordnet."));
        } else {
            keywords.append(text);
            picture->setKeywords(keywords);
            m_metaDataChanged = true;
            updateInfo();
        }
    }
    emit clearKeywordLine();
    clearKeywordSelection();
}

void ETBestShowController::removeKeywordPressed()
{
    ETImage* picture = currentImage();
    if (m_keywordSelectionModel && picture) {
        QStringList texts;
        const QModelIndexList selected = m_keywordSelectionModel->selectedIndexes();
        for (const QModelIndex& index : selected)
            texts.append(index.data(Qt::DisplayRole).toString());
        for (const QString& text : std::as_const(texts)) {
            QStringList keywords = picture->keywords();
            keywords.removeAll(text);
            picture->setKeywords(keywords);
            m_metaDataChanged = true;
            updateInfo();
        }
    }
    clearKeywordSelection();
}

void ETBestShowController::clearKeywordSelection()
{
    if (m_keywordSelectionModel)
        m_keywordSelectionModel->clearSelection();
}

void ETBestShowController::keywordItemSelected(const QItemSelection& /*selected*/,
                                               const QItemSelection& /*deselected*/)
{
    emit moreThanOneKeywordSelected(m_keywordSelectionModel && m_keywordSelectionModel->hasSelection());
}

void ETBestShowController::setTitle(const QString& title)
{
    ETImage* picture = currentImage();
    if (!picture)
        return;
    picture->setTitle(title);
    m_metaDataChanged = true;
}

void ETBestShowController::ratingChangedByUser(int rating)
{
    ETImage* picture = currentImage();
    if (!picture || picture->rating() == rating)
        return;
    picture->setRating(rating);
    m_metaDataChanged = true;
}

void ETBestShowController::setRating1()
{
    emit setRating(0);
}

void ETBestShowController::setRating2()
{
    emit setRating(1);
}

void ETBestShowController::setRating3()
{
    emit setRating(2);
}

void ETBestShowController::setRating4()
{
    emit setRating(3);
}

void ETBestShowController::setRating5()
{
    emit setRating(4);
}

void ETBestShowController::setEditorZoomFactor(int percent)
{
    emit zoomFactorChanged(percent);
    if (m_widgets.imageLabel)
        m_widgets.imageLabel->resetCutout();
}

void ETBestShowController::zoomIn()
{
    const int wanted = (m_widgets.zoomSlider ? m_widgets.zoomSlider->value() : 100) + 1;
    if (m_widgets.zoomSlider)
        m_widgets.zoomSlider->setValue(wanted);
    setEditorZoomFactor(wanted);
}

void ETBestShowController::zoomOut()
{
    const int wanted = (m_widgets.zoomSlider ? m_widgets.zoomSlider->value() : 100) - 1;
    if (m_widgets.zoomSlider)
        m_widgets.zoomSlider->setValue(wanted);
    setEditorZoomFactor(wanted);
}

// Edit sections ------------------------------------------------------------

void ETBestShowController::showEffekteView()
{
    showEditMode(BESTHOW_EFFECTS);
}

void ETBestShowController::showZuschnittView()
{
    showEditMode(BESTHOW_CROP);
}

void ETBestShowController::showHelligkeitView()
{
    showEditMode(BESTHOW_TVSET);
}

void ETBestShowController::showFarbtonView()
{
    showEditMode(BESTHOW_HSV);
}

void ETBestShowController::showRedEyeRemovalView()
{
    showEditMode(BESTHOW_REDEYE);
}

void ETBestShowController::showEditMode(BESTHOW_EDITMODE mode)
{
    m_editMode = mode;
    m_baseImage = displayedImage().copy();
    resetSliders();
    emit enableEffectsFrame(false);
    emit enableTVSetFrame(false);
    emit enableHSVFrame(false);
    emit enableAspectFrame(false);
    emit enableRedEyeFrame(false);
    emit enableInfoFrame(false);
    emit enableEffectsFrame(mode == BESTHOW_EFFECTS);
    emit enableTVSetFrame(mode == BESTHOW_TVSET);
    emit enableHSVFrame(mode == BESTHOW_HSV);
    emit enableAspectFrame(mode == BESTHOW_CROP);
    emit enableRedEyeFrame(mode == BESTHOW_REDEYE);
    emit enableInfoFrame(mode == BESTHOW_INFO);
}

void ETBestShowController::resetSliders()
{
    for (ETSlider* slider : {m_widgets.brightnessSlider, m_widgets.contrastSlider, m_widgets.saturationSlider,
                             m_widgets.hueSlider, m_widgets.tintSlider})
        if (slider)
            slider->setValue(0);
}

void ETBestShowController::setCropRatio(int mode)
{
    ETImageLabelCutout* label = m_widgets.imageLabel;
    if (!label)
        return;
    label->setAspectRatioMode(mode);
    label->handlesEnabled = true;
    label->aspectLocked = mode != ETImageLabelCutout::AspectFree;
}

void ETBestShowController::applyFreeRatioWhenChosen()
{
    if (m_widgets.freeCropRadio && m_widgets.freeCropRadio->isChecked())
        setCropRatio(ETImageLabelCutout::AspectFree);
}

void ETBestShowController::reapplyCropRatio()
{
    if (m_widgets.imageLabel)
        m_widgets.imageLabel->resetCutout();
    if (m_widgets.ratio2by3Radio && m_widgets.ratio2by3Radio->isChecked())
        setCropRatio(ETImageLabelCutout::Aspect3by2);
    else if (m_widgets.ratio3by4Radio && m_widgets.ratio3by4Radio->isChecked())
        setCropRatio(ETImageLabelCutout::Aspect4by3);
}

void ETBestShowController::effect3by2()
{
    setCropRatio(ETImageLabelCutout::Aspect3by2);
}

void ETBestShowController::effect4by3()
{
    setCropRatio(ETImageLabelCutout::Aspect4by3);
}

void ETBestShowController::effectNoAspectRatio()
{
    setCropRatio(ETImageLabelCutout::AspectFree);
}

void ETBestShowController::undoCrop()
{
    m_effects->applyEffect(0);
    resetSliders();
}

void ETBestShowController::effectCrop()
{
    // A picture that cannot be shown cannot be edited either.
    if (!hasPictureToEdit())
        return;
    m_effects->applyEffect(14);
    // The cut stays for the effects that follow.
    m_workingImage = ETEditImageManipulator::convertTo32Bit(displayedImage());
    m_pictureChanged = true;
}

// Slider corrections -------------------------------------------------------

void ETBestShowController::doEffectTVSet()
{
    if (!hasPictureToEdit())
        return;
    ETWaitCursor wait;
    const double c = bestShowSliderValue(m_widgets.contrastSlider, 1.0);
    const double b = bestShowSliderValue(m_widgets.brightnessSlider, 1.0);
    const double s = bestShowSliderValue(m_widgets.saturationSlider, 1.0);
    // Contrast moves the values away from or toward 128; the table is not
    // limited, only the final values are.
    int table[256];
    for (int i = 0; i < 256; ++i) {
        if (c < 1.0)
            table[i] = int(std::floor(c * i + (1.0 - c) * 128.0));
        else if (c > 1.0)
            table[i] = i > 127 ? int(std::floor(c * i)) : int(std::floor(i / c));
        else
            table[i] = i;
    }
    QImage result = ETEditImageManipulator::convertTo32Bit(m_baseImage);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            double channel[3] = {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
            if (c != 1.0)
                for (double& value : channel)
                    value = table[int(value)];
            if (b != 1.0)
                for (double& value : channel)
                    value = std::floor(b * value);
            if (s != 1.0) {
                const double largest = std::max({channel[0], channel[1], channel[2]});
                for (double& value : channel)
                    value = std::floor(s * value + (1.0 - s) * largest);
            }
            line[x] = qRgba(bestShowClamp(channel[0]), bestShowClamp(channel[1]), bestShowClamp(channel[2]),
                            qAlpha(pixel));
        }
    }
    m_workingImage = result;
    m_pictureChanged = true;
    emit imageChanged(m_workingImage);
}

void ETBestShowController::doEffectHSV()
{
    if (!hasPictureToEdit())
        return;
    ETWaitCursor wait;
    const double tint = bestShowSliderValue(m_widgets.tintSlider, 0.0) / 100.0;
    const int hue = int(bestShowSliderValue(m_widgets.hueSlider, 0.0));
    QImage result = ETEditImageManipulator::convertTo32Bit(m_baseImage);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            int h = 0;
            int saturation = 0;
            int value = 0;
            QColor(pixel).getHsv(&h, &saturation, &value);
            QColor toned;
            toned.setHsv(hue % 360, saturation, value, 255);
            const auto mix = [tint](int own, int target) { return bestShowClamp(own + (target - own) * tint); };
            line[x] = qRgba(mix(qRed(pixel), toned.red()), mix(qGreen(pixel), toned.green()),
                            mix(qBlue(pixel), toned.blue()), qAlpha(pixel));
        }
    }
    m_workingImage = result;
    m_pictureChanged = true;
    emit imageChanged(m_workingImage);
}

// Red eye ------------------------------------------------------------------

void ETBestShowController::autoRedEyeCorrection() {}

void ETBestShowController::manualRedEyeCorrection() {}

void ETBestShowController::undoRedEyeCorrection()
{
    m_workingImage = m_baseImage;
    emit imageChanged(m_workingImage);
}
