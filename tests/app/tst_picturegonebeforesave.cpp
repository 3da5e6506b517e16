// A photo deleted from the disk while it lies in a photo book, as a user
// meets it in the program's main window: the book saved through "Datei >
// Speichern unter..." warns that the photo could not be copied into the
// project's picture folder and names it where it was; "Datei > Speichern"
// after a further change warns again. Opened again, the project names the
// photo where it came from and the folder it belongs in; put there, it is
// back in its frame at the next opening. A photo put back after a save
// that left it out marks the project changed until a save copies it, under
// its own name. A copy in the project's picture folder cut short on the
// disk and put back whole is read anew when the project is opened again,
// and the cart gets the whole photo. Screenshots of both messages are kept
// when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationController.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETItemFotoBookLoader.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramMode.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The message box asked, as a window of its own, kept as "<name>.png";
// nothing without a screenshot folder.
void goneBeforeSaveShot(const ZelkScriptedRequester::Request& request, const QString& name)
{
    if (ZelkTest::screenshotFolder().isEmpty())
        return;
    QMessageBox box(request.icon, request.title, request.text);
    box.addButton(QMessageBox::Ok);
    box.show();
    (void)QTest::qWaitForWindowExposed(&box, 2000);
    ZelkTest::shot(&box, name);
}

// "Datei > Öffnen" with the project (leaving the editor first without
// keeping its product); what the opening told, answered "OK".
QList<ZelkScriptedRequester::Request> goneBeforeSaveOpen(const QString& project)
{
    {
        ZelkScriptedRequester scripted;
        AppTest::scriptLeavingEditor(scripted);
        ETApplicationController::instance()->raiseHomePage();
    }
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::file(project) << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    if (!AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")))
        return {};
    QList<ZelkScriptedRequester::Request> told = scripted.requests();
    if (!told.isEmpty())
        told.removeFirst();
    return told;
}

// The canvas item of the frame that shows the photo file; null when none does.
ETGraphicsItemImage* goneBeforeSaveFrameItem(const QString& file)
{
    ETPhotoFunModel* model = EditorProducts::document();
    if (!model)
        return nullptr;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
            auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(area);
            if (frame && frame->image() && frame->image()->absoluteFilePath() == file)
                return frame->imageItem();
        }
    }
    return nullptr;
}

// Leaves the editor for the cart page, the book going into the cart (as it
// is, not saved); the notices on the way are answered "OK". The titles,
// texts and buttons of what was asked go to told.
bool goneBeforeSaveIntoCart(QStringList* told = nullptr)
{
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([](QDialog* dialog) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
    });
    // A changed book asks what becomes of it, an unchanged one only whether
    // it goes into the cart.
    scripted << (EditorProducts::titleMarked() ? ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                                               : ZelkScriptedRequester::Answer::button(QMessageBox::Yes))
             << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
             << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    ETProgramMode* cart = ETApplicationController::instance()->programMode(ProgramModeCart);
    if (!cart)
        return false;
    if (cart->modeButton() && cart->modeButton()->isVisible())
        QTest::mouseClick(cart->modeButton(), Qt::LeftButton);
    else
        ETApplicationController::instance()->changeTo(ProgramModeCart);
    QCoreApplication::processEvents();
    for (const ZelkScriptedRequester::Request& request : scripted.requests()) {
        if (told)
            *told << request.title + QStringLiteral(": ") + request.text + QStringLiteral(" [")
                         + request.buttonTexts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart;
}

// The cart's copies of the photo file (by its name), with their sizes.
QMap<QString, qint64> goneBeforeSaveCartCopies(const QString& name)
{
    QMap<QString, qint64> copies;
    const QString base = QFileInfo(name).completeBaseName();
    for (const QString& folder : {ETImageDiskHandling::instance()->cartFolder().absolutePath(),
                                  ETImageDiskHandling::instance()->imageFolder()}) {
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            if (file.completeBaseName().startsWith(base))
                copies.insert(file.absoluteFilePath(), file.size());
        }
    }
    return copies;
}
} // namespace

class TestPictureGoneBeforeSave : public QObject
{
    Q_OBJECT

    QString m_photos;
    QString m_project;

    QString photo(int i) const { return QDir(m_photos).absoluteFilePath(QStringLiteral("urlaub%1.jpg").arg(i)); }
    QString pictureFolder() const
    {
        return ETItemFotoBookLoader::pictureFolderFor(QFileInfo(m_project)).absolutePath();
    }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_photos = EditorProducts::startWithPhotos(&errors);
        QVERIFY2(!m_photos.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void theSaveNamesThePhotoItCouldNotKeep()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(0), 0));
        QVERIFY(EditorProducts::dropPhoto(photo(1), 1));
        // The first photo is deleted in the file manager.
        QVERIFY(QFile::remove(photo(0)));

        m_project = ZelkTest::makeTempDir(QStringLiteral("projekt")) + QStringLiteral("/Urlaub.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(m_project)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            const ZelkScriptedRequester::Request told = scripted.lastRequest();
            goneBeforeSaveShot(told, QStringLiteral("picture-gone-at-save"));
            QCOMPARE(told.title, QStringLiteral("Bilder nicht gespeichert"));
            QVERIFY2(told.text.contains(QStringLiteral("<ul><li>%1</li></ul>").arg(photo(0).toHtmlEscaped())),
                     qPrintable(told.text));
            QVERIFY2(told.text.contains(pictureFolder().toHtmlEscaped()), qPrintable(told.text));
        }
        // The frame of the gone photo is marked as missing, the other is not.
        ETGraphicsItemImage* goneFrame = goneBeforeSaveFrameItem(photo(0));
        QVERIFY(goneFrame);
        QTRY_COMPARE(goneFrame->toolTip(), QStringLiteral("Bild fehlt: %1").arg(photo(0)));
        ETGraphicsItemImage* keptFrame =
            goneBeforeSaveFrameItem(QDir(pictureFolder()).absoluteFilePath(QStringLiteral("urlaub1.jpg")));
        QVERIFY(keptFrame);
        QVERIFY(!keptFrame->toolTip().startsWith(QStringLiteral("Bild fehlt")));
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-gone-marked-after-save")));
        QVERIFY(QFileInfo::exists(m_project));
        QVERIFY(QFileInfo::exists(QDir(pictureFolder()).absoluteFilePath(QStringLiteral("urlaub1.jpg"))));
        QVERIFY(!QFileInfo::exists(QDir(pictureFolder()).absoluteFilePath(QStringLiteral("urlaub0.jpg"))));

        // Another photo on the next spread, "Datei > Speichern": told again.
        ETPhotoFunController::instance()->gotoDoublePage(2);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(2)));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bilder nicht gespeichert"));
        QVERIFY(scripted.lastRequest().text.contains(photo(0).toHtmlEscaped()));
        QVERIFY(!EditorProducts::titleMarked());
    }

    void theOpeningNamesWhereThePhotoCameFrom()
    {
        const QList<ZelkScriptedRequester::Request> told = goneBeforeSaveOpen(m_project);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(told.size(), 1);
        goneBeforeSaveShot(told.first(), QStringLiteral("picture-gone-opened"));
        QCOMPARE(told.first().title, QStringLiteral("Bilder fehlen"));
        const QString entry =
            QStringLiteral("%1 (gehört in den Ordner %2)").arg(photo(0), QDir(pictureFolder()).absolutePath());
        QVERIFY2(told.first().text.contains(QStringLiteral("<ul><li>%1</li></ul>").arg(entry.toHtmlEscaped())),
                 qPrintable(told.first().text));
        QCOMPARE(EditorProducts::shownPhotos(EditorProducts::document()), 2);

        // The photo put into that folder is back at the next opening.
        QImage photo0(600, 400, QImage::Format_RGB32);
        photo0.fill(Qt::darkCyan);
        QVERIFY(photo0.save(QDir(pictureFolder()).absoluteFilePath(QStringLiteral("urlaub0.jpg"))));
        QCOMPARE(goneBeforeSaveOpen(m_project).size(), 0);
        QCOMPARE(EditorProducts::shownPhotos(EditorProducts::document()), 3);
    }

    // A photo gone before the book goes into the cart: the cart's copy is
    // saved in the program's own folder, which the message does not name
    // (the user can do nothing there); it names the photo.
    void theCartCopyNamesNoFolderOfTheProgram()
    {
        QImage photo3(600, 400, QImage::Format_RGB32);
        photo3.fill(Qt::darkBlue);
        QVERIFY(photo3.save(photo(3)));
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(3), 0));
        QVERIFY(QFile::remove(photo(3)));

        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETProgramMode* cart = ETApplicationController::instance()->programMode(ProgramModeCart);
        QVERIFY(cart);
        if (cart->modeButton() && cart->modeButton()->isVisible())
            QTest::mouseClick(cart->modeButton(), Qt::LeftButton);
        else
            ETApplicationController::instance()->changeTo(ProgramModeCart);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QList<ZelkScriptedRequester::Request> told;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            if (request.title == QLatin1String("Bilder nicht gespeichert"))
                told << request;
        QCOMPARE(told.size(), 1);
        goneBeforeSaveShot(told.first(), QStringLiteral("picture-gone-into-cart"));
        QVERIFY2(told.first().text.contains(photo(3).toHtmlEscaped()), qPrintable(told.first().text));
        const QString work = ETImageDiskHandling::instance()->imageFolder();
        QVERIFY2(!told.first().text.contains(work.toHtmlEscaped()), qPrintable(told.first().text));
        QVERIFY2(!told.first().text.contains(QStringLiteral("qpt-Dateien")), qPrintable(told.first().text));
    }

    // A photo deleted before "Datei > Speichern" and put back afterwards:
    // the saved project lacks it, so the project counts as changed again
    // once the frame shows it (seen on its spread, or the step that placed
    // it taken back and done again), and the next save copies it under its
    // own name.
    void aPhotoPutBackAfterTheSaveMarksTheProject_data()
    {
        QTest::addColumn<bool>("undoAndRedo");
        QTest::newRow("shown again") << false;
        QTest::newRow("placed again by undo and redo") << true;
    }
    void aPhotoPutBackAfterTheSaveMarksTheProject()
    {
        QFETCH(bool, undoAndRedo);
        const QString photo8 = photo(8);
        QVERIFY(ZelkTest::writeFile(
            photo8, ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::texture(QSize(600, 400), 70, 50))));
        const QByteArray bytes = ZelkTest::readFile(photo8);
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(1), 0));
        const QString project = ZelkTest::makeTempDir(QStringLiteral("zurueck")) + QStringLiteral("/Wieder.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(EditorProducts::dropPhoto(photo8, 1));
        QVERIFY(EditorProducts::titleMarked());
        QVERIFY(QFile::remove(photo8));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bilder nicht gespeichert"));
        }
        // The project file and the document agree: both lack the photo.
        QVERIFY(!EditorProducts::titleMarked());
        const QDir folder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project));
        QVERIFY(!folder.exists(QStringLiteral("urlaub8.jpg")));
        // The user sees its frame marked as missing before the file comes
        // back (the view paints once the message is answered).
        QCoreApplication::processEvents();
        for (auto* view : ETRoot::mainWindow()->findChildren<ETGraphicsPagesView*>())
            view->viewport()->repaint();

        if (undoAndRedo) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
            QVERIFY(EditorProducts::titleMarked());
            QVERIFY(ZelkTest::writeFile(photo8, bytes));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        } else {
            // Back in its place; the user turns to the next spread and back.
            QVERIFY(ZelkTest::writeFile(photo8, bytes));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur Vorherigen Seite wechseln")));
        }
        QTRY_VERIFY(goneBeforeSaveFrameItem(photo8)
                    && goneBeforeSaveFrameItem(photo8)->toolTip() != QStringLiteral("Bild fehlt: %1").arg(photo8));
        QTRY_VERIFY(EditorProducts::titleMarked());

        {
            ZelkScriptedRequester scripted;
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 0);
        }
        QVERIFY(!EditorProducts::titleMarked());
        QCOMPARE(ZelkTest::readFile(folder.absoluteFilePath(QStringLiteral("urlaub8.jpg"))), bytes);
        QVERIFY(!folder.exists(QStringLiteral("urlaub8_1.jpg")));
    }

    // The copy in the project's picture folder cut short on the disk (and
    // the book put into the cart so), then put back whole: the project
    // opened again shows the whole photo, and the cart's new copy is whole,
    // without a restart of the program.
    void aPictureMendedOnTheDiskIsReadAgain()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QByteArray whole = ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::texture(QSize(800, 600), 91, 40));
        const QString name = QStringLiteral("urlaub5.jpg");
        QVERIFY(ZelkTest::writeFile(photo(5), whole));
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(photo(5), 0));
        const QString project = ZelkTest::makeTempDir(QStringLiteral("geflickt")) + QStringLiteral("/Herbst.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QString copy = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project)).absoluteFilePath(name);
        QCOMPARE(QFileInfo(copy).size(), qint64(whole.size()));

        // The saved book into the cart; the project then stands alone (its
        // photo's original gone), its copy is cut short on the disk, and it
        // is opened and put into the cart so.
        QVERIFY(goneBeforeSaveIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        QVERIFY(QFile::remove(photo(5)));
        QVERIFY(ZelkTest::writeFile(copy, whole.left(whole.size() / 3)));
        (void)goneBeforeSaveOpen(project);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QStringList told;
        QVERIFY(goneBeforeSaveIntoCart(&told));
        QVERIFY2(ETOrderGroup::instance()->count() == 2, qPrintable(told.join(QLatin1Char('\n'))));

        // Put back whole and opened again.
        QVERIFY(ZelkTest::writeFile(copy, whole));
        (void)goneBeforeSaveOpen(project);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETImage* shown = nullptr;
        for (ETPhotoFunPage* page : EditorProducts::document()->pageListModel()->pages()) {
            for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
                if (area->image())
                    shown = area->image();
            }
        }
        QVERIFY(shown);
        QCOMPARE(QFileInfo(shown->absoluteFilePath()).size(), qint64(whole.size()));
        QVERIFY(!shown->isDamaged());
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-mended-opened")));

        // The older cart lines go; the new one holds the whole photo.
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QMap<QString, qint64> earlierCopies = goneBeforeSaveCartCopies(name);
        QVERIFY(goneBeforeSaveIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        QMap<QString, qint64> newCopies = goneBeforeSaveCartCopies(name);
        for (auto it = earlierCopies.cbegin(); it != earlierCopies.cend(); ++it)
            newCopies.remove(it.key());
        QVERIFY(!newCopies.isEmpty());
        for (auto it = newCopies.cbegin(); it != newCopies.cend(); ++it)
            QVERIFY2(it.value() == whole.size(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(it.value())));
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

ZELK_TEST_MAIN(TestPictureGoneBeforeSave)
#include "tst_picturegonebeforesave.moc"
