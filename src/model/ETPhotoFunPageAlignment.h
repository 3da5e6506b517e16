#pragma once

// Where a page lies in its spread: side by side (left, right, the spine
// between them) or stacked (top, bottom, the strip between them).
enum ETPhotoFunPageAlignment : int {
    ALIGNLEFT = 1,
    ALIGNRIGHT = 2,
    ALIGNSPINE = 4,
    // The page is in no page list, or was not found in it.
    ALIGNUNKNOWN = 8,
    ALIGNTOP = 16,
    ALIGNBOTTOM = 32,
    ALIGNCENTER = 64
};
