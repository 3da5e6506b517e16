// A whole, valid picture of more pixels than the program decodes (a PNG of
// 30000 x 20000, beyond the image reader's limit the program sets at its
// start; a PNG, unlike a JPEG, is decoded whole even for its icon), in
// a folder shown in the picture panel beside the editor: the line under
// the list names it as too large, not as damaged (it was called damaged),
// and a damaged file beside it is still named as damaged. A saved book
// whose picture is too large, opened again, says so, and its frame too;
// the picture made smaller in its place fills the frame again.
// The book, the calendar and the prints assistant leave out a picture too
// large and pictures whose folder was renamed after they were chosen, and
// say so. A
// too large picture lying as a background (as the assistant put one once)
// is marked, goes with the background panel's delete button, and the cart
// names it as too large, not as unreadable.
#include "AppTestSupport.h"
#include "BookAssistantSupport.h"
#include "CartOrdersSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "../config/PreferenceTestSupport.h"
#include "ETActionRegistry.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETGraphicsItemImage.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPageListModel.h"
#include "ETUndoManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <zlib.h>

namespace {

// The limit the program's start sets for the image reader, in megabytes.
constexpr int TooLargeProgramLimit = 1024;

// A PNG chunk: length, type, data and the check sum of type and data.
void tooLargeChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    const quint32 length = quint32(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((length >> shift) & 0xFF));
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    const quint32 sum = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((sum >> shift) & 0xFF));
}

// A black RGB PNG of the size, its rows compressed one by one: a valid
// picture of any size in a few megabytes, made without the pixels in memory.
QByteArray tooLargeBlackPng(int width, int height)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    for (const int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5);
    tooLargeChunk(png, "IHDR", header);

    // Each row: filter type 0 and three zero bytes a pixel.
    const QByteArray row(1 + qsizetype(width) * 3, char(0));
    QByteArray compressed;
    z_stream stream {};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        return QByteArray();
    QByteArray buffer(1 << 16, char(0));
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    tooLargeChunk(png, "IDAT", compressed);
    tooLargeChunk(png, "IEND", QByteArray());
    return png;
}

// The photo frames of the document: those showing a picture, or those
// standing for one they do not show.
QList<ETPhotoFunImageAbstract*> tooLargeFrames(ETPhotoFunModel* model, bool showing)
{
    QList<ETPhotoFunImageAbstract*> frames;
    if (!model)
        return frames;
    for (ETPhotoFunArea* area : model->pageListModel()->allAreas(IMAGEAREA)) {
        auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(area);
        if (frame && (showing ? frame->image() != nullptr : !frame->missingPicture().isEmpty()))
            frames << frame;
    }
    return frames;
}

// A photo of 2600 x 2000 pixels: more than the four megapixels the tests
// of the assistants and backgrounds let the program decode.
QString tooLargeJpeg(const QString& folder)
{
    const QString file = folder + QStringLiteral("/riesig.jpg");
    if (!QFileInfo::exists(file)
        && !ZelkTest::writeFile(file, ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::solid(QSize(2600, 2000),
                                                                                          Qt::darkGreen),
                                                               QDateTime(QDate(2014, 5, 1), QTime(10, 0)))))
        return QString();
    return file;
}

// The file names of every picture the document's frames and backgrounds
// show or stand for.
QStringList tooLargeNamedInDocument(ETPhotoFunModel* model)
{
    QStringList names;
    if (!model)
        return names;
    for (ETPhotoFunArea* area : model->pageListModel()->allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(area);
        if (frame && frame->image())
            names << frame->image()->fileInfo().fileName();
        else if (frame && !frame->missingPicture().isEmpty())
            names << QFileInfo(frame->missingPicture()).fileName();
    }
    return names;
}

// The file names of the prints mode's lines.
QStringList tooLargePrinted()
{
    QStringList names;
    auto* grid = ETRoot::mainWindow()->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
    auto* lines = grid ? qobject_cast<ETOrderListModel*>(grid->model()) : nullptr;
    for (int row = 0; lines && row < lines->rowCount(); ++row) {
        ETOrderItem* line = lines->orderItem(lines->index(row, 0));
        if (auto* picture = line ? qobject_cast<ETImage*>(line->orderableItem()) : nullptr)
            names << picture->fileInfo().fileName();
    }
    return names;
}

QStringList tooLargeShown(ETImageListModel* model)
{
    QStringList names;
    for (ETImage* image : model->images())
        names << image->fileInfo().fileName();
    return names;
}

} // namespace

class TestPictureTooLarge : public QObject
{
    Q_OBJECT

    QString m_home;
    int m_limit = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        m_limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(TooLargeProgramLimit);
        m_home = ZelkTest::makeTempDir(QStringLiteral("bilder"));
        QVERIFY(!m_home.isEmpty());
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startBookAtFirstSpread());
        QTRY_VERIFY(ETLeftSideController::instance()->dirView()->isVisible());
    }

    void cleanupTestCase() { QImageReader::setAllocationLimit(m_limit); }

    void aPictureTooLargeIsNamedSoUnderTheList()
    {
        const QString folder = m_home + QStringLiteral("/riesig");
        QVERIFY(QDir().mkpath(folder));
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkBlue);
        QVERIFY(photo.save(folder + QStringLiteral("/a.jpg"), "JPEG"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/gross.png"), tooLargeBlackPng(30000, 20000)));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/kaputt.jpg"), QByteArray("kein Bild", 9)));
        // The picture is whole: its header reads.
        QImageReader header(folder + QStringLiteral("/gross.png"));
        QCOMPARE(header.size(), QSize(30000, 20000));

        ETDirView* folders = ETLeftSideController::instance()->dirView();
        QTRY_VERIFY(folders->model()->index(folder).isValid());
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(folder)));
        ETImageListModel* model = ETLeftSideController::instance()->panelView()->imageListModel();
        QVERIFY(model);
        auto* leftOut = ETRoot::mainWindow()->findChild<QLabel*>(QStringLiteral("picture list left out"));
        QVERIFY(leftOut);
        QTRY_VERIFY2_WITH_TIMEOUT(leftOut->text().contains(QStringLiteral("gross.png"))
                                      && leftOut->text().contains(QStringLiteral("kaputt.jpg")),
                                  qPrintable(leftOut->text() + QLatin1Char('|') + tooLargeShown(model).join(',')),
                                  30000);
        QVERIFY(leftOut->isVisible());
        const QStringList lines = leftOut->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Nicht angezeigt, weil sie zu groß sind (mehr als 268 Megapixel): "
                                             "gross.png"));
        QCOMPARE(lines.at(1), QStringLiteral("Nicht angezeigt, weil sie beschädigt sind oder nicht gelesen werden "
                                             "können: kaputt.jpg"));
        QCOMPARE(tooLargeShown(model), QStringList({QStringLiteral("a.jpg")}));
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-list-too-large")));
    }

    // A saved book whose picture became one too large (its file replaced
    // meanwhile): opened again, the book says the picture is too large, in
    // one message, and its frame says so too, not that it is missing.
    void aReopenedBookNamesItsPictureTooLarge()
    {
        QString project;
        QString large;
        saveBookWhosePictureBecomesTooLarge(QStringLiteral("projekt-riesig"), &project, &large);
        if (QTest::currentTestFailed())
            return;
        ETPhotoFunController* editor = ETPhotoFunController::instance();

        ZelkScriptedRequester scripted;
        QVERIFY(reopenSavedBook(scripted, project));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Die Datei riesig.png ist zu groß (mehr als 268 Megapixel) und kann nicht angezeigt "
                                "werden. Ihr Rahmen bleibt leer und ist rot markiert."));
        // The frame stays, marked as standing for the too large picture.
        const QList<ETPhotoFunImageAbstract*> marked = tooLargeFrames(editor->photoFunModel(), false);
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.first()->missingPicture(), large);
        editor->gotoPage(marked.first()->page());
        QTRY_VERIFY(marked.first()->imageItem());
        QTRY_VERIFY2(marked.first()->imageItem()->toolTip().startsWith(
                         QStringLiteral("Bild zu groß (mehr als 268 Megapixel): ")),
                     qPrintable(marked.first()->imageItem()->toolTip()));
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("reopened-book-picture-too-large")));
        {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        }
    }

    // The picture of a reopened book's frame marked too large is made
    // smaller in its place, under its name: as the frame is drawn again,
    // it shows the smaller picture and its mark goes.
    void aPictureMadeSmallerInItsPlaceFillsItsFrame()
    {
        QVERIFY(AppTest::startBookAtFirstSpread());
        QString project;
        QString large;
        saveBookWhosePictureBecomesTooLarge(QStringLiteral("projekt-verkleinert"), &project, &large);
        if (QTest::currentTestFailed())
            return;
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        {
            ZelkScriptedRequester scripted;
            QVERIFY(reopenSavedBook(scripted, project));
        }
        const QList<ETPhotoFunImageAbstract*> marked = tooLargeFrames(editor->photoFunModel(), false);
        QCOMPARE(marked.size(), 1);
        ETPhotoFunImageAbstract* frame = marked.first();
        editor->gotoPage(frame->page());
        QTRY_VERIFY(frame->imageItem());
        QTRY_VERIFY(frame->imageItem()->toolTip().startsWith(QStringLiteral("Bild zu groß")));

        // Made smaller under the same name; the user turns to the next
        // spread and back.
        QImage smaller(320, 240, QImage::Format_RGB32);
        smaller.fill(Qt::darkGreen);
        QVERIFY(smaller.save(large, "PNG"));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur Vorherigen Seite wechseln")));
        QTRY_VERIFY2_WITH_TIMEOUT(frame->image() != nullptr, qPrintable(frame->imageItem()->toolTip()), 10000);
        QVERIFY(frame->missingPicture().isEmpty());
        QCOMPARE(frame->image()->absoluteFilePath(), large);
        QCOMPARE(frame->image()->size(), QSize(320, 240));
        QVERIFY(tooLargeFrames(editor->photoFunModel(), false).isEmpty());
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-made-smaller-in-its-place")));
        {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        }
    }

private:
    // The saved book opened through "Datei > Öffnen", the message about its
    // picture confirmed ("OK"); true when nothing else was asked. The
    // caller keeps the requester to read what was told.
    static bool reopenSavedBook(ZelkScriptedRequester& scripted, const QString& project)
    {
        scripted << ZelkScriptedRequester::Answer::file(project)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        if (!AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")))
            return false;
        if (!scripted.errors().isEmpty()) {
            qWarning().noquote() << "reopenSavedBook:" << scripted.errors().join(QLatin1Char('\n'));
            return false;
        }
        return true;
    }

    // A book with one picture on its first normal page saved under the
    // folder, the editor left; then the project names a picture of 600
    // megapixels in its picture folder instead (path in *large).
    void saveBookWhosePictureBecomesTooLarge(const QString& folderName, QString* project, QString* large)
    {
        const QString folder = m_home + QLatin1Char('/') + folderName;
        QVERIFY(QDir().mkpath(folder));
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkBlue);
        QVERIFY(photo.save(folder + QStringLiteral("/blau.png"), "PNG"));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        ETPhotoFunPage* page = AppTest::firstNormalPageShown();
        QVERIFY(page);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        QVERIFY(AppTest::dropPictureOnMiddle(view, page, folder + QStringLiteral("/blau.png")));
        QTRY_COMPARE(tooLargeFrames(editor->photoFunModel(), true).size(), 1);
        *project = folder + QStringLiteral("/Riesig.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(*project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);

        // The project's picture is now a whole picture of 600 megapixels.
        QString text = QString::fromUtf8(ZelkTest::readFile(*project));
        QVERIFY(text.contains(QStringLiteral("blau.png")));
        text.replace(QStringLiteral("blau.png"), QStringLiteral("riesig.png"));
        QVERIFY(ZelkTest::writeFile(*project, text.toUtf8()));
        const QDir pictures(folder + QStringLiteral("/Riesig_qpt-Dateien"));
        QVERIFY(pictures.exists());
        *large = pictures.absoluteFilePath(QStringLiteral("riesig.png"));
        QVERIFY(ZelkTest::writeFile(*large, tooLargeBlackPng(30000, 20000)));
    }

private slots:
    // The assistant's pool gets ordinary photos, one photo of more pixels
    // than the program decodes and three photos whose folder is renamed
    // while the dialog is open: the product is made of the ordinary photos
    // alone, and one notice names the others.
    void theAssistantsLeaveOutPicturesTheyCannotUse_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("create");
        QTest::newRow("Fotobuch") << QStringLiteral("BKQ6") << 4 << QStringLiteral("Fotobuch erstellen");
        QTest::newRow("Kalender") << QStringLiteral("YRQ8") << 14 << QStringLiteral("Kalender erstellen");
        // The prints mode's picture-selection assistant, from the menu.
        QTest::newRow("Abzüge") << QStringLiteral("foto") << -1 << QStringLiteral("Auswahl starten");
    }
    void theAssistantsLeaveOutPicturesTheyCannotUse()
    {
        QFETCH(QString, code);
        QFETCH(int, entry);
        QFETCH(QString, create);
        // Four megapixels at most: a photo of five is too large.
        QImageReader::setAllocationLimit(16);
        const auto restoreLimit = qScopeGuard([] { QImageReader::setAllocationLimit(TooLargeProgramLimit); });
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);

        const QString folder = m_home + QStringLiteral("/assistent-") + code;
        const QString going = m_home + QStringLiteral("/reise-") + code;
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(going));
        const QDateTime start(QDate(2014, 5, 1), QTime(9, 0));
        QStringList files;
        for (int k = 0; k < 6; ++k) {
            files << folder + QStringLiteral("/foto_%1.jpg").arg(k);
            QVERIFY(ZelkTest::writeFile(files.last(),
                                        ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::colourfulLandscape(QSize(800, 600)),
                                                                 start.addSecs(600 * k))));
        }
        files << tooLargeJpeg(folder);
        QVERIFY(ETImageLoader::isTooLarge(files.last()));
        for (int k = 0; k < 3; ++k) {
            files << going + QStringLiteral("/weg_%1.jpg").arg(k);
            QVERIFY(ZelkTest::writeFile(files.last(),
                                        ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::colourfulLandscape(QSize(800, 600)),
                                                                 start.addSecs(7200 + 600 * k))));
        }

        const bool prints = entry < 0;
        const auto emptyCart = qScopeGuard([] { ETOrderGroup::instance()->removeAll(); });
        if (prints) {
            if (ETApplicationController::instance()->currentModeID() != ProgramModeStartPage) {
                ZelkScriptedRequester leaving;
                AppTest::scriptLeavingEditor(leaving);
                QVERIFY(ETApplicationController::instance()->raiseHomePage());
            }
            QVERIFY(AppTest::enterPrintsFromStartPage(code));
        } else {
            QVERIFY(AppTest::startProductFromEditor(code));
        }
        int pooled = 0;
        bool renamed = false;
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* pool = dialog->findChild<ETImageListView*>(QStringLiteral("pool"));
            if (!pool || !pool->model() || renamed)
                return;
            QMimeData data;
            QList<QUrl> urls;
            for (const QString& file : std::as_const(files))
                urls << QUrl::fromLocalFile(file);
            data.setUrls(urls);
            ZelkTest::dropOnto(pool->viewport(), pool->viewport()->rect().center(), &data);
            pooled = pool->model()->rowCount();
            // The folder is renamed outside the program before the button is pressed.
            renamed = QDir().rename(going, going + QStringLiteral("-umbenannt"));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(create)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                         prints ? QStringLiteral("Fotoauswahl Assistenten starten ...")
                                                : ETKeyAccountTexts::instance()->text(entry) + QStringLiteral("...")));
        scripted.setOnDialog({});
        QVERIFY(renamed);
        QCOMPARE(pooled, 10);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("<qt><p>Folgende Bilder sind nicht mehr vorhanden und wurden nicht verwendet:</p>"
                                "<ul><li>der Ordner %1 ist nicht mehr da: weg_0.jpg, weg_1.jpg, weg_2.jpg</li></ul>"
                                "<p>Folgende Bilder sind zu groß (mehr als 4 Megapixel) und wurden nicht "
                                "verwendet:</p><ul><li>riesig.jpg</li></ul></qt>")
                     .arg(QDir::toNativeSeparators(going).toHtmlEscaped()));

        // The ordinary photos are in the product (the prints), the others
        // nowhere.
        const QStringList named =
            prints ? tooLargePrinted() : tooLargeNamedInDocument(ETPhotoFunController::instance()->photoFunModel());
        QVERIFY2(named.contains(QStringLiteral("foto_0.jpg")), qPrintable(named.join(QLatin1Char(' '))));
        for (const QString& left : {QStringLiteral("riesig.jpg"), QStringLiteral("weg_0.jpg"),
                                    QStringLiteral("weg_1.jpg"), QStringLiteral("weg_2.jpg")})
            QVERIFY2(!named.contains(left), qPrintable(named.join(QLatin1Char(' '))));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("assistant-left-out-") + code);
    }

    // The too large photo as a page's background, as the assistant laid one
    // on the cover: marked where it lies; the background panel's delete
    // button ("Aktuellen Hintergrund löschen") takes it away, and undo
    // brings it back; in the cart, the start names it as too large.
    void aTooLargeBackgroundIsMarkedRemovedAndNamed_data()
    {
        QTest::addColumn<bool>("cover");
        QTest::newRow("Einband") << true;
        QTest::newRow("Innenseite") << false;
    }
    void aTooLargeBackgroundIsMarkedRemovedAndNamed()
    {
        QFETCH(bool, cover);
        QImageReader::setAllocationLimit(16);
        const auto restoreLimit = qScopeGuard([] { QImageReader::setAllocationLimit(TooLargeProgramLimit); });
        const QString folder = m_home + QStringLiteral("/hintergrund");
        QVERIFY(QDir().mkpath(folder));
        const QString huge = tooLargeJpeg(folder);
        QVERIFY(ETImageLoader::isTooLarge(huge));

        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        ETPhotoFunModel* model = editor->photoFunModel();
        QVERIFY(model);
        ETPhotoFunPage* page = cover ? model->firstPage() : model->pageListModel()->firstNormalPage();
        QVERIFY(page);
        editor->gotoPage(page);
        QCoreApplication::processEvents();
        ETImage* picture = ETItemRegistry::instance()->imageForFile(QFileInfo(huge));
        QVERIFY(picture);
        // What the assistant did: the photo as the background of the cover's
        // spread, or of one page.
        ETUndoManager::instance()->setImageBackground(page, picture, cover);
        QVERIFY(page->hasImageBackground());
        const QList<ETPhotoFunArea*> backgrounds = model->pageListModel()->allAreas(IMAGEBACKGROUNDAREA);
        QCOMPARE(backgrounds.size(), 1);
        auto* background = qobject_cast<ETPhotoFunImageAbstract*>(backgrounds.first());
        QVERIFY(background && background->imageItem());
        QTRY_VERIFY2(background->imageItem()->toolTip().startsWith(
                         QStringLiteral("Bild zu groß (mehr als 4 Megapixel): ")),
                     qPrintable(background->imageItem()->toolTip()));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("too-large-background-") + QString::number(cover));

        // The background panel's delete button.
        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        QAction* remove = ETActionRegistry::instance()->getAction(65);
        QToolButton* button = nullptr;
        for (QToolButton* shown : tab->findChildren<QToolButton*>()) {
            if (shown->defaultAction() == remove && shown->isVisible())
                button = shown;
        }
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!tooLargeNamedInDocument(model).contains(QStringLiteral("riesig.jpg")));
        QVERIFY(!page->hasImageBackground());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(tooLargeNamedInDocument(model), QStringList{QStringLiteral("riesig.jpg")});

        // Into the cart: its start names the photo as too large.
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        const auto emptyCart = qScopeGuard([] { ETOrderGroup::instance()->removeAll(); });
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        const QString text = scripted.lastRequest().text;
        QVERIFY2(text.startsWith(QStringLiteral("Folgende Bilder sind zu groß (mehr als 4 Megapixel) und können "
                                                "nicht gedruckt werden: <ul><li>"))
                     && text.contains(QStringLiteral("riesig.jpg (")) && !text.contains(QStringLiteral("gelesen")),
                 qPrintable(text));

        // Back in the editor ("Bearbeiten"), the background, chosen, can be
        // deleted ("Löschen").
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#edit-")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        model = editor->photoFunModel();
        const QList<ETPhotoFunArea*> again = model->pageListModel()->allAreas(IMAGEBACKGROUNDAREA);
        QCOMPARE(again.size(), 1);
        editor->gotoPage(again.first()->page());
        editor->areaActions()->selectAreas({again.first()});
        QCoreApplication::processEvents();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")));
        QVERIFY(model->pageListModel()->allAreas(IMAGEBACKGROUNDAREA).isEmpty());
    }
};

ZELK_TEST_MAIN(TestPictureTooLarge)
#include "tst_picturetoolarge.moc"
