// The photo viewer's saving: leaving a changed picture (the questions and
// what each answer writes), the Save and Save-as buttons, the order-only
// result of order editing, write-protected files, files of other formats
// and the capture date of pictures without an EXIF date.
#include "BestShowTestSupport.h"

#include "ETApplicationConfig.h"
#include "ETImage.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"

#include <QFile>
#include <QImageReader>

namespace {

// A type of its own (not an alias of the list): the list's own meta-type may
// already be in use where this file is compiled with others.
struct BestShowSaveAnswers : QList<ZelkScriptedRequester::Answer> {
    using QList<ZelkScriptedRequester::Answer>::QList;
};

QByteArray bestShowSaveBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "jpeg 30x40" for the file as it decodes.
QString bestShowSaveDecoded(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    return QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(reader.format())).arg(size.width()).arg(size.height());
}

} // namespace

Q_DECLARE_METATYPE(BestShowSaveAnswers)

class TestBestShowSaving : public QObject
{
    Q_OBJECT

    BestShowTest::ModeContext m_context;
    std::unique_ptr<BestShowTest::Page> m_page;
    QString m_folder;
    QStringList m_protected;

    ETBestShowController* viewer() { return ETBestShowController::instance(); }

    // A 40 x 30 picture under the name: ".png" as PNG, the others as JPEG
    // (with an EXIF capture date when the name starts with "exif").
    ETImage* picture(const QString& name)
    {
        const QImage pixels = BestShowTest::plainPicture(QSize(40, 30), Qt::darkCyan);
        if (name.startsWith(QLatin1String("exif")))
            return ZelkPhotoGenerator::write(m_folder, name, pixels, QDateTime(QDate(2009, 6, 5), QTime(14, 3, 7)));
        return BestShowTest::writePicture(m_folder, name, pixels);
    }

    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // Starts the viewer on the picture and turns it (40 x 30 becomes 30 x 40).
    ETImage* startTurned(const QString& name, int features)
    {
        ETImage* image = picture(name);
        if (!image)
            return nullptr;
        viewer()->start(features, {image}, nullptr);
        viewer()->rotateCW();
        return viewer()->pictureChanged() ? image : nullptr;
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        ETActionContext::install(&m_context);
        ETRequesterController::setWriteTest(
            [this](const QFileInfo& file) { return !m_protected.contains(file.fileName()); });
    }

    void cleanupTestCase()
    {
        ETRequesterController::setWriteTest({});
        ETActionContext::install(nullptr);
    }

    void init()
    {
        m_folder = ZelkTest::makeTempDir(QStringLiteral("saving"));
        m_protected.clear();
        m_page = std::make_unique<BestShowTest::Page>();
    }

    void cleanup() { m_page.reset(); }

    void leavingWithOnlyMetadataChanged_data()
    {
        QTest::addColumn<bool>("writeProtected");
        QTest::newRow("writable: nothing asked") << false;
        QTest::newRow("write-protected: asked as a changed picture") << true;
    }
    void leavingWithOnlyMetadataChanged()
    {
        QFETCH(bool, writeProtected);
        ETImage* image = picture(QStringLiteral("rated.JPG"));
        QVERIFY(image);
        if (writeProtected)
            m_protected << QStringLiteral("rated.JPG");
        const QByteArray before = bestShowSaveBytes(path(QStringLiteral("rated.JPG")));
        viewer()->start(8, {image}, nullptr);
        viewer()->ratingChangedByUser(3);
        QVERIFY(viewer()->metaDataChanged());

        ZelkScriptedRequester scripted;
        if (writeProtected)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        viewer()->onClose();
        QCOMPARE(scripted.count(), writeProtected ? 1 : 0);
        if (writeProtected) {
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Achtung"));
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        } else {
            QVERIFY(!viewer()->metaDataChanged());
        }
        // The rating lives on in memory only.
        QCOMPARE(image->rating(), 3);
        QCOMPARE(bestShowSaveBytes(path(QStringLiteral("rated.JPG"))), before);
    }

    void leavingAChangedPicture_data()
    {
        using A = ZelkScriptedRequester::Answer;
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<int>("features");
        QTest::addColumn<BestShowSaveAnswers>("answers");
        QTest::addColumn<QStringList>("asked");
        // "over": the file holds the turned JPEG; "new": the file is kept and
        // new.jpg holds the turned JPEG; "order": the order result is the
        // turned picture; "kept": nothing written, no order result.
        QTest::addColumn<QString>("outcome");
        const QString save = QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>");
        const QString other = QStringLiteral("Ihre Originaldatei ist schreibgeschützt. Möchten Sie die Datei unter "
                                             "einem anderen Dateinamen speichern?");
        const QString jpeg = QStringLiteral("Um die Informationen speichern zu können, muss das Bild als JPEG "
                                            "gespeichert werden. Möchten Sie fortfahren?");
        const QString order = QStringLiteral("Sollen die Änderungen an diesem Bild nur für diese Bestellung verwendet "
                                             "werden oder auch im Original auf Ihrer Festplatte gespeichert werden?");
        const QString chooser = QStringLiteral("Speichern unter");
        const A yes = A::button(QMessageBox::Yes);
        const A no = A::button(QMessageBox::No);
        const A newFile = A::file(QStringLiteral("new.jpg"));

        QTest::newRow("Yes, .JPG") << "p.JPG" << false << 8 << BestShowSaveAnswers{yes} << QStringList{save}
                                   << "over";
        QTest::newRow("Yes, .jpeg") << "p.jpeg" << false << 8 << BestShowSaveAnswers{yes} << QStringList{save}
                                    << "over";
        QTest::newRow("No") << "p.JPG" << false << 8 << BestShowSaveAnswers{no} << QStringList{save} << "kept";
        QTest::newRow("protected, other name") << "p.JPG" << true << 8 << BestShowSaveAnswers{yes, yes, newFile}
                                               << QStringList{save, other, chooser} << "new";
        QTest::newRow("protected, other name, chooser cancelled")
            << "p.JPG" << true << 8 << BestShowSaveAnswers{yes, yes, A::cancel()}
            << QStringList{save, other, chooser} << "kept";
        QTest::newRow("protected, no other name")
            << "p.JPG" << true << 8 << BestShowSaveAnswers{yes, no} << QStringList{save, other} << "kept";
        QTest::newRow(".png, as JPEG") << "p.png" << false << 8 << BestShowSaveAnswers{yes, yes, newFile}
                                       << QStringList{save, jpeg, chooser} << "new";
        QTest::newRow(".png, not as JPEG")
            << "p.png" << false << 8 << BestShowSaveAnswers{yes, no} << QStringList{save, jpeg} << "kept";
        QTest::newRow("order only") << "p.JPG" << false << 16
                                    << BestShowSaveAnswers{yes, A::buttonText(QStringLiteral("Nur für diese Bestellung"))}
                                    << QStringList{save, order} << "order";
        QTest::newRow("order: No") << "p.JPG" << false << 16 << BestShowSaveAnswers{no} << QStringList{save}
                                   << "kept";
        QTest::newRow("order: also the original")
            << "p.JPG" << false << 16 << BestShowSaveAnswers{yes, A::buttonText(QStringLiteral("Auch im Original"))}
            << QStringList{save, order} << "over";
        QTest::newRow("order: also the .png original")
            << "p.png" << false << 16
            << BestShowSaveAnswers{yes, A::buttonText(QStringLiteral("Auch im Original")), yes, newFile}
            << QStringList{save, order, jpeg, chooser} << "new";
    }
    void leavingAChangedPicture()
    {
        QFETCH(QString, name);
        QFETCH(bool, writeProtected);
        QFETCH(int, features);
        QFETCH(BestShowSaveAnswers, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, outcome);
        ETImage* image = startTurned(name, features);
        QVERIFY(image);
        if (writeProtected)
            m_protected << name;
        const QByteArray before = bestShowSaveBytes(path(name));
        const QImage turned = viewer()->displayedImage();
        QCOMPARE(turned.size(), QSize(30, 40));

        ZelkScriptedRequester scripted;
        for (const auto& answer : std::as_const(answers))
            scripted << answer;
        viewer()->onClose();
        QStringList questions;
        for (const auto& request : scripted.requests())
            questions << (request.kind == ZelkScriptedRequester::Request::SaveFile ? request.title : request.text);
        QCOMPARE(questions, asked);
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(scripted.pendingAnswers(), 0);

        const bool over = outcome == QLatin1String("over");
        if (over) {
            QCOMPARE(bestShowSaveDecoded(path(name)), QStringLiteral("jpeg 30x40"));
            QCOMPARE(image->metaData()->intValue(ETMetaData::Orientation), 1);
            QCOMPARE(image->metaData()->stringValue(ETMetaData::Software),
                     ETApplicationConfig::instance()->programName());
            QCOMPARE(image->size(), QSize(30, 40));
        } else {
            // JPEG data never lands in the old file, whatever its name.
            QCOMPARE(bestShowSaveBytes(path(name)), before);
        }
        if (outcome == QLatin1String("new")) {
            QCOMPARE(bestShowSaveDecoded(path(QStringLiteral("new.jpg"))), QStringLiteral("jpeg 30x40"));
            // A name of another format is proposed as ".jpg".
            const QString proposed = name.endsWith(QLatin1String(".png"))
                ? path(QFileInfo(name).completeBaseName() + QStringLiteral(".jpg"))
                : path(name);
            QCOMPARE(scripted.requests().last().selectedFile, proposed);
            QCOMPARE(scripted.requests().last().filter, QStringLiteral("JPEG (*.jpg)"));
            QCOMPARE(viewer()->currentImage()->fileInfo().absoluteFilePath(), path(QStringLiteral("new.jpg")));
            QCOMPARE(viewer()->images().size(), 1);
        } else {
            QVERIFY(!QFile::exists(path(QStringLiteral("new.jpg"))));
            QCOMPARE(viewer()->currentImage(), image);
        }
        QCOMPARE(viewer()->editedImage().isNull(), outcome != QLatin1String("order"));
        if (outcome == QLatin1String("order"))
            QCOMPARE(viewer()->editedImage(), turned);
        if (outcome != QLatin1String("kept"))
            QVERIFY(!viewer()->pictureChanged());
    }

    void saveButton_data()
    {
        using A = ZelkScriptedRequester::Answer;
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("features");
        QTest::addColumn<BestShowSaveAnswers>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("outcome");
        const QString overwrite = QStringLiteral("Wollen Sie das Original überschreiben?");
        const QString order = QStringLiteral("Sollen die Änderungen an diesem Bild nur für diese Bestellung verwendet "
                                             "werden oder auch im Original auf Ihrer Festplatte gespeichert werden?");
        const QString jpeg = QStringLiteral("Um die Informationen speichern zu können, muss das Bild als JPEG "
                                            "gespeichert werden. Möchten Sie fortfahren?");
        QTest::newRow("overwrite: OK") << "p.JPG" << 45 << BestShowSaveAnswers{A::button(QMessageBox::Ok)}
                                       << QStringList{overwrite} << "over";
        QTest::newRow("overwrite: Return answers No")
            << "p.JPG" << 1 << BestShowSaveAnswers{A::returnKey()} << QStringList{overwrite} << "kept";
        QTest::newRow("no overwrite question without the bits") << "p.JPG" << 2 << BestShowSaveAnswers{}
                                                                << QStringList{} << "over";
        QTest::newRow("order only") << "p.JPG" << 16
                                    << BestShowSaveAnswers{A::buttonText(QStringLiteral("Nur für diese Bestellung"))}
                                    << QStringList{order} << "order";
        QTest::newRow("also the original, not asked to overwrite")
            << "p.JPG" << 16 << BestShowSaveAnswers{A::buttonText(QStringLiteral("Auch im Original"))}
            << QStringList{order} << "over";
        QTest::newRow(".png as JPEG under a new name")
            << "p.png" << 45
            << BestShowSaveAnswers{A::button(QMessageBox::Ok), A::button(QMessageBox::Yes),
                                   A::file(QStringLiteral("new.jpg"))}
            << QStringList{overwrite, jpeg, QStringLiteral("Speichern unter")} << "new";
    }
    void saveButton()
    {
        QFETCH(QString, name);
        QFETCH(int, features);
        QFETCH(BestShowSaveAnswers, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, outcome);
        ETImage* image = startTurned(name, features);
        QVERIFY(image);
        const QByteArray before = bestShowSaveBytes(path(name));
        const QImage turned = viewer()->displayedImage();

        ZelkScriptedRequester scripted;
        for (const auto& answer : std::as_const(answers))
            scripted << answer;
        viewer()->saveButtonPressed();
        QStringList questions;
        for (const auto& request : scripted.requests())
            questions << (request.kind == ZelkScriptedRequester::Request::SaveFile ? request.title : request.text);
        QCOMPARE(questions, asked);
        QVERIFY(scripted.errors().isEmpty());
        if (!asked.isEmpty() && asked.first().startsWith(QLatin1String("Wollen"))) {
            QCOMPARE(scripted.requests().first().title, QStringLiteral("Hinweis"));
            QCOMPARE(scripted.requests().first().defaultButton, QMessageBox::No);
        }
        if (outcome == QLatin1String("over")) {
            QCOMPARE(bestShowSaveDecoded(path(name)), QStringLiteral("jpeg 30x40"));
            QVERIFY(!viewer()->pictureChanged());
        } else {
            QCOMPARE(bestShowSaveBytes(path(name)), before);
        }
        if (outcome == QLatin1String("new"))
            QCOMPARE(bestShowSaveDecoded(path(QStringLiteral("new.jpg"))), QStringLiteral("jpeg 30x40"));
        if (outcome == QLatin1String("order")) {
            QCOMPARE(viewer()->editedImage(), turned);
            // Still changed: leaving clears the result and asks again.
            QVERIFY(viewer()->pictureChanged());
            scripted.clear();
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            viewer()->onClose();
            QCOMPARE(scripted.count(), 1);
            QVERIFY(viewer()->editedImage().isNull());
        }
    }

    void saveWithoutChangeDoesNothing()
    {
        ETImage* image = picture(QStringLiteral("p.JPG"));
        QVERIFY(image);
        viewer()->start(45, {image}, nullptr);
        viewer()->ratingChangedByUser(2);
        ZelkScriptedRequester scripted;
        viewer()->saveButtonPressed();
        QCOMPARE(scripted.count(), 0);
        QVERIFY(viewer()->metaDataChanged());
    }

    void saveAsKeepsTheOldFile()
    {
        ETImage* image = startTurned(QStringLiteral("p.JPG"), 8);
        QVERIFY(image);
        const QByteArray before = bestShowSaveBytes(path(QStringLiteral("p.JPG")));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(QStringLiteral("copy"));
        viewer()->saveAsButtonPressed();
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(asked.title, QStringLiteral("Speichern unter"));
        QCOMPARE(asked.filter, QStringLiteral("JPEG (*.jpg)"));
        QCOMPARE(asked.selectedFile, path(QStringLiteral("p.JPG")));
        QCOMPARE(bestShowSaveBytes(path(QStringLiteral("p.JPG"))), before);
        // The chooser appended the proposed suffix.
        QCOMPARE(bestShowSaveDecoded(path(QStringLiteral("copy.JPG"))), QStringLiteral("jpeg 30x40"));
        ETImage* created = viewer()->currentImage();
        QVERIFY(created != image);
        QCOMPARE(viewer()->images(), QList<ETImage*>{created});
        QCOMPARE(created->fileInfo().absoluteFilePath(), path(QStringLiteral("copy.JPG")));
        QCOMPARE(created->metaData()->intValue(ETMetaData::Orientation), 1);
        QCOMPARE(created->size(), QSize(30, 40));
        QVERIFY(!viewer()->pictureChanged());
        QVERIFY(!viewer()->metaDataChanged());
        // Leaving the new picture asks nothing.
        viewer()->onClose();
        QCOMPARE(scripted.count(), 1);
    }

    // The saved copy is a picture of its new file for good: using it and
    // letting it go again leaves it on that file, with the values it took.
    void aSavedCopyKeepsItsFile()
    {
        ETImage* image = startTurned(QStringLiteral("q.JPG"), 8);
        QVERIFY(image);
        image->setRating(3);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(QStringLiteral("kept"));
        viewer()->saveAsButtonPressed();
        ETImage* created = viewer()->currentImage();
        QVERIFY(created && created != image);
        const QString saved = path(QStringLiteral("kept.JPG"));
        QCOMPARE(created->sourceFile().absoluteFilePath(), saved);
        created->addBookReferences(1);
        created->addBookReferences(-1);
        QCOMPARE(created->fileInfo().absoluteFilePath(), saved);
        QCOMPARE(created->rating(), 3);
        QCOMPARE(created->size(), QSize(30, 40));
        QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(saved)), created);
    }

    void captureDateOfASavedPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("EXIF date kept") << "exif.JPG";
        QTest::newRow("no EXIF date: the file's time") << "plain.JPG";
    }
    void captureDateOfASavedPicture()
    {
        QFETCH(QString, name);
        ETImage* image = startTurned(name, 2);
        QVERIFY(image);
        const QFileInfo file(path(name));
        QDateTime expected = file.lastModified();
        if (file.birthTime().isValid() && file.birthTime() < expected)
            expected = file.birthTime();
        const bool exif = name.startsWith(QLatin1String("exif"));
        QCOMPARE(image->metaData()->hasExifDate(), exif);
        // A date the save must replace unless the file has its own.
        const QDateTime marked(QDate(1999, 1, 2), QTime(3, 4, 5));
        image->metaData()->setValue(ETMetaData::DateTime, marked);
        if (exif)
            expected = marked;
        QTest::qWait(20);
        ZelkScriptedRequester scripted;
        viewer()->saveButtonPressed();
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(bestShowSaveDecoded(path(name)), QStringLiteral("jpeg 30x40"));
        QCOMPARE(image->metaData()->dateTimeValue(ETMetaData::DateTime), expected);
    }
};

ZELK_TEST_MAIN(TestBestShowSaving)
#include "tst_bestshowsaving.moc"
