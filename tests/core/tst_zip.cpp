#include "ZelkTest.h"

#include "ETZIP.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Unpacking add-on archives: every file lands below the target folder; entries
// that would leave it are refused.
class TestZip : public QObject
{
    Q_OBJECT

    // Every path below the folder, relative to it, sorted.
    static QStringList tree(const QString& folder)
    {
        QStringList paths;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << QDir(folder).relativeFilePath(it.next());
        paths.sort();
        return paths;
    }

private slots:
    void archives_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("warning");
        QTest::addRow("nested folders") << "nested.zip" << true
                                        << QStringList{"backgrounds/sea/blue.jpg", "backgrounds/sea/deep/dark.jpg",
                                                       "readme.txt"}
                                        << QString();
        const QStringList ok{"ok.txt"};
        QTest::addRow("dot dot") << "traversal.zip" << true << ok << "refused entry ../x";
        QTest::addRow("dot dot deeper") << "deep_traversal.zip" << true << ok << "refused entry sub/../../y";
        QTest::addRow("absolute") << "absolute.zip" << true << ok << "refused entry /tmp/zelk_abs_evil";
        QTest::addRow("backslash") << "backslash.zip" << true << ok << "refused entry a\\..\\b";
        QTest::addRow("drive letter") << "drive.zip" << true << ok << "refused entry C:/evil.txt";
        QTest::addRow("symbolic link") << "link.zip" << true << ok << "refused entry link";
        QTest::addRow("only refused entries") << "only_refused.zip" << false << QStringList{} << "refused entry";
        QTest::addRow("not a zip") << "notazip.zip" << false << QStringList{}
                                   << "ETZIP::unzipAllFilesToDir could not open";
        QTest::addRow("empty file") << "empty.zip" << false << QStringList{}
                                    << "ETZIP::unzipAllFilesToDir could not open";
    }
    void archives()
    {
        QFETCH(QString, archive);
        QFETCH(bool, result);
        QFETCH(QStringList, files);
        QFETCH(QString, warning);
        ZelkTest::MessageRecorder recorder;
        const QString box = ZelkTest::makeTempDir(QStringLiteral("box"));
        const QString target = box + QStringLiteral("/addons");
        QVERIFY(QDir().mkpath(target));
        const QString path = ZelkTest::fixture(QStringLiteral("core/zip/") + archive);
        QStringList written;
        QCOMPARE(ETZIP::unzipAllFilesToDir(path, target, &written), result);

        QStringList expectedTree;
        QStringList expectedWritten;
        for (const QString& file : files) {
            expectedWritten << QDir(target).absoluteFilePath(file);
            QString part = file;
            while (!part.isEmpty()) {
                if (!expectedTree.contains(part))
                    expectedTree << part;
                part = part.section(QLatin1Char('/'), 0, -2);
            }
        }
        expectedTree.sort();
        QCOMPARE(tree(target), expectedTree);
        QCOMPARE(tree(box), QStringList{"addons"} + QStringList(expectedTree).replaceInStrings(QRegularExpression("^"), "addons/"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/zelk_abs_evil")));
        QCOMPARE(written, expectedWritten);
        for (const QString& file : written) {
            QVERIFY(!(QFileInfo(file).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner)));
            QVERIFY(QFileInfo(file).isReadable());
        }
        if (!warning.isEmpty())
            QVERIFY2(recorder.contains(warning), qPrintable(recorder.messages().join('\n')));
        if (archive == QLatin1String("notazip.zip"))
            QVERIFY(recorder.contains(QStringLiteral("could not open %1. QuaZip error: ").arg(path)));
    }

    void contentsReplaceExistingFiles()
    {
        const QString target = ZelkTest::makeTempDir(QStringLiteral("replace"));
        QVERIFY(ZelkTest::writeFile(target + QStringLiteral("/readme.txt"), "old text that is longer"));
        QVERIFY(ETZIP::unzipAllFilesToDir(ZelkTest::fixture(QStringLiteral("core/zip/nested.zip")), target));
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/readme.txt")), QByteArray("hello"));
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/backgrounds/sea/deep/dark.jpg")), QByteArray("dark"));
    }

    void linkInTheFolderIsNotWrittenThrough()
    {
        const QString box = ZelkTest::makeTempDir(QStringLiteral("linkbox"));
        const QString target = box + QStringLiteral("/addons");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(ZelkTest::writeFile(box + QStringLiteral("/outside.txt"), "keep"));
        QVERIFY(QFile::link(box + QStringLiteral("/outside.txt"), target + QStringLiteral("/readme.txt")));
        QVERIFY(ETZIP::unzipAllFilesToDir(ZelkTest::fixture(QStringLiteral("core/zip/nested.zip")), target));
        QCOMPARE(ZelkTest::readFile(box + QStringLiteral("/outside.txt")), QByteArray("keep"));
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/readme.txt")), QByteArray("hello"));
    }

    // A folder of the archive that the target already holds as a link to a
    // folder elsewhere: nothing is written through it, the rest is unpacked.
    void linkedFolderInTheTargetIsNotWrittenThrough()
    {
        ZelkTest::MessageRecorder recorder;
        const QString box = ZelkTest::makeTempDir(QStringLiteral("folderlinkbox"));
        const QString target = box + QStringLiteral("/addons");
        const QString outside = box + QStringLiteral("/outside");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QFile::link(outside, target + QStringLiteral("/backgrounds")));
        QStringList written;
        QVERIFY(ETZIP::unzipAllFilesToDir(ZelkTest::fixture(QStringLiteral("core/zip/nested.zip")), target, &written));
        QCOMPARE(tree(outside), QStringList());
        QCOMPARE(written, QStringList{QDir(target).absoluteFilePath(QStringLiteral("readme.txt"))});
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/readme.txt")), QByteArray("hello"));
        QVERIFY2(recorder.contains(QStringLiteral("refused entry backgrounds/sea/blue.jpg")),
                 qPrintable(recorder.messages().join('\n')));
    }
};

ZELK_TEST_MAIN(TestZip)
#include "tst_zip.moc"
