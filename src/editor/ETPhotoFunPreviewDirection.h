#pragma once

// How the preview reached a spread: a jump (show, first, last), a step
// backwards or a step forwards.
enum ETPhotoFunPreviewDirection { PreviewJump = 0, PreviewBackwards = 1, PreviewForwards = 2 };
