/*
 * Loads project files of older formats through ETItemFotoBookLoader and checks the outcome: the
 * pages and frames of the model, the lines logged and the dialogs shown. A test fills the place
 * holders of a fixture or builds its XML itself, writes it to a fresh temporary folder and loads
 * it into an empty model. The message recorder must exist and the dialog answers must be queued
 * before the load, because both act while it runs. The loader, the fading registry and the service
 * API are shared singletons, so a switch set on one of them outlives the test.
 */
#include "ProjectEntryTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETDecorationRegistry.h"
#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETLocrAPI.h"
#include "ETLocrServiceData.h"
#include "ETOnlineService.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <memory>

using namespace ProjectEntryTestSupport;

namespace {

const QString olderVersionTitle = QStringLiteral("Warnung - Bitte Darstellung des Buches im Editor kontrollieren!");

// The raw pointer from the factory goes straight into a unique_ptr, so the model is also freed
// when a failed QVERIFY or QCOMPARE returns from the test early.
std::unique_ptr<ETPhotoFunModel> newModel(const QString& productName)
{
    return std::unique_ptr<ETPhotoFunModel>(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(productName)));
}

// A fixture with its place holders filled, written as the project file.
QString writeProject(const QString& fixtureName, const QString& target,
                     const QList<std::pair<QByteArray, QByteArray>>& replacements)
{
    // Pairs are applied in list order, to every occurrence and with regard to case. So
    // PROGRAMVERSION can become programversion="3003000" without being hit again, while a later
    // pair also sees what an earlier one put in.
    QByteArray text = ZelkTest::readFile(fixture(fixtureName));
    for (const auto& [from, to] : replacements)
        text.replace(from, to);
    return ZelkTest::writeFile(target, text) ? target : QString();
}

// The plain texts of each page's text areas, page by page.
QList<QStringList> textsByPage(ETPhotoFunModel* model)
{
    QList<QStringList> result;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        QStringList texts;
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area))
                texts.append(text->toPlainText());
        }
        // Added even when the page has no text, so the index in the result stays the page's
        // position. The calendar test relies on this for its empty entry.
        result.append(texts);
    }
    return result;
}

// Frames whose picture could not be loaded are in the list too, since only the type of the area
// counts. Callers must test image() for null before using it.
QList<ETPhotoFunImage*> pictureAreas(ETPhotoFunModel* model)
{
    QList<ETPhotoFunImage*> result;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* image = qobject_cast<ETPhotoFunImage*>(area))
                result.append(image);
        }
    }
    return result;
}

// The suffix of the path picks the file format, and the folder is made first because QImage::save
// does not create one. If that fails, nothing is saved and the result is false.
bool writePicture(const QString& path, const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path);
}

} // namespace

class TestOlderProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ProjectEntryTestSupport::prepare()); }

    // Files of program 3.3.0 and older are announced as older ones, right
    // after the version check and before the product is looked up.
    void olderVersionNotice_data()
    {
        QTest::addColumn<QString>("programVersion");
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("loaded");
        // An empty value takes the place holder out, so the file has no programversion at all.
        // Where a version is given, each lower part has three digits: 3.4.0 is 3 * 1000000 + 4 *
        // 1000 = 3004000.
        QTest::newRow("no program version") << "" << "BKQ6" << true << true;
        QTest::newRow("3.3.0") << "programversion=\"3003000\"" << "BKQ6" << true << true;
        QTest::newRow("3.4.0") << "programversion=\"3004000\"" << "BKQ6" << false << true;
        // No notice is expected here although 2009000 is below 3003000, so a plain "not newer than
        // 3.3.0" comparison in the loader would fail this row.
        QTest::newRow("2.9.0") << "programversion=\"2009000\"" << "BKQ6" << false << true;
        // The one row where loading fails. The notice must still come, which shows that it is
        // raised before the missing product ends the load.
        QTest::newRow("product missing") << "" << "Unbekannt" << true << false;
    }
    void olderVersionNotice()
    {
        QFETCH(QString, programVersion);
        QFETCH(QString, product);
        QFETCH(bool, notice);
        QFETCH(bool, loaded);
        const QString path = writeProject(QStringLiteral("v1_book.qpt"), ZelkTest::makeTempDir() + QStringLiteral("/alt.qpt"),
                                          {{"PROGRAMVERSION", programVersion.toUtf8()},
                                           {"TOTAL", "2"},
                                           {"productname=\"BKQ6\"", "productname=\"" + product.toUtf8() + "\""}});
        QVERIFY(!path.isEmpty());
        auto model = newModel(QStringLiteral("BKQ6"));
        ZelkTest::MessageRecorder recorder;
        ZelkScriptedRequester scripted;
        bool productLookedUpBeforeNotice = false;
        // Runs at the moment the dialog is requested and looks whether the missing product has
        // been logged by then. Checked after loading, the log would no longer tell which came
        // first.
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request&) {
            productLookedUpBeforeNotice = recorder.contains(QStringLiteral("kein Produkt gefunden"));
        });
        if (notice)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);

        QCOMPARE(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()), loaded);
        QCOMPARE(scripted.count(), notice ? 1 : 0);
        if (notice) {
            QCOMPARE(scripted.lastRequest().title, olderVersionTitle);
            QVERIFY(!productLookedUpBeforeNotice);
        }
        QCOMPARE(recorder.contains(QStringLiteral("ETItemFotoBookLoader::loadFotoBook kein Produkt gefunden. +DROP")),
                 !loaded);
        QVERIFY(scripted.errors().isEmpty());
    }

    // In calendars of 3.3.0 and older, calendar backs of single-sided
    // calendars were written but never shown: they are skipped. The type is
    // a number; a comment is a page element of its own.
    void calendarPagesOfOldPrograms_data()
    {
        QTest::addColumn<QString>("programVersion");
        QTest::addColumn<QStringList>("pages");
        // Seite-B is the calendar back: with 3.3.0 it is dropped and the later pages move up, so
        // the page without text stands at index 2 instead of 3.
        QTest::newRow("3.3.0 skips the numeric calendar back")
            << "3003000" << QStringList{"Seite-A", "Seite-C", "", "Seite-D"};
        QTest::newRow("3.4.0 reads every element")
            << "3004000" << QStringList{"Seite-A", "Seite-B", "Seite-C", "", "Seite-D"};
    }
    void calendarPagesOfOldPrograms()
    {
        QFETCH(QString, programVersion);
        QFETCH(QStringList, pages);
        const QString path = writeProject(QStringLiteral("v1_calendar.qpt"),
                                          ZelkTest::makeTempDir() + QStringLiteral("/kalender.qpt"),
                                          {{"PROGRAMVERSION", "programversion=\"" + programVersion.toUtf8() + "\""}});
        auto model = newModel(QStringLiteral("YRQ6"));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QVERIFY(model->productType().isSingleSided());
        const QList<QStringList> texts = textsByPage(model.get());
        QVERIFY(texts.size() >= pages.size());
        // A page with one text yields that text, a page with none yields an empty string. Two
        // texts would give "a|b" and fail, so a doubled area is noticed as well.
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(texts.at(i).join(QLatin1Char('|')), pages.at(i));
        QCOMPARE(model->startDate(), QDate(2027, 3, 1));
        // Only the older-version notice of 3.3.0, never "Fehler beim Laden".
        for (const auto& request : scripted.requests())
            QCOMPARE(request.title, olderVersionTitle);
    }

    // More "totalpages" than child nodes stops at the last one; fewer reads
    // only that many.
    void pageCountDiffersFromTheElements_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("leftOut");
        // The file has two page elements. With 5 announced both are read and a log line tells of
        // the difference; with 1 announced the second stays unread, which is logged, shown in a
        // dialog and kept in the model's left-out flag.
        QTest::newRow("more announced") << "5" << 2 << "only 2 page elements, 5 expected" << false;
        QTest::newRow("fewer announced") << "1" << 1 << "falsche Anzahl an <svg> tags. 2, erwartet: 1" << true;
    }
    void pageCountDiffersFromTheElements()
    {
        QFETCH(QString, total);
        QFETCH(int, read);
        QFETCH(QString, line);
        QFETCH(bool, leftOut);
        // 3004000 keeps the older-version notice away, so a dialog counted below is about content
        // left out.
        const QString path = writeProject(QStringLiteral("v1_book.qpt"), ZelkTest::makeTempDir() + QStringLiteral("/alt.qpt"),
                                          {{"PROGRAMVERSION", "programversion=\"3004000\""}, {"TOTAL", total.toUtf8()}});
        auto model = newModel(QStringLiteral("BKQ6"));
        ZelkTest::MessageRecorder recorder;
        // A page element with content left unread is told.
        ZelkScriptedRequester scripted;
        if (leftOut)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QVERIFY(recorder.contains(line));
        QCOMPARE(scripted.count(), leftOut ? 1 : 0);
        QCOMPARE(model->isFileContentLeftOut(), leftOut);
        // Text areas are counted instead of pages, so pages of the model that the file did not
        // fill do not add to the number.
        int markers = 0;
        for (const QStringList& texts : textsByPage(model.get()))
            markers += int(texts.size());
        QCOMPARE(markers, read);
    }

    // Version 2.0 knows no order copies, alpha masks or service logins;
    // fading and master picture are both taken.
    void version2Pictures()
    {
        // The fading is taken from the registry at run time, so the test does not depend on a
        // certain name. The list must not be empty, because first() needs an element.
        QList<ETAbstractDecoration*> fadings = ETDecorationRegistry::instance()->fadings();
        QVERIFY(!fadings.isEmpty());
        const QString fading = fadings.first()->uniqueName();
        const QString dir = ZelkTest::makeTempDir();
        // The picture folder is named after the project file, its dot turned into an underscore:
        // book.qpt goes with book_qpt-Dateien.
        const QString pictures = dir + QStringLiteral("/book_qpt-Dateien");
        QVERIFY(writePicture(pictures + QStringLiteral("/bild.jpg"), Qt::red));
        QVERIFY(writePicture(pictures + QStringLiteral("/master.jpg"), Qt::blue));
        QVERIFY(writePicture(pictures + QStringLiteral("/maske.png"), Qt::white));
        const QString path = writeProject(
            QStringLiteral("v2_book.qpt"), dir + QStringLiteral("/book.qpt"),
            {{"FADING", fading.toUtf8()},
             {"MASTER", QFileInfo(pictures + QStringLiteral("/master.jpg")).absoluteFilePath().toUtf8()},
             {"USER", ETOnlineService::encodeCredential(QStringLiteral("anna")).toUtf8()},
             {"PASSWORD", ETOnlineService::encodeCredential(QStringLiteral("geheim")).toUtf8()}});
        auto model = newModel(QStringLiteral("BKQ6"));
        ZelkTest::MessageRecorder recorder;
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // Switched on beforehand so that a loader turning it off would be noticed.
        ETLocrAPI::instance()->setUploadPhotosToService(true);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        // The service's upload switch keeps its state.
        QCOMPARE(ETLocrAPI::instance()->uploadPhotosToService(), true);
        ETLocrAPI::instance()->setUploadPhotosToService(false);

        const QList<ETPhotoFunImage*> areas = pictureAreas(model.get());
        QCOMPARE(areas.size(), 2);
        // Which of the two frames comes first is left open: the one with a picture is taken here
        // and the other one further down. If neither has one, the next check fails.
        ETPhotoFunImage* picture = areas.first()->image() ? areas.first() : areas.last();
        QVERIFY(picture->image());
        // The plain picture, not one combined with the mask.
        QCOMPARE(picture->image()->absoluteFilePath(), QFileInfo(pictures + QStringLiteral("/bild.jpg")).absoluteFilePath());
        QVERIFY(!picture->alphaPreservation());
        QVERIFY(picture->fading());
        QCOMPARE(picture->fading()->uniqueName(), fading);
        QVERIFY(picture->image()->masterImage());
        QCOMPARE(picture->image()->masterImage()->absoluteFilePath(),
                 QFileInfo(pictures + QStringLiteral("/master.jpg")).absoluteFilePath());
        QCOMPARE(picture->zPosition(), 7);
        // No login is taken from a 2.0 file.
        QVERIFY(!model->locrServiceData() || model->locrServiceData()->isEmpty());
        // The debug lines name the 2.0 reader.
        QVERIFY(recorder.contains(QStringLiteral("ETItemFotoBookLoaderVersion2_0::createArea areaType=")));
        QVERIFY(recorder.contains(QStringLiteral("ETItemFotoBookLoaderVersion2_0::createImageArea konnte Datei ")));
        QVERIFY(!recorder.contains(QStringLiteral("ETItemFotoBookLoaderVersion3_0::")));
        // Only the missing picture is told, its frame standing for it.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bilder fehlen"));
        ETPhotoFunImage* empty = picture == areas.first() ? areas.last() : areas.first();
        QCOMPARE(empty->missingPicture(), QFileInfo(pictures + QStringLiteral("/fehlt.jpg")).absoluteFilePath());
    }

    // Damaged and hostile values in a 2.0 file are met as in a 3.0 file:
    // bounded, and nothing outside the project's folder is read.
    void hostileVersion2Files_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("pages");
        // %1 adds attributes to the area and %2 to the image, so a row can damage one spot of a
        // page that otherwise shows the existing a.jpg.
        const QString photo = QStringLiteral("<page><background/><area areatype=\"IMAGEAREA\" width=\"40\" height=\"30\" "
                                             "%1><image filename=\"a.jpg\" %2/></area></page>");
        // 2147483647 is the largest 32-bit int: adding to it overflows, and a loop or allocation
        // that believed it would hardly end.
        QTest::newRow("huge totalpages") << "totalpages=\"2147483647\"" << "<page/><page/><page/>";
        QTest::newRow("negative normalpages") << "normalpages=\"-5\"" << "<page/>";
        QTest::newRow("huge normalpages") << "normalpages=\"2147483647\"" << "<page/>";
        QTest::newRow("z and rotation") << "totalpages=\"1\"" << photo.arg("zposition=\"nan\" rotation=\"inf\"", QString());
        QTest::newRow("outside picture")
            << "totalpages=\"1\"" << photo.arg(QString(), "filename=\"../../../../etc/passwd\"");
        QTest::newRow("order copy mask") << "totalpages=\"1\" isDataQpt=\"1\""
                                         << photo.arg(QString(), "originalImageHasAlpha=\"1\" alphaFileName=\"/etc/x.png\"");
        QTest::newRow("outside picture folder") << "totalpages=\"1\" imagedir=\"../../..\"" << photo.arg(QString(), QString());
        QTest::newRow("device as master") << "totalpages=\"1\"" << photo.arg(QString(), "filenamemaster=\"/dev/zero\"");
    }
    void hostileVersion2Files()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, pages);
        const QString dir = ZelkTest::makeTempDir();
        QVERIFY(writePicture(dir + QStringLiteral("/book_qpt-Dateien/a.jpg"), Qt::green));
        const QString path = dir + QStringLiteral("/book.qpt");
        QVERIFY(ZelkTest::writeFile(path, QStringLiteral("<fotobook version=\"2.0\" productname=\"BKQ6\" %1>%2</fotobook>")
                                              .arg(attributes, pages)
                                              .toUtf8()));
        auto model = newModel(QStringLiteral("BKQ6"));
        ZelkScriptedRequester scripted;
        // The result is not checked, as a file may be refused or loaded; the limits below must
        // hold in both cases.
        ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get());
        QVERIFY(model->numberOfPages(false, false) <= 2000);
        for (ETPhotoFunImage* area : pictureAreas(model.get())) {
            if (area->image())
                QVERIFY2(area->image()->absoluteFilePath().startsWith(dir), qPrintable(area->image()->absoluteFilePath()));
            if (area->image() && area->image()->masterImage())
                QVERIFY(area->image()->masterImage()->absoluteFilePath().startsWith(dir));
            QVERIFY(!area->alphaPreservation());
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
ZELK_TEST_MAIN(TestOlderProjects)
#include "tst_olderprojects.moc"
