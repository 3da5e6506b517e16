// Photos dropped from the file manager onto a page of a photo book in the
// main window while the automatic layout ("Auto-Layout") is on: the page the
// photos land on is laid out at once, the right-hand page of a spread as the
// left-hand one, and a page is laid out for its own photos only, not for
// those of the other page of its spread. Photos no layout holds stay inside
// the page, and the drop is one step of the history. Page numbers, which
// stay whatever layout comes, take no place of a layout's texts. Screenshots
// are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorLayoutPageSupport.h"
#include "EditorWindowSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageNumber.h"
#include "ETUndoManager.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

// The frames lying on the page, filled or empty.
ETPhotoFunAreaList dropLayoutFrames(ETPhotoFunPage* page)
{
    return page->areasOnPage(30).filterByType(IMAGEAREA);
}

// The names of the layouts the editor put on pages since the last clearing.
QStringList dropLayoutLayouts()
{
    QStringList names;
    for (const QString& operation : ETUndoManager::instance()->pageOperations()) {
        if (operation.startsWith(QStringLiteral("setTemplate ")))
            names << operation.mid(12);
    }
    return names;
}

// The frame's top-left corner in the page's own coordinates.
QPoint dropLayoutCorner(ETPhotoFunArea* frame, ETPhotoFunPage* page)
{
    return frame->position().toBuddyCoordinates(page).rect().topLeft();
}

// A new book started from the editor (the book shown before left as the
// user leaves it), turned to its first inner spread; true once the editor
// shows both of the spread's pages (waiting up to five seconds).
bool dropLayoutNewBookAtFirstSpread()
{
    {
        ZelkScriptedRequester scripted;
        AppTest::scriptLeavingEditor(scripted);
        if (!AppTest::startProductFromEditor(QStringLiteral("BKQ6")))
            return false;
    }
    if (!AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")))
        return false;
    return QTest::qWaitFor([] { return ETPhotoFunController::instance()->visiblePages().size() == 2; }, 5000);
}

} // namespace

class TestEditorDropLayout : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
    }

    void droppedPhotosAreLaidOut_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("photos");
        QTest::newRow("one photo on the left page") << 0 << 1;
        QTest::newRow("one photo on the right page") << 1 << 1;
        QTest::newRow("two photos on the right page") << 1 << 2;
    }

    // A new book at its first inner spread, "Auto-Layout" switched on: the
    // photos dropped onto the middle of one empty page take a layout of
    // that page's frames; the other page stays empty.
    void droppedPhotosAreLaidOut()
    {
        QFETCH(int, side);
        QFETCH(int, photos);
        QVERIFY(dropLayoutNewBookAtFirstSpread());
        QAction* autoLayout = ETActionRegistry::instance()->getAction(102);
        QVERIFY(autoLayout && autoLayout->isVisible());
        if (!autoLayout->isChecked())
            QVERIFY(EditorWindow::pressToolButton(102));
        QVERIFY(autoLayout->isChecked());

        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        ETPhotoFunPage* page = spread.at(side);
        ETPhotoFunPage* other = spread.at(1 - side);
        QVERIFY(page->isNormalPage() && other->isNormalPage());
        QStringList files;
        QStringList names;
        for (int i = 0; i < photos; ++i) {
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);
            names << QStringLiteral("urlaub%1.jpg").arg(i);
        }
        ETUndoManager::instance()->clearPageOperations();
        QVERIFY(AppTest::dropPicturesOnMiddle(EditorWindow::view(), page, files));
        QCOMPARE(EditorLayoutPage::photoNames(page), names);
        QVERIFY(EditorLayoutPage::photoNames(other).isEmpty());
        // Laid out: one layout went on, whose frames hold the photos, none
        // of them the frame put at the drop point.
        QCOMPARE(dropLayoutLayouts().size(), 1);
        QCOMPARE(dropLayoutFrames(page).size(), photos);
        QCOMPARE(dropLayoutFrames(page).filterByContent(2).size(), photos);
        ETGraphicsBackground* target = AppTest::dropTarget(EditorWindow::view(), page);
        const QPoint middle = target->positionAt(target->mapFromScene(target->sceneBoundingRect().center()))
                                  .toBuddyCoordinates(page)
                                  .rect()
                                  .topLeft();
        for (ETPhotoFunArea* frame : dropLayoutFrames(page))
            QVERIFY2(dropLayoutCorner(frame, page) != middle, qPrintable(frame->position().toString()));
        AppTest::windowShot(QStringLiteral("droplayout-side%1-%2").arg(side).arg(photos));
    }

    // With a photo laid out on the right page, one dropped on the left page
    // gives the left page a layout for its one photo; the right page keeps
    // its own.
    void eachPageIsLaidOutForItsOwnPhotos()
    {
        QVERIFY(dropLayoutNewBookAtFirstSpread());
        QVERIFY(ETActionRegistry::instance()->getAction(102)->isChecked());
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);
        ETUndoManager::instance()->clearPageOperations();
        QVERIFY(AppTest::dropPicturesOnMiddle(EditorWindow::view(), right, {m_photos + QStringLiteral("/urlaub0.jpg"), m_photos + QStringLiteral("/urlaub1.jpg")}));
        QCOMPARE(dropLayoutLayouts().size(), 1);
        QCOMPARE(dropLayoutFrames(right).filterByContent(2).size(), 2);
        const QList<QRect> rightFrames = [right] {
            QList<QRect> rects;
            for (ETPhotoFunArea* frame : dropLayoutFrames(right))
                rects << frame->rect();
            return rects;
        }();

        ETUndoManager::instance()->clearPageOperations();
        QVERIFY(AppTest::dropPicturesOnMiddle(EditorWindow::view(), left, {m_photos + QStringLiteral("/urlaub2.jpg")}));
        QCOMPARE(EditorLayoutPage::photoNames(left), QStringList({QStringLiteral("urlaub2.jpg")}));
        QCOMPARE(EditorLayoutPage::photoNames(right), QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub1.jpg")}));
        // A layout of one frame on the left: the right page's two photos were
        // no part of it.
        QCOMPARE(dropLayoutLayouts().size(), 1);
        QCOMPARE(dropLayoutFrames(left).size(), 1);
        QList<QRect> rightAfter;
        for (ETPhotoFunArea* frame : dropLayoutFrames(right))
            rightAfter << frame->rect();
        QCOMPARE(rightAfter, rightFrames);
        AppTest::windowShot(QStringLiteral("droplayout-both-pages"));
    }

    // Delete pressed on a photo of the right page (after the test before:
    // one photo laid out on the left, two on the right): the right page is
    // laid out again for the photo it keeps; the left page stays as it was.
    void deletedPhotoLaysOutItsOwnPage()
    {
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        QCOMPARE(spread.size(), 2);
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);
        QCOMPARE(EditorLayoutPage::photoNames(right).size(), 2);
        QCOMPARE(EditorLayoutPage::photoNames(left).size(), 1);
        const QRect leftFrame = dropLayoutFrames(left).first()->rect();
        ETPhotoFunArea* doomed = nullptr;
        for (ETPhotoFunArea* frame : dropLayoutFrames(right)) {
            if (frame->image() && frame->image()->fileInfo().fileName() == QLatin1String("urlaub1.jpg"))
                doomed = frame;
        }
        QVERIFY(doomed && doomed->graphicsItem());
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(doomed->graphicsItem()->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QCOMPARE(ETPhotoFunController::instance()->selectedAreas(), ETPhotoFunAreaList({doomed}));

        QTest::keyClick(view->viewport(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QCOMPARE(EditorLayoutPage::photoNames(right), QStringList({QStringLiteral("urlaub0.jpg")}));
        // The right page's new layout has one frame (the emptied one is
        // gone), the left page's is untouched.
        QCOMPARE(dropLayoutFrames(right).size(), 1);
        QCOMPARE(EditorLayoutPage::photoNames(left), QStringList({QStringLiteral("urlaub2.jpg")}));
        QCOMPARE(dropLayoutFrames(left).size(), 1);
        QCOMPARE(dropLayoutFrames(left).first()->rect(), leftFrame);
        AppTest::windowShot(QStringLiteral("droplayout-deleted-right"));
    }

    // "Nächster Layoutvorschlag" with the right page's photo selected puts
    // the next layout on the right page and selects its frames; the left
    // page keeps its layout.
    void nextProposalGoesOnTheSelectedPhotosPage()
    {
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);
        const QRect leftFrame = dropLayoutFrames(left).first()->rect();
        ETPhotoFunArea* photo = dropLayoutFrames(right).first();
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(photo->graphicsItem()->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QCOMPARE(ETPhotoFunController::instance()->selectedAreas(), ETPhotoFunAreaList({photo}));

        ETUndoManager::instance()->clearPageOperations();
        QVERIFY(EditorWindow::pressToolButton(103));
        QCOMPARE(dropLayoutLayouts().size(), 1);
        QCOMPARE(EditorLayoutPage::photoNames(right), QStringList({QStringLiteral("urlaub0.jpg")}));
        QCOMPARE(ETPhotoFunController::instance()->selectedAreas(), dropLayoutFrames(right));
        QCOMPARE(dropLayoutFrames(left).size(), 1);
        QCOMPARE(dropLayoutFrames(left).first()->rect(), leftFrame);
    }

    void photosWithoutALayout_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::newRow("middle of the page") << QPointF(0.5, 0.5);
        QTest::newRow("lower corner at the gutter") << QPointF(0.95, 0.95);
    }

    // Seven photos, more than any layout holds, dropped onto the empty left
    // page of the first inner spread with "Auto-Layout" on: the user is told
    // that no layout holds them ("Ok"), every photo lies inside the page, and
    // one "Rückgängig" takes the whole drop back.
    void photosWithoutALayout()
    {
        QFETCH(QPointF, at);
        QVERIFY(dropLayoutNewBookAtFirstSpread());
        QVERIFY(ETActionRegistry::instance()->getAction(102)->isChecked());
        ETPhotoFunPage* left = ETPhotoFunController::instance()->visiblePages().first();
        QVERIFY(dropLayoutFrames(left).isEmpty());
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("seven"));
        QList<QUrl> urls;
        for (int i = 0; i < 7; ++i) {
            // Landscape and portrait photos by turns.
            QImage photo(i % 2 ? QSize(600, 900) : QSize(900, 600), QImage::Format_RGB32);
            photo.fill(QColor(30 * i, 120, 200 - 20 * i));
            const QString file = folder + QStringLiteral("/foto%1.jpg").arg(i);
            QVERIFY(photo.save(file));
            urls << QUrl::fromLocalFile(file);
        }
        QMimeData photos;
        photos.setUrls(urls);
        ETGraphicsPagesView* view = EditorWindow::view();
        const QRectF page = AppTest::dropTarget(view, left)->sceneBoundingRect();
        const QPointF point(page.left() + page.width() * at.x(), page.top() + page.height() * at.y());

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        ZelkTest::dropOnto(view->viewport(), view->mapFromScene(point), &photos);
        QTRY_COMPARE(dropLayoutFrames(left).size(), 7);
        QTRY_COMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Kein passendes Layout gefunden"));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QRect inside(QPoint(0, 0), left->fullSize());
        for (ETPhotoFunArea* frame : dropLayoutFrames(left)) {
            const QRect placed = frame->position().toBuddyCoordinates(left).rect();
            QVERIFY2(inside.contains(placed), qPrintable(frame->position().toString()));
        }
        AppTest::windowShot(QStringLiteral("droplayout-seven-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QVERIFY(dropLayoutFrames(left).isEmpty());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(dropLayoutFrames(left).size(), 7);
        QCOMPARE(dropLayoutFrames(left).filterByContent(2).size(), 7);
    }

    void pageNumbersTakeNoTextPlace_data()
    {
        QTest::addColumn<int>("photos");
        QTest::newRow("two photos") << 2;
        QTest::newRow("three photos") << 3;
    }

    // Page numbers switched on ("Seitenzahlen konfigurieren..."): the photos
    // dropped onto the left page are laid out, and "Nächster
    // Layoutvorschlag" with one of them clicked puts on the next layout of
    // that many frames; neither asks about a missing layout. The number
    // stays on the page.
    void pageNumbersTakeNoTextPlace()
    {
        QFETCH(int, photos);
        QVERIFY(dropLayoutNewBookAtFirstSpread());
        QVERIFY(ETActionRegistry::instance()->getAction(102)->isChecked());
        const QString numbered = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 24);
        QVERIFY2(numbered.isEmpty(), qPrintable(numbered));
        ETPhotoFunPage* left = ETPhotoFunController::instance()->visiblePages().first();
        ETPhotoFunPageNumber* number = PageNumbering::areaOf(left);
        QVERIFY(number);
        QStringList files;
        for (int i = 0; i < photos; ++i)
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);

        ZelkScriptedRequester scripted;
        ETUndoManager::instance()->clearPageOperations();
        QVERIFY(AppTest::dropPicturesOnMiddle(EditorWindow::view(), left, files));
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(dropLayoutLayouts().size(), 1);
        QCOMPARE(dropLayoutFrames(left).size(), photos);
        QCOMPARE(dropLayoutFrames(left).filterByContent(2).size(), photos);

        ETPhotoFunArea* photo = dropLayoutFrames(left).first();
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(photo->graphicsItem()->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        ETUndoManager::instance()->clearPageOperations();
        QVERIFY(EditorWindow::pressToolButton(103));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(dropLayoutLayouts().size(), 1);
        QCOMPARE(dropLayoutFrames(left).filterByContent(2).size(), photos);
        QCOMPARE(PageNumbering::areaOf(left), number);
        AppTest::windowShot(QStringLiteral("droplayout-numbered-%1").arg(photos));
    }
};

ZELK_TEST_MAIN(TestEditorDropLayout)
#include "tst_editordroplayout.moc"
