// Constants and small helpers that the editor controller's source files share:
// action and dock numbers, the automatic-layout setting, the cart thumbnail and
// the page that holds an area. Only the controller's own sources include it.
#pragma once


#include "ETActionRegistry.h"
#include "ETAutoLayoutAccess.h"
#include "ETConfigGeneral.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETEditorSelectionFacts.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImageDiskHandling.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETItemPrintFun.h"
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

namespace ETPhotoFunControllerDetail {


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
// The label of the gift's variant box ("<b>Innenfarbe:</b>").
constexpr int VariantLabelRole = 26;
// Pages of the gift's size-or-variant stack.
constexpr int NoSizeOrVariantPage = 0;
constexpr int SizePage = 1;
constexpr int VariantPage = 2;
// Side panels (dock types) and the tabs the editor switches.
constexpr int FileSelectionDock = 0;
constexpr int StoryboardDock = 1;
constexpr int LayoutSelectionDock = 2;
constexpr int BackgroundSelectionDock = 3;
constexpr int FrameSelectionDock = 4;
constexpr int ProductPropertiesDock = 5;
// The tab pages as the application factory registers them with the dock
// manager: the design dock's pages first, then the layout dock's.
constexpr int BackgroundTab = 0;
constexpr int ContentTab = 1;
constexpr int ClipartTab = 2;
constexpr int LayoutTab = 3;
constexpr int FadingTab = 4;
// Template kind of frames.
constexpr int FrameTemplateKind = 16;
// Coalescing of action checks (ms).
constexpr int CheckActionsDelay = 100;
// The cart thumbnail.
constexpr int CartThumbnailSize = 60;
constexpr int CartThumbnailRenderFlags = 0x191400;
inline const QString AutoLayoutKey = QStringLiteral("editor.autolayout");

inline bool autoLayoutSetting()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    const bool wasOpen = config->isSettingsOpen();
    config->openSettings();
    const bool on = config->boolValue(AutoLayoutKey, true);
    if (!wasOpen)
        config->closeSettings();
    return on;
}

inline void storeAutoLayoutSetting(bool on)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->setValue(AutoLayoutKey, on);
    config->closeSettings();
}

inline bool hasFrameTemplates(const ETProductType& type)
{
    for (ETTemplate* candidate : ETTemplateRegistry::instance()->templates()) {
        if (candidate && candidate->category() == FrameTemplateKind && candidate->isForProductType(type.id()))
            return true;
    }
    return false;
}

// The cart thumbnail, created exclusively in the private work folder.
inline QString saveCartThumbnail(const QImage& image)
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
inline ETPhotoFunModel* documentForCart(ETPhotoFunModel* document)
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

// The item goes into the order of its product (amount 1) as a line the
// order makes and owns; the cart owns the item from then on, and an item
// that found no place is deleted.
inline bool putIntoCart(ETOrderableItem* item)
{
    ETProductAbstract* product = item->defaultProduct();
    ETOrder* order = product ? ETOrderGroup::instance()->orderForKeyAccount(product->keyAccount()) : nullptr;
    if (!order) {
        ETLogger::instance()->log(QStringLiteral("ETPhotoFunController::addToCart: no order for the item"));
        delete item;
        return false;
    }
    const bool added = order->addItem(item, product, 1) != nullptr;
    ETOrder::adoptItem(item);
    return added;
}

// The layout chooser shows its entry for the number of pictures.
inline void setLayoutChooserIndex(int pictures)
{
    if (ETTemplateSelectionControllerLayouts* layouts = ETTemplateSelectionControllerLayouts::instance())
        layouts->setIndexTo(pictures);
}


inline ETPhotoFunPage* pageHoldingArea(ETPhotoFunArea* area)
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


} // namespace ETPhotoFunControllerDetail
