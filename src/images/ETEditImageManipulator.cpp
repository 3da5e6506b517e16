/*
 * Pixel operations on whole pictures: blending, cropping, turning, mirroring, colour changes, crop
 * marks and alpha masks. Most functions take a 32-bit working copy from convertTo32Bit, go through
 * it row by row and return it, leaving the caller's picture alone; the ones that take a non-const
 * reference or pointer change that picture in place. The two rotations share one template, and the
 * Exif orientations are composed from rotations and mirrorings. The only changeable shared state
 * is a pair of callbacks behind a mutex, which must be set before switchOffABKForEditedImages can
 * ask or report anything.
 */
#include "ETEditImageManipulator.h"
#include "ETPixelRows.h"

#include "ETImage.h"
#include "ETMetaData.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <mutex>

using namespace ETPixelRows;

namespace {

// Guards both callbacks below. It is not recursive, so no callback may be run while it is held.
std::mutex g_hooksMutex;
ETEditImageManipulator::EditedImageQuestion g_question;
ETEditImageManipulator::ProgressStep g_progressStep;

// Alpha-merge table: entry (alpha << 8 | mask) is alpha * (255 - mask) / 255
// in the alpha byte. Built once, on first use.
const std::array<quint32, 65536>& alphaMergeTable()
{
    static const std::array<quint32, 65536> table = [] {
        std::array<quint32, 65536> t{};
        // Example: alpha 200 with mask 55 gives 200 * 200 / 255 = 156 in the top byte; the lower
        // 24 bits stay zero so that a colour can be or-ed in.
        for (quint32 alpha = 0; alpha < 256; ++alpha)
            for (quint32 mask = 0; mask < 256; ++mask)
                t[(alpha << 8) | mask] = (alpha * (255 - mask) / 255) << 24;
        return t;
    }();
    return table;
}

// The rotation onto a new image of the same format and colour table;
// `target` maps a source pixel to its place.
template <typename Map>
QImage turned(const QImage& image, Map target)
{
    if (image.isNull())
        return QImage();
    const QImage source = ETEditImageManipulator::convertTo32Bit(image);
    QImage result(source.height(), source.width(), source.format());
    result.setColorTable(source.colorTable());
    // A quarter turn swaps the axes, so the horizontal resolution comes from the vertical one and
    // the other way round.
    result.setDotsPerMeterX(source.dotsPerMeterY());
    result.setDotsPerMeterY(source.dotsPerMeterX());
    const int w = source.width();
    const int h = source.height();
    for (int y = 0; y < h; ++y) {
        const QRgb* in = row(source, y);
        for (int x = 0; x < w; ++x) {
            // The place is not checked before the write: the map must stay inside a picture h wide
            // and w high and hit each place once, or pixels stay unset.
            const QPoint p = target(x, y, w, h);
            row(result, p.y())[p.x()] = in[x];
        }
    }
    return result;
}

} // namespace

// The alpha of the colour is ignored: each pixel gets the fixed alpha 0x80. A picture that is not
// 32-bit stays as it is.
void ETEditImageManipulator::fillWithColor(QImage& image, const QColor& color)
{
    if (!is32Bit(image))
        return;
    const QRgb pixel = qRgba(color.red(), color.green(), color.blue(), 0x80);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = row(image, y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = pixel;
    }
}

QImage ETEditImageManipulator::blend(const QImage& a, const QImage& b, int t, int n)
{
    // Pixels that are not computed keep A's.
    QImage result = a.copy();
    // t = n = 0 passes the first range tests; the last one keeps the division below from dividing
    // by zero.
    if (a.size() != b.size() || t < 0 || n < t || n <= 0)
        return result;
    const QImage sa = convertTo32Bit(a);
    const QImage sb = convertTo32Bit(b);
    // The result keeps A's format, so only a 32-bit one can be written through a row of QRgb;
    // others go through setPixel.
    const bool raw = is32Bit(result);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = row(sa, y);
        const QRgb* lb = row(sb, y);
        for (int x = 0; x < a.width(); ++x) {
            const int red = ((n - t) * qRed(la[x]) + t * qRed(lb[x])) / n;
            const int green = ((n - t) * qGreen(la[x]) + t * qGreen(lb[x])) / n;
            const int blue = ((n - t) * qBlue(la[x]) + t * qBlue(lb[x])) / n;
            const QRgb pixel = qRgba(red, green, blue, 255);
            if (raw)
                row(result, y)[x] = pixel;
            else
                result.setPixel(x, y, pixel);
        }
    }
    return result;
}

// Normalizing lets a rectangle dragged up or to the left work. Parts outside the picture are
// filled with zero pixels by QImage::copy, and a null rectangle yields the whole picture.
QImage ETEditImageManipulator::crop(const QImage& image, const QRect& rect)
{
    if (image.isNull())
        return QImage();
    return image.copy(rect.normalized());
}

QImage ETEditImageManipulator::convertToARGB32(const QImage& image)
{
    if (image.format() == QImage::Format_ARGB32)
        return image.copy();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A 32-bit picture keeps its format and alpha; others become RGB32 and lose transparency. The
// result has pixels of its own, which the mirror functions, changeSaturation and markCropArea rely
// on when they write into it.
QImage ETEditImageManipulator::convertTo32Bit(const QImage& image)
{
    if (is32Bit(image))
        return image.copy();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage ETEditImageManipulator::flattenOntoWhite(const QImage& image)
{
    if (image.isNull())
        return image;
    if (!image.hasAlphaChannel())
        return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QImage paper(image.size(), QImage::Format_RGB32);
    // Must match the picture's ratio, or the painter would scale: a picture 200 pixels wide with
    // ratio 2 would cover only 100 pixels of the paper.
    paper.setDevicePixelRatio(image.devicePixelRatio());
    paper.setDotsPerMeterX(image.dotsPerMeterX());
    paper.setDotsPerMeterY(image.dotsPerMeterY());
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    return paper;
}

// A Mono picture passes by format alone, without a look at its colour table. Elsewhere alpha
// counts too: black that is not fully opaque fails. A picture without pixels passes.
bool ETEditImageManipulator::isBlackAndWhite(const QImage& image)
{
    if (image.format() == QImage::Format_Mono)
        return true;
    const QImage source = convertTo32Bit(image);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = row(source, y);
        for (int x = 0; x < source.width(); ++x)
            if (line[x] != 0xFF000000u && line[x] != 0xFFFFFFFFu)
                return false;
    }
    return true;
}

QImage ETEditImageManipulator::mirrorHorizontal(const QImage& image)
{
    QImage result = convertTo32Bit(image);
    const int w = result.width();
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = row(result, y);
        // Stops at the middle, as going further would swap the pixels back. With w = 5 the pairs
        // are 0-4 and 1-3, and column 2 stays.
        for (int x = 0; x < w / 2; ++x)
            std::swap(line[x], line[w - 1 - x]);
    }
    return result;
}

QImage ETEditImageManipulator::mirrorVertical(const QImage& image)
{
    QImage result = convertTo32Bit(image);
    const int h = result.height();
    const int w = result.width();
    for (int y = 0; y < h / 2; ++y) {
        QRgb* top = row(result, y);
        QRgb* bottom = row(result, h - 1 - y);
        for (int x = 0; x < w; ++x)
            std::swap(top[x], bottom[x]);
    }
    return result;
}

// In a picture 3 wide and 2 high the top left pixel (0, 0) goes to (1, 0), the top right corner of
// the result.
QImage ETEditImageManipulator::rotateCW(const QImage& image)
{
    return turned(image, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); });
}

// In the same 3 by 2 picture (0, 0) goes to (0, 2), the bottom left corner.
QImage ETEditImageManipulator::rotateCCW(const QImage& image)
{
    return turned(image, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); });
}

// Orientation 1 and unknown values give the plain 32-bit copy. For 5 and 7 the order matters:
// mirroring first and then turning left sends (x, y) to (y, x), while turning left first would
// give the result of 7.
QImage ETEditImageManipulator::applyExifOrientation(const QImage& image, int orientation)
{
    const QImage source = convertTo32Bit(image);
    switch (orientation) {
    case 2:
        return mirrorHorizontal(source);
    case 3:
        return rotateCW(rotateCW(source));
    case 4:
        return mirrorVertical(source);
    case 5:
        return rotateCCW(mirrorHorizontal(source));
    case 6:
        return rotateCW(source);
    case 7:
        return rotateCW(mirrorHorizontal(source));
    case 8:
        return rotateCCW(source);
    default:
        return source;
    }
}

// A picture holding only greys returns early and keeps its format and alpha; any other becomes
// opaque. qGray weighs the colours 11, 16 and 5 out of 32, so pure red turns into 255 * 11 / 32 =
// 87.
void ETEditImageManipulator::convertToGray(QImage& image)
{
    if (image.isNull() || image.isGrayscale())
        return;
    if (!is32Bit(image))
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = row(image, y);
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(line[x]);
            line[x] = qRgba(gray, gray, gray, 255);
        }
    }
}

QImage ETEditImageManipulator::changeSaturation(const QImage& image, double factor)
{
    QImage result = convertTo32Bit(image);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = row(result, y);
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            int h = 0;
            int s = 0;
            int v = 0;
            QColor::fromRgb(pixel).getHsv(&h, &s, &v);
            // With factor 1.5 a saturation of 100 becomes 150, while 200 would become 300 and
            // fails the range test below. That test is written negated so that a NaN fails it too.
            const double saturation = std::trunc(s * factor);
            // The toolkit turns an out-of-range colour into black: keep the pixel.
            if (!(saturation >= 0.0 && saturation <= 255.0))
                continue;
            // Greys have hue -1, which fromHsv accepts, and saturation 0, so they stay grey. The
            // HSV detour drops alpha, hence the original alpha byte is put back.
            const QRgb rebuilt = QColor::fromHsv(h, static_cast<int>(saturation), v).rgb();
            line[x] = (rebuilt & 0x00FFFFFFu) | (pixel & 0xFF000000u);
        }
    }
    return result;
}

QImage ETEditImageManipulator::markCropArea(const QImage& image, int cropType)
{
    double target = 0.0;
    if (cropType == 2)
        target = 1.5;
    else if (cropType == 3)
        target = 1.3333333333333333;
    else
        return image.copy();
    if (image.isNull())
        return QImage();

    // Portrait pictures are turned to landscape first, so one set of ratios serves both; the last
    // line turns them back.
    const bool portrait = image.width() < image.height();
    QImage work = portrait ? rotateCW(image) : convertTo32Bit(image);
    const int w = work.width();
    const int h = work.height();
    const double ratio = static_cast<double>(w) / h;

    QPainter painter(&work);
    painter.setPen(QPen(Qt::red, 0));
    const QBrush hatch(Qt::red, Qt::BDiagPattern);
    if (target < ratio) {
        // Too wide for the ratio: 600 x 300 at 1.5 leaves 600 - 450 = 150, a strip of 75 on each
        // side. The minimum of 2 keeps the strips at least one pixel wide when the ratio already
        // fits.
        int margin = w - static_cast<int>(target * h);
        if (margin <= 1)
            margin = 2;
        const int half = margin / 2;
        painter.drawLine(half, 0, half, h);
        painter.drawLine(w - half, 0, w - half, h);
        painter.fillRect(QRect(0, 0, half, h), hatch);
        painter.fillRect(QRect(w - half, 0, half, h), hatch);
    } else {
        // Too high, or an exact fit: 600 x 500 at 1.5 leaves 500 - 400 = 100, a strip of 50 at top
        // and bottom.
        int margin = h - static_cast<int>(w / target);
        if (margin <= 1)
            margin = 2;
        const int half = margin / 2;
        painter.drawLine(0, half, w, half);
        painter.drawLine(0, h - half, w, h - half);
        painter.fillRect(QRect(0, 0, w, half), hatch);
        painter.fillRect(QRect(0, h - half, w, half), hatch);
    }
    painter.end();
    return portrait ? rotateCCW(work) : work;
}

// The mask's blue value takes opacity away: 0 keeps the photo's alpha, 255 makes the pixel fully
// transparent. The assertions vanish in release builds, so the null test repeats them.
void ETEditImageManipulator::combineBlackWhiteAlphaImageWithRGBAImage(const QImage* alphaImage, QImage* foto)
{
    Q_ASSERT_X(foto, "combineBlackWhiteAlphaImageWithRGBAImage", "theFoto is NULL");
    Q_ASSERT_X(alphaImage, "combineBlackWhiteAlphaImageWithRGBAImage", "theAlphaImage is NULL");
    if (!foto || !alphaImage)
        return;
    if (alphaImage->size() != foto->size()) {
        qWarning("ETDecorationFading::combineBlackWhiteAlphaImageWithRGBAImage size mismatch");
        return;
    }
    // Both need plain ARGB32: the colour bytes are kept while alpha changes, which would break
    // premultiplied pixels.
    if (alphaImage->format() != QImage::Format_ARGB32 || foto->format() != QImage::Format_ARGB32) {
        qWarning("ETDecorationFading::combineBlackWhiteAlphaImageWithRGBAImage not in Format_ARGB32");
        return;
    }
    const std::array<quint32, 65536>& table = alphaMergeTable();
    for (int y = 0; y < foto->height(); ++y) {
        const QRgb* mask = row(*alphaImage, y);
        QRgb* line = row(*foto, y);
        for (int x = 0; x < foto->width(); ++x) {
            const quint32 alpha = qAlpha(line[x]);
            const quint32 maskValue = qBlue(mask[x]);
            line[x] = table[(alpha << 8) | maskValue] | (line[x] & 0x00FFFFFFu);
        }
    }
}

void ETEditImageManipulator::convertAlphamask2ShadowImage(QImage* image, double intensity)
{
    Q_ASSERT_X(image, "convertAlphamask2ShadowImage", "theImage is NULL");
    Q_ASSERT_X(!image || !image->isNull(), "convertAlphamask2ShadowImage", "theImage->isNull()==true");
    if (!image || image->isNull())
        return;
    if (image->format() != QImage::Format_ARGB32) {
        qWarning("%s", qPrintable(QStringLiteral("ETDecorationFading::convertAlphamask2ShadowImage theImage not "
                                                 "in Format_ARGB32 but format %1")
                                      .arg(static_cast<int>(image->format()))));
        return;
    }
    // Computed once per alpha value instead of per pixel. The entries have no colour bits, so the
    // shadow is black whatever the mask's colours were.
    quint32 table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<quint32>(shadowAlpha(i, intensity)) << 24;
    const int width = image->width();
    const int height = image->height();
    for (int y = 0; y < height; ++y) {
        QRgb* line = row(*image, y);
        for (int x = 0; x < width; ++x)
            line[x] = table[qAlpha(line[x])];
    }
}

int ETEditImageManipulator::shadowAlpha(int alpha, double intensity)
{
    const double scaled = std::trunc(alpha * intensity);
    // The range test keeps the cast defined; NaN and huge products count as 0. Only the low 8 bits
    // are returned, so values wrap: 200 * 1.5 = 300 gives 44. Intensities from 0 to 1 never wrap.
    const qint64 whole = (scaled > -9.2e18 && scaled < 9.2e18) ? static_cast<qint64>(scaled) : 0;
    return static_cast<int>(static_cast<quint32>(whole) & 0xFFu);
}

void ETEditImageManipulator::setEditedImageQuestion(EditedImageQuestion question)
{
    std::scoped_lock lock(g_hooksMutex);
    g_question = std::move(question);
}

void ETEditImageManipulator::setProgressStep(ProgressStep step)
{
    std::scoped_lock lock(g_hooksMutex);
    g_progressStep = std::move(step);
}

// Returns the same pointers in the same order, null entries included; the images themselves are
// changed. Without a question set, no image is switched off.
QList<ETImage*> ETEditImageManipulator::switchOffABKForEditedImages(const QList<ETImage*>& images,
                                                                    ETProgressDialogController* progress)
{
    EditedImageQuestion question;
    ProgressStep progressStep;
    {
        // Copied under the lock and called after it is released, so a callback may take its time
        // or set a new callback without deadlock.
        std::scoped_lock lock(g_hooksMutex);
        question = g_question;
        progressStep = g_progressStep;
    }
    QList<ETImage*> result;
    for (ETImage* image : images) {
        // Counted for each entry, even null or unedited ones, so the steps add up to the list's
        // length.
        if (progress && progressStep)
            progressStep(progress, 1);
        // The question comes last, so it is asked only for edited images that still use ABK; only
        // the answer 1 switches it off.
        if (image && image->isEditedByPhotoEditor() && image->useABK() && question
            && question(image, progress) == 1) {
            image->setUseABK(false);
        }
        result.append(image);
    }
    return result;
}
