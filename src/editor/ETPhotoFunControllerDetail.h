// Constants and a small helper that the editor controller's source files
// and its collaborators share: action, dock and panel numbers, product kinds,
// the action check delay. Only the controller's own sources include it.
#pragma once

#include "ETProductKind.h"
#include "ETTemplateSelectionControllerLayouts.h"

namespace ETPhotoFunControllerDetail {

// The empty document the editor starts with: a gift.
constexpr int EmptyGiftType = 200;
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
// The template category of frames, and the page-type mask of the frame
// chooser (every page type, templates without a page type included).
constexpr int FrameTemplateCategory = 0;
constexpr uint FrameAllPageTypes = 0x3F7F;
// Coalescing of action checks (ms).
constexpr int CheckActionsDelay = 100;
// The cart thumbnail.
constexpr int CartThumbnailSize = 60;
constexpr int CartThumbnailRenderFlags = 0x191400;

// The layout chooser shows its entry for the number of pictures.
inline void setLayoutChooserIndex(int pictures)
{
    if (ETTemplateSelectionControllerLayouts* layouts = ETTemplateSelectionControllerLayouts::instance())
        layouts->setIndexTo(pictures);
}

} // namespace ETPhotoFunControllerDetail
