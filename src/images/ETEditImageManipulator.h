// Picture operations on toolkit images: turning and mirroring (EXIF
// orientation), crop and format conversions, grey and saturation changes,
// cross-fades, marking the part a print format cuts away, alpha masks and
// drop shadows. Pixel words are 32-bit ARGB. The operations keep no state
// but the alpha-merge table and are safe on worker threads, except
// switchOffABKForEditedImages, which asks the user.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

#include <functional>

class ETImage;
class ETProgressDialogController;

class ETEditImageManipulator
{
public:
    // Sets every pixel to the colour with alpha 128; 32-bit images only.
    static void fillWithColor(QImage& image, const QColor& color);
    // Cross-fade: ((n - t) A + t B) / n per colour, alpha 255.
    static QImage blend(const QImage& a, const QImage& b, int t, int n);
    static QImage crop(const QImage& image, const QRect& rect);
    static QImage convertToARGB32(const QImage& image);
    // A copy for RGB32 and ARGB32 images, else the image in RGB32.
    static QImage convertTo32Bit(const QImage& image);
    // The picture laid onto white paper, opaque in RGB32: what a print shows
    // where a picture is transparent. Colours the transparent parts hide
    // never come through. A picture without alpha channel is only brought
    // to RGB32.
    static QImage flattenOntoWhite(const QImage& image);
    static bool isBlackAndWhite(const QImage& image);
    static QImage mirrorHorizontal(const QImage& image);
    static QImage mirrorVertical(const QImage& image);
    static QImage rotateCW(const QImage& image);
    static QImage rotateCCW(const QImage& image);
    // Turns and mirrors a picture as its EXIF orientation (1 to 8) says.
    static QImage applyExifOrientation(const QImage& image, int orientation);
    static void convertToGray(QImage& image);
    static QImage changeSaturation(const QImage& image, double factor);
    // Hatches the bands that a print of crop type 2 (3:2) or 3 (4:3) cuts away.
    static QImage markCropArea(const QImage& image, int cropType);
    // The mask's blue byte scales the photo's alpha: black keeps it, white
    // makes the pixel transparent.
    static void combineBlackWhiteAlphaImageWithRGBAImage(const QImage* alphaImage, QImage* foto);
    // A black shadow whose opacity is the image's alpha times the intensity.
    static void convertAlphamask2ShadowImage(QImage* image, double intensity);
    // The shadow's opacity (0 to 255) over a pixel of the alpha.
    static int shadowAlpha(int alpha, double intensity);
    // Offers to switch off the lab's automatic correction for every picture
    // that an image editor saved; returns the pictures in their order.
    static QList<ETImage*> switchOffABKForEditedImages(const QList<ETImage*>& images,
                                                       ETProgressDialogController* progress = nullptr);

    // The question for an edited picture (the requester's; 1 switches the
    // correction off) and the progress step of a progress dialog. Until they
    // are set nothing is asked and no progress is shown.
    using EditedImageQuestion = std::function<int(ETImage*, ETProgressDialogController*)>;
    using ProgressStep = std::function<void(ETProgressDialogController*, int)>;
    static void setEditedImageQuestion(EditedImageQuestion question);
    static void setProgressStep(ProgressStep step);
};
