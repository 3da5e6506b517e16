#include "ETApplicationController.h"

#include "ETItemFotoBookLoader.h"

#include "ETApplicationConfig.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETFotoBookConverter.h"
#include "ETActionRegistry.h"
#include "ETFotoModeController.h"
#include "ETKeyAccountManager.h"
#include "ETKeyAccountTexts.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductKind.h"
#include "ETDocumentDirectSteps.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETProgressDialogController.h"
#include "ETRecentFilesDialog.h"
#include "ETRecentFilesManager.h"
#include "ETRequesterAnswerSource.h"
#include "ETXMLFileReaders.h"
#include "ETController.h"
#include "ETFileHandler.h"
#include "ETHeadlineController.h"
#include "ETImageDiskHandlingPool.h"
#include "ETMailOrderCDStore.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPlatformIndependent.h"
#include "ETProgramMode.h"
#include "ETProjectFileLock.h"
#include "ETQuitHandler.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETRequesterController.h"
#include "ETSelectBookTypeDialog.h"
#include "ETUndoManager.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QUndoStack>

ETApplicationController* ETApplicationController::instance()
{
    static ETApplicationController* controller = new ETApplicationController;
    return controller;
}

ETApplicationController::ETApplicationController()
    : m_signalMapper(new QSignalMapper(this))
{
    connect(m_signalMapper, &QSignalMapper::mappedInt, this, qOverload<int>(&ETApplicationController::changeTo));
}

ETProgramMode* ETApplicationController::programMode(ETProgramModeID id)
{
    auto found = m_programModes.constFind(id);
    if (found != m_programModes.constEnd())
        return found.value();
    auto* mode = new ETProgramMode(id, this);
    m_programModes.insert(id, mode);
    return mode;
}

bool ETApplicationController::changeMode(ETProgramMode* next)
{
    if (next && next == m_currentMode)
        return true;
    if (!next || !m_modeChangeAllowed)
        return false;
    // A page made on first need is there before the current mode is asked to
    // make way for it.
    next->buildIfWaiting();
    if (m_currentMode && !m_currentMode->deactivate(next))
        return false;
    ETUndoManager::instance()->undoStack()->setClean();
    m_currentMode = next;
    next->activate();
    emit programModeChanged(next->id());
    // Leaving the editor may have let a product from the cart go.
    ETOrderSaver::instance()->editedProductMayHaveLeft();
    return true;
}

ETProgramModeID ETApplicationController::currentModeID() const
{
    return m_currentMode ? m_currentMode->id() : ProgramModeNone;
}

ETController* ETApplicationController::currentController() const
{
    return m_currentMode ? m_currentMode->controller() : nullptr;
}

bool ETApplicationController::isOnStartPage()
{
    return currentModeID() == ProgramModeStartPage && changeTo(ProgramModeStartPage);
}

bool ETApplicationController::raiseHomePage()
{
    ETHeadlineController::instance()->setProgramLogo(0);
    return changeTo(ProgramModeStartPage);
}

bool ETApplicationController::raiseOrderFinishScreen()
{
    return changeTo(ProgramModeCart);
}

bool ETApplicationController::changeTo(ETProgramModeID id)
{
    return changeMode(programMode(id));
}

bool ETApplicationController::changeTo(int id)
{
    return changeTo(static_cast<ETProgramModeID>(id));
}

void ETApplicationController::save()
{
    if (m_currentMode)
        m_currentMode->save();
}

void ETApplicationController::load()
{
    if (m_currentMode)
        m_currentMode->load();
}

void ETApplicationController::undo()
{
    if (m_currentMode)
        m_currentMode->undo();
}

void ETApplicationController::redo()
{
    if (m_currentMode)
        m_currentMode->redo();
}

void ETApplicationController::clipboardCut()
{
    if (m_currentMode)
        m_currentMode->clipboardCut();
}

void ETApplicationController::clipboardCopy()
{
    if (m_currentMode)
        m_currentMode->clipboardCopy();
}

void ETApplicationController::clipboardPaste()
{
    if (m_currentMode)
        m_currentMode->clipboardPaste();
}

void ETApplicationController::startAssistant()
{
    if (ETController* controller = currentController())
        controller->startAssistant();
}

void ETApplicationController::sortRHSByDate()
{
    if (ETController* controller = currentController())
        controller->sortRHSByDate();
}

void ETApplicationController::sortRHSByFilename()
{
    if (ETController* controller = currentController())
        controller->sortRHSByFilename();
}

void ETApplicationController::removeRHSCurrentlySelected()
{
    if (ETController* controller = currentController())
        controller->removeCurrentlySelected();
}

void ETApplicationController::clearOrDeleteSelected()
{
    if (currentModeID() == ProgramModeEditor)
        ETPhotoFunController::instance()->commands()->clearOrDeleteAreas();
    else
        removeRHSCurrentlySelected();
}

void ETApplicationController::addItems(const ETOrderableItemList& items)
{
    if (ETController* controller = currentController())
        controller->addList(items);
}

void ETApplicationController::selectAll()
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QTreeView*>(focus)) {
        QAbstractItemView* pictures = ETLeftSideController::instance()->secondItemView();
        if (!pictures)
            return;
        pictures->clearSelection();
        pictures->selectAll();
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        view->clearSelection();
        view->selectAll();
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        line->selectAll();
        return;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        text->selectAll();
        return;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
        spin->selectAll();
        return;
    }
    if (currentModeID() == ProgramModeEditor)
        ETPhotoFunController::instance()->areaActions()->selectAllAreas();
}

void ETApplicationController::selectAllItemView()
{
    ETLeftSideController* pictures = ETLeftSideController::instance();
    for (QAbstractItemView* view : {pictures->firstItemView(), pictures->secondItemView()}) {
        if (!view)
            continue;
        view->clearSelection();
        view->selectAll();
    }
}

void ETApplicationController::surfTo(const QString& address)
{
    ETPlatformIndependent::instance()->startBrowser(address);
}

void ETApplicationController::startBestShow()
{
    // The picture list view offers the photo show of its own pictures.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->inherits("ETImageListView"))
        QMetaObject::invokeMethod(focus, "startBestShow");
}

void ETApplicationController::addQuitHandler(ETQuitHandler* handler)
{
    ETQuitHandler::registerHandler(handler);
}

void ETApplicationController::prepareQuit()
{
    for (ETQuitHandler* handler : ETQuitHandler::handlers())
        handler->quitHook();
    ETFileHandler files;
    ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
    files.removeDirectory(pool->imageFolder());
    files.removeDirectory(pool->thumbnailFolder());
    files.removeDirectory(ETImageDiskHandlingPool::defaultOrderFolderPath());
    files.removeDirectory(ETMailOrderCDStore::folderPath());
    files.removeDirectory(ETConfigGeneral::instance()->userDataDirectory(QStringLiteral("image")));
}

void ETApplicationController::quitApplication()
{
    prepareQuit();
    QCoreApplication::quit();
}

ETProductGroup ETApplicationController::checkQualityChange(ETProductGroup group)
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    ETRequesterController* requester = ETRequesterController::instance();
    if ((group & PRODUCT_GROUP_FOTO) && cart->hasPremiumPhotos()) {
        if (requester->askSwitchToStandard()) {
            cart->moveToStandardPhotos();
            return PRODUCT_GROUP_FOTO;
        }
        return PRODUCT_GROUP_PREMIUMFOTO;
    }
    if ((group & PRODUCT_GROUP_PREMIUMFOTO) && cart->hasStandardPhotos()) {
        if (requester->askSwitchToPremium()) {
            cart->moveToPremiumPhotos();
            return PRODUCT_GROUP_PREMIUMFOTO;
        }
        return PRODUCT_GROUP_FOTO;
    }
    return group;
}

void ETApplicationController::loadProjectFromFile()
{
    loadProjectFromFile(QFileInfo());
}

namespace {
// The standard photo book: the default product type of a project file.
constexpr int StandardPhotoBookType = 6;
// Headline product kinds.
constexpr int HeadlinePhotoBook = 1;
constexpr int HeadlinePrints = 2;
constexpr int HeadlineGift = 3;
// Action type of the assistant.
constexpr int AssistantAction = 41;
// Dock type of the quality choice.
constexpr int QualityDock = 6;

// The lock of a project about to be opened, or the user's choice to open it
// read-only.
struct ProjectFileClaim
{
    std::unique_ptr<ETProjectFileLock> lock;
    // The document open in the editor when the lock was its own.
    ETPhotoFunModel* from = nullptr;
    bool readOnly = false;
};

// Takes the project's lock: the lock of the document open in the editor
// when that is the same project, else a new one. Held by another running
// copy of the program, the user is asked whether to open it read-only.
// False when the project is to be left unopened.
bool claimProjectFile(const QFileInfo& file, ProjectFileClaim* claim)
{
    ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
    ETPhotoFunModel* open = editor ? editor->photoFunModel() : nullptr;
    if (open && open->projectLock()
        && open->projectLock()->projectPath() == QDir::cleanPath(file.absoluteFilePath())) {
        claim->lock = open->takeProjectLock();
        claim->from = open;
        return true;
    }
    claim->lock = std::make_unique<ETProjectFileLock>(file);
    switch (claim->lock->tryLock()) {
    case ETProjectFileLock::Result::Locked:
        return true;
    case ETProjectFileLock::Result::NotPossible:
        claim->lock.reset();
        return true;
    case ETProjectFileLock::Result::HeldElsewhere:
        break;
    }
    claim->lock.reset();
    if (!ETRequesterController::instance()->askOpenProjectReadOnly(QDir::toNativeSeparators(file.absoluteFilePath())))
        return false;
    claim->readOnly = true;
    return true;
}
} // namespace

void ETApplicationController::openInEditor(ETPhotoFunModel* model)
{
    if (!model)
        return;
    const int kind = model->productType().productKind();
    if (kind == ProductKindPhotoBook)
        ETHeadlineController::instance()->setProgramLogo(HeadlinePhotoBook);
    else if (kind == ProductKindGift || kind == ProductKindGreetingCard)
        ETHeadlineController::instance()->setProgramLogo(HeadlineGift);
    ETProgressDialogController progress;
    progress.start(tr("Lade Editor"), 4, 0);
    progress.setProgress(1);
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    const ETTheme theme = model->theme();
    const int startSpread = model->editorStartDoublePage();
    editor->setModel(model);
    // The document keeps its pages: the theme is only made known (applying
    // it would lay the theme's default templates over every page again).
    editor->setTheme(theme);
    progress.setProgress(2);
    editor->refreshAfterLoad();
    progress.setProgress(3);
    changeTo(ProgramModeEditor);
    progress.setProgress(4);
    editor->gotoDoublePage(startSpread);
    progress.finish(0);
    // A document comes into the editor with an empty history.
    ETUndoManager::instance()->clearUndoStack();
}

void ETApplicationController::newProject(const ETProductType& type, const QString& theme, bool startAssistant)
{
    ETPhotoFunModel* model = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
    model->setUp(type, theme);
    openNewProject(model, startAssistant);
}

void ETApplicationController::openNewProject(ETPhotoFunModel* model, bool startAssistant)
{
    const ETProductType type = model->productType();
    const bool assistantAllowed = model->assistantAllowed();
    openInEditor(model);
    ETActionRegistry::instance()->setEnabled(AssistantAction, assistantAllowed);
    const int kind = type.productKind();
    if ((kind == ProductKindPhotoBook || kind == ProductKindCalendar) && ETConfigEditor::instance()->enableAssistant()
        && startAssistant) {
        // The binding is the assistant's first question: cancelled, the
        // book stays as it came and no assistant follows.
        if (kind != ProductKindPhotoBook || chooseBookType(model))
            ETPhotoFunController::instance()->startAssistant();
    }
    ETUndoManager::instance()->clearUndoStack();
}

bool ETApplicationController::chooseBookType(ETPhotoFunModel* model)
{
    ETSelectBookTypeDialog dialog(model->productType());
    if (!dialog.hasChoice())
        return true;
    if (ETRequesterAnswerSource::current()->execDialog(&dialog) != QDialog::Accepted)
        return false;
    const ETProductType chosen = dialog.selectedProductType();
    if (chosen == model->productType())
        return true;
    // The new book is still empty: nothing to ask while it changes its type,
    // and the user has changed nothing yet when it has (a binding without
    // cover pages takes them away).
    const bool changed = model->isDirty();
    ETFotoBookConverter converter(model, chosen);
    converter.convert();
    if (!changed)
        model->clearDirty();
    ETPhotoFunController::instance()->emitLayoutAndBackgroundPageTypeChanged();
    return true;
}

void ETApplicationController::newProjectWithTemplate(const ETProductType& type, const QString& theme,
                                                     const QString& templateIdentifier, bool startAssistant)
{
    ETPhotoFunModel* model = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
    model->setUp(type, theme);
    ETTemplate* templ = ETTemplateRegistry::instance()->templateByIdentifier(templateIdentifier);
    if (ETPhotoFunPage* first = model->pageListModel()->page(0); templ && first) {
        // The product as the start page offers it (a picture in its frame):
        // the document makes the step itself, outside the editor's history,
        // so the product opens unchanged.
        const ETDocumentDirectSteps::OwnStepsScope ownSteps;
        ETDocumentDirectSteps::access()->setPageTemplates(first, {templ});
    }
    openNewProject(model, startAssistant);
}

void ETApplicationController::gotoFotoBookMode()
{
    // Only an edition whose catalogue sells the standard photo book (under
    // any key account) opens one.
    constexpr int AllKeyAccountKinds = 1023;
    const QString code = ETProductType::articleCode(StandardPhotoBookType);
    if (!ETProductRegistry::instance()->productByTypeCode(code, AllKeyAccountKinds)) {
        qWarning("Konnte Produkt nicht finden");
        return;
    }
    newProject(ETProductType(StandardPhotoBookType), QStringLiteral("normal"), true);
}

void ETApplicationController::gotoFotoMode(ETProductGroup group)
{
    ETHeadlineController::instance()->setProgramLogo(HeadlinePrints);
    // The page made on demand is there before the group fills it and the
    // mode's docks are chosen below.
    programMode(ProgramModeFoto)->buildIfWaiting();
    ETFotoModeController::instance()->setProductGroup(group);
    ETProgramMode* prints = programMode(ProgramModeFoto);
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    int productGroups = 0;
    for (int number : accounts->keyAccountNumbers())
        productGroups |= accounts->productType(number);
    const bool bothQualities = (productGroups & PRODUCT_GROUP_PREMIUMFOTO) && (productGroups & PRODUCT_GROUP_FOTO);
    const bool dockWanted = ETApplicationConfig::instance()->getBoolAttribute(
        QStringLiteral("twoLinePolitics"), QStringLiteral("useDockWindow"), true);
    if ((group & (PRODUCT_GROUP_PREMIUMFOTO | PRODUCT_GROUP_FOTO)) && bothQualities && dockWanted)
        prints->addDock(QualityDock);
    else
        prints->removeDock(QualityDock);
    changeTo(ProgramModeFoto);
    ETActionRegistry::instance()->setEnabled(AssistantAction, true);
}

void ETApplicationController::openRecentOrOtherProject()
{
    const QStringList recent = ETRecentFilesManager::instance()->files();
    if (recent.isEmpty()) {
        loadProjectFromFile();
        return;
    }
    ETRecentFilesDialog dialog(recent);
    if (ETRequesterAnswerSource::current()->execDialog(&dialog) != QDialog::Accepted)
        return;
    if (dialog.chosenFile().isEmpty())
        loadProjectFromFile();
    else
        loadProjectFromFile(QFileInfo(dialog.chosenFile()));
}

void ETApplicationController::loadProjectFromFile(const QFileInfo& fileInfo)
{
    QFileInfo file = fileInfo;
    if (!file.exists()) {
        if (!changeTo(ProgramModeStartPage))
            return;
        QString name = ETRequesterController::instance()->getOpenFileName(
            ETKeyAccountTexts::instance()->projectFileFilter(), tr("Bitte wählen Sie ein Projekt"));
        if (name.isEmpty()) {
            qWarning("ETApplicationController::loadProjectFromFile() No Name given. Not Loaded");
            return;
        }
        const QString lower = name.toLower();
        if (!lower.endsWith(QLatin1String(".qpt")) && !lower.endsWith(QLatin1String(".qpd"))
            && !lower.endsWith(QLatin1String(".qpg")))
            name += QStringLiteral(".qpt");
        file = QFileInfo(name);
    }
    if (!file.exists()) {
        qWarning("ETApplicationController::loadProjectFromFile() File does not exist");
        // A name typed in the chooser that names no file: the user learns
        // why nothing opens.
        ETRequesterController::instance()->startFilesMissing({file.absoluteFilePath()});
        return;
    }
    ETProductType type(StandardPhotoBookType);
    // The product as the file names it: its code and its product type id.
    QString fileProductCode;
    int fileProductTypeId = -1;
    // A restore copy opens as the project it was taken of: saved into the
    // user's file it names, or, never saved, under a name the user gives;
    // never into the restore folder, where the next copy replaces it. A
    // copy that names no file (written by an older version) is known by
    // its place among the background saves.
    bool restoreCopy = false;
    QFileInfo userFile;
    const QString suffix = file.suffix().toLower();
    if (suffix.endsWith(QLatin1String("qpt")) || suffix.endsWith(QLatin1String("qpd"))
        || suffix.endsWith(QLatin1String("qpg"))) {
        // Only the root element is read here: the project is read whole
        // when it is opened. A damaged file gets the parser's box, here or
        // when it is read whole.
        ETXMLReadTree tree;
        const ETXMLReadNode root = ETItemFotoBookLoader::readProjectRootElement(file, tree);
        if (root.isNull())
            return;
        if (root.tagName() == QLatin1String("foto")) {
            // A saved order: the photo mode of its last line's product type.
            const QDomElement cart = ETItemFotoBookLoader::readProjectRoot(file);
            if (cart.isNull())
                return;
            int productType = 1;
            ETOrderSaver::instance()->readCart(cart, &productType);
            gotoFotoMode(static_cast<ETProductGroup>(productType));
            return;
        }
        const QString productName = root.attribute(QStringLiteral("productname"),
                                                   ETProductType::articleCode(StandardPhotoBookType));
        type = ETProductType(productName);
        if (type.productKind() == ProductKindOther || type.id() == 0)
            type = ETProductType(productName, 200);
        fileProductCode = root.attribute(QStringLiteral("productname"));
        restoreCopy = root.hasAttribute(ETItemFotoBookLoader::restoreCopyAttribute())
            || ETRecentFilesManager::instance()->backgroundFiles().contains(file.absoluteFilePath());
        const QString named = root.attribute(ETItemFotoBookLoader::restoreCopyAttribute());
        if (restoreCopy && !named.isEmpty())
            userFile = QFileInfo(named);
        bool isNumber = false;
        const int id = root.attribute(QStringLiteral("producttype")).trimmed().toInt(&isNumber);
        if (isNumber) {
            fileProductTypeId = id;
            // The reader takes the product of the file's type id: the
            // document is made of that type's kind. A book whose code this
            // program does not know is a book, not a gift (a gift's document
            // offers no page counts, and the book went into the cart as one).
            const ETProductType ofTypeId(productName, id);
            if (ofTypeId.productKind() != ProductKindOther && ofTypeId.productKind() != type.productKind())
                type = ofTypeId;
        }
    }
    // Another running copy of the program with the project open would lose
    // what it saves to a save from here: the user opens it read-only or
    // leaves it.
    // The project of a restore copy is the user's file (none for a project
    // never saved): that file's lock is claimed.
    const QFileInfo own = restoreCopy ? userFile : file;
    ProjectFileClaim claim;
    if (!own.filePath().isEmpty() && !claimProjectFile(own, &claim))
        return;
    ETPhotoFunModel* model = ETPhotoFunModelFactory::instance()->createModel(type, file);
    const ETItemFotoBookLoader::LoadFailure failure =
        model ? ETItemFotoBookLoader::instance()->lastLoadFailure() : ETItemFotoBookLoader::ProductMissing;
    if (!model || failure != ETItemFotoBookLoader::NoFailure || model->numberOfPages() <= 0) {
        delete model;
        // The project still open in the editor keeps its lock.
        if (claim.from && claim.lock)
            claim.from->setProjectLock(std::move(claim.lock));
        // A damaged file or an unknown format version was explained while
        // loading; this text is only for what it says.
        if (failure == ETItemFotoBookLoader::NoFailure || failure == ETItemFotoBookLoader::NewerProgram
            || failure == ETItemFotoBookLoader::ProductMissing)
            ETRequesterController::instance()->warning(
                tr("Fotobuch laden"),
                tr("Die Datei konnte nicht geladen werden, weil sie mit einer neueren Softwareversion erzeugt wurde."));
        return;
    }
    model->setProjectLock(std::move(claim.lock));
    if (restoreCopy)
        model->setFile(userFile);
    // A file the user may not write opens read-only: said now, not first
    // when a save fails.
    QString notWritable;
    const bool writeProtected =
        !claim.readOnly && own.exists() && !ETRequesterController::instance()->isWritable(own, notWritable);
    model->setFileReadOnly(claim.readOnly || writeProtected);
    openInEditor(model);
    // What the copy holds is in no file of the user's yet.
    if (restoreCopy)
        ETPhotoFunController::instance()->markUnsaved();
    // A restore copy is listed among the background saves only.
    if (own.exists())
        ETRecentFilesManager::instance()->addFile(own.absoluteFilePath());
    const QString path = QDir::toNativeSeparators((own.filePath().isEmpty() ? file : own).absoluteFilePath());
    // A product code of no product of the file's type id: the reader takes
    // the catalogue's product of that id, which the user is to see before
    // ordering it.
    if (fileProductTypeId != -1 && !fileProductCode.isEmpty()
        && ETProductType(fileProductCode).id() != fileProductTypeId
        && model->productType().name() != fileProductCode)
        ETRequesterController::instance()->projectProductReplaced(
            path, fileProductCode, ETPhotoFunController::instance()->productName());
    if (writeProtected)
        ETRequesterController::instance()->projectFileWriteProtected(path);
}
