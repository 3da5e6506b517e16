#pragma once

#include "ETCalendariumColorSchema.h"
#include "ETCalendariumParameters.h"

#include <QDomNode>
#include <QRect>
#include <QRegion>
#include <QString>

// One area of a template in the template's own coordinates (tenths of a
// millimetre): its kind (an area type bit: picture 2, text 4, calendar 8,
// placeholder 16, cut-out 64, cut-out back side 128; 1 when empty), rectangle
// (right and bottom inclusive), rotation in degrees about the rectangle's
// centre, whether the user may resize it, the page sides it is made on
// (left 1, right 2, spine 4; 7 anywhere, 0 nowhere), its default text,
// calendar parameters and picture effect (0 none, 1 gray).
class ETTemplateAreaDefinition
{
public:
    // The empty definition: type 1, the null rectangle, not resizable, made
    // nowhere, the text "invalid Area".
    ETTemplateAreaDefinition();
    ETTemplateAreaDefinition(int type, const QRect& rect, int rotation, bool resizable, int align,
                             const QString& defaultText, int imageFX);
    // Reads an area element of a template file.
    ETTemplateAreaDefinition(const QDomNode& element, int type);
    virtual ~ETTemplateAreaDefinition();
    ETTemplateAreaDefinition(const ETTemplateAreaDefinition&) = default;
    ETTemplateAreaDefinition& operator=(const ETTemplateAreaDefinition&) = default;

    // Compares every field, the calendar parameters included.
    bool operator==(const ETTemplateAreaDefinition& other) const;
    bool operator!=(const ETTemplateAreaDefinition& other) const { return !(*this == other); }

    virtual int imageFX() const { return myImageFX; }
    virtual void setImageFX(int imageFX) { myImageFX = imageFX; }

    // Makes the definition empty again.
    void reset();

    int type() const { return myType; }
    QRect rect() const { return myRect; }
    int rotation() const { return myRotation; }
    bool resizable() const { return myResizable; }
    int align() const { return myAlign; }
    QString defaultText() const { return myDefaultText; }
    ETCalendariumParameters calendarParameters() const { return myCalendarParameters; }
    ETCalendariumColorSchema calendarColorSchema() const { return myCalendarParameters.colorSchema(); }
    void setCalendarParameters(const ETCalendariumParameters& parameters) { myCalendarParameters = parameters; }

    // Whether the area is made on a page of the alignment (left 1, right 2,
    // middle 4, full page 8, top 16, bottom 32, centre 64).
    bool appliesTo(int pageAlignment) const;
    double aspectRatio() const;
    // 4 square, 2 landscape (wider than high), 1 portrait.
    int orientation() const;
    // The rectangle's corners turned by the rotation about its centre.
    QRegion region() const;
    // The rectangle scaled by the factors, each value truncated toward zero.
    QRect scaledRect(double sx, double sy) const;

private:
    int myType = 1;
    QRect myRect;
    int myRotation = 0;
    bool myResizable = false;
    int myAlign = 0;
    QString myDefaultText = QStringLiteral("invalid Area");
    ETCalendariumParameters myCalendarParameters;
    int myImageFX = 0;
};
