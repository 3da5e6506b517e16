/*
 * Exercises the registry that keeps one ETImage per absolute file path and finds pictures by path,
 * address or number, and its createImage(), which writes pixels into a new file in the temporary
 * folder. Registered pictures stay for the whole run, so the tests hold them as raw pointers and
 * work on fresh copies where an earlier registration would disturb the result. Pictures from
 * createImage() are not registered and belong to the caller, hence the unique_ptrs. The services
 * of ETImageLoader are installed once before the first test.
 */
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"

#include <QImageReader>
#include <QSet>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Passing this path to the registry directly registers the shared fixture itself, which suits
// masters that a test only reads.
QString registryPicture(const QString& name)
{
    return ZelkTest::fixture(QStringLiteral("model/pictures/") + name);
}

// A copy of a fixture picture in a fresh folder (pictures once registered
// stay registered for the whole run).
QString freshCopy(const QString& fixture, const QString& name)
{
    // The fresh folder matters because QFile::copy() does not overwrite. A failed copy gives an
    // empty string.
    const QString path = ZelkTest::makeTempDir(QStringLiteral("registry")) + QLatin1Char('/') + name;
    return QFile::copy(registryPicture(fixture), path) ? path : QString();
}

// Format_RGB32 has no alpha channel, so this picture alone gives no reason to choose PNG.
QImage opaqueImage()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image;
}

// Both the format and the pixels carry transparency: the fill has an alpha of 90 out of 255.
QImage alphaImage()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 200, 90));
    return image;
}

} // namespace

class TestItemRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ETImageLoader::installServices(); }

    void onePicturePerAbsolutePath()
    {
        const QString path = freshCopy(QStringLiteral("dsc_2.jpg"), QStringLiteral("one.jpg"));
        QVERIFY(!path.isEmpty());
        ETItemRegistry* registry = ETItemRegistry::instance();
        ETImage* image = registry->imageForFile(QFileInfo(path));
        QVERIFY(image);
        QCOMPARE(registry->imageForFile(QFileInfo(path)), image);

        // The same file through a relative path.
        const QString oldCurrent = QDir::currentPath();
        // The current folder belongs to the whole process. It is set back before the comparison,
        // because a failed QCOMPARE returns at once and would leave the later tests in this
        // folder.
        QVERIFY(QDir::setCurrent(QFileInfo(path).absolutePath()));
        ETImage* relative = registry->imageForFile(QFileInfo(QStringLiteral("one.jpg")));
        QDir::setCurrent(oldCurrent);
        QCOMPARE(relative, image);
        // imageForPath() only looks up what is registered, while imageForFile() also makes the
        // picture if needed.
        QCOMPARE(registry->imageForPath(QFileInfo(path)), image);
        QCOMPARE(registry->itemForId(image->id()), image);
        QCOMPARE(image->visibleDescription(), QStringLiteral("one.jpg"));
    }

    // Needs a file system that tells upper and lower case apart. Elsewhere the second copy finds
    // its target taken and fails.
    void lettersCaseMakesTwoPictures()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("case"));
        QVERIFY(QFile::copy(registryPicture(QStringLiteral("dsc_2.jpg")), folder + QStringLiteral("/A.jpg")));
        QVERIFY(QFile::copy(registryPicture(QStringLiteral("dsc_2.jpg")), folder + QStringLiteral("/a.jpg")));
        ETImage* upper = ETItemRegistry::instance()->imageForFile(QFileInfo(folder + QStringLiteral("/A.jpg")));
        ETImage* lower = ETItemRegistry::instance()->imageForFile(QFileInfo(folder + QStringLiteral("/a.jpg")));
        QVERIFY(upper && lower);
        QVERIFY(upper != lower);
    }

    void missingFileStoresNothing()
    {
        const QString path = ZelkTest::makeTempDir(QStringLiteral("missing")) + QStringLiteral("/none.jpg");
        const QUrl address(QStringLiteral("http://127.0.0.1/none.jpg"));
        ETItemRegistry* registry = ETItemRegistry::instance();
        // A failed call must record neither the path nor the address, or the same call could not
        // succeed once the file is there.
        QCOMPARE(registry->imageForFile(QFileInfo(path), address), nullptr);
        QCOMPARE(registry->imageForPath(QFileInfo(path)), nullptr);
        QCOMPARE(registry->imageForUrl(address), nullptr);
        // A folder is no picture either.
        QCOMPARE(registry->imageForFile(QFileInfo(QFileInfo(path).absolutePath())), nullptr);

        // Once the file exists, it is made.
        QVERIFY(QFile::copy(registryPicture(QStringLiteral("dsc_2.jpg")), path));
        // The same arguments as in the failed call now make the picture, and the address is
        // registered along with it.
        QVERIFY(registry->imageForFile(QFileInfo(path), address));
        QCOMPARE(registry->imageForUrl(address), registry->imageForPath(QFileInfo(path)));
    }

    // Eight threads ask for the same unregistered file at once. Collecting the answers in a set
    // leaves one entry if all of them got the same pointer.
    void manyThreadsGetOnePicture()
    {
        const QString path = freshCopy(QStringLiteral("dsc_10.jpg"), QStringLiteral("shared.jpg"));
        constexpr int Threads = 8;
        std::mutex mutex;
        QSet<ETImage*> seen;
        std::atomic<bool> go{false};
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t) {
            workers.emplace_back([&] {
                // The threads wait here until all have been started, so that their calls overlap
                // instead of running one after another.
                while (!go.load())
                    std::this_thread::yield();
                ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(path));
                // The lock covers only the set. Taken before the registry call, it would line the
                // threads up and the test would no longer try concurrent access.
                std::scoped_lock lock(mutex);
                seen.insert(image);
            });
        }
        go.store(true);
        for (std::thread& worker : workers)
            worker.join();
        // All workers are joined, so the set can be read without the lock. Eight null answers
        // would also make one entry, hence the separate check of the pointer.
        QCOMPARE(seen.size(), 1);
        ETImage* image = *seen.cbegin();
        QVERIFY(image);
        // Pictures made on workers still belong to the GUI thread.
        QCOMPARE(image->thread(), QCoreApplication::instance()->thread());
    }

    void registeredMasterOfAnAddress()
    {
        ETItemRegistry* registry = ETItemRegistry::instance();
        const QUrl address(QStringLiteral("https://photos.example.invalid/full/17.jpg"));
        ETImage* preview = registry->imageForFile(QFileInfo(freshCopy(QStringLiteral("dsc_2.jpg"), QStringLiteral("preview.jpg"))));
        QVERIFY(preview);
        // The master has to be registered before the full picture is loaded under the same
        // address, since imageForFile() links the two. Afterwards the address leads to two
        // pictures: masterForUrl() answers the preview and imageForUrl() the full one.
        registry->registerMaster(address, preview);
        QCOMPARE(registry->masterForUrl(address), preview);

        ETImage* full = registry->imageForFile(QFileInfo(freshCopy(QStringLiteral("dsc_10.jpg"), QStringLiteral("full.jpg"))), address);
        QVERIFY(full);
        QCOMPARE(full->masterImage(), preview);
        QCOMPARE(registry->imageForUrl(address), full);

        // A known file ignores the address.
        const QUrl other(QStringLiteral("https://photos.example.invalid/full/18.jpg"));
        // The path decides first: a registered file is answered as it is, and the new address is
        // not recorded for it.
        QCOMPARE(registry->imageForFile(full->fileInfo(), other), full);
        QCOMPARE(registry->imageForUrl(other), nullptr);
        // An empty address is not stored, otherwise the lookup below would find this picture.
        registry->registerUrl(QUrl(), full);
        QCOMPARE(registry->imageForUrl(QUrl()), nullptr);
    }

    // The suffix is png as soon as the new pixels or the master have transparency, and jpg
    // otherwise. The last row is the less obvious one: an opaque picture becomes a PNG because its
    // master is alpha.png.
    void createImageFormat_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<QString>("master"); // fixture name or empty
        QTest::addColumn<QString>("suffix");
        QTest::addRow("alpha, no master") << true << QString() << "png";
        QTest::addRow("opaque, no master") << false << QString() << "jpg";
        QTest::addRow("opaque, opaque master") << false << "dsc_2.jpg" << "jpg";
        QTest::addRow("opaque, alpha master") << false << "alpha.png" << "png";
    }

    void createImageFormat()
    {
        QFETCH(bool, alpha);
        QFETCH(QString, master);
        QFETCH(QString, suffix);
        // An empty fixture name stands for a call without a master.
        ETImage* masterImage = master.isEmpty() ? nullptr : ETItemRegistry::instance()->imageForFile(QFileInfo(registryPicture(master)));
        QString path;
        std::unique_ptr<ETImage> created(
            ETItemRegistry::instance()->createImage(alpha ? alphaImage() : opaqueImage(), masterImage, nullptr, &path));
        QVERIFY(created);
        QCOMPARE(QFileInfo(path).suffix(), suffix);
        QCOMPARE(QFileInfo(path).absolutePath(), ETPlatformIndependent::instance()->tempDir().absolutePath());
        QCOMPARE(created->absoluteFilePath(), path);
        QCOMPARE(QImageReader(path).size(), QSize(40, 30));
        // Not registered: the caller owns it.
        QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(path)), nullptr);
        QCOMPARE(ETItemRegistry::instance()->itemForId(created->id()), nullptr);
        // A picture made without a master is its own master, so masterImage() is not null in
        // either case.
        QCOMPARE(created->masterImage(), masterImage ? masterImage : created.get());
        // The written pixel size, not the master's.
        QCOMPARE(created->size(), QSize(40, 30));
        // Private work files.
        QVERIFY(!(QFile::permissions(path) & (QFile::WriteGroup | QFile::WriteOther)));
    }

    void createImageKeepsTheMastersTags()
    {
        ETImage* master = ETItemRegistry::instance()->imageForFile(QFileInfo(registryPicture(QStringLiteral("IMG_0815.JPG"))));
        QVERIFY(master);
        // No record is passed, so the date and camera tags compared below can come only from the
        // master. The null path pointer shows that the caller need not ask for the file name.
        std::unique_ptr<ETImage> created(ETItemRegistry::instance()->createImage(opaqueImage(), master, nullptr, nullptr));
        QVERIFY(created);
        QCOMPARE(created->dateTime(), master->dateTime());
        QCOMPARE(created->metaData()->stringValue(ETMetaData::CameraMake),
                 master->metaData()->stringValue(ETMetaData::CameraMake));
        QCOMPARE(created->orientation(), 1);
    }

    // A picture made from an edited one with the master's record (as the
    // cart's picture editing does) carries the master's EXIF block, upright
    // like its pixels: the camera's turn instruction would turn them again.
    void createImageWritesItsPixelsUpright()
    {
        ETImage* master = ETItemRegistry::instance()->imageForFile(
            QFileInfo(freshCopy(QStringLiteral("turned.jpg"), QStringLiteral("turned.jpg"))));
        QVERIFY(master);
        // Checks the fixture first: EXIF orientation 6 asks the viewer for a quarter turn. Without
        // it the later comparison with 1 would prove nothing.
        QCOMPARE(master->metaData()->intValue(ETMetaData::Orientation), 6);
        QString path;
        std::unique_ptr<ETImage> created(
            ETItemRegistry::instance()->createImage(opaqueImage(), master, master->metaData(), &path));
        QVERIFY(created);
        QCOMPARE(created->orientation(), 1);
        // Reads the tags back from the written file instead of asking the created picture. The
        // braces are needed, as parentheses would declare a function here.
        ETMetaData written {QFileInfo(path)};
        QCOMPARE(written.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(written.stringValue(ETMetaData::CameraMake), QStringLiteral("Zelkon"));
        // The size tags have to follow the 40 by 30 pixels just written, while the camera make is
        // still the master's.
        QCOMPARE(written.intValue(ETMetaData::Width), 40);
        QCOMPARE(written.intValue(ETMetaData::Height), 30);
    }

    void createImageNeverOverwrites()
    {
        const QDir folder = ETPlatformIndependent::instance()->tempDir();
        // These files take names that createImage() could choose for itself. Their content is
        // compared at the end, which would reveal a replaced file.
        QVERIFY(ZelkTest::writeFile(folder.filePath(QStringLiteral("1.jpg")), "older"));
        QVERIFY(ZelkTest::writeFile(folder.filePath(QStringLiteral("2.jpg")), "older"));
        QString first;
        QString second;
        std::unique_ptr<ETImage> a(ETItemRegistry::instance()->createImage(opaqueImage(), nullptr, nullptr, &first));
        std::unique_ptr<ETImage> b(ETItemRegistry::instance()->createImage(opaqueImage(), nullptr, nullptr, &second));
        QVERIFY(a && b);
        QVERIFY(first != second);
        QCOMPARE(ZelkTest::readFile(folder.filePath(QStringLiteral("1.jpg"))), QByteArray("older"));
        QCOMPARE(ZelkTest::readFile(folder.filePath(QStringLiteral("2.jpg"))), QByteArray("older"));
        QVERIFY(a->id() != b->id());
    }

    void clearingReferencesOfEveryPicture()
    {
        ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(freshCopy(QStringLiteral("dsc_2.jpg"), QStringLiteral("ref.jpg"))));
        QVERIFY(image);
        // Three references, so that a mere decrement by one would not pass. The clearing call gets
        // no picture and has to reach this one through the registry.
        image->addBookReferences(3);
        ETItemRegistry::instance()->clearImageRefCountInFotoBook();
        QCOMPARE(image->bookReferences(), 0);
    }
};

// The test class is declared in a .cpp file, so the moc output must be included after it for its
// slots and meta object to be defined.
ZELK_TEST_MAIN(TestItemRegistry)
#include "tst_itemregistry.moc"
