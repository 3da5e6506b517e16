/*
 * Checks ETFileHandler against real files on disk: scrambled clip art, copying and removing files
 * and trees, paths that must stay in a folder, file modes and the reading and clearing of private
 * files. init sets m_dir for each run, and the free functions below read modes, make links and
 * list trees, so that the state on disk is compared and not just the return values. Many tests
 * place a link to something outside and look at that afterwards, as the handler may replace or
 * remove a link but must leave alone what it names. Where a test makes a folder outside the
 * removed tree read-only, it gives the write permission back before its checks.
 */
#include "ZelkTest.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include "ETFileHandler.h"
#include "ZelkPlainOwner.h"

#include <QProgressDialog>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat gives the mode of a link itself, not of the file it names. The mask drops the file type
// and keeps the permission bits with setuid, setgid and sticky. For a path that does not exist the
// result is 0, because info starts zeroed and the call leaves it so.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// The target need not exist, so this makes dangling links too. It returns false when something
// already stands at the link's name.
bool makeLink(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

QStringList treeListing(const QString& root)
{
    QStringList entries;
    // Hidden entries are listed, so a forgotten temporary file shows up even if its name starts
    // with a dot. Links to folders are listed but not entered, as FollowSymlinks is not set.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes the list fit for comparing with a fixed one.
    entries.sort();
    return entries;
}

QByteArray pseudoRandomBytes(int size, quint32 seed)
{
    // A fixed seed gives the same bytes on every run, so a failing row can be repeated.
    QRandomGenerator generator(seed);
    // Leaving the bytes uninitialized is fine here because the loop writes each of them.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

class TestFileHandler : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    // One handler serves all tests of the run, while m_dir changes with each of them.
    ETFileHandler m_handler;

    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

    // A tree with pictures, other files, CVS folders at two depths and a
    // linked folder.
    QString makeSourceTree()
    {
        const QString source = path(QStringLiteral("source"));
        // Each file holds its own name as content. Of the seven .xml files two lie in CVS folders,
        // which leaves five for a filtered copy. The folder cvs in lower case is an ordinary one
        // and needs a case-sensitive file system to stand beside CVS.
        for (const char* name : {"a.xml", "b.xml", "c.png", "CVS/Entries.xml", "sub/d.xml", "sub/e.txt",
                                 "sub/CVS/Root.xml", "sub/deeper/f.xml", "cvs/g.xml"}) {
            // An empty path tells the caller that the tree could not be built.
            if (!ZelkTest::writeFile(source + QLatin1Char('/') + QLatin1String(name), name))
                return QString();
        }
        const QString outside = path(QStringLiteral("outside"));
        ZelkTest::writeFile(outside + QStringLiteral("/secret.xml"), "outside");
        // A copy that followed this link would bring secret.xml into the target and raise the file
        // count from five to six.
        makeLink(outside, source + QStringLiteral("/linked"));
        return source;
    }

private slots:
    void init() { m_dir = ZelkTest::makeTempDir(QStringLiteral("files")); }

    void clipartRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        // The text is one leading character and two per byte: 1 + 2 * 19 = 39, which is below the
        // 41 where letters begin. The next row has 1 + 2 * 20 = 41 and just reaches it.
        QTest::newRow("19 bytes: no letter") << QByteArray(19, 'x');
        QTest::newRow("20 bytes: one letter") << QByteArray(20, 'x');
        QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><circle r=\"5\"/></svg>");
        // As text the two binary rows have 6001 and 80001 characters, so both are long enough for
        // the limit of 5120 checked below to matter.
        QTest::newRow("binary 3000 bytes") << pseudoRandomBytes(3000, 7);
        QTest::newRow("binary 40000 bytes") << pseudoRandomBytes(40000, 11);
    }
    void clipartRoundTrip()
    {
        QFETCH(QByteArray, plain);
        const QByteArray scrambled = ETFileHandler::scramble(plain);
        QCOMPARE(ETFileHandler::unscramble(scrambled), plain);
        QCOMPARE(scrambled.at(0), 'a');

        QList<qsizetype> letters;
        // Sorts the characters into hex digits, which carry the data, and letters from g to z,
        // which unscramble has to drop. Any other character fails with its index as the message.
        for (qsizetype i = 1; i < scrambled.size(); ++i) {
            const char c = scrambled.at(i);
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            QVERIFY2(hex || (c >= 'g' && c <= 'z'), qPrintable(QString::number(i)));
            if (!hex)
                letters << i;
        }
        // Without the letters, the leading a and two digits per byte must remain. An empty input
        // therefore gives a single character.
        QCOMPARE(scrambled.size() - letters.size(), 1 + plain.size() * 2);
        const qsizetype textLength = 1 + plain.size() * 2;
        if (textLength < 41) {
            QVERIFY(letters.isEmpty());
        } else {
            // Ten characters of text come before the first letter. With 20 bytes and one letter
            // the output has 42 characters, and 10 is still below 42 - 30 = 12.
            QCOMPARE(letters.first(), qsizetype(10));
            // Letters stay in front of the last 30 characters and near the
            // start of long texts.
            QVERIFY(letters.last() < scrambled.size() - 30);
            // An index in the output also counts the letters in front of it, so their number is
            // added to the limit. At most 5120 characters of the text itself come before the last
            // letter.
            QVERIFY(letters.last() < 5120 + letters.size());
        }
    }

    void clipartIsScrambledOnFirstLoad()
    {
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"20\"/></svg>";
        const QString svgPath = path(QStringLiteral("Fotolia_4711_herz.svg"));
        QVERIFY(ZelkTest::writeFile(svgPath, svg));
        // Only the name is worked out here; the .clp file comes into being with the load below.
        // The first part of the name becomes art_, the suffix becomes .clp and the middle stays.
        const QFileInfo scrambled = ETFileHandler::scrambledFileInfo(QFileInfo(svgPath));
        QCOMPARE(scrambled.absoluteFilePath(), path(QStringLiteral("art_4711_herz.clp")));

        // The first load returns the plain picture, stores it scrambled and removes the .svg file.
        QCOMPARE(m_handler.loadScrambledClipart(QFileInfo(svgPath)), svg);
        QVERIFY(!QFileInfo::exists(svgPath));
        QVERIFY(scrambled.exists());
        QVERIFY(!ZelkTest::readFile(scrambled.absoluteFilePath()).contains("svg"));
        // The caller still passes the .svg path, although that file is gone. The content now has
        // to come from the .clp file.
        QCOMPARE(m_handler.loadScrambledClipart(QFileInfo(svgPath)), svg);
    }

    void clipartWithoutSvgNameIsLeftAlone()
    {
        // The suffix test is case-sensitive: .SVG does not count, so the bytes are returned as
        // they are and no .clp file appears.
        const QString other = path(QStringLiteral("herz.SVG"));
        QVERIFY(ZelkTest::writeFile(other, "<svg/>"));
        QCOMPARE(m_handler.loadScrambledClipart(QFileInfo(other)), QByteArray("<svg/>"));
        QCOMPARE(ZelkTest::readFile(other), QByteArray("<svg/>"));
        QCOMPARE(treeListing(m_dir), QStringList{QStringLiteral("herz.SVG")});

        // A missing picture gives empty content, and no .clp file may be made from it, or later
        // loads would find an empty picture.
        QVERIFY(m_handler.loadScrambledClipart(QFileInfo(path(QStringLiteral("fehlt.svg")))).isEmpty());
        QCOMPARE(treeListing(m_dir), QStringList{QStringLiteral("herz.SVG")});
    }

    void copyFileOntoItself()
    {
        const QString file = path(QStringLiteral("bild.jpg"));
        QVERIFY(ZelkTest::writeFile(file, "original"));
        // A date three days back shows up any rewrite, even one with the same content.
        const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
        QVERIFY(ZelkTest::setModificationTime(file, stamp));
        QVERIFY(makeLink(file, path(QStringLiteral("link.jpg"))));

        // The same file is given by its own path, by a path with a dot in it and through a link.
        // All three must be seen as one file, since replacing the target would destroy the source.
        // The call still reports success.
        QVERIFY(m_handler.copyFile(QFileInfo(file), QFileInfo(file)));
        QVERIFY(m_handler.copyFile(QFileInfo(file), QFileInfo(m_dir + QStringLiteral("/./bild.jpg"))));
        QVERIFY(m_handler.copyFile(QFileInfo(file), QFileInfo(path(QStringLiteral("link.jpg")))));
        QCOMPARE(ZelkTest::readFile(file), QByteArray("original"));
        // Whole seconds are compared, as a file system may store times more coarsely than
        // QDateTime holds them.
        QCOMPARE(QFileInfo(file).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
        // The link must not have been replaced by a copy of the file it names.
        QVERIFY(QFileInfo(path(QStringLiteral("link.jpg"))).isSymLink());
    }

    void copyFileReplacesTheTarget()
    {
        const QString source = path(QStringLiteral("neu.jpg"));
        QVERIFY(ZelkTest::writeFile(source, "new content"));
        // 0x6666 in Qt's notation is mode 0666, with one digit each for owner, user, group and
        // other. The source is thus writable by everyone, which the copy must not take over.
        QVERIFY(QFile::setPermissions(source, QFile::Permissions(0x6666)));
        // Neither ziel nor ziel/unter exists yet, so copyFile has to create both.
        const QString target = path(QStringLiteral("ziel/unter/alt.jpg"));

        QVERIFY(m_handler.copyFile(QFileInfo(source), QFileInfo(target)));
        QCOMPARE(ZelkTest::readFile(target), QByteArray("new content"));
        // 022 holds the write bits of group and others; none of them may be set on the copy.
        QCOMPARE(modeOf(target) & 022, mode_t(0));

        // The old content is longer than the new one, so writing over it without cutting it off
        // would leave a visible tail.
        QVERIFY(ZelkTest::writeFile(target, "old content that is longer"));
        // The recorder starts after the first copy, so the message about an existing file can only
        // come from the second.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(m_handler.copyFile(QFileInfo(source), QFileInfo(target)));
        QCOMPARE(ZelkTest::readFile(target), QByteArray("new content"));
        QVERIFY(recorder.contains(QStringLiteral("ETFileHandler::copyFile löscht bereits vorhandene Datei")));
        QVERIFY(recorder.contains(QStringLiteral("ETFileHandler::copyFile kopiert %1 >>> %2").arg(source, target)));
        // No temporary copy is left behind.
        QCOMPARE(treeListing(path(QStringLiteral("ziel/unter"))), QStringList{QStringLiteral("alt.jpg")});
    }

    void copyFileReplacesALinkNotItsTarget()
    {
        // In contrast to copyFileOntoItself, the link names some other file. It is replaced by a
        // regular file, and the file it named keeps its content.
        const QString source = path(QStringLiteral("neu.jpg"));
        const QString elsewhere = path(QStringLiteral("woanders.jpg"));
        QVERIFY(ZelkTest::writeFile(source, "new"));
        QVERIFY(ZelkTest::writeFile(elsewhere, "keep me"));
        QVERIFY(makeLink(elsewhere, path(QStringLiteral("ziel.jpg"))));
        QVERIFY(m_handler.copyFile(QFileInfo(source), QFileInfo(path(QStringLiteral("ziel.jpg")))));
        QVERIFY(!QFileInfo(path(QStringLiteral("ziel.jpg"))).isSymLink());
        QCOMPARE(ZelkTest::readFile(path(QStringLiteral("ziel.jpg"))), QByteArray("new"));
        QCOMPARE(ZelkTest::readFile(elsewhere), QByteArray("keep me"));
    }

    void copyFileOfAMissingSource()
    {
        const QString target = path(QStringLiteral("ziel.jpg"));
        QVERIFY(ZelkTest::writeFile(target, "still here"));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!m_handler.copyFile(QFileInfo(path(QStringLiteral("fehlt.jpg"))), QFileInfo(target)));
        QVERIFY(recorder.contains(QStringLiteral(" failed.")));
        // The old target may go only once the new content is at hand; a copy that removed it first
        // would lose it here.
        QCOMPARE(ZelkTest::readFile(target), QByteArray("still here"));
    }

    void copyDirectorySkipsCvs()
    {
        const QString source = makeSourceTree();
        QVERIFY(!source.isEmpty());
        const QString target = path(QStringLiteral("target"));
        // Starting at -1 shows that setMaximum was really called, as a count of files is never
        // negative.
        int maximum = -1;
        int steps = 0;
        ETFileHandler::CopyProgress progress;
        progress.setMaximum = [&maximum](int value) { maximum = value; };
        progress.step = [&steps] { ++steps; };
        progress.wasCanceled = [] { return false; };

        QVERIFY(m_handler.copyDirectory(source, target, QStringList{QStringLiteral("*.xml")}, progress));
        const QStringList expected = {"a.xml", "b.xml", "cvs", "cvs/g.xml", "sub", "sub/d.xml", "sub/deeper",
                                      "sub/deeper/f.xml"};
        QCOMPARE(treeListing(target), expected);
        // Only files that pass the filter are counted, without folders, CVS content or linked
        // files. The maximum and the number of steps must agree, or the progress would not end at
        // its maximum.
        QCOMPARE(maximum, 5);
        QCOMPARE(steps, 5);

        // Without filters every file is copied.
        const QString all = path(QStringLiteral("all"));
        // An empty filter list means all files, not none. CVS folders and the linked folder are
        // still left out, and the call works without a progress argument.
        QVERIFY(m_handler.copyDirectory(source, all, QStringList()));
        QVERIFY(QFileInfo::exists(all + QStringLiteral("/c.png")));
        QVERIFY(QFileInfo::exists(all + QStringLiteral("/sub/e.txt")));
        QVERIFY(!QFileInfo::exists(all + QStringLiteral("/CVS")));
        QVERIFY(!QFileInfo::exists(all + QStringLiteral("/linked")));

        // A source folder that does not exist is no failure: the call returns true.
        QVERIFY(m_handler.copyDirectory(path(QStringLiteral("fehlt")), path(QStringLiteral("nichts")), QStringList()));
    }

    // Links to files are not copied: a tree copy takes in no file from
    // elsewhere (an add-on folder linking to the user's files, say).
    void copyDirectoryCopiesRegularFilesOnly()
    {
        const QString source = path(QStringLiteral("source"));
        QVERIFY(ZelkTest::writeFile(source + QStringLiteral("/a.xml"), "a"));
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("secret.xml")), "secret"));
        QVERIFY(makeLink(path(QStringLiteral("secret.xml")), source + QStringLiteral("/b.xml")));
        // This link stays within the source, but it is skipped like the one that leads out, so
        // only a.xml arrives.
        QVERIFY(makeLink(source + QStringLiteral("/a.xml"), source + QStringLiteral("/c.xml")));
        int maximum = -1;
        ETFileHandler::CopyProgress progress;
        // The other two callbacks stay unset, which copyDirectory has to allow.
        progress.setMaximum = [&maximum](int value) { maximum = value; };
        ZelkTest::MessageRecorder recorder;
        QVERIFY(m_handler.copyDirectory(source, path(QStringLiteral("target")), QStringList{QStringLiteral("*.xml")},
                                        progress));
        QCOMPARE(treeListing(path(QStringLiteral("target"))), QStringList{QStringLiteral("a.xml")});
        // Skipped links are not counted either, so the maximum is 1 and not 3.
        QCOMPARE(maximum, 1);
        QVERIFY(recorder.contains(QStringLiteral("ETFileHandler::copyDirectory skips the symbolic link %1")
                                      .arg(source + QStringLiteral("/b.xml"))));
    }

    // Every name the file system allows, up to 255 bytes, can be a target.
    void copyFileToTheLongestName_data()
    {
        QTest::addColumn<QString>("name");
        // 251 letters and the four characters of .jpg make 255 bytes. A temporary file named after
        // the target with something added would be too long for the file system.
        QTest::newRow("255 ASCII bytes") << QString(251, QLatin1Char('x')) + QStringLiteral(".jpg");
        // 'ä' takes two bytes in UTF-8: 125 of them and ".jpg" make 254.
        QTest::newRow("254 bytes with umlauts") << QString(125, QChar(0xE4)) + QStringLiteral(".jpg");
    }
    void copyFileToTheLongestName()
    {
        QFETCH(QString, name);
        // Checks the row itself: the limit is in bytes of the encoded name, not in characters.
        QVERIFY(QFile::encodeName(name).size() <= 255);
        const QString source = path(QStringLiteral("quelle.jpg"));
        QVERIFY(ZelkTest::writeFile(source, "picture"));
        const QString target = path(QStringLiteral("ziel/") + name);
        QVERIFY(m_handler.copyFile(QFileInfo(source), QFileInfo(target)));
        QCOMPARE(ZelkTest::readFile(target), QByteArray("picture"));
        // Again onto the existing target, and nothing else is left behind.
        QVERIFY(ZelkTest::writeFile(source, "second"));
        QVERIFY(m_handler.copyFile(QFileInfo(source), QFileInfo(target)));
        QCOMPARE(ZelkTest::readFile(target), QByteArray("second"));
        QCOMPARE(treeListing(path(QStringLiteral("ziel"))), QStringList{name});
    }

    void copyDirectoryStopsWhenCancelled()
    {
        const QString source = makeSourceTree();
        const QString target = path(QStringLiteral("target"));
        int steps = 0;
        ETFileHandler::CopyProgress progress;
        progress.step = [&steps] { ++steps; };
        // Turns true after the third file, so a fourth step would show that copyDirectory did not
        // ask in time.
        progress.wasCanceled = [&steps] { return steps >= 3; };
        QVERIFY(!m_handler.copyDirectory(source, target, QStringList{QStringLiteral("*.xml")}, progress));
        QCOMPARE(steps, 3);
        QStringList copied;
        // Folders are passed over, so the check does not depend on which of them were created
        // before the stop.
        for (const QString& entry : treeListing(target)) {
            if (entry.endsWith(QLatin1String(".xml")))
                copied << entry;
        }
        // The files of a folder come before its sub-folders, and both go by name: a.xml, b.xml,
        // then cvs before sub. The result of a stopped copy is fixed only because of this order.
        QCOMPARE(copied, (QStringList{"a.xml", "b.xml", "cvs/g.xml"}));
    }

    void copyDirectoryWithAProgressDialog()
    {
        const QString source = makeSourceTree();
        QProgressDialog dialog;
        // The long delay, in milliseconds, keeps the dialog from appearing during the test.
        dialog.setMinimumDuration(100000);
        dialog.cancel();
        QVERIFY(dialog.wasCanceled());
        QVERIFY(!m_handler.copyDirectory(source, path(QStringLiteral("target")), QStringList{QStringLiteral("*.xml")},
                                         &dialog));
        // The files are counted before the cancel takes effect, so the maximum is 5 as in an
        // uncancelled copy.
        QCOMPARE(dialog.maximum(), 5);
        // Cancelling is looked at after a file, not before the first one: a.xml is copied although
        // the dialog was cancelled from the start, and b.xml is not.
        QVERIFY(QFileInfo::exists(path(QStringLiteral("target/a.xml"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("target/b.xml"))));

        QProgressDialog running;
        running.setMinimumDuration(100000);
        QVERIFY(m_handler.copyDirectory(source, path(QStringLiteral("again")), QStringList{QStringLiteral("*.xml")},
                                        &running));
    }

    void removeDirectoryNeverFollowsLinks()
    {
        const QString outside = path(QStringLiteral("outside"));
        QVERIFY(ZelkTest::writeFile(outside + QStringLiteral("/keep.jpg"), "keep"));
        QVERIFY(QFile::setPermissions(outside + QStringLiteral("/keep.jpg"), QFile::ReadOwner | QFile::ReadGroup));
        // Taken before the removal and compared afterwards, so that a change of mode through
        // link.jpg would be noticed.
        const mode_t outsideMode = modeOf(outside + QStringLiteral("/keep.jpg"));

        const QString tree = path(QStringLiteral("tree"));
        QVERIFY(ZelkTest::writeFile(tree + QStringLiteral("/bild.jpg"), "1"));
        QVERIFY(ZelkTest::writeFile(tree + QStringLiteral("/.hidden"), "2"));
        QVERIFY(ZelkTest::writeFile(tree + QStringLiteral("/sub/deep/x.png"), "3"));
        // A read-only file in a nested folder must not stop the removal; nor may the hidden file
        // above, which a plain listing would miss.
        QVERIFY(QFile::setPermissions(tree + QStringLiteral("/sub/deep/x.png"), QFile::ReadOwner));
        QVERIFY(makeLink(outside, tree + QStringLiteral("/sub/link-to-folder")));
        QVERIFY(makeLink(outside + QStringLiteral("/keep.jpg"), tree + QStringLiteral("/link.jpg")));

        QVERIFY(m_handler.removeDirectory(tree));
        QVERIFY(!QFileInfo::exists(tree));
        QCOMPARE(ZelkTest::readFile(outside + QStringLiteral("/keep.jpg")), QByteArray("keep"));
        QCOMPARE(modeOf(outside + QStringLiteral("/keep.jpg")), outsideMode);

        // A link given as the tree itself goes as a link.
        QVERIFY(makeLink(outside, path(QStringLiteral("tree-link"))));
        // With a slash at the end the system resolves the link to its folder. removeDirectory has
        // to take the slash off first, or it would empty the folder outside.
        QVERIFY(m_handler.removeDirectory(path(QStringLiteral("tree-link")) + QLatin1Char('/')));
        // exists() would follow the link, so isSymLink() is asked to see whether the link itself
        // is gone.
        QVERIFY(!QFileInfo(path(QStringLiteral("tree-link"))).isSymLink());
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.jpg")));
    }

    // A link in a read-only folder of the tree that points to a read-only
    // file outside: the link goes, the file outside keeps its mode.
    void removeDirectoryChangesNoModeThroughALink()
    {
        const QString outside = path(QStringLiteral("outside"));
        const QString kept = outside + QStringLiteral("/keep.jpg");
        QVERIFY(ZelkTest::writeFile(kept, "keep"));
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0555) == 0);

        const QString tree = path(QStringLiteral("tree"));
        const QString readOnly = tree + QStringLiteral("/schreibgeschuetzt");
        QVERIFY(ZelkTest::writeFile(readOnly + QStringLiteral("/bild.jpg"), "1"));
        QVERIFY(makeLink(kept, readOnly + QStringLiteral("/link.jpg")));
        QVERIFY(makeLink(outside, readOnly + QStringLiteral("/link-to-folder")));
        // Entries can be removed only from a folder that is writable, so removeDirectory must
        // change the mode of this one first. The links in it tempt it to change the modes of what
        // they name as well.
        QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0555) == 0);

        // Mode bits do not hold root back, so what this shows depends on the account the removal
        // runs under. The lambda's answer is handed back as the result.
        const bool removed = ZelkTest::runAsPlainOwner([this, tree] { return m_handler.removeDirectory(tree); });
        // Both modes are read before outside becomes writable again, and the checks follow only
        // after that. A failing check leaves the function at once, and the folder would then stay
        // read-only and could not be cleaned up.
        const mode_t keptMode = modeOf(kept);
        const mode_t outsideMode = modeOf(outside);
        ::chmod(QFile::encodeName(outside).constData(), 0755);
        QCOMPARE(keptMode, mode_t(0444));
        QCOMPARE(outsideMode, mode_t(0555));
        QVERIFY(removed);
        QVERIFY(!QFileInfo::exists(tree));
        QCOMPARE(ZelkTest::readFile(kept), QByteArray("keep"));
    }

    // The folder that holds the tree is not the tree's: it stays read-only,
    // and a tree in it cannot go.
    void removeDirectoryLeavesTheHoldingFolderAlone()
    {
        const QString holder = path(QStringLiteral("holder"));
        QVERIFY(ZelkTest::writeFile(holder + QStringLiteral("/tree/a.jpg"), "a"));
        // Removing the entry tree needs write permission in holder, not in tree. removeDirectory
        // must report failure and not grant itself that permission.
        QVERIFY(::chmod(QFile::encodeName(holder).constData(), 0555) == 0);
        const QString tree = holder + QStringLiteral("/tree");
        const bool removed = ZelkTest::runAsPlainOwner([this, tree] { return m_handler.removeDirectory(tree); });
        // As in the test before, the mode is read first, then restored, then checked.
        const mode_t holderMode = modeOf(holder);
        ::chmod(QFile::encodeName(holder).constData(), 0755);
        QVERIFY(!removed);
        QCOMPARE(holderMode, mode_t(0555));
        QVERIFY(QFileInfo::exists(holder + QStringLiteral("/tree")));
    }

    void removeFilesKeepsFolders()
    {
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("a.jpg")), "a"));
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral(".b")), "b"));
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("sub/c.jpg")), "c"));
        m_handler.removeFiles(QDir(m_dir));
        // The hidden file goes too, while the sub-folder stays together with the file in it.
        QCOMPARE(treeListing(m_dir), (QStringList{"sub", "sub/c.jpg"}));
    }

    void absoluteFilePathStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inside");
        QTest::newRow("plain") << "bild.jpg" << "bild.jpg";
        QTest::newRow("sub-folder") << "sub/bild.jpg" << "sub/bild.jpg";
        // The folder sub does not exist here; the dots are resolved in the text of the name, and
        // the result is the shortened path.
        QTest::newRow("up and down again") << "sub/../bild.jpg" << "bild.jpg";
        QTest::newRow("parent") << "../bild.jpg" << "";
        QTest::newRow("absolute elsewhere") << "/etc/passwd" << "";
        // An empty name and a dot both stand for the folder itself, which is not accepted as
        // something inside it.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << ".." << "";
    }
    void absoluteFilePathStaysInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, inside);
        const QString result = m_handler.absoluteFilePath(QDir(m_dir), name);
        // An empty string is the refusal, so a caller has to test for it before using the path.
        QCOMPARE(result, inside.isEmpty() ? QString() : path(inside));
    }

    // Names whose text stays in the folder but whose links lead out of it.
    void absoluteFilePathFollowsLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain file") << "bilder/a.jpg" << true;
        QTest::newRow("new file") << "bilder/neu.jpg" << true;
        QTest::newRow("link to a folder inside") << "innen/a.jpg" << true;
        QTest::newRow("link to a folder outside") << "aussen/geheim.txt" << false;
        // Neither neu nor datei.txt exists, so resolving the full path yields nothing. The nearest
        // part that does exist, the link aussen, has to decide.
        QTest::newRow("new file behind a link outside") << "aussen/neu/datei.txt" << false;
        QTest::newRow("link to a file outside") << "geheim.txt" << false;
        // exists() is false for this link because its target is missing. It must not pass for a
        // new file, as writing to it would create fehlt.txt outside.
        QTest::newRow("dangling link outside") << "verweis.txt" << false;
        // The link leads to the folder and not to something in it, so it is refused just like a
        // dot.
        QTest::newRow("link to the folder itself") << "selbst" << false;
    }
    void absoluteFilePathFollowsLinks()
    {
        QFETCH(QString, name);
        QFETCH(bool, inside);
        const QString outside = path(QStringLiteral("draussen"));
        QVERIFY(ZelkTest::writeFile(outside + QStringLiteral("/geheim.txt"), "secret"));
        const QString folder = path(QStringLiteral("projekt"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/bilder/a.jpg"), "a"));
        QVERIFY(makeLink(folder + QStringLiteral("/bilder"), folder + QStringLiteral("/innen")));
        QVERIFY(makeLink(outside, folder + QStringLiteral("/aussen")));
        QVERIFY(makeLink(outside + QStringLiteral("/geheim.txt"), folder + QStringLiteral("/geheim.txt")));
        QVERIFY(makeLink(outside + QStringLiteral("/fehlt.txt"), folder + QStringLiteral("/verweis.txt")));
        QVERIFY(makeLink(folder, folder + QStringLiteral("/selbst")));
        // The folder itself reached through a link resolves the same way.
        QVERIFY(makeLink(folder, path(QStringLiteral("projekt-link"))));

        // With projekt-link as the base, the folder has to be resolved as well; otherwise the
        // resolved names would seem to lie outside it.
        for (const QString& base : {folder, path(QStringLiteral("projekt-link"))}) {
            const QString result = m_handler.absoluteFilePath(QDir(base), name);
            // Links are resolved for the decision only: the result keeps the base and the name as
            // they were given.
            QCOMPARE(result, inside ? base + QLatin1Char('/') + name : QString());
        }
    }

    void writeFileReplacesAsAWhole()
    {
        const QString file = path(QStringLiteral("daten.txt"));
        // With the umask at 0 the process withholds no bits, so the missing write bits must be
        // writeFile's own doing. The umask holds for the whole process and is put back before any
        // check can leave the function.
        const mode_t previous = ::umask(0);
        const bool written = m_handler.writeFile(QFileInfo(file), "first version");
        ::umask(previous);
        QVERIFY(written);
        QCOMPARE(modeOf(file) & 022, mode_t(0));
        QVERIFY(m_handler.writeFile(QFileInfo(file), "second"));
        QCOMPARE(m_handler.readFile(QFileInfo(file)), QByteArray("second"));
        // Unlike copyFile, writeFile does not create a missing folder; it fails.
        QVERIFY(!m_handler.writeFile(QFileInfo(path(QStringLiteral("fehlt/daten.txt"))), "x"));
        // A missing file and an empty one look alike to the caller, as both give empty content.
        QVERIFY(m_handler.readFile(QFileInfo(path(QStringLiteral("fehlt.txt")))).isEmpty());
    }

    void readOnlySwitch()
    {
        const QString file = path(QStringLiteral("bild.jpg"));
        QVERIFY(ZelkTest::writeFile(file, "x"));
        // 0x6644 is mode 0644 in Qt's notation.
        QVERIFY(QFile::setPermissions(file, QFile::Permissions(0x6644)));
        m_handler.setReadOnly(QFileInfo(file), true);
        QCOMPARE(modeOf(file), mode_t(0444));
        // Given a folder, the call reaches the files in it. Only the owner gets write permission
        // back, so 0444 becomes 0644 and not 0666.
        m_handler.setReadOnly(QDir(m_dir), false);
        QCOMPARE(modeOf(file), mode_t(0644));
    }

    // A mode is never changed through a symbolic link: the file it names
    // may lie anywhere.
    void readOnlyLeavesTheTargetsOfLinks()
    {
        // A second temporary folder keeps these files out of m_dir, so the call for the folder can
        // reach them only through the links.
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside"));
        const QString locked = outside + QStringLiteral("/gesperrt.jpg");
        const QString open = outside + QStringLiteral("/offen.jpg");
        QVERIFY(ZelkTest::writeFile(locked, "x"));
        QVERIFY(ZelkTest::writeFile(open, "x"));
        QVERIFY(QFile::setPermissions(locked, QFile::Permissions(0x4444)));
        QVERIFY(QFile::setPermissions(open, QFile::Permissions(0x6644)));
        QVERIFY(QFile::link(locked, path(QStringLiteral("gesperrt.jpg"))));
        QVERIFY(QFile::link(open, path(QStringLiteral("offen.jpg"))));
        // One link is unlocked and the other locked, so a change that went through would show in
        // either direction. The call for the whole folder must pass over both links as well.
        m_handler.setReadOnly(QFileInfo(path(QStringLiteral("gesperrt.jpg"))), false);
        m_handler.setReadOnly(QFileInfo(path(QStringLiteral("offen.jpg"))), true);
        m_handler.setReadOnly(QDir(m_dir), false);
        QCOMPARE(modeOf(locked), mode_t(0444));
        QCOMPARE(modeOf(open), mode_t(0644));
    }

    // A private folder's file is read only when it is a regular file within
    // the bound: whatever else stands at the name is refused at once,
    // without waiting and without reading more than the bound, and what a
    // link names is never read.
    void privateFilesAreReadWithCare_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");   // ETFileHandler::PrivateRead
        QTest::addColumn<QString>("why");
        using Read = ETFileHandler::PrivateRead;
        QTest::newRow("regular") << "regular" << int(Read::Read) << QString();
        // An absent file has a result of its own and no reason text, so callers can tell it from a
        // refusal.
        QTest::newRow("absent") << "absent" << int(Read::Absent) << QString();
        QTest::newRow("link to /dev/zero") << "zero" << int(Read::Refused) << "ist ein symbolischer Link";
        QTest::newRow("FIFO") << "fifo" << int(Read::Refused) << "ist keine gewöhnliche Datei";
        QTest::newRow("link to another file") << "link" << int(Read::Refused) << "ist ein symbolischer Link";
        // 1048576 is the bound of 1024 * 1024 that the test passes in, so the text follows from
        // the argument.
        QTest::newRow("300 MB") << "large" << int(Read::Refused) << "ist größer als 1048576 Bytes";
        QTest::newRow("folder") << "folder" << int(Read::Refused) << "ist keine gewöhnliche Datei";
    }
    void privateFilesAreReadWithCare()
    {
        QFETCH(QString, kind);
        QFETCH(int, result);
        QFETCH(QString, why);
        const QString file = path(QStringLiteral("record.txt"));
        const QString other = path(QStringLiteral("other.txt"));
        QVERIFY(ZelkTest::writeFile(other, "fremd\n"));
        const QByteArray name = QFile::encodeName(file);
        // The kind absent matches no branch and leaves the name free. The large file gets its 300
        // MB through truncate, which sets the size without writing the data.
        if (kind == QLatin1String("regular"))
            QVERIFY(ZelkTest::writeFile(file, "a\nb\n"));
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(other, file));
        else if (kind == QLatin1String("large"))
            QVERIFY(ZelkTest::writeFile(file, "x") && ::truncate(name.constData(), off_t(300) * 1024 * 1024) == 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        QElapsedTimer timer;
        timer.start();
        // Filled beforehand to show that a refused or absent file also empties the content and
        // leaves nothing from an earlier use.
        QByteArray content("left over");
        QString reason;
        const ETFileHandler::PrivateRead read = ETFileHandler::readPrivateFile(file, 1024 * 1024, &content, &reason);
        // Opening a FIFO without a writer normally waits for one, and /dev/zero never ends. Two
        // seconds leave room for a slow machine.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(int(read), result);
        // Only a regular file yields content; a file that is too large is refused whole and not
        // cut at the bound.
        QCOMPARE(content, kind == QLatin1String("regular") ? QByteArray("a\nb\n") : QByteArray());
        if (why.isEmpty())
            QVERIFY(reason.isEmpty());
        else
            QCOMPARE(reason, file + QLatin1Char(' ') + why);
    }

    // Before a private file is written, what stands at its name and is no
    // regular file goes; what a link names stays as it was.
    void clearForWritingRemovesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("nothing") << "absent" << true;
        // A regular file stays with its content, so clearing the way does not mean an empty name
        // afterwards.
        QTest::newRow("regular file, kept") << "regular" << true;
        QTest::newRow("link to another file") << "link" << true;
        QTest::newRow("dangling link") << "dangling" << true;
        QTest::newRow("FIFO") << "fifo" << true;
        // A folder is not removed, as it may hold files; the call fails and gives a reason.
        QTest::newRow("folder") << "folder" << false;
    }
    void clearForWritingRemovesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cleared);
        const QString file = path(QStringLiteral("record.txt"));
        const QString other = path(QStringLiteral("other.txt"));
        QVERIFY(ZelkTest::writeFile(other, "fremd\n"));
        if (kind == QLatin1String("regular"))
            QVERIFY(ZelkTest::writeFile(file, "eigen\n"));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(other, file));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(path(QStringLiteral("nirgends.txt")), file));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        QString why;
        QCOMPARE(ETFileHandler::clearForWriting(file, &why), cleared);
        // A reason is given exactly when clearing failed, so callers may show it without a further
        // test.
        QCOMPARE(why.isEmpty(), cleared);
        // Holds for all rows, but matters for the link, where emptying or removing the target
        // would be noticed.
        QCOMPARE(ZelkTest::readFile(other), QByteArray("fremd\n"));
        // Made after the call, because QFileInfo caches what it finds. For a link that was left,
        // exists() alone could be false when its target is missing, so isSymLink() is asked too.
        const QFileInfo after(file);
        if (kind == QLatin1String("regular"))
            QCOMPARE(ZelkTest::readFile(file), QByteArray("eigen\n"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(after.isDir());
        else
            QVERIFY(!after.exists() && !after.isSymLink());
    }

    void containingDir_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("found");
        // The order of the roots decides, not the length: /data stands before the closer
        // /data/bilder and wins.
        QTest::newRow("first matching root") << "/data/bilder/urlaub" << QStringList{"/other", "/data", "/data/bilder"}
                                             << "/data" << true;
        // Without a match the folder itself comes back, so only the flag tells the caller that no
        // root was found.
        QTest::newRow("none") << "/data/bilder" << QStringList{"/other"} << "/data/bilder" << false;
        QTest::newRow("text prefix") << "/database" << QStringList{"/data"} << "/data" << true;
        QTest::newRow("case-sensitive") << "/Data/x" << QStringList{"/data"} << "/Data/x" << false;
    }
    void containingDir()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, roots);
        QFETCH(QString, result);
        QFETCH(bool, found);
        QList<QDir> rootDirs;
        for (const QString& root : roots)
            rootDirs << QDir(root);
        // Starts as the opposite of the expected value, so the test fails if containingDir does
        // not set it.
        bool wasFound = !found;
        QCOMPARE(m_handler.containingDir(QDir(folder), rootDirs, &wasFound).absolutePath(), result);
        QCOMPARE(wasFound, found);
        // The flag is optional, and the folder returned must be the same without it.
        QCOMPARE(m_handler.containingDir(QDir(folder), rootDirs, nullptr).absolutePath(), result);
    }
};

// The .moc file has to follow the class, since a class with Q_OBJECT in a .cpp file gets its
// meta-object code only through this include.
ZELK_TEST_MAIN(TestFileHandler)
#include "tst_filehandler.moc"
