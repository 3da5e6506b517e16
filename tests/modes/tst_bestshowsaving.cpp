// The photo viewer's saving: leaving a changed picture (the questions and
// what each answer writes), the Save and Save-as buttons, the order-only
// result of order editing, write-protected files, files of other formats
// and the capture date of pictures without an EXIF date.
#include "BestShowTestSupport.h"
#include "../images/JpegBuilder.h"

#include "ETApplicationConfig.h"
#include "ETBestShowControllerEffects.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A type of its own (not an alias of the list): the list's own meta-type may
// already be in use where this file is compiled with others.
struct BestShowSaveAnswers : QList<ZelkScriptedRequester::Answer> {
    using QList<ZelkScriptedRequester::Answer>::QList;
};

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller
// comparing contents must know that the file exists.
QByteArray bestShowSaveBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "jpeg 30x40" for the file as it decodes.
QString bestShowSaveDecoded(const QString& path)
{
    // The format comes from the handler that accepts the content, so PNG data under a .JPG name
    // would read as "png". The size is the stored pixel size, without any EXIF orientation
    // applied: "30x40" after a turn of a 40 x 30 picture shows that the pixels themselves were
    // turned and not just a tag.
    QImageReader reader(path);
    const QSize size = reader.size();
    return QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(reader.format())).arg(size.width()).arg(size.height());
}

// A 40 x 30 camera photo with its EXIF block as cameras write it: make,
// model, orientation, capture date, pixel size, a GPS position and a
// thumbnail; "none" without a block, "damaged" with a first directory
// beyond the block.
QByteArray bestShowSaveCameraPhoto(const QString& exif, bool bigEndian, int orientation)
{
    // The pixels go through Qt's JPEG encoder first; the EXIF block is built separately and
    // spliced into the finished stream at the end.
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "JPG", 95);
    if (exif == QLatin1String("none"))
        return bytes;
    // The byte order applies to the whole TIFF block, so one set of tags serves the Intel and the
    // Motorola row.
    JpegBuilder::Tiff tiff(bigEndian);
    tiff.addAscii(0, 0x010F, "Zelk Kamera");
    tiff.addAscii(0, 0x0110, "Z1");
    tiff.addShort(0, 0x0112, quint16(orientation));
    // Directory 0 is the main one. The capture date and pixel size belong in the Exif
    // sub-directory, which a reader finds only through pointer tag 0x8769 in directory 0; the GPS
    // directory hangs on 0x8825 in the same way.
    const int photo = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, photo);
    tiff.addAscii(photo, 0x9003, "2009:06:05 14:03:07");
    tiff.addShort(photo, 0xA002, 40);
    tiff.addShort(photo, 0xA003, 30);
    const int gps = tiff.addIfd();
    tiff.addSubIfd(0, 0x8825, gps);
    tiff.addAscii(gps, 0x0001, "N");
    // Degrees, minutes and seconds as numerator and denominator pairs, read back later as "52/1
    // 31/1 0/1".
    tiff.addRational(gps, 0x0002, {{52, 1}, {31, 1}, {0, 1}});
    const int thumbnail = tiff.addIfd();
    // The thumbnail directory is chained behind directory 0 as its successor, not linked through a
    // tag, which is where EXIF readers look for it.
    tiff.setNext(0, thumbnail);
    QByteArray small;
    QBuffer smallBuffer(&small);
    smallBuffer.open(QIODevice::WriteOnly);
    pixels.scaled(8, 6).save(&smallBuffer, "JPG", 50);
    tiff.addThumbnail(thumbnail, small);
    // The tags are all in place by now; only the offset of the first directory is moved far past
    // the end of the small block, so no reader can reach them.
    if (exif == QLatin1String("damaged"))
        tiff.setFirstOffset(100000);
    // The first two bytes are the JPEG start marker. The EXIF segment has to come behind it and
    // ahead of the encoder's remaining segments, so the stream is cut at that point and joined
    // again.
    return bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
}

// The EXIF tags of a file as the exiv2 tool reads them: key to raw value.
QMap<QString, QString> bestShowSaveExifTags(const QString& path)
{
    // Reading the tags with an outside tool keeps the check independent of the program's own EXIF
    // code. The wait is limited to ten seconds, and without output the map stays empty.
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), {QStringLiteral("-q"), QStringLiteral("-PEkv"), path});
    exiv2.waitForFinished(10000);
    QMap<QString, QString> tags;
    const QStringList lines = QString::fromUtf8(exiv2.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The tool pads the key with blanks, so the line is split at the first one and the rest
        // trimmed: a line with "Exif.Image.Make", padding and "Zelk Kamera" gives exactly these
        // two parts, and blanks inside the value survive.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        // Skips the empty piece behind the last line break and lines that have no key before the
        // blank.
        if (blank > 0)
            tags.insert(line.left(blank), line.mid(blank).trimmed());
    }
    return tags;
}

} // namespace

// Needed for the type to serve as a test data column with QFETCH. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BestShowSaveAnswers)

class TestBestShowSaving : public QObject
{
    Q_OBJECT

    BestShowTest::ModeContext m_context;
    // Made anew in init() and released in cleanup(), so each data row runs with a page of its own.
    std::unique_ptr<BestShowTest::Page> m_page;
    // The temporary folder of the current row; picture() and path() both build on it, so neither
    // may be used before init() has set it.
    QString m_folder;
    // Bare file names that the write test installed in initTestCase() reports as not writable. The
    // files on disk keep their real permissions; adding a name here is enough to protect one.
    QStringList m_protected;

    // One shared instance serves all tests, so a test has to call start() with its own picture
    // before it relies on the viewer's state.
    ETBestShowController* viewer() { return ETBestShowController::instance(); }

    // A 40 x 30 picture under the name: ".png" as PNG, the others as JPEG
    // (with an EXIF capture date when the name starts with "exif").
    ETImage* picture(const QString& name)
    {
        // The sides differ on purpose: after a quarter turn the size alone tells whether the
        // turned picture was written.
        const QImage pixels = BestShowTest::plainPicture(QSize(40, 30), Qt::darkCyan);
        // The comparison is case-sensitive and looks at the start of the name, so "exif.JPG" gets
        // a capture date and "plain.JPG" does not.
        if (name.startsWith(QLatin1String("exif")))
            return ZelkPhotoGenerator::write(m_folder, name, pixels, QDateTime(QDate(2009, 6, 5), QTime(14, 3, 7)));
        return BestShowTest::writePicture(m_folder, name, pixels);
    }

    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // Starts the viewer on the picture and turns it (40 x 30 becomes 30 x 40).
    ETImage* startTurned(const QString& name, int features)
    {
        // Null stands for a picture that could not be made as well as for a turn that did not mark
        // it as changed. Callers check the result at once, because every later expectation builds
        // on an unsaved change.
        ETImage* image = picture(name);
        if (!image)
            return nullptr;
        viewer()->start(features, {image}, nullptr);
        viewer()->effects()->rotateCW();
        return viewer()->pictureChanged() ? image : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The viewer's resources and action context must be there before the first page is made in
        // init().
        QVERIFY(BestShowTest::setUpViewerOnProgramResources(&m_context));
        // The write test replaces the real permission check for the whole class. It looks
        // m_protected up at the moment of the question, so a test can protect a file even after
        // the viewer has opened it.
        ETRequesterController::setWriteTest(
            [this](const QFileInfo& file) { return !m_protected.contains(file.fileName()); });
    }

    void cleanupTestCase()
    {
        // The installed function captures this object, so it must be taken out before the object
        // goes away.
        ETRequesterController::setWriteTest({});
        ETActionContext::install(nullptr);
    }

    void init()
    {
        // A fresh folder and an empty protection list keep the rows apart: nearly all rows use the
        // same names, and a new.jpg left by one row would break the check that another wrote none.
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
        // A rating change counts as changed metadata, not as a changed picture. On a writable file
        // leaving settles it silently; on a protected one the general save question appears and is
        // answered with No.
        QFETCH(bool, writeProtected);
        ETImage* image = picture(QStringLiteral("rated.JPG"));
        QVERIFY(image);
        if (writeProtected)
            m_protected << QStringLiteral("rated.JPG");
        // Taken before the viewer starts, so any write during viewing, rating or leaving would
        // show in the final comparison.
        const QByteArray before = bestShowSaveBytes(path(QStringLiteral("rated.JPG")));
        viewer()->start(8, {image}, nullptr);
        viewer()->ratingChangedByUser(3);
        QVERIFY(viewer()->metaDataChanged());

        // The scripted requester has to exist before onClose(), since it answers the questions in
        // place of a user and records them.
        ZelkScriptedRequester scripted;
        // The writable row gets no answer on purpose; its expected number of requests is 0.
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
        // Each row gives the answers in the order in which they are used up and, in "asked", the
        // exact questions in the order they must appear.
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
        // These texts are compared word for word with what the program asks, so a changed wording
        // in the program must be changed here too.
        const QString other = QStringLiteral("Ihre Originaldatei ist schreibgeschützt. Möchten Sie die Datei unter "
                                             "einem anderen Dateinamen speichern?");
        const QString jpeg = QStringLiteral("Um die Informationen speichern zu können, muss das Bild als JPEG "
                                            "gespeichert werden. Möchten Sie fortfahren?");
        const QString order = QStringLiteral("Sollen die Änderungen an diesem Bild nur für diese Bestellung verwendet "
                                             "werden oder auch im Original auf Ihrer Festplatte gespeichert werden?");
        // The file chooser is listed by its title, because the test collects titles for file
        // requests and texts for all others.
        const QString chooser = QStringLiteral("Speichern unter");
        const A yes = A::button(QMessageBox::Yes);
        const A no = A::button(QMessageBox::No);
        const A newFile = A::file(QStringLiteral("new.jpg"));

        // A plain "Ja" replaces the original only once that is confirmed.
        const QString overwrite = QStringLiteral("Wollen Sie das Original überschreiben?");
        const A ok = A::button(QMessageBox::Ok);
        // Plain rows on a writable JPEG: Yes leads to the overwrite question, and only OK there
        // writes the original.
        QTest::newRow("Yes, .JPG") << "p.JPG" << false << 8 << BestShowSaveAnswers{yes, ok}
                                   << QStringList{save, overwrite} << "over";
        QTest::newRow("Yes, .jpeg") << "p.jpeg" << false << 8 << BestShowSaveAnswers{yes, ok}
                                    << QStringList{save, overwrite} << "over";
        // No to overwriting does not drop the change but leads on to the file chooser, so it takes
        // a cancel there to end with nothing written.
        QTest::newRow("Yes, original kept, other name") << "p.JPG" << false << 8
                                                        << BestShowSaveAnswers{yes, no, newFile}
                                                        << QStringList{save, overwrite, chooser} << "new";
        QTest::newRow("Yes, original kept, chooser cancelled")
            << "p.JPG" << false << 8 << BestShowSaveAnswers{yes, no, A::cancel()}
            << QStringList{save, overwrite, chooser} << "kept";
        QTest::newRow("No") << "p.JPG" << false << 8 << BestShowSaveAnswers{no} << QStringList{save} << "kept";
        // For a protected file the question about another name takes the place of the overwrite
        // question, since the original cannot be replaced anyway.
        QTest::newRow("protected, other name") << "p.JPG" << true << 8 << BestShowSaveAnswers{yes, yes, newFile}
                                               << QStringList{save, other, chooser} << "new";
        QTest::newRow("protected, other name, chooser cancelled")
            << "p.JPG" << true << 8 << BestShowSaveAnswers{yes, yes, A::cancel()}
            << QStringList{save, other, chooser} << "kept";
        QTest::newRow("protected, no other name")
            << "p.JPG" << true << 8 << BestShowSaveAnswers{yes, no} << QStringList{save, other} << "kept";
        // A PNG original is never overwritten with JPEG data: after the JPEG question the chooser
        // follows directly, with no overwrite question in between.
        QTest::newRow(".png, as JPEG") << "p.png" << false << 8 << BestShowSaveAnswers{yes, yes, newFile}
                                       << QStringList{save, jpeg, chooser} << "new";
        QTest::newRow(".png, not as JPEG")
            << "p.png" << false << 8 << BestShowSaveAnswers{yes, no} << QStringList{save, jpeg} << "kept";
        // With features 16 the question about the order comes second, where the rows with 8 have
        // the overwrite question. The answer is picked by the button's label, as these two buttons
        // are not standard ones.
        QTest::newRow("order only") << "p.JPG" << false << 16
                                    << BestShowSaveAnswers{yes, A::buttonText(QStringLiteral("Nur für diese Bestellung"))}
                                    << QStringList{save, order} << "order";
        QTest::newRow("order: No") << "p.JPG" << false << 16 << BestShowSaveAnswers{no} << QStringList{save}
                                   << "kept";
        // Choosing the original as well already is the consent to replace it, so no overwrite
        // question follows.
        QTest::newRow("order: also the original")
            << "p.JPG" << false << 16 << BestShowSaveAnswers{yes, A::buttonText(QStringLiteral("Auch im Original"))}
            << QStringList{save, order} << "over";
        // The longest path: save, order, JPEG, chooser. Consent to change the original still
        // cannot put JPEG data into a .png, so the result goes to new.jpg and p.png stays as it
        // was.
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
        // The picture is changed but unsaved from here on, which is the state that leaving has to
        // deal with.
        ETImage* image = startTurned(name, features);
        QVERIFY(image);
        // The name is protected only after the picture was opened and turned, so the question
        // about another name shows that writability is looked at when leaving.
        if (writeProtected)
            m_protected << name;
        // Both the file's bytes and the displayed pixels must be noted before onClose(), which may
        // rewrite the one and replace the other.
        const QByteArray before = bestShowSaveBytes(path(name));
        const QImage turned = viewer()->displayedImage();
        QCOMPARE(turned.size(), QSize(30, 40));

        // The answers are queued before leaving, because onClose() runs through the whole chain of
        // questions in one call.
        ZelkScriptedRequester scripted;
        for (const auto& answer : std::as_const(answers))
            scripted << answer;
        viewer()->onClose();
        // Turns the recorded requests into one list, so a single comparison covers the wording,
        // the number and the order of the questions.
        QStringList questions;
        for (const auto& request : scripted.requests())
            questions << (request.kind == ZelkScriptedRequester::Request::SaveFile ? request.title : request.text);
        QCOMPARE(questions, asked);
        // No errors and no answers left over: together with the list above this means that the
        // dialogue went exactly as the row describes.
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(scripted.pendingAnswers(), 0);

        const bool over = outcome == QLatin1String("over");
        // After overwriting, the file and the picture object in memory must agree. The turn is in
        // the pixels now, so the orientation has to be 1; any other value would make a reader turn
        // the picture again.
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
        // Checks the proposal as well as the result: p.png is proposed as p.jpg, while p.JPG is
        // proposed unchanged, with its suffix in capitals.
        if (outcome == QLatin1String("new")) {
            QCOMPARE(bestShowSaveDecoded(path(QStringLiteral("new.jpg"))), QStringLiteral("jpeg 30x40"));
            // A name of another format is proposed as ".jpg".
            const QString proposed = name.endsWith(QLatin1String(".png"))
                ? path(QFileInfo(name).completeBaseName() + QStringLiteral(".jpg"))
                : path(name);
            QCOMPARE(scripted.requests().last().selectedFile, proposed);
            QCOMPARE(scripted.requests().last().filter, QStringLiteral("JPEG (*.jpg)"));
            // The new picture takes the old one's place in the viewer: it is the current one and
            // the list still has one entry.
            QCOMPARE(viewer()->currentImage()->fileInfo().absoluteFilePath(), path(QStringLiteral("new.jpg")));
            QCOMPARE(viewer()->images().size(), 1);
        } else {
            // In all other outcomes no second file may appear and the viewer must still hold the
            // very same picture object.
            QVERIFY(!QFile::exists(path(QStringLiteral("new.jpg"))));
            QCOMPARE(viewer()->currentImage(), image);
        }
        // The edited image is the result for the order alone. It has to be null even when the
        // original was saved from the order question.
        QCOMPARE(viewer()->editedImage().isNull(), outcome != QLatin1String("order"));
        if (outcome == QLatin1String("order"))
            QCOMPARE(viewer()->editedImage(), turned);
        // The "kept" rows are left out, because this test makes no statement on the change flag
        // after a refusal or a cancel.
        if (outcome != QLatin1String("kept"))
            QVERIFY(!viewer()->pictureChanged());
    }

    void saveButton_data()
    {
        using A = ZelkScriptedRequester::Answer;
        // The same kinds of outcome as for leaving, but the Save button never asks the general
        // "save your changes" question first.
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
        // The Return key triggers the default button, which is No here, so an accidental Return
        // leaves the original alone.
        QTest::newRow("overwrite: Return answers No")
            << "p.JPG" << 1 << BestShowSaveAnswers{A::returnKey()} << QStringList{overwrite} << "kept";
        // With features 2 the file is written without a question; the rows with 1 and 45 do get
        // one. 45 is 32 + 8 + 4 + 1, so it shares a bit with 1 and none with 2.
        QTest::newRow("no overwrite question without the bits") << "p.JPG" << 2 << BestShowSaveAnswers{}
                                                                << QStringList{} << "over";
        QTest::newRow("order only") << "p.JPG" << 16
                                    << BestShowSaveAnswers{A::buttonText(QStringLiteral("Nur für diese Bestellung"))}
                                    << QStringList{order} << "order";
        QTest::newRow("also the original, not asked to overwrite")
            << "p.JPG" << 16 << BestShowSaveAnswers{A::buttonText(QStringLiteral("Auch im Original"))}
            << QStringList{order} << "over";
        // OK to overwriting does not touch the PNG. The JPEG question still follows, then the
        // chooser, and the turned picture ends up in new.jpg.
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
        // Picks the rows that start with the overwrite question; the order question begins with
        // "Sollen" and is passed over. No must be the default button, which the row with the
        // Return key relies on.
        if (!asked.isEmpty() && asked.first().startsWith(QLatin1String("Wollen"))) {
            QCOMPARE(scripted.requests().first().title, QStringLiteral("Hinweis"));
            QCOMPARE(scripted.requests().first().defaultButton, QMessageBox::No);
        }
        // Only "over" may change the original; "kept", "order" and "new" must leave it byte for
        // byte the same.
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
            // Kept for the order: leaving asks nothing and keeps the result.
            QVERIFY(!viewer()->pictureChanged());
            // Clears the record of the order question, so the count of 0 below belongs to leaving
            // alone.
            scripted.clear();
            viewer()->onClose();
            QCOMPARE(scripted.count(), 0);
            QCOMPARE(viewer()->editedImage(), turned);
        }
    }

    void saveWithoutChangeDoesNothing()
    {
        ETImage* image = picture(QStringLiteral("p.JPG"));
        QVERIFY(image);
        viewer()->start(45, {image}, nullptr);
        // A rating changes the metadata but not the picture. The Save button must not ask or write
        // for that, and must not take the metadata change for saved either.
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
        // The name is given without a suffix. The proposal is p.JPG, so "copy" becomes copy.JPG,
        // with the capitals of the original.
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
        // Save-as makes a new picture object instead of pointing the old one at another file, and
        // the list then holds the new one alone.
        QVERIFY(created != image);
        QCOMPARE(viewer()->images(), QList<ETImage*>{created});
        QCOMPARE(created->fileInfo().absoluteFilePath(), path(QStringLiteral("copy.JPG")));
        QCOMPARE(created->metaData()->intValue(ETMetaData::Orientation), 1);
        QCOMPARE(created->size(), QSize(30, 40));
        QVERIFY(!viewer()->pictureChanged());
        QVERIFY(!viewer()->metaDataChanged());
        // Leaving the new picture asks nothing.
        viewer()->onClose();
        // Still 1, the chooser from the save itself: the new picture carries no unsaved change.
        QCOMPARE(scripted.count(), 1);
    }

    // The saved copy is a picture of its new file for good: using it and
    // letting it go again leaves it on that file, with the values it took.
    void aSavedCopyKeepsItsFile()
    {
        ETImage* image = startTurned(QStringLiteral("q.JPG"), 8);
        QVERIFY(image);
        // Set on the original before saving, so that the copy can be checked for having taken the
        // value over.
        image->setRating(3);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(QStringLiteral("kept"));
        viewer()->saveAsButtonPressed();
        ETImage* created = viewer()->currentImage();
        QVERIFY(created && created != image);
        const QString saved = path(QStringLiteral("kept.JPG"));
        QCOMPARE(created->sourceFile().absoluteFilePath(), saved);
        // Adds a reference and removes it again. Dropping the last use must not send the picture
        // back to another file or reset its values.
        created->addBookReferences(1);
        created->addBookReferences(-1);
        QCOMPARE(created->fileInfo().absoluteFilePath(), saved);
        QCOMPARE(created->rating(), 3);
        QCOMPARE(created->size(), QSize(30, 40));
        // The registry must give the same object for the new path; a second object for one file
        // would have a state of its own.
        QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(saved)), created);
    }

    // "Speichern" and "Speichern unter" keep the original's EXIF block
    // (camera, capture date, GPS position), upright (orientation 1) with the
    // written size and without the old thumbnail. Once the written JPEG had
    // no EXIF at all.
    void savedPictureKeepsItsExif_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("exif");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<int>("orientation");
        // Rows cover both ways of saving, both byte orders, a photo stored upright and one with
        // orientation 6, and two photos that have no usable EXIF to keep.
        QTest::newRow("Speichern, turned once more") << false << "camera" << false << 1;
        QTest::newRow("Speichern, camera had turned it") << false << "camera" << false << 6;
        QTest::newRow("Speichern unter, Motorola byte order") << true << "camera" << true << 6;
        QTest::newRow("Speichern, photo without EXIF") << false << "none" << false << 1;
        QTest::newRow("Speichern unter, damaged EXIF block") << true << "damaged" << false << 1;
    }
    void savedPictureKeepsItsExif()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, exif);
        QFETCH(bool, bigEndian);
        QFETCH(int, orientation);
        // Skips before anything is written; without the tool the map of tags would be empty and
        // tell nothing about the file.
        if (QStandardPaths::findExecutable(QStringLiteral("exiv2")).isEmpty())
            QSKIP("the exiv2 tool reads the tags back");
        // The bytes are written directly instead of through picture(), because the test needs full
        // control over the EXIF block.
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("foto.JPG")), bestShowSaveCameraPhoto(exif, bigEndian, orientation)));
        ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(path(QStringLiteral("foto.JPG"))));
        QVERIFY(image);
        // Features 2 keeps the Save button from asking to overwrite, so the rows for plain saving
        // need no scripted answer.
        viewer()->start(2, {image}, nullptr);
        viewer()->effects()->rotateCW();
        QVERIFY(viewer()->pictureChanged());
        // Taken from the display and not fixed at 30 x 40: a photo with orientation 6 is stored as
        // 40 x 30 but stands 30 x 40 upright, so a further quarter turn gives another size than
        // for orientation 1.
        const QSize written = viewer()->displayedImage().size();

        ZelkScriptedRequester scripted;
        QString saved = path(QStringLiteral("foto.JPG"));
        if (saveAs) {
            scripted << ZelkScriptedRequester::Answer::file(QStringLiteral("kopie"));
            viewer()->saveAsButtonPressed();
            saved = path(QStringLiteral("kopie.JPG"));
        } else {
            viewer()->saveButtonPressed();
        }
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(bestShowSaveDecoded(saved),
                 QStringLiteral("jpeg %1x%2").arg(written.width()).arg(written.height()));

        const QMap<QString, QString> tags = bestShowSaveExifTags(saved);
        // With no block, or one whose directories cannot be reached, the saved file must carry no
        // tags at all: nothing is made up and no damaged data is copied. The tag checks below are
        // for the camera rows only.
        if (exif != QLatin1String("camera")) {
            QVERIFY2(tags.isEmpty(), qPrintable(QStringList(tags.keys()).join(QLatin1Char(' '))));
            return;
        }
        QCOMPARE(tags.value(QStringLiteral("Exif.Image.Make")), QStringLiteral("Zelk Kamera"));
        QCOMPARE(tags.value(QStringLiteral("Exif.Image.Model")), QStringLiteral("Z1"));
        QCOMPARE(tags.value(QStringLiteral("Exif.Photo.DateTimeOriginal")), QStringLiteral("2009:06:05 14:03:07"));
        QCOMPARE(tags.value(QStringLiteral("Exif.GPSInfo.GPSLatitudeRef")), QStringLiteral("N"));
        QCOMPARE(tags.value(QStringLiteral("Exif.GPSInfo.GPSLatitude")), QStringLiteral("52/1 31/1 0/1"));
        // The pixels are written as displayed, so the old value 6 would turn them a second time,
        // and the old 40 x 30 in the pixel size tags could contradict the new picture.
        QCOMPARE(tags.value(QStringLiteral("Exif.Image.Orientation")), QStringLiteral("1"));
        QCOMPARE(tags.value(QStringLiteral("Exif.Photo.PixelXDimension")), QString::number(written.width()));
        QCOMPARE(tags.value(QStringLiteral("Exif.Photo.PixelYDimension")), QString::number(written.height()));
        // The old thumbnail shows the picture before the turn, so no tag of its directory may
        // remain.
        for (const QString& key : tags.keys())
            QVERIFY2(!key.startsWith(QLatin1String("Exif.Thumbnail.")), qPrintable(key));
        // The program reads the saved file upright, with its capture date.
        ETMetaData record{QFileInfo(saved)};
        // A new record is built from the saved file, so these values come from disk and not from
        // the picture object still in memory.
        QCOMPARE(record.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(record.size(), written);
        QCOMPARE(record.dateTimeValue(ETMetaData::DateTime), QDateTime(QDate(2009, 6, 5), QTime(14, 3, 7)));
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
        // The file times must be read before saving, which rewrites the file. Expected is the
        // earlier of the creation and the modification time; a file system without creation times
        // gives an invalid one, and then the modification time stands.
        const QFileInfo file(path(name));
        QDateTime expected = file.lastModified();
        if (file.birthTime().isValid() && file.birthTime() < expected)
            expected = file.birthTime();
        const bool exif = name.startsWith(QLatin1String("exif"));
        QCOMPARE(image->metaData()->hasExifDate(), exif);
        // A date the save must replace unless the file has its own.
        const QDateTime marked(QDate(1999, 1, 2), QTime(3, 4, 5));
        // The marker differs from both the EXIF date and the file's times, so the result shows its
        // source: with an EXIF date it must survive the save, without one the noted file time must
        // replace it.
        image->metaData()->setValue(ETMetaData::DateTime, marked);
        if (exif)
            expected = marked;
        // Puts some distance between the noted times and the save, so that a date taken from the
        // newly written file would differ from the expected one.
        QTest::qWait(20);
        ZelkScriptedRequester scripted;
        viewer()->saveButtonPressed();
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(bestShowSaveDecoded(path(name)), QStringLiteral("jpeg 30x40"));
        QCOMPARE(image->metaData()->dateTimeValue(ETMetaData::DateTime), expected);
    }
};

// The test class is declared in this source file and not in a header, so the generated moc code
// has to be included here, behind the class.
ZELK_TEST_MAIN(TestBestShowSaving)
#include "tst_bestshowsaving.moc"
