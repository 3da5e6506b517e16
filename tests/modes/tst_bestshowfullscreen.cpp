// The photo viewer's full-screen view painted into pictures: the picture
// scaled into the window between black bars, the in-use marker inside the
// picture's top right corner; opening only with a current picture; its keys
// paging the viewer and Escape leaving.
#include "BestShowTestSupport.h"

#include "ETBestShowControllerEffects.h"
#include "ETBestShowFullScreen.h"
#include "ETConfigEditor.h"
#include "ETImageListModel.h"
#include "ETPlatformIndependent.h"
#include "ZelkScriptedRequester.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The window painted at the size.
QImage bestShowFullScreenPainted(const QSize& size)
{
    // The window is one shared instance, so the size set here stays for later paintings. render()
    // draws it without showing it, which lets the painting tests run without an event loop.
    ETBestShowFullScreen* window = ETBestShowFullScreen::instance();
    window->resize(size);
    QImage painted(size, QImage::Format_RGB32);
    // White makes gaps visible: a spot the window leaves unpainted stays white and widens the lit
    // rectangle, where a black start would pass it off as a bar.
    painted.fill(Qt::white);
    window->render(&painted);
    return painted;
}

// The rectangle of the pixels that are not black.
QRect bestShowFullScreenLit(const QImage& painted)
{
    // Starts as a null rectangle, which a union ignores, and grows into the bounding box of the
    // lit pixels. An all-black picture leaves it null, so isEmpty() holds. The mask drops the
    // alpha byte, which is 0xff in this format and would make black count as lit.
    QRect lit;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if ((painted.pixel(x, y) & 0xffffff) != 0)
                lit |= QRect(x, y, 1, 1);
    return lit;
}

} // namespace

// The viewer and its full-screen window are single instances shared by the tests, so init() and
// cleanup() bring the window's picture, the marker flag and the help setting back to a known state
// around each one. Painting tests call render() on the hidden window; the others drive it through
// the viewer.
class TestBestShowFullScreen : public QObject
{
    Q_OBJECT

    BestShowTest::ModeContext m_context;
    std::unique_ptr<BestShowTest::Page> m_page;
    QString m_folder;
    // In list order; the paging test counts on three entries, starting from the middle one.
    QList<ETImage*> m_three;

    ETBestShowController* viewer() { return ETBestShowController::instance(); }
    ETBestShowFullScreen* window() { return ETBestShowFullScreen::instance(); }

private slots:
    void initTestCase()
    {
        QVERIFY(BestShowTest::setUpViewerOnProgramResources(&m_context));
        m_folder = ZelkTest::makeTempDir(QStringLiteral("fullscreen"));
        for (int i = 1; i <= 3; ++i)
            m_three << BestShowTest::writePicture(m_folder, QStringLiteral("f%1.JPG").arg(i),
                                                  BestShowTest::plainPicture(QSize(40, 30), Qt::red));
        // A picture that could not be written shows as null here and ends the run before the tests
        // use the list.
        QVERIFY(!m_three.contains(nullptr));
        // Fetched in a statement of its own, because the order in which QCOMPARE's arguments are
        // evaluated is not fixed: the window surely exists by the time the viewer is asked for it.
        ETBestShowFullScreen* made = window();
        QCOMPARE(viewer()->fullScreenView(), made);
    }

    // Runs while the test object and its m_context are still alive, so no context stays installed
    // beyond them.
    void cleanupTestCase() { ETActionContext::install(nullptr); }

    void init()
    {
        m_page = std::make_unique<BestShowTest::Page>();
        // With the help dialog on, launchFullScreen() would first wait for an answer. The help
        // test sets its own value after this.
        ETConfigEditor::instance()->setShowBestShowEnterDialog(false);
    }

    // The window outlives the test, so the marker and the picture are taken off it by hand; the
    // all-black test depends on finding no picture left.
    void cleanup()
    {
        m_page.reset();
        window()->setInBook(false);
        window()->setImage(QImage());
    }

    // The smaller of the two side ratios sets the scale. For 800 x 400 in 1000 x 1000 it is
    // min(1.25, 2.5) = 1.25, giving 1000 x 500 and a margin of (1000 - 500) / 2 = 250 above and
    // below.
    void pictureFillsTheWindowBetweenBlackBars_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("lit");
        QTest::newRow("wide: bars above and below") << QSize(800, 400) << QSize(1000, 1000)
                                                    << QRect(0, 250, 1000, 500);
        QTest::newRow("tall: bars left and right") << QSize(400, 800) << QSize(1000, 1000)
                                                   << QRect(250, 0, 500, 1000);
        QTest::newRow("small: enlarged") << QSize(100, 100) << QSize(1000, 1000) << QRect(0, 0, 1000, 1000);
        // Scale 2 gives 200 x 200; the 101 columns left over split into 50 on the left and 51 on
        // the right.
        QTest::newRow("odd margins round down") << QSize(100, 100) << QSize(301, 200) << QRect(50, 0, 200, 200);
    }
    void pictureFillsTheWindowBetweenBlackBars()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(QRect, lit);
        // The fetched size named window hides the method of that name, hence this->.
        this->window()->setImage(BestShowTest::plainPicture(picture, Qt::red));
        QCOMPARE(bestShowFullScreenLit(bestShowFullScreenPainted(window)), lit);
        // The same rectangle is asked of the calculation, so painting and targetRect() cannot
        // drift apart unnoticed.
        QCOMPARE(ETBestShowFullScreen::targetRect(picture, window), lit);
    }

    void nothingButBlackWithoutAPicture()
    {
        QVERIFY(bestShowFullScreenLit(bestShowFullScreenPainted(QSize(300, 200))).isEmpty());
    }

    void theMarkerSitsInsideThePicturesCorner()
    {
        const QImage marker = ETImageListModel::inFotoBookIcon();
        QVERIFY(!marker.isNull());
        // Grey, so that the marker's own pixels differ from it.
        window()->setImage(BestShowTest::plainPicture(QSize(800, 400), QColor(90, 90, 90)));
        const QImage without = bestShowFullScreenPainted(QSize(1000, 1000));
        // The two paintings differ in this flag alone, so whatever pixels differ between them were
        // drawn by the marker.
        window()->setInBook(true);
        const QImage with = bestShowFullScreenPainted(QSize(1000, 1000));
        QRect changed;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        // Checked apart from the position, so that a marker not drawn at all fails here and not as
        // one in the wrong place.
        QVERIFY(!changed.isEmpty());
        // The picture spans 0..999 x 250..749: the marker's top right is 10
        // pixels in from its right edge and 10 down from its top.
        const QRect markerRect(1000 - marker.width() - 10, 260, marker.width(), marker.height());
        // Containment and not equality, because marker pixels that leave the grey as it was do not
        // count as changed. For a marker 32 wide the rectangle spans x 958 to 989, which leaves
        // the 10 columns 990 to 999 free.
        QVERIFY2(markerRect.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(changed.x())
                                                              .arg(changed.y())
                                                              .arg(changed.width())
                                                              .arg(changed.height())));
    }

    // The sides differ, so a quarter turn shows in the size. The window is not told of the turn
    // here: it has to pick it up from the viewer.
    void followsTheViewer()
    {
        viewer()->start(4, m_three, m_three.at(1));
        QCOMPARE(window()->image().size(), QSize(40, 30));
        viewer()->effects()->rotateCW();
        QCOMPARE(window()->image().size(), QSize(30, 40));
    }

    void withoutACurrentPictureNothingOpens()
    {
        // An empty list leaves the viewer without a current picture. No timer stands by to close
        // the window, as launchFullScreen() is expected to return at once.
        viewer()->start(4, {}, nullptr);
        QSignalSpy opened(viewer(), &ETBestShowController::showFullScreen);
        viewer()->launchFullScreen();
        QCOMPARE(opened.count(), 0);
        QVERIFY(!window()->isVisible());
    }

    void keysPageTheViewerAndEscapeLeaves()
    {
        viewer()->start(4, m_three, m_three.at(1));
        QList<int> shown;
        bool wasVisible = false;
        // launchFullScreen() returns only after the window is left, so the steps are queued
        // beforehand and run inside its loop. Capturing the locals by reference works because they
        // outlive that call.
        QTimer::singleShot(0, window(), [&] {
            wasVisible = window()->isVisible();
            window()->activateWindow();
            // If the window does not become active, shown stays empty and the comparison below
            // fails, while the exit further down still ends the loop.
            if (QTest::qWaitForWindowActive(window())) {
                QTest::keyClick(window(), Qt::Key_Tab);
                shown << viewer()->currentIndex();
                QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
                shown << viewer()->currentIndex();
                QTest::keyClick(window(), Qt::Key_Home);
                shown << viewer()->currentIndex();
                QTest::keyClick(window(), Qt::Key_D);
                shown << viewer()->currentIndex();
                QTest::keyClick(window(), Qt::Key_Escape);
            }
            // Never leave the test hanging in the window's loop.
            if (window()->isVisible())
                viewer()->FSExit();
        });
        viewer()->launchFullScreen();
        QVERIFY(wasVisible);
        // From index 1, Tab goes to 2, Shift+Tab back to 1, Home to 0 and D on to 1.
        QCOMPARE(shown, (QList<int>{2, 1, 0, 1}));
        QVERIFY(!window()->isVisible());
        QVERIFY(window()->windowFlags() & Qt::FramelessWindowHint);
        // The viewer keeps the picture reached in full screen after Escape.
        QCOMPARE(viewer()->currentIndex(), 1);
    }

    void theHelpComesFirstUntilSwitchedOff_data()
    {
        using A = ZelkScriptedRequester::Answer;
        QTest::addColumn<bool>("show");
        QTest::addColumn<QList<A>>("answers");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("showAfter");
        QTest::newRow("switched off: no help") << false << QList<A>{} << 0 << false;
        QTest::newRow("Ok") << true << QList<A>{A::buttonText(QStringLiteral("Ok"))} << 1 << true;
        QTest::newRow("ticked, Ok: never again")
            << true << QList<A>{A::buttonText(QStringLiteral("Ok")).tick()} << 1 << false;
        // The tick counts only together with Ok: leaving by Escape keeps the setting on.
        QTest::newRow("ticked, Escape: stored nothing") << true << QList<A>{A::escapeKey().tick()} << 1 << true;
    }
    void theHelpComesFirstUntilSwitchedOff()
    {
        QFETCH(bool, show);
        QFETCH(QList<ZelkScriptedRequester::Answer>, answers);
        QFETCH(int, dialogs);
        QFETCH(bool, showAfter);
        ETConfigEditor::instance()->setShowBestShowEnterDialog(show);
        // No picture is named, but the list is not empty, so there is a current one and the view
        // can open.
        viewer()->start(4, m_three, nullptr);
        ZelkScriptedRequester scripted;
        for (const auto& answer : std::as_const(answers))
            scripted << answer;
        QSignalSpy opened(viewer(), &ETBestShowController::showFullScreen);
        // Repeats, because the help dialog may come first: a single shot could fire while the
        // dialog is up and find no window to leave.
        QTimer leave;
        connect(&leave, &QTimer::timeout, window(), [this] {
            if (window()->isVisible())
                viewer()->FSExit();
        });
        leave.start(10);
        viewer()->launchFullScreen();
        QCOMPARE(scripted.count(), dialogs);
        QVERIFY(scripted.errors().isEmpty());
        // Without a dialog there is no last request to look at.
        if (dialogs) {
            const ZelkScriptedRequester::Request help = scripted.lastRequest();
            QCOMPARE(help.title, QStringLiteral("Hilfe"));
            QVERIFY(help.text.contains(QStringLiteral("Anleitung zur Bedienung des Vollschirmmodus:<ul><li>von einem "
                                                      "Bild zum anderen Wechseln: Pfeiltasten</li>\n<li>")));
            QCOMPARE(help.checkBoxTexts, QStringList{QStringLiteral("Diesen Dialog nicht wieder zeigen.")});
        }
        // The view opens all the same.
        QCOMPARE(opened.count(), 1);
        QCOMPARE(ETConfigEditor::instance()->showBestShowEnterDialog(), showAfter);
    }

    void contextMenuEntries()
    {
        // Text and shortcut are joined by a space, a separator becomes "-". toString() gives the
        // portable key names, so the expected list does not change with the platform.
        QStringList entries;
        for (QAction* action : window()->contextMenu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("-")
                                              : action->text() + QLatin1Char(' ') + action->shortcut().toString());
        QCOMPARE(entries, (QStringList{QStringLiteral("Erstes Bild Home"), QStringLiteral("Vorheriges Bild Left"),
                                       QStringLiteral("Nächstes Bild Right"), QStringLiteral("Letztes Bild End"),
                                       QStringLiteral("-"), QStringLiteral("Im Uhrzeigersinn drehen R"),
                                       QStringLiteral("Gegen den Uhrzeigersinn drehen L"), QStringLiteral("-"),
                                       QStringLiteral("In den Warenkorb Space"), QStringLiteral("-"),
                                       QStringLiteral("Beenden Esc")}));
    }
};

ZELK_TEST_MAIN(TestBestShowFullScreen)
#include "tst_bestshowfullscreen.moc"
