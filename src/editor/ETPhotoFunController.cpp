#include "ETPhotoFunController.h"

#include "ETActionRegistry.h"
#include "ETAutoLayoutController.h"
#include "ETConfigGeneral.h"
#include "ETDockWidgetManager.h"
#include "ETEditorSelectionFacts.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemRegistry.h"
#include "ETLocrServiceData.h"
#include "ETLogInfo.h"
#include "ETLogger.h"
#include "ETMainWindow.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderableItem.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunPreviewControllerBook.h"
#include "ETPhotoFunPreviewFactoryBook.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETProgramMode.h"
#include "ETRequesterController.h"
#include "ETSaveInBackground.h"
#include "ETSpellChecker.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETTemplateSelectionControllerLayouts.h"
#include "ETUniqueFileName.h"
#include "ETZoomScrollArea.h"
#include "ETColorSelectionButton.h"
#include "ETConfigEditor.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPosition.h"
#include "ETThemeFactory.h"
#include "ETUndoManager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGraphicsItem>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QUndoStack>
#include <QFontInfo>
#include <QGuiApplication>

namespace {

ETPhotoFunController*& installedForTesting()
{
    static ETPhotoFunController* controller = nullptr;
    return controller;
}

} // namespace

namespace {

// The empty document the editor starts with: a gift.
constexpr int EmptyGiftType = 200;
// Product kinds.
constexpr int EditorBookKind = 1;
constexpr int EditorCalendarKind = 2;
constexpr int EditorGiftKind = 4;
constexpr int DecorationKind = 16;
// Action types.
constexpr int UndoAction = 5;
constexpr int RedoAction = 6;
constexpr int RotatePictureCWAction = 9;
constexpr int RotatePictureCCWAction = 10;
constexpr int ShowInFolderAction = 11;
constexpr int FindSimilarAction = 12;
constexpr int NewPictureAction = 26;
constexpr int NewTextAction = 27;
constexpr int ZoomInAction = 31;
constexpr int ZoomOutAction = 32;
constexpr int NextSpreadAction = 33;
constexpr int PreviousSpreadAction = 34;
constexpr int EditorAssistantAction = 41;
constexpr int EditPictureAction = 44;
constexpr int GridAction = 67;
constexpr int AutoLayoutAction = 102;
constexpr int NextLayoutAction = 103;
constexpr int FrameAndShadowAction = 111;
constexpr int FirstSpreadAction = 123;
constexpr int LastSpreadAction = 124;
constexpr int PageNumberingAction = 143;
// Widget roles of the product-property panel.
constexpr int PageCountRole = 8;
constexpr int EditorBindingRole = 9;
// Side panels (dock types) and the tabs the editor switches.
constexpr int FileSelectionDock = 0;
constexpr int StoryboardDock = 1;
constexpr int LayoutSelectionDock = 2;
constexpr int BackgroundSelectionDock = 3;
constexpr int FrameSelectionDock = 4;
constexpr int ProductPropertiesDock = 5;
constexpr int LayoutTab = 0;
constexpr int FadingTab = 1;
constexpr int BackgroundTab = 2;
constexpr int ContentTab = 3;
constexpr int ClipartTab = 4;
// Template kind of frames.
constexpr int FrameTemplateKind = 16;
// Coalescing of action checks (ms).
constexpr int CheckActionsDelay = 100;
// The cart thumbnail.
constexpr int CartThumbnailSize = 60;
constexpr int CartThumbnailRenderFlags = 0x191400;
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

bool hasFrameTemplates(const ETProductType& type)
{
    for (ETTemplate* candidate : ETTemplateRegistry::instance()->templates()) {
        if (candidate && candidate->category() == FrameTemplateKind && candidate->isForProductType(type.id()))
            return true;
    }
    return false;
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

// The item goes into the order of its product (amount 1).
bool putIntoCart(ETOrderableItem* item)
{
    ETProductAbstract* product = item->defaultProduct();
    ETOrder* order = product ? ETOrderGroup::instance()->orderOfItem(product) : nullptr;
    if (!order) {
        ETLogger::instance()->log(QStringLiteral("ETPhotoFunController::addToCart: no order for the item"));
        return false;
    }
    return order->add(new ETOrderItem(item, product, 1));
}

// The layout chooser shows its entry for the number of pictures.
void setLayoutChooserIndex(int pictures)
{
    if (ETTemplateSelectionControllerLayouts* layouts = ETTemplateSelectionControllerLayouts::instance())
        layouts->setIndexTo(pictures);
}

} // namespace

ETPhotoFunController* ETPhotoFunController::instance()
{
    if (ETPhotoFunController* installed = installedForTesting())
        return installed;
    static ETPhotoFunController* controller = new ETPhotoFunController;
    return controller;
}

void ETPhotoFunController::setInstanceForTesting(ETPhotoFunController* controller)
{
    installedForTesting() = controller;
}

void ETPhotoFunController::record(const char* command)
{
    m_received.append(QString::fromLatin1(command));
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
    const ETConfigEditor* config = ETConfigEditor::instance();
    switch (currentProductType().productKind()) {
    case 1:
        return config->adjustBoxesToFotosInEditor();
    case 2:
        return config->adjustBoxesToCalendarInEditor();
    default:
        return config->adjustBoxesToGiftsInEditor();
    }
}

ETTheme ETPhotoFunController::currentTheme() const
{
    return m_model ? m_model->theme() : ETTheme();
}

// ---- Construction and document

ETPhotoFunController::ETPhotoFunController()
    : ETController(OffersAssistant | EditsPages, nullptr, "ETPhotoFunController")
{
    m_model = ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(EmptyGiftType));
    m_spreadModel = new ETPhotoFunDoublePageListModel(m_model->pageListModel(), this);
    m_spreadSelection = new QItemSelectionModel(m_spreadModel, this);
    m_spreadModel->setSelectionModel(m_spreadSelection);
    connect(m_spreadSelection, &QItemSelectionModel::currentChanged, this,
            &ETPhotoFunController::currentPageNumberChanged);
    ETPhotoFunModelFactory::instance()->connectModel(m_model, this);
    setGridEnabled(ETConfigEditor::instance()->helplinesInEditor());
    connect(ETConfigEditor::instance(), &ETConfigEditor::helpLinesChanged, this,
            &ETPhotoFunController::setGridEnabled);
    m_previewController = ETPhotoFunPreviewControllerBook::instance();
    connect(m_previewController, &ETPhotoFunPreviewControllerAbstract::bundleChanged, this,
            &ETPhotoFunController::gotoPageBundle);
    m_previewController->setModel(m_model);
    buildPreview();
    ETQuitHandler::registerHandler(this);
    connect(this, &ETPhotoFunController::productTypeChanged, this, &ETPhotoFunController::updateWindowTitle);
    m_checkActionsTimer.setSingleShot(true);
    connect(&m_checkActionsTimer, &QTimer::timeout, this, &ETPhotoFunController::checkActions);
    m_fontSize = 57;
    m_abkOffIcon = QIcon(ETPlatformIndependent::instance()->resourceDir()
                         + QStringLiteral("/icons/editor/icon_abk_off.png"));
    m_abkOnIcon = QIcon(ETPlatformIndependent::instance()->resourceDir()
                        + QStringLiteral("/icons/editor/icon_abk_on.png"));
}

ETPhotoFunController::~ETPhotoFunController()
{
    ETQuitHandler::unregisterHandler(this);
    delete m_previewWidget;
    ETPhotoFunModelFactory::instance()->disconnectModel(m_model, this);
    m_spreadModel->setPageListModel(nullptr);
    delete m_model;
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
    ETUndoManager* undo = ETUndoManager::instance();
    // No command may outlive the document its pages and areas belong to.
    undo->clearUndoStack();
    ETPhotoFunModelFactory::instance()->disconnectModel(m_model, this);
    m_selectedAreas.clear();
    m_lastSelectionPage = nullptr;
    m_swapSourceArea = nullptr;
    // Views let go of the old document's spread before it goes.
    if (m_activeBundle) {
        m_activeBundle = nullptr;
        emit activePageBundleChanged(nullptr);
    }
    ETPhotoFunModel* old = m_model;
    m_model = model;
    m_holdsStartDocument = false;
    m_spreadModel->setPageListModel(m_model ? m_model->pageListModel() : nullptr);
    m_previewController->setModel(m_model);
    delete old;
    ETPhotoFunModelFactory::instance()->connectModel(m_model, this);
    ETItemRegistry::instance()->clearImageRefCountInFotoBook();
    if (m_model)
        m_model->countImageReferences();

    emit productTypeChanged(currentProductType());
    initPageAdjustCombobox();
    updatePageAdjustCombobox();
    if (m_model && m_parameterBox && !m_model->productParameter().isEmpty()) {
        const int entry = m_parameterBox->findText(m_model->productParameter(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0)
            m_parameterBox->setCurrentIndex(entry);
    }
    if (auto* calendar = qobject_cast<ETPhotoFunModelCalendar*>(m_model)) {
        connect(calendar, &ETPhotoFunModelCalendar::calendarStartMonthChanged, this,
                &ETPhotoFunController::calendarStartMonthChanged);
        connect(calendar, &ETPhotoFunModelCalendar::calendarStartYearChanged, this,
                &ETPhotoFunController::calendarStartYearChanged);
        undo->setCalendarDate(calendar, calendar->startDate());
        // Opening a document is no user change.
        undo->clearUndoStack();
    }
    m_displayRotation = 0;
    gotoDoublePage(0);
    buildPreview();

    ETActionRegistry* actions = ETActionRegistry::instance();
    const int kind = currentProductType().productKind();
    actions->setEnabled(EditorAssistantAction, m_model && m_model->assistantAllowed());
    const bool bookOrCalendar = kind == EditorBookKind || kind == EditorCalendarKind;
    actions->setVisible(AutoLayoutAction, bookOrCalendar);
    actions->setVisible(NextLayoutAction, bookOrCalendar);
    actions->setVisible(PageNumberingAction, kind == EditorBookKind);
    actions->setEnabled(PageNumberingAction, kind == EditorBookKind);
    if (bookOrCalendar && autoLayoutSetting()) {
        actions->setChecked(AutoLayoutAction, true);
        ETAutoLayoutController::instance()->activateAutoLayout(true);
    }
}

void ETPhotoFunController::adoptModel(ETPhotoFunModel* model)
{
    if (!model)
        return;
    model->setProductType(currentProductType(), true);
    model->setTheme(currentTheme());
    model->reset();
    setModel(model);
}

void ETPhotoFunController::resetDocument()
{
    if (m_model)
        m_model->reset();
    m_selectedAreas.clear();
    ETUndoManager::instance()->clearUndoStack();
    // The first spread becomes current again even when it was current before.
    m_spreadSelection->clearCurrentIndex();
    gotoDoublePage(0);
}

ETPhotoFunPageListModel* ETPhotoFunController::pageListModel() const
{
    return m_model ? m_model->pageListModel() : nullptr;
}

// Documents keep no orderable item of their own: each cart entry gets a new
// one (addToCart), which the cart owns.
ETOrderableItem* ETPhotoFunController::orderableItem()
{
    return nullptr;
}

void ETPhotoFunController::resetAfterLoad()
{
    checkActions();
    markClean();
}

void ETPhotoFunController::markClean()
{
    undoStack()->setClean();
}

bool ETPhotoFunController::hasOnlyOnePage()
{
    return currentProductType().hasOnlyOnePage();
}

bool ETPhotoFunController::isSingleSided()
{
    return currentProductType().isSingleSided();
}

bool ETPhotoFunController::showsSpreads()
{
    return !hasOnlyOnePage() && !isSingleSided();
}

int ETPhotoFunController::gridSpacing() const
{
    return m_model ? m_model->gridSpacing() : 0;
}

QString ETPhotoFunController::themeUrl()
{
    const ETTheme theme = currentTheme();
    const QUrl url = theme.contentDownloadUrl(currentProductType());
    return url.isEmpty() ? theme.contentDownloadUrl().toString() : url.toString();
}

int ETPhotoFunController::modelKind() const
{
    return m_model ? m_model->kind() : 0;
}

ETTheme ETPhotoFunController::theme()
{
    return currentTheme();
}

void ETPhotoFunController::setTheme(const ETTheme& theme)
{
    if (!m_model)
        return;
    m_model->setTheme(theme);
    emit themeChanged(theme);
}

bool ETPhotoFunController::hasHorizontalPages()
{
    return !m_model || m_model->horizontalPages();
}

// ---- Leaving, activating, saving

bool ETPhotoFunController::mayLeave(ETProgramMode* next)
{
    // The empty start document (or none) is no product: nothing to check, save or order.
    if (m_holdsStartDocument || !m_model) {
        ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=1").arg(leaveNeedsNoCheck(next) ? -1 : next->id()));
        return true;
    }
    ETRequesterController* requester = ETRequesterController::instance();
    const int kind = currentProductType().productKind();
    if (isCartMode(next) && m_model && !requester->askOrderIncompleteProduct(m_model->contentWarning())) {
        showFirstSpread();
        ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=0").arg(next->id()));
        return false;
    }
    if (kind == EditorBookKind || kind == EditorCalendarKind)
        storeAutoLayoutSetting(ETActionRegistry::instance()->getAction(AutoLayoutAction)->isChecked());

    const bool noMode = leaveNeedsNoCheck(next);
    const bool saved = m_model && (m_model->fileInfo().exists() || kind == EditorGiftKind);
    const bool modified = m_model && m_model->isDirty();
    const bool needsSaving = modified && kind != EditorGiftKind;
    bool addToCartWanted = false;
    bool saveWanted = false;
    bool ok = true;
    if (noMode) {
        if (needsSaving)
            saveWanted = requester->askSave(&ok);
    } else if (needsSaving) {
        addToCartWanted = isCartMode(next);
        ok = ETPhotoFunDialogFactory::instance()->endEditingDialog(&addToCartWanted, &saveWanted, modified, saved);
    } else {
        addToCartWanted = requester->askPutIntoCart(&ok);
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
    ETLogger::instance()->log(QStringLiteral("LE: M=%1 OK=%2").arg(noMode ? -1 : next->id()).arg(ok ? 1 : 0));
    return ok;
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
    const bool contents = type.pageCanHaveContent(0) && !currentTheme().isNormal();
    const bool cliparts = type.canHaveClipart();
    if (background || contents || cliparts) {
        docks.insert(BackgroundSelectionDock);
        manager->setTabPageEnabled(BackgroundTab, background);
        manager->setTabPageEnabled(ContentTab, contents);
        manager->setTabPageEnabled(ClipartTab, cliparts);
    }
    if (type.productKind() == DecorationKind && hasFrameTemplates(type))
        docks.insert(FrameSelectionDock);
    if (type.minNumOfPages() > 1)
        docks.insert(StoryboardDock);
    manager->setVisibleDocks(docks);
    manager->restoreDockGeometry();
    ETActionRegistry::instance()->updateTexts(EditorAssistantAction);
    ETSpellChecker::instance();
}

void ETPhotoFunController::load() {}

void ETPhotoFunController::save()
{
    record("save");
    savePhotoFunProduct();
}

void ETPhotoFunController::saveAs()
{
    record("saveAs");
    savePhotoFunProductAs();
}

bool ETPhotoFunController::savePhotoFunProduct()
{
    if (!m_model || m_holdsStartDocument)
        return false;
    if (!m_model->fileInfo().exists())
        return savePhotoFunProductAs();
    // The project-file writer's entry is reached through the document.
    if (!m_model->save(m_model->fileInfo(), false)) {
        ETRequesterController::instance()->warning(
            QString(),
            tr("Das Fotobuch konnte nicht gespeichert werden!<p>Bitte stellen Sie sicher, dass die Datei nicht "
               "schreibgeschützt ist und nicht bereits von einer weiteren Instanz dieses Programms geöffnet "
               "ist.</p>"));
        return false;
    }
    updateWindowTitle();
    return true;
}

bool ETPhotoFunController::savePhotoFunProductAs()
{
    if (!m_model || m_holdsStartDocument)
        return false;
    const bool done = m_model->saveAs();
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
        QFileInfo(QDir(ETImageDiskHandlingPool::instance()->imageFolder()), QStringLiteral("fotobookitem.qpt")));
    if (!m_model->save(project, false))
        return false;
    ETOrderableItem* item = m_model->createItem();
    if (!item)
        return false;
    if (const ETLocrServiceData* locr = m_model->locrServiceData()) {
        if (!locr->first().isEmpty() && !locr->second().isEmpty())
            item->setLocrServiceData(ETLocrServiceData(locr->first() + QLatin1Char(' ') + locr->second(),
                                                       locr->second(), locr->third()));
    }
    QImage thumbnail(CartThumbnailSize, CartThumbnailSize, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::white);
    if (ETFotoBookPageBundle* first = m_model->firstBundle(); first && first->scene())
        first->scene()->renderToImage(&thumbnail, CartThumbnailRenderFlags);
    const QString thumbnailFile = saveCartThumbnail(thumbnail);
    m_cartThumbnail = thumbnailFile;
    return putIntoCart(item);
}

// ---- Navigation

int ETPhotoFunController::currentDoublePageRow() const
{
    return m_spreadSelection->currentIndex().row();
}

ETPhotoFunDoublePage ETPhotoFunController::currentDoublePage() const
{
    return m_spreadModel->doublePage(currentDoublePageRow());
}

void ETPhotoFunController::gotoDoublePage(int index)
{
    if (index < 0 || index >= m_spreadModel->rowCount())
        return;
    m_spreadSelection->setCurrentIndex(m_spreadModel->index(index),
                                       QItemSelectionModel::Clear | QItemSelectionModel::Select);
    toggleActions();
    ETSaveInBackground::instance()->startIfEnabled();
}

void ETPhotoFunController::gotoDoublePage(const ETPhotoFunDoublePage& spread)
{
    const ETPhotoFunPageList pages = spread.pages();
    if (!pages.isEmpty())
        gotoDoublePage(m_spreadModel->rowOfPage(pages.first()));
}

void ETPhotoFunController::gotoNextDoublePage()
{
    record("gotoNextDoublePage");
    const int row = currentDoublePageRow();
    if (row < m_spreadModel->rowCount() - 1)
        gotoDoublePage(row + 1);
}

void ETPhotoFunController::gotoPreviousDoublePage()
{
    record("gotoPreviousDoublePage");
    const int row = currentDoublePageRow();
    if (row > 0)
        gotoDoublePage(row - 1);
}

void ETPhotoFunController::gotoFirstDoublePage()
{
    record("gotoFirstDoublePage");
    if (currentDoublePageRow() != 0)
        gotoDoublePage(0);
}

void ETPhotoFunController::gotoLastDoublePage()
{
    record("gotoLastDoublePage");
    const int last = m_spreadModel->rowCount() - 1;
    if (currentDoublePageRow() != last)
        gotoDoublePage(last);
}

void ETPhotoFunController::gotoPageBundle(ETFotoBookPageBundle* bundle)
{
    if (bundle && bundle != m_activeBundle && bundle->firstPage())
        gotoDoublePage(m_spreadModel->rowOfPage(bundle->firstPage()));
}

void ETPhotoFunController::gotoArea(const ETPhotoFunArea* area)
{
    if (!area || !area->page() || !pageListModel())
        return;
    ETFotoBookPageBundle* bundle = pageListModel()->bundleOf(area->page());
    if (bundle != m_activeBundle)
        gotoPageBundle(bundle);
}

void ETPhotoFunController::gotoPage(int index)
{
    if (ETPhotoFunPageListModel* pages = pageListModel())
        gotoPage(pages->page(index));
}

void ETPhotoFunController::gotoPage(ETPhotoFunPage* page)
{
    record("gotoPage");
    if (page)
        gotoDoublePage(m_spreadModel->rowOfPage(page));
}

void ETPhotoFunController::showFirstSpread()
{
    gotoDoublePage(0);
}

void ETPhotoFunController::currentPageNumberChanged(const QModelIndex& current, const QModelIndex& previous)
{
    gotoDoublePage(current.row());
    currentDoublePageChanged(current, previous);
}

void ETPhotoFunController::currentDoublePageChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current == previous)
        return;
    if (current.row() < 0) {
        logInfo(QStringLiteral("ETPhotoFunController::currentDoublePageChanged() hat newIndex==-1"));
        return;
    }
    ETLogger::instance()->log(QStringLiteral("PC: %1").arg(current.row()));
    ETPhotoFunPage* first = m_spreadModel->doublePage(current.row()).pages().value(0, nullptr);
    m_activeBundle = first && pageListModel() ? pageListModel()->bundleOf(first) : nullptr;
    emit activePageBundleChanged(m_activeBundle);
    emit displayRotationChanged(shownRotation());
    m_spreadModel->currentRowChanged(current.row(), previous.row());
    emitLayoutAndBackgroundPageTypeChanged();
}

ETPhotoFunPageList ETPhotoFunController::visiblePages()
{
    return m_activeBundle ? m_activeBundle->pages() : ETPhotoFunPageList();
}

ETPhotoFunPage* ETPhotoFunController::currentPage()
{
    if (ETPhotoFunArea* area = currentArea(); area && area->page())
        return area->page();
    if (!m_activeBundle)
        return nullptr;
    if (ETPhotoFunPage* content = m_activeBundle->firstContentPage())
        return content;
    return m_activeBundle->firstPage();
}

ETPhotoFunArea* ETPhotoFunController::currentArea()
{
    return m_selectedAreas.value(0, nullptr);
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
    m_notifications.append(QStringLiteral("pageChanged"));
    if (m_activeBundle && m_activeBundle->contains(page))
        toggleActions();
}

void ETPhotoFunController::pageDataChanged(const QModelIndex&, const QModelIndex&)
{
    m_notifications.append(QStringLiteral("pageDataChanged"));
    syncLayoutChooser();
    requestCheckActions();
}

void ETPhotoFunController::setSelectedAreas(ETPhotoFunAreaList areas, QRectF)
{
    record("setSelectedAreas");
    m_selectedAreas = areas;
    if (!areas.isEmpty())
        m_lastSelectionPage = currentPage();
    toggleActions();
    requestCheckActions();
}

// ---- View

int ETPhotoFunController::shownRotation() const
{
    const ETPhotoFunPage* first = m_activeBundle ? m_activeBundle->firstPage() : nullptr;
    const int index = first && pageListModel() ? pageListModel()->indexOf(const_cast<ETPhotoFunPage*>(first)) : 0;
    return m_model ? m_model->productType().effectiveRotation(index, m_displayRotation) : m_displayRotation;
}

void ETPhotoFunController::setDisplayRotation(int degrees)
{
    m_displayRotation = degrees;
    emit displayRotationChanged(shownRotation());
}

void ETPhotoFunController::rotateDisplayLeft()
{
    record("rotateDisplayLeft");
    setDisplayRotation(m_displayRotation <= 89 ? 270 : m_displayRotation - 90);
}

void ETPhotoFunController::rotateDisplayRight()
{
    record("rotateDisplayRight");
    setDisplayRotation(m_displayRotation > 180 ? 0 : m_displayRotation + 90);
}

void ETPhotoFunController::setEditorZoomFactor(int percent)
{
    ETPhotoFunPage* page = currentPage();
    ETFotoBookPageBundle* bundle = page && pageListModel() ? pageListModel()->bundleOf(page) : nullptr;
    if (!m_selectedAreas.isEmpty() && m_view && bundle) {
        QRect bounds;
        for (ETPhotoFunArea* area : m_selectedAreas)
            bounds |= area->firstBuddyPosition().rect();
        const QSize size = bundle->size();
        if (size.width() > 0 && size.height() > 0)
            m_view->setViewCenter(QPointF((bounds.x() + bounds.width() / 2.0) / size.width(),
                                          (bounds.y() + bounds.height() / 2.0) / size.height()));
    }
    emit editorZoomFactorChanged(percent / 100.0);
    if (m_zoomScrollArea)
        m_zoomScrollArea->setZoomFactor(percent / 100.0);
}

void ETPhotoFunController::showPreview()
{
    record("showPreview");
    Q_ASSERT_X(m_previewController, "ETPhotoFunController::showPreview", "no preview controller inited");
    if (!m_previewController)
        return;
    m_previewController->setModel(m_model);
    m_previewController->show(m_activeBundle);
}

void ETPhotoFunController::setGridEnabled(bool on)
{
    if (!qobject_cast<QAction*>(sender()))
        ETActionRegistry::instance()->setChecked(GridAction, on);
    m_gridEnabled = on;
    emit gridChanged(on);
    if (m_activeBundle && m_activeBundle->scene()) {
        m_activeBundle->scene()->update();
    }
}

// ---- Page count and numbering

void ETPhotoFunController::initPageAdjustCombobox()
{
    m_notifications.append(QStringLiteral("initPageAdjustCombobox"));
    if (!m_model)
        return;
    for (QWidget* widget : group(PageCountRole)) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(box);
            box->clear();
            box->addItems(m_model->pageCountTexts());
            box->setCurrentIndex(-1);
        }
    }
    updatePageAdjustCombobox();
    setComboItems(EditorBindingRole, m_model->bindingTexts(m_model->numberOfNormalPages()),
                  m_model->productType().name());
}

void ETPhotoFunController::updatePageAdjustCombobox()
{
    if (!m_model)
        return;
    const int entry = m_model->stepForPageCount(m_model->numberOfPages(false, false));
    for (QWidget* widget : group(PageCountRole)) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(entry);
        }
    }
}

void ETPhotoFunController::setPagesToComboboxValue(int index)
{
    record("setPagesToComboboxValue");
    if (!m_model)
        return;
    const int wanted = m_model->pageCountForStep(index);
    const int done = ETUndoManager::instance()->changePageCount(m_model, wanted, 0);
    updatePageNumbering();
    if (!done || m_model->numberOfPages(false, false) != wanted)
        emit countPagesChanged(uint(m_model->numberOfPages(false, false)));
}

int ETPhotoFunController::changePageCount(int count, int flags)
{
    if (!m_model)
        return 0;
    const int row = currentDoublePageRow();
    const int before = m_model->numberOfPages(true, true);
    ETUndoManager::instance()->changePageCount(m_model, count, flags);
    const int spreads = m_spreadModel->rowCount();
    gotoDoublePage(row < spreads ? row : spreads - 1);
    updatePageAdjustCombobox();
    updatePageNumbering();
    return m_model->numberOfPages(true, true) - before;
}

void ETPhotoFunController::numOfPagesChanged(unsigned int count)
{
    m_notifications.append(QStringLiteral("numOfPagesChanged"));
    updateWindowTitle();
    emit countPagesChanged(count);
}

void ETPhotoFunController::clearDoublePageAndMoveToEnd()
{
    const ETPhotoFunPageList pages = visiblePages();
    if (pages.isEmpty())
        return;
    const int row = m_spreadModel->rowOfPage(pages.first());
    m_spreadModel->clearDoublePageAndMoveToEnd(row);
    updatePageNumbering();
    gotoDoublePage(row);
}

void ETPhotoFunController::moveEmptyDoublePagesToFront()
{
    const ETPhotoFunPageList pages = visiblePages();
    if (pages.isEmpty())
        return;
    ETUndoManager::instance()->moveEmptyDoublePagesToFront(pages.first());
    updatePageNumbering();
}

void ETPhotoFunController::configurePageNumbering()
{
    record("configurePageNumbering");
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(m_model);
    if (book && ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book))
        updatePageNumbering();
}

void ETPhotoFunController::updatePageNumbering()
{
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(m_model);
    if (!book)
        return;
    const int mode = book->pageNumberPosition;
    const ETPhotoFunPageList pages = book->pageListModel()->pages();
    auto numberAreaOf = [](ETPhotoFunPage* page) -> ETPhotoFunPageNumber* {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* number = qobject_cast<ETPhotoFunPageNumber*>(area))
                return number;
        }
        return nullptr;
    };
    if (mode != 0) {
        for (ETPhotoFunPage* page : pages) {
            const int number = page->numberInBook();
            if (number < book->firstNumberedPage)
                continue;
            const QSize size = page->fullSize();
            const int m = book->pageNumberMargin;
            const int s = book->pageNumberFontSize;
            const int top = mode >= 1 && mode <= 3 ? m : size.height() - m - 2 * s;
            const QRect rect(m, top, size.width() - 2 * m, 2 * s);
            const ETPhotoFunPosition position
                = ETPhotoFunPosition(page, rect, 0, 0).toFirstBuddyCoordinates();
            ETPhotoFunPageNumber* area = numberAreaOf(page);
            if (area) {
                area->setPosition(position);
                page->areaChanged(area);
            } else {
                area = new ETPhotoFunPageNumber(position, 1);
                page->addArea(area, true);
            }
            area->textTemplate = book->pageNumberTemplate;
            area->numberFormat = book->pageNumberFormat;
            area->updateText();
            area->setTextSize(uint(s), true);
            area->setWholeTextBold(book->pageNumberFontFlags[0] != 0);
            area->setWholeTextItalic(book->pageNumberFontFlags[1] != 0);
            area->setWholeTextColor(book->pageNumberColor);
            area->setTextBGColor(book->pageNumberBackground);
            area->setWholeTextFamily(book->pageNumberFont);
            const QPair<int, int> alignments = pageNumberAlignments(mode);
            area->numberAlignment = number % 2 == 0 ? alignments.first : alignments.second;
            area->setWholeTextAlignment(Qt::Alignment(area->numberAlignment));
        }
    }
    for (ETPhotoFunPage* page : pages) {
        ETPhotoFunPageNumber* area = numberAreaOf(page);
        if (!area)
            continue;
        const bool shown = mode != 0 && page->numberInBook() >= book->firstNumberedPage;
        if (QGraphicsItem* item = area->graphicsItem())
            item->setVisible(shown);
    }
}

QPair<int, int> ETPhotoFunController::pageNumberAlignments(int mode)
{
    switch (mode) {
    case 1:
    case 4:
        return {Qt::AlignLeft, Qt::AlignRight};
    case 2:
    case 5:
        return {Qt::AlignCenter, Qt::AlignCenter};
    default:
        return {Qt::AlignRight, Qt::AlignLeft};
    }
}

// ---- Template panels

ETPhotoFunPageType ETPhotoFunController::pageTypeForPanels() const
{
    static const QList<int> kept {64, 8, 256, 512, 1024, 2048, 4096};
    int type = 16;
    const ETPhotoFunDoublePage spread = currentDoublePage();
    if (ETPhotoFunPage* left = spread.left()) {
        const int own = int(left->type());
        type = own == 2 ? 2 : 16;
        if (kept.contains(own))
            type = own;
    }
    if (ETPhotoFunPage* right = spread.right()) {
        const int own = int(right->type());
        if (own == 2 || kept.contains(own))
            type = own;
    }
    return ETPhotoFunPageType(type);
}

void ETPhotoFunController::emitLayoutAndBackgroundPageTypeChanged()
{
    emit layoutAndBackgroundPageTypeChanged(pageTypeForPanels());
    syncLayoutChooser();
}

void ETPhotoFunController::syncLayoutChooser()
{
    if (!m_model || !m_model->horizontalPages() || !pageListModel() || !pageListModel()->isBookLikeProduct())
        return;
    const ETPhotoFunDoublePage spread = currentDoublePage();
    auto pictures = [](ETPhotoFunPage* page) {
        if (!page)
            return -1;
        int count = 0;
        for (ETPhotoFunArea* area : page->areasOnPage(6))
            count += area->isImage() ? 1 : 0;
        return count;
    };
    setLayoutChooserIndex(qMax(pictures(spread.left()), pictures(spread.right())));
}

// ---- Window title and product settings

void ETPhotoFunController::updateWindowTitle()
{
    if (!m_model)
        return;
    QString title;
    if (m_model->fileInfo().exists())
        title = m_model->fileInfo().fileName();
    if (ETMainWindow* window = ETMainWindow::instance())
        window->setDocumentTitle(title);
}

void ETPhotoFunController::changeProductParameter(const QString& parameter)
{
    record("changeProductParameter");
    if (!m_model)
        return;
    m_model->setProductParameter(parameter);
    updateWindowTitle();
    emit productParameterChanged();
}

void ETPhotoFunController::setProductSet(const ETProductSet&)
{
    m_notifications.append(QStringLiteral("setProductSet"));
}

void ETPhotoFunController::setStartYear(int year)
{
    record("setStartYear");
    if (!m_model)
        return;
    const QDate start = m_model->startDate();
    ETUndoManager::instance()->setCalendarDate(m_model, QDate(year, start.month(), start.day()));
}

void ETPhotoFunController::setStartMonth(int month)
{
    record("setStartMonth");
    if (!m_model)
        return;
    const QDate start = m_model->startDate();
    ETUndoManager::instance()->setCalendarDate(m_model, QDate(start.year(), month, start.day()));
}

void ETPhotoFunController::setBindingType(const QString& binding)
{
    record("setBindingType");
    if (!m_model)
        return;
    const int entry = m_model->bindingTexts(m_model->numberOfNormalPages()).indexOf(binding);
    const bool done = entry >= 0 && m_model->convertTo(entry);
    // A binding change cannot be undone.
    ETUndoManager::instance()->clearUndoStack();
    if (!done)
        setComboText(EditorBindingRole, m_model->productType().name());
    emitLayoutAndBackgroundPageTypeChanged();
}

void ETPhotoFunController::showSettingsDialog()
{
    if (m_model)
        m_model->showSettingsDialog();
}

void ETPhotoFunController::startAssistant()
{
    record("startAssistant");
}

// ---- Undo

void ETPhotoFunController::undo()
{
    record("undo");
    ETUndoManager* manager = ETUndoManager::instance();
    logInfo(QStringLiteral("ETPhotoFunController::undo() commands on stack=%1").arg(undoStack()->count()));
    undoStack()->undo();
    ETActionRegistry::instance()->setEnabled(UndoAction, manager->canUndo());
    ETActionRegistry::instance()->setEnabled(RedoAction, manager->canRedo());
    toggleActions();
    setLayoutChooserIndex(4);
}

void ETPhotoFunController::redo()
{
    record("redo");
    ETUndoManager* manager = ETUndoManager::instance();
    undoStack()->redo();
    ETActionRegistry::instance()->setEnabled(UndoAction, manager->canUndo());
    ETActionRegistry::instance()->setEnabled(RedoAction, manager->canRedo());
    toggleActions();
}

// ---- Action state

void ETPhotoFunController::requestCheckActions()
{
    std::lock_guard<QRecursiveMutex> lock(m_checkActionsMutex);
    if (!m_checkActionsTimer.isActive())
        m_checkActionsTimer.start(CheckActionsDelay);
}

void ETPhotoFunController::checkActions()
{
    std::lock_guard<QRecursiveMutex> lock(m_checkActionsMutex);
    ++m_checkActionsRuns;
    ETActionRegistry* actions = ETActionRegistry::instance();
    ETPhotoFunArea* area = currentArea();
    if (area && area->page())
        setQuality(area->page()->qualityLevel(area->resolution()));

    auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
    const bool pictureAtHand = area && area->hasImage();
    const bool zoomIn = picture ? picture->canZoomIn() : true;
    const bool zoomOut = picture ? picture->canZoomOut() : true;
    const bool editable = picture && picture->hasImage() && (picture->flags() == 0 || picture->flags() == 4);
    actions->setEnabled(EditPictureAction, pictureAtHand && editable);
    actions->setEnabled(ShowInFolderAction, pictureAtHand);
    actions->setEnabled(FindSimilarAction, pictureAtHand);
    actions->setEnabled(ZoomInAction, pictureAtHand && zoomIn);
    actions->setEnabled(ZoomOutAction, pictureAtHand && zoomOut);
    actions->setEnabled(FrameAndShadowAction, pictureAtHand && area->isResizable());
    for (int type = 78; type <= 89; ++type)
        actions->setEnabled(type, pictureAtHand);
    actions->setEnabled(RotatePictureCWAction, pictureAtHand);
    actions->setEnabled(RotatePictureCCWAction, pictureAtHand);

    const bool freeText = qobject_cast<ETPhotoFunText*>(area) != nullptr;
    for (int type : {17, 18, 19, 13, 14, 15, 16, 140, 143})
        actions->setEnabled(type, freeText);
    actions->setEnabled(PageNumberingAction, true);

    for (int type : {70, 71, 142, 102, 103, 40})
        actions->setEnabled(type, area != nullptr);

    actions->setEnabled(UndoAction, ETUndoManager::instance()->canUndo());
    actions->setEnabled(RedoAction, ETUndoManager::instance()->canRedo());
}

void ETPhotoFunController::toggleActions()
{
    ETActionRegistry* actions = ETActionRegistry::instance();
    if (!visiblePages().isEmpty())
        actions->updateEditorActions(selectionFacts());
    const int row = currentDoublePageRow();
    const int last = m_spreadModel->rowCount() - 1;
    actions->setEnabled(FirstSpreadAction, row > 0);
    actions->setEnabled(PreviousSpreadAction, row > 0);
    actions->setEnabled(LastSpreadAction, row < last);
    actions->setEnabled(NextSpreadAction, row < last);
    if (m_activeBundle) {
        actions->setEnabled(NewPictureAction, m_activeBundle->firstPageAllowing(2) != nullptr);
        actions->setEnabled(NewTextAction, m_activeBundle->firstPageAllowing(4) != nullptr);
    }
    if (qobject_cast<ETPhotoFunModelGift*>(m_model) && pageListModel()->count() == 1
        && pageListModel()->page(0)->areasOnPage(6).size() == 1) {
        actions->setEnabled(70, false);
        actions->setEnabled(71, false);
    }
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : m_selectedAreas) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            texts.append(text);
    }
    const QPair<int, int> range = ETPhotoFunText::combinedTextSizeRange(texts);
    emit fontSizeRangeChanged(range.first, range.second);
    if (m_fontSize >= range.first && m_fontSize <= range.second)
        emit fontSizeChanged(shownFontSize(m_fontSize));
}

ETEditorSelectionFacts ETPhotoFunController::selectionFacts() const
{
    ETEditorSelectionFacts facts;
    facts.selectedCount = int(m_selectedAreas.size());
    if (facts.selectedCount == 1) {
        const uint type = m_selectedAreas.first()->areaType();
        facts.singleKind = type == 2 || type == 4 || type == 8 || type == 32 || type == 256 ? int(type)
                                                                                             : ETEditorSelectionFacts::OtherArea;
    }
    facts.allImageAreas = facts.selectedCount > 0;
    facts.allowCut = facts.selectedCount > 0;
    facts.mayDelete = facts.selectedCount > 0;
    for (ETPhotoFunArea* area : m_selectedAreas) {
        facts.allImageAreas = facts.allImageAreas && area->isImage();
        facts.allowCut = facts.allowCut && area->allows(4);
        facts.mayDelete = facts.mayDelete && area->allows(4);
        facts.picturesMayTurn = facts.picturesMayTurn || area->hasImage();
        facts.framesMayTurn = facts.selectedCount > 0 && area->allows(2);
    }
    const ETProductType type = m_model ? m_model->productType() : ETProductType();
    facts.grayscaleProduct = type.isGrayscale();
    facts.singleSidedProduct = type.isSingleSided();
    facts.canUndo = ETUndoManager::instance()->canUndo();
    facts.canRedo = ETUndoManager::instance()->canRedo();
    return facts;
}

void ETPhotoFunController::setTheme(const QString& themeName)
{
    if (m_model)
        m_model->changeTheme(ETThemeFactory::instance()->themeById(themeName));
}

void ETPhotoFunController::refreshAfterLoad() {}

void ETPhotoFunController::quitHook()
{
    record("quitHook");
}

void ETPhotoFunController::selectAllAreas()
{
    record("selectAllAreas");
}

void ETPhotoFunController::showContextMenu(QWidget*)
{
    record("showContextMenu");
}

bool ETPhotoFunController::areasAllow(ETPhotoFunAreaList areas, int operation)
{
    for (ETPhotoFunArea* area : areas) {
        if (!area || !area->allows(operation))
            return false;
    }
    return true;
}

void ETPhotoFunController::setAreaCenters(ETPhotoFunAreaList areas, QList<QPoint> centres)
{
    ETUndoManager::instance()->setCenters(areas, centres);
}

void ETPhotoFunController::setAreaCentersAndRotations(ETPhotoFunAreaList areas, QList<QPoint> centres,
                                                      QList<int> rotations)
{
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::setAreaPositions(ETPhotoFunAreaList areas, QList<ETPhotoFunPosition> positions)
{
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunController::zoomIn(ETPhotoFunAreaList areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 + amount);
}

void ETPhotoFunController::zoomOut(ETPhotoFunAreaList areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 - amount);
}

void ETPhotoFunController::checkAreaNearEdge(ETPhotoFunArea*) {}

bool ETPhotoFunController::canDropOnArea(ETPhotoFunArea*, const QMimeData*)
{
    return false;
}

void ETPhotoFunController::dropImagesOnArea(ETPhotoFunArea*, ETImageList) {}

void ETPhotoFunController::setFading(ETPhotoFunArea*, ETDecorationFading*) {}

void ETPhotoFunController::moveContent(ETPhotoFunArea*, QPoint) {}

void ETPhotoFunController::swapImages(ETPhotoFunImageAbstract*, ETPhotoFunImageAbstract*)
{
    m_swapSourceArea = nullptr;
}

bool ETPhotoFunController::canDropOnPage(const ETPhotoFunPosition&, const QMimeData*)
{
    return false;
}

void ETPhotoFunController::dropTemplatesOnPage(const ETPhotoFunPosition&, const ETTemplateList&) {}

void ETPhotoFunController::dropClipartOnPage(const ETPhotoFunPosition&, ETDecorationClipart*) {}

void ETPhotoFunController::handleImageListDropEventOnPage(ETPhotoFunPosition, ETImageList) {}

bool ETPhotoFunController::handleImageListDropEventOnDoublePage(const ETPhotoFunDoublePage&, ETImageList)
{
    return false;
}

void ETPhotoFunController::rotateCW()
{
    record("rotateCW");
}

void ETPhotoFunController::rotateCCW()
{
    record("rotateCCW");
}

void ETPhotoFunController::hardRotateCW()
{
    record("hardRotateCW");
}

void ETPhotoFunController::hardRotateCCW()
{
    record("hardRotateCCW");
}

void ETPhotoFunController::findOnLeftHandSide()
{
    record("findOnLeftHandSide");
}

void ETPhotoFunController::findSimilarImages()
{
    record("findSimilarImages");
}

void ETPhotoFunController::setTextAlignLeft()
{
    record("setTextAlignLeft");
}

void ETPhotoFunController::setTextAlignRight()
{
    record("setTextAlignRight");
}

void ETPhotoFunController::setTextAlignBlock()
{
    record("setTextAlignBlock");
}

void ETPhotoFunController::setTextAlignCentered()
{
    record("setTextAlignCentered");
}

void ETPhotoFunController::alignAreasLeft()
{
    record("alignAreasLeft");
}

void ETPhotoFunController::alignAreasRight()
{
    record("alignAreasRight");
}

void ETPhotoFunController::alignAreasTop()
{
    record("alignAreasTop");
}

void ETPhotoFunController::alignAreasBottom()
{
    record("alignAreasBottom");
}

void ETPhotoFunController::newImageArea()
{
    record("newImageArea");
}

void ETPhotoFunController::newTextArea()
{
    record("newTextArea");
}

void ETPhotoFunController::clearOrDeleteAreas()
{
    record("clearOrDeleteAreas");
}

void ETPhotoFunController::zoomIn()
{
    record("zoomIn");
}

void ETPhotoFunController::zoomOut()
{
    record("zoomOut");
}

void ETPhotoFunController::downloadMoreCliparts()
{
    record("downloadMoreCliparts");
}

void ETPhotoFunController::downloadMoreFadings()
{
    record("downloadMoreFadings");
}

void ETPhotoFunController::saveLayout()
{
    record("saveLayout");
}

void ETPhotoFunController::editContent()
{
    record("editContent");
}

void ETPhotoFunController::removeBackgroundTemplateOnVisiblePages()
{
    record("removeBackgroundTemplateOnVisiblePages");
}

void ETPhotoFunController::removeThemeFullPageContentOnVisiblePages()
{
    record("removeThemeFullPageContentOnVisiblePages");
}

void ETPhotoFunController::moveAreaToBack()
{
    record("moveAreaToBack");
}

void ETPhotoFunController::moveAreaToFront()
{
    record("moveAreaToFront");
}

void ETPhotoFunController::searchImage()
{
    record("searchImage");
}

void ETPhotoFunController::triggerAutoLayout()
{
    record("triggerAutoLayout");
}

void ETPhotoFunController::writeCurrentSceneToPdf()
{
    record("writeCurrentSceneToPdf");
}

void ETPhotoFunController::editBorder()
{
    record("editBorder");
}

void ETPhotoFunController::printLayoutOnActivePage()
{
    record("printLayoutOnActivePage");
}

void ETPhotoFunController::moveAreaUp()
{
    record("moveAreaUp");
}

void ETPhotoFunController::moveAreaDown()
{
    record("moveAreaDown");
}

void ETPhotoFunController::moveAreaLeft()
{
    record("moveAreaLeft");
}

void ETPhotoFunController::moveAreaRight()
{
    record("moveAreaRight");
}

void ETPhotoFunController::alignAreaRotation()
{
    record("alignAreaRotation");
}

void ETPhotoFunController::matchAreaSizes()
{
    record("matchAreaSizes");
}

void ETPhotoFunController::adjustTextboxMargin()
{
    record("adjustTextboxMargin");
}

void ETPhotoFunController::framePositioningDialog()
{
    record("framePositioningDialog");
}

void ETPhotoFunController::snapToGrid()
{
    record("snapToGrid");
}

void ETPhotoFunController::snapToGridLeft()
{
    record("snapToGridLeft");
}

void ETPhotoFunController::snapToGridRight()
{
    record("snapToGridRight");
}

void ETPhotoFunController::snapToGridTop()
{
    record("snapToGridTop");
}

void ETPhotoFunController::snapToGridBottom()
{
    record("snapToGridBottom");
}

void ETPhotoFunController::currentImage2BackgroundLeft()
{
    record("currentImage2BackgroundLeft");
}

void ETPhotoFunController::currentImage2BackgroundRight()
{
    record("currentImage2BackgroundRight");
}

void ETPhotoFunController::currentImage2BackgroundBoth()
{
    record("currentImage2BackgroundBoth");
}

void ETPhotoFunController::textColorButtonTriggered()
{
    record("textColorButtonTriggered");
}

void ETPhotoFunController::textColorButtonTriggered(QColor*)
{
    record("textColorButtonTriggered(QColor*)");
}

void ETPhotoFunController::textBGColorButtonTriggered()
{
    record("textBGColorButtonTriggered");
}

void ETPhotoFunController::textBGColorButtonTriggered(QColor*)
{
    record("textBGColorButtonTriggered(QColor*)");
}

void ETPhotoFunController::textboxColorButtonTriggered()
{
    record("textboxColorButtonTriggered");
}

void ETPhotoFunController::textboxColorButtonTriggered(QColor*)
{
    record("textboxColorButtonTriggered(QColor*)");
}

void ETPhotoFunController::toggleTextBold(bool on)
{
    m_received.append(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::toggleTextItalics(bool on)
{
    m_received.append(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::toggleTextUnderlined(bool on)
{
    m_received.append(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::setABKOnAreas(bool on)
{
    m_received.append(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::setProductParameterBox(QComboBox* box)
{
    m_parameterBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunController::changeProductParameter);
}

void ETPhotoFunController::setProductVariantBox(QComboBox* box)
{
    m_variantBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunController::changeProductVariant);
}

void ETPhotoFunController::changeProductVariant(const QString&)
{
    record("changeProductVariant");
}

QString ETPhotoFunController::fontFamily() const
{
    if (m_fontFamily.isEmpty())
        return QFontInfo(QGuiApplication::font()).family();
    return m_fontFamily;
}

QColor ETPhotoFunController::currentTextColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107));
    return button ? button->currentColor() : QColor(Qt::black);
}

QColor ETPhotoFunController::currentTextboxColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(132));
    return button ? button->currentColor() : QColor();
}

QTextBlockFormat ETPhotoFunController::currentBlockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignLeft);
    return format;
}

void ETPhotoFunController::updateTextControls(QFont, Qt::Alignment, QColor)
{
    record("updateTextControls");
}

QString ETPhotoFunController::cleanPastedHtml(QString html)
{
    return html;
}

