/*
 * Reads a photo's EXIF data once, in the constructor, and afterwards answers queries from the
 * parser's fields. The constructor opens the file, lets the parser walk its sections and then
 * decodes the embedded thumbnail those fields point to. Text getters go through one bounded
 * conversion, and the capture date is parsed anew on each call. A file that cannot be opened or
 * parsed leads to a logged warning, not an error result, so callers ask hasValidExif.
 */
#include "ETExifReader.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The capacity bounds the search for the terminating zero byte, so a text that fills its field
// completely ends there.
QString fieldText(const char* text, int capacity)
{
    return QString::fromLatin1(text, static_cast<qsizetype>(qstrnlen(text, static_cast<size_t>(capacity))));
}

} // namespace

ETExifReader::ETExifReader(const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("Konnte Datei nicht öffnen: ") + path;
        return;
    }
    // A failed parse does not return: fields filled before the failure stay available, and the
    // thumbnail is still tried.
    if (!m_parser.readSections(&device)) {
        qWarning().noquote() << QStringLiteral("Konnt kein Exif aus der Datei lesen: ") + path;
        qWarning().noquote() << m_parser.lastError();
    }
    device.close();

    const ExifFields& f = fields();
    if (f.thumbnailData && f.thumbnailSize > 0) {
        // fromRawData copies nothing, so the parser's buffer must outlive the decoding; the
        // decoded image has pixels of its own.
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(f.thumbnailData),
                                                         static_cast<qsizetype>(f.thumbnailSize));
        m_thumbnail = QImage::fromData(bytes);
        // A 160-pixel-wide thumbnail is only trusted for 4:3 photos; other
        // cameras store a letter-boxed 160 x 120 picture.
        if (!m_thumbnail.isNull() && m_thumbnail.width() == 160) {
            // Exact comparison works because equal ratios divide to the same double: 1600 x 1200
            // matches, while 1200 x 1600 (0.75) does not.
            const bool fourToThree = f.height != 0
                && static_cast<double>(f.width) / static_cast<double>(f.height) == 4.0 / 3.0;
            if (!fourToThree)
                m_thumbnail = QImage();
        }
    }
}

ETExifReader::~ETExifReader() = default;

bool ETExifReader::hasValidExif() const
{
    return dateTime().isValid() && width() > 0 && height() > 0;
}

QDateTime ETExifReader::parseDateTime(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d+):(\\d+):(\\d+) (\\d+):(\\d+):(\\d+)")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QDateTime();
    int numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        // The conversion fails on digit runs too long for an int, which the pattern lets through.
        numbers[i] = match.captured(i + 1).toInt(&ok);
        if (!ok)
            return QDateTime();
    }
    // A blank "0000:00:00 00:00:00" fits the pattern but is rejected as a date below.
    const QDate date(numbers[0], numbers[1], numbers[2]);
    const QTime time(numbers[3], numbers[4], numbers[5], 0);
    // An invalid time would otherwise count as midnight.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime);
}

QDateTime ETExifReader::dateTime() const
{
    return parseDateTime(fieldText(fields().dateTime, sizeof fields().dateTime));
}

QString ETExifReader::version() const
{
    return fieldText(fields().version, sizeof fields().version);
}

QString ETExifReader::cameraMake() const
{
    return fieldText(fields().cameraMake, sizeof fields().cameraMake);
}

QString ETExifReader::cameraModel() const
{
    return fieldText(fields().cameraModel, sizeof fields().cameraModel);
}

QString ETExifReader::software() const
{
    return fieldText(fields().software, sizeof fields().software);
}

int ETExifReader::rating() const
{
    // For example, 5 becomes 4 and -3 becomes -1.
    const int value = fields().rating;
    if (value < 0)
        return -1;
    if (value > 4)
        return 4;
    return value;
}
