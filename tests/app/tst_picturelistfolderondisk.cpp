// The picture panel beside the editor while the folder it shows changes on
// disk outside the program (renamed, deleted, a folder above it renamed, a
// picture deleted or added in a file manager): the list follows, so that no
// picture stays on show whose file is no longer there to be dragged. Files
// of the folder the list leaves out (a format the program does not use, a
// damaged picture) are named under the list with the reason. A picture
// still being copied when the list showed it shows whole once the copy
// ended and the folder is shown again. A picture of the clipboard dragged
// to another place of the list stays in it; dragged onto a page, it moves
// there.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

namespace {

bool folderOnDiskPhoto(const QString& path, const QColor& colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG");
}

// The names of the pictures the panel lists, in its order.
QStringList folderOnDiskShown(ETImageListModel* model)
{
    QStringList names;
    for (ETImage* image : model->images())
        names << image->fileInfo().fileName();
    return names;
}

// A red photo of coarse noise: its coded data fill the file evenly, so
// that a file cut short shows its upper part only, the rest grey.
QByteArray folderOnDiskNoisyRedJpeg()
{
    QImage image(320, 240, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            seed = seed * 1103515245u + 12345u;
            const QColor colour(150 + int((seed >> 16) % 100), int((seed >> 8) % 50), int(seed % 50));
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    image.setPixelColor(x + dx, y + dy, colour);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// The share of plainly red pixels in the lower half of the row's icon as
// the panel shows it.
double folderOnDiskRedBelow(ETImageListView* panel, const QModelIndex& index)
{
    const QRect row = panel->visualRect(index);
    const int side = std::min(row.width(), row.height());
    if (side < 8)
        return -1;
    const QRect lower(row.left(), row.top() + side / 2, row.width(), side / 2);
    const QImage shown = panel->viewport()->grab(lower.intersected(panel->viewport()->rect())).toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60)
                ++red;
        }
    return shown.isNull() ? -1 : double(red) / (shown.width() * shown.height());
}

} // namespace

class TestPictureListFolderOnDisk : public QObject
{
    Q_OBJECT

    QString m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        m_home = ZelkTest::makeTempDir(QStringLiteral("bilder"));
        QVERIFY(!m_home.isEmpty());
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startBookAtFirstSpread());
        QTRY_VERIFY(ETLeftSideController::instance()->dirView()->isVisible());
    }

    void listFollowsTheFolderOnDisk_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shownAfter");
        // The folder the tree and the list show afterwards: "folder" the one
        // clicked, "above" the folder it was in, "home" the pictures' home.
        QTest::addColumn<QString>("folderAfter");
        QTest::newRow("folder renamed") << "rename" << QStringList() << "above";
        QTest::newRow("folder deleted") << "delete" << QStringList() << "above";
        QTest::newRow("folder above renamed") << "rename above" << QStringList() << "home";
        QTest::newRow("picture deleted") << "delete picture" << QStringList({QStringLiteral("b.jpg")}) << "folder";
        QTest::newRow("picture added") << "add picture"
                                       << QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                                       QStringLiteral("c.jpg")})
                                       << "folder";
    }
    void listFollowsTheFolderOnDisk()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, shownAfter);
        QFETCH(QString, folderAfter);
        // A folder of its own for each row: home/<row>/urlaub with a.jpg and b.jpg.
        const QString above = m_home + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(
                                                              QLatin1Char(' '), QLatin1Char('-'));
        const QString folder = above + QStringLiteral("/urlaub");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(folderOnDiskPhoto(folder + QStringLiteral("/a.jpg"), Qt::darkBlue));
        QVERIFY(folderOnDiskPhoto(folder + QStringLiteral("/b.jpg"), Qt::darkGreen));

        // The user clicks the folder in the tree: the panel lists its pictures.
        ETDirView* folders = ETLeftSideController::instance()->dirView();
        QTRY_VERIFY(folders->model()->index(folder).isValid());
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(folder)));
        ETImageListView* panel = ETLeftSideController::instance()->panelView();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        ETImageListModel* model = panel->imageListModel();
        QVERIFY(model);
        QTRY_COMPARE(folderOnDiskShown(model), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));

        // The change made in a file manager.
        if (change == QLatin1String("rename"))
            QVERIFY(QDir(above).rename(QStringLiteral("urlaub"), QStringLiteral("urlaub-2024")));
        else if (change == QLatin1String("delete"))
            QVERIFY(QDir(folder).removeRecursively());
        else if (change == QLatin1String("rename above"))
            QVERIFY(QDir(m_home).rename(QFileInfo(above).fileName(), QFileInfo(above).fileName() + QStringLiteral("-alt")));
        else if (change == QLatin1String("delete picture"))
            QVERIFY(QFile::remove(folder + QStringLiteral("/a.jpg")));
        else
            QVERIFY(folderOnDiskPhoto(folder + QStringLiteral("/c.jpg"), Qt::darkRed));

        QTRY_COMPARE(folderOnDiskShown(model), shownAfter);
        // Every picture still shown is there to be dragged.
        for (ETImage* image : model->images())
            QVERIFY2(QFileInfo::exists(image->absoluteFilePath()), qPrintable(image->absoluteFilePath()));
        // The tree and the list agree on a folder that is there: the one
        // the user was in, or the nearest one above it still there, marked
        // in the tree and in view.
        const QString expected = folderAfter == QLatin1String("folder")  ? folder
                                 : folderAfter == QLatin1String("above") ? above
                                                                         : m_home;
        QTRY_COMPARE(folders->currentDirectory(), expected);
        QTRY_COMPARE(model->lastLoadedDirectory(), expected);
        QCOMPARE(folders->tree()->currentIndex(), folders->model()->index(expected));
        QVERIFY(folders->tree()->viewport()->rect().intersects(
            folders->tree()->visualRect(folders->tree()->currentIndex())));
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(),
                               QStringLiteral("picture-list-after-") + QString(change).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // The user walks the tree with the keys instead of the mouse: the
    // folder the keys make current shows its pictures, as a click would.
    void keysWalkTheListToTheFolder_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::newRow("arrow down") << "down" << QStringList({QStringLiteral("b.jpg")});
        QTest::newRow("arrow down twice") << "down down" << QStringList({QStringLiteral("c.jpg")});
        QTest::newRow("arrow down, Return") << "down return" << QStringList({QStringLiteral("b.jpg")});
        QTest::newRow("arrow down and up") << "down up" << QStringList({QStringLiteral("a.jpg")});
    }
    void keysWalkTheListToTheFolder()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, shownAfter);
        // home/tasten-<row> with the folders a-erste, b-zweite and c-dritte,
        // one picture each.
        const QString parent = m_home + QStringLiteral("/tasten-")
                               + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                     .remove(QLatin1Char(','));
        const QStringList names({QStringLiteral("a-erste"), QStringLiteral("b-zweite"), QStringLiteral("c-dritte")});
        for (const QString& name : names) {
            QVERIFY(QDir().mkpath(parent + QLatin1Char('/') + name));
            QVERIFY(folderOnDiskPhoto(parent + QLatin1Char('/') + name + QLatin1Char('/') + name.left(1)
                                          + QStringLiteral(".jpg"),
                                      Qt::darkCyan));
        }
        ETDirView* folders = ETLeftSideController::instance()->dirView();
        QTreeView* tree = folders->tree();
        const QString first = parent + QStringLiteral("/a-erste");
        QTRY_VERIFY(folders->model()->index(parent + QStringLiteral("/c-dritte")).isValid());
        // The first folder clicked, with the mouse.
        tree->scrollTo(folders->model()->index(first));
        QVERIFY(ZelkTest::clickItem(tree, folders->model()->index(first)));
        ETImageListModel* model = ETLeftSideController::instance()->panelView()->imageListModel();
        QVERIFY(model);
        QTRY_COMPARE(model->lastLoadedDirectory(), first);
        QCOMPARE(folderOnDiskShown(model), QStringList({QStringLiteral("a.jpg")}));
        QTRY_VERIFY(tree->hasFocus());
        // The keys start from the clicked folder: on a loaded machine the
        // tree may still be taking in the new folders, and a row it moves
        // meanwhile puts the mark back on the clicked folder only after a
        // turn of the event loop, as a user's next key would find it.
        QTRY_COMPARE(tree->currentIndex(), QModelIndex(folders->model()->index(first)));
        QTest::qWait(100);
        QTRY_COMPARE(tree->currentIndex(), QModelIndex(folders->model()->index(first)));

        // Then the keys, to the tree that has the focus.
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            if (key == QLatin1String("down"))
                QTest::keyClick(tree, Qt::Key_Down);
            else if (key == QLatin1String("up"))
                QTest::keyClick(tree, Qt::Key_Up);
            else
                QTest::keyClick(tree, Qt::Key_Return);
        }
        const QString shownFolder = parent + QLatin1Char('/')
                                    + names.at(shownAfter.first().at(0).unicode() - QLatin1Char('a').unicode());
        QCOMPARE(folders->currentDirectory(), shownFolder);
        QTRY_COMPARE(model->lastLoadedDirectory(), shownFolder);
        QCOMPARE(folderOnDiskShown(model), shownAfter);
        // A folder passed on the way is not read after the one the keys
        // rest on.
        QTest::qWait(300);
        QCOMPARE(model->lastLoadedDirectory(), shownFolder);
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-list-keys-")
                                                         + QString::fromLatin1(QTest::currentDataTag())
                                                               .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                               .remove(QLatin1Char(','))));
    }

    // A picture copied into the shown folder while the list reads it: its
    // icon is made from the half written file. Once the file is whole and
    // the folder is shown again, the icon shows the whole picture.
    void aPictureCopiedWhileListedShowsWholeOnceWritten()
    {
        const QString folder = m_home + QStringLiteral("/kopie");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(folderOnDiskPhoto(folder + QStringLiteral("/a.jpg"), Qt::darkBlue));
        const QString other = m_home + QStringLiteral("/kopie-daneben");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(folderOnDiskPhoto(other + QStringLiteral("/c.jpg"), Qt::darkGreen));
        const QByteArray whole = folderOnDiskNoisyRedJpeg();
        QVERIFY(whole.size() > 20000);
        const QString copied = folder + QStringLiteral("/b.jpg");
        QVERIFY(ZelkTest::writeFile(copied, whole.left(whole.size() * 2 / 5)));

        ETDirView* folders = ETLeftSideController::instance()->dirView();
        QTRY_VERIFY(folders->model()->index(folder).isValid() && folders->model()->index(other).isValid());
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(folder)));
        ETImageListView* panel = ETLeftSideController::instance()->panelView();
        ETImageListModel* model = panel->imageListModel();
        QVERIFY(model);
        QTRY_COMPARE(folderOnDiskShown(model), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
        // The half written file shows its upper part only.
        QTRY_VERIFY2_WITH_TIMEOUT(model->data(model->index(1, 0), Qt::DecorationRole).isValid()
                                      && folderOnDiskRedBelow(panel, model->index(1, 0)) >= 0,
                                  "no icon", 10000);
        QTest::qWait(200);
        const double halfShown = folderOnDiskRedBelow(panel, model->index(1, 0));
        QVERIFY2(halfShown < 0.1, qPrintable(QString::number(halfShown)));

        // The copy ends; the user shows the folder again.
        QVERIFY(ZelkTest::writeFile(copied, whole));
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(other)));
        QTRY_COMPARE(model->lastLoadedDirectory(), other);
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(folder)));
        QTRY_COMPARE(model->lastLoadedDirectory(), folder);
        QTRY_COMPARE(folderOnDiskShown(model), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
        QTRY_VERIFY2_WITH_TIMEOUT(folderOnDiskRedBelow(panel, model->index(1, 0)) > 0.2,
                                  qPrintable(QString::number(folderOnDiskRedBelow(panel, model->index(1, 0)))),
                                  10000);
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-list-copied-while-listed")));
    }

    void filesLeftOutAreNamedUnderTheList()
    {
        const QString folder = m_home + QStringLiteral("/gemischt");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(folderOnDiskPhoto(folder + QStringLiteral("/a.jpg"), Qt::darkBlue));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/kaputt.jpg"), QByteArray("kein Bild", 9)));
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::yellow);
        QVERIFY(small.save(folder + QStringLiteral("/scan.tif"), "TIFF")
                || ZelkTest::writeFile(folder + QStringLiteral("/scan.tif"), QByteArray("II*\0", 4)));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/gruss.gif"), QByteArray("GIF89a", 6)));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/notiz.txt"), QByteArray("kein Bild")));

        ETDirView* folders = ETLeftSideController::instance()->dirView();
        QTRY_VERIFY(folders->model()->index(folder).isValid());
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(folder)));
        ETImageListView* panel = ETLeftSideController::instance()->panelView();
        ETImageListModel* model = panel->imageListModel();
        QVERIFY(model);
        // The damaged picture leaves the list once its icon could not be read.
        QTRY_COMPARE(folderOnDiskShown(model), QStringList({QStringLiteral("a.jpg")}));
        auto* leftOut = ETRoot::mainWindow()->findChild<QLabel*>(QStringLiteral("picture list left out"));
        QVERIFY(leftOut);
        QTRY_VERIFY(leftOut->isVisible());
        QTRY_VERIFY2(leftOut->text().contains(QStringLiteral("kaputt.jpg")), qPrintable(leftOut->text()));
        const QStringList lines = leftOut->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Nicht angezeigt, weil ihr Dateiformat nicht verwendet werden kann: "
                                             "gruss.gif, scan.tif"));
        QCOMPARE(lines.at(1), QStringLiteral("Nicht angezeigt, weil sie beschädigt sind oder nicht gelesen werden "
                                             "können: kaputt.jpg"));
        QVERIFY(ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-list-files-left-out")));

        // A folder with nothing left out hides the line again.
        const QString plain = m_home + QStringLiteral("/nur-fotos");
        QVERIFY(QDir().mkpath(plain));
        QVERIFY(folderOnDiskPhoto(plain + QStringLiteral("/b.jpg"), Qt::darkGreen));
        QTRY_VERIFY(folders->model()->index(plain).isValid());
        QVERIFY(ZelkTest::clickItem(folders->tree(), folders->model()->index(plain)));
        QTRY_COMPARE(folderOnDiskShown(model), QStringList({QStringLiteral("b.jpg")}));
        QVERIFY(!leftOut->isVisible());
    }

    // The clipboard chosen as the panel's source, three pictures dropped
    // on it from outside, the first dragged into the free space after the
    // last: it goes to the end, and none leaves the clipboard. The first
    // then dragged onto the book's page leaves it.
    void clipboardPictureDraggedWithinStays()
    {
        const QString folder = m_home + QStringLiteral("/ablage");
        QVERIFY(QDir().mkpath(folder));
        const QStringList names {"eins.jpg", "zwei.jpg", "drei.jpg"};
        QList<QUrl> urls;
        for (const QString& name : names) {
            QVERIFY(folderOnDiskPhoto(folder + QLatin1Char('/') + name, Qt::darkCyan));
            urls << QUrl::fromLocalFile(folder + QLatin1Char('/') + name);
        }
        ETLeftSideController* pictures = ETLeftSideController::instance();
        QComboBox* sources = pictures->sourceChooser();
        ETImageListView* panel = pictures->panelView();
        QVERIFY(sources && panel);
        const QString clipboard = QStringLiteral("Zwischenablage");
        const QString folderSource = sources->currentText();
        sources->setFocus();
        for (int i = 0; i < sources->count() && sources->currentText() != clipboard; ++i)
            QTest::keyClick(sources, Qt::Key_Down);
        for (int i = 0; i < sources->count() && sources->currentText() != clipboard; ++i)
            QTest::keyClick(sources, Qt::Key_Up);
        QCOMPARE(sources->currentText(), clipboard);
        QCOMPARE(panel->imageListModel(), pictures->clipboardModel());
        QCOMPARE(folderOnDiskShown(panel->imageListModel()), QStringList());

        QMimeData data;
        data.setUrls(urls);
        QVERIFY(ZelkTest::dropOnto(panel->viewport(), panel->viewport()->rect().center(), &data));
        QTRY_COMPARE(folderOnDiskShown(panel->imageListModel()), names);
        const QPoint free = panel->viewport()->rect().bottomRight() - QPoint(4, 4);
        QVERIFY(!panel->indexAt(free).isValid());
        QVERIFY(AppTest::dragPictureWithinList(panel, 0, free));
        QCOMPARE(folderOnDiskShown(panel->imageListModel()),
                 QStringList({QStringLiteral("zwei.jpg"), QStringLiteral("drei.jpg"), QStringLiteral("eins.jpg")}));

        // Dragged onto the page, a picture moves there out of the clipboard.
        auto* pages = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        ETPhotoFunPage* page = AppTest::firstNormalPageShown();
        QVERIFY(pages && page);
        ETGraphicsBackground* onPage = AppTest::dropTarget(pages, page);
        QVERIFY(onPage);
        QVERIFY(AppTest::dragPicture(panel, 0, pages->viewport(),
                                     pages->mapFromScene(onPage->sceneBoundingRect().center())));
        QCOMPARE(folderOnDiskShown(panel->imageListModel()),
                 QStringList({QStringLiteral("drei.jpg"), QStringLiteral("eins.jpg")}));

        pictures->clipboardModel()->removeImages(pictures->clipboardModel()->images());
        for (int i = 0; i < sources->count() && sources->currentText() != folderSource; ++i)
            QTest::keyClick(sources, Qt::Key_Up);
        QCOMPARE(sources->currentText(), folderSource);
    }
};

ZELK_TEST_MAIN(TestPictureListFolderOnDisk)
#include "tst_picturelistfolderondisk.moc"
