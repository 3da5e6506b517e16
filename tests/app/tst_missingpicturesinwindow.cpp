// Pictures missing from products, met through the main window against the
// local lab. A photo book saved as a project whose picture folder is then
// deleted while the pictures it was made from are still there: opened
// again it shows them, and a save copies them into its picture folder
// again. One put into the cart whose originals' folder is then renamed is
// ordered with the copies its project and the cart keep. One whose
// originals are gone too: "Datei > Öffnen" names every
// missing picture in one message, its frames stay and are marked red, a
// save keeps their names, on the way to the cart the editor names the
// missing pictures (no "no photos" question offering to order it), and put
// into the cart the book is refused at the
// order's start, naming them; its pictures put back while it is open, the
// marks go as the frames are drawn again. A desk
// calendar in the cart whose picture is deleted before the next start: the
// restore names it, the order's start names it and does not start (by its
// file name and the calendar, never the cart's own folder); once the
// user opened the calendar from the cart and emptied the marked frame with
// the Delete key, the calendar reaches the lab with the pictures it has.
// Screenshots of the messages and the marked frames are kept when
// ZELK_SCREENSHOTS names a folder.
#include "ETAutoLayoutAccess.h"
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkTestLab.h"

#include "ETGraphicsItemImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETProductAbstract.h"
#include "ETTextNoNavigateBrowser.h"
#include "ETXMLFileReaders.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace {

ETGraphicsPagesView* missingInWindowView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The picture areas of the document that stand for a missing picture.
QList<ETPhotoFunImageAbstract*> missingInWindowMarked(ETPhotoFunModel* model)
{
    QList<ETPhotoFunImageAbstract*> marked;
    if (!model)
        return marked;
    for (ETPhotoFunArea* area : model->pageListModel()->allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
        if (picture && !picture->missingPicture().isEmpty())
            marked << picture;
    }
    return marked;
}

// The share of the frame's pixels on screen that are plainly red: the
// canvas shows its spread first.
double missingInWindowRedShare(ETPhotoFunImageAbstract* frame)
{
    ETGraphicsPagesView* view = missingInWindowView();
    ETGraphicsItemImage* item = frame ? frame->imageItem() : nullptr;
    if (!view || !item)
        return -1;
    ETPhotoFunController::instance()->gotoPage(frame->page());
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    const QRect shown =
        view->mapFromScene(item->sceneBoundingRect()).boundingRect().intersected(view->viewport()->rect());
    if (shown.width() < 8 || shown.height() < 8)
        return -1;
    const QImage screen = view->viewport()->grab(shown).toImage();
    int red = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QColor pixel = screen.pixelColor(x, y);
            if (pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60)
                ++red;
        }
    }
    return double(red) / (screen.width() * screen.height());
}

// Clicks the cart page's start for an order the program refuses before its
// wizard shows: the one message it shows instead is answered "OK", handed
// back in *told and kept as a picture "<shot>.png". Empty when that message
// ("Vorbereitung fehlgeschlagen.") was the only window; otherwise what came.
QString missingInWindowRefusedStart(const QString& shot, ZelkScriptedRequester::Request* told)
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    OrderWizardTest::Driver driver;
    driver.timeoutMs = 20000;
    if (!OrderEndToEnd::clickCartStart())
        return QStringLiteral("the cart page shows no enabled start button");
    if (!scripted.errors().isEmpty())
        return scripted.errors().join(QLatin1Char('\n'));
    if (scripted.count() != 1)
        return QStringLiteral("%1 messages").arg(scripted.count());
    *told = scripted.lastRequest();
    OrderEndToEnd::shotOfMessage(*told, shot);
    if (told->title != QLatin1String("Vorbereitung fehlgeschlagen."))
        return QStringLiteral("told: ") + told->title;
    if (!driver.pages.isEmpty())
        return QStringLiteral("the wizard showed: ") + driver.pages.join(QLatin1Char(' '));
    return QString();
}

// The photo products of the cart file with their projects in place.
QStringList missingInWindowSavedProjects()
{
    QStringList projects;
    const QDomElement root = readXmlFile(ETOrderSaver::lastOrderFile());
    for (QDomElement line = root.firstChildElement(QStringLiteral("printfun")); !line.isNull();
         line = line.nextSiblingElement(QStringLiteral("printfun"))) {
        if (QFileInfo::exists(line.attribute(QStringLiteral("savefile"))))
            projects << line.attribute(QStringLiteral("savefile"));
    }
    return projects;
}

// The picture files a project's frames name, as the project reads them.
QStringList missingInWindowPicturesOf(const QString& project)
{
    QStringList files;
    QDomDocument document;
    document.setContent(ZelkTest::readFile(project));
    const QDir folder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project));
    const QDomNodeList images = document.elementsByTagName(QStringLiteral("image"));
    for (int i = 0; i < images.size(); ++i) {
        const QString stored = images.at(i).toElement().attribute(QStringLiteral("filename"));
        if (!stored.isEmpty())
            files << QFileInfo(folder, QFileInfo(stored).fileName()).absoluteFilePath();
    }
    return files;
}

// A new photo book with the pictures dropped on its first inner spread,
// saved through "Datei > Speichern unter..." as the project and left for
// the start page.
void missingInWindowSavedBook(const QStringList& pictures, const QString& project)
{
    QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    editor->gotoDoublePage(1);
    QCoreApplication::processEvents();
    ETPhotoFunPage* page = AppTest::firstNormalPageShown();
    QVERIFY(page);
    QVERIFY(OrderEndToEnd::dropPictures(missingInWindowView(), page, pictures));
    QCOMPARE(OrderEndToEnd::picturesInBook().size(), pictures.size());
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(project);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
    QCOMPARE(missingInWindowPicturesOf(project).size(), pictures.size());
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
    QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
}

// Copies of the pictures in the folder, by their file names; only those
// copied.
QStringList missingPicturesCopiedTo(const QString& folder, const QStringList& pictures)
{
    QStringList copies;
    for (const QString& picture : pictures) {
        const QString copy = folder + QLatin1Char('/') + QFileInfo(picture).fileName();
        if (QFile::copy(picture, copy))
            copies << copy;
    }
    return copies;
}

} // namespace

class TestMissingPicturesInWindow : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_received;
    QStringList m_pictures;
    QString m_project;
    QString m_deleted;
    // The picture folder of m_project as saved, kept aside.
    QString m_keptPictures;

    QString m_entry;

    // The program ends as a killed one does: nothing more is written, and
    // the next start has an empty cart and shows the start page.
    static void endProgram()
    {
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ETApplicationController::instance()->raiseHomePage());
    }

    // The next start: the saved cart is offered as the program offers it;
    // the answers stay with the caller.
    static void startAgain()
    {
        ETRoot::mainWindow()->raise();
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

private slots:
    void initTestCase()
    {
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors, m_received);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QCOMPARE(scripted.count(), 0);
    }

    void aProjectWithoutItsPictureFolderFindsItsOriginals()
    {
        // A book of three pictures, saved as a project, then left; the user
        // deletes its picture folder, the pictures it was made from stay.
        const QStringList originals = m_pictures.mid(6, 3);
        const QString project = ZelkTest::makeTempDir(QStringLiteral("projekt-original")) + QStringLiteral("/Ferien.qpt");
        missingInWindowSavedBook(originals, project);
        if (QTest::currentTestFailed())
            return;
        const QDir folder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project));
        QVERIFY(folder.exists());
        QVERIFY(QDir(folder).removeRecursively());

        // Opened again: no picture is missing, nothing is asked.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(project);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        QVERIFY(missingInWindowMarked(book).isEmpty());
        QCOMPARE(OrderEndToEnd::picturesInBook(), QSet<QString>(originals.cbegin(), originals.cend()));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("missing-project-originals-found"));

        // Saved, the pictures are in its picture folder again.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY(folder.exists());
        const QStringList named = missingInWindowPicturesOf(project);
        QCOMPARE(named.size(), 3);
        for (const QString& file : named)
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

    void aBookInTheCartOutlivesTheFolderOfItsOriginals()
    {
        // A book of two pictures of a folder of their own, saved as a
        // project and left; opened again and put into the cart. Then the
        // user renames the folder of his photos.
        const QString own = ZelkTest::makeTempDir(QStringLiteral("Fotos & Ferien"));
        const QStringList originals = missingPicturesCopiedTo(own, m_pictures.mid(9, 2));
        QCOMPARE(originals.size(), 2);
        const QString project = ZelkTest::makeTempDir(QStringLiteral("projekt-umbenannt")) + QStringLiteral("/Tour.qpt");
        missingInWindowSavedBook(originals, project);
        if (QTest::currentTestFailed())
            return;
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(OrderEndToEnd::picturesInBook().size(), 2);
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(OrderEndToEnd::showCartPage());
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        // The project opened once more and left for the start page ("Nein"
        // to the cart); then the cart page again.
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(OrderEndToEnd::showCartPage());
        QVERIFY(QDir().rename(own, own + QStringLiteral(" umbenannt")));

        // The project and the cart keep copies of both: the book is ordered
        // with them and reaches the lab whole.
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();
        const QString failed = OrderEndToEnd::orderToTheEnd(180000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declarations.size(), 1);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ETApplicationController::instance()->raiseHomePage());
    }

    void aProjectWithoutItsPictureFolderNamesItsPictures()
    {
        // A book of three pictures, saved as a project, then left: copies
        // of the first three pictures in a folder of their own, so that
        // they can go with the project's picture folder.
        const QString own = ZelkTest::makeTempDir(QStringLiteral("eigene"));
        const QStringList originals = missingPicturesCopiedTo(own, m_pictures.mid(0, 3));
        QCOMPARE(originals.size(), 3);
        m_project = ZelkTest::makeTempDir(QStringLiteral("projekt")) + QStringLiteral("/Urlaub.qpt");
        missingInWindowSavedBook(originals, m_project);
        if (QTest::currentTestFailed())
            return;
        const QStringList named = missingInWindowPicturesOf(m_project);
        QCOMPARE(named.size(), 3);
        ETPhotoFunController* editor = ETPhotoFunController::instance();

        // Its picture folder is gone, and the pictures it was made from.
        const QDir folder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(m_project));
        QVERIFY(folder.exists());
        m_keptPictures = ZelkTest::makeTempDir(QStringLiteral("beiseite"));
        for (const QString& file : named)
            QVERIFY(QFile::copy(file, m_keptPictures + QLatin1Char('/') + QFileInfo(file).fileName()));
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir(own).removeRecursively());

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(m_project)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* book = editor->photoFunModel();
        QVERIFY(book);
        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(m_project).absoluteFilePath());

        // One message naming every picture where the project keeps it.
        QCOMPARE(scripted.count(), 2);
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("missing-project-opened-message"));
        QCOMPARE(told.title, QStringLiteral("Bilder fehlen"));
        QString list;
        for (const QString& file : named)
            list += QStringLiteral("<li>%1</li>").arg(file.toHtmlEscaped());
        QVERIFY2(told.text.contains(QStringLiteral("Diese Bilder fehlen:</p><ul>%1</ul>").arg(list)),
                 qPrintable(told.text));

        // The frames are there, marked, as the canvas shows them.
        const QList<ETPhotoFunImageAbstract*> marked = missingInWindowMarked(book);
        QCOMPARE(marked.size(), 3);
        QStringList standFor;
        for (ETPhotoFunImageAbstract* frame : marked) {
            QVERIFY(!frame->image());
            standFor << frame->missingPicture();
        }
        QCOMPARE(standFor, named);
        const double red = missingInWindowRedShare(marked.first());
        QVERIFY2(red > 0.08, qPrintable(QString::number(red)));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("missing-project-opened"));
    }

    void aBookWithMarkedFramesIsNotOrdered()
    {
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        const QStringList missing = book->missingPictures();
        QCOMPARE(missing.size(), 3);
        {
            // Into the cart: the editor names the missing pictures, offers
            // no order, and puts the book into the cart only when told so.
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(OrderEndToEnd::showCartPage());
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            const ZelkScriptedRequester::Request asked = scripted.requests().first();
            OrderEndToEnd::shotOfMessage(asked, QStringLiteral("missing-project-into-cart"));
            QCOMPARE(asked.title, QStringLiteral("Bilder fehlen"));
            QVERIFY2(asked.text.contains(QStringLiteral("3 Bilder des Produkts fehlen, ihre Rahmen sind rot markiert."))
                         && asked.text.contains(QStringLiteral("nicht bestellt werden"))
                         && !asked.text.contains(QStringLiteral("bestellen?")),
                     qPrintable(asked.text));
        }
        const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
        QCOMPARE(lines.size(), 1);
        const QString product = lines.first()->product()->name();

        ZelkScriptedRequester::Request told;
        const QString failed = missingInWindowRefusedStart(QStringLiteral("missing-project-order-refused"), &told);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QString list;
        for (const QString& file : missing)
            list += QStringLiteral("<li>%1</li>").arg(QStringLiteral("%1 (%2)").arg(file, product).toHtmlEscaped());
        QVERIFY2(told.text.contains(QStringLiteral("<ul>%1</ul>").arg(list)), qPrintable(told.text));
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aCalendarsDeletedPictureIsNamedAtTheRestore()
    {
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(3, 3)));
        QTRY_COMPARE(missingInWindowSavedProjects().size(), 1);
        const QStringList pictures = missingInWindowPicturesOf(missingInWindowSavedProjects().first());
        QCOMPARE(pictures.size(), 3);

        // One picture of the calendar deleted while the program is closed,
        // the cart's copy and the picture it was made from.
        endProgram();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        m_deleted = pictures.at(1);
        QString original;
        for (const QString& picture : m_pictures.mid(3, 3))
            if (QFileInfo(picture).fileName() == QFileInfo(m_deleted).fileName())
                original = picture;
        QVERIFY2(!original.isEmpty(), qPrintable(m_deleted));
        QVERIFY(QFile::remove(m_deleted));
        QVERIFY(QFile::remove(original));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::restoreSavedCartWithMessage(scripted));

        // The calendar is back, its frame standing for the picture, and the
        // restore names it.
        const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
        QCOMPARE(lines.size(), 1);
        auto* calendar = qobject_cast<ETItemPrintFun*>(lines.first()->orderableItem());
        QVERIFY(calendar && calendar->model());
        QCOMPARE(calendar->model()->missingPictures(), QStringList{m_deleted});
        // Named by its file and product: the cart's copy lies in a folder
        // of the program's own, which the user never saw.
        m_entry = QStringLiteral("%1 (%2)").arg(QFileInfo(m_deleted).fileName(), lines.first()->product()->name());
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("missing-cart-restored-message"));
        QCOMPARE(told.title, QStringLiteral("Warenkorb wiederherstellen"));
        QVERIFY2(told.text.contains(
                     QStringLiteral("Diese Bilder fehlen:</p><ul><li>%1</li></ul>").arg(m_entry.toHtmlEscaped()))
                     && !told.text.contains(QFileInfo(m_deleted).absolutePath()),
                 qPrintable(told.text));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("missing-cart-restored"));
        // The cart file still names the picture.
        QTRY_COMPARE(missingInWindowSavedProjects().size(), 1);
        QVERIFY(missingInWindowPicturesOf(missingInWindowSavedProjects().first()).contains(m_deleted));
    }

    void theCalendarIsNotSentWithAHole()
    {
        ZelkScriptedRequester::Request told;
        const QString failed = missingInWindowRefusedStart(QStringLiteral("missing-cart-order-refused"), &told);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(told.text.contains(QStringLiteral("<ul><li>%1</li></ul>").arg(m_entry.toHtmlEscaped()))
                     && told.text.contains(QStringLiteral("rot markiert"))
                     && !told.text.contains(QFileInfo(m_deleted).absolutePath()),
                 qPrintable(told.text));
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
    }

    void emptiedByTheUserItReachesTheLab()
    {
        // The calendar from the cart into the editor, its marked frame
        // emptied with the Delete key.
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#edit-")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* calendar = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(calendar);
        const QList<ETPhotoFunImageAbstract*> marked = missingInWindowMarked(calendar);
        QCOMPARE(marked.size(), 1);
        ETPhotoFunImageAbstract* frame = marked.first();
        const qsizetype frames = calendar->pageListModel()->allAreas(IMAGEAREA).size();
        const double red = missingInWindowRedShare(frame);
        QVERIFY2(red > 0.08, qPrintable(QString::number(red)));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("missing-calendar-frame-marked"));
        ETGraphicsPagesView* view = missingInWindowView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(frame->imageItem()->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : view->viewport(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QVERIFY(calendar->missingPictures().isEmpty());
        // The frame is emptied, not deleted; the automatic layout (on by
        // default) may then lay the page out afresh without it.
        const qsizetype left = calendar->pageListModel()->allAreas(IMAGEAREA).size();
        const bool laidAfresh = ETAutoLayoutAccess::instance()->isActive() && left == frames - 1;
        QVERIFY2(left == frames || laidAfresh, qPrintable(QStringLiteral("%1 of %2 frames").arg(left).arg(frames)));
        if (calendar->pageListModel()->allAreas(IMAGEAREA).contains(frame)) {
            const double emptied = missingInWindowRedShare(frame);
            QVERIFY2(emptied >= 0 && emptied < 0.02, qPrintable(QString::number(emptied)));
        }
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("missing-calendar-frame-emptied"));

        // Back into the cart, and ordered.
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();
        const QString failed = OrderEndToEnd::orderToTheEnd(180000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // The lab has the calendar with its two pictures and the empty frame.
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declarations.size(), 1);
        QStringList declared;
        OrderEndToEnd::declaredFiles(declarations.first().documentElement(), &declared);
        const QStringList projects = declared.filter(QRegularExpression(QStringLiteral("^data(_\\d+)?\\.qpt$")));
        QCOMPARE(projects.size(), 1);
        QDomDocument project;
        QVERIFY(project.setContent(ZelkTest::readFile(m_received + QStringLiteral("/order-1/") + projects.first())));
        const QDomNodeList images = project.elementsByTagName(QStringLiteral("image"));
        QStringList sent;
        for (int i = 0; i < images.size(); ++i) {
            const QString name = images.at(i).toElement().attribute(QStringLiteral("filename"));
            if (!name.isEmpty())
                sent << name;
        }
        QCOMPARE(sent.size(), 2);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
    }

    void picturesPutBackLoseTheirMarks()
    {
        // The book whose pictures are gone, opened again: its frames are
        // marked.
        QVERIFY(!m_keptPictures.isEmpty());
        if (ETApplicationController::instance()->currentModeID() != ProgramModeStartPage) {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(m_project)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
        }
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        const QList<ETPhotoFunImageAbstract*> marked = missingInWindowMarked(book);
        QCOMPARE(marked.size(), 3);
        // A frame whose picture is green: red on it is the mark.
        ETPhotoFunImageAbstract* green = nullptr;
        for (ETPhotoFunImageAbstract* frame : marked)
            if (frame->missingPicture().endsWith(QStringLiteral("urlaub_02.jpg")))
                green = frame;
        QVERIFY(green);
        const double red = missingInWindowRedShare(green);
        QVERIFY2(red > 0.08, qPrintable(QString::number(red)));

        // The user puts the pictures back into the picture folder and turns
        // to the next spread and back: as the frames are drawn again, their
        // marks go and they show their pictures.
        const QDir folder(QFileInfo(marked.first()->missingPicture()).absolutePath());
        QVERIFY(QDir().mkpath(folder.absolutePath()));
        QStringList back;
        for (const QFileInfo& kept : QDir(m_keptPictures).entryInfoList(QDir::Files, QDir::Name)) {
            back << folder.absoluteFilePath(kept.fileName());
            QVERIFY(QFile::copy(kept.absoluteFilePath(), back.last()));
        }
        QCOMPARE(back.size(), 3);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur Vorherigen Seite wechseln")));
        QTRY_VERIFY(missingInWindowMarked(book).isEmpty());
        QCOMPARE(OrderEndToEnd::picturesInBook(), QSet<QString>(back.cbegin(), back.cend()));
        const double shown = missingInWindowRedShare(green);
        QVERIFY2(shown >= 0 && shown < 0.02, qPrintable(QString::number(shown)));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("missing-project-pictures-back"));
        ZelkScriptedRequester leaving;
        AppTest::scriptLeavingEditor(leaving);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
    }
};

ZELK_TEST_MAIN(TestMissingPicturesInWindow)
#include "tst_missingpicturesinwindow.moc"
