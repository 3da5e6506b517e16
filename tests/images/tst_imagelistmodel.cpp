/*
 * Checks how ETImageListModel keeps its list of pictures, draws their icons and announces changes.
 * Real JPEG files are written to temporary folders and turned into ETImage objects through the
 * item registry. A fresh model is then filled, usually quietly, and signal connections or spies
 * opened afterwards record just the call under test. Eight small pictures and one wide one are
 * made once and shared by the tests, so a test that marks one or changes the general settings has
 * to put that back. Icon tests first wait until the picture has loaded, since until then the model
 * delivers a placeholder.
 */
#include "PictureFiles.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageListModel.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"
#include "ETSignalEmitter.h"

#include <QMimeData>

namespace {

// Asks the registry rather than creating an ETImage, so the same path gives the same pointer
// again. clearingKeepsRegisteredPictures() relies on that to compare objects by address.
ETImage* pictureOf(const QString& path)
{
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// Turns a list into file names, so that a failed comparison prints readable text instead of
// pointers. Each entry is dereferenced, so the list must not contain null.
QStringList modelNamesOf(const ETImageList& images)
{
    QStringList names;
    for (ETImage* image : images)
        names << image->fileInfo().fileName();
    return names;
}

// Compares channel by channel, with the limit included, because JPEG compression and scaling shift
// colours slightly. With the default of 40 a pixel of (250, 30, 10) still counts as Qt::red (255,
// 0, 0), while (250, 41, 10) does not.
bool near(QRgb pixel, const QColor& colour, int tolerance = 40)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

using PictureFiles::waitForPicture;

// Fetches the icon the way a view would, through the decoration role. If the model answered with
// something that is no image, value() would give a null QImage, which is why some tests compare
// the size before reading pixels.
QImage iconOf(ETImageListModel& model, int row)
{
    return model.data(model.index(row, 0), Qt::DecorationRole).value<QImage>();
}

} // namespace

// Qt Test calls the private slots in the order they are declared, on one object, so the members
// below keep their values from test to test. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestImageListModel : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    ETImageList m_pictures; // p0 .. p7, 40 x 30
    ETImage* m_wide = nullptr; // 300 x 200, red top, blue bottom

private slots:
    // Runs once before the tests. A check that fails here returns early, and Qt Test then skips
    // the test functions, so they can take the shared pictures as present.
    void initTestCase()
    {
        ETImageLoader::installServices();
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        // A shared setting that also affects row height: roles() expects 70 x 70 without names and
        // 70 x 90 with them. That test switches it and sets it to false again at its end.
        ETConfigGeneral::instance()->setShowFilenamesInBrowser(false);
        m_dir = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 8; ++i) {
            // Hues run from 0 to 280 in steps of 40, which stays below the limit of 360 and gives
            // each of the eight pictures its own colour.
            const QString path = PictureFiles::write(m_dir, QStringLiteral("p%1.jpg").arg(i), QSize(40, 30),
                                                     QColor::fromHsv(i * 40, 200, 200));
            QVERIFY(!path.isEmpty());
            m_pictures << pictureOf(path);
            QVERIFY(m_pictures.last());
        }
        const QString wide = m_dir + QStringLiteral("/wide.jpg");
        // Two different halves make the orientation visible: after a turn, the position of red and
        // blue shows which way the picture went.
        QVERIFY(ZelkTest::writeFile(wide, PictureFiles::jpeg(QSize(300, 200), Qt::red, Qt::blue)));
        m_wide = pictureOf(wide);
        QVERIFY(m_wide);
    }

    void addingSkipsRepeatsAndNulls_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("announced") << false;
        QTest::newRow("quiet") << true;
    }
    // The model already holds p, and the batch is {q, null, p, q}. Just the first q is new, so the
    // list becomes {p, q} and one addition is announced. The order matters too: the picture first,
    // then the count, then the content state, and the reset last. In the quiet row the list
    // changes in the same way without a signal.
    void addingSkipsRepeatsAndNulls()
    {
        QFETCH(bool, quiet);
        ETImageListModel model(2);
        ETImage* p = m_pictures[0];
        ETImage* q = m_pictures[1];
        model.addImages(ETImageList{p}, true);
        QStringList events;
        connect(&model, &ETImageListModel::imageAdded, this,
                [&](ETImage* image) { events << QStringLiteral("added ") + image->fileInfo().fileName(); });
        connect(&model, &ETImageListModel::countImagesChanged, this, [&] { events << QStringLiteral("count"); });
        connect(&model, &ETImageListModel::modelHasContent, this,
                [&](bool has) { events << QStringLiteral("content %1").arg(has); });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { events << QStringLiteral("reset"); });
        model.addImages(ETImageList{q, nullptr, p, q}, quiet);
        QCOMPARE(model.images(), (ETImageList{p, q}));
        if (quiet)
            QVERIFY(events.isEmpty());
        else
            QCOMPARE(events, (QStringList{QStringLiteral("added p1.jpg"), QStringLiteral("count"),
                                          QStringLiteral("content 1"), QStringLiteral("reset")}));
    }

    // The indexes arrive as rows 5, 2, 5 and an invalid one. The answer is p2, p5: sorted by row,
    // without the repeat and without the invalid index, whatever order the selection was made in.
    void imagesOfIndexesInListOrder()
    {
        ETImageListModel model(0);
        model.setImages(m_pictures, true);
        const ETImageList images =
            model.imagesOfIndexes({model.index(5, 0), model.index(2, 0), model.index(5, 0), QModelIndex()});
        QCOMPARE(images, (ETImageList{m_pictures[2], m_pictures[5]}));
    }

    // Each requested picture is announced in the order of the request, its row before the picture
    // itself, and one reset closes the batch. p7 is not in the model and is still announced, with
    // row -1, so a receiver must be ready for that value.
    void removingAnnouncesEachPicture()
    {
        ETImageListModel model(0);
        ETImageList rows{m_pictures[0], m_pictures[1], m_pictures[2], m_pictures[3]};
        model.setImages(rows, true);
        QStringList events;
        connect(&model, &ETImageListModel::imagePositionRemoved, this,
                [&](int row) { events << QStringLiteral("position %1").arg(row); });
        connect(&model, &ETImageListModel::imageRemoved, this,
                [&](ETImage* image) { events << QStringLiteral("removed ") + image->fileInfo().fileName(); });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { events << QStringLiteral("reset"); });
        // An empty request is silent; not even the reset is sent.
        model.removeImages({});
        QVERIFY(events.isEmpty());
        model.removeImages(ETImageList{m_pictures[2], m_pictures[7], m_pictures[0]});
        QCOMPARE(events, (QStringList{QStringLiteral("position 2"), QStringLiteral("removed p2.jpg"),
                                      QStringLiteral("position -1"), QStringLiteral("removed p7.jpg"),
                                      QStringLiteral("position 0"), QStringLiteral("removed p0.jpg"),
                                      QStringLiteral("reset")}));
        QCOMPARE(model.images(), (ETImageList{m_pictures[1], m_pictures[3]}));
    }

    // New pictures go in front of the given row in their own order: inserting {p4, p0, p5} at row
    // 1 of {p0, p1} gives p0, p4, p5, p1. p0 is already there and keeps its place, so two
    // additions and two count changes are expected, not three.
    void insertingAnnouncesEachPicture()
    {
        ETImageListModel model(0);
        model.setImages(ETImageList{m_pictures[0], m_pictures[1]}, true);
        QSignalSpy added(&model, &ETImageListModel::imageAdded);
        QSignalSpy counted(&model, &ETImageListModel::countImagesChanged);
        model.insertImages(ETImageList{m_pictures[4], m_pictures[0], m_pictures[5]}, model.index(1, 0));
        QCOMPARE(model.images(), (ETImageList{m_pictures[0], m_pictures[4], m_pictures[5], m_pictures[1]}));
        QCOMPARE(added.count(), 2);
        QCOMPARE(counted.count(), 2);
    }

    void turningChangesOnlyTheIcon()
    {
        ETImageListModel model(0);
        model.setImages(ETImageList{m_wide}, true);
        QVERIFY(waitForPicture(m_wide, model.iconSize()));
        // Quarter turns are counted modulo 4, so four of them lead back to 0 and the icon must
        // look unturned.
        for (int i = 0; i < 4; ++i)
            model.turnClockwise(ETImageList{m_wide});
        QCOMPARE(model.quarterTurns(m_wide), 0);
        QImage icon = iconOf(model, 0);
        QCOMPARE(icon.size(), QSize(70, 70));
        // The unturned picture covers rows 12 to 57. Row 20 is therefore in its red upper half,
        // row 50 in the blue lower half, and row 5 in the white band above it.
        QVERIFY(near(icon.pixel(35, 20), Qt::red));
        QVERIFY(near(icon.pixel(35, 50), Qt::blue));
        QVERIFY(near(icon.pixel(35, 5), Qt::white));

        // Opened after the four turns above, so the count of 1 belongs to the anticlockwise turn
        // alone. From 0 that turn goes to 3, not to -1.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.turnAntiClockwise(ETImageList{m_wide});
        QCOMPARE(model.quarterTurns(m_wide), 3);
        QCOMPARE(changed.count(), 1);
        icon = iconOf(model, 0);
        // The top of the picture is now on the left, the white bands left and right.
        QVERIFY(near(icon.pixel(5, 35), Qt::white));
        // The turned picture is 46 wide and covers columns 12 to 57. Column 20 lies in the red
        // half and column 50 in the blue one.
        QVERIFY(near(icon.pixel(20, 35), Qt::red));
        QVERIFY(near(icon.pixel(50, 35), Qt::blue));
        // Column 35 is where the two halves meet, so either colour is accepted. What counts is
        // that row 5, white before the turn, now belongs to the picture.
        QVERIFY(near(icon.pixel(35, 5), Qt::red) || near(icon.pixel(35, 5), Qt::blue));
    }

    void iconIsAWhiteSquareWithThePictureCentred()
    {
        ETImageListModel model(0);
        model.setImages(ETImageList{m_wide}, true);
        QVERIFY(waitForPicture(m_wide, model.iconSize()));
        const QImage icon = iconOf(model, 0);
        QCOMPARE(icon.size(), QSize(70, 70));
        // 300 x 200 fits as 70 x 46, from row 12 to row 57.
        QVERIFY(near(icon.pixel(35, 11), Qt::white));
        // The picture's probes sit two rows inside its edges at 12 and 57, where blending with the
        // white border no longer disturbs the colour.
        QVERIFY(near(icon.pixel(35, 14), Qt::red));
        QVERIFY(near(icon.pixel(35, 55), Qt::blue));
        QVERIFY(near(icon.pixel(35, 59), Qt::white));
        // Column 1 shows that the picture spans the full width. The tolerance is wider because the
        // pixel is so close to the edge.
        QVERIFY(near(icon.pixel(1, 20), Qt::red, 60));
    }

    void placeholderIconIsNotKept()
    {
        // Needs a file of its own: a picture that another test had already loaded would give a
        // finished icon at once, and the placeholder would never be seen.
        const QString path = PictureFiles::write(m_dir, QStringLiteral("late.jpg"), QSize(60, 60), Qt::green);
        ETImage* late = pictureOf(path);
        ETImageListModel model(0);
        model.setImages(ETImageList{late}, true);
        const QImage first = iconOf(model, 0);
        QVERIFY(!near(first.pixel(35, 35), Qt::green, 60));
        // Wait for the picture without delivering the queued notification:
        // only an uncached placeholder lets the next request see it.
        QVERIFY(waitForPicture(late, QSize(70, 70), false));
        // Had the model cached the first icon, this call would return the placeholder again,
        // because the notification that could have cleared it has not been delivered.
        QVERIFY(near(iconOf(model, 0).pixel(35, 35), Qt::green, 60));
    }

    void marksOnTheIcon()
    {
        ETImageListModel model(0);
        // A square of 70 x 70 fills the whole icon without white bands. The points probed below
        // are thus plain gray unless a mark is drawn over them.
        const QString path = PictureFiles::write(m_dir, QStringLiteral("marks.jpg"), QSize(70, 70), Qt::gray);
        ETImage* image = pictureOf(path);
        model.setImages(ETImageList{image, m_pictures[6]}, true);
        QVERIFY(waitForPicture(image, model.iconSize()));

        QVERIFY(!ETImageListModel::inFotoBookIcon().isNull());
        image->addBookReferences(1);
        QVERIFY(model.isImageMarked(image));
        // Finished icons are cached and a new book reference does not redraw them here, so the
        // cache is emptied before the icon is read. The same goes for switching the marker off and
        // for the broken state further down.
        model.clearCache();
        QImage icon = iconOf(model, 0);
        QVERIFY(near(icon.pixel(11, 3), QColor(26, 156, 46)));
        model.setShowBookMarker(false);
        model.clearCache();
        QVERIFY(near(iconOf(model, 0).pixel(11, 3), Qt::gray));
        model.setShowBookMarker(true);
        image->clearBookReferences();

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Nothing was highlighted before, so setting null changes nothing and no row is announced.
        model.setHighlightedImage(nullptr);
        QCOMPARE(changed.count(), 0);
        model.setHighlightedImage(m_pictures[6]);
        model.setHighlightedImage(image);
        // The first highlight announces one row. Moving it to the other picture announces two, the
        // newly highlighted row 0 first and then row 1, which loses its highlight: 1 + 2 = 3.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(2).at(0).toModelIndex().row(), 1);
        // Read without clearCache(), so the highlight has to appear by itself. It colours the left
        // and right borders and leaves the centre alone.
        icon = iconOf(model, 0);
        QVERIFY(near(icon.pixel(2, 35), Qt::darkGreen, 30));
        QVERIFY(near(icon.pixel(67, 35), Qt::darkGreen, 30));
        QVERIFY(near(icon.pixel(35, 35), Qt::gray));

        // The picture's own broken slot marks it without removing the row.
        image->emitImageIsBroken(image->absoluteFilePath());
        QVERIFY(image->isBroken());
        model.clearCache();
        icon = iconOf(model, 0);
        // Counts strongly red pixels in a field of 40 x 14 instead of fixing one position, so the
        // exact shape of the mark may vary. The gray background has a red value of 160, below the
        // limit of 180, and cannot add to the count.
        int red = 0;
        for (int y = 8; y < 22; ++y)
            for (int x = 20; x < 60; ++x)
                red += qRed(icon.pixel(x, y)) > 180 && qGreen(icon.pixel(x, y)) < 90 ? 1 : 0;
        QVERIFY2(red > 5, qPrintable(QString::number(red)));
    }

    void roles_data()
    {
        QTest::addColumn<bool>("names");
        QTest::addColumn<int>("flags");
        QTest::newRow("plain, draggable") << false << 2;
        QTest::newRow("names, not draggable") << true << 1;
    }
    // With flags 2 the picture can be dragged and the tool tip offers the double click; with 1
    // neither holds. Dropping is allowed in both rows. The file name setting is made before the
    // model is created and decides whether there is display text and how tall the row is.
    void roles()
    {
        QFETCH(bool, names);
        QFETCH(int, flags);
        ETConfigGeneral::instance()->setShowFilenamesInBrowser(names);
        ETImageListModel model(flags);
        model.setImages(ETImageList{m_pictures[3]}, true);
        const QModelIndex index = model.index(0, 0);
        QCOMPARE(model.data(index, ETImageListModel::ImageRole).value<ETImage*>(), m_pictures[3]);
        QCOMPARE(QString::fromLatin1(model.data(index, ETImageListModel::ImageRole).typeName()),
                 QStringLiteral("ETImage*"));
        QCOMPARE(model.data(index, Qt::DisplayRole).isValid(), names);
        if (names)
            QCOMPARE(model.data(index, Qt::DisplayRole).toString(), QStringLiteral("p3.jpg"));
        QCOMPARE(model.data(index, Qt::SizeHintRole).toSize(), names ? QSize(70, 90) : QSize(70, 70));
        // Row 1 does not exist, so index() gives an invalid index, and data() must answer that
        // with an invalid variant.
        QVERIFY(!model.data(model.index(1, 0), Qt::DisplayRole).isValid());

        // The reference is held just while the text is fetched and is cleared before the checks. A
        // failing check leaves the function at once and would otherwise leave the shared picture
        // marked for later tests.
        m_pictures[3]->addBookReferences(1);
        const QString tip = model.data(index, Qt::ToolTipRole).toString();
        m_pictures[3]->clearBookReferences();
        QVERIFY(tip.startsWith(QStringLiteral("Abmessungen: 40 x 30\nDateiname: p3.jpg\nBild aufgenommen am: ")));
        QCOMPARE(tip.contains(QStringLiteral("\n(Doppelklick zum Vergrößern und bearbeiten)")), flags == 2);
        QVERIFY(tip.endsWith(QStringLiteral("\nBilder mit grünem Haken werden übernommen")));

        QCOMPARE(model.flags(index).testFlag(Qt::ItemIsDragEnabled), flags == 2);
        QVERIFY(model.flags(index).testFlag(Qt::ItemIsDropEnabled));
        QCOMPARE(model.mimeTypes(), QStringList{QStringLiteral("text/uri-list")});
        // mimeData() hands a new object to its caller, so the unique_ptr is what frees it.
        std::unique_ptr<QMimeData> mime(model.mimeData({index}));
        QCOMPARE(mime->urls(), QList<QUrl>{QUrl::fromLocalFile(m_pictures[3]->absoluteFilePath())});
        ETConfigGeneral::instance()->setShowFilenamesInBrowser(false);
    }

    // One message from the global emitter reaches both models, and each drops its own row: 2 in
    // the first, 0 in the second. The recorder has to exist before the signal is sent, or the
    // logged message would be missed.
    void brokenPictureLeavesEveryModel()
    {
        const QString path = PictureFiles::write(m_dir, QStringLiteral("broken.jpg"), QSize(20, 20), Qt::black);
        ETImage* broken = pictureOf(path);
        ETImageListModel first(0);
        ETImageListModel second(0);
        first.setImages(ETImageList{m_pictures[0], m_pictures[1], broken}, true);
        second.setImages(ETImageList{broken, m_pictures[2]}, true);
        QSignalSpy firstRow(&first, &ETImageListModel::imagePositionRemoved);
        QSignalSpy secondRow(&second, &ETImageListModel::imagePositionRemoved);
        ZelkTest::MessageRecorder recorder;
        ETSignalEmitter::instance()->emitSignalImageIsBroken(path);
        // QTRY_COMPARE keeps the event loop running until the lists match, so the test holds
        // whether the models react at once or through queued calls.
        QTRY_COMPARE(first.images(), (ETImageList{m_pictures[0], m_pictures[1]}));
        QTRY_COMPARE(second.images(), (ETImageList{m_pictures[2]}));
        QCOMPARE(firstRow.value(0).at(0).toInt(), 2);
        QCOMPARE(secondRow.value(0).at(0).toInt(), 0);
        QVERIFY(recorder.contains(QStringLiteral("ETImageListModel::handleBrokenImage(%1) files is broken.").arg(path)));
    }

    void removingAFileThatCannotBeDeleted()
    {
        const QString path = PictureFiles::write(m_dir, QStringLiteral("gone.jpg"), QSize(20, 20), Qt::black);
        ETImage* gone = pictureOf(path);
        ETImageListModel model(0);
        model.setImages(ETImageList{m_pictures[0], gone}, true);
        // Taking the file away beforehand makes the model's own deletion fail. removeImage() must
        // then return false and keep the row, so that list and disk are not changed halfway.
        QVERIFY(QFile::remove(path));
        QVERIFY(!model.removeImage(gone, true));
        QCOMPARE(model.rowCount(), 2);

        QSignalSpy removedRows(&model, &QAbstractItemModel::rowsRemoved);
        // With false as second argument the file is left out of it, and the row goes although the
        // file is missing.
        QVERIFY(model.removeImage(gone, false));
        QCOMPARE(model.images(), ETImageList{m_pictures[0]});
        QCOMPARE(removedRows.count(), 1);

        // A file that can be deleted goes with its row.
        const QString doomed = PictureFiles::write(m_dir, QStringLiteral("doomed.jpg"), QSize(20, 20), Qt::black);
        ETImage* image = pictureOf(doomed);
        model.addImage(image);
        QVERIFY(model.removeImage(image, true));
        QVERIFY(!QFile::exists(doomed));
        QCOMPARE(model.rowCount(), 1);
    }

    // Two requests follow each other directly, as when a user clicks quickly through folders.
    // Nothing is loaded at once, and the second request replaces the first, so the picture of
    // folder a never appears.
    void folderLoadingIsDelayed()
    {
        const QString a = ZelkTest::makeTempDir(QStringLiteral("a"));
        const QString b = ZelkTest::makeTempDir(QStringLiteral("b"));
        QVERIFY(!PictureFiles::write(a, QStringLiteral("in_a.jpg"), QSize(10, 10), Qt::red).isEmpty());
        QVERIFY(!PictureFiles::write(b, QStringLiteral("in_b.jpg"), QSize(10, 10), Qt::red).isEmpty());
        ETImageListModel model(2 | 8);
        QSignalSpy added(&model, &ETImageListModel::imageAdded);
        model.loadDirectory(a);
        model.loadDirectory(b);
        QCOMPARE(model.rowCount(), 0);
        QTRY_COMPARE(model.rowCount(), 1);
        // The comparison above ends as soon as one row exists. This extra wait gives a late load
        // of folder a the chance to show up, and the name and signal counts would then reveal it.
        QTest::qWait(250);
        QCOMPARE(modelNamesOf(model.images()), QStringList{QStringLiteral("in_b.jpg")});
        QCOMPARE(added.count(), 1);
        QCOMPARE(model.lastLoadedDirectory(), b);
    }

    void folderListingAndSorting()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("listing"));
        QVERIFY(!PictureFiles::write(dir, QStringLiteral("b.jpg"), QSize(10, 10), Qt::red, "2008:07:05 14:05:00").isEmpty());
        QVERIFY(!PictureFiles::write(dir, QStringLiteral("a.jpg"), QSize(10, 10), Qt::red, "2009:01:01 10:00:00").isEmpty());
        QVERIFY(!PictureFiles::write(dir, QStringLiteral("Z.jpg"), QSize(10, 10), Qt::red, "2007:03:03 09:00:00").isEmpty());
        QVERIFY(ZelkTest::writeFile(dir + QStringLiteral("/notes.txt"), "text"));
        ETImageListModel model(0);
        // The folder is listed by name with capitals first, so Z.jpg precedes a.jpg, and notes.txt
        // is left out. The dates 2007, 2008 and 2009 belong to Z, b and a, so sorting by date
        // gives a different order.
        model.loadDirectoryImmediately(dir);
        QCOMPARE(modelNamesOf(model.images()),
                 (QStringList{QStringLiteral("Z.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
        model.sortByDate();
        QCOMPARE(modelNamesOf(model.images()),
                 (QStringList{QStringLiteral("Z.jpg"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}));

        const QString numbered = ZelkTest::makeTempDir(QStringLiteral("numbered"));
        for (const char* name : {"img10.jpg", "img9.jpg", "img1.jpg"})
            QVERIFY(!PictureFiles::write(numbered, QString::fromLatin1(name), QSize(10, 10), Qt::red).isEmpty());
        // Files named one by one keep the order given, and the text file is skipped here too.
        model.loadFiles({numbered + QStringLiteral("/img10.jpg"), numbered + QStringLiteral("/img9.jpg"),
                         dir + QStringLiteral("/notes.txt"), numbered + QStringLiteral("/img1.jpg")});
        QCOMPARE(modelNamesOf(model.images()),
                 (QStringList{QStringLiteral("img10.jpg"), QStringLiteral("img9.jpg"), QStringLiteral("img1.jpg")}));
        // Digits are compared as numbers: 1, 9, 10. Plain text order would put img10 before img9.
        model.sortByName();
        QCOMPARE(modelNamesOf(model.images()),
                 (QStringList{QStringLiteral("img1.jpg"), QStringLiteral("img9.jpg"), QStringLiteral("img10.jpg")}));
    }

    void missingOrEmptyFolderListsNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/zelk/folder");
        QTest::newRow("empty path") << QString();
    }
    // The model starts with one picture, so an empty result proves that the old content was
    // dropped. The loss is announced once with false, and the requested folder is remembered even
    // though nothing came from it.
    void missingOrEmptyFolderListsNothing()
    {
        QFETCH(QString, folder);
        ETImageListModel model(0);
        model.setImages(ETImageList{m_pictures[0]}, true);
        QSignalSpy content(&model, &ETImageListModel::modelHasContent);
        model.loadDirectoryImmediately(folder);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(content.count(), 1);
        QCOMPARE(content.at(0).at(0).toBool(), false);
        QCOMPARE(model.lastLoadedDirectory(), folder);
    }

    void clearingKeepsRegisteredPictures()
    {
        ETImageListModel model(0);
        model.setImages(ETImageList{m_pictures[0], m_pictures[1]}, true);
        // In spite of its name the call deletes no picture the registry holds. These two are used
        // by other tests, so deleting them here would leave dangling pointers in m_pictures.
        model.clearAndDeleteImageList();
        QCOMPARE(model.rowCount(), 0);
        // Still alive and still the registry's.
        QCOMPARE(pictureOf(m_pictures[0]->absoluteFilePath()), m_pictures[0]);
        QCOMPARE(m_pictures[0]->fileInfo().fileName(), QStringLiteral("p0.jpg"));
    }
};

// The test class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be
// included below, after the class is complete.
ZELK_TEST_MAIN(TestImageListModel)
#include "tst_imagelistmodel.moc"
