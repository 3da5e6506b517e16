/*
 * Checks how ETConfigMemory gets its values on load(): a stored preference first, otherwise a
 * default, which for the image cache depends on the installed memory. Tests clear the preferences,
 * put in what they need and then call load(), as the instance is shared between tests. The memory
 * source can be replaced by a function, which cleanup() undoes.
 */
#include "ETConfigMemory.h"
#include "PreferenceTestSupport.h"
#include "ZelkTest.h"

namespace PTS = PreferenceTestSupport;

class TestMemoryPreferences : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after each test and data row, so a fake memory size does not reach the next one.
        ETConfigMemory::setInstalledMemorySource({});
    }

    void cacheSizeFollowsTheMemory_data()
    {
        QTest::addColumn<int>("memoryKB");
        QTest::addColumn<int>("cacheMB");
        QTest::newRow("256 MB") << 262144 << 128;
        QTest::newRow("just below") << 511999 << 128;
        // The limit belongs to the larger cache: 511999 KB gives 128 MB, 512000 KB gives 256 MB,
        // and 8 GB gives no more than that.
        QTest::newRow("exactly 512000 KB") << 512000 << 256;
        QTest::newRow("8 GB") << 8388608 << 256;
        QTest::newRow("failed query (2605 KB)") << 2605 << 128;
    }
    void cacheSizeFollowsTheMemory()
    {
        QFETCH(int, memoryKB);
        QFETCH(int, cacheMB);
        // Captured by value because the function stays installed until cleanup(), when the local
        // variable is gone. Set before load() so that the size follows this row's figure.
        ETConfigMemory::setInstalledMemorySource([memoryKB] { return memoryKB; });
        PTS::clear();
        ETConfigMemory::instance()->load();
        QCOMPARE(ETConfigMemory::instance()->imageCacheSize(), cacheMB);
    }

    void storedCacheSizeWins()
    {
        // 100000 KB alone would give 128 MB, so 512 can only come from the stored value.
        ETConfigMemory::setInstalledMemorySource([] { return 100000; });
        PTS::clear();
        PTS::put(QStringLiteral("imageCacheSize"), QStringLiteral("512"));
        ETConfigMemory::instance()->load();
        QCOMPARE(ETConfigMemory::instance()->imageCacheSize(), 512);
    }

    void defaults()
    {
        PTS::clear();
        ETConfigMemory* c = ETConfigMemory::instance();
        c->load();
        QCOMPARE(c->useHighResolution(), true);
        QCOMPARE(c->preferExifThumbnail(), false);
        QCOMPARE(c->directoriesLazyChildCount(), false);
        QCOMPARE(c->thumbResSize(), 200);
        QCOMPARE(c->useAntiAliasing(), 1);
        QVERIFY(!c->isSettingsOpen());
    }

    void numericFlags_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("any non-zero number") << QStringLiteral("7") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        // Text that is not a number converts to 0 and so reads as false, even a word like yes.
        QTest::newRow("text is 0") << QStringLiteral("yes") << false;
    }
    void numericFlags()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        PTS::clear();
        PTS::put(QStringLiteral("preferExifThumbnail"), stored);
        PTS::put(QStringLiteral("directoriesLazyChildCount"), stored);
        ETConfigMemory::instance()->load();
        QCOMPARE(ETConfigMemory::instance()->preferExifThumbnail(), expected);
        QCOMPARE(ETConfigMemory::instance()->directoriesLazyChildCount(), expected);
    }

    void saveAndLoad()
    {
        PTS::clear();
        ETConfigMemory* c = ETConfigMemory::instance();
        c->load();
        // These values differ from the defaults, so a load() that fell back to them would be
        // noticed.
        c->setUseHighResolution(false);
        c->setPreferExifThumbnail(true);
        c->setDirectoriesLazyChildCount(true);
        c->setImageCacheSize(384);
        c->setThumbResSize(100);
        c->setUseAntiAliasing(2);
        c->save();
        // Flags are written as the text 0 or 1, numbers as plain decimal text.
        QCOMPARE(PTS::stored(QStringLiteral("useHighResolution")), QVariant(QStringLiteral("0")));
        QCOMPARE(PTS::stored(QStringLiteral("preferExifThumbnail")), QVariant(QStringLiteral("1")));
        QCOMPARE(PTS::stored(QStringLiteral("imageCacheSize")), QVariant(QStringLiteral("384")));
        QCOMPARE(PTS::stored(QStringLiteral("useAntiAliasing")), QVariant(QStringLiteral("2")));
        c->load();
        QCOMPARE(c->useHighResolution(), false);
        QCOMPARE(c->preferExifThumbnail(), true);
        QCOMPARE(c->directoriesLazyChildCount(), true);
        QCOMPARE(c->imageCacheSize(), 384);
        QCOMPARE(c->thumbResSize(), 100);
        QCOMPARE(c->useAntiAliasing(), 2);
    }
};

ZELK_TEST_MAIN(TestMemoryPreferences)
#include "tst_memorypreferences.moc"
