// Damaged projects met through the program's main window as a user meets
// them: a book whose frame names a picture file of no bytes is opened with
// "Datei > Öffnen" (once this killed the program), and a book is saved with
// "Datei > Speichern unter..." under a name whose picture folder is a link
// to a folder of the user's (once that save emptied the folder).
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
        scripted << ZelkScriptedRequester::Answer::file(project)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));

        // Opened in the editor.
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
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
};

ZELK_TEST_MAIN(TestDamagedProjectsInWindow)
#include "tst_damagedprojectsinwindow.moc"
