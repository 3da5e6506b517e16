#pragma once

#include <QRect>
#include <QString>

// One area of a template in the template's own coordinates: its kind (an
// area type bit), rectangle (right and bottom inclusive), rotation, whether
// the user may resize it, the page sides it is made on (left 1, right 2,
// spine 4; 7 anywhere, 0 nowhere), its default text and picture effect.
class ETTemplateAreaDefinition
{
public:
    ETTemplateAreaDefinition();
    ETTemplateAreaDefinition(int type, const QRect& rect, int rotation, bool resizable, int align,
                             const QString& defaultText, int imageFX);
    virtual ~ETTemplateAreaDefinition();
    ETTemplateAreaDefinition(const ETTemplateAreaDefinition&) = default;
    ETTemplateAreaDefinition& operator=(const ETTemplateAreaDefinition&) = default;

    bool operator==(const ETTemplateAreaDefinition& other) const;

    virtual int imageFX() const { return myImageFX; }
    virtual void setImageFX(int imageFX) { myImageFX = imageFX; }

    int type() const { return myType; }
    QRect rect() const { return myRect; }
    int rotation() const { return myRotation; }
    bool resizable() const { return myResizable; }
    int align() const { return myAlign; }
    QString defaultText() const { return myDefaultText; }
    // Whether the area is made on a page of the alignment (8: a page in no spread).
    bool appliesTo(int pageAlignment) const;
    // The rectangle scaled by the factors, each value truncated toward zero.
    QRect scaledRect(double sx, double sy) const;

private:
    int myType = 1;
    QRect myRect;
    int myRotation = 0;
    bool myResizable = false;
    int myAlign = 0;
    QString myDefaultText = QStringLiteral("invalid Area");
    int myImageFX = 0;
};
