#include "ETPhotoFunController.h"

#include "ETActionRegistry.h"
#include "ETAutoCollageGenerator.h"
#include "ETAutoLayoutController.h"
#include "ETConfigGeneral.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETFactoryDialogOnlineServices.h"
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
#include "ETPhotoFunPageModification.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunPreviewControllerBook.h"
#include "ETPhotoFunPreviewFactoryBook.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETProgramMode.h"
#include "ETRequesterController.h"
#include "ETSaveInBackground.h"
#include "ETSpellChecker.h"
#include "ETShadowConfig.h"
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
#include "ETUserTemplateHandler.h"
#include "ETFontTester.h"
#include "ETAbstractDecoration.h"
#include "ETAppearanceConfig.h"
#include "ETDecorationClipart.h"
#include "ETDecorationFading.h"
#include "ETDecorationRegistry.h"
#include "ETFilterController.h"
#include "ETFramePositionDialog.h"
#include "ETGraphicsItemText.h"
#include "ETImage.h"
#include "ETLeftSideController.h"
#include "ETMacroListOfCommands.h"
#include "ETPhotoFunImage.h"
#include "ETProgressDialogController.h"
#include "ETRequesterAnswerSource.h"
#include "ETTemplateList.h"
#include "ETUndoStack.h"
#include <QClipboard>
#include <QLayout>
#include <QCursor>
#include <QDebug>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTransform>
#include <algorithm>
#include <memory>
#include <QRegularExpression>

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

void ETPhotoFunController::followActiveSpread()
{
    const int row = currentDoublePageRow();
    if (row < 0)
        return;
    ETPhotoFunPage* first = m_spreadModel->doublePage(row).pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && pageListModel() ? pageListModel()->bundleOf(first) : nullptr;
    if (bundle == m_activeBundle)
        return;
    m_activeBundle = bundle;
    emit activePageBundleChanged(m_activeBundle);
    m_spreadModel->currentRowChanged(row, row);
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
    // The page list has formed its spreads anew: the shown one may be gone.
    followActiveSpread();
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
    std::lock_guard<std::recursive_mutex> lock(m_checkActionsMutex);
    if (!m_checkActionsTimer.isActive())
        m_checkActionsTimer.start(CheckActionsDelay);
}

void ETPhotoFunController::checkActions()
{
    std::lock_guard<std::recursive_mutex> lock(m_checkActionsMutex);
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

bool ETPhotoFunController::handleImageListDropEventOnDoublePage(const ETPhotoFunDoublePage& spread, ETImageList images)
{
    ETPhotoFunPage* first = spread.pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && pageListModel() ? pageListModel()->bundleOf(first) : nullptr;
    ETOrderableItemList items;
    for (ETImage* picture : images)
        items.append(picture);
    handleImageListDropEventOnDoublePage(bundle, items);
    return false;
}

void ETPhotoFunController::rotateCW()
{
    record("rotateCW");
    rotateSelection(90);
}

void ETPhotoFunController::rotateCCW()
{
    record("rotateCCW");
    rotateSelection(270);
}

void ETPhotoFunController::rotateSelection(int degrees)
{
    // Several areas turn together about their common centre.
    if (selectedAreas().size() > 1)
        rotateAreasByDegrees(degrees);
    else
        rotateSingleArea(degrees);
}

void ETPhotoFunController::hardRotateCW()
{
    record("hardRotateCW");
    if (!selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCW(selectedAreas());
}

void ETPhotoFunController::hardRotateCCW()
{
    record("hardRotateCCW");
    if (!selectedAreas().isEmpty())
        ETUndoManager::instance()->rotateContentCCW(selectedAreas());
}

void ETPhotoFunController::findOnLeftHandSide()
{
    record("findOnLeftHandSide");
    findOnLeftHandSide(currentArea());
}

void ETPhotoFunController::findSimilarImages()
{
    record("findSimilarImages");
    findSimilarImages(currentArea());
}

void ETPhotoFunController::setTextAlignLeft()
{
    record("setTextAlignLeft");
    setTextAlign(Qt::AlignLeft);
}

void ETPhotoFunController::setTextAlignRight()
{
    record("setTextAlignRight");
    setTextAlign(Qt::AlignRight);
}

void ETPhotoFunController::setTextAlignBlock()
{
    record("setTextAlignBlock");
    setTextAlign(Qt::AlignJustify);
}

void ETPhotoFunController::setTextAlignCentered()
{
    record("setTextAlignCentered");
    setTextAlign(Qt::AlignHCenter);
}

void ETPhotoFunController::alignAreasLeft()
{
    record("alignAreasLeft");
    alignSelectedAreas(Qt::AlignLeft);
}

void ETPhotoFunController::alignAreasRight()
{
    record("alignAreasRight");
    alignSelectedAreas(Qt::AlignRight);
}

void ETPhotoFunController::alignAreasTop()
{
    record("alignAreasTop");
    alignSelectedAreas(Qt::AlignTop);
}

void ETPhotoFunController::alignAreasBottom()
{
    record("alignAreasBottom");
    alignSelectedAreas(Qt::AlignBottom);
}

void ETPhotoFunController::newImageArea()
{
    record("newImageArea");
    createArea(IMAGEAREA, QString());
}

void ETPhotoFunController::newTextArea()
{
    record("newTextArea");
    createArea(TEXTAREA, QString());
}

void ETPhotoFunController::clearOrDeleteAreas()
{
    record("clearOrDeleteAreas");
    clearOrDeleteAreas(selectedAreas());
}

void ETPhotoFunController::zoomIn()
{
    record("zoomIn");
    zoomIn(0.05);
}

void ETPhotoFunController::zoomOut()
{
    record("zoomOut");
    zoomOut(0.05);
}

void ETPhotoFunController::downloadMoreCliparts()
{
    record("downloadMoreCliparts");
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::downloadMoreCliparts()");
    emit addOnDownloadRequested(2);
}

void ETPhotoFunController::downloadMoreFadings()
{
    record("downloadMoreFadings");
    emit addOnDownloadRequested(3);
}

void ETPhotoFunController::saveLayout()
{
    record("saveLayout");
    saveLayout(nullptr);
}

void ETPhotoFunController::editContent()
{
    record("editContent");
    editContent(currentArea());
}

void ETPhotoFunController::removeBackgroundTemplateOnVisiblePages()
{
    record("removeBackgroundTemplateOnVisiblePages");
    QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>> pairs;
    const ETProductType type = currentProductType();
    const QString theme = currentTheme().id();
    for (ETPhotoFunPage* page : visiblePages()) {
        for (ETTemplate* templ : type.defaultTemplates(theme, page->type(), page->alignment(), 1)) {
            if (templ && templ->category() == 2)
                pairs.append({page, {templ}});
        }
    }
    if (!pairs.isEmpty())
        ETUndoManager::instance()->setTemplatesOnPages(pairs, 0, 0);
}

void ETPhotoFunController::removeThemeFullPageContentOnVisiblePages()
{
    record("removeThemeFullPageContentOnVisiblePages");
    for (ETPhotoFunPage* page : visiblePages())
        ETUndoManager::instance()->removeContent(page, 500);
}

void ETPhotoFunController::moveAreaToBack()
{
    record("moveAreaToBack");
    if (currentArea())
        pushDown();
}

void ETPhotoFunController::moveAreaToFront()
{
    record("moveAreaToFront");
    if (currentArea())
        pullUp();
}

void ETPhotoFunController::searchImage()
{
    record("searchImage");
    // The storyboard gets out of the way of the search window.
    if (ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Storyboard)) {
        dock->resize(800, 105);
        if (QWidget* widget = dock->widget()) {
            widget->resize(800, 105);
            if (widget->layout())
                widget->layout()->update();
        }
    }
    if (ETMainWindow* window = ETMainWindow::instance(); window && window->layout())
        window->layout()->update();
    // The search starts from the first picture shown on the spread, if any.
    ETImage* picture = nullptr;
    if (ETFotoBookPageBundle* bundle = activeBundle()) {
        if (ETPhotoFunArea* area = bundle->areas(ABSTRACTIMAGEAREA, 2).value(0, nullptr))
            picture = area->image();
    }
    ETFactoryDialogOnlineServices::showSearchDialog(picture, nullptr);
}

namespace {
ETPhotoFunPage* pageHoldingArea(ETPhotoFunArea* area);
} // namespace

void ETPhotoFunController::triggerAutoLayout()
{
    record("triggerAutoLayout");
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : selectedAreas()) {
        ETPhotoFunPage* page = pageHoldingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
    }
    if (pages.isEmpty())
        pages = visiblePages();
    if (pages.isEmpty())
        return;
    ETAutoLayoutController::instance()->fire(pages);
    // The pictures of the new layout become the selection.
    ETPhotoFunAreaList pictures;
    if (pages.size() == 1) {
        pictures = pages.first()->areas().filterByType(IMAGEAREA);
    } else if (ETFotoBookPageBundle* bundle = activeBundle()) {
        pictures = bundle->areas(IMAGEAREA, 3);
    }
    selectAreas(pictures, false);
}

void ETPhotoFunController::writeCurrentSceneToPdf()
{
    record("writeCurrentSceneToPdf");
    ETFotoBookPageBundle* bundle = activeBundle();
    if (!bundle || !bundle->scene())
        return;
    // Debugging output goes to the private work folder, never to a fixed drive.
    int number = 1;
    for (ETPhotoFunPage* page : bundle->pages()) {
        const QString file =
            ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("test%1.pdf").arg(number++));
        bundle->scene()->renderPageAsPDF(QFileInfo(file), page, 0x623000);
        qDebug().noquote() << QStringLiteral("ETPhotoFunController::writeCurrentSceneToPdf() ") + file;
    }
}

void ETPhotoFunController::editBorder()
{
    record("editBorder");
    ETPhotoFunArea* area = currentArea();
    if (!area)
        return;
    int width = area->borderWidth();
    QColor colour = area->borderColor();
    ETShadowConfig shadow = area->shadow();
    int scope = 0;
    if (!ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, area->image(), &scope))
        return;
    ETPhotoFunAreaList areas;
    if (scope == 1) {
        for (ETPhotoFunPage* page : visiblePages())
            areas += page->areas().filterByType(0x1FF);
    } else if (scope == 2 && pageListModel()) {
        for (int i = 0; i < pageListModel()->count(); ++i)
            areas += pageListModel()->page(i)->areas().filterByType(0x1FF);
    } else {
        areas = {area};
    }
    // Areas that keep their frames and take no shadow are left alone.
    areas.removeIf([](ETPhotoFunArea* candidate) { return !candidate->isResizable() && !candidate->canHaveShadow(); });
    ETUndoManager::instance()->setBorderAndShadow(areas, width, colour, shadow);
}

void ETPhotoFunController::printLayoutOnActivePage()
{
    record("printLayoutOnActivePage");
    ETPhotoFunPage* page = nullptr;
    if (ETPhotoFunArea* area = currentArea())
        page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = currentPage();
    if (!page)
        return;
    ETRequesterController::instance()->showText(tr("Layout"), layoutText(page));
}

void ETPhotoFunController::moveAreaUp()
{
    record("moveAreaUp");
    moveSelectedAreasBy(QPoint(0, -5));
}

void ETPhotoFunController::moveAreaDown()
{
    record("moveAreaDown");
    moveSelectedAreasBy(QPoint(0, 5));
}

void ETPhotoFunController::moveAreaLeft()
{
    record("moveAreaLeft");
    moveSelectedAreasBy(QPoint(-5, 0));
}

void ETPhotoFunController::moveAreaRight()
{
    record("moveAreaRight");
    moveSelectedAreasBy(QPoint(5, 0));
}

void ETPhotoFunController::alignAreaRotation()
{
    record("alignAreaRotation");
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const int rotation = areas.first()->rotation();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : rest) {
        centres.append(area->position().center());
        rotations.append(rotation);
    }
    ETUndoManager::instance()->setCentersAndRotations(rest, centres, rotations);
}

void ETPhotoFunController::matchAreaSizes()
{
    record("matchAreaSizes");
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const QSize size = areas.first()->size();
    const ETPhotoFunAreaList rest = areas.mid(1);
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : rest) {
        ETPhotoFunPosition position = area->position();
        if (mayResize(area))
            position.setRect(QRect(position.rect().topLeft(), size));
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(rest, positions);
}

void ETPhotoFunController::adjustTextboxMargin()
{
    record("adjustTextboxMargin");
    auto* text = qobject_cast<ETPhotoFunText*>(currentArea());
    if (!text || text->areaType() != TEXTAREA)
        return;
    double margin = text->document()->rootFrame()->frameFormat().margin();
    ETTextOutline outline = text->outline();
    if (ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline))
        ETUndoManager::instance()->setTextMargin(text, margin, outline);
}

void ETPhotoFunController::framePositioningDialog()
{
    record("framePositioningDialog");
    runFramePositionDialog(nullptr);
}

void ETPhotoFunController::snapToGrid()
{
    record("snapToGrid");
    snapToGrid(Qt::AlignBottom | Qt::AlignRight);
}

void ETPhotoFunController::snapToGridLeft()
{
    record("snapToGridLeft");
    snapToGrid(Qt::AlignLeft);
}

void ETPhotoFunController::snapToGridRight()
{
    record("snapToGridRight");
    snapToGrid(Qt::AlignRight);
}

void ETPhotoFunController::snapToGridTop()
{
    record("snapToGridTop");
    snapToGrid(Qt::AlignTop);
}

void ETPhotoFunController::snapToGridBottom()
{
    record("snapToGridBottom");
    snapToGrid(Qt::AlignBottom);
}

namespace {

enum PictureBackgroundPlace { BackgroundOnFirstPage, BackgroundOnLastPage, BackgroundOnSpread };

// The current picture area's picture becomes a page background and the area goes.
void currentPictureToBackground(ETPhotoFunController* editor, PictureBackgroundPlace place)
{
    auto* area = qobject_cast<ETPhotoFunImage*>(editor->currentArea());
    const ETPhotoFunPageList pages = editor->visiblePages();
    if (!area || pages.isEmpty())
        return;
    if (place == BackgroundOnSpread) {
        // Every visible page must take a picture background.
        for (ETPhotoFunPage* page : pages) {
            if (!page->properties().allowsAreaType(IMAGEBACKGROUNDAREA))
                return;
        }
    }
    editor->setImageBackground(place == BackgroundOnLastPage ? pages.last() : pages.first(), area,
                               place == BackgroundOnSpread);
    editor->deleteArea();
}

} // namespace

void ETPhotoFunController::currentImage2BackgroundLeft()
{
    record("currentImage2BackgroundLeft");
    currentPictureToBackground(this, BackgroundOnFirstPage);
}

void ETPhotoFunController::currentImage2BackgroundRight()
{
    record("currentImage2BackgroundRight");
    currentPictureToBackground(this, BackgroundOnLastPage);
}

void ETPhotoFunController::currentImage2BackgroundBoth()
{
    record("currentImage2BackgroundBoth");
    currentPictureToBackground(this, BackgroundOnSpread);
}

void ETPhotoFunController::textColorButtonTriggered()
{
    textColorButtonTriggered(nullptr);
}

void ETPhotoFunController::textColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textColorButtonTriggered");
    else
        record("textColorButtonTriggered(QColor*)");
    const QColor colour = commandColour(color, 107);
    for (ETPhotoFunText* text : selectedTextAreas())
        text->setTextColor(colour, false);
}

void ETPhotoFunController::textBGColorButtonTriggered()
{
    textBGColorButtonTriggered(nullptr);
}

void ETPhotoFunController::textBGColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textBGColorButtonTriggered");
    else
        record("textBGColorButtonTriggered(QColor*)");
    const QColor colour = commandColour(color, 131);
    for (ETPhotoFunText* text : selectedTextAreas())
        text->setTextBGColor(colour);
}

void ETPhotoFunController::textboxColorButtonTriggered()
{
    textboxColorButtonTriggered(nullptr);
}

void ETPhotoFunController::textboxColorButtonTriggered(QColor* color)
{
    if (!color)
        record("textboxColorButtonTriggered");
    else
        record("textboxColorButtonTriggered(QColor*)");
    const QColor colour = commandColour(color, 132);
    for (ETPhotoFunText* text : selectedTextAreas())
        ETUndoManager::instance()->setBackgroundColor(text, colour);
}

void ETPhotoFunController::toggleTextBold(bool on)
{
    m_received.append(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : selectedTextAreas())
        text->toggleTextBold(on, false);
}

void ETPhotoFunController::toggleTextItalics(bool on)
{
    m_received.append(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : selectedTextAreas())
        text->toggleTextItalics(on, false);
}

void ETPhotoFunController::toggleTextUnderlined(bool on)
{
    m_received.append(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
    for (ETPhotoFunText* text : selectedTextAreas())
        text->toggleTextUnderlined(on, false);
}

void ETPhotoFunController::setABKOnAreas(bool on)
{
    m_received.append(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
    ETUndoManager::instance()->setABK(selectedAreas(), on);
    setABKActionState(on);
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

QString ETPhotoFunController::cleanPastedHtml(QString html)
{
    // Pictures of the pasted page become spaces: a text area shows no pictures.
    static const QRegularExpression image(QStringLiteral("<img[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    html.replace(image, QStringLiteral("&nbsp;"));
    // Headings would bring their own sizes.
    static const QRegularExpression heading(QStringLiteral("</?h[1-6]>"));
    html.remove(heading);
    // Families the editor knows are dropped, so that the text takes the
    // editor's family; a family name is text, never a pattern.
    QStringList families;
    for (const QString& family : ETFontTester::instance()->goodFonts()) {
        if (!family.isEmpty())
            families.append(QRegularExpression::escape(family));
    }
    if (!families.isEmpty()) {
        const QRegularExpression family(QStringLiteral("(name=\"|font-family:)(") + families.join(QLatin1Char('|'))
                                        + QStringLiteral(")\"?"));
        html.remove(family);
    }
    // Outside files the text would reach for: background pictures and CSS addresses.
    static const QRegularExpression background(QStringLiteral("\\sbackground\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression url(QStringLiteral("url\\s*\\([^)]*\\)"), QRegularExpression::CaseInsensitiveOption);
    html.remove(background);
    html.remove(url);
    return html;
}

// ---- Area operations, text commands, pictures and drops, clipboard ----

namespace {

ETPhotoFunPage* pageHoldingArea(ETPhotoFunArea* area)
{
    // An area's position names the first page of its spread; the page that
    // holds it may be another page of that spread.
    ETPhotoFunPage* first = area ? area->page() : nullptr;
    ETFotoBookPageBundle* bundle = first ? first->buddies() : nullptr;
    if (bundle) {
        for (ETPhotoFunPage* page : bundle->pages()) {
            if (page->areas().contains(area))
                return page;
        }
    }
    return first;
}

} // namespace

int ETPhotoFunController::snappedEdge(int edge, int step, bool back)
{
    if (step <= 0)
        return edge;
    const int line = (edge / step) * step;
    if (back)
        return line != edge ? line : edge - step;
    return step + line;
}

ETPhotoFunPosition ETPhotoFunController::alignedPosition(const ETPhotoFunPosition& position, int mode, double value)
{
    ETPhotoFunPosition aligned = position;
    if (mode == 4 || mode == 5) {
        const QPoint centre = position.center();
        const int target = int(value);
        aligned.translate(mode == 4 ? QPoint(0, target - centre.y()) : QPoint(target - centre.x(), 0));
        return aligned;
    }
    if (mode != 2 && mode != 3 && mode != 6 && mode != 7)
        return aligned;
    // The corners in the order that decides ties.
    const QPointF corners[4] = {position.rotatedTopLeft(), position.rotatedTopRight(), position.rotatedBottomRight(),
                                position.rotatedBottomLeft()};
    const bool horizontal = mode == 2 || mode == 3;
    const bool smallest = mode == 2 || mode == 6;
    int chosen = 0;
    for (int i = 1; i < 4; ++i) {
        const int candidate = int(horizontal ? corners[i].x() : corners[i].y());
        const int best = int(horizontal ? corners[chosen].x() : corners[chosen].y());
        if (smallest ? candidate < best : candidate > best)
            chosen = i;
    }
    QPointF target = corners[chosen];
    if (horizontal)
        target.setX(value);
    else
        target.setY(value);
    switch (chosen) {
    case 0:
        aligned.moveRotatedTopLeft(target);
        break;
    case 1:
        aligned.moveRotatedTopRight(target);
        break;
    case 2:
        aligned.moveRotatedBottomRight(target);
        break;
    default:
        aligned.moveRotatedBottomLeft(target);
        break;
    }
    return aligned;
}

QPoint ETPhotoFunController::nextDropPoint(const QPoint& point, const QSize& placed, const QSize& page,
                                           QPoint* direction)
{
    QPoint steps = direction ? *direction : QPoint(1, 1);
    auto next = [](int at, int extent, int pageExtent, int step, int* sign) {
        int moved = at + *sign * step;
        if (moved + step + extent > pageExtent) {
            moved = pageExtent - extent;
            *sign = -1;
            if (moved < step) {
                moved = 0;
                *sign = 1;
            }
        } else if (moved < 0) {
            moved = 0;
            *sign = 1;
        }
        return moved;
    };
    int signX = steps.x() < 0 ? -1 : 1;
    int signY = steps.y() < 0 ? -1 : 1;
    const QPoint result(next(point.x(), placed.width(), page.width(), placed.width() / 3, &signX),
                        next(point.y(), placed.height(), page.height(), placed.height() / 2, &signY));
    if (direction)
        *direction = QPoint(signX, signY);
    return result;
}

QSize ETPhotoFunController::clipartSize(double ratio, const QSize& pageSize)
{
    QSize size(100, int(ratio * 100));
    if (size.isEmpty())
        return QSize();
    size.scale(pageSize / 3, Qt::KeepAspectRatio);
    return size;
}

int ETPhotoFunController::storedTextSize(const QString& typed)
{
    return int(typed.toUInt() * 2.36);
}


QString ETPhotoFunController::layoutText(ETPhotoFunPage* page)
{
    if (!page)
        return QString();
    QString text = QStringLiteral("<template>\n");
    const QSize size = page->fullSize();
    text += QStringLiteral("<total width=\"%1\" height=\"%2\" />\n").arg(size.width()).arg(size.height());
    for (ETPhotoFunArea* area : page->areas()) {
        if (!area->isAreaType(0x17) || !area->isAreaType(0xE))
            continue;
        QString element = QStringLiteral("unkown");
        if (area->areaType() == IMAGEAREA)
            element = QStringLiteral("imagearea");
        else if (area->areaType() == TEXTAREA)
            element = QStringLiteral("freetextarea");
        else if (area->areaType() == CALENDARIUMAREA)
            element = QStringLiteral("calendararea");
        const ETPhotoFunPosition position = area->position().toBuddyCoordinates(page);
        text += QStringLiteral("<") + element + QStringLiteral(" ")
            + QStringLiteral("centerx=\"%1\" centery=\"%2\" width=\"%3\" height=\"%4\" rotation=\"%5\" ")
                  .arg(position.center().x())
                  .arg(position.center().y())
                  .arg(position.width())
                  .arg(position.height())
                  .arg(position.rotation());
        if (area->areaType() == TEXTAREA) {
            QString plain;
            if (auto* textArea = qobject_cast<ETPhotoFunText*>(area))
                plain = textArea->toPlainText();
            // The ampersand first, so that the entities below stay intact.
            plain.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
            plain.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
            plain.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
            plain.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
            const QList<QPair<QChar, QString>> umlauts = {
                {QChar(0xE4), QStringLiteral("&amp;auml;")}, {QChar(0xFC), QStringLiteral("&amp;uuml;")},
                {QChar(0xF6), QStringLiteral("&amp;ouml;")}, {QChar(0xC4), QStringLiteral("&amp;Auml;")},
                {QChar(0xDC), QStringLiteral("&amp;Uuml;")}, {QChar(0xD6), QStringLiteral("&amp;Ouml;")},
                {QChar(0xDF), QStringLiteral("&amp;szlig;")}, {QChar(0xB0), QStringLiteral("&amp;deg;")}};
            for (const auto& [character, entity] : umlauts)
                plain.replace(character, entity);
            text += QStringLiteral("defaulttext=\"%1\" ").arg(plain);
        }
        text += QStringLiteral(" />\n");
    }
    text += QStringLiteral("</template>");
    return text;
}

ETPhotoFunController::ContextMenuLists ETPhotoFunController::contextMenuLists() const
{
    ETActionRegistry* registry = ETActionRegistry::instance();
    ContextMenuLists lists;
    lists.main << registry->actionTypes(1) << 0 << registry->actionTypes(3) << 0 << 68 << 148 << 149 << 66
               << registry->actionTypes(6);
    if (selectedAreas().size() > 1)
        lists.alignment = {20, 21, 22, 23, 138, 139};
    lists.tail << 0;
    if (!ETAppearanceConfig::instance()->isWhiteLabelAssistant())
        lists.tail << 41;
    lists.tail << 37;
    return lists;
}

void ETPhotoFunController::showContextMenu(QWidget* sender)
{
    record("showContextMenu");
    ETActionRegistry* registry = ETActionRegistry::instance();
    const ContextMenuLists lists = contextMenuLists();
    std::unique_ptr<QMenu> menu(registry->createMenu(lists.main, sender));
    if (!menu)
        return;
    if (!lists.alignment.isEmpty()) {
        QMenu* alignment = menu->addMenu(tr("Rahmen ausrichten und angleichen..."));
        registry->fillMenu(lists.alignment, alignment);
    }
    registry->fillMenu(lists.tail, menu.get());
    menu->exec(QCursor::pos());
}

QList<ETPhotoFunText*> ETPhotoFunController::selectedTextAreas() const
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (area && area->areaType() == TEXTAREA) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area))
                texts.append(text);
        }
    }
    return texts;
}

bool ETPhotoFunController::textHasFocus(ETPhotoFunArea* area)
{
    auto* text = qobject_cast<ETPhotoFunText*>(area);
    return text && text->textItem() && text->textItem()->hasFocus();
}

bool ETPhotoFunController::mayResize(ETPhotoFunArea* area)
{
    if (!area || !area->isResizable())
        return false;
    // Covers, foils, cromolinen, leather and extra hole pages keep their frames' sizes.
    ETPhotoFunPage* page = pageHoldingArea(area);
    return !page || !page->isOfType(2 | 4 | 8 | 1024 | 2048 | 16384);
}

QColor ETPhotoFunController::commandColour(const QColor* given, int actionType)
{
    if (!given) {
        auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(actionType));
        return button ? button->currentColor() : (actionType == 107 ? QColor(Qt::black) : QColor());
    }
    QColor colour = *given;
    if (currentProductType().isGrayscale()) {
        const int grey = qGray(colour.rgb());
        colour = QColor(grey, grey, grey, 255);
    }
    return colour;
}

void ETPhotoFunController::rotateSingleArea(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1) {
        auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
        if (text && text->isSpineText()) {
            ETUndoManager::instance()->rotateBy(text, 180);
            return;
        }
    }
    ETPhotoFunArea* area = currentArea();
    if (area && areasAllow({area}, 2))
        ETUndoManager::instance()->rotateBy(area, degrees);
}

void ETPhotoFunController::selectAllAreas()
{
    record("selectAllAreas");
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1 && areas.first()->areaType() == TEXTAREA && textHasFocus(areas.first())) {
        auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
        const ETPhotoFunPosition position = text->position();
        qDebug().noquote() << QStringLiteral("ETPhotoFunController::selectAllAreas():: this should not happen "
                                             "areaPosition pageNumber=%1 rect=%2 text=%3")
                                  .arg(position.page() ? position.page()->numberInBook() : 0)
                                  .arg(position.toString(), text->toPlainText());
        text->textItem()->selectAll();
        return;
    }
    if (ETFotoBookPageBundle* bundle = activeBundle())
        selectAreas(bundle->areas(0x1FF, 3));
}

void ETPhotoFunController::selectAreas(ETPhotoFunAreaList areas, bool ensureVisible)
{
    ETFotoBookPageBundle* bundle = activeBundle();
    if (bundle && bundle->scene())
        bundle->scene()->clearSelection();
    for (ETPhotoFunArea* area : areas) {
        if (area && area->graphicsItem())
            area->graphicsItem()->setSelected(true);
    }
    // The scene tells a connected view; the editor keeps the given order
    // (leading area first) either way.
    areas.removeAll(nullptr);
    setSelectedAreas(areas, QRectF());
    if (ensureVisible && !areas.isEmpty())
        gotoArea(areas.first());
}

bool ETPhotoFunController::selectionHasFilledPicture() const
{
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (area && area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) && !area->isEmpty())
            return true;
    }
    return false;
}

bool ETPhotoFunController::selectionClearable() const
{
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (area && !area->allows(4) && area->isEmpty())
            return false;
    }
    return true;
}

bool ETPhotoFunController::selectionPagesEditable() const
{
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : selectedAreas()) {
        ETPhotoFunPage* page = pageHoldingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
    }
    if (selectedAreas().isEmpty())
        pages = const_cast<ETPhotoFunController*>(this)->visiblePages();
    if (pages.isEmpty())
        return false;
    for (ETPhotoFunPage* page : pages) {
        for (int code = 1; code <= 5; ++code) {
            if (!page->allowsOperation(code))
                return false;
        }
    }
    return true;
}

ETPhotoFunArea* ETPhotoFunController::createArea(int type, const QString& text)
{
    ETFotoBookPageBundle* bundle = activeBundle();
    ETPhotoFunPage* page = bundle ? bundle->firstPageAllowing(uint(type)) : nullptr;
    if (!page)
        return nullptr;
    auto halfOf = [](const QSize& size) { return QSize(qRound(size.width() / 2.0), qRound(size.height() / 2.0)); };
    QRect rect(QPoint(100, 100), halfOf(page->fullSize()));
    const QSize firstSize = page->fullSize();
    for (ETPhotoFunArea* area : selectedAreas()) {
        // The page the area mostly lies on, and the rectangle in its coordinates.
        const ETPhotoFunPosition bounding = area ? ETPhotoFunPosition::boundingPosition(area->position())
                                                 : ETPhotoFunPosition();
        ETPhotoFunPage* areaPage = bounding.page();
        if (!areaPage || !areaPage->allowsOperation(5))
            continue;
        // The last such area wins: the new one goes 10 mm right of and below it.
        page = areaPage;
        rect = bounding.rect();
        const QSize areaPageSize = areaPage->fullSize();
        if (rect.right() > areaPageSize.width())
            rect.translate(-(rect.width() - firstSize.width()), 0);
        if (rect.right() < 0)
            rect.translate(qAbs(rect.left()), 0);
        if (rect.bottom() > areaPageSize.height())
            rect.translate(0, -(rect.height() - firstSize.height()));
        if (rect.bottom() < 0)
            rect.translate(0, qAbs(rect.top()));
        rect.translate(100, 100);
    }
    if (type == TEXTAREA && m_lastSelectionPage && bundle->contains(m_lastSelectionPage)
        && m_lastSelectionPage->properties().allowsAreaType(TEXTAREA)) {
        page = m_lastSelectionPage;
        rect = QRect(QPoint(100, 100), halfOf(page->fullSize()));
    }
    if (type == TEXTAREA) {
        ETPhotoFunPage* current = currentPage();
        ETFotoBookPageBundle* currentBundle = current ? current->buddies() : nullptr;
        const QSize spread = currentBundle ? currentBundle->size() : QSize();
        if (current && spread.isValid() && (rect.width() > spread.width() || rect.height() > spread.height())) {
            const ETPhotoFunMargins bleed = current->bleedMargins();
            const QSize full = current->fullSize();
            rect = QRect(0, 0, full.width() + bleed.left + bleed.right, full.height() + bleed.top + bleed.bottom);
        }
    }
    const ETPhotoFunPosition position(page, rect, 0, 1);
    ETPhotoFunArea* created = nullptr;
    if (type == TEXTAREA && !text.isNull())
        ETUndoManager::instance()->createAndFillTextArea(position, text, QColor(), &created);
    else
        ETUndoManager::instance()->createArea(position, type, &created);
    selectAreas(created ? ETPhotoFunAreaList{created} : ETPhotoFunAreaList());
    if (created) {
        emit focusToTheEditor();
        if (QGraphicsItem* item = created->graphicsItem())
            item->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (type == IMAGEAREA)
        ETDockWidgetManager::instance()->setDockVisible(File_Selection, true);
    if (snapAfterChanges())
        snapToGrid();
    return created;
}

bool ETPhotoFunController::snapAfterChanges()
{
    const ETConfigEditor* config = ETConfigEditor::instance();
    return config->helplinesInEditor() && config->snapToGrid();
}

void ETPhotoFunController::deleteArea(ETPhotoFunArea* area)
{
    if (area)
        ETUndoManager::instance()->removeArea(pageHoldingArea(area), area);
}

void ETPhotoFunController::deleteArea()
{
    deleteArea(currentArea());
}

void ETPhotoFunController::clearArea(ETPhotoFunArea* area)
{
    if (area)
        ETUndoManager::instance()->clearContent(area);
    toggleActions();
}

void ETPhotoFunController::clearArea()
{
    if (ETPhotoFunArea* area = currentArea())
        ETUndoManager::instance()->clearContent(area);
    toggleActions();
}

void ETPhotoFunController::clearOrDeleteAreas(ETPhotoFunAreaList areas)
{
    if (areas.isEmpty()) {
        // Nothing selected: the theme's page content goes, if there is any.
        const ETPhotoFunPageList pages = visiblePages();
        if (std::any_of(pages.cbegin(), pages.cend(), [](ETPhotoFunPage* page) { return page->hasBackground(500); }))
            removeThemeFullPageContentOnVisiblePages();
        return;
    }
    ETUndoManager* manager = ETUndoManager::instance();
    ETUndoStack* stack = manager->undoStack();
    stack->beginMacro(tr("Löschen"));
    auto contents = std::make_unique<ETMacroListOfCommands>(stack, tr("Löschen"));
    ETPhotoFunPageList pages;
    for (ETPhotoFunArea* area : areas) {
        if (!area)
            continue;
        ETPhotoFunPage* page = pageHoldingArea(area);
        if (page && !pages.contains(page))
            pages.append(page);
        const bool deleteAtOnce = area->isEmpty() || area->isImageBackground() || area->isClipart();
        if (deleteAtOnce) {
            // Empty frames, picture backgrounds and cliparts go as a whole.
            deleteArea(area);
            continue;
        }
        auto* picture = qobject_cast<ETPhotoFunImage*>(area);
        if (picture && picture->fading())
            contents->addMacro(manager->createSetFading({area}, nullptr));
        else
            contents->addMacro(manager->createClearContent(area));
        toggleActions();
    }
    contents->execute();
    if (ETAutoLayoutController::instance()->isActive()) {
        auto layouts = std::make_unique<ETMacroListOfCommands>(stack, tr("Löschen"));
        for (ETPhotoFunPage* page : pages)
            ETAutoLayoutController::instance()->relayoutPage(page, QString(), layouts.get());
        layouts->execute();
    }
    stack->endMacro();
}

void ETPhotoFunController::pullUp()
{
    ETUndoManager::instance()->pullUp(currentArea());
}

void ETPhotoFunController::pushDown()
{
    ETUndoManager::instance()->pushDown(currentArea());
}

void ETPhotoFunController::rotateAreasByDegrees(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    QRectF united;
    for (ETPhotoFunArea* area : areas)
        united = united.united(QRectF(area->firstBuddyPosition().rect()));
    const QPoint pivot = united.center().toPoint();
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(degrees);
    turn.translate(-pivot.x(), -pivot.y());
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        const ETPhotoFunPosition first = area->firstBuddyPosition();
        const QPoint offset = area->position().center() - first.center();
        centres.append(turn.map(QPointF(first.center())).toPoint() + offset);
        rotations.append((area->rotation() + degrees) % 360);
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::rotateAreasAroundOwnCenter(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        centres.append(area->position().center());
        rotations.append(((area->rotation() + degrees) % 360 + 360) % 360);
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::rotateAreasTo(int degrees)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        centres.append(area->position().center());
        rotations.append(degrees);
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::moveSelectedAreasBy(QPoint offset)
{
    moveSelectedCentres([offset](ETPhotoFunArea* area) { return area->rect().translated(offset).center(); });
}

void ETPhotoFunController::moveSelectedAreasToHorizontalPosition(double x)
{
    moveSelectedCentres([x](ETPhotoFunArea* area) {
        const QPoint centre = area->position().center();
        return centre + QPoint(int(x - centre.x()), 0);
    });
}

void ETPhotoFunController::moveSelectedAreasToVerticalPosition(double y)
{
    moveSelectedCentres([y](ETPhotoFunArea* area) {
        const QPoint centre = area->position().center();
        return centre + QPoint(0, int(y - centre.y()));
    });
}

void ETPhotoFunController::moveSelectedCentres(const std::function<QPoint(ETPhotoFunArea*)>& newCentre)
{
    // One entry moves every selected area that may be moved; turns stay.
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty() || !areasAllow(areas, 1))
        return;
    QList<QPoint> centres;
    QList<int> rotations;
    for (ETPhotoFunArea* area : areas) {
        centres.append(newCentre(area));
        rotations.append(area->rotation());
    }
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::snapToGrid(Qt::Alignment alignment)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const int step = ETConfigEditor::instance()->gridSpacing() * 10;
    const QPoint topLeft = areas.first()->rect().topLeft();
    int left = topLeft.x();
    if (alignment & Qt::AlignLeft)
        left = snappedEdge(topLeft.x(), step, true);
    else if (alignment & Qt::AlignRight)
        left = snappedEdge(topLeft.x(), step, false);
    int top = topLeft.y();
    if (alignment & Qt::AlignTop)
        top = snappedEdge(topLeft.y(), step, true);
    else if (alignment & Qt::AlignBottom)
        top = snappedEdge(topLeft.y(), step, false);
    moveSelectedAreasBy(QPoint(left - topLeft.x(), top - topLeft.y()));
}

void ETPhotoFunController::alignSelectedAreas(Qt::AlignmentFlag flag)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    const ETPhotoFunPosition first = areas.first()->position();
    const QList<QPointF> corners = {first.rotatedTopLeft(), first.rotatedTopRight(), first.rotatedBottomRight(),
                                    first.rotatedBottomLeft()};
    int mode = 0;
    double value = 0;
    auto extreme = [&](bool horizontal, bool smallest) {
        double best = horizontal ? corners.first().x() : corners.first().y();
        for (const QPointF& corner : corners) {
            const double coordinate = horizontal ? corner.x() : corner.y();
            best = smallest ? qMin(best, coordinate) : qMax(best, coordinate);
        }
        return best;
    };
    switch (flag) {
    case Qt::AlignLeft:
        mode = 2;
        value = extreme(true, true);
        break;
    case Qt::AlignRight:
        mode = 3;
        value = extreme(true, false);
        break;
    case Qt::AlignTop:
        mode = 6;
        value = extreme(false, true);
        break;
    case Qt::AlignBottom:
        mode = 7;
        value = extreme(false, false);
        break;
    default:
        return;
    }
    alignSelectedAreasToTarget(mode, value);
}

void ETPhotoFunController::alignSelectedAreasToTarget(int mode, double value)
{
    if (mode == 0 || mode == 1)
        return;
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : areas)
        positions.append(alignedPosition(area->position(), mode, value));
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunController::resizeAreasTo(QSize size)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : areas) {
        ETPhotoFunPosition position = area->position();
        if (mayResize(area)) {
            const QPoint centre = position.center();
            QRect rect(position.rect().topLeft(), size);
            rect.moveCenter(centre);
            position.setRect(rect);
        }
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunController::scaleAreasBy(double factor)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    QList<ETPhotoFunPosition> positions;
    for (ETPhotoFunArea* area : areas) {
        ETPhotoFunPosition position = area->position();
        if (mayResize(area)) {
            const QPoint centre = position.center();
            QRect rect(position.rect().topLeft(),
                       QSize(qRound(position.width() * factor), qRound(position.height() * factor)));
            rect.moveCenter(centre);
            position.setRect(rect);
        }
        positions.append(position);
    }
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunController::runFramePositionDialog(ETFramePositionDialog* prepared)
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.isEmpty())
        return;
    std::unique_ptr<ETFramePositionDialog> owned(prepared ? nullptr : new ETFramePositionDialog);
    ETFramePositionDialog* dialog = prepared ? prepared : owned.get();
    ETPhotoFunPage* page = currentPage();
    ETFotoBookPageBundle* bundle = page ? page->buddies() : nullptr;
    if (bundle) {
        dialog->setPageSize(QSizeF(bundle->size()));
        const bool horizontal = bundle->isHorizontal();
        const ETPhotoFunPageList pages = bundle->pages();
        // Tested in this order: a later match wins.
        ETFramePositionDialog::pagePosition place = horizontal ? ETFramePositionDialog::leftPage
                                                               : ETFramePositionDialog::topPage;
        if (pages.size() == 3 && pages.at(1) == page)
            place = horizontal ? ETFramePositionDialog::horizontalMiddlePage
                               : ETFramePositionDialog::verticalMiddlePage;
        if (pages.size() > 1 && pages.last() == page)
            place = horizontal ? ETFramePositionDialog::rightPage : ETFramePositionDialog::bottomPage;
        dialog->setHasHorizontalOrientation(horizontal);
        dialog->setPagePosition(place);
    }
    if (!prepared && ETRequesterAnswerSource::current()->execDialog(dialog) != QDialog::Accepted)
        return;
    applyFramePositionDialog(*dialog);
}

void ETPhotoFunController::applyFramePositionDialog(const ETFramePositionDialog& dialog)
{
    if (dialog.rotationMode == 1)
        rotateAreasTo(dialog.rotationAngle);
    else if (dialog.rotationMode == 2)
        rotateAreasAroundOwnCenter(dialog.rotationAngle);
    if (dialog.sizeMode == 1)
        scaleAreasBy(dialog.scaleFactor);
    else if (dialog.sizeMode == 2)
        resizeAreasTo(QSize(int(dialog.absoluteWidth * 100), int(dialog.absoluteHeight * 100)));
    const int mode = dialog.positionMode;
    if (mode == 1) {
        moveSelectedAreasBy(QPoint(int(dialog.offsetX * 100), int(dialog.offsetY * 100)));
    } else if (mode >= 2 && mode <= 7) {
        const bool vertical = mode == 2 || mode == 3 || mode == 5;
        alignSelectedAreasToTarget(mode, (vertical ? dialog.verticalLinePosition : dialog.horizontalLinePosition) * 100);
    }
    if (dialog.zoomMode == 1) {
        for (ETPhotoFunArea* area : selectedAreas()) {
            auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
            if (!picture || !area->isAreaType(IMAGEAREA))
                continue;
            // The dialog's zoom counts from the scale at which the picture just covers its frame.
            const double stored = picture->photoScale();
            if (stored <= 0)
                continue;
            const double factor = picture->minimumScale() * dialog.zoomFactor / stored;
            qDebug().noquote() << (factor >= 1 ? QStringLiteral("ZI") : QStringLiteral("ZO"));
            ETUndoManager::instance()->zoomBy(area, factor);
        }
    }
}

void ETPhotoFunController::checkAreaNearEdge(ETPhotoFunArea* area)
{
    if (!area || area->isEmpty() || area->isAreaType(ABSTRACTTEXTAREA) || area->areaType() == TEXTAREA)
        return;
    ETPhotoFunPage* page = area->page();
    ETFotoBookPageBundle* bundle = page ? page->buddies() : nullptr;
    if (!page || !bundle)
        return;
    int margin = page->productType().safetyMargin();
    const ETPhotoFunMargins bleed = page->bleedMargins();
    if (bleed.left == 0 && bleed.top == 0 && bleed.right == 0 && bleed.bottom == 0)
        margin = 0;
    if (margin <= 0)
        return;
    const QSize spread = bundle->size();
    const QRect safe(margin, margin, spread.width() - 2 * margin, spread.height() - 2 * margin);
    const QRect bounds = ETPhotoFunPosition::boundingPosition(area->firstBuddyPosition()).rect();
    if (safe.contains(bounds))
        return;
    if (ETRequesterController::instance()->askMoveAreaFromBorder(int(area->areaType())) != 1)
        return;
    // Moves the area inside the safe rectangle.
    QPoint shift;
    if (bounds.left() < safe.left())
        shift.rx() = safe.left() - bounds.left();
    else if (bounds.right() > safe.right())
        shift.rx() = safe.right() - bounds.right();
    if (bounds.top() < safe.top())
        shift.ry() = safe.top() - bounds.top();
    else if (bounds.bottom() > safe.bottom())
        shift.ry() = safe.bottom() - bounds.bottom();
    ETPhotoFunPosition moved = area->position();
    moved.translate(shift);
    ETUndoManager::instance()->setPositions({area}, {moved});
}

void ETPhotoFunController::zoomIn(double amount)
{
    qDebug().noquote() << QStringLiteral("ZI");
    ETUndoManager::instance()->zoomBy(currentArea(), 1.0 + amount);
}

void ETPhotoFunController::zoomOut(double amount)
{
    qDebug().noquote() << QStringLiteral("ZO");
    ETUndoManager::instance()->zoomBy(currentArea(), 1.0 - amount);
}

void ETPhotoFunController::centerContent()
{
    ETUndoManager::instance()->centerContent(currentArea());
}

void ETPhotoFunController::optiFillContent()
{
    ETUndoManager::instance()->optiFillContent(currentArea());
}

void ETPhotoFunController::moveContent(ETPhotoFunArea* area, QPoint offset)
{
    if (area)
        ETUndoManager::instance()->moveContent(area, offset);
}

void ETPhotoFunController::setFading(ETPhotoFunArea* area, ETDecorationFading* fading)
{
    if (area && fading)
        ETUndoManager::instance()->setFading({area}, fading);
}

void ETPhotoFunController::editContent(ETPhotoFunArea* area)
{
    if (area)
        ETUndoManager::instance()->editContent(area);
}

void ETPhotoFunController::setABKActionState(bool on)
{
    QAction* action = ETActionRegistry::instance()->getAction(68);
    if (!action)
        return;
    action->setToolTip(on ? tr("Die Automatische Bildkorrektur des Labors (ABK) ist für dieses Bild aktiviert")
                          : tr("Die Automatische Bildkorrektur des Labors (ABK) ist für dieses Bild deaktiviert"));
    if (!m_abkOnIcon.isNull() && !m_abkOffIcon.isNull())
        action->setIcon(on ? m_abkOnIcon : m_abkOffIcon);
}

void ETPhotoFunController::swapImages(ETPhotoFunImageAbstract* target)
{
    swapImages(m_swapSourceArea, target);
}

void ETPhotoFunController::swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target)
{
    if (source && target)
        ETUndoManager::instance()->swapImages(source, source->image(), target, target->image());
    m_swapSourceArea = nullptr;
}

void ETPhotoFunController::findSimilarImages(ETPhotoFunArea* area)
{
    if (!area || !area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) || !area->image())
        return;
    ETImage* master = area->image()->masterImage();
    if (!master)
        return;
    ETFilterController* filter = ETFilterController::instance();
    filter->setSource(master);
    if (filter->showOptions())
        filter->filter();
}

void ETPhotoFunController::findOnLeftHandSide(ETPhotoFunArea* area)
{
    if (!area || !area->image())
        return;
    if (ETImage* master = area->image()->masterImage())
        ETLeftSideController::instance()->showImage(master);
    ETDockWidgetManager::instance()->setDockVisible(File_Selection, true);
}

void ETPhotoFunController::saveLayout(ETPhotoFunArea* area)
{
    ETPhotoFunPage* page = nullptr;
    if (area) {
        page = ETPhotoFunPosition::boundingPosition(area->position()).page();
        if (!page)
            page = area->page();
    } else {
        page = currentPage();
    }
    if (!page)
        return;
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::saveLayout() page=%1").arg(page->numberInBook());
    ETUserTemplateHandler::instance()->saveUserTemplate(page, m_model ? m_model->productType() : ETProductType());
    ETTemplateRegistry::instance()->reloadTemplates();
    ETDockWidgetManager::instance()->setDockVisible(Layout_Selection, true);
}

// ---- Text commands ----

void ETPhotoFunController::setTextAlign(Qt::AlignmentFlag alignment)
{
    for (ETPhotoFunText* text : selectedTextAreas())
        text->setTextAlignment(alignment, !textHasFocus(text));
}

void ETPhotoFunController::setTextFamily(const QString& family)
{
    qDebug().noquote() << QStringLiteral("CP: family=%1").arg(family);
    m_fontFamily = family;
    for (ETPhotoFunText* text : selectedTextAreas())
        text->setTextFamily(family, false);
}

void ETPhotoFunController::setTextSize(const QString& size)
{
    qDebug().noquote() << QStringLiteral("CP: textsize=%1").arg(size);
    m_fontSize = storedTextSize(size);
    for (ETPhotoFunText* text : selectedTextAreas())
        text->setTextSize(uint(m_fontSize), false);
}

QColor ETPhotoFunController::currentTextBGColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(131));
    return button ? button->currentColor() : QColor();
}

void ETPhotoFunController::updateTextControls(QFont font, Qt::Alignment alignment, QColor)
{
    updateTextControls(font, alignment);
}

void ETPhotoFunController::updateTextControls(QFont font, Qt::Alignment alignment)
{
    const int index = fontFamilyBox() ? fontFamilyBox()->findText(QFontInfo(font).family(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    emit fontFamilyChanged(index);
    emit fontSizeChanged(shownFontSize(font.pointSize()));
    ETActionRegistry* registry = ETActionRegistry::instance();
    registry->setChecked(13, alignment.testFlag(Qt::AlignLeft));
    registry->setChecked(14, alignment.testFlag(Qt::AlignRight));
    registry->setChecked(16, alignment.testFlag(Qt::AlignHCenter));
    registry->setChecked(15, alignment.testFlag(Qt::AlignJustify));
    registry->setChecked(17, font.weight() > QFont::Medium);
    registry->setChecked(18, font.style() != QFont::StyleNormal);
    registry->setChecked(19, font.underline());
}

QTextBlockFormat ETPhotoFunController::currentBlockFormat() const
{
    auto checked = [](int type) {
        QAction* action = ETActionRegistry::instance()->getAction(type);
        return action && action->isChecked();
    };
    QTextBlockFormat format;
    if (checked(15))
        format.setAlignment(Qt::AlignJustify);
    else if (checked(16))
        format.setAlignment(Qt::AlignHCenter);
    else if (checked(14))
        format.setAlignment(Qt::AlignRight);
    else
        format.setAlignment(Qt::AlignLeft);
    return format;
}

// ---- Layouts, backgrounds, pictures and drops ----

void ETPhotoFunController::changeTemplateByDoubleClick(ETTemplate* theTemplate)
{
    ETPhotoFunPageListModel* model = pageListModel();
    if (!theTemplate || !model)
        return;
    ETPhotoFunPageList targets;
    ETPhotoFunPage* anchor = nullptr;
    if (ETPhotoFunArea* area = currentArea()) {
        anchor = ETPhotoFunPosition::boundingPosition(area->position()).page();
        if (!anchor)
            anchor = area->page();
        if (!anchor)
            return;
        if (anchor->isOfType(2) && anchor->buddies())
            targets = anchor->buddies()->pages();
        else
            targets = {anchor};
    } else {
        targets = visiblePages();
        if (targets.isEmpty())
            return;
        anchor = targets.first();
    }
    const bool contentLayout = (theTemplate->pageTypeMask() & 0x1F4) != 0;
    if (contentLayout) {
        const int redirected = currentProductType().contentRedirect(model->indexOf(anchor));
        if (ETPhotoFunPage* page = model->page(redirected)) {
            anchor = page;
            targets = page->buddies() ? page->buddies()->pages() : ETPhotoFunPageList{page};
        }
    }
    if (contentLayout && !anchor->isCover()) {
        const int count = theTemplate->pageCount();
        const int start = model->indexOf(anchor);
        bool asked = false;
        for (int index = start; index < start + count; ++index) {
            if (index >= model->count())
                return;
            ETPhotoFunPage* page = model->page(index);
            if (!asked && (page->hasContent() || page->hasBackground(500))) {
                if (!ETRequesterController::instance()->askOverwritePages(count))
                    return;
                asked = true;
            }
        }
    }
    for (ETPhotoFunPage* page : targets) {
        if (page->isOfType(4) && theTemplate->hasLayout())
            continue;
        if (page->isOfType(0x2020))
            continue;
        if (model->canAcceptPageTemplate(theTemplate, page, 0, 8))
            ETUndoManager::instance()->setPageTemplates(page, {theTemplate}, 0, 8);
    }
}

void ETPhotoFunController::setTemplateOnAllPages(ETTemplate* theTemplate, bool, ETTemplateInsertionStrategy strategy)
{
    const ETPhotoFunPageList pages = visiblePages();
    if (!theTemplate || pages.isEmpty())
        return;
    ETUndoManager::instance()->setPageTemplates(pages.first(), {theTemplate}, strategy, 8);
    emit templatesChanged();
}

void ETPhotoFunController::setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates)
{
    const ETPhotoFunPageList pages = visiblePages();
    if (pages.isEmpty())
        return;
    const int a = int(alignment);
    ETPhotoFunPage* page = (a == 1 || a == 16 || a == 17) ? pages.first() : pages.last();
    dropTemplatesOnPage(ETPhotoFunPosition(page), templates);
}

void ETPhotoFunController::dropTemplatesOnLastPage(const ETTemplateList& templates)
{
    ETPhotoFunPageListModel* model = pageListModel();
    if (!templates.isEmpty() && model && model->count() > 0)
        ETUndoManager::instance()->dropTemplates(model->page(model->count() - 1), templates);
}

void ETPhotoFunController::dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates)
{
    if (!templates.isEmpty() && position.page())
        ETUndoManager::instance()->dropTemplates(position.page(), templates);
}

void ETPhotoFunController::removeImageBackgroundOnVisiblePages()
{
    removeImageBackgrounds(visiblePages());
}

void ETPhotoFunController::removeImageBackgroundOnPage(ETPhotoFunPage* page)
{
    if (page && page->buddies())
        removeImageBackgrounds(page->buddies()->pages());
}

void ETPhotoFunController::removeImageBackgrounds(const ETPhotoFunPageList& pages)
{
    ETTemplate* white = ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Weiß"));
    for (ETPhotoFunPage* page : pages) {
        ETUndoManager::instance()->removeAreas(page, IMAGEBACKGROUNDAREA, 23, true);
        if (white)
            ETUndoManager::instance()->setPageTemplates(page, {white}, 1, 8);
    }
}

void ETPhotoFunController::setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle)
{
    if (page && image)
        ETUndoManager::instance()->setImageBackground(page, image, onWholeBundle);
}

void ETPhotoFunController::setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle)
{
    if (area)
        setImageBackground(page, area->image(), onWholeBundle);
}

void ETPhotoFunController::makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle)
{
    if (!page || images.isEmpty())
        return;
    ETFotoBookPageBundle* bundle = page->buddies();
    // A spread collage lies on the spread's first page, where spread-wide
    // frames are kept.
    if (onWholeBundle && bundle && !bundle->pages().isEmpty())
        page = bundle->pages().first();
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    stack->beginMacro(tr("Collage erstellen"));
    // First an empty layout clears the page (or every page of the spread) ...
    ETTemplate* empty = ETAutoCollageGenerator::createCollageTemplate(page);
    const int pageCount = onWholeBundle && bundle ? int(bundle->pages().size()) : 1;
    QList<ETPhotoFunPageModification*> clearing;
    for (int i = 0; i < pageCount; ++i) {
        auto* modification = new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
        modification->templates.append(empty);
        clearing.append(modification);
    }
    ETUndoManager::instance()->doModifications(page, clearing, 0x80, nullptr);
    qDeleteAll(clearing);
    // ... then the collage's frames take the pictures.
    ETAutoCollageGenerator generator(images, page, onWholeBundle ? 1 : 0);
    const QList<ETPhotoFunPageModification*> collage = generator.createModifications();
    ETUndoManager::instance()->doModifications(page, collage, 0x80, nullptr);
    qDeleteAll(collage);
    stack->endMacro();
}

bool ETPhotoFunController::insertImages(ETPhotoFunImage* area, const ETOrderableItemList& items)
{
    ETFotoBookPageBundle* bundle = activeBundle();
    if (!area && bundle)
        area = qobject_cast<ETPhotoFunImage*>(bundle->areas(IMAGEAREA, 3).value(0, nullptr));
    const QList<ETImage*> pictures = imagesOf(items);
    std::unique_ptr<ETProgressDialogController> progress;
    if (pictures.size() > 5) {
        progress = std::make_unique<ETProgressDialogController>();
        progress->start(tr("Bilder einfügen"), int(pictures.size()));
    }
    const ETPhotoFunPageList pages = visiblePages();
    const int startPage = pages.isEmpty() || !pageListModel() ? 0 : pageListModel()->indexOf(pages.first());
    ETUndoManager::instance()->overwriteFirstImageAreaAndFillEmpty(m_model, startPage, area, pictures, progress.get());
    if (progress)
        progress->finish(0);
    return true;
}

QList<ETImage*> ETPhotoFunController::imagesOf(const ETOrderableItemList& items)
{
    QList<ETImage*> pictures;
    for (ETOrderableItem* item : items) {
        if (auto* picture = dynamic_cast<ETImage*>(item))
            pictures.append(picture);
    }
    return pictures;
}

void ETPhotoFunController::addList(const ETOrderableItemList& items)
{
    addSelectedItems(items);
}

void ETPhotoFunController::addSelectedItems(const ETOrderableItemList& items)
{
    ETPhotoFunImage* target = nullptr;
    for (ETPhotoFunArea* area : selectedAreas()) {
        if ((target = qobject_cast<ETPhotoFunImage*>(area)))
            break;
    }
    if (!target) {
        ETFotoBookPageBundle* bundle = activeBundle();
        ETPhotoFunPage* page = bundle ? bundle->firstContentPage() : nullptr;
        if (!page)
            return;
        ETImageList images;
        for (ETImage* picture : imagesOf(items))
            images.append(picture);
        handleImageListDropEventOnPage(ETPhotoFunPosition(page, QPoint(0, 0), 0, 1), images);
        return;
    }
    insertImages(target, items);
    selectAreas({target}, true);
    if (snapAfterChanges())
        snapToGrid();
}

void ETPhotoFunController::askAboutEditedPicture(ETImage* picture)
{
    if (picture && picture->isEditedByPhotoEditor() && picture->useABK()
        && ETRequesterController::instance()->askABKForEditedImage(picture, nullptr) == 1)
        picture->setUseABK(false);
}

void ETPhotoFunController::handleImageListDropEventOnPage(ETPhotoFunPosition pos, ETImageList images)
{
    ETPhotoFunPage* page = pos.page();
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::handleImageListDropEventOnPage() position: pageNr=%1, "
                                         "point=%2,%3, imageListSize=%4")
                              .arg(page ? page->numberInBook() : 0)
                              .arg(pos.rect().x())
                              .arg(pos.rect().y())
                              .arg(images.size());
    if (images.isEmpty() || !page)
        return;
    QPoint point = pos.rect().topLeft();
    const QSize pageSize = page->fullSize();
    QPoint direction(1, 1);
    for (ETImage* picture : images) {
        if (!picture)
            continue;
        askAboutEditedPicture(picture);
        const QSize size = page->initialAreaSize(picture->size());
        const ETPhotoFunPosition position(page, QRect(point, size), 0, 1);
        point = nextDropPoint(point, size, pageSize, &direction);
        ETPhotoFunArea* created = nullptr;
        ETUndoManager::instance()->createAndFillImageArea(position, picture, &created);
        if (created && snapAfterChanges()) {
            selectAreas({created});
            snapToGrid();
        }
    }
    if (ETAutoLayoutController::instance()->isActive())
        ETAutoLayoutController::instance()->relayoutPage(page, QString(), nullptr);
}

void ETPhotoFunController::handleImageListDropEventOnDoublePage(ETFotoBookPageBundle* bundle,
                                                                const ETOrderableItemList& items)
{
    if (!bundle) {
        qWarning().noquote() << QStringLiteral("thePageBundle is NULL");
        return;
    }
    if (!items.isEmpty()) {
        ETPhotoFunArea* first = bundle->areas(IMAGEAREA, 1).value(0, nullptr);
        const int startPage = first && pageListModel() ? pageListModel()->indexOf(first->page()) : 0;
        ETUndoManager::instance()->overwriteFirstImageAreaAndFillEmpty(m_model, startPage, first, imagesOf(items), nullptr);
    }
    updatePageNumbering();
}

void ETPhotoFunController::dropImagesOnArea(ETPhotoFunArea* area, ETImageList images)
{
    if (!area || images.isEmpty())
        return;
    ETPhotoFunPage* page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = area->page();
    const int pageIndex = page && pageListModel() ? pageListModel()->indexOf(page) : 0;
    if (area->areaType() == IMAGEAREA) {
        selectAreas({area});
        for (ETImage* picture : images)
            askAboutEditedPicture(picture);
    }
    if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA))
        ETUndoManager::instance()->overwriteFirstImageAreaAndFillEmpty(m_model, pageIndex, area, images, nullptr);
    if (ETAutoLayoutController::instance()->isActive() && area->areaType() == IMAGEAREA && images.size() > 1)
        ETAutoLayoutController::instance()->relayoutPage(page, QString(), nullptr);
    updatePageNumbering();
}

bool ETPhotoFunController::canDropOnArea(ETPhotoFunArea* area, const QMimeData* data)
{
    ETPhotoFunPage* page = pageHoldingArea(area);
    if (!area || !data || !area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) || !page)
        return false;
    if (ETImageList::canDecodeMimeData(data))
        return page->acceptsContent({area});
    if (data->hasFormat(ETAbstractDecoration::mimeType())) {
        ETAbstractDecoration* decoration =
            ETAbstractDecoration::decodeClipartOrFading(ETDecorationRegistry::instance()->decorations(), data);
        return decoration && decoration->type() == DECORATION_FADING && page->acceptsContent({area});
    }
    return false;
}

bool ETPhotoFunController::canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data)
{
    qDebug().noquote() << QStringLiteral("A");
    ETPhotoFunPageListModel* model = pageListModel();
    if (!model || !position.page())
        return false;
    return model->canDropMimeData(model->indexOf(position.page()), data, position.areasAt(0x1FF, 0xFF));
}

void ETPhotoFunController::dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart)
{
    if (!clipart || !position.page())
        return;
    const QSize size = clipartSize(clipart->ratio(), position.page()->fullSize());
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(position.rect().center());
    ETPhotoFunPosition target = position;
    target.setRect(rect);
    ETUndoManager::instance()->createAndFillClipartArea(target, clipart);
}

// ---- Clipboard ----

void ETPhotoFunController::clipboardCopy()
{
    ETPhotoFunArea* current = currentArea();
    if (!current || current->isNullArea())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (!area)
            continue;
        if (area->areaType() == TEXTAREA) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (!text)
                continue;
            QString html;
            if (textHasFocus(text))
                html = text->textItem()->textCursor().selection().toHtml();
            else
                html = text->toHtml();
            auto* data = new QMimeData;
            data->setHtml(html);
            clipboard->setMimeData(data, QClipboard::Clipboard);
        } else if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) && area->image()) {
            ETImageList images;
            images.append(area->image());
            clipboard->setMimeData(ETImageList::mimeData(images), QClipboard::Clipboard);
            ETLeftSideController::instance()->addToClipboard(area->image());
        }
    }
}

void ETPhotoFunController::clipboardCut()
{
    clipboardCopy();
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1 && areas.first() && areas.first()->areaType() == TEXTAREA) {
        if (textHasFocus(areas.first())) {
            auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
            QTextCursor cursor = text->textItem()->textCursor();
            cursor.removeSelectedText();
            text->textItem()->setTextCursor(cursor);
        }
        return;
    }
    clearOrDeleteAreas(areas);
}

void ETPhotoFunController::clipboardPaste()
{
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::clipboardPaste()");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return;
    const ETImageList pictures = ETImageList::fromMimeData(data);
    if (!currentArea()) {
        const int kind = pictures.isEmpty() ? TEXTAREA : IMAGEAREA;
        if (kind == TEXTAREA && data->hasHtml()) {
            createArea(TEXTAREA, cleanPastedHtml(data->html().simplified()));
            return;
        }
        if (kind == TEXTAREA && data->hasText()) {
            createArea(TEXTAREA, data->text().simplified());
            return;
        }
        createArea(kind, QString());
    }
    ETPhotoFunArea* area = currentArea();
    if (!area)
        return;
    if (auto* picture = qobject_cast<ETPhotoFunImage*>(area)) {
        if (pictures.isEmpty())
            return;
        ETOrderableItemList items;
        for (ETImage* image : pictures)
            items.append(image);
        insertImages(picture, items);
        ETLeftSideController::instance()->removeFromClipboard(pictures);
    } else if (area->areaType() == TEXTAREA) {
        if (data->hasHtml())
            ETUndoManager::instance()->setText(area, cleanPastedHtml(data->html().simplified()));
        else if (data->hasText())
            ETUndoManager::instance()->setText(area, data->text().simplified());
    }
}

void ETPhotoFunController::downloadMoreBackgrounds()
{
    emit addOnDownloadRequested(0);
}

void ETPhotoFunController::downloadMoreContent()
{
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::downloadMoreContent()");
    emit addOnDownloadRequested(1);
}
