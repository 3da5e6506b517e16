// Frames whose picture file is missing or unreadable when a project is
// opened: the frame stays, empty, and stands for the file (a picture
// background as well); the project door tells the user once, naming every
// missing file; a save writes the names again, so that the pictures come
// back with their crops once the files are in place, and a file that turned
// up in the picture folder meanwhile is not deleted by the save; the mark
// goes with the undo history and into the copy the editor puts into the
// cart, and ends when the frame is filled or emptied.
#include "ProjectV3TestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETItemFotoBookLoader.h"
#include "ETMementoArea.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace {

// A photo book on one page: "a.jpg" shown, "fehlt.jpg" missing with a crop
// of its own, "leer.jpg" a file of no bytes, and a picture background
// "hg-fehlt.jpg" missing.
const char* const missingPicturesBook =
    "<fotobook version=\"3.0\" productname=\"BKQ6\" producttype=\"6\" totalpages=\"1\" normalpages=\"24\""
    " imagedir=\"Urlaub_qpt-Dateien\">\n"
    " <page type=\"NORMAL\" pagenr=\"1\">\n"
    "  <area areatype=\"IMAGEBACKGROUNDAREA\" left=\"0\" top=\"0\" width=\"100\" height=\"100\" zposition=\"0\">"
    "<imagebackground filename=\"Urlaub_qpt-Dateien/hg-fehlt.jpg\" scale=\"0\" backgroundPosition=\"BUNDLE\"/>"
    "</area>\n"
    "  <area areatype=\"IMAGEAREA\" left=\"100\" top=\"300\" width=\"400\" height=\"300\" zposition=\"3\">"
    "<image filename=\"Urlaub_qpt-Dateien/a.jpg\" scale=\"0\"/></area>\n"
    "  <area areatype=\"IMAGEAREA\" left=\"600\" top=\"300\" width=\"400\" height=\"300\" zposition=\"4\">"
    "<image filename=\"C:\\Bilder\\fehlt.jpg\" scale=\"2\" left=\"-10\" top=\"-20\" useABK=\"1\"/></area>\n"
    "  <area areatype=\"IMAGEAREA\" left=\"1100\" top=\"300\" width=\"400\" height=\"300\" zposition=\"5\">"
    "<image filename=\"Urlaub_qpt-Dateien/leer.jpg\" scale=\"0\"/></area>\n"
    " </page>\n"
    "</fotobook>\n";

struct MissingPicturesProject
{
    QString file;
    QString pictures;
    QString path(const QString& name) const { return QDir(pictures).absoluteFilePath(name); }
};

// The project in a folder of its own with "a.jpg" and "leer.jpg" in its
// picture folder; an empty file name when it could not be written.
MissingPicturesProject missingPicturesWrite()
{
    MissingPicturesProject project;
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("urlaub"));
    project.pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
    if (!QDir().mkpath(project.pictures)
        || !ProjectV3::makePicture(project.path(QStringLiteral("a.jpg")), QSize(400, 300), Qt::red)
        || !ZelkTest::writeFile(project.path(QStringLiteral("leer.jpg")), QByteArray())
        || !ZelkTest::writeFile(folder + QStringLiteral("/Urlaub.qpt"), missingPicturesBook))
        return project;
    project.file = folder + QStringLiteral("/Urlaub.qpt");
    return project;
}

std::unique_ptr<ETPhotoFunModel> missingPicturesOpen(const QString& file)
{
    std::unique_ptr<ETPhotoFunModel> model(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
    if (!model || !ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(file), model.get()))
        return nullptr;
    model->setFile(QFileInfo(file));
    return model;
}

// The project opened while the scripted requester answers "OK" to the
// two messages its opening shows: the unreadable file, the missing ones.
std::unique_ptr<ETPhotoFunModel> missingPicturesOpenAnswered(const QString& file, ZelkScriptedRequester& scripted)
{
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
             << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    return missingPicturesOpen(file);
}

// The picture areas of the document by the file name they show or stand
// for.
ETPhotoFunImageAbstract* missingPicturesArea(ETPhotoFunModel* model, const QString& name)
{
    for (ETPhotoFunArea* area : model->pageListModel()->allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
        if (!picture)
            continue;
        const QString shown = picture->image() ? picture->image()->absoluteFilePath() : picture->missingPicture();
        if (QFileInfo(shown).fileName() == name)
            return picture;
    }
    return nullptr;
}

// The "filename" attributes of the project file's picture elements, by
// their file name parts, with the element's attributes.
QMap<QString, QDomElement> missingPicturesNamed(const QString& file)
{
    QMap<QString, QDomElement> named;
    QDomDocument document;
    document.setContent(ZelkTest::readFile(file));
    for (const QString& tag : {QStringLiteral("image"), QStringLiteral("imagebackground")}) {
        const QDomNodeList elements = document.elementsByTagName(tag);
        for (int i = 0; i < elements.size(); ++i) {
            const QDomElement element = elements.at(i).toElement();
            named.insert(QFileInfo(element.attribute(QStringLiteral("filename"))).fileName(), element);
        }
    }
    return named;
}

} // namespace

class TestMissingPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!ProjectV3::prepare().resources.isEmpty()); }

    void framesStandForTheirMissingPictures()
    {
        const MissingPicturesProject project = missingPicturesWrite();
        QVERIFY(!project.file.isEmpty());
        ZelkScriptedRequester scripted;
        const auto model = missingPicturesOpenAnswered(project.file, scripted);
        QVERIFY(model);

        // Every frame is there; the picture shown, the others empty and
        // standing for their files.
        QCOMPARE(model->pageListModel()->allAreas(IMAGEAREA).size(), 3);
        QCOMPARE(model->pageListModel()->allAreas(IMAGEBACKGROUNDAREA).size(), 1);
        ETPhotoFunImageAbstract* shown = missingPicturesArea(model.get(), QStringLiteral("a.jpg"));
        QVERIFY(shown && shown->image() && shown->missingPicture().isEmpty());
        for (const QString& name :
             {QStringLiteral("fehlt.jpg"), QStringLiteral("leer.jpg"), QStringLiteral("hg-fehlt.jpg")}) {
            ETPhotoFunImageAbstract* frame = missingPicturesArea(model.get(), name);
            QVERIFY2(frame, qPrintable(name));
            QVERIFY(!frame->image());
            QCOMPARE(frame->missingPicture(), project.path(name));
        }
        QCOMPARE(missingPicturesArea(model.get(), QStringLiteral("hg-fehlt.jpg"))->areaType(), uint(IMAGEBACKGROUNDAREA));
        QStringList missing = model->missingPictures();
        missing.sort();
        QCOMPARE(missing, QStringList({project.path(QStringLiteral("fehlt.jpg")),
                                       project.path(QStringLiteral("hg-fehlt.jpg")),
                                       project.path(QStringLiteral("leer.jpg"))}));

        // Told once each: the unreadable file, and one box naming every
        // missing file; one that the project names elsewhere than in its
        // picture folder is named where it came from, with the folder it
        // belongs in.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().at(0).text,
                 QStringLiteral("Die Datei leer.jpg konnte nicht gelesen werden.\nWahrscheinlich ist die "
                                "Bildinformation defekt."));
        const ZelkScriptedRequester::Request told = scripted.requests().at(1);
        QCOMPARE(told.title, QStringLiteral("Bilder fehlen"));
        const QString cameFrom = QStringLiteral("C:\\Bilder\\fehlt.jpg (gehört in den Ordner %1)").arg(project.pictures);
        QVERIFY2(told.text.contains(QStringLiteral("Diese Bilder fehlen:</p><ul><li>%1</li><li>%2</li></ul>")
                                        .arg(project.path(QStringLiteral("hg-fehlt.jpg")), cameFrom.toHtmlEscaped())),
                 qPrintable(told.text));
        QVERIFY(!told.text.contains(QStringLiteral("leer.jpg")));
    }

    // Saved and opened again once the missing files are back: every such
    // picture in its frame, the crop as it was written first.
    void aSaveKeepsTheNamesForThePicturesReturn()
    {
        const MissingPicturesProject project = missingPicturesWrite();
        QVERIFY(!project.file.isEmpty());
        {
            ZelkScriptedRequester scripted;
            const auto model = missingPicturesOpenAnswered(project.file, scripted);
            QVERIFY(model);
            QVERIFY(model->save(QFileInfo(project.file), true));
        }
        const QMap<QString, QDomElement> named = missingPicturesNamed(project.file);
        QCOMPARE(named.keys(), QStringList({QStringLiteral("a.jpg"), QStringLiteral("fehlt.jpg"),
                                            QStringLiteral("hg-fehlt.jpg"), QStringLiteral("leer.jpg")}));
        const QDomElement crop = named.value(QStringLiteral("fehlt.jpg"));
        QCOMPARE(crop.attribute(QStringLiteral("scale")), QStringLiteral("2"));
        QCOMPARE(crop.attribute(QStringLiteral("left")), QStringLiteral("-10"));
        QCOMPARE(crop.attribute(QStringLiteral("top")), QStringLiteral("-20"));
        QCOMPARE(crop.attribute(QStringLiteral("useABK")), QStringLiteral("1"));
        QCOMPARE(named.value(QStringLiteral("hg-fehlt.jpg")).attribute(QStringLiteral("backgroundPosition")),
                 QStringLiteral("BUNDLE"));

        QVERIFY(ProjectV3::makePicture(project.path(QStringLiteral("fehlt.jpg")), QSize(800, 600), Qt::blue));
        QVERIFY(ProjectV3::makePicture(project.path(QStringLiteral("hg-fehlt.jpg")), QSize(800, 600), Qt::green));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const auto model = missingPicturesOpen(project.file);
        QVERIFY(model);
        // Only the unreadable file is left to tell.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QCOMPARE(model->missingPictures(), QStringList{project.path(QStringLiteral("leer.jpg"))});
        for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("fehlt.jpg"), QStringLiteral("hg-fehlt.jpg")}) {
            ETPhotoFunImageAbstract* frame = missingPicturesArea(model.get(), name);
            QVERIFY2(frame && frame->image(), qPrintable(name));
        }
        ETPhotoFunImageAbstract* cropped = missingPicturesArea(model.get(), QStringLiteral("fehlt.jpg"));
        QCOMPARE(cropped->photoScale(), 2.0);
        QCOMPARE(cropped->photoTopLeft(), QPointF(-20, -40));
        QVERIFY(cropped->useABK());
    }

    // A save deletes the pictures of the folder that no frame uses any
    // more, but not one a frame stands for that turned up meanwhile.
    void aPictureThatTurnsUpBeforeTheSaveStays()
    {
        const MissingPicturesProject project = missingPicturesWrite();
        QVERIFY(!project.file.isEmpty());
        ZelkScriptedRequester scripted;
        const auto model = missingPicturesOpenAnswered(project.file, scripted);
        QVERIFY(model);
        QVERIFY(ProjectV3::makePicture(project.path(QStringLiteral("fehlt.jpg")), QSize(800, 600), Qt::blue));
        QVERIFY(model->save(QFileInfo(project.file), true));
        QVERIFY(QFileInfo(project.path(QStringLiteral("fehlt.jpg"))).isFile());
        QVERIFY(QFileInfo(project.path(QStringLiteral("leer.jpg"))).isFile());
    }

    // The mark follows the frame's history, goes into the copy the editor
    // puts into the cart, and ends when the frame takes a picture.
    void theMarkFollowsTheFrame()
    {
        const MissingPicturesProject project = missingPicturesWrite();
        QVERIFY(!project.file.isEmpty());
        ZelkScriptedRequester scripted;
        const auto model = missingPicturesOpenAnswered(project.file, scripted);
        QVERIFY(model);
        auto* frame = qobject_cast<ETPhotoFunImage*>(missingPicturesArea(model.get(), QStringLiteral("fehlt.jpg")));
        QVERIFY(frame);
        const QString missing = project.path(QStringLiteral("fehlt.jpg"));

        // The copy keeps every mark.
        auto* loader = ETItemFotoBookLoaderVersion3_0::instance();
        std::unique_ptr<ETPhotoFunModel> copy(
            ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
        QVERIFY(loader->loadDocumentCopy(loader->renderDocumentCopy(model.get()), copy.get()));
        QCOMPARE(copy->missingPictures(), model->missingPictures());
        QCOMPARE(scripted.count(), 2);

        // Emptied and taken back.
        std::unique_ptr<ETMementoArea> before(frame->createMemento());
        frame->clearContent();
        QVERIFY(frame->missingPicture().isEmpty());
        QVERIFY(!model->missingPictures().contains(missing));
        frame->setMemento(before.get());
        QCOMPARE(frame->missingPicture(), missing);

        // Filled: the frame shows the picture and names it alone.
        frame->setAndFitImage(
            ETItemRegistry::instance()->imageForFile(QFileInfo(project.path(QStringLiteral("a.jpg")))));
        QVERIFY(frame->image());
        QVERIFY(frame->missingPicture().isEmpty());
        QVERIFY(model->save(QFileInfo(project.file), true));
        QCOMPARE(missingPicturesNamed(project.file).keys(),
                 QStringList({QStringLiteral("a.jpg"), QStringLiteral("hg-fehlt.jpg"), QStringLiteral("leer.jpg")}));
    }
};

ZELK_TEST_MAIN(TestMissingPictures)
#include "tst_missingpictures.moc"
