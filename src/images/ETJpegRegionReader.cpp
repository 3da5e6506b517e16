#include "ETJpegRegionReader.h"

#include <QColorSpace>
#include <QDebug>
#include <QImageReader>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// After <cstdio>: the library's header uses FILE.
#include <jpeglib.h>

namespace {

// Rows and columns decoded around a part, so that the smoothing of the
// colour planes at the part's edges sees the pixels a whole decode sees.
constexpr int JpegRegionMargin = 8;

std::atomic<qint64> g_jpegRegionDecodedPixels{0};

struct JpegRegionError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// The library's errors end the decode; its warnings (a file cut short) go
// to the log as the toolkit's reader writes them.
void jpegRegionErrorExit(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    qWarning("%s", text);
    std::longjmp(reinterpret_cast<JpegRegionError*>(info->err)->jump, 1);
}

void jpegRegionOutputMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    qWarning("%s", text);
}

// One decode. Plain data only: the library leaves its functions by a long
// jump on errors, past every frame between the setjmp and the library.
struct JpegRegionDecode
{
    jpeg_decompress_struct info;
    JpegRegionError error;
    bool created = false;
    // Decoded rows: malloc'ed, stride bytes each, of the columns from left
    // (width of them) and the rows from top (rows of them).
    uchar* pixels = nullptr;
    qsizetype stride = 0;
    JDIMENSION left = 0;
    JDIMENSION width = 0;
    JDIMENSION top = 0;
    JDIMENSION rows = 0;

    JpegRegionDecode() { std::memset(&info, 0, sizeof(info)); }
    ~JpegRegionDecode()
    {
        if (created)
            jpeg_destroy_decompress(&info);
        std::free(pixels);
    }
    JpegRegionDecode(const JpegRegionDecode&) = delete;
    JpegRegionDecode& operator=(const JpegRegionDecode&) = delete;
};

bool jpegRegionIsSupported(J_COLOR_SPACE space, int components)
{
    return (space == JCS_GRAYSCALE && components == 1) || ((space == JCS_YCbCr || space == JCS_RGB) && components == 3);
}

// Reads the header; with markers, the comments and the colour profile too.
bool jpegRegionReadHeader(JpegRegionDecode* d, const uchar* data, qint64 length, bool markers)
{
    d->info.err = jpeg_std_error(&d->error.manager);
    d->error.manager.error_exit = jpegRegionErrorExit;
    d->error.manager.output_message = jpegRegionOutputMessage;
    if (setjmp(d->error.jump))
        return false;
    jpeg_create_decompress(&d->info);
    d->created = true;
    jpeg_mem_src(&d->info, data, static_cast<unsigned long>(length));
    if (markers) {
        jpeg_save_markers(&d->info, JPEG_COM, 0xFFFF);
        jpeg_save_markers(&d->info, JPEG_APP0 + 2, 0xFFFF);
    }
    return jpeg_read_header(&d->info, TRUE) == JPEG_HEADER_OK;
}

// The colour profile the markers hold; empty without one.
QByteArray jpegRegionIccProfile(JpegRegionDecode* d)
{
    JOCTET* profile = nullptr;
    unsigned int length = 0;
    if (setjmp(d->error.jump))
        return QByteArray();
    if (!jpeg_read_icc_profile(&d->info, &profile, &length) || !profile)
        return QByteArray();
    QByteArray bytes(reinterpret_cast<const char*>(profile), qsizetype(length));
    std::free(profile);
    return bytes;
}

// Decodes the rows top to top + rows - 1 of the columns left to left +
// width - 1 at eighths/8; the library may start further left (at a block
// boundary): d->left and d->width tell.
bool jpegRegionDecodeRows(JpegRegionDecode* d, int eighths, bool gray, const QSize& expected, JDIMENSION left,
                          JDIMENSION width, JDIMENSION top, JDIMENSION rows)
{
    if (setjmp(d->error.jump))
        return false;
    d->info.scale_num = static_cast<unsigned int>(eighths);
    d->info.scale_denom = 8;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Blue, green, red, alpha in memory: the toolkit's 32-bit RGB, its alpha
    // byte set to 255 by the library.
    d->info.out_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGRA;
#else
    d->info.out_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_ARGB;
#endif
    jpeg_start_decompress(&d->info);
    if (int(d->info.output_width) != expected.width() || int(d->info.output_height) != expected.height())
        return false;
    if (width < d->info.output_width)
        jpeg_crop_scanline(&d->info, &left, &width);
    d->left = left;
    d->width = width;
    d->top = top;
    d->rows = rows;
    const qsizetype bytes = qsizetype(width) * (gray ? 1 : 4);
    d->stride = (bytes + 3) & ~qsizetype(3);
    d->pixels = static_cast<uchar*>(std::malloc(size_t(d->stride) * rows));
    if (!d->pixels)
        return false;
    if (top > 0 && jpeg_skip_scanlines(&d->info, top) != top)
        return false;
    JDIMENSION done = 0;
    while (done < rows) {
        JSAMPROW pointers[16];
        const JDIMENSION batch = std::min<JDIMENSION>(rows - done, 16);
        for (JDIMENSION i = 0; i < batch; ++i)
            pointers[i] = d->pixels + d->stride * qsizetype(done + i);
        const JDIMENSION read = jpeg_read_scanlines(&d->info, pointers, batch);
        if (read == 0)
            return false;
        done += read;
    }
    g_jpegRegionDecodedPixels += qint64(width) * qint64(rows);
    return true;
}

void jpegRegionFree(void* pixels)
{
    std::free(pixels);
}

} // namespace

ETJpegRegionReader::ETJpegRegionReader(const QString& path) : myFile(path)
{
    if (!myFile.open(QIODevice::ReadOnly))
        return;
    myLength = myFile.size();
    if (myLength <= 0)
        return;
    myData = myFile.map(0, myLength);
    if (!myData) {
        myBytes = myFile.readAll();
        myData = reinterpret_cast<const uchar*>(myBytes.constData());
        myLength = myBytes.size();
    }
    if (myLength < 2 || myData[0] != 0xFF || myData[1] != 0xD8)
        return;
    JpegRegionDecode d;
    if (!jpegRegionReadHeader(&d, myData, myLength, false))
        return;
    if (!jpegRegionIsSupported(d.info.jpeg_color_space, d.info.num_components))
        return;
    mySize = QSize(int(d.info.image_width), int(d.info.image_height));
    myGray = d.info.jpeg_color_space == JCS_GRAYSCALE;
    myCanRead = !mySize.isEmpty();
}

ETJpegRegionReader::~ETJpegRegionReader() = default;

bool ETJpegRegionReader::wholeFitsAllocationLimit() const
{
    return fitsAllocationLimit(8);
}

bool ETJpegRegionReader::fitsAllocationLimit(int eighths) const
{
    const int megabytes = QImageReader::allocationLimit();
    if (megabytes <= 0)
        return true;
    const QSize size = scaledSize(eighths);
    // The reader's rows: 4 bytes a pixel, or 1 a grey pixel on a 4-byte boundary.
    const qint64 row = myGray ? (qint64(size.width()) + 3) & ~qint64(3) : qint64(size.width()) * 4;
    return row * size.height() <= (qint64(megabytes) << 20);
}

QSize ETJpegRegionReader::scaledSize(int eighths) const
{
    const qint64 m = std::clamp(eighths, 1, 8);
    return QSize(int((mySize.width() * m + 7) / 8), int((mySize.height() * m + 7) / 8));
}

QImage ETJpegRegionReader::read(int eighths, const QRect& part)
{
    if (!myCanRead || eighths < 1 || eighths > 8)
        return QImage();
    const QSize whole = scaledSize(eighths);
    const QRect wanted = part.intersected(QRect(QPoint(0, 0), whole));
    if (wanted.isEmpty())
        return QImage();
    const QRect decoded =
        wanted.adjusted(-JpegRegionMargin, -JpegRegionMargin, JpegRegionMargin, JpegRegionMargin)
            .intersected(QRect(QPoint(0, 0), whole));

    JpegRegionDecode d;
    if (!jpegRegionReadHeader(&d, myData, myLength, true)
        || !jpegRegionIsSupported(d.info.jpeg_color_space, d.info.num_components))
        return QImage();
    const QByteArray profile = jpegRegionIccProfile(&d);
    if (!jpegRegionDecodeRows(&d, eighths, myGray, whole, JDIMENSION(decoded.x()), JDIMENSION(decoded.width()),
                              JDIMENSION(decoded.y()), JDIMENSION(decoded.height())))
        return QImage();

    const int bytesPerPixel = myGray ? 1 : 4;
    const uchar* first = d.pixels + d.stride * qsizetype(wanted.y() - int(d.top))
        + qsizetype(wanted.x() - int(d.left)) * bytesPerPixel;
    QImage image;
    if (myGray) {
        // A copy: the toolkit wants each grey row on a 4-byte boundary.
        image = QImage(wanted.size(), QImage::Format_Grayscale8);
        if (image.isNull())
            return QImage();
        for (int y = 0; y < wanted.height(); ++y)
            std::memcpy(image.scanLine(y), first + d.stride * y, size_t(wanted.width()));
    } else {
        // The part of the decoded rows, without a copy; the picture frees them.
        image = QImage(first, wanted.width(), wanted.height(), d.stride, QImage::Format_RGB32, jpegRegionFree,
                       d.pixels);
        if (image.isNull())
            return QImage();
        d.pixels = nullptr;
    }

    // What the toolkit's reader gives besides the pixels.
    if (d.info.density_unit == 1) {
        image.setDotsPerMeterX(int(100. * d.info.X_density / 2.54));
        image.setDotsPerMeterY(int(100. * d.info.Y_density / 2.54));
    } else if (d.info.density_unit == 2) {
        image.setDotsPerMeterX(int(100. * d.info.X_density));
        image.setDotsPerMeterY(int(100. * d.info.Y_density));
    }
    for (jpeg_saved_marker_ptr marker = d.info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_COM)
            continue;
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(marker->data), qsizetype(marker->data_length));
        const qsizetype colon = text.indexOf(QLatin1String(": "));
        if (colon < 0 || text.indexOf(QLatin1Char(' ')) < colon)
            image.setText(QStringLiteral("Description"), text);
        else
            image.setText(text.left(colon), text.mid(colon + 2));
    }
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    return image;
}

qint64 ETJpegRegionReader::decodedPixels()
{
    return g_jpegRegionDecodedPixels.load();
}

QRect ETJpegRegionReader::storedRect(const QRect& displayed, const QSize& storedSize, int orientation)
{
    const int x = displayed.x();
    const int y = displayed.y();
    const int w = displayed.width();
    const int h = displayed.height();
    const int sw = storedSize.width();
    const int sh = storedSize.height();
    switch (orientation) {
    case 2: // mirrored left to right
        return QRect(sw - x - w, y, w, h);
    case 3: // turned half
        return QRect(sw - x - w, sh - y - h, w, h);
    case 4: // mirrored top to bottom
        return QRect(x, sh - y - h, w, h);
    case 5: // mirrored along the diagonal
        return QRect(y, x, h, w);
    case 6: // to be turned a quarter clockwise
        return QRect(y, sh - x - w, h, w);
    case 7: // mirrored along the other diagonal
        return QRect(sw - y - h, sh - x - w, h, w);
    case 8: // to be turned a quarter counter-clockwise
        return QRect(sw - y - h, x, h, w);
    default:
        return displayed;
    }
}
