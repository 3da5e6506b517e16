/*
 * Draws a page as a wall picture: either a bare poster or canvas preview, or a moulding built up
 * from colour, texture and shading. paint chooses between the two by the material of the page's
 * frame and derives the moulding's rectangles from the visible picture outwards. The drawing order
 * matters, since later layers hide the rough ends and overlaps of earlier ones. Textures come from
 * a cache shared by the whole process and guarded by a mutex.
 */
#include "ETPhotoFunSurroundingFrame.h"

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPlatformIndependent.h"
#include "ETTemplateFrame.h"

#include <QHash>
#include <QLinearGradient>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// The product type of posters: the print is the whole visible picture. Every
// other type is a canvas whose outer band wraps round the stretcher frame.
constexpr int PosterTypeId = 401;
// In the units in which the margin of 250 is 25 mm, so 15 mm.
constexpr int WrapBand = 150;

QString textureFile(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("aluminium.png");
    case 3: return QStringLiteral("holz-natur.png");
    case 4: return QStringLiteral("holz-weiss.png");
    case 5: return QStringLiteral("kunststoff.png");
    // Material 2 lands here as well; paint sets it apart with its art lines.
    default: return QStringLiteral("plain.png");
    }
}

// Shading across a moulding side, from its outer edge (0) to its inner edge
// (1); no stops for a style without shading.
QGradientStops shadingStops(int style)
{
    switch (style) {
    case 1:
        return {{0.0, QColor(0, 0, 0, 255)}, {0.06, QColor(0, 0, 0, 30)}, {0.5, QColor(255, 255, 255, 30)},
                {0.96, QColor(255, 255, 255, 30)}, {1.0, QColor(0, 0, 0, 255)}};
    case 2:
        return {{0.0, QColor(0, 0, 0, 128)}, {0.04, QColor(0, 0, 0, 26)}, {0.5, QColor(255, 255, 255, 26)},
                {0.94, QColor(0, 0, 0, 26)}, {1.0, QColor(0, 0, 0, 128)}};
    // Styles 0 and 3 share these stops; paint adds a highlight afterwards for style 3 only.
    case 0:
    case 3:
        return {{0.0, QColor(0, 0, 0, 255)}, {0.04, QColor(255, 255, 255, 13)}, {0.5, QColor(0, 0, 0, 8)},
                {0.94, QColor(255, 255, 255, 13)}, {1.0, QColor(0, 0, 0, 255)}};
    default: return {};
    }
}

void addShadingStops(QGradient& gradient, int style)
{
    for (const QGradientStop& stop : shadingStops(style))
        gradient.setColorAt(stop.first, stop.second);
}

// One side's surface: colour, texture (skipped when there is none), then
// the shading from outer to inner edge.
void fillSide(QPainter* painter, const QRectF& side, const QBrush& colour, const QBrush* texture,
              const QPointF& outer, const QPointF& inner, int shading)
{
    // The order counts: the colour lies lowest, so it shows through where the texture is
    // transparent and stands alone when there is no texture.
    painter->fillRect(side, colour);
    if (texture)
        painter->fillRect(side, *texture);
    QLinearGradient gradient(outer, inner);
    addShadingStops(gradient, shading);
    painter->fillRect(side, QBrush(gradient));
}

QColor brighter(const QColor& colour)
{
    // Cut to a whole number and capped: 101 becomes 131, and 200 would be 260 but stays at 255.
    // The colour's own alpha is lost, so the highlight in paint sets its alpha itself.
    auto channel = [](int value) { return std::min(255, static_cast<int>(value * 1.3)); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

} // namespace

// The base class gets fixed values for page types, alignments and page index; isResponsibleFor
// below consults none of them.
ETPhotoFunSurroundingFrame::ETPhotoFunSurroundingFrame(const ETProductType& productType)
    : ETPhotoFunSurrounding(productType, 0, 0, -1)
{
}

bool ETPhotoFunSurroundingFrame::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract*, int, int) const
{
    return true;
}

QSize ETPhotoFunSurroundingFrame::size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    // 250 on each side, matching the offset in pageRect: a 1000 by 800 page gets a 1500 by 1300
    // sheet.
    return pageSize(properties, pageCount) + QSize(500, 500);
}

QRect ETPhotoFunSurroundingFrame::pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return QRect(QPoint(250, 250), pageSize(properties, pageCount));
}

QImage ETPhotoFunSurroundingFrame::texture(int kind)
{
    static std::mutex mutex;
    static QHash<int, QImage> textures;
    // Held while the file is read too, so two threads asking for the same kind do not both load it
    // or change the hash at once.
    std::scoped_lock lock(mutex);
    auto known = textures.constFind(kind);
    if (known == textures.constEnd())
        known = textures.insert(kind, QImage(ETPlatformIndependent::instance()->resourcePath(
                                          QStringLiteral("surroundings/frames/%1").arg(textureFile(kind)))));
    // The image is copied out before the lock is released; a later insert may rehash and leave the
    // iterator invalid.
    return known.value();
}

QSize ETPhotoFunSurroundingFrame::textureSize(int)
{
    return QSize(2650, 300);
}

// Leaves its pen and brush set on the painter, and for a canvas also the font and text hint, so a
// caller that needs the old ones must save the painter first.
void ETPhotoFunSurroundingFrame::paintWithoutFrame(QPainter* painter, const QRect& r, bool poster)
{
    // A cosmetic pen of width 0 stays one device pixel wide at any zoom.
    QPen hairline(QBrush(Qt::black), 0);
    hairline.setCosmetic(true);
    if (poster) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(hairline);
        painter->drawRects(&r, 1);
        return;
    }
    // The canvas wrap: white corners, grey bands that fold over the
    // stretcher frame, and the hint under the page.
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    const QRectF corners[] = {QRectF(r.left(), r.top(), WrapBand, WrapBand),
                              QRectF(r.left(), r.bottom() - WrapBand, WrapBand, WrapBand + 10),
                              QRectF(r.right() - WrapBand, r.top(), WrapBand + 10, WrapBand),
                              QRectF(r.right() - WrapBand, r.bottom() - WrapBand, WrapBand + 10, WrapBand + 10)};
    painter->drawRects(corners, 4);
    painter->setBrush(QBrush(QColor(128, 128, 128, 160), Qt::SolidPattern));
    painter->setPen(hairline);
    const int w = r.width();
    const int h = r.height();
    // The bands leave out the corners, so the translucent grey never lies twice on one spot. A
    // page of 1000 by 800 gets horizontal bands 700 wide and vertical ones 500 high.
    const QRect bands[] = {QRect(r.left() + WrapBand, r.top(), w - 2 * WrapBand, WrapBand),
                           QRect(r.left() + WrapBand, r.bottom() - WrapBand, w - 2 * WrapBand, WrapBand),
                           QRect(r.left(), r.top() + WrapBand, WrapBand, h - 2 * WrapBand),
                           QRect(r.right() - WrapBand, r.top() + WrapBand, WrapBand, h - 2 * WrapBand)};
    painter->drawRects(bands, 4);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(60);
    // This replaces the point size set just before. A pixel size follows the painter's units, so
    // the text does not depend on the device's resolution.
    font.setPixelSize(125);
    painter->setFont(font);
    painter->setPen(QColor(Qt::gray));
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // The text box takes the 250 below the page, which is the sheet's whole lower margin.
    painter->drawText(QRect(QPoint(r.left(), r.bottom()), QPoint(r.right(), r.bottom() + 250)),
                      Qt::AlignHCenter | Qt::AlignVCenter,
                      QObject::tr("Der graue Bereich wird umgeschlagen", "Text wird bei den Leinwänden angezeigt"));
}

// Works from the inside outwards in layers: the dark gap round the picture, the left and right
// sides, the top and bottom over their ends, then the highlight and art lines. The frame's widths
// are measured from the visible picture, not from the page.
void ETPhotoFunSurroundingFrame::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                       int pageCount) const
{
    const QRect r = pageRect(properties, pageCount);
    const bool poster = properties->productType().id() == PosterTypeId;
    const ETTemplateFrame* frame = properties->frame();
    // A page without a frame and a frame of material 0 are handled alike; past the return below,
    // frame cannot be null.
    const int kind = frame ? frame->material() : 0;
    if (kind == 0) {
        paintWithoutFrame(painter, r, poster);
        return;
    }
    const double m = frame->frameWidth();
    const double g = frame->innerWidth();
    const double b = frame->outerWidth();
    const int shading = frame->textureKind();
    const QImage tex = texture(kind);

    // The visible picture: a canvas's wrap band is not part of it.
    const double c = poster ? 0 : WrapBand;
    // A canvas page 1000 wide at x 250 shows its picture from 400 to 1100; a poster shows it from
    // 250 to 1250.
    const QRectF picture = QRectF(r).adjusted(c, c, -c, -c);
    painter->setBrush(Qt::NoBrush);
    if (g != 0) {
        // The pen is centred half a gap outside the picture and is 2 wider than the gap. With g =
        // 20 it covers from 1 inside the picture to 21 outside, so no light seam remains on either
        // side.
        painter->setPen(QPen(QBrush(QColor(40, 40, 40, 255)), g + 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QRectF gap = picture.adjusted(-g / 2, -g / 2, g / 2, g / 2);
        painter->drawRects(&gap, 1);
        painter->setPen(QPen(QBrush(QColor(40, 40, 40, 128)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawRects(&picture, 1);
    }

    // Distance from the picture to the moulding's outer edge; b draws the moulding inwards. With g
    // = 20, m = 100 and b = 30 it is 90, so the inner edge lies 10 inside the picture. With b = 0
    // the inner edge keeps the full gap of 20.
    const double d = g + m - b;
    const double x0 = picture.left() - d;
    const double y0 = picture.top() - d;
    const double x1 = picture.right() + d;
    const double y1 = picture.bottom() + d;
    const QRectF top(QPointF(x0, y0), QPointF(x1, y0 + m));
    const QRectF bottom(QPointF(x0, y1 - m), QPointF(x1, y1));
    const QRectF left(QPointF(x0, y0), QPointF(x0 + m, y1));
    const QRectF right(QPointF(x1 - m, y0), QPointF(x1, y1));
    // A trapezium with its long side outside. Each end moves in by m over a depth of m, which
    // makes the 45 degree corner cut; bottomMitre mirrors it.
    QPainterPath topMitre;
    topMitre.moveTo(x0, y0);
    topMitre.lineTo(x0 + m, y0 + m);
    topMitre.lineTo(x1 - m, y0 + m);
    topMitre.lineTo(x1, y0);
    topMitre.closeSubpath();
    QPainterPath bottomMitre;
    bottomMitre.moveTo(x0, y1);
    bottomMitre.lineTo(x1, y1);
    bottomMitre.lineTo(x1 - m, y1 - m);
    bottomMitre.lineTo(x0 + m, y1 - m);
    bottomMitre.closeSubpath();

    const QBrush colour(frame->color(), Qt::SolidPattern);
    // Every tile is drawn 2650 long and 300 wide; a texture that could not be
    // read has no size to scale, and its layer is left out.
    const QSize tile = textureSize(kind);
    QBrush horizontal;
    QBrush vertical;
    const bool textured = !tex.isNull();
    if (textured) {
        // A texture of 1325 by 150 pixels is scaled by 2 both ways.
        const QTransform scaling =
            QTransform().scale(double(tile.width()) / tex.width(), double(tile.height()) / tex.height());
        horizontal = QBrush(tex);
        horizontal.setTransform(scaling);
        vertical = QBrush(tex);
        QTransform turned = scaling;
        turned.rotate(90);
        vertical.setTransform(turned);
    }

    // The left and right sides are whole; top and bottom, clipped to their
    // mitres, are drawn over their ends.
    const double leftMiddle = left.center().y();
    fillSide(painter, left, colour, textured ? &vertical : nullptr, QPointF(left.left(), leftMiddle),
             QPointF(left.right(), leftMiddle), shading);
    const double rightMiddle = right.center().y();
    // The gradient's points are swapped compared with the left side, because here the outer edge
    // is on the right. Both share one y, so the shading runs straight across.
    fillSide(painter, right, colour, textured ? &vertical : nullptr, QPointF(right.right(), rightMiddle),
             QPointF(right.left(), rightMiddle), shading);
    const struct
    {
        // References to the locals above, which therefore have to outlive this array.
        const QRectF& side;
        const QPainterPath& mitre;
        QPointF outer;
        QPointF inner;
    } mitred[] = {
        {top, topMitre, QPointF(top.center().x(), top.top() - 1), QPointF(top.center().x(), top.bottom() + 1)},
        {bottom, bottomMitre, QPointF(bottom.center().x(), bottom.bottom() + 1),
         QPointF(bottom.center().x(), bottom.top() - 1)}};
    for (const auto& side : mitred) {
        painter->save();
        // The clip must be set again for the gradient below, since the restore after the texture
        // removes it.
        painter->setClipPath(side.mitre, Qt::ReplaceClip);
        painter->fillRect(side.side, colour);
        if (textured)
            painter->fillRect(side.side, horizontal);
        painter->restore();
        QLinearGradient gradient(side.outer, side.inner);
        addShadingStops(gradient, shading);
        painter->save();
        painter->setClipPath(side.mitre, Qt::ReplaceClip);
        painter->fillRect(side.side, QBrush(gradient));
        painter->restore();
    }

    if (shading == 3) {
        // A highlight on the bottom side.
        painter->save();
        // The gradient's radius is a quarter of the side's width, so on a side 1000 wide one run
        // ends 250 from the centre and the reflecting spread mirrors it out to the ends. The focal
        // point 200 above the centre skews the glow.
        QRadialGradient highlight(bottom.center(), bottom.width() * 0.25, bottom.center() - QPointF(0, 200));
        highlight.setSpread(QGradient::ReflectSpread);
        QColor c = brighter(frame->color());
        // Only the alpha varies: 64 at both ends of a run and 8 halfway. Equal ends let the
        // mirrored runs join without a step.
        const std::pair<double, int> stops[] = {{0.0, 64}, {0.35, 32}, {0.5, 8}, {0.65, 32}, {1.0, 64}};
        for (const auto& [at, alpha] : stops) {
            c.setAlpha(alpha);
            highlight.setColorAt(at, c);
        }
        painter->setClipPath(bottomMitre, Qt::ReplaceClip);
        painter->fillRect(bottom, QBrush(highlight));
        painter->setPen(QPen(QBrush(highlight), 10.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The brush is still NoBrush from above, so this strokes the outline without filling it,
        // and the clip keeps only the inner half of the 10 wide line.
        painter->drawPath(bottomMitre);
        painter->restore();
    }

    if (kind == 2) {
        // Fine lines along the middles of the moulding's four quarters.
        painter->setPen(QPen(QBrush(frame->artlinesColor()), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double q = m / 4;
        const QRectF outer(QPointF(x0, y0), QPointF(x1, y1));
        // With m = 100 a quarter is 25, and the lines lie 12.5, 37.5, 62.5 and 87.5 in from the
        // outer edge.
        for (const double inset : {q / 2, 3 * q / 2, 5 * q / 2, 7 * q / 2}) {
            const QRectF line = outer.adjusted(inset, inset, -inset, -inset);
            painter->drawRects(&line, 1);
        }
    }
}
