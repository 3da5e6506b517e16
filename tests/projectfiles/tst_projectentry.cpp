/*
 * Writes small project files into a temporary folder, hands them to the book loader and compares
 * its return value, its stored failure reason, the message boxes raised and the log. The tests
 * come in Qt Test pairs: a _data slot fills a table, and the slot of the same name runs once for
 * each row and fetches the columns by name. The loader is one shared instance that keeps the last
 * failure, so a test asks for it straight after its own load. The scripted requester and the
 * message recorder are created before the load they observe.
 */
#include "ProjectEntryTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"
#include "ETRequesterController.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace ProjectEntryTestSupport;

namespace {

// Each row reads into a fresh empty book, so nothing left by one row can reach the next. The
// unique_ptr owns the raw model from the factory and frees it also when a failed check returns
// early.
std::unique_ptr<ETPhotoFunModel> entryNewBook()
{
    return std::unique_ptr<ETPhotoFunModel>(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
}

} // namespace

class TestProjectEntry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs no test of the class when this fails.
    void initTestCase() { QVERIFY(ProjectEntryTestSupport::prepare()); }

    // Which reader a file reaches, and what the user is told when none can read it.
    void loadPicksTheReader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("textStart");

        const QByteArray pbf = scrambleXmlBytes(ZelkTest::readFile(fixture(QStringLiteral("pbf_minimal.xml"))));
        const QByteArray xml = "<fotobook version=\"3.0\"/>";
        const QString unknown = QStringLiteral("Unbekannte Formatsversion: %1. Vermutlich wurde diese Datei mit einer "
                                               "neueren Version des Programms erstellt.");
        QTest::newRow("PBF suffix in any case") << "book.PbF" << pbf << true << int(ETItemFotoBookLoader::NoFailure)
                                                << "" << "";
        // The suffix counts from the first dot here: old.book.pbf gives book.pbf, not pbf, so the
        // scrambled bytes go to the XML reader, which cannot parse them.
        QTest::newRow("complete suffix book.pbf is XML")
            << "old.book.pbf" << pbf << false << int(ETItemFotoBookLoader::Unreadable) << "Warnung" << "Die Datei ";
        // The content would be readable; the name alone refuses it, without a message box.
        QTest::newRow("txt loads nothing, quietly")
            << "x.txt" << xml << false << int(ETItemFotoBookLoader::NotReadable) << "" << "";
        // A missing version is taken as 2.2, which is not among the known ones, so the message
        // names a version that the file does not contain.
        QTest::newRow("no version is 2.2")
            << "a.qpt" << QByteArray("<fotobook/>") << false << int(ETItemFotoBookLoader::UnknownVersion)
            << "Fehler beim Öffnen" << unknown.arg(QStringLiteral("2.2"));
        QTest::newRow("empty version is 2.2")
            << "a.qpt" << QByteArray("<fotobook version=\"\"/>") << false
            << int(ETItemFotoBookLoader::UnknownVersion) << "Fehler beim Öffnen" << unknown.arg(QStringLiteral("2.2"));
        // Versions are compared as text: 3.00 is the same number as 3.0 and still unknown.
        QTest::newRow("3.00") << "a.qpt" << QByteArray("<fotobook version=\"3.00\"/>") << false
                              << int(ETItemFotoBookLoader::UnknownVersion) << "Fehler beim Öffnen"
                              << unknown.arg(QStringLiteral("3.00"));
        // The version is not trimmed, and the message repeats it with its blank.
        QTest::newRow("leading blank") << "a.qpd" << QByteArray("<fotobook version=\" 3.0\"/>") << false
                                       << int(ETItemFotoBookLoader::UnknownVersion) << "Fehler beim Öffnen"
                                       << unknown.arg(QStringLiteral(" 3.0"));
        QTest::newRow("not well-formed")
            << "a.qpt" << QByteArray("<fotobook version=\"3.0\"><page></fotobook>") << false
            << int(ETItemFotoBookLoader::Unreadable) << "Warnung" << "Die Datei ";
    }
    void loadPicksTheReader()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, loaded);
        QFETCH(int, failure);
        QFETCH(QString, title);
        QFETCH(QString, textStart);

        const QString path = ZelkTest::makeTempDir() + QLatin1Char('/') + name;
        QVERIFY(ZelkTest::writeFile(path, content));
        auto model = entryNewBook();
        ZelkScriptedRequester scripted;
        ZelkTest::MessageRecorder recorder;
        ETItemFotoBookLoader* loader = ETItemFotoBookLoader::instance();

        QCOMPARE(loader->loadFotoBook(QFileInfo(path), model.get()), loaded);
        QCOMPARE(int(loader->lastLoadFailure()), failure);
        if (title.isEmpty()) {
            QCOMPARE(scripted.count(), 0);
        } else {
            // Checked first, since lastRequest has something to give only after a request; a
            // failed compare leaves the test here.
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, title);
            QVERIFY2(scripted.lastRequest().text.startsWith(textStart), qPrintable(scripted.lastRequest().text));
        }
        if (failure == ETItemFotoBookLoader::Unreadable)
            QVERIFY(recorder.contains(QStringLiteral("Could not open config file: %1/%2")
                                          .arg(QDir::currentPath(), QFileInfo(path).absoluteFilePath())));
        QVERIFY(logText().contains(QStringLiteral("FL: ") + QFileInfo(path).absoluteFilePath()));
    }

    void pictureFolderOfAProject_data()
    {
        QTest::addColumn<bool>("newFormExists");
        QTest::addColumn<bool>("oldFormExists");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << true << true << "Urlaub_qpt-Dateien";
        QTest::newRow("only the new form") << true << false << "Urlaub_qpt-Dateien";
        QTest::newRow("only the old form") << false << true << "Urlaub-Dateien";
        // With no folder there, the old form is still returned, so the result may name a folder
        // that does not exist.
        QTest::newRow("neither") << false << false << "Urlaub-Dateien";
    }
    void pictureFolderOfAProject()
    {
        QFETCH(bool, newFormExists);
        QFETCH(bool, oldFormExists);
        QFETCH(QString, expected);
        const QDir folder(ZelkTest::makeTempDir());
        if (newFormExists)
            QVERIFY(folder.mkdir(QStringLiteral("Urlaub_qpt-Dateien")));
        if (oldFormExists)
            QVERIFY(folder.mkdir(QStringLiteral("Urlaub-Dateien")));
        // Urlaub.qpt itself is not written: the choice rests on its name and the folders beside
        // it.
        const QDir chosen = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(folder.filePath(QStringLiteral("Urlaub.qpt"))));
        QCOMPARE(chosen.absolutePath(), folder.absoluteFilePath(expected));
    }

    // The readers' refusals are told apart for the open command.
    void failedReadsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("failure");
        QTest::newRow("newer program") << QByteArray("<fotobook version=\"3.0\" programversion=\"9000001\"/>")
                                       << int(ETItemFotoBookLoader::NewerProgram);
        // Without a programversion the version gate lets the file through, so the refusal comes
        // from the product.
        QTest::newRow("product missing, 3.0")
            << QByteArray("<fotobook version=\"3.0\" productname=\"Unbekannt\"/>")
            << int(ETItemFotoBookLoader::ProductMissing);
        QTest::newRow("product missing, 1.0")
            << QByteArray("<fotobook version=\"1.0\" programversion=\"3004000\" productname=\"Unbekannt\"/>")
            << int(ETItemFotoBookLoader::ProductMissing);
    }
    void failedReadsSayWhy()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, failure);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/Urlaub.qpt");
        QVERIFY(ZelkTest::writeFile(path, content));
        auto model = entryNewBook();
        ZelkScriptedRequester scripted;
        QVERIFY(!ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QCOMPARE(int(ETItemFotoBookLoader::instance()->lastLoadFailure()), failure);
        // No box is raised for these refusals, so the stored reason is the caller's way to learn
        // what happened.
        QCOMPARE(scripted.count(), 0);
    }
};

ZELK_TEST_MAIN(TestProjectEntry)
#include "tst_projectentry.moc"
