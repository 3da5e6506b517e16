/*
 * Reads the header sections of a JPEG stream and fills an ExifFields record with picture size,
 * comment and camera data. readSections() collects sections up to the start of the scan and gives
 * an Exif block to parseExifBlock(), which settles the byte order the get functions depend on and
 * starts processExifDir(). That method walks the linked directories by recursion, and
 * convertValue() turns numeric entries into doubles. The section buffers belong to the object and
 * thumbnailData points into one of them, so it must not be used once the object is gone.
 */
#include "Exif.h"

#include "ETLogInfo.h"

#include <QIODevice>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// A process-wide switch shared by all Exif objects. It is atomic because one thread may set it
// while another is parsing.
std::atomic<bool> g_orientationEnabled{true};

// Bytes per value of the TIFF formats 0 to 12.
const int kBytesPerFormat[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
// The highest index into kBytesPerFormat. Format codes come from the file, so they are compared
// with this before the table is read.
constexpr int kMaxFormat = 12;

// Initial depth allowance of the directory walk.
constexpr int kMaxDirectoryDepth = 100;
// Total number of directories walked in one EXIF block. A single loop of
// links ends after kMaxDirectoryDepth levels; several self-links per
// directory would otherwise multiply the walk at every level.
constexpr int kMaxDirectoriesPerBlock = 1000;

// These numbers are compared with the first word of a directory entry. TagExifOffset, TagGpsOffset
// and TagInteropOffset do not carry a value but the position of another directory.
enum Tag {
    TagImageDescription = 0x010E,
    TagMake = 0x010F,
    TagModel = 0x0110,
    TagOrientation = 0x0112,
    TagXResolution = 0x011A,
    TagYResolution = 0x011B,
    TagResolutionUnit = 0x0128,
    TagSoftware = 0x0131,
    TagThumbnailOffset = 0x0201,
    TagThumbnailLength = 0x0202,
    TagRating = 0x4746,
    TagExposureTime = 0x829A,
    TagFNumber = 0x829D,
    TagExifOffset = 0x8769,
    TagExposureProgram = 0x8822,
    TagGpsOffset = 0x8825,
    TagIsoEquivalent = 0x8827,
    TagExifVersion = 0x9000,
    TagDateTimeOriginal = 0x9003,
    TagCompressionLevel = 0x9102,
    TagShutterSpeed = 0x9201,
    TagAperture = 0x9202,
    TagBrightness = 0x9203,
    TagExposureBias = 0x9204,
    TagMaxAperture = 0x9205,
    TagSubjectDistance = 0x9206,
    TagMeteringMode = 0x9207,
    TagFlash = 0x9209,
    TagFocalLength = 0x920A,
    TagUserComment = 0x9286,
    TagXPTitle = 0x9C9B,
    TagXPKeywords = 0x9C9E,
    TagInteropOffset = 0xA005,
    TagPixelXDimension = 0xA002,
    TagPixelYDimension = 0xA003,
    TagFocalPlaneXRes = 0xA20E,
    TagFocalPlaneYRes = 0xA20F,
    TagFocalPlaneUnits = 0xA210,
    TagWhiteBalance = 0xA403,
};

// Such small numbers have this meaning only inside the GPS directory, which is why
// processExifDir() is told the tag that led to it.
enum GpsTag {
    GpsLatitudeRef = 1,
    GpsLatitude = 2,
    GpsLongitudeRef = 3,
    GpsLongitude = 4,
};

enum Format {
    FormatUByte = 1,
    FormatString = 2,
    FormatUShort = 3,
    FormatULong = 4,
    FormatURational = 5,
    FormatSByte = 6,
    FormatUndefined = 7,
    FormatSShort = 8,
    FormatSLong = 9,
    FormatSRational = 10,
    FormatSingle = 11,
    FormatDouble = 12,
};

// The gaps are deliberate: 0xC4, 0xC8 and 0xCC lie in the same range but are the Huffman table,
// reserved and arithmetic-coding markers, which hold no picture size.
bool isFrameMarker(int marker)
{
    switch (marker) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3:
    case 0xC5: case 0xC6: case 0xC7:
    case 0xC9: case 0xCA: case 0xCB:
    case 0xCD: case 0xCE: case 0xCF:
        return true;
    default:
        return false;
    }
}

// The result is 0 to 255, or -1 at the end of the data. The unsigned cast is needed because a
// signed char of 0xFF would otherwise look like that -1.
int readByte(QIODevice* device)
{
    char c;
    if (!device->getChar(&c))
        return -1;
    return static_cast<unsigned char>(c);
}

// Integer fields take a value truncated toward zero; values no 64-bit
// integer holds (and NaN) count as 0, larger ones keep their low 32 bits.
int toInt(double value)
{
    if (!(value > -9.2e18 && value < 9.2e18))
        return 0;
    // Going through 64 bits keeps the conversion defined for values beyond the int range: an
    // unsigned 4294967295 becomes -1.
    return static_cast<int>(static_cast<qint64>(value));
}

quint32 toUInt32(double value)
{
    if (!(value > -9.2e18 && value < 9.2e18))
        return 0;
    return static_cast<quint32>(static_cast<qint64>(value));
}

// Narrowing a double that lies outside the float range is undefined, so large and infinite values
// are clamped to the largest float and NaN becomes 0.
float toFloat(double value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

// Copies a text value up to its NUL, at most capacity - 1 characters and
// never beyond the entry's bytes.
void copyText(char* target, int capacity, const unsigned char* value, quint64 byteCount)
{
    int n = 0;
    // The length is tested before the byte is read, since a value need not end in a NUL: the four
    // bytes of a version "0230" stop at byteCount. The capacity must be at least 1 to leave room
    // for the terminator.
    while (n < capacity - 1 && static_cast<quint64>(n) < byteCount && value[n] != 0) {
        target[n] = static_cast<char>(value[n]);
        ++n;
    }
    target[n] = '\0';
}

QString textValue(const unsigned char* value, quint64 byteCount)
{
    quint64 n = 0;
    while (n < byteCount && value[n] != 0)
        ++n;
    return QString::fromLatin1(reinterpret_cast<const char*>(value), static_cast<qsizetype>(n));
}

// The UTF-16 texts of the Windows tags: little-endian unless a byte-order
// mark says otherwise; they end at the first NUL or at the entry's end.
QString utf16Value(const unsigned char* value, quint64 byteCount)
{
    bool bigEndian = false;
    quint64 pos = 0;
    if (byteCount >= 2) {
        if (value[0] == 0xFF && value[1] == 0xFE) {
            pos = 2;
        } else if (value[0] == 0xFE && value[1] == 0xFF) {
            bigEndian = true;
            pos = 2;
        }
    }
    QString text;
    // Requiring two bytes for each step drops an odd last byte, so five bytes without a byte-order
    // mark give two characters.
    for (; pos + 1 < byteCount; pos += 2) {
        const char16_t unit = bigEndian ? char16_t((value[pos] << 8) | value[pos + 1])
                                        : char16_t((value[pos + 1] << 8) | value[pos]);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

// Unit factor of the resolution-unit tags; 0 for a value that has none.
float unitFactor(int unit)
{
    // The factors are inches per unit. Unit 3 is the centimetre, 1 / 2.54 = 0.3937, and units 4
    // and 5 are a tenth and a ten-thousandth of that. Callers keep the field's former value when
    // they get 0.
    switch (unit) {
    case 1:
    case 2:
        return 1.0f;
    case 3:
        return 0.3937007874f;
    case 4:
        return 0.03937007874f;
    case 5:
        return 0.00003937007874f;
    default:
        return 0.0f;
    }
}

// The tags of the thumbnail directory that are read: the thumbnail's
// position and the resolution tags (which replace the main directory's).
bool appliesToThumbnailDirectory(int tag)
{
    switch (tag) {
    case TagThumbnailOffset:
    case TagThumbnailLength:
    case TagXResolution:
    case TagYResolution:
    case TagResolutionUnit:
        return true;
    default:
        return false;
    }
}

} // namespace

Exif::Exif(ExifFields* fields)
    : m_fields(fields)
{
    // Without a record from the caller the object makes and later deletes its own. A caller's
    // record is not cleared here, and the fallbacks for exposure time and aperture take a 0 in it
    // to mean not yet set.
    if (!m_fields) {
        m_fields = new ExifFields{};
        m_ownsFields = true;
    }
}

Exif::~Exif()
{
    // The loop covers all slots, not just m_sectionCount of them, because a section whose reading
    // failed halfway has a buffer but was not counted.
    for (int i = 0; i < MaxSections; ++i)
        freeSection(i);
    if (m_ownsFields)
        delete m_fields;
}

void Exif::setOrientationEnabled(bool enabled)
{
    g_orientationEnabled.store(enabled);
}

bool Exif::orientationEnabled()
{
    return g_orientationEnabled.load();
}

void Exif::freeSection(int index)
{
    delete[] m_sections[index].data;
    // Resetting the slot lets it be reused and makes a second release of the same index harmless.
    m_sections[index] = JpegSection();
}

// The bytes 01 02 read as 0x0102 in Motorola order and as 0x0201 otherwise. The caller must have
// checked that two bytes are readable, and parseExifBlock() must have set the order.
quint16 Exif::get16u(const unsigned char* p) const
{
    if (m_motorolaOrder)
        return static_cast<quint16>((p[0] << 8) | p[1]);
    return static_cast<quint16>((p[1] << 8) | p[0]);
}

quint32 Exif::get32u(const unsigned char* p) const
{
    // Each byte is widened to 32 unsigned bits first; as a plain int, a high byte shifted by 24
    // would run into the sign bit.
    if (m_motorolaOrder)
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | quint32(p[0]);
}

qint32 Exif::get32s(const unsigned char* p) const
{
    return static_cast<qint32>(get32u(p));
}

// True means that the start of the scan was reached, whether or not Exif data was found. On
// failure the fields filled so far keep their values.
bool Exif::readSections(QIODevice* device)
{
    if (!device)
        return false;
    if (readByte(device) != 0xFF || readByte(device) != 0xD8)
        return false;

    while (m_sectionCount < MaxSections) {
        int marker = 0;
        // A marker may be preceded by several 0xFF bytes. Up to six are skipped; a seventh in a
        // row ends the reading.
        for (int a = 0; a < 7; ++a) {
            marker = readByte(device);
            if (marker != 0xFF)
                break;
            if (a == 6) {
                std::fputs("too many padding unsigned chars\n", stdout);
                std::fflush(stdout);
                return false;
            }
        }
        // The end of the data also leaves the loop above, since -1 differs from 0xFF.
        if (marker < 0) {
            m_lastError = QStringLiteral("Premature end of file?");
            return false;
        }

        const int index = m_sectionCount;
        m_sections[index].marker = marker;
        const int high = readByte(device);
        const int low = readByte(device);
        if (high < 0 || low < 0) {
            m_lastError = QStringLiteral("Premature end of file?");
            return false;
        }
        // The length is big-endian and includes its own two bytes, so 00 10 means 16 bytes with a
        // payload of 14, and anything under 2 is impossible.
        const int length = (high << 8) | low;
        if (length < 2) {
            m_lastError = QStringLiteral("invalid marker");
            return false;
        }
        m_sections[index].length = length;
        unsigned char* data = new (std::nothrow) unsigned char[length];
        if (!data) {
            m_lastError = QStringLiteral("Could not allocate memory");
            return false;
        }
        // The slot takes the buffer before the payload is read, so the destructor frees it if
        // reading stops early.
        m_sections[index].data = data;
        // The length bytes are kept in front, so the payload starts at index 2 in all code that
        // works on a section.
        data[0] = static_cast<unsigned char>(high);
        data[1] = static_cast<unsigned char>(low);
        const qint64 payload = length - 2;
        if (payload > 0 && device->read(reinterpret_cast<char*>(data + 2), payload) != payload) {
            m_lastError = QStringLiteral("Premature end of file?");
            return false;
        }
        ++m_sectionCount;

        if (isFrameMarker(marker)) {
            // Precision, height, width and component count: six payload bytes.
            if (length >= 8) {
                // Index 2 holds the precision, 3 and 4 the height, 5 and 6 the width, and 7 the
                // number of components. Height bytes 0B B8 give 3000, and three components count
                // as colour.
                m_fields->height = (data[3] << 8) | data[4];
                m_fields->width = (data[5] << 8) | data[6];
                m_fields->isColor = data[7] == 3 ? 1 : 0;
                m_fields->process = marker;
            }
            continue;
        }
        switch (marker) {
        case 0xD9:
            std::fputs("No image in jpeg!\n", stdout);
            std::fflush(stdout);
            return false;
        case 0xDA:
            return true;
        case 0xE0:
            // Giving the slot back lets the next section use it, so dropped sections do not count
            // towards MaxSections.
            freeSection(index);
            --m_sectionCount;
            break;
        case 0xE1:
            if (length >= 6 && std::memcmp(data + 2, "Exif", 4) == 0) {
                // The section is kept even when parsing fails, because the thumbnail pointer
                // refers to its buffer instead of a copy. With several Exif blocks the last one
                // decides isExif.
                m_fields->isExif = parseExifBlock(data, length);
            } else {
                freeSection(index);
                --m_sectionCount;
            }
            break;
        case 0xFE:
            // Only the first comment section is used. It shares the comments field with the Exif
            // user comment and overwrites one that was read before it.
            if (!m_haveComment) {
                m_haveComment = true;
                storeComment(m_sections[index]);
            } else {
                freeSection(index);
                --m_sectionCount;
            }
            break;
        default:
            break;
        }
    }
    m_lastError = QStringLiteral("Too many sections in jpg file");
    return false;
}

void Exif::storeComment(const JpegSection& section)
{
    // Counting starts after the two length bytes, so at most 998 characters and a NUL are written,
    // and the field must have room for them.
    const int limit = section.length < 1000 ? section.length : 1000;
    const unsigned char* data = section.data;
    int n = 0;
    for (int a = 2; a < limit; ++a) {
        const unsigned char ch = data[a];
        // The carriage return of a CR LF pair is dropped and its line feed kept, while a lone one
        // becomes a question mark below. The length test comes first so that the last byte is not
        // looked past.
        if (ch == '\r' && a + 1 < section.length && data[a + 1] == '\n')
            continue;
        if (ch < 0x20 && ch != '\n' && ch != '\t')
            m_fields->comments[n++] = '?';
        else
            m_fields->comments[n++] = static_cast<char>(ch);
    }
    m_fields->comments[n] = '\0';
}

bool Exif::parseExifBlock(const unsigned char* section, int length)
{
    m_fields->flashUsed = 0;
    m_fields->comments[0] = '\0';
    // The widest dimension is collected by comparison during the walk, so a value from an earlier
    // block would otherwise survive.
    m_exifImageWidth = 0;

    // Section buffer: two length bytes, "Exif", two zero bytes, TIFF block.
    if (length < 8 || std::memcmp(section + 2, "Exif\0\0", 6) != 0) {
        m_lastError = QStringLiteral("Incorrect Exif header");
        return false;
    }
    const unsigned char* block = section + 8;
    const quint64 blockLength = static_cast<quint64>(length - 8);
    if (blockLength >= 2 && block[0] == 'I' && block[1] == 'I') {
        m_motorolaOrder = 0;
    } else if (blockLength >= 2 && block[0] == 'M' && block[1] == 'M') {
        m_motorolaOrder = 1;
    } else {
        m_lastError = QStringLiteral("Invalid Exif alignment marker.");
        return false;
    }
    // The number 42 has to come out in the byte order just chosen, which confirms the order mark.
    // The length test goes first because eight bytes are read in all.
    if (blockLength < 8 || get16u(block + 2) != 0x2A) {
        m_lastError = QStringLiteral("Invalid Exif start (1)");
        return false;
    }
    const quint32 firstOffset = get32u(block + 4);
    // An unusual offset is only recorded and the walk goes on, so an error text does not by itself
    // mean that parsing failed. The usual value is 8, right behind this header.
    if (firstOffset < 8 || firstOffset > 16)
        m_lastError = QStringLiteral("Suspicious offset of first IFD value");

    // Depth is counted separately on each path, while this budget is shared by the whole walk and
    // therefore has to be refilled for each block.
    m_directoryBudget = kMaxDirectoriesPerBlock;
    if (!processExifDir(firstOffset, block, blockLength, kMaxDirectoryDepth, 0))
        return false;

    // This waits until the walk is over because the tags may come in any order. Pixels divided by
    // pixels per unit, times inches per unit, give inches: 3000 pixels at 1000 per centimetre are
    // 3 x 0.3937 = 1.18.
    if (m_fields->focalPlaneXResolution != 0.0f) {
        m_fields->ccdWidth = toFloat(static_cast<float>(m_exifImageWidth) * m_fields->focalPlaneUnits
                                     / m_fields->focalPlaneXResolution);
    }
    return true;
}

double Exif::convertValue(const unsigned char* value, quint64 available, int format) const
{
    // The range of the format is tested before it indexes the table. A value larger than the
    // readable bytes gives 0, as do text and undefined formats further down, so callers cannot
    // tell these cases from a real 0.
    if (format < 0 || format > kMaxFormat || static_cast<quint64>(kBytesPerFormat[format]) > available)
        return 0.0;
    switch (format) {
    case FormatUByte:
        return value[0];
    case FormatSByte:
        return static_cast<signed char>(value[0]);
    case FormatUShort:
        return get16u(value);
    case FormatSShort:
        // The cast through 16 signed bits restores the sign, so 0xFFFF becomes -1 and not 65535.
        return static_cast<qint16>(get16u(value));
    case FormatULong:
        return get32u(value);
    case FormatSLong:
        return get32s(value);
    case FormatURational:
    case FormatSRational: {
        const qint32 num = get32s(value);
        const qint32 den = get32s(value + 4);
        // A zero denominator gives 0 rather than infinity; 1 over 125 gives 0.008.
        return den == 0 ? 0.0 : static_cast<double>(num) / den;
    }
    case FormatSingle: {
        // The bits are put in order as an integer first and then copied, since the value in the
        // file may have the other byte order and need not be aligned.
        const quint32 bits = get32u(value);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    case FormatDouble: {
        quint64 bits;
        // Each half is put in order by get32u(), but which half comes first depends on the byte
        // order too.
        if (m_motorolaOrder)
            bits = (quint64(get32u(value)) << 32) | get32u(value + 4);
        else
            bits = (quint64(get32u(value + 4)) << 32) | get32u(value);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    default:
        return 0.0;
    }
}

bool Exif::processExifDir(quint64 dirStart, const unsigned char* block, quint64 blockLength, int depth,
                          int parentTag, bool thumbnailChain)
{
    // The depth stops a chain of links that leads back to itself, and the shared budget stops a
    // walk that branches at many levels. Callers that follow a link ignore this result and go on
    // with their own entries.
    if (depth <= 0 || m_directoryBudget <= 0)
        return false;
    --m_directoryBudget;

    if (dirStart + 2 > blockLength) {
        m_lastError = QStringLiteral("Illegally sized directory");
        return false;
    }
    const int entryCount = get16u(block + dirStart);
    // A directory is a two-byte count, twelve bytes per entry and then the link word: ten entries
    // at offset 8 end at 8 + 2 + 120 = 130. The 64-bit sum cannot wrap, so the bounds test holds
    // for any offset from the file.
    const quint64 entriesEnd = dirStart + 2 + 12 * static_cast<quint64>(entryCount);
    if (entriesEnd > blockLength) {
        m_lastError = QStringLiteral("Illegally sized directory");
        return false;
    }

    // These are local so that offset and length are only paired when they come from the same
    // directory, in whichever order they appear.
    quint32 thumbnailOffset = 0;
    quint32 thumbnailLength = 0;

    for (int de = 0; de < entryCount; ++de) {
        // An entry holds the tag at 0, the format at 2, the number of components at 4, and at 8
        // the value or its offset.
        const unsigned char* entry = block + dirStart + 2 + 12 * static_cast<quint64>(de);
        const int tag = get16u(entry);
        const int format = get16u(entry + 2);
        const quint32 components = get32u(entry + 4);

        // This must precede the table lookup below. The rest of the directory is given up, but
        // entries already applied stay.
        if (format > kMaxFormat) {
            m_lastError = QStringLiteral("Illegal format code in EXIF dir");
            return false;
        }
        const quint64 byteCount = static_cast<quint64>(components) * kBytesPerFormat[format];
        const unsigned char* value = entry + 8;
        // Bytes readable at `value`: the value itself, or the 4-byte field.
        quint64 available = 4;
        // Up to four bytes are stored in the entry itself; longer values lie at an offset from the
        // start of the TIFF block. Three rationals take 24 bytes, so the field then holds their
        // position.
        if (byteCount > 4) {
            const quint64 offset = get32u(entry + 8);
            if (offset + byteCount > blockLength) {
                m_lastError = QStringLiteral("Illegal pointer offset value in EXIF.");
                return false;
            }
            value = block + offset;
            available = byteCount;
        }
        // A three-byte text stored in the entry has four readable bytes but only three that belong
        // to it, so text readers get the smaller number.
        const quint64 textBytes = byteCount < available ? byteCount : available;

        // The thumbnail's directory describes the small picture: only its
        // thumbnail position and its resolution apply; orientation, camera,
        // capture data and size stay those of the picture itself.
        if (thumbnailChain && !appliesToThumbnailDirectory(tag))
            continue;

        if (parentTag == TagGpsOffset) {
            switch (tag) {
            case GpsLatitudeRef:
                m_latitudeRef = textValue(value, textBytes);
                break;
            case GpsLongitudeRef:
                m_longitudeRef = textValue(value, textBytes);
                break;
            case GpsLatitude:
            case GpsLongitude:
                // Three unsigned rationals: degrees, minutes, seconds.
                if ((format == FormatURational || format == FormatSRational) && components >= 3
                    && byteCount > 4) {
                    // Three values of eight bytes are certain to be readable, because the pointer
                    // test above covered the full byte count. The pairs 48/1, 8/1 and 1500/100
                    // give 48 degrees, 8 minutes and 15 seconds; the hemisphere is kept apart in
                    // the reference texts.
                    double parts[3];
                    for (int i = 0; i < 3; ++i) {
                        const quint32 num = get32u(value + 8 * i);
                        const quint32 den = get32u(value + 8 * i + 4);
                        parts[i] = den == 0 ? 0.0 : static_cast<double>(num) / den;
                    }
                    ExifCoordinate& target = tag == GpsLatitude ? m_latitude : m_longitude;
                    target.degrees = parts[0];
                    target.minutes = parts[1];
                    target.seconds = parts[2];
                }
                break;
            default:
                break;
            }
        }

        switch (tag) {
        case TagImageDescription:
            m_description = textValue(value, textBytes);
            break;
        case TagMake:
            copyText(m_fields->cameraMake, sizeof m_fields->cameraMake, value, textBytes);
            break;
        case TagModel:
            copyText(m_fields->cameraModel, sizeof m_fields->cameraModel, value, textBytes);
            break;
        case TagOrientation: {
            int orientation = toInt(convertValue(value, available, format));
            // Only 1 to 8 are orientations. Another value is noted and stored as 0 without ending
            // the walk, and the same 0 is stored when the switch is off.
            if (orientation < 1 || orientation > 8) {
                m_lastError = QStringLiteral("Undefined rotation value");
                orientation = 0;
            }
            if (!orientationEnabled())
                orientation = 0;
            m_fields->orientation = orientation;
            logInfo(QStringLiteral("Exif::ProcessExifDir Orientation %1").arg(orientation));
            break;
        }
        case TagXResolution:
            m_fields->xResolution = toFloat(convertValue(value, available, format));
            break;
        case TagYResolution:
            m_fields->yResolution = toFloat(convertValue(value, available, format));
            break;
        case TagResolutionUnit: {
            const float factor = unitFactor(toInt(convertValue(value, available, format)));
            if (factor != 0.0f)
                m_fields->resolutionUnit = factor;
            break;
        }
        case TagSoftware:
            copyText(m_fields->software, sizeof m_fields->software, value, textBytes);
            break;
        case TagThumbnailOffset:
            thumbnailOffset = toUInt32(convertValue(value, available, format));
            break;
        case TagThumbnailLength:
            thumbnailLength = toUInt32(convertValue(value, available, format));
            break;
        case TagRating:
            m_fields->rating = toInt(convertValue(value, available, format));
            break;
        case TagExposureTime:
            m_fields->exposureTime = toFloat(convertValue(value, available, format));
            break;
        case TagFNumber:
            m_fields->apertureFNumber = toFloat(convertValue(value, available, format));
            break;
        case TagExposureProgram:
            m_fields->exposureProgram = toInt(convertValue(value, available, format));
            break;
        case TagIsoEquivalent: {
            qint64 iso = toInt(convertValue(value, available, format));
            // Small values are taken as a factor and not as a speed: 2 becomes 400, while 100
            // stays as it is. The product is formed in 64 bits so that it cannot overflow.
            if (iso < 50)
                iso *= 200;
            m_fields->isoEquivalent = static_cast<int>(iso);
            break;
        }
        case TagExifVersion:
            copyText(m_fields->version, sizeof m_fields->version, value, textBytes);
            break;
        case TagDateTimeOriginal:
            copyText(m_fields->dateTime, sizeof m_fields->dateTime, value, textBytes);
            break;
        case TagCompressionLevel:
            m_fields->compressionLevel = toInt(convertValue(value, available, format));
            break;
        case TagShutterSpeed:
            // The tag holds a base-2 logarithm, so 7 means 2 to the power -7, or 1/128 second. It
            // only fills a gap: TagExposureTime overwrites it when it comes later and is left
            // alone when it came first.
            if (m_fields->exposureTime == 0.0f) {
                const double v = convertValue(value, available, format);
                m_fields->exposureTime = toFloat(1.0 / std::exp(v * std::log(2.0)));
            }
            break;
        case TagAperture:
        case TagMaxAperture:
            // The f-number is the square root of 2 raised to the value, so 4 gives 4.0. Of the two
            // aperture tags the first one met is used, and TagFNumber replaces it if it follows.
            if (m_fields->apertureFNumber == 0.0f) {
                const double v = convertValue(value, available, format);
                m_fields->apertureFNumber = toFloat(std::exp(v * std::log(2.0) * 0.5));
            }
            break;
        case TagBrightness:
            m_fields->brightness = toFloat(convertValue(value, available, format));
            break;
        case TagExposureBias:
            m_fields->exposureBias = toFloat(convertValue(value, available, format));
            break;
        case TagSubjectDistance:
            m_fields->distance = toFloat(convertValue(value, available, format));
            break;
        case TagMeteringMode:
            m_fields->meteringMode = toInt(convertValue(value, available, format));
            break;
        case TagFlash:
            // The lowest three bits are the fired bit and the two bits for returned light. A value
            // of 16, flash switched off, gives 0, and 25 gives 1.
            m_fields->flashUsed = (toInt(convertValue(value, available, format)) & 7) ? 1 : 0;
            break;
        case TagFocalLength:
            m_fields->focalLength = toFloat(convertValue(value, available, format));
            break;
        case TagUserComment: {
            // Trailing blanks (some cameras pad with them) end the text.
            quint64 n = textBytes;
            while (n > 0 && value[n - 1] == ' ')
                --n;
            quint64 start = 0;
            bool copy = true;
            // The text may follow an eight-byte code, ASCII padded with NULs. The search takes the
            // first byte from index 5 to 9 that is neither NUL nor blank, so "ASCII", three NULs
            // and "Hello" start at 8. If there is none, the field is left unchanged.
            if (n >= 5 && std::memcmp(value, "ASCII", 5) == 0) {
                copy = false;
                for (quint64 a = 5; a < 10 && a < n; ++a) {
                    if (value[a] != '\0' && value[a] != ' ') {
                        start = a;
                        copy = true;
                        break;
                    }
                }
            }
            if (copy) {
                const quint64 remaining = n - start;
                // At most 199 characters and the NUL are written. A value made only of blanks has
                // a limit of 0 and stores an empty text.
                const quint64 limit = remaining < 199 ? remaining : 199;
                copyText(m_fields->comments, static_cast<int>(limit) + 1, value + start, limit);
            }
            break;
        }
        case TagXPTitle:
            m_title = utf16Value(value, textBytes);
            break;
        case TagXPKeywords:
            // The whole text becomes a single list item; separators inside it are not split.
            m_keywords = QStringList{utf16Value(value, textBytes)};
            break;
        case TagPixelXDimension:
        case TagPixelYDimension: {
            const int dimension = toInt(convertValue(value, available, format));
            // The larger of the two dimensions is kept, so 3000 x 4000 and 4000 x 3000 both give
            // 4000, and the sensor width above is computed from the long side.
            if (dimension > m_exifImageWidth)
                m_exifImageWidth = dimension;
            break;
        }
        case TagFocalPlaneXRes:
            m_fields->focalPlaneXResolution = toFloat(convertValue(value, available, format));
            break;
        case TagFocalPlaneYRes:
            m_fields->focalPlaneYResolution = toFloat(convertValue(value, available, format));
            break;
        case TagFocalPlaneUnits: {
            const float factor = unitFactor(toInt(convertValue(value, available, format)));
            if (factor != 0.0f)
                m_fields->focalPlaneUnits = factor;
            break;
        }
        case TagWhiteBalance:
            m_fields->whiteBalance = toInt(convertValue(value, available, format));
            break;
        case TagExifOffset:
        case TagInteropOffset:
        case TagGpsOffset: {
            // The link is read as four raw bytes whatever the format says, which is possible
            // because at least four bytes are readable at value in either case.
            const quint64 subdirStart = get32u(value);
            if (subdirStart > blockLength) {
                m_lastError = QStringLiteral("Illegal subdirectory link");
                return false;
            }
            // A damaged subdirectory only loses its own remaining entries, since its result is
            // ignored. The tag is handed down so that GPS entries can be recognised.
            processExifDir(subdirStart, block, blockLength, depth - 1, tag);
            break;
        }
        default:
            break;
        }
    }

    // The link to the next directory (the thumbnail directory follows the
    // main one); a link word that does not fit in the block ends the chain.
    if (entriesEnd + 4 <= blockLength) {
        // A link of 0 marks the last directory.
        const quint64 next = get32u(block + entriesEnd);
        if (next != 0) {
            if (next > blockLength) {
                m_lastError = QStringLiteral("Illegal subdirectory link");
                return false;
            }
            // The final argument limits the following directory to the thumbnail and resolution
            // tags, and as above its failure does not affect this one.
            processExifDir(next, block, blockLength, depth - 1, 0, true);
        }
    }

    // Both values are needed and their 64-bit sum must stay inside the block. This runs after the
    // links were followed, so a thumbnail named in this directory replaces one found further down.
    if (thumbnailOffset != 0 && thumbnailLength != 0
        && static_cast<quint64>(thumbnailOffset) + thumbnailLength <= blockLength) {
        m_fields->thumbnailData = block + thumbnailOffset;
        m_fields->thumbnailSize = thumbnailLength;
    }
    return true;
}
