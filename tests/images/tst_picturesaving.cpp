// Saving pictures through the file handler and the picture loaders.
#include "ZelkTest.h"

#include "ETFileHandler.h"

#include <QImageReader>

namespace {

QImage colourful()
{
    QImage image(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 4, y * 6, 120));
    return image;
}

} // namespace

class TestPictureSaving : public QObject
{
    Q_OBJECT

private:
    QString m_dir;

private slots:
    void initTestCase() { m_dir = ZelkTest::makeTempDir(QStringLiteral("saving")); }

    void formatFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("viaToolkit");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("png") << "a.png" << false << QByteArray("png") << "ETFileHandler::saveQImageAsPNG size 60x40";
        QTest::newRow("PNG") << "b.PNG" << true << QByteArray("png") << "ETFileHandler::saveQImageAsPNG size 60x40";
        QTest::newRow("jpg") << "c.jpg" << false << QByteArray("jpeg") << "ETFileHandler::saveQImageAsJPEG size 60x40";
        QTest::newRow("other suffix") << "d.tmp" << false << QByteArray("jpeg")
                                      << "ETFileHandler::saveQImageAsJPEG size 60x40";
        QTest::newRow("via toolkit") << "e.jpg" << true << QByteArray("jpeg")
                                     << "ETFileHandler::saveQImageAsJPEG size 60x40";
    }
    void formatFollowsTheSuffix()
    {
        QFETCH(QString, name);
        QFETCH(bool, viaToolkit);
        QFETCH(QByteArray, format);
        QFETCH(QString, logLine);
        const QString path = m_dir + QLatin1Char('/') + name;
        ZelkTest::MessageRecorder recorder;
        ETFileHandler files;
        QVERIFY(files.saveImage(colourful(), QFileInfo(path), nullptr, 100, viaToolkit));
        QVERIFY(recorder.contains(logLine + QStringLiteral(" pixels saving as file=") + path));
        QVERIFY(recorder.warnings().isEmpty());
        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        const QImage back = reader.read();
        QCOMPARE(back.size(), QSize(60, 40));
        // Near the colours written (JPEG is lossy; 8-bit indexed more so).
        const QColor pixel = back.pixelColor(30, 20);
        QVERIFY(qAbs(pixel.red() - 120) < 40 && qAbs(pixel.green() - 120) < 40);
    }

    void jpeg2000IsNotWritten()
    {
        const QString path = m_dir + QStringLiteral("/picture.jp2");
        ZelkTest::MessageRecorder recorder;
        ETFileHandler files;
        QVERIFY(!files.saveImage(colourful(), QFileInfo(path), nullptr, 75, false));
        // No loader is registered for JPEG 2000.
        QVERIFY(recorder.warnings().contains(QStringLiteral(
            "ETFileHandler::saveQImageAsJPEG pixels could not find a suitable ETImageLoader for saveformat j2k")));
        QVERIFY(!QFileInfo::exists(path));
    }

    void nullPicturesAreNotSaved()
    {
        ETFileHandler files;
        QVERIFY(!files.saveQImageAsJPEG(QImage(), QFileInfo(m_dir + QStringLiteral("/n.jpg")), nullptr, 75, false));
        QVERIFY(!files.saveQImageAsPNG(QImage(), QFileInfo(m_dir + QStringLiteral("/n.png")), nullptr));
        QVERIFY(QDir(m_dir).entryList({QStringLiteral("n.*")}, QDir::Files).isEmpty());
    }

    void folderInTheWayFails()
    {
        const QString folder = m_dir + QStringLiteral("/folder.png");
        QVERIFY(QDir().mkpath(folder));
        ETFileHandler files;
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!files.saveQImageAsPNG(colourful(), QFileInfo(folder), nullptr));
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETFileHandler::saveQImageAsPNG size 60x40 pixels saving as file=%1 failed").arg(folder)));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void existingFilesAreReplaced()
    {
        const QString path = m_dir + QStringLiteral("/replaced.jpg");
        QVERIFY(ZelkTest::writeFile(path, "former content"));
        ETFileHandler files;
        QVERIFY(files.saveQImageAsJPEG(colourful(), QFileInfo(path), nullptr, 75, false));
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
    }
};

ZELK_TEST_MAIN(TestPictureSaving)
#include "tst_picturesaving.moc"
