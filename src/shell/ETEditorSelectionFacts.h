#pragma once

// What the editor knows about its current selection of areas, as far as the
// action registry needs it to enable, check and show the editor's actions.
// The editor controller fills it in from the selected areas and its pages.
struct ETEditorSelectionFacts
{
    // Area kinds as the document model numbers them.
    enum AreaKind { NoArea = 0, ImageArea = 2, TextArea = 4, CalendarArea = 8, ImageBackgroundArea = 32,
                    ClipartArea = 256, OtherArea = -1 };

    int selectedCount = 0;
    // Kind of the one selected area (with selectedCount 1).
    int singleKind = NoArea;
    // Every selected area is an image area.
    bool allImageAreas = false;
    // Every selected area permits cutting (operation 4).
    bool allowCut = false;
    // The frame test: rotating and positioning the frames is allowed.
    bool framesMayTurn = false;
    // The selected areas may be deleted.
    bool mayDelete = false;
    // The picture test: the selection holds a picture that may be turned in its frame.
    bool picturesMayTurn = false;
    // Automatic lab correction: on for every selected image area; may be switched
    // for the first visible page; every selected area permits it (operation 6).
    bool labCorrectionOn = true;
    bool labCorrectionSwitchable = false;
    bool labCorrectionPermitted = false;
    // The product type is a grayscale product; a single-sided one.
    bool grayscaleProduct = false;
    bool singleSidedProduct = false;
    // A visible page holds a text, placeholder, picture background, hole or clipart area.
    bool visiblePagesHaveContent = false;
    bool assistantExists = false;
    bool layoutSuggestionExists = false;
    bool canUndo = false;
    bool canRedo = false;
};
