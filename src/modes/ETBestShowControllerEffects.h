#pragma once

#include <QObject>

class ETBestShowController;
class ETImage;

// The photo viewer's colour effects, turning and mirroring. The viewer's
// controller owns this part and hands it out through
// ETBestShowController::effects(); the window's effect buttons, the turning
// buttons and keys connect to its slots. It works on the controller's
// pictures: a colour effect is computed anew from the working image and only
// shown (the working image keeps its pixels, so the next effect starts from
// it again); turning and mirroring change the working image from the
// displayed picture. Without a shown picture nothing changes.
class ETBestShowControllerEffects : public QObject
{
    Q_OBJECT

public:
    explicit ETBestShowControllerEffects(ETBestShowController& viewer);

    // The code of the last effect asked for: 0 none, 1 grey, 2 sepia,
    // 3 false colours, 4 negative, 5 and 7 line drawings, 6 relief,
    // 11 X-ray, 14 the cut-out.
    int effect() const { return m_effect; }
    // The colour effect shown (0 to 11): the last one chosen, or the shown
    // picture's own; the cut-out keeps it.
    int colourEffect() const { return m_colourEffect; }
    // Shows the effect of the code on the image label; 0 goes back to the
    // base image, 14 shows the displayed picture cut to the label's cut-out.
    // The effect buttons follow (the viewer's effectShown).
    void applyEffect(int code);
    // A picture was shown as it is: its own colour effect (0 for a plain
    // file) becomes the effect shown, and the effect buttons follow; nothing
    // is computed. Null: none.
    void showEffectOf(ETImage* picture);

public slots:
    // Turning and mirroring the displayed picture.
    void rotateCW();
    void rotateCCW();
    void effectMirrorHorizontal();
    void effectMirrorVertical();

    // Colour effects, computed from the working image; effectNone also sets
    // the correction sliders back.
    void effectNone();
    void effectBlackAndWhite();
    void effectSepia();
    void effectYMCK();
    void effectNegative();
    void effectSobel();
    void effectEmboss();
    void effectLaplace();
    void effectRoentgen();

private:
    // 0 clockwise, 1 anticlockwise, 2 left to right, else top to bottom.
    void turnOrMirror(int operation);

    ETBestShowController& m_viewer;
    int m_effect = 0;
    int m_colourEffect = 0;
};
