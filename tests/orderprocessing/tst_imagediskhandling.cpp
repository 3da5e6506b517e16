// The order folder and the names of program-made files: the number and file
// names, new files in a folder, the order folder (the private "kvb" folder
// or one set for a while), collision-free names, and the item numbers the
// document draws through its seam.
#include "ETImageDiskHandling.h"
#include "ETImageDiskHandlingPool.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sys/stat.h>

class TestImageDiskHandling : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        ETImageDiskHandling* pool = ETImageDiskHandlingPool::instance();
        QTest::newRow("numberName 7") << pool->numberName(7) << "00000007";
        QTest::newRow("numberName is never cut") << pool->numberName(123456789) << "123456789";
        QTest::newRow("jpegName 1") << pool->jpegName(1) << "00000001.jpg";
        QTest::newRow("fileName 12 png") << pool->fileName(12, QStringLiteral("png")) << "12.png";
        QTest::newRow("fileInfo in the picture folder")
            << pool->fileInfo(3, QStringLiteral("png")).absoluteFilePath()
            << pool->pictureFolder().absoluteFilePath(QStringLiteral("00000003.png"));
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    // Must run before anything else counts new files: the counter starts at 0.
    void newFileSkipsTheTakenNames()
    {
        const QDir folder(ZelkTest::makeTempDir(QStringLiteral("newfile")));
        QVERIFY(ZelkTest::writeFile(folder.filePath(QStringLiteral("1.png")), "x"));
        QVERIFY(ZelkTest::writeFile(folder.filePath(QStringLiteral("2.png")), "x"));
        ETImageDiskHandling* pool = ETImageDiskHandlingPool::instance();
        QCOMPARE(pool->newFileIn(folder, QStringLiteral("png")).fileName(), QStringLiteral("3.png"));
        // The counter stays at 3: the next new file is 4 whatever the folder holds.
        QCOMPARE(pool->newFileIn(folder, QStringLiteral("jpg")).fileName(), QStringLiteral("4.jpg"));
    }

    void aSetFolderIsMadeAgainWhenItWasDeleted()
    {
        ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
        const QString path = ZelkTest::makeTempDir(QStringLiteral("ordersub")) + QStringLiteral("/4711");
        pool->setDirectory(QDir(path));
        QCOMPARE(pool->orderFolder().absolutePath(), path);
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(pool->orderFolder().absolutePath(), path);
        QVERIFY(QFileInfo(path).isDir());
        // Collision-free names land in the folder that is set.
        QCOMPARE(pool->uniqueFileInfo(QStringLiteral("x.jpg")).absolutePath(), path);
        pool->resetDirectory();
        QVERIFY(pool->orderFolder().absolutePath() != path);
    }

    // The default order folder is "kvb" in the private work folder on disk,
    // for the user alone, not in the shared temporary folder nor in the
    // runtime folder in memory.
    void theDefaultOrderFolderIsPrivate()
    {
        ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
        pool->resetDirectory();
        const QDir work = ETPlatformIndependent::instance()->orderWorkDir();
        QVERIFY(!work.absolutePath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
        QVERIFY(QDir(work.absoluteFilePath(QStringLiteral("kvb"))).removeRecursively());
        const QDir folder = pool->orderFolder();
        QCOMPARE(folder.absolutePath(), work.absoluteFilePath(QStringLiteral("kvb")));
        QCOMPARE(ETImageDiskHandlingPool::defaultOrderFolderPath(), folder.absolutePath());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(folder.absolutePath()).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QVERIFY(!folder.absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/kvb")));
    }

    // A name handed out stays taken, even before its file is written; a
    // folder in the name does not lead out of the order folder.
    void uniqueNamesStayReserved()
    {
        ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
        pool->resetDirectory();
        const QFileInfo first = pool->uniqueFileInfo(QStringLiteral("I.jpg"));
        const QFileInfo second = pool->uniqueFileInfo(QStringLiteral("I.jpg"));
        const QFileInfo viaFile = pool->uniqueFileInfo(QFileInfo(QStringLiteral("/elsewhere/I.jpg")));
        const QFileInfo climbing = pool->uniqueFileInfo(QStringLiteral("../../I.jpg"));
        const QString folder = pool->orderFolder().absolutePath();
        QCOMPARE(first.absoluteFilePath(), folder + QStringLiteral("/I.jpg"));
        const QSet<QString> names {first.absoluteFilePath(), second.absoluteFilePath(), viaFile.absoluteFilePath(),
                                   climbing.absoluteFilePath()};
        QCOMPARE(names.size(), 4);
        for (const QFileInfo& file : {second, viaFile, climbing})
            QCOMPARE(file.absolutePath(), folder);
    }

    // The document draws its numbers through its seam: the pool installed
    // there and the document's fallback count on one counter.
    void theSeamSharesTheCounters()
    {
        ETImageDiskHandling* pool = ETImageDiskHandlingPool::instance();
        QCOMPARE(ETImageDiskHandling::instance(), pool);
        const int first = ETImageDiskHandling::instance()->nextNumber();
        ETImageDiskHandling::install(nullptr);
        ETImageDiskHandling* fallback = ETImageDiskHandling::instance();
        QVERIFY(fallback != ETImageDiskHandlingPool::instance());
        const int second = fallback->nextNumber();
        // Without the order processing there is no order folder.
        QCOMPARE(fallback->orderFolder(), QDir());
        QCOMPARE(fallback->jpegName(5), QStringLiteral("00000005.jpg"));
        ETImageDiskHandling::install(pool);
        QCOMPARE(second, first + 1);
        QCOMPARE(ETImageDiskHandling::instance()->nextNumber(), first + 2);
    }

    void theCartFolderIsPrivateAndLasting()
    {
        const QDir cart = ETImageDiskHandlingPool::instance()->cartFolder();
        QCOMPARE(cart.dirName(), QStringLiteral("shopcart"));
        QVERIFY(cart.exists());
        QVERIFY(!cart.absolutePath().startsWith(ETPlatformIndependent::instance()->tempDir().absolutePath()));
        const QFile::Permissions others = QFile::ReadOther | QFile::ReadGroup;
        QCOMPARE(QFileInfo(cart.absolutePath()).permissions() & others, QFile::Permissions());
    }
};

ZELK_TEST_MAIN(TestImageDiskHandling)
#include "tst_imagediskhandling.moc"
