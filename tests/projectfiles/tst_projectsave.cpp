/*
 * Saves new photo books to disk, then reads the written bytes or the XML root back and compares
 * them. Test support is prepared once before the first test; after that each test builds its own
 * document and writes into a folder from makeTempDir. One test saves through the model, one calls
 * the loader directly to choose the image folder name, and one forces a write to fail. That
 * failure is produced in a forked child, so the lowered file size limit never applies to the test
 * process itself.
 */
#include "../model/DocumentTestSupport.h"
#include "ProjectEntryTestSupport.h"
#include "ZelkTest.h"

#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ProjectEntryTestSupport;

namespace {

std::unique_ptr<ETPhotoFunModel> saveNewBook()
{
    return std::unique_ptr<ETPhotoFunModel>(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
}

// The returned element holds its own reference to the node, so its tag name and attributes stay
// readable after the local document is gone.
QDomElement rootOf(const QString& path)
{
    QDomDocument document;
    document.setContent(ZelkTest::readFile(path));
    return document.documentElement();
}

} // namespace

class TestProjectSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ProjectEntryTestSupport::prepare()); }

    // Only the order copy, named exactly "data.qpt", is marked as one.
    void savedNameDecidesTheRoot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isDataQpt");
        QTest::newRow("project") << "Urlaub.qpt" << "0";
        QTest::newRow("order copy") << "data.qpt" << "1";
        QTest::newRow("capital D") << "Data.qpt" << "0";
        QTest::newRow("capital suffix") << "data.QPT" << "0";
    }
    void savedNameDecidesTheRoot()
    {
        QFETCH(QString, name);
        QFETCH(QString, isDataQpt);
        const QString path = ZelkTest::makeTempDir() + QLatin1Char('/') + name;
        auto model = saveNewBook();
        QVERIFY(model->save(QFileInfo(path), true));
        const QDomElement root = rootOf(path);
        QCOMPARE(root.tagName(), QStringLiteral("fotobook"));
        QCOMPARE(root.attribute(QStringLiteral("isDataQpt")), isDataQpt);
        QCOMPARE(root.attribute(QStringLiteral("imagedir")), ETPhotoFunModel::imageFolderName(QFileInfo(path)));
        // The check above takes its expected value from imageFolderName itself, so it would follow
        // a changed format; this literal pins the format for one name.
        if (name == QLatin1String("Urlaub.qpt"))
            QCOMPARE(root.attribute(QStringLiteral("imagedir")), QStringLiteral("Urlaub_qpt-Dateien"));
        QVERIFY(logText().contains(QStringLiteral("FS: ") + QFileInfo(path).absoluteFilePath()));
    }

    // The two saves use different image folder names, which makes the two files differ. The first
    // text must be read before the second save replaces it.
    void savingOverAProjectKeepsTheOldText()
    {
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/Urlaub.qpt");
        auto model = saveNewBook();
        ETItemFotoBookLoader* loader = ETItemFotoBookLoader::instance();
        QVERIFY(loader->saveFotoBook(QFileInfo(path), model.get(), QStringLiteral("erste-Dateien")));
        const QByteArray first = ZelkTest::readFile(path);
        QVERIFY(loader->saveFotoBook(QFileInfo(path), model.get(), QStringLiteral("zweite-Dateien")));
        QCOMPARE(ZelkTest::readFile(path + QLatin1Char('~')), first);
        QCOMPARE(rootOf(path).attribute(QStringLiteral("imagedir")), QStringLiteral("zweite-Dateien"));
    }

    // A save that cannot write the whole file (here: a file size limit
    // below the new file's size) fails and leaves the project as it was.
    void failedSaveLeavesTheProject()
    {
        const QString folder = ZelkTest::makeTempDir();
        const QString path = folder + QStringLiteral("/Urlaub.qpt");
        auto model = saveNewBook();
        QVERIFY(model->save(QFileInfo(path), true));
        const QByteArray before = ZelkTest::readFile(path);
        QVERIFY(before.size() > 100);
        QFile::remove(path + QLatin1Char('~'));
        // Changes count only in the editor.
        DocumentTestSupport::ModeControl editor;
        model->setDirty();
        QVERIFY(model->isDirty());

        // The limit is lowered in a child because an unprivileged process cannot raise its hard
        // limit again.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // By default SIGXFSZ kills the process. When it is ignored, the write beyond the limit
            // returns an error, which save can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit {rlim_t(before.size() / 2), rlim_t(before.size() / 2)};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool saved = model->save(QFileInfo(path), true);
            // Bit 1 means saved, bit 2 means no longer modified, so 0 is the expected result and
            // an ordinary successful save would give 3. _exit skips the exit handlers and buffered
            // output inherited from the parent.
            _exit((saved ? 1 : 0) | (model->isDirty() ? 0 : 2));
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        // Not saved, and the document still modified.
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(ZelkTest::readFile(path), before);
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left)
            QVERIFY2(name == QLatin1String("Urlaub.qpt") || name == QLatin1String("Urlaub.qpt~"), qPrintable(name));
    }
};

ZELK_TEST_MAIN(TestProjectSave)
#include "tst_projectsave.moc"
