/*
 * Unpacks archives with ETZIP::unzipAllFilesToDir into fresh temporary folders and checks the
 * return value, the list of written files, the warnings and what really lies on disk. Most
 * archives are fixtures; the ones with very many or very few empty files are built byte by byte by
 * zipOfEmptyFiles(). The target is usually a folder "addons" inside a "box", so that a file
 * written one level too high is found in the box. The other slots plant something at a name the
 * archive uses, such as a link or a FIFO, and check that nothing outside the target changes.
 */
#include "ZelkTest.h"

#include "ETZIP.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ZIP stores numbers with the low byte first: 0x031E becomes 1E 03. The wider helpers build on
// this one, low half first, so 0x04034b50 becomes 50 4B 03 04, the "PK" mark of a local header.
void zipAppend16(QByteArray& bytes, quint16 value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

void zipAppend32(QByteArray& bytes, quint32 value)
{
    zipAppend16(bytes, quint16(value & 0xFFFF));
    zipAppend16(bytes, quint16(value >> 16));
}

void zipAppend64(QByteArray& bytes, quint64 value)
{
    zipAppend32(bytes, quint32(value & 0xFFFFFFFFu));
    zipAppend32(bytes, quint32(value >> 32));
}

// An archive of that many empty files (stored, "e/<n>.txt"), with the
// ZIP64 end records that more than 65535 entries need.
QByteArray zipOfEmptyFiles(int count)
{
    // Local headers and central directory grow side by side in one loop and are joined afterwards,
    // the local part first.
    QByteArray local;
    QByteArray central;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "e/" + QByteArray::number(i) + ".txt";
        // Taken before the header is appended, so it is where this entry starts. The local part
        // begins at byte 0 of the archive, so the offset needs no correction. At about 41 bytes an
        // entry, 100000 entries stay far below the 32-bit limit.
        const quint32 offset = quint32(local.size());
        zipAppend32(local, 0x04034b50);
        zipAppend16(local, 10);
        zipAppend16(local, 0);  // flags
        zipAppend16(local, 0);  // stored
        zipAppend16(local, 0);  // time
        // A DOS date holds the day in the low five bits, the month above it and the years since
        // 1980 on top: 1 * 32 + 1 = 33.
        zipAppend16(local, 33); // 1980-01-01
        zipAppend32(local, 0);  // checksum of nothing
        // Compressed and uncompressed size, both 0, so the next local header follows directly
        // after the name.
        zipAppend32(local, 0);
        zipAppend32(local, 0);
        zipAppend16(local, quint16(name.size()));
        zipAppend16(local, 0);
        local += name;
        // The central record repeats the fields of the local header and adds attributes and the
        // offset. The repeated values have to agree with those above.
        zipAppend32(central, 0x02014b50);
        // The high byte 3 stands for Unix, which tells a reader to look for a file mode in the
        // upper half of the external attributes.
        zipAppend16(central, 0x031E); // made on Unix
        zipAppend16(central, 10);
        zipAppend16(central, 0);
        zipAppend16(central, 0);
        zipAppend16(central, 0);
        zipAppend16(central, 33);
        zipAppend32(central, 0);
        zipAppend32(central, 0);
        zipAppend32(central, 0);
        zipAppend16(central, quint16(name.size()));
        zipAppend16(central, 0); // extra
        zipAppend16(central, 0); // comment
        zipAppend16(central, 0); // disk
        zipAppend16(central, 0); // internal attributes
        // 0100644 is a regular file with rw-r--r--. It is 0x81A4, shifted to 0x81A40000.
        zipAppend32(central, quint32(0100644) << 16);
        zipAppend32(central, offset);
        central += name;
    }
    QByteArray bytes = local + central;
    // The ZIP64 end record starts here; the locator further down needs this position.
    const quint64 zip64End = quint64(bytes.size());
    zipAppend32(bytes, 0x06064b50);
    // The size of the rest of this record, without the signature and this field: 2 + 2 + 4 + 4 + 4
    // * 8 = 44.
    zipAppend64(bytes, 44);
    // Version 4.5, the first with ZIP64, as the version made by and the version needed.
    zipAppend16(bytes, 45);
    zipAppend16(bytes, 45);
    zipAppend32(bytes, 0);
    zipAppend32(bytes, 0);
    // The number of entries on this disk and in total, equal because the archive has one part.
    // Size and start of the central directory follow; it starts where the local part ends.
    zipAppend64(bytes, quint64(count));
    zipAppend64(bytes, quint64(count));
    zipAppend64(bytes, quint64(central.size()));
    zipAppend64(bytes, quint64(local.size()));
    // The locator, through which a reader coming from the end of the file finds the ZIP64 end
    // record.
    zipAppend32(bytes, 0x07064b50);
    zipAppend32(bytes, 0);
    zipAppend64(bytes, zip64End);
    zipAppend32(bytes, 1);
    zipAppend32(bytes, 0x06054b50);
    zipAppend16(bytes, 0);
    zipAppend16(bytes, 0);
    // The old end record has 16 bits for the count: 100000 is written as 65535, which sends the
    // reader to the ZIP64 record, while 3 stays 3. Size and offset below are all ones in both
    // cases and point there too.
    zipAppend16(bytes, quint16(std::min(count, 0xFFFF)));
    zipAppend16(bytes, quint16(std::min(count, 0xFFFF)));
    zipAppend32(bytes, 0xFFFFFFFFu);
    zipAppend32(bytes, 0xFFFFFFFFu);
    zipAppend16(bytes, 0);
    return bytes;
}

} // namespace

// Unpacking add-on archives: every file lands below the target folder; entries
// that would leave it are refused.
class TestZip : public QObject
{
    Q_OBJECT

    // Every path below the folder, relative to it, sorted.
    static QStringList tree(const QString& folder)
    {
        QStringList paths;
        // Hidden and System make dot files, FIFOs and broken links show up as well, so that
        // leftovers cannot go unnoticed. Links are listed but not followed.
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << QDir(folder).relativeFilePath(it.next());
        // QDirIterator gives no fixed order; the comparisons need one.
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
        // The refused entry stands beside a good one in these archives: the good file must still
        // arrive and the result be true. With nothing but refused entries the result is false.
        const QStringList ok{"ok.txt"};
        QTest::addRow("dot dot") << "traversal.zip" << true << ok << "refused entry ../x";
        QTest::addRow("dot dot deeper") << "deep_traversal.zip" << true << ok << "refused entry sub/../../y";
        QTest::addRow("absolute") << "absolute.zip" << true << ok << "refused entry /tmp/zelk_abs_evil";
        // As a C++ literal this is a\..\b. The backslash is an ordinary character in a Unix file
        // name, but the entry has to be refused here as well.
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
        // The target lies one level inside the box, so an entry like ../x would land in the box
        // and show in tree(box).
        const QString box = ZelkTest::makeTempDir(QStringLiteral("box"));
        const QString target = box + QStringLiteral("/addons");
        QVERIFY(QDir().mkpath(target));
        const QString path = ZelkTest::fixture(QStringLiteral("core/zip/") + archive);
        QStringList written;
        QCOMPARE(ETZIP::unzipAllFilesToDir(path, target, &written), result);

        QStringList expectedTree;
        QStringList expectedWritten;
        for (const QString& file : files) {
            // The written list is compared in order, so a row has to name its files in the order
            // in which they are unpacked. It holds absolute paths of files, without the folders.
            expectedWritten << QDir(target).absoluteFilePath(file);
            QString part = file;
            // Adds the file and each folder above it: "backgrounds/sea/blue.jpg",
            // "backgrounds/sea", "backgrounds", then section() gives an empty text and the loop
            // ends. Folders shared by two files are added once.
            while (!part.isEmpty()) {
                if (!expectedTree.contains(part))
                    expectedTree << part;
                part = part.section(QLatin1Char('/'), 0, -2);
            }
        }
        expectedTree.sort();
        QCOMPARE(tree(target), expectedTree);
        // The box may hold the target and its content and nothing else. A copy is made because
        // replaceInStrings() changes the list it is called on; the common prefix leaves the
        // sorting intact.
        QCOMPARE(tree(box), QStringList{"addons"} + QStringList(expectedTree).replaceInStrings(QRegularExpression("^"), "addons/"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/zelk_abs_evil")));
        QCOMPARE(written, expectedWritten);
        for (const QString& file : written) {
            // Unpacked files must not be writable for group or others, nor executable for the
            // owner.
            QVERIFY(!(QFileInfo(file).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner)));
            QVERIFY(QFileInfo(file).isReadable());
        }
        // An empty warning in the row means that messages are not checked.
        if (!warning.isEmpty())
            QVERIFY2(recorder.contains(warning), qPrintable(recorder.messages().join('\n')));
        if (archive == QLatin1String("notazip.zip"))
            QVERIFY(recorder.contains(QStringLiteral("could not open %1. QuaZip error: ").arg(path)));
    }

    void contentsReplaceExistingFiles()
    {
        const QString target = ZelkTest::makeTempDir(QStringLiteral("replace"));
        // Longer than the new content "hello", so that a file overwritten without being cut would
        // keep a tail of the old text.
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
        // Both reads are needed: reading readme.txt follows links, so "hello" alone would also
        // appear if the text had gone into outside.txt.
        QCOMPARE(ZelkTest::readFile(box + QStringLiteral("/outside.txt")), QByteArray("keep"));
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/readme.txt")), QByteArray("hello"));
    }

    // What stands at a file's name and is no plain file of the folder's
    // own is replaced, never written through (nor waited for).
    void foreignFileInTheFolderIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("hard link to a file elsewhere") << QStringLiteral("hard link");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
    }
    void foreignFileInTheFolderIsReplaced()
    {
        QFETCH(QString, kind);
        const QString box = ZelkTest::makeTempDir(QStringLiteral("foreignbox"));
        const QString target = box + QStringLiteral("/addons");
        QVERIFY(QDir().mkpath(target));
        const QString outside = box + QStringLiteral("/outside.txt");
        // link() and mkfifo() take bytes, so the name goes through Qt's file name encoding first.
        const QByteArray planted = QFile::encodeName(target + QStringLiteral("/readme.txt"));
        QVERIFY(ZelkTest::writeFile(outside, "keep"));
        // A hard link shares its content with outside.txt, so writing in place would change both.
        // Opening a FIFO for writing normally waits until someone reads, so writing to it would
        // hang the test.
        if (kind == QLatin1String("hard link"))
            QVERIFY(::link(QFile::encodeName(outside).constData(), planted.constData()) == 0);
        else
            QVERIFY(::mkfifo(planted.constData(), 0600) == 0);
        QVERIFY(ETZIP::unzipAllFilesToDir(ZelkTest::fixture(QStringLiteral("core/zip/nested.zip")), target));
        QCOMPARE(ZelkTest::readFile(outside), QByteArray("keep"));
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/readme.txt")), QByteArray("hello"));
        struct stat info {};
        // lstat() looks at the name itself and not at the target of a link. A regular file with a
        // link count of 1 shows that the FIFO is gone and that nothing is shared with outside.txt
        // any longer.
        QVERIFY(::lstat(planted.constData(), &info) == 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(int(info.st_nlink), 1);
        // No file of the writing is left beside it.
        QCOMPARE(tree(target), QStringList({"backgrounds", "backgrounds/sea", "backgrounds/sea/blue.jpg",
                                            "backgrounds/sea/deep", "backgrounds/sea/deep/dark.jpg", "readme.txt"}));
    }

    // An archive of far more entries than any package: refused at once,
    // nothing written.
    void archiveOfTooManyEntriesIsRefused()
    {
        ZelkTest::MessageRecorder recorder;
        const QString box = ZelkTest::makeTempDir(QStringLiteral("manybox"));
        const QString target = box + QStringLiteral("/addons");
        QVERIFY(QDir().mkpath(target));
        const QString archive = box + QStringLiteral("/viele.zip");
        // More than the 65535 that the old end record can hold, so the true count stands in the
        // ZIP64 record alone.
        QVERIFY(ZelkTest::writeFile(archive, zipOfEmptyFiles(100000)));
        QElapsedTimer clock;
        // Started after the archive is built and stored, so the time limit covers just the
        // refusal.
        clock.start();
        QStringList written;
        QVERIFY(!ETZIP::unzipAllFilesToDir(archive, target, &written));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("refused after %1 ms").arg(clock.elapsed())));
        QVERIFY(written.isEmpty());
        QCOMPARE(tree(target), QStringList());
        QVERIFY2(recorder.contains(QStringLiteral("%1 holds more than %2 entries").arg(archive).arg(ETZIP::MaximumEntries)),
                 qPrintable(recorder.messages().join('\n')));
        // A few of the same kind are unpacked.
        QVERIFY(ZelkTest::writeFile(archive, zipOfEmptyFiles(3)));
        // The same builder and the same kinds of record with three entries: the refusal above was
        // due to the number and not to the format.
        QVERIFY(ETZIP::unzipAllFilesToDir(archive, target, &written));
        QCOMPARE(tree(target), QStringList({"e", "e/0.txt", "e/1.txt", "e/2.txt"}));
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
        // The archive's files below "backgrounds" would end up in the outside folder through this
        // link.
        QVERIFY(QFile::link(outside, target + QStringLiteral("/backgrounds")));
        QStringList written;
        QVERIFY(ETZIP::unzipAllFilesToDir(ZelkTest::fixture(QStringLiteral("core/zip/nested.zip")), target, &written));
        // Not even the folder "sea" may have been made there.
        QCOMPARE(tree(outside), QStringList());
        // Entries refused for the link do not make the whole call fail; readme.txt is unpacked and
        // is the one file reported.
        QCOMPARE(written, QStringList{QDir(target).absoluteFilePath(QStringLiteral("readme.txt"))});
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/readme.txt")), QByteArray("hello"));
        QVERIFY2(recorder.contains(QStringLiteral("refused entry backgrounds/sea/blue.jpg")),
                 qPrintable(recorder.messages().join('\n')));
    }
};

ZELK_TEST_MAIN(TestZip)
#include "tst_zip.moc"
