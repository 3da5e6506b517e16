/*
 * Checks the one-line checksum that ETDirectoryChecksum makes for a folder, and which later
 * changes to the folder upset it. init puts two files into a temporary folder; verify then has
 * checksum.txt written, makes one change picked by its data row and asks verifyChecksum for the
 * answer. The order matters there: writeChecksum has to run before the change, as the list must
 * describe the earlier state. The other tests look at the text of the line itself, at a missing
 * list or folder, and at a list with an extra line end.
 */
#include "ZelkTest.h"

#include "ETDirectoryChecksum.h"

class TestDirectoryChecksum : public QObject
{
    Q_OBJECT

private:
    // Set again by init, which Qt Test runs before each test function and each data row, so a
    // change made for one row does not reach the next.
    QString m_dir;

    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

private slots:
    void init()
    {
        m_dir = ZelkTest::makeTempDir(QStringLiteral("order"));
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("bild1.jpg")), "123456789"));
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("order.xml")), "<order/>"));
    }

    void lineFormat()
    {
        const QString single = ZelkTest::makeTempDir(QStringLiteral("single"));
        QVERIFY(ZelkTest::writeFile(single + QStringLiteral("/a.txt"), "123456789"));
        QCOMPARE(ETDirectoryChecksum::fileChecksum(QFileInfo(single + QStringLiteral("/a.txt"))), quint16(0x906e));
        // 0x906e has bit 15 set: the number is negative and keeps its sign
        // after the mask.
        const int expected = int(qint16(0x906e)) ^ 0x5a3c;
        // qint16(0x906e) is -28562, and its XOR with 0x5a3c is -13742, so the line reads
        // V1.0--13742. The first minus belongs to the prefix, the second to the number.
        QVERIFY(expected < 0);
        QCOMPARE(ETDirectoryChecksum::checksumLine(QDir(single)), QStringLiteral("V1.0-%1").arg(expected));
        QVERIFY(ETDirectoryChecksum::checksumLine(QDir(single)).startsWith(QStringLiteral("V1.0--")));

        const QString empty = ZelkTest::makeTempDir(QStringLiteral("empty"));
        // Without files only the mask is left: 0x5a3c is 23100, which gives V1.0-23100.
        QCOMPARE(ETDirectoryChecksum::checksumLine(QDir(empty)), QStringLiteral("V1.0-%1").arg(0x5a3c));
    }

    void writtenListIsOneLine()
    {
        QVERIFY(ETDirectoryChecksum::writeChecksum(QDir(m_dir)));
        const QByteArray content = ZelkTest::readFile(path(QStringLiteral("checksum.txt")));
        QVERIFY(content.startsWith("V1.0-"));
        QVERIFY(!content.contains('\n'));
        // The line is worked out anew while checksum.txt already lies in the folder. Both texts
        // agree only if the list does not count itself.
        QCOMPARE(QString::fromLatin1(content), ETDirectoryChecksum::checksumLine(QDir(m_dir)));
        QCOMPARE(QFileInfo(path(QStringLiteral("checksum.txt"))).permissions() & QFile::WriteOther,
                 QFile::Permissions());
    }

    void verify_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("valid");
        // An empty change matches no branch in verify, so the folder stays as it was when the list
        // was written.
        QTest::newRow("unchanged") << "" << true;
        // This row and the next three hold what the sum leaves out: sub-folders, the files in
        // them, hidden files and checksum.txt in other upper or lower case.
        QTest::newRow("sub-folder added") << "subfolder" << true;
        QTest::newRow("file in a sub-folder added") << "subfile" << true;
        QTest::newRow("hidden file added") << "hidden" << true;
        QTest::newRow("another checksum.txt spelling") << "CHECKSUM.TXT" << true;
        QTest::newRow("file changed") << "changed" << false;
        QTest::newRow("file added") << "added" << false;
        QTest::newRow("file removed") << "removed" << false;
    }
    void verify()
    {
        QFETCH(QString, change);
        QFETCH(bool, valid);
        QVERIFY(ETDirectoryChecksum::writeChecksum(QDir(m_dir)));
        // The subfile row makes no folder first, so it needs writeFile to create sub.
        if (change == QLatin1String("subfolder"))
            QVERIFY(QDir(m_dir).mkdir(QStringLiteral("sub")));
        else if (change == QLatin1String("subfile"))
            QVERIFY(ZelkTest::writeFile(path(QStringLiteral("sub/more.jpg")), "more"));
        else if (change == QLatin1String("hidden"))
            QVERIFY(ZelkTest::writeFile(path(QStringLiteral(".DS_Store")), "hidden"));
        else if (change == QLatin1String("CHECKSUM.TXT"))
            QVERIFY(ZelkTest::writeFile(path(QStringLiteral("Checksum.TXT")), "V1.0-1"));
        else if (change == QLatin1String("changed"))
            QVERIFY(ZelkTest::writeFile(path(QStringLiteral("order.xml")), "<order id=\"1\"/>"));
        else if (change == QLatin1String("added"))
            QVERIFY(ZelkTest::writeFile(path(QStringLiteral("bild2.jpg")), "new"));
        else if (change == QLatin1String("removed"))
            QVERIFY(QFile::remove(path(QStringLiteral("bild1.jpg"))));
        QCOMPARE(ETDirectoryChecksum::verifyChecksum(QDir(m_dir)), valid);
    }

    void folderWithoutListPasses()
    {
        // A folder without a list passes, so the result alone does not tell it from a folder that
        // was compared. The message does, and the recorder must exist before the call to catch it.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(ETDirectoryChecksum::verifyChecksum(QDir(m_dir)));
        QVERIFY(recorder.contains(QStringLiteral("konnte checksum.txt nicht lesen")));
    }

    void missingFolderFails()
    {
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETDirectoryChecksum::verifyChecksum(QDir(m_dir + QStringLiteral("/nicht-da"))));
        QVERIFY(recorder.contains(QStringLiteral("Verzeichnis existiert nicht")));
    }

    void listWithALineEndDoesNotVerify()
    {
        // The line is worked out before writeFile runs, so the only difference from a valid list
        // is the line end. verifyChecksum must compare the whole content without trimming.
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("checksum.txt")),
                                    ETDirectoryChecksum::checksumLine(QDir(m_dir)).toLatin1() + "\n"));
        QVERIFY(!ETDirectoryChecksum::verifyChecksum(QDir(m_dir)));
    }
};

ZELK_TEST_MAIN(TestDirectoryChecksum)
#include "tst_directorychecksum.moc"
