/*
 * Translates the texts of a frame product into colours and a material code, and looks the measures
 * up from that code. setMaterial stores only the code; each measure getter asks measuresOfMaterial
 * anew, so a changed material takes effect at once.
 */
#include "ETTemplateFrame.h"

#include <QRegularExpression>

namespace {

struct FrameMeasures
{
    int frameWidth;
    int innerWidth;
    int outerWidth;
    int textureKind;
};

FrameMeasures measuresOfMaterial(int material)
{
    switch (material) {
    case 1:
    case 2: return {150, 50, 0, 1};
    case 3: return {290, 0, 50, 2};
    case 4: return {240, 0, 60, 3};
    case 5: return {230, 0, 60, 0};
    default: return {0, 0, 0, 0};
    }
}

QColor frameColourOf(const QString& name)
{
    // The colour names the frame files have always used: no alpha form.
    static const QRegularExpression withAlpha(
        QRegularExpression::anchoredPattern(QStringLiteral("#[0-9a-fA-F]{8}")));
    // QColor would read eight digits as alpha plus colour, so this form is turned away first and
    // gives an invalid colour.
    if (withAlpha.match(name).hasMatch())
        return QColor();
    return QColor::fromString(name);
}

} // namespace

ETTemplateFrame::ETTemplateFrame()
{
    // A frame lies in the page background's frame place.
    setCategory(0);
    setBackgroundType(1024);
}

void ETTemplateFrame::setColor(const QString& name)
{
    myColor = frameColourOf(name);
}

void ETTemplateFrame::setArtlinesColor(const QString& name)
{
    myArtlinesColor = frameColourOf(name);
}

QStringList ETTemplateFrame::materialNames()
{
    return {QStringLiteral("aluminium"), QStringLiteral("aluminium-schwarz"), QStringLiteral("holz-natur"),
            QStringLiteral("holz-weiss"), QStringLiteral("kunststoff")};
}

void ETTemplateFrame::setMaterial(const QString& name)
{
    // The list order is the code: "Holz-Natur" is found at index 2 and becomes 3, with frame width
    // 290. An unknown name gives index -1 and so 0, whose measures are all zero.
    myMaterial = static_cast<int>(materialNames().indexOf(name.toLower())) + 1;
}

int ETTemplateFrame::frameWidth() const
{
    return measuresOfMaterial(myMaterial).frameWidth;
}

int ETTemplateFrame::innerWidth() const
{
    return measuresOfMaterial(myMaterial).innerWidth;
}

int ETTemplateFrame::outerWidth() const
{
    return measuresOfMaterial(myMaterial).outerWidth;
}

int ETTemplateFrame::textureKind() const
{
    return measuresOfMaterial(myMaterial).textureKind;
}
