#include "ETPhotoFunController.h"

#include "ETActionContext.h"
#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETAutoLayoutAccess.h"
#include "ETCartIntake.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETController.h"
#include "ETDockWidgetManager.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETHumanReadable.h"
#include "ETImageDiskHandling.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETItemPrintFun.h"
#include "ETItemRegistry.h"
#include "ETLocrAccess.h"
#include "ETLocrServiceData.h"
#include "ETLogger.h"
#include "ETMainWindow.h"
#include "ETMementoArea.h"
#include "ETOrderableItem.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerClipboard.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerDetail.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunControllerLayout.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPreviewControllerAbstract.h"
#include "ETPhotoFunPreviewControllerBook.h"
#include "ETPhotoFunPreviewFactoryBook.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETQuitHandler.h"
#include "ETRequesterController.h"
#include "ETSpellChecker.h"
#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateList.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ETUniqueFileName.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <utility>

namespace {

ETPhotoFunController*& installedForTesting()
{
    static ETPhotoFunController* controller = nullptr;
    return controller;
}

// The one controller, once instance() has made it.
ETPhotoFunController* etPhotoFunControllerMade = nullptr;

// What is built with the controller on its first use; touched on the GUI
// thread only.
std::function<void()>& etPhotoFunControllerFirstUseBuilder()
{
    static std::function<void()> build;
    return build;
}

} // namespace

using namespace ETPhotoFunControllerDetail;

namespace {

const QString AutoLayoutKey = QStringLiteral("editor.autolayout");

bool autoLayoutSetting()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    const bool wasOpen = config->isSettingsOpen();
    config->openSettings();
    const bool on = config->boolValue(AutoLayoutKey, true);
    if (!wasOpen)
        config->closeSettings();
    return on;
}

void storeAutoLayoutSetting(bool on)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->setValue(AutoLayoutKey, on);
    config->closeSettings();
}

// Whether the frame chooser has a frame to offer for the product: the
// registry's frame query as the chooser makes it (frames of any orientation
// and page type, of the current theme, sold for the product).
bool hasFrameTemplates(const ETProductType& type)
{
    return !ETTemplateRegistry::instance()
                ->templates(FrameTemplateCategory, type, true, 0, QString(), FrameAllPageTypes, ETTemplateConfig(-1, -1))
                .isEmpty();
}

// The cart thumbnail, created exclusively in the private work folder.
QString saveCartThumbnail(const QImage& image)
{
    const QDir folder = ETPlatformIndependent::instance()->tempDir();
    const QFileInfo file = ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(folder, QStringLiteral("X.png")));
    QFile out(file.absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !image.save(&out, "PNG"))
        return QString();
    return file.absoluteFilePath();
}

// The cart's own document of a product put into the cart: a copy of the
// document as it is now, so that the cart line keeps its product when the
// editor goes on to another product (and lets go of its document) or the
// user goes on editing. Null when no copy could be made.
ETPhotoFunModel* documentForCart(ETPhotoFunModel* document)
{
    if (!document)
        return nullptr;
    ETItemFotoBookLoaderVersion3_0* loader = ETItemFotoBookLoaderVersion3_0::instance();
    const ETItemFotoBookLoaderVersion3_0::DocumentCopy copy = loader->renderDocumentCopy(document);
    std::unique_ptr<ETPhotoFunModel> own(ETPhotoFunModelFactory::instance()->createEmptyModel(document->productType()));
    if (!own || !loader->loadDocumentCopy(copy, own.get()))
        return nullptr;
    own->setLocrServiceData(document->locrServiceData() ? *document->locrServiceData() : ETLocrServiceData());
    return own.release();
}

} // namespace

ETPhotoFunController* ETPhotoFunController::instance()
{
    if (ETPhotoFunController* installed = installedForTesting())
        return installed;
    static ETPhotoFunController* controller = etPhotoFunControllerMade = new ETPhotoFunController;
    // Taken out before it runs: the build asks for the controller again.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread() == application->thread() && etPhotoFunControllerFirstUseBuilder()) {
        const std::function<void()> build = std::exchange(etPhotoFunControllerFirstUseBuilder(), {});
        build();
    }
    return controller;
}

void ETPhotoFunController::setFirstUseBuilder(std::function<void()> build)
{
    etPhotoFunControllerFirstUseBuilder() = std::move(build);
}

ETPhotoFunController* ETPhotoFunController::instanceIfMade()
{
    if (ETPhotoFunController* installed = installedForTesting())
        return installed;
    return etPhotoFunControllerMade;
}

void ETPhotoFunController::setInstanceForTesting(ETPhotoFunController* controller)
{
    installedForTesting() = controller;
}

int ETPhotoFunController::currentProductKind() const
{
    return m_model ? m_model->productType().productKind() : 0;
}

ETProductType ETPhotoFunController::currentProductType()
{
    return m_model ? m_model->productType() : ETProductType(0);
}

bool ETPhotoFunController::adjustBoxesInEditor()
{
    return ETConfigEditor::instance()->adjustBoxesToPhotosIn(currentProductType().productKind());
}

ETTheme ETPhotoFunController::theme()
{
    return m_model ? m_model->theme() : ETTheme();
}

// ---- Construction and document

ETUndoStack* ETPhotoFunController::undoStack()
{
    return ETUndoManager::instance()->undoStack();
}

ETPhotoFunController::ETPhotoFunController()
    : ETController(OffersAssistant | EditsPages, nullptr, "ETPhotoFunController"),
      m_areaActions(std::make_unique<ETPhotoFunControllerAreaActions>(*this)),
      m_drops(std::make_unique<ETPhotoFunControllerDrops>(*this)),
      m_layout(std::make_unique<ETPhotoFunControllerLayout>(*this)),
      m_clipboard(std::make_unique<ETPhotoFunControllerClipboard>(*this)),
      m_pageCount(new ETPhotoFunControllerPageCount(*this)),
      m_navigation(std::make_unique<ETPhotoFunControllerNavigation>(*this)),
      m_textSettings(std::make_unique<ETPhotoFunControllerTextSettings>()),
      m_commands(new ETPhotoFunControllerCommands(*this))
{
    m_model = ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(EmptyGiftType));
    m_navigation->makeSpreads(m_model->pageListModel());
    ETPhotoFunModelFactory::instance()->connectModel(m_model, this);
    setGridEnabled(ETConfigEditor::instance()->helplinesInEditor());
    connect(ETConfigEditor::instance(), &ETConfigEditor::helpLinesChanged, this,
            &ETPhotoFunController::setGridEnabled);
    m_previewController = ETPhotoFunPreviewControllerBook::instance();
    connect(m_previewController, &ETPhotoFunPreviewControllerAbstract::bundleChanged, this,
            [this](ETFotoBookPageBundle* bundle) { m_navigation->gotoPageBundle(bundle); });
    m_previewController->setModel(m_model);
    buildPreview();
    ETQuitHandler::registerHandler(this);
    connect(this, &ETPhotoFunController::productTypeChanged, this, &ETPhotoFunController::updateWindowTitle);
    connect(this, &ETPhotoFunController::productTypeChanged, this, &ETPhotoFunController::followFrameDock);
    m_checkActionsTimer.setSingleShot(true);
    connect(&m_checkActionsTimer, &QTimer::timeout, this, &ETPhotoFunController::checkActions);
    // Every change of the document is a step of the history: "Rückgängig"
    // and "Wiederholen" follow the history, and a step away from the saved
    // state marks the document changed.
    ETUndoStack* history = ETUndoManager::instance()->undoStack();
    connect(history, &QUndoStack::canUndoChanged, this,
            [](bool on) { ETActionRegistry::instance()->setEnabled(UndoAction, on); });
    connect(history, &QUndoStack::canRedoChanged, this,
            [](bool on) { ETActionRegistry::instance()->setEnabled(RedoAction, on); });
    connect(history, &QUndoStack::indexChanged, this, &ETPhotoFunController::noteHistoryStep);
    // A cleared history starts at the document as it is: saved, opened or
    // new, unless it was changed beside the history.
    connect(history, &ETUndoStack::cleared, this, [this] {
        if (!m_takingInDocument)
            rememberSavedState();
    });
    // Typing into a text stands in the history before the step made next.
    history->setBeforeNewEntry([editor = QPointer<ETPhotoFunController>(this)] {
        if (editor)
            editor->commitTyping();
    });
}

ETPhotoFunController::~ETPhotoFunController()
{
    ETQuitHandler::unregisterHandler(this);
    dropTyping();
    delete m_previewWidget;
    ETPhotoFunModelFactory::instance()->disconnectModel(m_model, this);
    m_navigation->spreadModel()->setPageListModel(nullptr);
    delete m_model;
}

void ETPhotoFunController::dropTyping()
{
    delete m_beforeTyping;
    m_beforeTyping = nullptr;
    m_typedArea.clear();
}

void ETPhotoFunController::buildPreview()
{
    delete m_previewWidget;
    ETPhotoFunPreviewFactoryBook factory;
    m_previewWidget = factory.createWindow();
}

void ETPhotoFunController::setModel(ETPhotoFunModel* model)
{
    if (m_model == model)
        return;
    m_takingInDocument = true;
    ETUndoManager* undo = ETUndoManager::instance();
    // No command may outlive the document its pages and areas belong to.
    undo->clearUndoStack();
    dropTyping();
    ETPhotoFunModelFactory::instance()->disconnectModel(m_model, this);
    m_areaActions->forgetDocument();
    // Views let go of the old document's spread before it goes.
    m_navigation->forgetActiveBundle();
    ETPhotoFunModel* old = m_model;
    m_model = model;
    m_holdsStartDocument = false;
    m_documentFromCart = false;
    m_navigation->spreadModel()->setPageListModel(m_model ? m_model->pageListModel() : nullptr);
    m_previewController->setModel(m_model);
    delete old;
    ETPhotoFunModelFactory::instance()->connectModel(m_model, this);
    ETItemRegistry::instance()->clearImageRefCountInFotoBook();
    if (m_model)
        m_model->countImageReferences();

    emit productTypeChanged(currentProductType());
    initPageAdjustCombobox();
    m_pageCount->updatePageAdjustCombobox();
    // A gift offers its sizes or its variants (the product set was announced
    // while the document was made, before the editor listened).
    if (qobject_cast<ETPhotoFunModelGift*>(m_model))
        setProductSet(ETProductSet(currentProductType()));
    m_pageCount->showProductParameter();
    m_pageCount->showProductVariant();
    if (auto* calendar = qobject_cast<ETPhotoFunModelCalendar*>(m_model)) {
        connect(calendar, &ETPhotoFunModelCalendar::calendarStartMonthChanged, this,
                &ETPhotoFunController::calendarStartMonthChanged);
        connect(calendar, &ETPhotoFunModelCalendar::calendarStartYearChanged, this,
                &ETPhotoFunController::calendarStartYearChanged);
        undo->setCalendarDate(calendar, calendar->startDate());
        // Opening a document is no user change.
        undo->clearUndoStack();
    }
    m_navigation->clearDisplayRotation();
    gotoDoublePage(0);
    buildPreview();

    ETActionRegistry* actions = ETActionRegistry::instance();
    const int kind = currentProductType().productKind();
    actions->setEnabled(EditorAssistantAction, m_model && m_model->assistantAllowed());
    const bool bookOrCalendar = isAutoLayoutProduct();
    actions->setVisible(AutoLayoutAction, bookOrCalendar);
    actions->setVisible(NextLayoutAction, bookOrCalendar);
    actions->setVisible(PageNumberingAction, kind == ProductKindPhotoBook);
    actions->setEnabled(PageNumberingAction, kind == ProductKindPhotoBook);
    if (bookOrCalendar && autoLayoutSetting()) {
        actions->setChecked(AutoLayoutAction, true);
        ETAutoLayoutAccess::instance()->activate(true);
    }
    m_takingInDocument = false;
    rememberSavedState();
    emit documentChanged();
}

void ETPhotoFunController::resetDocument()
{
    if (m_model)
        m_model->reset();
    m_documentFromCart = false;
    m_areaActions->clearSelection();
    ETUndoManager::instance()->clearUndoStack();
    dropTyping();
    // The first spread becomes current again even when it was current before.
    m_navigation->spreadSelection()->clearCurrentIndex();
    gotoDoublePage(0);
}

ETPhotoFunPageListModel* ETPhotoFunController::pageListModel() const
{
    return m_model ? m_model->pageListModel() : nullptr;
}

void ETPhotoFunController::markClean()
{
    undoStack()->setClean();
    rememberSavedState();
}

void ETPhotoFunController::markUnsaved()
{
    if (!m_model || m_holdsStartDocument)
        return;
    m_savedState.forget();
    m_model->setDirty();
    updateWindowTitle();
}

void ETPhotoFunController::rememberSavedState()
{
    // Counted in steps that change the document: one that changed nothing
    // lies between the saved state and the same document.
    noteHistoryPlace();
    if (m_holdsStartDocument)
        m_savedState.forget();
    else
        m_savedState.remember(m_model, m_changingSteps);
}

bool ETPhotoFunController::noteHistoryPlace()
{
    const int index = undoStack()->index();
    const int changingSteps = undoStack()->changingStepsBelow(index);
    // The index stays when a command folds into the last step: a change.
    const bool changed = index == m_historyIndex || changingSteps != m_changingSteps;
    m_historyIndex = index;
    m_changingSteps = changingSteps;
    return changed;
}

void ETPhotoFunController::noteHistoryStep()
{
    const bool changed = noteHistoryPlace();
    if (!m_model || m_holdsStartDocument)
        return;
    // Every change undone (or redone) back to the saved state: the product
    // is as saved, nothing to ask about.
    if (m_model->isDirty() && m_savedState.isBackAt(m_model, m_changingSteps)) {
        m_model->clearDirty();
        updateWindowTitle();
        return;
    }
    // Only over steps that changed nothing (a dialog cancelled inside its
    // step, a step refused): the document is as it was.
    if (undoStack()->isClean() || !changed)
        return;
    const bool wasDirty = m_model->isDirty();
    m_model->setDirty();
    if (!wasDirty && m_model->isDirty())
        updateWindowTitle();
}

void ETPhotoFunController::followModeActivation(ETProgramModeID mode)
{
    if (mode != ProgramModeEditor)
        return;
    // The mode's activation switched every editing action on and put its
    // own title up: the document's state decides again.
    checkActions();
    updateWindowTitle();
}

bool ETPhotoFunController::hasOnlyOnePage()
{
    return currentProductType().hasOnlyOnePage();
}

bool ETPhotoFunController::isSingleSided()
{
    return currentProductType().isSingleSided();
}

int ETPhotoFunController::gridSpacing() const
{
    return m_model ? m_model->gridSpacing() : 0;
}

void ETPhotoFunController::setTheme(const ETTheme& theme)
{
    if (!m_model)
        return;
    m_model->setTheme(theme);
    emit themeChanged(theme);
}

// ---- Leaving, activating, saving

bool ETPhotoFunController::mayLeave(ETProgramModeID next)
{
    // The empty start document (or none) is no product: nothing to check, save or order.
    if (m_holdsStartDocument || !m_model) {
        ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=1").arg(leaveNeedsNoCheck(next) ? -1 : int(next)));
        return true;
    }
    ETRequesterController* requester = ETRequesterController::instance();
    const int kind = currentProductType().productKind();
    if (isCartMode(next) && !confirmOrderable()) {
        ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=0").arg(int(next)));
        return false;
    }
    if (isAutoLayoutProduct())
        storeAutoLayoutSetting(ETActionRegistry::instance()->getAction(AutoLayoutAction)->isChecked());

    const bool noMode = leaveNeedsNoCheck(next);
    const bool saved = m_model && (m_model->fileInfo().exists() || kind == ProductKindGift);
    const bool modified = m_model && m_model->isDirty();
    // A changed gift holds the user's work as a book does: quitting or
    // leaving asks about it the same way, never drops it without a word.
    const bool needsSaving = modified;
    bool addToCartWanted = false;
    bool saveWanted = false;
    bool ok = true;
    if (noMode) {
        // A product taken out of the cart is a line of the cart: the close
        // asks about it with the cart, not as a project of its own.
        if (needsSaving && !m_documentFromCart)
            saveWanted = requester->askSave(&ok);
    } else if (needsSaving) {
        // A product taken out of the cart goes back unless the user unticks it.
        addToCartWanted = isCartMode(next) || m_documentFromCart;
        ok = ETPhotoFunDialogFactory::instance()->endEditingDialog(&addToCartWanted, &saveWanted, modified, saved);
        // Neither saved nor into the cart: the changes would be gone with
        // the editor's reset, so the user says so first (else he stays).
        if (ok && !addToCartWanted && !saveWanted)
            ok = requester->askDropChangedProduct();
    } else if (m_documentFromCart) {
        // Opened from the cart and left unchanged: it goes back as it was,
        // without a question whose "Nein" would throw the cart's line away.
        addToCartWanted = true;
        ETLogger::instance()->log(QStringLiteral("LE: unchanged product back into the cart"));
    } else {
        addToCartWanted = requester->askPutIntoCart(&ok);
    }
    // Put into the cart on the way to another page: the same checks as on
    // the way to the cart (a product back from the cart unchanged was
    // checked when it first went in).
    if (ok && addToCartWanted && !isCartMode(next) && (needsSaving || !m_documentFromCart) && !confirmOrderable()) {
        ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=0").arg(int(next)));
        return false;
    }
    if (ok) {
        // A failed or cancelled save keeps the editor and the document.
        if (saveWanted)
            ok = savePhotoFunProduct();
        if (ok && addToCartWanted)
            ok = addToCart();
        else if (ok && !noMode)
            resetDocument();
    }
    ETDockWidgetManager::instance()->saveDockGeometry();
    ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=%2").arg(noMode ? -1 : int(next)).arg(ok ? 1 : 0));
    return ok;
}

bool ETPhotoFunController::confirmOrderable()
{
    // Pictures that are missing (their frames are marked red) are what the
    // user is told about, not a product "without photos": the order refuses
    // the product until they are back or their frames are emptied.
    if (const QStringList missing = m_model ? m_model->missingPictures() : QStringList(); !missing.isEmpty()) {
        const QString count = missing.size() == 1
            ? tr("Ein Bild des Produkts fehlt, sein Rahmen ist rot markiert.")
            : tr("%1 Bilder des Produkts fehlen, ihre Rahmen sind rot markiert.").arg(missing.size());
        const int answer = ETRequesterController::instance()->messageBox(
            tr("Bilder fehlen"),
            tr("<qt>%1 Solange Bilder fehlen, kann das Produkt nicht bestellt werden: legen Sie die Bilder wieder "
               "an ihren Platz, ersetzen Sie sie oder leeren Sie die Rahmen.<p>Möchten Sie das Produkt trotzdem "
               "in den Warenkorb legen?</qt>")
                .arg(count),
            QMessageBox::Warning, QMessageBox::Yes, QMessageBox::No | QMessageBox::Default);
        if (answer != QMessageBox::Yes) {
            showFirstSpread();
            return false;
        }
        return confirmMonthsWithoutCalendar();
    }
    if (m_model && !ETRequesterController::instance()->askOrderIncompleteProduct(m_model->contentWarning())) {
        showFirstSpread();
        return false;
    }
    return confirmMonthsWithoutCalendar();
}

bool ETPhotoFunController::confirmMonthsWithoutCalendar()
{
    const auto* calendar = qobject_cast<const ETPhotoFunModelCalendar*>(m_model);
    if (!calendar)
        return true;
    const ETPhotoFunPageList months = calendar->monthsWithoutCalendar();
    if (months.isEmpty())
        return true;
    QStringList names;
    for (ETPhotoFunPage* month : months)
        names << calendar->pageListModel()->pageName(month);
    if (ETRequesterController::instance()->askOrderMonthsWithoutCalendar(names))
        return true;
    gotoPage(months.first());
    return false;
}

void ETPhotoFunController::activate()
{
    const ETProductType type = currentProductType();
    QSet<int> docks {FileSelectionDock, ProductPropertiesDock};
    ETDockWidgetManager* manager = ETDockWidgetManager::instance();
    if (type.showLayoutTab() || type.canHaveFading()) {
        docks.insert(LayoutSelectionDock);
        manager->setTabPageEnabled(LayoutTab, type.showLayoutTab());
        manager->setTabPageEnabled(FadingTab, type.canHaveFading());
    }
    const bool background = type.canHaveBackground();
    const bool contents = type.pageCanHaveContent(0) && !theme().isNormal();
    const bool cliparts = type.canHaveClipart();
    if (background || contents || cliparts) {
        docks.insert(BackgroundSelectionDock);
        manager->setTabPageEnabled(BackgroundTab, background);
        manager->setTabPageEnabled(ContentTab, contents);
        manager->setTabPageEnabled(ClipartTab, cliparts);
    }
    m_frameDockShown = wantsFrameDock(type);
    if (m_frameDockShown)
        docks.insert(FrameSelectionDock);
    if (type.minNumOfPages() > 1)
        docks.insert(StoryboardDock);
    manager->setVisibleDocks(docks);
    manager->restoreDockGeometry();
    ETActionRegistry::instance()->updateTexts(EditorAssistantAction);
    ETSpellChecker::instance();
}

bool ETPhotoFunController::wantsFrameDock(const ETProductType& type)
{
    return type.productKind() == ProductKindDecoration && hasFrameTemplates(type);
}

void ETPhotoFunController::followFrameDock(const ETProductType& type)
{
    if (ETActionContext::instance()->currentController() != this)
        return;
    const bool wanted = wantsFrameDock(type);
    if (wanted == m_frameDockShown)
        return;
    m_frameDockShown = wanted;
    ETDockWidgetManager::instance()->setDockVisible(FrameSelectionDock, wanted);
}

void ETPhotoFunController::load() {}

void ETPhotoFunController::save()
{
    m_commands->noteCommand("save");
    savePhotoFunProduct();
}

bool ETPhotoFunController::savePhotoFunProduct()
{
    if (!m_model || m_holdsStartDocument)
        return false;
    if (!m_model->hasUserProjectFile())
        return savePhotoFunProductAs();
    // Opened read-only: the file is write-protected, or another copy of the
    // program has it open (this one then holds no lock of it).
    if (m_model->isFileReadOnly()) {
        const QString path = QDir::toNativeSeparators(m_model->fileInfo().absoluteFilePath());
        QString notWritable;
        if (!ETRequesterController::instance()->isWritable(m_model->fileInfo(), notWritable)) {
            ETRequesterController::instance()->projectFileWriteProtected(path);
            return savePhotoFunProductAs();
        }
        if (!m_model->projectLock()) {
            ETRequesterController::instance()->projectOpenElsewhere(path);
            return savePhotoFunProductAs();
        }
        // Write-protected when it was opened, writable now and held by this
        // copy alone: saved in place.
        m_model->setFileReadOnly(false);
    }
    // The file holds content the document lacks: saved over it, that
    // content would be gone.
    if (m_model->isFileContentLeftOut()) {
        ETRequesterController::instance()->projectFileContentLeftOut(
            QDir::toNativeSeparators(m_model->fileInfo().absoluteFilePath()));
        return savePhotoFunProductAs();
    }
    // The project-file writer's entry is reached through the document.
    if (!m_model->save(m_model->fileInfo(), false)) {
        // A full disk is said as such: the file is neither write-protected
        // nor open elsewhere, and making room is what helps.
        if (m_model->lastSaveLackedRoom()) {
            ETRequesterController::instance()->fotoBookNoRoom(m_model->fileInfo().absolutePath());
            return false;
        }
        ETRequesterController::instance()->warning(
            QString(),
            tr("Das Fotobuch konnte nicht gespeichert werden!<p>Bitte stellen Sie sicher, dass die Datei nicht "
               "schreibgeschützt ist und nicht bereits von einer weiteren Instanz dieses Programms geöffnet "
               "ist.</p>"));
        return false;
    }
    // The history's present step is what the file holds.
    markClean();
    updateWindowTitle();
    return true;
}

bool ETPhotoFunController::savePhotoFunProductAs()
{
    if (!m_model || m_holdsStartDocument)
        return false;
    const bool done = m_model->saveAs();
    if (done)
        markClean();
    updateWindowTitle();
    return done;
}

bool ETPhotoFunController::addToCart()
{
    if (!m_model)
        return false;
    ETTheme theme = m_model->theme();
    if (theme.isExpired()) {
        ETRequesterController::instance()->themeBookExpired(&theme);
        return false;
    }
    const QFileInfo project = ETUniqueFileName::instance()->uniqueFileInfo(
        QFileInfo(QDir(ETImageDiskHandling::instance()->imageFolder()), QStringLiteral("fotobookitem.qpt")));
    if (!m_model->save(project, false))
        return false;
    // The line holds a document of its own: the editor's goes with the next
    // product the editor opens.
    ETPhotoFunModel* document = documentForCart(m_model);
    ETOrderableItem* item = document ? document->createItem() : nullptr;
    auto* photoProduct = qobject_cast<ETItemPrintFun*>(item);
    if (!photoProduct) {
        ETLogger::instance()->log(QStringLiteral("ETPhotoFunController::addToCart: no document for the cart"));
        delete item;
        delete document;
        return false;
    }
    photoProduct->ownModel();
    // The item carries the locr user and the user's special key, never a
    // password: the document holds only the user.
    if (const ETLocrServiceData* locr = m_model->locrServiceData(); locr && !locr->first().isEmpty()) {
        const QString key = ETLocrAccess::instance()->specialApiKey(locr->first());
        if (!key.isEmpty())
            item->setLocrServiceData(ETLocrServiceData(locr->first(), QString(), key));
    }
    QImage thumbnail(CartThumbnailSize, CartThumbnailSize, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::white);
    if (ETFotoBookPageBundle* first = m_model->firstBundle(); first && first->scene())
        first->scene()->renderToImage(&thumbnail, CartThumbnailRenderFlags);
    const QString thumbnailFile = saveCartThumbnail(thumbnail);
    m_cartThumbnail = thumbnailFile;
    // The cart's line shows it beside the product.
    photoProduct->setPictureFile(thumbnailFile);
    const bool added = ETCartIntake::instance()->putIntoCart(item);
    if (added)
        m_documentFromCart = false;
    return added;
}

// ---- Navigation

void ETPhotoFunController::gotoPage(ETPhotoFunPage* page)
{
    m_commands->noteCommand("gotoPage");
    if (page)
        gotoDoublePage(m_navigation->spreadModel()->rowOfPage(page));
}

void ETPhotoFunController::showFirstSpread()
{
    gotoDoublePage(0);
}

ETPhotoFunPageList ETPhotoFunController::visiblePages()
{
    ETFotoBookPageBundle* bundle = activeBundle();
    return bundle ? bundle->pages() : ETPhotoFunPageList();
}

ETPhotoFunPage* ETPhotoFunController::currentPage()
{
    if (ETPhotoFunArea* area = currentArea(); area && area->page())
        return area->page();
    ETFotoBookPageBundle* bundle = activeBundle();
    if (!bundle)
        return nullptr;
    if (ETPhotoFunPage* content = bundle->firstContentPage())
        return content;
    return bundle->firstPage();
}

ETPhotoFunArea* ETPhotoFunController::currentArea()
{
    return selectedAreas().value(0, nullptr);
}

ETPhotoFunAreaList ETPhotoFunController::selectedAreas() const
{
    return m_areaActions->selectedAreas();
}

ETFotoBookPageBundle* ETPhotoFunController::activeBundle() const
{
    return m_navigation->activeBundle();
}

ETPhotoFunDoublePageListModel* ETPhotoFunController::doublePageListModel() const
{
    return m_navigation->spreadModel();
}

QItemSelectionModel* ETPhotoFunController::doublePageSelectionModel() const
{
    return m_navigation->spreadSelection();
}

void ETPhotoFunController::setZoomScrollArea(ETZoomScrollArea* area)
{
    m_navigation->setZoomScrollArea(area);
}

int ETPhotoFunController::countImageAreasOfActivePage()
{
    ETPhotoFunPage* page = currentPage();
    if (!page)
        return 0;
    int count = 0;
    for (ETPhotoFunArea* area : page->areas())
        count += area && area->isImage() ? 1 : 0;
    return count;
}

void ETPhotoFunController::pageChanged(ETPhotoFunPage* page)
{
    m_commands->noteNotification(QStringLiteral("pageChanged"));
    if (activeBundle() && activeBundle()->contains(page))
        toggleActions();
}

void ETPhotoFunController::pageDataChanged(const QModelIndex&, const QModelIndex&)
{
    m_commands->noteNotification(QStringLiteral("pageDataChanged"));
    m_layout->syncLayoutChooser();
    requestCheckActions();
}

void ETPhotoFunController::setSelectedAreas(ETPhotoFunAreaList areas, QRectF)
{
    m_commands->noteCommand("setSelectedAreas");
    m_areaActions->takeSelection(areas);
    toggleActions();
    requestCheckActions();
}

// ---- View

void ETPhotoFunController::showPreview()
{
    m_commands->noteCommand("showPreview");
    Q_ASSERT_X(m_previewController, "ETPhotoFunController::showPreview", "no preview controller inited");
    if (!m_previewController)
        return;
    m_previewController->setModel(m_model);
    m_previewController->show(activeBundle());
}

void ETPhotoFunController::setGridEnabled(bool on)
{
    if (!qobject_cast<QAction*>(sender()))
        ETActionRegistry::instance()->setChecked(GridAction, on);
    m_gridEnabled = on;
    emit gridChanged(on);
    if (ETFotoBookPageBundle* bundle = activeBundle(); bundle && bundle->scene()) {
        bundle->scene()->update();
    }
}

// ---- Page count and numbering

void ETPhotoFunController::numOfPagesChanged(unsigned int count)
{
    m_commands->noteNotification(QStringLiteral("numOfPagesChanged"));
    // The page list has formed its spreads anew: the shown one may be gone,
    // and the spread buttons follow the new count. A document put back as a
    // whole (undo, redo) has no current spread yet: it shows its spread
    // again, and its buttons follow, once it is back.
    m_navigation->followActiveSpread();
    if (m_navigation->currentDoublePageRow() >= 0)
        toggleActions();
    updateWindowTitle();
    emit countPagesChanged(count);
}

// ---- Template panels

void ETPhotoFunController::emitLayoutAndBackgroundPageTypeChanged()
{
    emit layoutAndBackgroundPageTypeChanged(m_layout->pageTypeForPanels());
    m_layout->syncLayoutChooser();
}

// ---- Window title and product settings

void ETPhotoFunController::updateWindowTitle()
{
    if (!m_model || m_holdsStartDocument)
        return;
    // The project file's name; a project without a file of the user's yet
    // shows its product as the start screen names it ("Fotobuch A4").
    QString title = m_model->hasUserProjectFile() ? m_model->fileInfo().fileName() : productName();
    if (m_model->isFileReadOnly())
        title += tr(" (schreibgeschützt)");
    if (ETMainWindow* window = ETMainWindow::instance()) {
        window->setDocumentTitle(title);
        if (m_model->isDirty())
            window->markModified();
    }
}

QString ETPhotoFunController::productName() const
{
    // The name the start screen gives the article; an article it does not
    // offer (a book converted to another binding) is named as the catalogue
    // names the document's product, never by its code.
    const QString code = m_model->productType().name();
    const QString named = ETHumanReadable::instance()->startScreenText(code);
    if (named != code)
        return named;
    const ETProductAbstract* product = m_model->product();
    return product && !product->name().isEmpty() ? product->name() : code;
}

void ETPhotoFunController::showSettingsDialog()
{
    if (m_model)
        m_model->showSettingsDialog();
}

void ETPhotoFunController::startAssistant()
{
    m_commands->noteCommand("startAssistant");
    if (!m_model)
        return;
    const int kind = currentProductType().productKind();
    // The white-label edition has no assistant: a book shows what the
    // automatic layout offers instead.
    if (ETAppearanceConfig::instance()->isWhiteLabelAssistant()) {
        if (kind == ProductKindPhotoBook)
            ETRequesterController::instance()->showFirstStepsDialog();
        return;
    }
    if (kind != ProductKindPhotoBook && !(kind == ProductKindCalendar && m_model->assistantAllowed()))
        return;
    const bool built = ETAutoLayoutAccess::instance()->startAssistant(this);
    emitLayoutAndBackgroundPageTypeChanged();
    if (built && ETAppearanceConfig::instance()->previewOnFinish() && m_previewController)
        showPreview();
}

bool ETPhotoFunController::isAutoLayoutProduct()
{
    const int kind = currentProductType().productKind();
    return kind == ProductKindPhotoBook || kind == ProductKindCalendar;
}
