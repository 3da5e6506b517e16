// Damaged projects met through the program's main window as a user meets
// them: a book whose frame names a picture file of no bytes is opened with
// "Datei > Öffnen" (once this killed the program), and a book is saved with
// "Datei > Speichern unter..." under a name whose picture folder is a link
// to a folder of the user's (once that save emptied the folder). A book
// whose file names a product this program does not have under its product
// type (as a book, with its page counts offered), a book whose pages were
// cut out or numbered twice, one whose picture was damaged after it was
// saved, and a write-protected book, are opened and the user is told; so is
// a name typed into the open chooser that names no file.
#include "AppTestSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "../config/PreferenceTestSupport.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageLoader.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramModeID.h"
#include "ETQualityScale.h"
#include "ETRequesterController.h"
#include "ETRoot.h"

#include <QComboBox>
#include <QDir>
#include <QDomDocument>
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

// A version 3.0 photo book of two photo frames on its first page, each
// with the size attributes given (as a hand-edited file has them).
QByteArray tstDamagedInWindowSizedBook(const QByteArray& firstSize, const QByteArray& secondSize)
{
    return "<fotobook version=\"3.0\" productname=\"BKQ6\" producttype=\"6\" totalpages=\"1\" normalpages=\"24\""
           " imagedir=\"Urlaub_qpt-Dateien\">\n <page type=\"NORMAL\" pagenr=\"1\">\n"
           "  <area areatype=\"IMAGEAREA\" left=\"100\" top=\"300\" "
           + firstSize
           + " zposition=\"3\"><image filename=\"Urlaub_qpt-Dateien/strand.jpg\" scale=\"0\"/></area>\n"
             "  <area areatype=\"IMAGEAREA\" left=\"700\" top=\"300\" "
           + secondSize
           + " zposition=\"4\"><image filename=\"Urlaub_qpt-Dateien/wald.jpg\" scale=\"0\"/></area>\n"
             " </page>\n</fotobook>\n";
}

// The photo frames a saved project file holds with a size: their pictures' names.
QStringList tstDamagedInWindowSavedFrames(const QString& project)
{
    QDomDocument saved;
    if (!saved.setContent(ZelkTest::readFile(project)))
        return {QStringLiteral("not parsed")};
    QStringList pictures;
    const QDomNodeList areas = saved.elementsByTagName(QStringLiteral("area"));
    for (int i = 0; i < areas.size(); ++i) {
        const QDomElement area = areas.at(i).toElement();
        if (area.attribute(QStringLiteral("areatype")) != QLatin1String("IMAGEAREA")
            || area.attribute(QStringLiteral("width")).toInt() <= 0
            || area.attribute(QStringLiteral("height")).toInt() <= 0)
            continue;
        pictures << QFileInfo(area.firstChildElement().attribute(QStringLiteral("filename"))).fileName();
    }
    pictures.sort();
    return pictures;
}

// A version 3.0 photo book of the page elements given (two covers, then
// normal pages) with the page counts given in its header: a photo on the
// first normal page and one on the last page element.
QByteArray tstDamagedInWindowPagedBook(const QByteArray& counts, int elements)
{
    QByteArray pages = " <page type=\"HARDCOVERBACK\" pagenr=\"0\"/>\n <page type=\"CLAMPCOVERFRONT\" pagenr=\"0\"/>\n";
    for (int i = 2; i < elements; ++i) {
        pages += " <page type=\"NORMAL\" pagenr=\"" + QByteArray::number(i - 1) + "\">";
        if (i == 2 || i == elements - 1)
            pages += "\n  <area areatype=\"IMAGEAREA\" left=\"100\" top=\"300\" width=\"500\" height=\"400\" "
                     "zposition=\"3\"><image filename=\"Urlaub_qpt-Dateien/"
                     + QByteArray(i == 2 ? "strand.jpg" : "wald.jpg") + "\" scale=\"0\"/></area>\n ";
        pages += "</page>\n";
    }
    return "<fotobook version=\"3.0\" productname=\"BKQ6\" producttype=\"6\" " + counts
           + " imagedir=\"Urlaub_qpt-Dateien\">\n" + pages + "</fotobook>\n";
}

// A version 3.0 photo book of 24 pages (26 page elements named) whose
// normal pages carry the numbers given, in file order (a hand-edited file
// may lack some or number one twice); the page element numbered 4 holds a
// photo.
QByteArray tstDamagedInWindowNumberedBook(const QList<int>& numbers)
{
    QByteArray pages = " <page type=\"HARDCOVERBACK\" pagenr=\"0\"/>\n <page type=\"CLAMPCOVERFRONT\" pagenr=\"0\"/>\n";
    for (int number : numbers) {
        pages += " <page type=\"NORMAL\" pagenr=\"" + QByteArray::number(number) + "\">";
        if (number == 4)
            pages += "\n  <area areatype=\"IMAGEAREA\" left=\"100\" "
                     "top=\"300\" width=\"500\" height=\"400\" zposition=\"3\"><image "
                     "filename=\"Urlaub_qpt-Dateien/strand.jpg\" scale=\"0\"/></area>\n ";
        pages += "</page>\n";
    }
    return "<fotobook version=\"3.0\" productname=\"BKQ6\" producttype=\"6\" totalpages=\"26\" "
           "normalpages=\"24\" imagedir=\"Urlaub_qpt-Dateien\">\n"
           + pages + "</fotobook>\n";
}

// The pictures of a project file's photo frames, sorted.
QStringList tstDamagedInWindowNamedPictures(const QString& project)
{
    QDomDocument saved;
    if (!saved.setContent(ZelkTest::readFile(project)))
        return {QStringLiteral("not parsed")};
    QStringList pictures;
    const QDomNodeList images = saved.elementsByTagName(QStringLiteral("image"));
    for (int i = 0; i < images.size(); ++i)
        pictures << QFileInfo(images.at(i).toElement().attribute(QStringLiteral("filename"))).fileName();
    pictures.sort();
    return pictures;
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

    // A hand-edited book whose frames have a damaged size: every frame comes
    // with its picture in a size that keeps it within its page, the user is
    // told, and "Speichern unter" writes them.
    void framesOfDamagedSizeKeepTheirPicturesAndSaySo_data()
    {
        QTest::addColumn<QByteArray>("firstSize");
        QTest::addColumn<QByteArray>("secondSize");
        QTest::newRow("one width 0") << QByteArray("width=\"0\" height=\"400\"")
                                     << QByteArray("width=\"500\" height=\"400\"");
        QTest::newRow("every width 0") << QByteArray("width=\"0\" height=\"400\"")
                                       << QByteArray("width=\"0\" height=\"400\"");
        QTest::newRow("height 0 and negative width") << QByteArray("width=\"500\" height=\"0\"")
                                                     << QByteArray("width=\"-500\" height=\"400\"");
        QTest::newRow("not a number and missing") << QByteArray("width=\"nan\" height=\"400\"")
                                                  << QByteArray("height=\"400\"");
        QTest::newRow("beyond 100 m") << QByteArray("width=\"500\" height=\"99999999\"")
                                      << QByteArray("width=\"500\" height=\"400\"");
        // A square of the page's height would reach past the page.
        QTest::newRow("negative width of a page-high frame") << QByteArray("width=\"-500\" height=\"2130\"")
                                                             << QByteArray("width=\"500\" height=\"400\"");
        QTest::newRow("width 0 of a tall frame further right") << QByteArray("width=\"500\" height=\"400\"")
                                                               << QByteArray("width=\"0\" height=\"1800\"");
    }
    void framesOfDamagedSizeKeepTheirPicturesAndSaySo()
    {
        QFETCH(QByteArray, firstSize);
        QFETCH(QByteArray, secondSize);
        leaveEditorWithoutCart();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("groesse"));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(tstDamagedInWindowPhoto(pictures + QStringLiteral("/strand.jpg"), QColor(40, 120, 200)));
        QVERIFY(tstDamagedInWindowPhoto(pictures + QStringLiteral("/wald.jpg"), QColor(30, 140, 60)));
        const QString project = folder + QStringLiteral("/Urlaub.qpt");
        QVERIFY(ZelkTest::writeFile(project, tstDamagedInWindowSizedBook(firstSize, secondSize)));

        {
            ZelkScriptedRequester scripted;
            QVERIFY(openThroughMenu(scripted, project));
            // The chooser, then what was damaged.
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fehler beim Laden"));
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Rahmen mit beschädigter Größe")),
                     qPrintable(scripted.lastRequest().text));
        }
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        const QList<ETPhotoFunArea*> frames = tstDamagedInWindowFrames(book);
        QStringList shown;
        for (ETPhotoFunArea* frame : frames) {
            QVERIFY(!frame->rect().isEmpty());
            QVERIFY(frame->rect().height() <= frame->page()->fullSize().height());
            // Within its page, bleed included: nothing reaches across the fold.
            const ETPhotoFunPage* measuredOn = frame->position().page();
            QVERIFY(measuredOn);
            const ETPhotoFunMargins bleed = measuredOn->bleedMargins();
            const QRect page(QPoint(-bleed.left, -bleed.top), measuredOn->fullSize());
            const QRect placed = frame->position().rect();
            QVERIFY2(page.contains(placed),
                     qPrintable(QStringLiteral("%1,%2 %3 x %4 on a page of %5,%6 %7 x %8")
                                    .arg(placed.x())
                                    .arg(placed.y())
                                    .arg(placed.width())
                                    .arg(placed.height())
                                    .arg(page.x())
                                    .arg(page.y())
                                    .arg(page.width())
                                    .arg(page.height())));
            shown << (frame->image() ? frame->image()->fileInfo().fileName() : QStringLiteral("leer"));
        }
        shown.sort();
        const QStringList both({QStringLiteral("strand.jpg"), QStringLiteral("wald.jpg")});
        QCOMPARE(shown, both);
        if (QTest::currentDataTag() == QLatin1String("every width 0"))
            QVERIFY(ZelkTest::shot(m_window, QStringLiteral("frames-of-damaged-size-opened")));

        const QString saved = ZelkTest::makeTempDir(QStringLiteral("groesse-neu")) + QStringLiteral("/Neu.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(saved);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(tstDamagedInWindowSavedFrames(saved), both);
    }

    // A book whose header page counts were edited by hand: a count that is
    // no count is read from the file's own pages, and the user is told;
    // counts that leave pages with photos unread say so, and Ctrl+S then
    // does not write the book without them over the file; a page count of
    // normal pages that is no count refuses the file.
    void headerPageCountsNeverEmptyTheBookUnsaid_data()
    {
        QTest::addColumn<QByteArray>("counts");
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("totalpages -3") << QByteArray("totalpages=\"-3\" normalpages=\"24\"") << 26 << "whole";
        QTest::newRow("totalpages 0") << QByteArray("totalpages=\"0\" normalpages=\"24\"") << 26 << "whole";
        QTest::newRow("totalpages huge") << QByteArray("totalpages=\"99999999999\" normalpages=\"24\"") << 26
                                         << "whole";
        QTest::newRow("totalpages no number") << QByteArray("totalpages=\"sechsundzwanzig\" normalpages=\"24\"")
                                              << 26 << "whole";
        QTest::newRow("totalpages too small") << QByteArray("totalpages=\"10\" normalpages=\"24\"") << 26
                                              << "left out";
        QTest::newRow("totalpages missing, more pages")
            << QByteArray("normalpages=\"24\"") << 40 << "left out";
        QTest::newRow("more pages than the book") << QByteArray("totalpages=\"40\" normalpages=\"24\"") << 40
                                                  << "left out";
        QTest::newRow("normalpages -3") << QByteArray("totalpages=\"26\" normalpages=\"-3\"") << 26 << "refused";
        QTest::newRow("normalpages no number") << QByteArray("totalpages=\"26\" normalpages=\"x\"") << 26
                                               << "refused";
    }
    void headerPageCountsNeverEmptyTheBookUnsaid()
    {
        QFETCH(QByteArray, counts);
        QFETCH(int, elements);
        QFETCH(QString, outcome);
        leaveEditorWithoutCart();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("kopf"));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(tstDamagedInWindowPhoto(pictures + QStringLiteral("/strand.jpg"), QColor(40, 120, 200)));
        QVERIFY(tstDamagedInWindowPhoto(pictures + QStringLiteral("/wald.jpg"), QColor(30, 140, 60)));
        const QString project = folder + QStringLiteral("/Urlaub.qpt");
        const QByteArray content = tstDamagedInWindowPagedBook(counts, elements);
        QVERIFY(ZelkTest::writeFile(project, content));
        const QStringList both({QStringLiteral("strand.jpg"), QStringLiteral("wald.jpg")});

        ZelkScriptedRequester scripted;
        const bool opened = openThroughMenu(scripted, project);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The chooser, then what the user is told.
        QCOMPARE(scripted.count(), 2);
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        if (outcome == QLatin1String("refused")) {
            QVERIFY(!opened);
            QCOMPARE(told.title, QStringLiteral("Fehler beim Öffnen"));
            QVERIFY2(told.text.contains(QStringLiteral("beschädigt")), qPrintable(told.text));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
            QCOMPARE(ZelkTest::readFile(project), content);
            return;
        }
        QVERIFY(opened);
        QCOMPARE(told.title, QStringLiteral("Fehler beim Laden"));
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        QStringList shown;
        for (ETPhotoFunArea* frame : tstDamagedInWindowFrames(book))
            shown << (frame->image() ? frame->image()->fileInfo().fileName() : QStringLiteral("leer"));
        shown.sort();

        QList<ZelkScriptedRequester::Request> saving;
        {
            ZelkScriptedRequester ctrlS;
            ctrlS << ZelkScriptedRequester::Answer::button(QMessageBox::Ok) << ZelkScriptedRequester::Answer::cancel();
            m_window->activateWindow();
            (void)QTest::qWaitForWindowActive(m_window, 2000);
            QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::processEvents();
            saving = ctrlS.requests();
        }
        if (outcome == QLatin1String("whole")) {
            // Every page of the file, and the header value named.
            QCOMPARE(shown, both);
            QVERIFY2(told.text.contains(QStringLiteral("ungültig")), qPrintable(told.text));
            QVERIFY(told.text.contains(QString::fromLatin1(counts.mid(12, counts.indexOf('"', 12) - 12))));
            // Saved in place, with every photo.
            QCOMPARE(saving.size(), 0);
            QCOMPARE(tstDamagedInWindowNamedPictures(project), both);
            return;
        }
        // The first photo read, the last one's page not: the user is told, and
        // Ctrl+S offers another name instead of writing over the file.
        QCOMPARE(shown, QStringList({QStringLiteral("strand.jpg")}));
        QVERIFY2(told.text.contains(QStringLiteral("nicht geladen")), qPrintable(told.text));
        if (QTest::currentDataTag() == QLatin1String("totalpages too small"))
            QVERIFY(ZelkTest::shot(m_window, QStringLiteral("header-page-count-left-out-opened")));
        QCOMPARE(saving.size(), 2);
        QCOMPARE(saving.first().title, QStringLiteral("Projekt unvollständig geladen"));
        QVERIFY2(saving.first().text.contains(QDir::toNativeSeparators(QFileInfo(project).absoluteFilePath())),
                 qPrintable(saving.first().text));
        QCOMPARE(saving.last().kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(ZelkTest::readFile(project), content);

        // Saved under another name, the book is that file's: Ctrl+S writes it
        // in place from then on.
        const QString other = ZelkTest::makeTempDir(QStringLiteral("kopf-neu")) + QStringLiteral("/Neu.qpt");
        {
            ZelkScriptedRequester saveAs;
            saveAs << ZelkScriptedRequester::Answer::file(other);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(saveAs.errors().isEmpty(), qPrintable(saveAs.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(other).absoluteFilePath());
        {
            ZelkScriptedRequester ctrlS;
            QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::processEvents();
            QCOMPARE(ctrlS.count(), 0);
        }
        QCOMPARE(tstDamagedInWindowNamedPictures(other), QStringList({QStringLiteral("strand.jpg")}));
        QCOMPARE(ZelkTest::readFile(project), content);
    }

    // A picture in the project's picture folder damaged after the book was
    // saved (cut short or overwritten on the disk): opening the book names
    // it, as dropping such a file does, and its frame and the pages show
    // what the file holds now, also when this run showed it whole before.
    void pictureDamagedSinceSavingIsToldOnOpening_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("openedWholeBefore");
        QTest::newRow("cut short, opened whole before") << "cut" << true;
        QTest::newRow("overwritten, opened whole before") << "overwritten" << true;
        QTest::newRow("cut short") << "cut" << false;
    }
    void pictureDamagedSinceSavingIsToldOnOpening()
    {
        QFETCH(QString, damage);
        QFETCH(bool, openedWholeBefore);
        leaveEditorWithoutCart();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("bildkaputt"));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QImage photo(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(40 + x % 60, 120 + y % 80, 200));
        const QByteArray whole = ZelkPhotoGenerator::jpeg(photo);
        const QString picture = pictures + QStringLiteral("/herbst.jpg");
        QVERIFY(ZelkTest::writeFile(picture, whole));
        const QString project = folder + QStringLiteral("/Urlaub.qpt");
        QVERIFY(ZelkTest::writeFile(project, tstDamagedInWindowBook({QStringLiteral("herbst.jpg")})));

        QImage wholeThumbnail;
        if (openedWholeBefore) {
            ZelkScriptedRequester scripted;
            QVERIFY(openThroughMenu(scripted, project));
            QCOMPARE(scripted.count(), 1);
            const QList<ETPhotoFunArea*> frames = tstDamagedInWindowFrames(tstDamagedInWindowDocument());
            QCOMPARE(frames.size(), 1);
            QVERIFY(frames.first()->image());
            wholeThumbnail = frames.first()->image()->thumbnail(LOAD_NOW);
            QVERIFY(!wholeThumbnail.isNull());
            QVERIFY(!frames.first()->image()->isDamaged());
            leaveEditorWithoutCart();
        }
        const QByteArray damaged = damage == QLatin1String("cut") ? whole.left(whole.size() / 3)
                                                                   : ZelkPhotoGenerator::corruptedInTheMiddle(whole);
        QVERIFY(!damaged.isEmpty());
        QVERIFY(ZelkTest::writeFile(picture, damaged));

        ZelkScriptedRequester scripted;
        QVERIFY(openThroughMenu(scripted, project));
        // The chooser, then the warning that names the damaged picture.
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QVERIFY2(scripted.lastRequest().text.contains(
                     QStringLiteral("herbst.jpg konnte nicht vollständig gelesen werden")),
                 qPrintable(scripted.lastRequest().text));
        const QList<ETPhotoFunArea*> frames = tstDamagedInWindowFrames(tstDamagedInWindowDocument());
        QCOMPARE(frames.size(), 1);
        ETImage* shown = frames.first()->image();
        QVERIFY(shown);
        // The frame is marked, and the pages are drawn from the file as it is.
        QVERIFY(shown->isDamagedWithoutWaiting());
        QCOMPARE(frames.first()->qualityLevel(), int(ETQualityBad));
        if (openedWholeBefore) {
            const QImage now = shown->thumbnail(LOAD_NOW);
            QVERIFY(!now.isNull());
            QVERIFY(now != wholeThumbnail);
        }
        QCOMPARE(ZelkTest::readFile(picture), damaged);
    }

    // A book whose file lost a page, or numbers a page twice, opens with its
    // pages in file order, so every later page changes sides: the user is
    // told that the file is damaged before working on. A sound file opens
    // without a word.
    void pageNumbersOutOfStepAreToldOnOpening_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("told");
        QList<int> sound;
        for (int number = 1; number <= 24; ++number)
            sound << number;
        QList<int> cut = sound;
        cut.removeAt(2);
        QList<int> cutAndDoubled = cut;
        cutAndDoubled[0] = 5;
        QList<int> lastCut = sound;
        lastCut.removeLast();
        QList<int> swapped = sound;
        swapped.swapItemsAt(2, 3);
        QTest::newRow("sound") << sound << QStringList();
        QTest::newRow("page 3 cut out") << cut << QStringList({QStringLiteral("Seite 3 fehlt")});
        QTest::newRow("page 3 cut out, page 1 numbered 5")
            << cutAndDoubled
            << QStringList({QStringLiteral("die Seiten 1, 3 fehlen"),
                            QStringLiteral("die Seitennummer 5 kommt mehrfach vor")});
        QTest::newRow("last page cut out") << lastCut << QStringList({QStringLiteral("25 statt 26 Seiten")});
        QTest::newRow("pages 3 and 4 swapped") << swapped << QStringList({QStringLiteral("Reihenfolge")});
    }
    void pageNumbersOutOfStepAreToldOnOpening()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, told);
        leaveEditorWithoutCart();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("seitenweg"));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(tstDamagedInWindowPhoto(pictures + QStringLiteral("/strand.jpg"), QColor(40, 120, 200)));
        const QString project = folder + QStringLiteral("/Urlaub.qpt");
        const QByteArray content = tstDamagedInWindowNumberedBook(numbers);
        QVERIFY(ZelkTest::writeFile(project, content));

        ZelkScriptedRequester scripted;
        QVERIFY(openThroughMenu(scripted, project));
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        QCOMPARE(book->numberOfPages(false, false), 24);
        QCOMPARE(tstDamagedInWindowFrames(book).size(), 1);
        if (told.isEmpty()) {
            // Only the chooser was shown.
            QCOMPARE(scripted.count(), 1);
            return;
        }
        QCOMPARE(scripted.count(), 2);
        const ZelkScriptedRequester::Request warning = scripted.lastRequest();
        QCOMPARE(warning.title, QStringLiteral("Fehler beim Laden"));
        QVERIFY2(warning.text.contains(QStringLiteral("Die Projektdatei ist beschädigt")), qPrintable(warning.text));
        for (const QString& fault : told)
            QVERIFY2(warning.text.contains(fault), qPrintable(warning.text));
        if (QTest::currentDataTag() == QLatin1String("page 3 cut out, page 1 numbered 5"))
            QVERIFY(ZelkTest::shot(m_window, QStringLiteral("page-numbers-out-of-step-opened")));
        // Opening changed nothing in the file.
        QCOMPARE(ZelkTest::readFile(project), content);
    }

    // "Speichern unter" into a folder on a drive mounted read-only: the box
    // says why (no rights could help), as a warning, and offers the
    // chooser again.
    void savingOntoAReadOnlyDriveSaysWhy()
    {
        leaveEditorWithoutCart();
        const QString project = ZelkTest::makeTempDir(QStringLiteral("lesbar")) + QStringLiteral("/Buch.qpt");
        QVERIFY(ZelkTest::writeFile(project, tstDamagedInWindowProductBook(QStringLiteral("BKQ6"), 6)));
        {
            ZelkScriptedRequester scripted;
            QVERIFY(openThroughMenu(scripted, project));
        }
        // The drive's folder reads writable by every right, as on the mount met.
        const QString drive = ZelkTest::makeTempDir(QStringLiteral("cdrom"));
        ETRequesterController::setWriteTest([drive](const QFileInfo& file) { return file.absolutePath() != drive; });
        ETRequesterController::setReadOnlyMountTest([drive](const QString& folder) { return folder == drive; });
        const auto restore = qScopeGuard([] {
            ETRequesterController::setWriteTest({});
            ETRequesterController::setReadOnlyMountTest({});
        });

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(drive + QStringLiteral("/Buch.qpt"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok) << ZelkScriptedRequester::Answer::cancel();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 3);
        const ZelkScriptedRequester::Request box = scripted.requests().at(1);
        QCOMPARE(box.title, QStringLiteral("Fehler beim Speichern der Datei"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(QStringLiteral("schreibgeschützt eingebunden")), qPrintable(box.text));
        QVERIFY2(box.text.contains(drive), qPrintable(box.text));
        QVERIFY2(!box.text.contains(QStringLiteral("schreibberechtigt")), qPrintable(box.text));
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::SaveFile);
        QVERIFY(!QFile::exists(drive + QStringLiteral("/Buch.qpt")));
        QCOMPARE(tstDamagedInWindowDocument()->fileInfo().absoluteFilePath(), QFileInfo(project).absoluteFilePath());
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

    // A book whose product this program does not know opens as the book of
    // its type id, with that book's page counts in the "Seiten:" box and its
    // own count chosen (it opened as a gift, whose box stays empty).
    void bookOfAnUnknownProductOffersItsPageCounts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("code of no product") << "BKQ99";
        QTest::newRow("name of no product") << "Fotobuch XL";
        QTest::newRow("code of the type") << "BKQ6";
    }
    void bookOfAnUnknownProductOffersItsPageCounts()
    {
        QFETCH(QString, code);
        leaveEditorWithoutCart();
        const QString project = ZelkTest::makeTempDir(QStringLiteral("seiten")) + QStringLiteral("/Fremd.qpt");
        QVERIFY(ZelkTest::writeFile(project, tstDamagedInWindowProductBook(code, 6)));

        ZelkScriptedRequester scripted;
        QVERIFY(openThroughMenu(scripted, project));
        ETPhotoFunModel* book = tstDamagedInWindowDocument();
        QVERIFY(book);
        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(project).absoluteFilePath());
        QCOMPARE(book->productType().name(), QStringLiteral("BKQ6"));
        auto* pages = m_window->findChild<QComboBox*>(QStringLiteral("pages"));
        QVERIFY(pages);
        QVERIFY(pages->isVisibleTo(m_window));
        QVERIFY2(pages->count() > 1, qPrintable(QString::number(pages->count())));
        QCOMPARE(pages->currentText(), QStringLiteral("%1 Seiten").arg(book->numberOfPages(false, false)));
        QCOMPARE(pages->findText(QStringLiteral("%1 Seiten").arg(book->minNumberOfPages())), 0);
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
