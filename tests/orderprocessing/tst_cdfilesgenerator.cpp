// The order-CD folder: an empty "Offline2.clt" and a pad file of exactly
// 1,048,576 zero bytes, written over older files; a folder that is no folder
// or a pad file that cannot be filled stops the run with the folder message.
#include "ETCDFilesGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestCDFilesGenerator : public QObject
{
    Q_OBJECT

    static QString folderMessage(const QString& folder)
    {
        return QStringLiteral("<qt>In das Verzeichnis %1 konnte nicht geschrieben werden.</qt>")
            .arg(QDir::toNativeSeparators(folder));
    }

private slots:
    void padAndMarkerOverOlderFiles()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cd"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/Offline2.clt"), "old marker"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/zzz.pad"), QByteArray(3 * 1024 * 1024, 'x')));
        ZelkScriptedRequester scripted;
        ETCDFilesGenerator generator{QDir(folder)};
        QVERIFY(generator.prepareForCD());
        QCOMPARE(QFileInfo(folder + QStringLiteral("/Offline2.clt")).size(), 0);
        const QByteArray pad = ZelkTest::readFile(folder + QStringLiteral("/zzz.pad"));
        QCOMPARE(pad.size(), 1048576);
        QCOMPARE(pad.count('\0'), 1048576);
        QCOMPARE(scripted.count(), 0);
    }

    // An order folder that is a file: no marker can be made in it.
    void folderThatIsAFile()
    {
        const QString parent = ZelkTest::makeTempDir(QStringLiteral("cdfile"));
        const QString folder = parent + QStringLiteral("/kvb");
        QVERIFY(ZelkTest::writeFile(folder, "a file"));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETCDFilesGenerator generator{QDir(folder)};
        QVERIFY(!generator.prepareForCD());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, folderMessage(QFileInfo(folder).canonicalFilePath()));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/zzz.pad")));
    }

    // The pad file leads to a device that refuses every byte: the write
    // error is noticed, not reported as success.
    void failedPadWrite()
    {
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("no /dev/full");
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cdfull"));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), folder + QStringLiteral("/zzz.pad")));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETCDFilesGenerator generator{QDir(folder)};
        QVERIFY(!generator.prepareForCD());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, folderMessage(QFileInfo(folder).canonicalFilePath()));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Offline2.clt")));
    }
};

ZELK_TEST_MAIN(TestCDFilesGenerator)
#include "tst_cdfilesgenerator.moc"
