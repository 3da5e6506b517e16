#include "ZelkTest.h"

#include <QBuffer>

#include "ETExifReader.h"
#include "ETMetaData.h"
#include "Exif.h"

// Replays the saved fuzzing corpus (fuzz/corpus/exif: the parser tests' streams,
// camera files and what the fuzzer found) through the parser, the reader and
// the metadata record under the sanitizers of the test build.
class TestExifCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every orientation tag is logged; the corpus has thousands.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    void cleanupTestCase() { qInstallMessageHandler(m_previous); }

    void replay()
    {
        const QDir corpus(ZelkTest::fixturesDir() + QStringLiteral("/../../fuzz/corpus/exif"));
        const QFileInfoList files = corpus.entryInfoList(QDir::Files, QDir::Name);
        QVERIFY2(files.size() >= 50, qPrintable(corpus.absolutePath()));
        int parsed = 0;
        int withExif = 0;
        for (const QFileInfo& file : files) {
            const QByteArray bytes = ZelkTest::readFile(file.absoluteFilePath());
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            Exif exif;
            parsed += exif.readSections(&buffer) ? 1 : 0;
            const ExifFields* f = exif.fields();
            if (f->thumbnailData) {
                // Reads every byte handed out: the sanitizer checks that they lie in the segment.
                const quint16 sum = qChecksum(QByteArrayView(f->thumbnailData, f->thumbnailSize));
                Q_UNUSED(sum);
            }
            withExif += f->isExif ? 1 : 0;

            const ETExifReader reader(file);
            if (reader.hasValidExif())
                QVERIFY(reader.dateTime().isValid());
            QVERIFY(reader.rating() >= -1 && reader.rating() <= 4);

            ETMetaData meta(file);
            const QSize size = meta.size();
            QVERIFY(size.width() >= 0 && size.height() >= 0);
            const int orientation = meta.intValue(ETMetaData::Orientation);
            QVERIFY(orientation >= 0 && orientation <= 8);
        }
        QVERIFY(parsed > 0);
        QVERIFY(withExif > 0);
    }

private:
    QtMessageHandler m_previous = nullptr;
};

ZELK_TEST_MAIN(TestExifCorpus)
#include "tst_exifcorpus.moc"
