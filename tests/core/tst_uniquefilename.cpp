/*
 * Checks that ETUniqueFileName answers with a path that is free both on disk and among the names
 * it has already given out. Tests that need a name taken from outside first put a file or link
 * into a folder. The others ask again without creating the file, so only the object's memory can
 * move the number on. release() clears that memory for one folder, and the last test asks from
 * several threads at once.
 */
#include "ZelkTest.h"

#include "ETFileHandler.h"
#include "ETThreadSanitizer.h"
#include "ETUniqueFileName.h"

#include <QDir>
#include <QSet>
#include <QThread>

#include <mutex>
#include <unistd.h>

class TestUniqueFileName : public QObject
{
    Q_OBJECT

private:
    QString m_dir;

private slots:
    // Qt Test calls init() before each data row too, so m_dir is set anew for each row of
    // nextFreeName().
    void init() { m_dir = ZelkTest::makeTempDir(QStringLiteral("names")); }

    // The number goes between the base name and the last suffix; a _number already at the end of
    // the base is counted on, not extended.
    void nextFreeName_data()
    {
        const QString longBase = QString(60, QLatin1Char('b'));
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("answer");
        QTest::newRow("free name unchanged") << QStringList() << "photo.jpg" << "photo.jpg";
        QTest::newRow("taken name") << QStringList{"photo.jpg"} << "photo.jpg" << "photo_1.jpg";
        QTest::newRow("several taken") << QStringList{"photo.jpg", "photo_1.jpg", "photo_2.jpg"} << "photo.jpg"
                                       << "photo_3.jpg";
        QTest::newRow("numbered name counts on") << QStringList{"photo_7.jpg"} << "photo_7.jpg" << "photo_8.jpg";
        QTest::newRow("underscore without number") << QStringList{"my_photo.jpg"} << "my_photo.jpg"
                                                   << "my_photo_1.jpg";
        QTest::newRow("only the last suffix counts") << QStringList{"a.tar.gz"} << "a.tar.gz" << "a.tar_1.gz";
        // The full stop is written even when the suffix after it is empty.
        QTest::newRow("no suffix ends in a full stop") << QStringList{"README"} << "README" << "README_1.";
        QTest::newRow("long free name unchanged") << QStringList() << longBase + ".jpg" << longBase + ".jpg";
        // Only a name that must change is shortened: 50 of the 60 letters stay, then _1 and the
        // suffix follow.
        QTest::newRow("generated names are cut") << QStringList{longBase + ".jpg"} << longBase + ".jpg"
                                                 << QString(50, QLatin1Char('b')) + "_1.jpg";
        // At the top of the 64-bit range the number cannot go on: the whole
        // name gets a number of its own.
        QTest::newRow("largest number taken") << QStringList{"photo_9223372036854775807.jpg"}
                                              << "photo_9223372036854775807.jpg"
                                              << "photo_9223372036854775807_1.jpg";
        // Both the wanted number and the last one in range are taken, so counting starts afresh
        // behind the whole name instead of wrapping round.
        QTest::newRow("counting up to the largest number")
            << QStringList{"photo_9223372036854775806.jpg", "photo_9223372036854775807.jpg"}
            << "photo_9223372036854775806.jpg" << "photo_9223372036854775806_1.jpg";
        // Twenty digits do not fit in 64 bits, so they are kept as part of the base.
        QTest::newRow("number beyond the range") << QStringList{"photo_99999999999999999999.jpg"}
                                                 << "photo_99999999999999999999.jpg"
                                                 << "photo_99999999999999999999_1.jpg";
    }
    void nextFreeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, wanted);
        QFETCH(QString, answer);
        for (const QString& name : existing)
            QVERIFY(ZelkTest::writeFile(m_dir + QLatin1Char('/') + name, "x"));
        // A new object has given out nothing yet, so only the files just written decide the
        // answer.
        ETUniqueFileName names;
        const QFileInfo result = names.uniqueFileInfo(QFileInfo(m_dir + QLatin1Char('/') + wanted));
        QCOMPARE(result.absoluteFilePath(), m_dir + QLatin1Char('/') + answer);
    }

    void handedOutNamesAreNeverRepeated()
    {
        ETFileHandler handler;
        const QFileInfo wanted(m_dir + QStringLiteral("/new.jpg"));
        QCOMPARE(handler.uniqueFileInfo(wanted).fileName(), QStringLiteral("new.jpg"));
        QCOMPARE(handler.uniqueFileInfo(wanted).fileName(), QStringLiteral("new_1.jpg"));
        // The handler and instance() share one record: two names given through the handler push
        // this request to new_2.
        QCOMPARE(ETUniqueFileName::instance()->uniqueFileInfo(wanted).fileName(), QStringLiteral("new_2.jpg"));
    }

    // A folder emptied for a new order gives its names again; names handed
    // out in other folders, and files still on disk, stay taken.
    void releasedFolderGivesItsNamesAgain()
    {
        const QString other = ZelkTest::makeTempDir(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(m_dir + QStringLiteral("/4100")));
        ETUniqueFileName names;
        QCOMPARE(names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/qpt.log"))).fileName(), QStringLiteral("qpt.log"));
        QCOMPARE(names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/4100/I.jpg"))).fileName(), QStringLiteral("I.jpg"));
        QCOMPARE(names.uniqueFileInfo(QFileInfo(other + QStringLiteral("/qpt.log"))).fileName(), QStringLiteral("qpt.log"));
        QVERIFY(ZelkTest::writeFile(m_dir + QStringLiteral("/data.qpt"), "x"));

        // Folders below the released one are covered too, so 4100/I.jpg comes back unnumbered.
        // data.qpt is held by the file on disk, which release() leaves alone.
        names.release(m_dir);
        QCOMPARE(names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/qpt.log"))).fileName(), QStringLiteral("qpt.log"));
        QCOMPARE(names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/4100/I.jpg"))).fileName(), QStringLiteral("I.jpg"));
        QCOMPARE(names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/data.qpt"))).fileName(), QStringLiteral("data_1.qpt"));
        QCOMPARE(names.uniqueFileInfo(QFileInfo(other + QStringLiteral("/qpt.log"))).fileName(), QStringLiteral("qpt_1.log"));
        // A folder whose name only begins like the released one keeps its names.
        const QString sibling = m_dir + QStringLiteral("-2");
        QVERIFY(QDir().mkpath(sibling));
        QCOMPARE(names.uniqueFileInfo(QFileInfo(sibling + QStringLiteral("/a.jpg"))).fileName(), QStringLiteral("a.jpg"));
        // The sibling's path is m_dir followed by -2; comparing leading characters alone would
        // free a.jpg here as well.
        names.release(m_dir);
        QCOMPARE(names.uniqueFileInfo(QFileInfo(sibling + QStringLiteral("/a.jpg"))).fileName(), QStringLiteral("a_1.jpg"));
    }

    void danglingLinkTakesItsName()
    {
        // QFileInfo::exists() follows links and answers false for a missing target, so that check
        // alone would hand out link.jpg although the entry exists.
        QVERIFY(::symlink("/nonexistent/target", QFile::encodeName(m_dir + QStringLiteral("/link.jpg")).constData())
                == 0);
        ETUniqueFileName names;
        QCOMPARE(names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/link.jpg"))).fileName(),
                 QStringLiteral("link_1.jpg"));
    }

    void threadsNeverShareAName()
    {
        ETUniqueFileName names;
        std::mutex resultsMutex;
        QStringList results;
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The body refers to names, resultsMutex and results by reference, so these locals
            // must outlive the threads.
            threads << ETThreadSanitizer::createThread([&] {
                for (int i = 0; i < 40; ++i) {
                    const QString path =
                        names.uniqueFileInfo(QFileInfo(m_dir + QStringLiteral("/same.jpg"))).absoluteFilePath();
                    // The lock is taken only after the name was fetched, so the calls to
                    // uniqueFileInfo() can overlap and the object itself has to keep them apart.
                    std::scoped_lock lock(resultsMutex);
                    results << path;
                }
            });
        }
        for (QThread* thread : threads)
            thread->start();
        for (QThread* thread : threads) {
            QVERIFY(ETThreadSanitizer::wait(thread, 60000));
            delete thread;
        }
        // 4 threads times 40 requests make 160 answers; the set drops equal paths, so 160 there
        // means no name came twice.
        QCOMPARE(results.size(), 160);
        QCOMPARE(QSet<QString>(results.cbegin(), results.cend()).size(), 160);
    }
};

ZELK_TEST_MAIN(TestUniqueFileName)
#include "tst_uniquefilename.moc"
