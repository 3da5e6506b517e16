// libFuzzer target: the JPEG header parser on a byte stream, then the EXIF
// reader (thumbnail decoding, capture date) on the same bytes as a file,
// then the file's EXIF block carried over to a written JPEG (orientation and
// size set, thumbnail unlinked), which the parser must read back upright;
// the check for files cut short walks the same bytes, in memory and as the
// file, and must answer the same both ways.
// fuzz-sources: src/images/Exif.cpp src/images/ExifCoordinate.cpp src/images/ETExifReader.cpp
// fuzz-sources: src/images/ETExifSegment.cpp src/images/ETPictureFileCheck.cpp
// fuzz-sources: src/core/ETLogInfo.cpp
// fuzz-packages: libjpeg
#include "ETExifReader.h"
#include "ETExifSegment.h"
#include "ETPictureFileCheck.h"
#include "Exif.h"

#include <QBuffer>
#include <QByteArray>
#include <QSize>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_file;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    g_file = dir.filePath(QStringLiteral("input.jpg"));
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        Exif exif;
        exif.readSections(&buffer);
        const ExifFields* f = exif.fields();
        if (f->thumbnailData && f->thumbnailSize) {
            // Touch every byte the parser hands out.
            volatile unsigned sum = 0;
            for (unsigned i = 0; i < f->thumbnailSize; ++i)
                sum = sum + f->thumbnailData[i];
            (void)sum;
        }
        (void)exif.title().size();
        (void)exif.latitude().toVariant();
    }
    {
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();
        const ETExifReader reader{QFileInfo(g_file)};
        (void)reader.hasValidExif();
        (void)reader.rating();
        (void)reader.thumbnail().size();
        (void)reader.cameraMake();
        if (ETPictureFileCheck::isDamaged(g_file) != ETPictureFileCheck::isDamaged(QByteArrayView(bytes)))
            std::abort();
    }
    {
        const QByteArray block = ETExifSegment::patched(ETExifSegment::read(g_file), 1, QSize(30, 40));
        if (!block.isEmpty()) {
            const QByteArray written =
                ETExifSegment::inserted(QByteArray("\xFF\xD8\xFF\xE0\x00\x04JF\xFF\xD9", 10), block);
            if (written.isEmpty())
                std::abort();
            QBuffer buffer;
            buffer.setData(written);
            buffer.open(QIODevice::ReadOnly);
            Exif exif;
            exif.readSections(&buffer);
            if (exif.fields()->orientation > 1)
                std::abort();
        }
    }
    return 0;
}
