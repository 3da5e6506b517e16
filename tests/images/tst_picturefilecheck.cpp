// Files cut short: JPEG and PNG files that stop before their end marker
// are told from whole ones, whatever the encoding (baseline, progressive,
// restart markers, EXIF thumbnails, bytes after the end); other files are
// not judged.
#include "ZelkTest.h"

#include "ETPictureFileCheck.h"
#include "JpegBuilder.h"
#include "ZelkPhotoGenerator.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Colour noise, so that the scan holds many 0xFF bytes.
QImage pictureFileCheckNoise(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 h = 12345u;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            h = h * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(h >> 24), int(h >> 16) & 0xFF, int(h >> 8) & 0xFF));
        }
    return image;
}

QByteArray pictureFileCheckEncoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A scan by hand: stuffed zeros and a restart marker in its data.
QByteArray pictureFileCheckHandScan(bool withEnd)
{
    const QByteArray header = QByteArray::fromHex("ffd8"
                                                  "ffc0000b08000800080101110000"
                                                  "ffda0008010100003f00");
    const QByteArray scan = QByteArray::fromHex("1234ff0056ffd0789a");
    return header + scan + (withEnd ? QByteArray::fromHex("ffd9") : QByteArray());
}

// A JPEG with an EXIF block whose embedded thumbnail is a whole JPEG of its own.
QByteArray pictureFileCheckWithThumbnail(const QByteArray& jpeg)
{
    JpegBuilder::Tiff tiff(false);
    const int thumbnailIfd = tiff.addIfd();
    tiff.setNext(0, thumbnailIfd);
    tiff.addThumbnail(thumbnailIfd, pictureFileCheckEncoded(pictureFileCheckNoise(QSize(16, 12)), "JPEG"));
    return jpeg.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + jpeg.mid(2);
}

// A baseline JPEG's header and a scan of about the size's bytes of noise
// (every 0xFF stuffed), with its end marker: a large whole file made fast.
QByteArray pictureFileCheckLongScan(qsizetype size)
{
    const QByteArray small = pictureFileCheckEncoded(pictureFileCheckNoise(QSize(16, 16)), "JPEG");
    const qsizetype scan = small.indexOf("\xFF\xDA");
    const QByteArray header = small.left(scan + 2 + ((uchar(small.at(scan + 2)) << 8) | uchar(small.at(scan + 3))));
    QByteArray bytes;
    bytes.reserve(size + size / 128 + header.size() + 2);
    bytes += header;
    quint32 h = 4711u;
    while (bytes.size() < size) {
        h = h * 1664525u + 1013904223u;
        const char byte = char(h >> 24);
        bytes += byte;
        if (byte == '\xFF')
            bytes += '\0';
    }
    return bytes + "\xFF\xD9";
}

// The JPEG with its frame header claiming another size (its data unchanged).
QByteArray pictureFileCheckClaiming(QByteArray jpeg, int width, int height)
{
    qsizetype frame = -1;
    for (const char* marker : {"\xFF\xC0", "\xFF\xC2"})
        if (const qsizetype at = jpeg.indexOf(marker); at >= 0 && (frame < 0 || at < frame))
            frame = at;
    if (frame < 0)
        return QByteArray();
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

} // namespace

class TestPictureFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void cutShortFilesAreDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        const QImage noise = pictureFileCheckNoise(QSize(96, 64));
        const QByteArray baseline = pictureFileCheckEncoded(noise, "JPEG");
        const QByteArray progressive = pictureFileCheckEncoded(noise, "JPEG", true);
        const QByteArray png = pictureFileCheckEncoded(noise, "PNG");
        const QByteArray thumbnailed = pictureFileCheckWithThumbnail(baseline);
        QVERIFY(baseline.endsWith("\xFF\xD9") && progressive.endsWith("\xFF\xD9"));
        // The progressive file's scans follow one another with tables between.
        QVERIFY(progressive.count("\xFF\xDA") > 1);

        QTest::newRow("whole baseline") << baseline << false;
        QTest::newRow("whole progressive") << progressive << false;
        QTest::newRow("bytes after the end") << baseline + QByteArray(100, 'x') << false;
        QTest::newRow("whole with EXIF thumbnail") << thumbnailed << false;
        QTest::newRow("restart markers, whole") << pictureFileCheckHandScan(true) << false;
        QTest::newRow("baseline cut in its scan") << baseline.left(baseline.size() * 3 / 5) << true;
        QTest::newRow("cut before the end marker") << baseline.chopped(2) << true;
        QTest::newRow("cut inside the end marker") << baseline.chopped(1) << true;
        QTest::newRow("cut in its header") << baseline.left(20) << true;
        QTest::newRow("cut inside the EXIF thumbnail") << thumbnailed.left(thumbnailed.indexOf("\xFF\xD9") + 1)
                                                       << true;
        QTest::newRow("progressive cut after its first scan")
            << progressive.left(progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2)) << true;
        QTest::newRow("restart markers, cut") << pictureFileCheckHandScan(false) << true;
        // A header claiming far more pixels than the data hold; a flat
        // picture, whose blocks take the fewest bits, stays whole.
        QTest::newRow("baseline claiming 65000 × 65000") << pictureFileCheckClaiming(baseline, 65000, 65000) << true;
        QTest::newRow("progressive claiming 20000 × 20000")
            << pictureFileCheckClaiming(progressive, 20000, 20000) << true;
        QImage grey(QSize(2400, 1600), QImage::Format_RGB32);
        grey.fill(Qt::gray);
        QTest::newRow("flat baseline") << pictureFileCheckEncoded(grey, "JPEG") << false;
        QTest::newRow("flat progressive") << pictureFileCheckEncoded(grey, "JPEG", true) << false;
        QTest::newRow("whole PNG") << png << false;
        QTest::newRow("PNG cut in its data") << png.left(png.size() / 2) << true;
        QTest::newRow("PNG without its end chunk") << png.left(png.indexOf("IEND") - 4) << true;
        QTest::newRow("no picture") << QByteArray("just some text, no picture at all") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void cutShortFilesAreDamaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        QCOMPARE(ETPictureFileCheck::isDamaged(QByteArrayView(bytes)), damaged);
        // The file gives the same answer as its bytes.
        const QString path = ZelkTest::makeTempDir(QStringLiteral("check")) + QStringLiteral("/picture.jpg");
        QVERIFY(ZelkTest::writeFile(path, bytes));
        QCOMPARE(ETPictureFileCheck::isDamaged(path), damaged);
    }

    // Coded data overwritten in the middle leaves the structure whole; the
    // decode finds it. Bytes between the last scan and the end marker, as
    // some cameras write them, are no damage.
    void corruptCodedDataIsFound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("corrupt");
        const QImage photo = ZelkPhotoGenerator::texture(QSize(320, 240), 128, 60);
        const QByteArray baseline = pictureFileCheckEncoded(photo, "JPEG");
        const QByteArray progressive = pictureFileCheckEncoded(photo, "JPEG", true);
        const QByteArray grey = pictureFileCheckEncoded(photo.convertToFormat(QImage::Format_Grayscale8), "JPEG");
        for (const QByteArray& overwritten : {ZelkPhotoGenerator::corruptedInTheMiddle(baseline),
                                              ZelkPhotoGenerator::corruptedInTheMiddle(progressive),
                                              ZelkPhotoGenerator::corruptedInTheMiddle(grey)})
            QVERIFY(!overwritten.isEmpty() && !ETPictureFileCheck::isDamaged(QByteArrayView(overwritten)));

        QTest::newRow("whole baseline") << baseline << false;
        QTest::newRow("whole progressive") << progressive << false;
        QTest::newRow("whole grey") << grey << false;
        QTest::newRow("padding before the end marker") << baseline.chopped(2) + QByteArray(64, '\0') + "\xFF\xD9"
                                                       << false;
        QTest::newRow("baseline overwritten") << ZelkPhotoGenerator::corruptedInTheMiddle(baseline) << true;
        QTest::newRow("progressive overwritten") << ZelkPhotoGenerator::corruptedInTheMiddle(progressive) << true;
        QTest::newRow("grey overwritten") << ZelkPhotoGenerator::corruptedInTheMiddle(grey) << true;
        QTest::newRow("baseline cut in its scan") << baseline.left(baseline.size() * 3 / 5) << true;
        QTest::newRow("PNG") << pictureFileCheckEncoded(photo, "PNG") << false;
        QTest::newRow("no picture") << QByteArray("just some text, no picture at all") << false;
    }
    void corruptCodedDataIsFound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, corrupt);
        QCOMPARE(ETPictureFileCheck::hasCorruptData(QByteArrayView(bytes)), corrupt);
        // The file, read in pieces, gives the same answer as its bytes.
        const QString path = ZelkTest::makeTempDir(QStringLiteral("corrupt")) + QStringLiteral("/picture.jpg");
        QVERIFY(ZelkTest::writeFile(path, bytes));
        QCOMPARE(ETPictureFileCheck::hasCorruptData(path), corrupt);
    }

    // A file that is not there is no damaged picture: the loaders report it.
    void missingFileIsNotDamaged()
    {
        QVERIFY(!ETPictureFileCheck::isDamaged(ZelkTest::makeTempDir() + QStringLiteral("/none.jpg")));
    }

    // Another program cuts the file short and lets it grow again while it
    // is checked, again and again: each check ends with an answer, none
    // with a crash.
    void fileCutWhileItIsCheckedGivesAnAnswer()
    {
        const QString path = ZelkTest::makeTempDir(QStringLiteral("cut")) + QStringLiteral("/picture.jpg");
        const QByteArray bytes = pictureFileCheckLongScan(8 * 1024 * 1024);
        QVERIFY(ZelkTest::writeFile(path, bytes));
        QVERIFY(!ETPictureFileCheck::isDamaged(path));
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
        std::atomic<bool> over{false};
        std::thread cutter([descriptor, &over, size = bytes.size()] {
            while (!over.load()) {
                (void)::ftruncate(descriptor, size / 8);
                (void)::ftruncate(descriptor, size);
            }
        });
        int checks = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000 || checks < 20) {
            ETPictureFileCheck::isDamaged(path);
            ++checks;
        }
        over.store(true);
        cutter.join();
        ::close(descriptor);
        // What the cutting left: the file's tail is zeros, its end marker gone.
        QVERIFY(ETPictureFileCheck::isDamaged(path));
    }

    // A sparse file of gigabytes behind a JPEG's first bytes is not walked:
    // it is answered at once.
    void sparseFileOfGigabytesIsAnsweredAtOnce()
    {
        const QString path = ZelkTest::makeTempDir(QStringLiteral("sparse")) + QStringLiteral("/picture.jpg");
        const QByteArray start = pictureFileCheckLongScan(64 * 1024).left(32 * 1024);
        QVERIFY(ZelkTest::writeFile(path, start));
        QVERIFY(ETPictureFileCheck::isDamaged(path));
        QVERIFY(::truncate(QFile::encodeName(path).constData(), qint64(4) << 30) == 0);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!ETPictureFileCheck::isDamaged(path));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("answered after %1 ms").arg(clock.elapsed())));
        // At the bound it is walked (read through its holes) and found cut short.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), ETPictureFileCheck::QuickFileBytes) == 0);
        QVERIFY(ETPictureFileCheck::isDamaged(path));
    }

    // A FIFO named like a picture is no picture file: answered at once,
    // without waiting for a writer.
    void fifoIsNotWaitedFor()
    {
        const QString path = ZelkTest::makeTempDir(QStringLiteral("fifo")) + QStringLiteral("/picture.jpg");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        std::atomic<int> answer{-1};
        std::thread checker([&answer, path] { answer.store(ETPictureFileCheck::isDamaged(path) ? 1 : 0); });
        const bool answered = QTest::qWaitFor([&answer] { return answer.load() >= 0; }, 5000);
        if (!answered) {
            // A writer that comes and goes at once lets a waiting reader on.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
        checker.join();
        QVERIFY2(answered, "the check waited for a writer of the FIFO");
        QCOMPARE(answer.load(), 0);
    }
};

ZELK_TEST_MAIN(TestPictureFileCheck)
#include "tst_picturefilecheck.moc"
