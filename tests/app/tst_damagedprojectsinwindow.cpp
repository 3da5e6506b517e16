// Damaged projects met through the program's main window as a user meets
// them: a book whose frame names a picture file of no bytes is opened with
// "Datei > Öffnen" (once this killed the program), and a book is saved with
// "Datei > Speichern unter..." under a name whose picture folder is a link
// to a folder of the user's (once that save emptied the folder). A book
// whose file names a product this program does not have under its product
// type, and a write-protected book, are opened and the user is told; so is
// a name typed into the open chooser that names no file.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "../config/PreferenceTestSupport.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramModeID.h"
#include "ETRequesterController.h"
#include "ETRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QScopeGuard>

namespace {

ETPhotoFunModel* tstDamagedInWindowDocument()
{
    return ETPhotoFunController::instance()->photoFunModel();
}

QList<ETPhotoFunArea*> tstDamagedInWindowFrames(ETPhotoFunModel* model)
{
    QList<ETPhotoFunArea*> frames;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (area->areaType() == IMAGEAREA)
                frames.append(area);
        }
    }
    return frames;
}

bool tstDamagedInWindowPhoto(const QString& path, const QColor& colour)
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG");
}

// A version 3.0 photo book with a frame for each picture on its first page.
QByteArray tstDamagedInWindowBook(const QStringList& pictures)
{
    QByteArray areas;
    int left = 100;
    for (const QString& picture : pictures) {
        areas += "  <area areatype=\"IMAGEAREA\" left=\"" + QByteArray::number(left)
                 + "\" top=\"300\" width=\"500\" height=\"400\" zposition=\"3\"><image filename=\"Urlaub_qpt-Dateien/"
                 + picture.toUtf8() + "\" scale=\"0\"/></area>\n";
        left += 600;
    }
    return "<fotobook version=\"3.0\" productname=\"BKQ6\" producttype=\"6\" totalpages=\"1\" normalpages=\"24\""
           " imagedir=\"Urlaub_qpt-Dateien\">\n <page type=\"NORMAL\" pagenr=\"1\">\n"
           + areas + " </page>\n</fotobook>\n";
}

// The folder's files with their modes and contents, to compare.
// A version 3.0 photo book without pictures, of the product code and type id.
QByteArray tstDamagedInWindowProductBook(const QString& code, int typeId)
{
    return "<fotobook version=\"3.0\" productname=\"" + code.toUtf8() + "\" producttype=\""
           + QByteArray::number(typeId)
           + "\" totalpages=\"1\" normalpages=\"24\">\n <page type=\"NORMAL\" pagenr=\"1\"/>\n</fotobook>\n";
}

QStringList tstDamagedInWindowSnapshot(const QString& folder)
{
    QStringList entries;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        entries << QStringLiteral("%1 %2 %3")
                       .arg(entry.fileName())
                       .arg(int(entry.permissions()), 0, 16)
                       .arg(QString::fromLatin1(ZelkTest::readFile(entry.absoluteFilePath()).toBase64()));
    return entries;
}

} // namespace

class TestDamagedProjectsInWindow : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

    // Back on the start page; the book opened before does not go into the
    // cart when that is asked.
    static void leaveEditorWithoutCart()
    {
        ETApplicationController* controller = ETApplicationController::instance();
        if (controller->currentModeID() == ProgramModeStartPage)
            return;
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(controller->changeTo(ProgramModeStartPage));
        QCOMPARE(controller->currentModeID(), ProgramModeStartPage);
    }

    // Opens the project with "Datei > Öffnen", a notice answered with Ok;
    // true when nothing went unanswered and the editor shows it.
    static bool openThroughMenu(ZelkScriptedRequester& scripted, const QString& project)
    {
        scripted << ZelkScriptedRequester::Answer::file(project)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        if (!AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")))
            return false;
        if (!scripted.errors().isEmpty()) {
            qWarning().noquote() << scripted.errors().join(QLatin1Char('\n'));
            return false;
        }
        return ETApplicationController::instance()->currentModeID() == ProgramModeEditor;
    }

private slots:
    void initTestCase()
    {
        // The demo resources as shipped, with their menu bar.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        // Pictures that fail to decode are announced, as the program's start sets up.
        ETImageLoader::installServices();
        QStringList errors;
        m_window = AppTest::startMainWindow(&errors);
        QVERIFY2(m_window, qPrintable(errors.join(QLatin1Char('\n'))));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        if (m_window && m_window->isVisible())
            m_window->hide();
    }

    void bookWithAnEmptyPictureFileOpensWithAnEmptyFrame()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("projekt"));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(tstDamagedInWindowPhoto(pictures + QStringLiteral("/strand.jpg"), QColor(40, 120, 200)));
        QVERIFY(ZelkTest::writeFile(pictures + QStringLiteral("/leer.jpg"), QByteArray()));
        const QString project = folder + QStringLiteral("/Urlaub.qpt");
        QVERIFY(ZelkTest::writeFile(project, tstDamagedInWindowBook({QStringLiteral("strand.jpg"),
                                                                       QStringLiteral("leer.jpg")})));

        ZelkScriptedRequester scripted;
        // Opened in the editor.
        QVERIFY(openThroughMenu(scripted, project));
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(project).absoluteFilePath());
        // The chooser, then the notice for broken pictures naming the file.
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Die Datei leer.jpg konnte nicht gelesen werden.\nWahrscheinlich ist die "
                                "Bildinformation defekt."));
        // Both frames are there: the photo's, and the empty one.
        const QList<ETPhotoFunArea*> frames = tstDamagedInWindowFrames(book);
        QCOMPARE(frames.size(), 2);
        QStringList shown;
        for (ETPhotoFunArea* frame : frames)
            shown << (frame->image() ? frame->image()->fileInfo().fileName() : QStringLiteral("leer"));
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("leer"), QStringLiteral("strand.jpg")}));

        // The page with both frames shown and painted, as the user sees it.
        ETPhotoFunController::instance()->areaActions()->selectAreas({frames.first()}, true);
        QCoreApplication::processEvents();
        auto* view = m_window->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        view->viewport()->repaint();
        if (const QString shots = ZelkTest::screenshotFolder(); !shots.isEmpty() && QDir().mkpath(shots)) {
            QTest::qWait(500);
            QVERIFY(m_window->grab().toImage().save(shots + QStringLiteral("/empty-picture-file-opened.png")));
        }
        ETPhotoFunController::instance()->setSelectedAreas({}, QRectF());
    }

    void savingUnderANameWithALinkedPictureFolderLeavesThatFolderAlone()
    {
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        // A folder of the user's, which the new name's picture folder links to.
        const QString mine = ZelkTest::makeTempDir(QStringLiteral("meine-bilder"));
        QVERIFY(tstDamagedInWindowPhoto(mine + QStringLiteral("/urlaub.jpg"), Qt::darkGreen));
        QVERIFY(ZelkTest::writeFile(mine + QStringLiteral("/notizen.txt"), "nicht löschen"));
        QVERIFY(QFile::setPermissions(mine + QStringLiteral("/urlaub.jpg"),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QStringList before = tstDamagedInWindowSnapshot(mine);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("ziel"));
        QVERIFY(QFile::link(mine, folder + QStringLiteral("/Neu_qpt-Dateien")));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(folder + QStringLiteral("/Neu.qpt"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));

        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(folder + QStringLiteral("/Neu.qpt")).absoluteFilePath());
        QVERIFY(!book->isDirty());
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Verknüpfung")),
                 qPrintable(scripted.lastRequest().text));
        // The user's folder as it was; the book's pictures in a folder of its own.
        QCOMPARE(tstDamagedInWindowSnapshot(mine), before);
        const QFileInfo pictures(folder + QStringLiteral("/Neu_qpt-Dateien"));
        QVERIFY(pictures.isDir() && !pictures.isSymLink());
        QCOMPARE(QDir(pictures.absoluteFilePath()).entryList(QDir::Files), QStringList({QStringLiteral("strand.jpg")}));
    }

    // A product code that no product of the file's type id has: the book
    // opens as the catalogue's product of that type, and the user is told
    // which, before it can go into the cart as another product unawares.
    void bookOfAnUnknownProductCodeSaysWhatItOpensAs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("told");
        QTest::newRow("code of no product") << "BKQ99" << true;
        QTest::newRow("code of another book type") << "BKQ7" << true;
        QTest::newRow("code of the type") << "BKQ6" << false;
    }
    void bookOfAnUnknownProductCodeSaysWhatItOpensAs()
    {
        QFETCH(QString, code);
        QFETCH(bool, told);
        leaveEditorWithoutCart();
        const QString project = ZelkTest::makeTempDir(QStringLiteral("produkt")) + QStringLiteral("/Fremd.qpt");
        QVERIFY(ZelkTest::writeFile(project, tstDamagedInWindowProductBook(code, 6)));

        ZelkScriptedRequester scripted;
        QVERIFY(openThroughMenu(scripted, project));
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(project).absoluteFilePath());
        QCOMPARE(book->productType().name(), QStringLiteral("BKQ6"));
        QList<ZelkScriptedRequester::Request> boxes;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            if (request.kind == ZelkScriptedRequester::Request::MessageBox)
                boxes << request;
        QCOMPARE(boxes.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(boxes.first().title, QStringLiteral("Unbekanntes Produkt"));
            QVERIFY2(boxes.first().text.contains(QStringLiteral("<b>%1</b>").arg(code)),
                     qPrintable(boxes.first().text));
            QVERIFY2(boxes.first().text.contains(ETPhotoFunController::instance()->productName()),
                     qPrintable(boxes.first().text));
            QVERIFY(ZelkTest::shot(m_window, QStringLiteral("unknown-product-code-opened")));
        }
    }

    // A write-protected book opens read-only and says so at once; saving
    // it says so again and offers another name, leaving the file as it was.
    void writeProtectedBookSaysSoWhenItOpens()
    {
        leaveEditorWithoutCart();
        const QString project = ZelkTest::makeTempDir(QStringLiteral("geschuetzt")) + QStringLiteral("/Fest.qpt");
        const QByteArray content = tstDamagedInWindowProductBook(QStringLiteral("BKQ6"), 6);
        QVERIFY(ZelkTest::writeFile(project, content));
        QVERIFY(QFile::setPermissions(project, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // As root every file may be written: the program's write test is told.
        const QString protectedPath = QFileInfo(project).absoluteFilePath();
        ETRequesterController::setWriteTest(
            [protectedPath](const QFileInfo& file) { return file.absoluteFilePath() != protectedPath; });
        const auto restore = qScopeGuard([] { ETRequesterController::setWriteTest({}); });

        {
            ZelkScriptedRequester scripted;
            QVERIFY(openThroughMenu(scripted, project));
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Projekt schreibgeschützt"));
            QVERIFY2(scripted.lastRequest().text.contains(QDir::toNativeSeparators(protectedPath)),
                     qPrintable(scripted.lastRequest().text));
            QVERIFY2(m_window->windowTitle().contains(QStringLiteral("(schreibgeschützt)")),
                     qPrintable(m_window->windowTitle()));
            QVERIFY(ZelkTest::shot(m_window, QStringLiteral("write-protected-book-opened")));
        }
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                     << ZelkScriptedRequester::Answer::cancel();
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.requests().first().title, QStringLiteral("Projekt schreibgeschützt"));
            QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::SaveFile);
        }
        QCOMPARE(ZelkTest::readFile(project), content);
    }

    // A name typed into the open chooser that names no file: the user is
    // told which file was not found, and the program stays where it was.
    void typedNameOfNoFileSaysSo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("with suffix") << QStringLiteral("Gibtsnicht.qpt") << QStringLiteral("Gibtsnicht.qpt");
        // The chooser's suffix is added to a name typed without one.
        QTest::newRow("without suffix") << QStringLiteral("Urlaub2025") << QStringLiteral("Urlaub2025.qpt");
    }

    void typedNameOfNoFileSaysSo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, told);
        leaveEditorWithoutCart();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("leer"));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(folder + QLatin1Char('/') + typed)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        const ZelkScriptedRequester::Request message = scripted.lastRequest();
        QCOMPARE(message.kind, ZelkScriptedRequester::Request::MessageBox);
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(folder + QLatin1Char('/') + told))
                     && message.text.contains(QStringLiteral("nicht gefunden")),
                 qPrintable(message.text));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }
};

ZELK_TEST_MAIN(TestDamagedProjectsInWindow)
#include "tst_damagedprojectsinwindow.moc"
