/*
 * Computes the viewer's colour effects, turns and mirrorings on the images the controller holds.
 * Turning and mirroring read the displayed picture and store the result as the working image, so
 * an effect in view becomes part of its pixels. A colour effect reads the working image and hands
 * its result to the image label alone, so effects replace one another instead of adding up. Both
 * paths mark the picture as changed and set the crop ratio again, since the label has a new
 * picture.
 */
#include "ETBestShowControllerEffects.h"

#include "ETBestShowController.h"
#include "ETConvolutionFilter.h"
#include "ETEditImageManipulator.h"
#include "ETImage.h"
#include "ETImageLabelCutout.h"
#include "ETWaitCursor.h"

#include <QImage>
#include <QRect>

#include <algorithm>

namespace {

// The colour effects 1 to 4 on each pixel of a 32-bit picture; alpha kept.
QImage bestShowEffectsPixels(const QImage& source, int code)
{
    QImage result = ETEditImageManipulator::convertTo32Bit(source);
    for (int y = 0; y < result.height(); ++y) {
        // The cast needs four bytes per pixel, which the conversion above provides. scanLine()
        // detaches the copy, so the source keeps its pixels.
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            const int r = qRed(pixel);
            const int g = qGreen(pixel);
            const int b = qBlue(pixel);
            const int grey = qGray(pixel);
            int nr = r;
            int ng = g;
            int nb = b;
            switch (code) {
            case 1: nr = ng = nb = grey; break;
            case 2:
                // Shifts grey towards yellow-brown and clamps at both ends: grey 240 gives 255,
                // 240, 215 and grey 10 gives 35, 10, 0.
                nr = std::min(grey + 25, 255);
                ng = grey;
                nb = std::max(grey - 25, 0);
                break;
            case 3:
                // Inverts and also swaps red and green: 200, 50, 0 becomes 205, 55, 255.
                nr = 255 - g;
                ng = 255 - r;
                nb = 255 - b;
                break;
            case 4:
                nr = 255 - r;
                ng = 255 - g;
                nb = 255 - b;
                break;
            default: break;
            }
            line[x] = qRgba(nr, ng, nb, qAlpha(pixel));
        }
    }
    return result;
}

} // namespace

ETBestShowControllerEffects::ETBestShowControllerEffects(ETBestShowController& viewer)
    : QObject(&viewer)
    , m_viewer(viewer)
{
}

// Turning and mirroring ----------------------------------------------------

void ETBestShowControllerEffects::turnOrMirror(int operation)
{
    if (!m_viewer.hasPictureToEdit())
        return;
    const QImage shown = m_viewer.displayedImage();
    switch (operation) {
    case 0: {
        ETWaitCursor wait;
        m_viewer.m_workingImage = ETEditImageManipulator::rotateCW(shown);
        break;
    }
    case 1: {
        ETWaitCursor wait;
        m_viewer.m_workingImage = ETEditImageManipulator::rotateCCW(shown);
        break;
    }
    case 2: m_viewer.m_workingImage = ETEditImageManipulator::mirrorHorizontal(shown); break;
    default: m_viewer.m_workingImage = ETEditImageManipulator::mirrorVertical(shown); break;
    }
    // The base image is left alone here, which is why effect 0 also takes back a turn.
    m_viewer.m_pictureChanged = true;
    emit m_viewer.imageChanged(m_viewer.m_workingImage);
    m_viewer.applyFreeRatioWhenChosen();
    m_viewer.reapplyCropRatio();
}

void ETBestShowControllerEffects::rotateCW()
{
    turnOrMirror(0);
}

void ETBestShowControllerEffects::rotateCCW()
{
    turnOrMirror(1);
}

void ETBestShowControllerEffects::effectMirrorHorizontal()
{
    turnOrMirror(2);
}

void ETBestShowControllerEffects::effectMirrorVertical()
{
    turnOrMirror(3);
}

// Colour effects -----------------------------------------------------------

void ETBestShowControllerEffects::showEffectOf(ETImage* picture)
{
    m_effect = picture ? picture->colourEffect() : 0;
    m_colourEffect = m_effect;
    emit m_viewer.effectShown(m_effect);
}

void ETBestShowControllerEffects::applyEffect(int code)
{
    m_effect = code;
    // The cut-out is no colour effect: it leaves m_colourEffect and the buttons as they are. Both
    // codes are recorded before the checks below, so they change even when no picture can be
    // edited.
    if (code != 14) {
        m_colourEffect = code;
        emit m_viewer.effectShown(code);
    }
    ETImage* picture = m_viewer.currentImage();
    // A picture that could not be read has nothing to change.
    if (!picture || !m_viewer.hasPictureToEdit())
        return;
    // Replaces the working image itself, so later effects start from the base image too.
    if (code == 0)
        m_viewer.m_workingImage = m_viewer.m_baseImage;
    ETWaitCursor wait;
    QImage result;
    switch (code) {
    case 5:
    case 6:
    case 7:
    case 11: {
        ETConvolutionFilter filter;
        // The filter numbers its types in its own way: effect 5 uses type 2, 6 uses 7, 7 uses 1
        // and 11 uses 3.
        filter.setType(code == 5 ? 2 : code == 6 ? 7 : code == 7 ? 1 : 3);
        result = filter.apply(m_viewer.m_workingImage);
        break;
    }
    case 14: {
        const QRect cut = m_viewer.m_widgets.imageLabel ? m_viewer.m_widgets.imageLabel->imageCutout() : QRect();
        // Cuts what is displayed, not the working image, so the effect in view stays in the piece.
        result = ETEditImageManipulator::crop(m_viewer.displayedImage(), cut);
        break;
    }
    case 1:
    case 2:
    case 3:
    case 4: result = bestShowEffectsPixels(m_viewer.m_workingImage, code); break;
    default: result = m_viewer.m_workingImage; break;
    }
    // The working image keeps its pixels: the next effect starts from it
    // again.
    if (m_viewer.m_widgets.imageLabel)
        m_viewer.m_widgets.imageLabel->setImage(result, ETBestShowController::useCount(picture) > 0);
    m_viewer.applyFreeRatioWhenChosen();
    m_viewer.reapplyCropRatio();
    m_viewer.m_pictureChanged = true;
}

void ETBestShowControllerEffects::effectNone()
{
    applyEffect(0);
    m_viewer.resetSliders();
}

void ETBestShowControllerEffects::effectBlackAndWhite()
{
    applyEffect(1);
}

void ETBestShowControllerEffects::effectSepia()
{
    applyEffect(2);
}

void ETBestShowControllerEffects::effectYMCK()
{
    applyEffect(3);
}

void ETBestShowControllerEffects::effectNegative()
{
    applyEffect(4);
}

void ETBestShowControllerEffects::effectSobel()
{
    applyEffect(5);
}

void ETBestShowControllerEffects::effectEmboss()
{
    applyEffect(6);
}

void ETBestShowControllerEffects::effectLaplace()
{
    applyEffect(7);
}

void ETBestShowControllerEffects::effectRoentgen()
{
    applyEffect(11);
}
