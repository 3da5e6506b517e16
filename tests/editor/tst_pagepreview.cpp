// The full-screen preview: its position and signals, the page-number labels,
// the window's buttons and keys, and the canvas view's render flags.
#include "ZelkTestShots.h"
#include "EditorTestSupport.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunPreviewControllerBook.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPageListView.h"
#include "ETPhotoFunPreviewFactoryBook.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"

#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

using namespace EditorTestSupport;

// This lets a QVariant hold the direction, which the tests need to read it back from a recorded
// signal. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ETPhotoFunPreviewDirection)

namespace {

// Controller and window share this one instance, so its model and position outlive a single test
// unless they are reset.
ETPhotoFunPreviewControllerBook* preview()
{
    return ETPhotoFunPreviewControllerBook::instance();
}

// Follows the model's own chain from the first spread until it returns null, so a model without
// spreads gives an empty list. The list holds the model's own objects, not copies, and is of use
// only while the model lives.
QList<ETFotoBookPageBundle*> bundlesOf(ETPhotoFunModel* model)
{
    QList<ETFotoBookPageBundle*> bundles;
    for (ETFotoBookPageBundle* bundle = model->firstBundle(); bundle; bundle = model->nextBundle(bundle))
        bundles.append(bundle);
    return bundles;
}

// Builds the text the controller is expected to send: number 3 gives "Seite 3", while 0 or less
// gives an empty string.
QString label(ETPhotoFunPage* page)
{
    return page->numberInBook() > 0 ? QStringLiteral("Seite %1").arg(page->numberInBook()) : QString();
}

} // namespace

// The tests drive one shared controller and watch it through signal spies or through a window from
// the factory. The window is never given a model or a spread: it follows the controller's signals,
// and its buttons and keys move the controller in turn. A test therefore creates the window first,
// then sets the model, then calls show(), which also opens the window.
class TestPagePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Signal spies can only record arguments whose types are known to Qt's meta-type system,
        // so this has to happen before the first spy is made.
        qRegisterMetaType<ETFotoBookPageBundle*>();
        qRegisterMetaType<ETPhotoFunPreviewDirection>();
        QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty());
    }
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // the next one starts without a model.
    void cleanup() { preview()->setModel(nullptr); }

    void buttonsFollowThePosition()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        const QList<ETFotoBookPageBundle*> bundles = bundlesOf(model.get());
        // The checks below need a first, a middle and a last spread, and a book made with 4 gives
        // exactly these three.
        QCOMPARE(bundles.size(), 3);
        ETPhotoFunPreviewFactoryBook factory;
        std::unique_ptr<QDialog> window(factory.createWindow());
        // The buttons are found by object name, so renaming one in the window makes this lookup
        // return null.
        auto* first = window->findChild<QToolButton*>(QStringLiteral("first"));
        auto* previous = window->findChild<QToolButton*>(QStringLiteral("previous"));
        auto* close = window->findChild<QToolButton*>(QStringLiteral("close"));
        auto* next = window->findChild<QToolButton*>(QStringLiteral("next"));
        auto* last = window->findChild<QToolButton*>(QStringLiteral("last"));
        QVERIFY(first && previous && close && next && last);
        preview()->setModel(model.get());
        preview()->show(bundles.first());
        // On the first spread the two ways back are off and the two ways forward are on. On the
        // last one it is the other way round.
        QVERIFY(!first->isEnabled());
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled() && last->isEnabled());
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(preview()->currentBundle(), bundles.last());
        QVERIFY(!next->isEnabled());
        QVERIFY(!last->isEnabled());
        QVERIFY(first->isEnabled() && previous->isEnabled() && close->isEnabled());
        // One step back from the last of three spreads, index 2, leads to index 1.
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(preview()->currentBundle(), bundles.at(1));
    }

    // The preview pages through the spreads as the canvas and the overview
    // show them (covers first, then the inner spreads), also when the back
    // cover stands at the end of the page list.
    void navigationFollowsTheShownSpreads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("back cover, spine, front cover") << int(BackSpineFront);
        QTest::newRow("front cover alone") << int(FrontAlone);
        QTest::newRow("front cover first, back cover last") << int(FrontAndBack);
        QTest::newRow("no cover") << int(NoCover);
        QTest::newRow("calendar") << int(CalendarCover);
    }
    void navigationFollowsTheShownSpreads()
    {
        QFETCH(int, kind);
        std::unique_ptr<ETPhotoFunModel> model = coverKind(CoverKind(kind));
        // The overview's rows give the expected order, so the test holds for each kind of cover
        // without spelling out the spreads.
        const ETPhotoFunDoublePageListModel overview(model->pageListModel());
        QList<ETFotoBookPageBundle*> shown;
        for (int row = 0; row < overview.rowCount(); ++row)
            shown.append(overview.bundleOfRow(row));
        // With a single spread there would be no step to take, and the expectation that the last
        // spread can go back would be wrong.
        QVERIFY(shown.size() >= 2);
        QVERIFY(!shown.contains(nullptr));
        preview()->setModel(model.get());
        // The spies are made before the first move, because last() may only be called once a
        // signal has been recorded.
        QSignalSpy back(preview(), &ETPhotoFunPreviewControllerAbstract::canGoBack);
        QSignalSpy next(preview(), &ETPhotoFunPreviewControllerAbstract::canGoNext);

        preview()->gotoLastPage();
        QCOMPARE(preview()->currentBundle(), shown.last());
        QCOMPARE(next.last().at(0).toBool(), false);
        QCOMPARE(back.last().at(0).toBool(), true);
        // A step past the end must keep the last spread and not wrap round to the first.
        preview()->gotoNextPage();
        QCOMPARE(preview()->currentBundle(), shown.last());

        // Starts one before the last spread: with four of them i runs 2, 1, 0. The index is
        // signed, so it can reach -1 and end the loop.
        for (qsizetype i = shown.size() - 2; i >= 0; --i) {
            preview()->gotoPreviousPage();
            QCOMPARE(preview()->currentBundle(), shown.at(i));
            QCOMPARE(next.last().at(0).toBool(), true);
        }
        // The loop ended on the first spread, so going back must now be reported as impossible,
        // and one more step must change nothing.
        QCOMPARE(back.last().at(0).toBool(), false);
        preview()->gotoPreviousPage();
        QCOMPARE(preview()->currentBundle(), shown.first());

        for (qsizetype i = 1; i < shown.size(); ++i) {
            preview()->gotoNextPage();
            QCOMPARE(preview()->currentBundle(), shown.at(i));
            QCOMPARE(back.last().at(0).toBool(), true);
        }
        QCOMPARE(next.last().at(0).toBool(), false);
        preview()->gotoFirstPage();
        QCOMPARE(preview()->currentBundle(), shown.first());
    }

    void showOfTheCurrentSpreadAnnouncesItAgain()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETFotoBookPageBundle* bundle = model->firstBundle();
        preview()->setModel(model.get());
        preview()->show(bundle);
        // The spies are made after the first show(), so the counts belong to the second call
        // alone.
        QSignalSpy changed(preview(), &ETPhotoFunPreviewControllerAbstract::bundleChanged);
        QSignalSpy shown(preview(), &ETPhotoFunPreviewControllerAbstract::showWindow);
        preview()->show(bundle);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<ETFotoBookPageBundle*>(), bundle);
        // The spread was already current, yet the second argument is null and the direction is a
        // jump, so a receiver sees no move from one spread to another.
        QCOMPARE(changed.at(0).at(1).value<ETFotoBookPageBundle*>(), nullptr);
        QCOMPARE(changed.at(0).at(2).value<ETPhotoFunPreviewDirection>(), PreviewJump);
        QCOMPARE(shown.count(), 1);
    }

    void pageNumberLabels()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        const QList<ETFotoBookPageBundle*> bundles = bundlesOf(model.get());
        preview()->setModel(model.get());
        QSignalSpy left(preview(), &ETPhotoFunPreviewControllerAbstract::leftPageNumberChanged);
        QSignalSpy right(preview(), &ETPhotoFunPreviewControllerAbstract::rightPageNumberChanged);
        preview()->show(bundles.at(1));
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.last().at(0).toString(), label(bundles.at(1)->firstPage()));
        QCOMPARE(right.last().at(0).toString(), label(bundles.at(1)->lastPage()));
        // Without this check the comparison above would also pass if the label and the expected
        // text were both empty.
        QVERIFY(!right.last().at(0).toString().isEmpty());
        // The covers carry book number 0: empty labels.
        preview()->gotoFirstPage();
        QCOMPARE(bundles.first()->firstPage()->numberInBook(), 0);
        QCOMPARE(left.last().at(0).toString(), QString());

        // A calendar sheet is one page: the labels stay.
        std::unique_ptr<ETPhotoFunModel> sheets = calendar();
        preview()->setModel(sheets.get());
        // Setting the new model may already have sent labels, so the spies are emptied to count
        // only what show() and the step cause.
        left.clear();
        right.clear();
        preview()->show(sheets->firstBundle());
        preview()->gotoNextPage();
        QCOMPARE(left.count(), 0);
        QCOMPARE(right.count(), 0);
        // Proves that the step really happened. Otherwise the two zero counts could simply mean
        // that the controller stood still.
        QVERIFY(preview()->currentBundle() != sheets->firstBundle());
        QSignalSpy changed(preview(), &ETPhotoFunPreviewControllerAbstract::bundleChanged);
        preview()->gotoPreviousPage();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<ETPhotoFunPreviewDirection>(), PreviewBackwards);
    }

    void withoutAModelNothingMoves()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        preview()->setModel(model.get());
        preview()->show(model->firstBundle());
        preview()->setModel(nullptr);
        // The spy comes after the model was removed, so a signal sent by the removal itself is not
        // counted.
        QSignalSpy changed(preview(), &ETPhotoFunPreviewControllerAbstract::bundleChanged);
        preview()->gotoNextPage();
        preview()->gotoPreviousPage();
        QCOMPARE(changed.count(), 0);
    }

    void keysReachTheButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // Start on spread 1 of 0..3.
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0;
        // One step forward gives 2 and End gives 3. With only three spreads both keys would land
        // on the same one.
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 2;
        QTest::newRow("Right") << int(Qt::Key_Right) << 2;
        QTest::newRow("End") << int(Qt::Key_End) << 3;
    }
    void keysReachTheButtons()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        std::unique_ptr<ETPhotoFunModel> model = book(6);
        const QList<ETFotoBookPageBundle*> bundles = bundlesOf(model.get());
        QCOMPARE(bundles.size(), 4);
        ETPhotoFunPreviewFactoryBook factory;
        std::unique_ptr<QDialog> window(factory.createWindow());
        preview()->setModel(model.get());
        preview()->show(bundles.at(1));
        // Keyboard focus and shortcuts depend on the window being active, so the key must not be
        // sent before that.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key(key));
        QCOMPARE(preview()->currentBundle(), bundles.at(expected));
    }

    void escapeClosesTheWindow()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunPreviewFactoryBook factory;
        std::unique_ptr<QDialog> window(factory.createWindow());
        preview()->setModel(model.get());
        preview()->show(model->firstBundle());
        // The test never shows the window itself: show() on the controller has to open it.
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Escape must go through the controller, which announces the closing once, as well as hide
        // the window.
        QSignalSpy closed(preview(), &ETPhotoFunPreviewControllerAbstract::closeWindow);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window->isVisible());
    }

    void viewShowsTheSpreadWithPreviewFlags()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunPreviewFactoryBook factory;
        std::unique_ptr<QDialog> window(factory.createWindow());
        // The view is looked up by type alone, without an object name.
        auto* view = window->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        QCOMPARE(view->renderFlags(), 0x3803000);
        // A view that is not interactive passes no mouse events to its items, so nothing can be
        // edited in the preview.
        QVERIFY(!view->isInteractive());
        preview()->setModel(model.get());
        preview()->show(model->lastBundle());
        QCOMPARE(view->pageBundle(), model->lastBundle());
    }

    // Pictures of the preview and the strip for a look at them; only when
    // ZELK_SCREENSHOTS names a folder.
    void screenshots()
    {
        const QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        // The window's button icons come from the resource folder.
        const QString icons = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/icons/editor");
        // The icons have to be in place before the factory builds the window that uses them.
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/editor"), icons));
        std::unique_ptr<ETPhotoFunModel> model = book(8);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        const QList<QColor> colours {QColor(200, 80, 60), QColor(60, 140, 200), QColor(90, 170, 90), QColor(220, 180, 60)};
        // The first three pages of the list stay without a picture.
        for (int i = 3; i < pages->count(); ++i) {
            const QString file = ZelkTest::tempRoot() + QStringLiteral("/shot%1.png").arg(i % 4);
            // There are four files for all pages, and each is written once: page 3 creates
            // shot3.png and page 7 uses it again.
            if (!QFileInfo::exists(file)) {
                QImage image(320, 240, QImage::Format_RGB32);
                image.fill(colours.at(i % 4));
                QVERIFY(image.save(file, "PNG"));
            }
            auto* picture = new ETPhotoFunImage(pages->page(i), QRect(300, 300, 2000, 1400), 0, 1);
            picture->setImage(ETItemRegistry::instance()->imageForFile(QFileInfo(file)));
            // Comes after setImage(), as there has to be an image before it can be fitted into the
            // frame.
            picture->fitContent();
            pages->page(i)->addArea(picture, true);
        }
        ETPhotoFunPreviewFactoryBook factory;
        std::unique_ptr<QDialog> window(factory.createWindow());
        preview()->setModel(model.get());
        const QList<ETFotoBookPageBundle*> bundles = bundlesOf(model.get());
        preview()->show(bundles.at(1));
        // Leaves full screen first, because the size set next only takes effect on a normal
        // window.
        window->showNormal();
        window->resize(1100, 700);
        // Keeps the event loop running so that the window can be laid out and painted before it is
        // grabbed.
        QTest::qWait(300);
        QVERIFY(window->grab().save(folder + QStringLiteral("/e2-preview.png")));

        ETPhotoFunDoublePageListModel spreads(pages);
        // Pictures load in the background: the thumbnails are drawn once they are there.
        for (int row = 0; row < spreads.rowCount(); ++row)
            spreads.thumbnail(row);
        QTest::qWait(500);
        // The range includes both ends, hence the row count less one. It has the thumbnails
        // requested above renewed now that their pictures had time to load.
        spreads.rowsChanged(0, spreads.rowCount() - 1);
        // Declared after the spreads it shows, so it is destroyed before them.
        ETPhotoFunPageListView strip;
        strip.setModel(&spreads);
        strip.setWindowTitle(QStringLiteral("Storyboard"));
        strip.resize(1100, 280);
        strip.show();
        strip.updateChangedArea();
        QTest::qWait(300);
        QVERIFY(strip.grab().save(folder + QStringLiteral("/e2-storyboard.png")));
    }
};

ZELK_TEST_MAIN(TestPagePreview)
#include "tst_pagepreview.moc"
