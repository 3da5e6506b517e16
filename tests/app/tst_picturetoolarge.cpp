// A whole, valid picture of more pixels than the program decodes (a PNG of
// 30000 x 20000, beyond the image reader's limit the program sets at its
// start; a PNG, unlike a JPEG, is decoded whole even for its icon), in
// a folder shown in the picture panel beside the editor: the line under
// the list names it as too large, not as damaged (it was called damaged),
// and a damaged file beside it is still named as damaged.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTreeView>

#include <zlib.h>

namespace {

// The limit the program's start sets for the image reader, in megabytes.
constexpr int TooLargeProgramLimit = 1024;

// A PNG chunk: length, type, data and the check sum of type and data.
void tooLargeChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    const quint32 length = quint32(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((length >> shift) & 0xFF));
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    const quint32 sum = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((sum >> shift) & 0xFF));
}

// A black RGB PNG of the size, its rows compressed one by one: a valid
// picture of any size in a few megabytes, made without the pixels in memory.
QByteArray tooLargeBlackPng(int width, int height)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    for (const int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5);
    tooLargeChunk(png, "IHDR", header);

    // Each row: filter type 0 and three zero bytes a pixel.
    const QByteArray row(1 + qsizetype(width) * 3, char(0));
    QByteArray compressed;
    z_stream stream {};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        return QByteArray();
    QByteArray buffer(1 << 16, char(0));
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    tooLargeChunk(png, "IDAT", compressed);
    tooLargeChunk(png, "IEND", QByteArray());
    return png;
}

QStringList tooLargeShown(ETImageListModel* model)
{
    QStringList names;
    for (ETImage* image : model->images())
        names << image->fileInfo().fileName();
    return names;
}

} // namespace

class TestPictureTooLarge : public QObject
{
    Q_OBJECT

    QString m_home;
    int m_limit = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        m_limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(TooLargeProgramLimit);
        m_home = ZelkTest::makeTempDir(QStringLiteral("bilder"));
        QVERIFY(!m_home.isEmpty());
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startBookAtFirstSpread());
        QTRY_VERIFY(ETLeftSideController::instance()->dirView()->isVisible());
    }

    void cleanupTestCase() { QImageReader::setAllocationLimit(m_limit); }

    void aPictureTooLargeIsNamedSoUnderTheList()
    {
        const QString folder = m_home + QStringLiteral("/riesig");
        QVERIFY(QDir().mkpath(folder));
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkBlue);
        QVERIFY(photo.save(folder + QStringLiteral("/a.jpg"), "JPEG"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/gross.png"), tooLargeBlackPng(30000, 20000)));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/kaputt.jpg"), QByteArray("kein Bild", 9)));
        // The picture is whole: its header reads.
        QImageReader header(folder + QStringLiteral("/gross.png"));
        QCOMPARE(header.size(), QSize(30000, 20000));

        ETDirView* folders = ETLeftSideController::instance()->dirView();
        QTRY_VERIFY(folders->model()->index(folder).isValid());
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(folder)));
        ETImageListModel* model = ETLeftSideController::instance()->panelView()->imageListModel();
        QVERIFY(model);
        auto* leftOut = ETRoot::mainWindow()->findChild<QLabel*>(QStringLiteral("picture list left out"));
        QVERIFY(leftOut);
        QTRY_VERIFY2_WITH_TIMEOUT(leftOut->text().contains(QStringLiteral("gross.png"))
                                      && leftOut->text().contains(QStringLiteral("kaputt.jpg")),
                                  qPrintable(leftOut->text() + QLatin1Char('|') + tooLargeShown(model).join(',')),
                                  30000);
        QVERIFY(leftOut->isVisible());
        const QStringList lines = leftOut->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Nicht angezeigt, weil sie zu groß sind (mehr als 268 Megapixel): "
                                             "gross.png"));
        QCOMPARE(lines.at(1), QStringLiteral("Nicht angezeigt, weil sie beschädigt sind oder nicht gelesen werden "
                                             "können: kaputt.jpg"));
        QCOMPARE(tooLargeShown(model), QStringList({QStringLiteral("a.jpg")}));
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-list-too-large")));
    }
};

ZELK_TEST_MAIN(TestPictureTooLarge)
#include "tst_picturetoolarge.moc"
