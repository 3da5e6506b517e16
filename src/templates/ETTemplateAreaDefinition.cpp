/*
 * Turns an area element of a template file into one rectangle with inclusive edges plus its
 * attributes, and answers placement and geometry questions from them. The element constructor
 * reduces the alternative ways of giving position and size to four edges, bounds them, then reads
 * rotation, page sides, text and effect. The queries compute their result from the stored values
 * on every call, so they need no particular order. scaledRect() and orientation() look at the
 * unturned rectangle; region() is where the rotation takes effect.
 */
#include "ETTemplateAreaDefinition.h"

#include "ETHtmlImportLimits.h"
#include "ETMath.h"
#include "ETPhotoFunText.h"
#include "ETXMLReader.h"

#include <QDebug>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Edges beyond ten kilometres come only from broken files; keeping them in
// this range keeps every width, height and scaled value inside an int.
constexpr qint64 kMaxEdge = 100000000;

int clampedEdge(qint64 value)
{
    // Clamping comes before the cast, since narrowing first could wrap a huge value into a
    // plausible one. The widest span is 200000001, well inside an int.
    return static_cast<int>(std::clamp(value, -kMaxEdge, kMaxEdge));
}

// Truncation toward zero of a scaled length, kept inside the int range.
int truncatedToInt(double value)
{
    // std::clamp passes NaN through, and casting NaN to int is undefined. An infinite scale factor
    // times an edge at 0 gives NaN.
    if (std::isnan(value))
        return 0;
    const double limit = double(std::numeric_limits<int>::max());
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

} // namespace

ETTemplateAreaDefinition::ETTemplateAreaDefinition() = default;

// Takes the rectangle unbounded and leaves the calendar parameters at their defaults;
// setCalendarParameters() supplies them.
ETTemplateAreaDefinition::ETTemplateAreaDefinition(int type, const QRect& rect, int rotation, bool resizable,
                                                   int align, const QString& defaultText, int imageFX)
    : myType(type)
    , myRect(rect)
    , myRotation(rotation)
    , myResizable(resizable)
    , myAlign(align)
    , myDefaultText(defaultText)
    , myImageFX(imageFX)
{
}

ETTemplateAreaDefinition::ETTemplateAreaDefinition(const QDomNode& node, int type)
    : myType(type)
{
    const ETXMLReader reader;
    const QDomElement element = node.toElement();
    // Computed in 64 bits: the values of a broken file must not overflow.
    qint64 top = reader.getIntAttribute(element, QStringLiteral("top"), 0);
    // "y" wins over "top", which serves as its default; "x" and "left" work the same way.
    top = reader.getIntAttribute(element, QStringLiteral("y"), int(top));
    qint64 bottom = reader.getIntAttribute(element, QStringLiteral("bottom"), 0);
    qint64 left = reader.getIntAttribute(element, QStringLiteral("left"), 0);
    left = reader.getIntAttribute(element, QStringLiteral("x"), int(left));
    qint64 right = reader.getIntAttribute(element, QStringLiteral("right"), 0);
    const qint64 width = reader.getIntAttribute(element, QStringLiteral("width"), -1);
    const qint64 height = reader.getIntAttribute(element, QStringLiteral("height"), -1);
    const qint64 centerX = reader.getIntAttribute(element, QStringLiteral("centerx"), -1);
    const qint64 centerY = reader.getIntAttribute(element, QStringLiteral("centery"), -1);
    // Size counts only when both values are present, with -1 meaning absent; otherwise the four
    // edges stand as read.
    if (width != -1 && height != -1) {
        if (centerX != -1 && centerY != -1) {
            // The halves truncate, so an even width spans width + 1 units.
            left = centerX - width / 2;
            right = centerX + width / 2;
            top = centerY - height / 2;
            bottom = centerY + height / 2;
        } else {
            // Minus one because the right edge is inclusive: left 10 and width 50 give right 59,
            // and QRect reports 50 again.
            right = left + width - 1;
            bottom = top + height - 1;
        }
    }
    myRect = QRect(QPoint(clampedEdge(left), clampedEdge(top)), QPoint(clampedEdge(right), clampedEdge(bottom)));
    myRotation = reader.getIntAttribute(element, QStringLiteral("rotation"), 0);
    myResizable = reader.getBoolAttribute(element.attributes(), QStringLiteral("resizable"), true);
    // Template files write the page sides in any letter case.
    myAlign = ETXMLReader::areaAlignmentOfWord(
        reader.getLowerAttribute(element, QStringLiteral("align"), QStringLiteral("anywhere")));
    myDefaultText = reader.getAttribute(element, QStringLiteral("defaulttext"), QString());
    // A downloaded template's text is imported whenever the template is put
    // on a page: beyond the import bounds only its plain text is kept.
    bool refused = false;
    myDefaultText = ETHtmlImportLimits::boundedHtml(myDefaultText, &refused);
    if (refused)
        qWarning().noquote() << QStringLiteral("ETTemplateAreaDefinition: Text zu umfangreich oder zu tief "
                                               "verschachtelt, nur der Text ohne Formatierung wird verwendet.");
    else if (!reader.getBoolAttribute(element.attributes(), QStringLiteral("kvb34fontsize"), false))
        myDefaultText = ETPhotoFunText::scaleFontSizes(myDefaultText);
    myImageFX = reader.readImageFX(element);
    // Other types keep default calendar parameters, so these never make two such definitions read
    // from files unequal.
    if (type == 8)
        myCalendarParameters.read(reader, element);
}

ETTemplateAreaDefinition::~ETTemplateAreaDefinition() = default;

bool ETTemplateAreaDefinition::operator==(const ETTemplateAreaDefinition& other) const
{
    return myType == other.myType && myRect.left() == other.myRect.left() && myRect.top() == other.myRect.top()
        && myRect.right() == other.myRect.right() && myRect.bottom() == other.myRect.bottom()
        && myRotation == other.myRotation && myResizable == other.myResizable && myAlign == other.myAlign
        && myDefaultText == other.myDefaultText && myCalendarParameters == other.myCalendarParameters
        && myImageFX == other.myImageFX;
}

void ETTemplateAreaDefinition::reset()
{
    *this = ETTemplateAreaDefinition();
}

bool ETTemplateAreaDefinition::appliesTo(int pageAlignment) const
{
    // Tested first, so an area for anywhere also fits alignments the switch rejects, such as 16.
    if (myAlign == 7)
        return true;
    switch (pageAlignment) {
    case 1:
    case 2:
    // Alignment bits must overlap: an area with 3 fits page 2 but not page 4.
    case 4: return (myAlign & pageAlignment) != 0;
    // A full page takes areas of whichever side, except those made nowhere.
    case 8: return myAlign != 0;
    default: return false;
    }
}

double ETTemplateAreaDefinition::aspectRatio() const
{
    // Dividing as doubles lets a null rectangle yield NaN instead of an integer division by zero.
    return double(myRect.width()) / double(myRect.height());
}

int ETTemplateAreaDefinition::orientation() const
{
    if (myRect.width() == myRect.height())
        return 4;
    return myRect.width() > myRect.height() ? 2 : 1;
}

QRegion ETTemplateAreaDefinition::region() const
{
    // QPolygon puts the far corners at x + width and y + height, one past the inclusive edges, so
    // the unrotated region still covers the last row and column.
    const QPolygon corners(myRect, false);
    return QRegion(ETMath::rotate(corners, myRotation, myRect.center()), Qt::OddEvenFill);
}

QRect ETTemplateAreaDefinition::scaledRect(double sx, double sy) const
{
    // Computed as double because right - left + 1 could overflow an int for an unbounded
    // rectangle. Position and size are truncated separately: edges 5 to 14 at 0.5 give left 2 and
    // width 5.
    const double width = double(myRect.right()) - double(myRect.left()) + 1.0;
    const double height = double(myRect.bottom()) - double(myRect.top()) + 1.0;
    return QRect(truncatedToInt(myRect.left() * sx), truncatedToInt(myRect.top() * sy), truncatedToInt(width * sx),
                 truncatedToInt(height * sy));
}
