// The editor controller: its start, documents, coalesced action checks and
// action rules, spread navigation and its signals, the display rotation, the
// page type for the template panels, page counts, page numbering and leaving
// the editor.
#include "EditorTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETActionRegistry.h"
#include "ETAutoLayoutAccessAdapter.h"
#include "ETAutoLayoutController.h"
#include "ETCartIntake.h"
#include "ETConfigGeneral.h"
#include "ETFotoBookPageBundle.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemRegistry.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPlatformIndependent.h"
#include "ETProgramModeID.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunText.h"
#include "ETPhotoFunPosition.h"
#include "ETSaveInBackground.h"

#include <QAction>
#include <QGraphicsItem>
#include <QItemSelectionModel>
#include <QSignalSpy>

using namespace EditorTestSupport;

namespace {

// Hands out the one controller that the tests share. What a test leaves in it, such as the
// document, the spread shown or the selection, is still there when the next test starts, so the
// tests open a document of their own before they rely on any.
ETPhotoFunController* editor()
{
    return ETPhotoFunController::instance();
}

// Reads the action's state as it stands and triggers no check. A check asked for with
// requestCheckActions() runs later, so a test that changes the selection calls checkActions()
// before it reads this.
bool enabled(int type)
{
    return ETActionRegistry::instance()->getAction(type)->isEnabled();
}

bool visible(int type)
{
    return ETActionRegistry::instance()->getAction(type)->isVisible();
}

// The unique_ptr lets go of the model before the controller gets it, so leaving this function
// doesn't delete the document now being edited. The returned pointer is for use while that
// document is the open one; a test that opens another must not touch the old one again.
ETPhotoFunModel* open(std::unique_ptr<ETPhotoFunModel> model)
{
    ETPhotoFunModel* raw = model.release();
    editor()->setModel(raw);
    return raw;
}

// A 64 x 48 PNG of the registry.
ETImage* testPicture()
{
    const QString file = ZelkTest::tempRoot() + QStringLiteral("/bild.png");
    // The file is written on the first call and found again by later ones. The fill is needed
    // because a new QImage has undefined pixels.
    if (!QFileInfo::exists(file)) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(file, "PNG");
    }
    return ETItemRegistry::instance()->imageForFile(QFileInfo(file));
}

// Counts through the whole page list of the open document, cover pages included. In book(4) the
// first three entries make up the cover spread, so page(3) and page(4) are the left and right page
// of spread 1.
ETPhotoFunPage* page(int index)
{
    return editor()->pageListModel()->page(index);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and a slot ending in _data fills the
// table for the test of the same name. The tests work on process-wide singletons: the controller,
// the action registry, the undo stack and the order group. Each test therefore sets the state it
// needs and puts back what would disturb a later one.
class TestEditorController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the registration QSignalSpy couldn't record the bundle pointer that
        // activePageBundleChanged carries, and the tests that read it from the spy would fail.
        qRegisterMetaType<ETFotoBookPageBundle*>();
        // A failed check in initTestCase() makes Qt Test skip all the tests, so missing document
        // resources show up once here and not as a row of odd failures.
        QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty());
        // The editor switches the automatic layout as the program has it.
        ETAutoLayoutAccessAdapter::install();
    }
    // Runs after each test and after each data row. Some tests expect an undo count of 0, which
    // entries left by an earlier test would spoil.
    void cleanup() { ETUndoManager::instance()->undoStack()->clear(); }

    // Runs first: the controller is made on the first call.
    void startsWithAnEmptyGift()
    {
        QCOMPARE(editor()->currentProductType().id(), GiftType);
        // The setting keeps its own internal value, and shownFontSize() converts it for display:
        // 57 is shown as 24. The font size signal carries the shown value.
        QCOMPARE(editor()->textSettings()->fontSize(), 57);
        QCOMPARE(ETPhotoFunControllerTextSettings::shownFontSize(editor()->textSettings()->fontSize()), 24);
        QVERIFY(editor()->previewController());
        QVERIFY(editor()->previewWidget());
    }

    // A request only marks that a check is due; the check itself runs from the event loop. Ten
    // requests in one go must therefore end in a single run.
    void actionChecksAreCoalesced()
    {
        // The counter has been running since the controller was made, so only the difference to
        // this value means anything.
        const int before = editor()->checkActionsRuns();
        for (int i = 0; i < 10; ++i)
            editor()->requestCheckActions();
        // No event has been processed since the loop, so the count must still be the old one. A
        // higher count would mean that a request had run the check at once.
        QCOMPARE(editor()->checkActionsRuns(), before);
        QTRY_COMPARE(editor()->checkActionsRuns(), before + 1);
        // QTRY_COMPARE stops as soon as the first run is counted. The extra wait keeps the event
        // loop going so that a second, surplus run would have time to show up.
        QTest::qWait(250);
        QCOMPARE(editor()->checkActionsRuns(), before + 1);
    }

    void fontSizeIsShownInPoints()
    {
        open(book(4));
        editor()->gotoDoublePage(1);
        // Both spies are made after the spread change, so they count just what toggleActions()
        // sends.
        QSignalSpy sizes(editor(), &ETPhotoFunController::fontSizeChanged);
        QSignalSpy ranges(editor(), &ETPhotoFunController::fontSizeRangeChanged);
        editor()->toggleActions();
        QCOMPARE(ranges.count(), 1);
        QCOMPARE(ranges.at(0).at(0).toInt(), 0);
        QCOMPARE(ranges.at(0).at(1).toInt(), 1000);
        QCOMPARE(sizes.count(), 1);
        // The signal carries 24, the size as shown, and not the 57 that the text settings hold.
        QCOMPARE(sizes.at(0).at(0).toInt(), 24);
    }

    void newDocumentStartsOnItsFirstSpread_data()
    {
        // Columns: the document type, whether actions 102 and 103 are visible, and whether action
        // 143 is. The calendar has the first two but not the third, the gift has none of them.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("autoLayoutActions");
        QTest::addColumn<bool>("numbering");
        QTest::newRow("photo book") << BookType << true << true;
        QTest::newRow("calendar") << CalendarType << true << false;
        QTest::newRow("gift") << GiftType << false << false;
    }
    void newDocumentStartsOnItsFirstSpread()
    {
        QFETCH(int, type);
        QFETCH(bool, autoLayoutActions);
        QFETCH(bool, numbering);
        // The first document is left on spread 2 and turned, so that the checks after the second
        // open() see a real reset. A fresh document on row 0 at rotation 0 would pass even if
        // nothing were reset.
        open(book(4));
        editor()->gotoDoublePage(2);
        editor()->commands()->rotateDisplayLeft();
        // A left turn takes off 90 degrees and wraps below zero: 0 becomes 270.
        QCOMPARE(editor()->navigation()->displayRotation(), 270);
        open(type == BookType ? book(6) : DocumentTestSupport::document(type));
        QCOMPARE(editor()->navigation()->displayRotation(), 0);
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 0);
        QVERIFY(editor()->activeBundle());
        QCOMPARE(visible(102), autoLayoutActions);
        QCOMPARE(visible(103), autoLayoutActions);
        QCOMPARE(visible(143), numbering);
        // Opening is no user change.
        QCOMPARE(ETUndoManager::instance()->undoStack()->count(), 0);
    }

    void autoLayoutSettingSwitchesTheAutoLayout()
    {
        // The setting is on while the action and the layout controller are both switched off by
        // hand. Only opening the book can then turn them on again.
        ETConfigGeneral* config = ETConfigGeneral::instance();
        config->openSettings();
        config->setValue(QStringLiteral("editor.autolayout"), true);
        config->closeSettings();
        // A QAction that isn't checkable reports itself unchecked whatever is set, so the last
        // checks need this first.
        ETActionRegistry::instance()->getAction(102)->setCheckable(true);
        ETActionRegistry::instance()->setChecked(102, false);
        ETAutoLayoutController::instance()->activateAutoLayout(false);
        open(book(4));
        QVERIFY(ETActionRegistry::instance()->getAction(102)->isChecked());
        QVERIFY(ETAutoLayoutController::instance()->isActive());
    }

    // book(4) has three spreads, rows 0 to 2. Rows outside that range are ignored and not clamped:
    // a clamped 3 would end on row 2, yet the row stays 0 and no bundle signal is sent.
    void navigationStaysWithinTheSpreads()
    {
        open(book(4));
        QSignalSpy bundles(editor(), &ETPhotoFunController::activePageBundleChanged);
        editor()->gotoDoublePage(-1);
        editor()->gotoDoublePage(3);
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 0);
        QCOMPARE(bundles.count(), 0);
        editor()->commands()->gotoLastDoublePage();
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 2);
        // Already on the last row, so the command has nowhere to go and must leave the row at 2.
        editor()->commands()->gotoNextDoublePage();
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 2);
        // Actions 124 and 33 lead forward, 123 and 34 back. Each pair is off at its own end of the
        // book, and the states are right straight after the command, without waiting for a
        // coalesced check.
        QVERIFY(!enabled(124) && !enabled(33));
        QVERIFY(enabled(123) && enabled(34));
        editor()->commands()->gotoFirstDoublePage();
        QVERIFY(enabled(124) && enabled(33));
        QVERIFY(!enabled(123) && !enabled(34));
        // page(4) is the right-hand page of row 1. Going to it shows the whole spread, so page(3)
        // comes along.
        editor()->gotoPage(page(4));
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 1);
        QCOMPARE(editor()->visiblePages(), ETPhotoFunPageList({page(3), page(4)}));
    }

    void canvasShowsTheSpreadTheStoryboardMarks_data()
    {
        // The column is declared as int, so each CoverKind is cast here and cast back when the
        // test fetches it.
        QTest::addColumn<int>("kind");
        QTest::newRow("back cover, spine, front cover") << int(BackSpineFront);
        QTest::newRow("front cover alone") << int(FrontAlone);
        QTest::newRow("front cover alone, odd inner pages") << int(FrontAloneOdd);
        QTest::newRow("front cover first, back cover last") << int(FrontAndBack);
        QTest::newRow("no cover") << int(NoCover);
        QTest::newRow("calendar") << int(CalendarCover);
    }
    void canvasShowsTheSpreadTheStoryboardMarks()
    {
        QFETCH(int, kind);
        open(coverKind(CoverKind(kind)));
        ETPhotoFunDoublePageListModel* strip = editor()->doublePageListModel();
        QItemSelectionModel* marks = editor()->doublePageSelectionModel();
        // With a single spread the loop would never move and would prove little.
        QVERIFY(strip->rowCount() > 1);
        // Goes from the last row to the first. The document opens on row 0, so every step of the
        // loop is a real change of spread, the first one included.
        for (int row = strip->rowCount() - 1; row >= 0; --row) {
            editor()->gotoDoublePage(row);
            QCOMPARE(marks->currentIndex().row(), row);
            // Compares the whole selection, not just the current index, so a mark left behind on
            // the previous spread fails here.
            QCOMPARE(marks->selectedIndexes(), QModelIndexList({strip->index(row)}));
            // The canvas shows the marked spread's pages, no other.
            QCOMPARE(editor()->visiblePages(), editor()->currentDoublePage().pages());
            // Asks the strip's model for the same row on its own account. The canvas, the current
            // spread and the strip could otherwise drift apart without two of them being compared.
            QCOMPARE(editor()->visiblePages(), strip->doublePage(row).pages());
        }
        // Going to a page shows the spread that holds it.
        for (int i = 0; i < editor()->pageListModel()->count(); ++i) {
            editor()->gotoPage(page(i));
            // The message is the page's index, since the loop would otherwise not tell which page
            // failed.
            QVERIFY2(editor()->visiblePages().contains(page(i)), qPrintable(QString::number(i)));
            QVERIFY(editor()->currentDoublePage().pages().contains(page(i)));
        }
    }

    void removedPageShowsTheSpreadFormedAnew()
    {
        ETPhotoFunModel* model = open(coverKind(FrontAlone));
        // With the front cover alone on row 0, row 1 holds pages 1 and 2.
        editor()->gotoDoublePage(1);
        QCOMPARE(editor()->visiblePages(), ETPhotoFunPageList({page(1), page(2)}));
        QSignalSpy bundles(editor(), &ETPhotoFunController::activePageBundleChanged);
        // The shown spread loses a page: the page list pairs the pages anew.
        removePages(model, {page(1)});
        // The row number stays 1 while its content changes. The former page 2 moves up to index 1
        // and pairs with the former page 3, so page(1) and page(2) below name other pages than
        // they did before the removal.
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 1);
        // One signal for the new bundle is enough and needed: the row didn't change, so views
        // learn of the new pairing only from this.
        QCOMPARE(bundles.count(), 1);
        QCOMPARE(editor()->activeBundle(), editor()->pageListModel()->bundleOf(page(1)));
        QCOMPARE(editor()->visiblePages(), ETPhotoFunPageList({page(1), page(2)}));
        QCOMPARE(editor()->visiblePages(), editor()->currentDoublePage().pages());
    }

    void spreadChangeSignalsInOrder()
    {
        open(book(4));
        QStringList order;
        // The lambdas write into the local list by reference, and the controller outlives this
        // function. The connections are kept so that they can be cut before the list goes out of
        // scope.
        QList<QMetaObject::Connection> connections {
            connect(editor(), &ETPhotoFunController::activePageBundleChanged, this, [&order] { order << "bundle"; }),
            connect(editor(), &ETPhotoFunController::displayRotationChanged, this, [&order] { order << "rotation"; }),
            connect(editor(), &ETPhotoFunController::layoutAndBackgroundPageTypeChanged, this,
                    [&order] { order << "pagetype"; })};
        editor()->gotoDoublePage(1);
        for (const QMetaObject::Connection& connection : connections)
            disconnect(connection);
        // Receivers can count on this order: the new bundle is announced before the rotation and
        // the page type that go with it. The rotation signal comes even though nothing has turned
        // the display since the book was opened.
        QCOMPARE(order, QStringList({"bundle", "rotation", "pagetype"}));
        QCOMPARE(editor()->activeBundle(), editor()->pageListModel()->bundleOf(page(3)));
        QVERIFY(logText().contains(QStringLiteral("PC: 1")));
    }

    void displayRotation_data()
    {
        // Columns: the rotation before the turn, whether the turn is to the left, and the rotation
        // after it. The rows cover both wraps, left from 0 to 270 and right from 270 to 0, beside
        // plain steps of 90.
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("result");
        QTest::newRow("left from 0") << 0 << true << 270;
        QTest::newRow("left from 90") << 90 << true << 0;
        QTest::newRow("right from 270") << 270 << false << 0;
        QTest::newRow("right from 180") << 180 << false << 270;
        QTest::newRow("right from 0") << 0 << false << 90;
    }
    void displayRotation()
    {
        QFETCH(int, start);
        QFETCH(bool, left);
        QFETCH(int, result);
        editor()->navigation()->setDisplayRotation(start);
        // Made after the start value is set, so that only the turn itself is counted.
        QSignalSpy shown(editor(), &ETPhotoFunController::displayRotationChanged);
        left ? editor()->commands()->rotateDisplayLeft() : editor()->commands()->rotateDisplayRight();
        QCOMPARE(editor()->navigation()->displayRotation(), result);
        QCOMPARE(shown.count(), 1);
        editor()->navigation()->setDisplayRotation();
    }

    void pageTypeForTheTemplatePanels_data()
    {
        // The types of the first two pages of a book of four normal pages;
        // cover types make them the cover spread (row 0).
        QTest::addColumn<int>("firstType");
        QTest::addColumn<int>("secondType");
        QTest::addColumn<int>("offered");
        QTest::newRow("front cover alone") << 2 << 16 << 2;
        // The second page's type is the one offered, although the page before it has type 16.
        QTest::newRow("page of type 64 alone") << 16 << 64 << 64;
        QTest::newRow("normal pages") << 16 << 16 << 16;
        // When both pages have a type the panels know, the right one decides: 256 and 512 give
        // 512.
        QTest::newRow("right page wins") << 256 << 512 << 512;
        // A type 4 on the right isn't taken over, so the left page's 1024 stays the offer.
        QTest::newRow("unknown right type keeps the left") << 1024 << 4 << 1024;
    }
    void pageTypeForTheTemplatePanels()
    {
        QFETCH(int, firstType);
        QFETCH(int, secondType);
        QFETCH(int, offered);
        std::unique_ptr<ETPhotoFunModel> model = coverKind(NoCover);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        pages->page(0)->setPageType(ETPhotoFunPageType(firstType));
        pages->page(1)->setPageType(ETPhotoFunPageType(secondType));
        // The types decide which pages form a spread, and setting them on the pages doesn't
        // regroup them. The bundles are formed anew before the editor sees the model.
        pages->updatePageBundles();
        open(std::move(model));
        // Leaves row 0 first, because opening already shows it. Only the way back to it is then a
        // change that sends the page type.
        editor()->gotoDoublePage(1);
        QSignalSpy types(editor(), &ETPhotoFunController::layoutAndBackgroundPageTypeChanged);
        editor()->gotoDoublePage(0);
        QCOMPARE(types.count(), 1);
        QCOMPARE(int(types.at(0).at(0).value<ETPhotoFunPageType>()), offered);
        QCOMPARE(editor()->visiblePages(), editor()->currentDoublePage().pages());
    }

    // book(8) has the cover spread and four inner ones, so the last row is 4. With four pages left
    // there are three spreads, rows 0 to 2; row 4 is gone and the editor must settle on 2.
    void shrinkingOnTheLastSpreadKeepsTheNewLastCurrent()
    {
        open(book(8));
        editor()->commands()->gotoLastDoublePage();
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 4);
        const int difference = editor()->pageCount()->changePageCount(4, 1);
        // The result is the new count less the old one: 4 - 8 = -4.
        QCOMPARE(difference, -4);
        QCOMPARE(editor()->doublePageListModel()->rowCount(), 3);
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 2);
    }

    void refusedPageCountReportsTheRealCount()
    {
        ETPhotoFunModel* model = open(book(30));
        // The list holds three cover pages and 30 inner ones, so the last index is 32.
        ETPhotoFunPage* last = page(32);
        // The picture puts content on a page that shrinking would take away, which gives the
        // editor a reason to ask first.
        auto* picture = new ETPhotoFunImage(last, QRect(100, 100, 600, 400), 0, 1);
        picture->setImage(testPicture());
        last->addArea(picture, true);
        // Step 0 must stand for fewer pages than the book has; otherwise nothing would be removed
        // and nothing asked.
        QVERIFY(model->pageCountForStep(0) < 30);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QSignalSpy counts(editor(), &ETPhotoFunController::countPagesChanged);
        editor()->pageCount()->setPagesToComboboxValue(0);
        // The box that asked for the change already shows the wished count. A refusal must
        // therefore send the real count of 30, or box and book would disagree. The last signal is
        // the one that counts.
        QVERIFY(!counts.isEmpty());
        QCOMPARE(model->numberOfPages(false, false), 30);
        QCOMPARE(counts.last().at(0).toUInt(), 30u);
        // Two answers are prepared but only one question is required, so the test doesn't depend
        // on how many times the editor asks.
        QVERIFY(scripted.count() >= 1);
    }

    void pageNumbering_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("top");
        // The alignment on the left-hand and on the right-hand page of a spread.
        QTest::addColumn<int>("leftPageAlignment");
        QTest::addColumn<int>("rightPageAlignment");
        // Columns: the mode, whether the number stands at the top, and the alignment on left and
        // right pages. Outer means away from the fold, hence left on a left-hand page and right on
        // a right-hand one; inner is the reverse.
        QTest::newRow("1: top, outer") << 1 << true << int(Qt::AlignLeft) << int(Qt::AlignRight);
        QTest::newRow("2: top, centred") << 2 << true << int(Qt::AlignCenter) << int(Qt::AlignCenter);
        QTest::newRow("6: bottom, inner") << 6 << false << int(Qt::AlignRight) << int(Qt::AlignLeft);
    }
    void pageNumbering()
    {
        QFETCH(int, mode);
        QFETCH(bool, top);
        QFETCH(int, leftPageAlignment);
        QFETCH(int, rightPageAlignment);
        // The variable hides the helper of the same name from its own initializer on, so the
        // helper has to be called with its namespace.
        auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(open(EditorTestSupport::book(6)));
        QVERIFY(book);
        book->pageNumberPosition = mode;
        book->firstNumberedPage = 2;
        editor()->pageCount()->updatePageNumbering();
        // Laying out the numbers must not leave a step the user could undo.
        QCOMPARE(ETUndoManager::instance()->undoStack()->count(), 0);
        int numbered = 0;
        for (ETPhotoFunPage* p : book->pageListModel()->pages()) {
            ETPhotoFunPageNumber* area = nullptr;
            for (ETPhotoFunArea* candidate : p->areas())
                area = area ? area : qobject_cast<ETPhotoFunPageNumber*>(candidate);
            // Numbering starts at 2, so pages below that may hold a number area only if it isn't
            // shown: without a graphics item, or with a hidden one.
            if (p->numberInBook() < 2) {
                QVERIFY(!area || !area->graphicsItem() || !area->graphicsItem()->isVisible());
                continue;
            }
            QVERIFY2(area, qPrintable(QString::number(p->numberInBook())));
            ++numbered;
            const int margin = book->pageNumberMargin;
            const int size = book->pageNumberFontSize;
            // Stored relative to the spread's first page.
            const QPoint offset = book->pageListModel()->bundleOf(p)->pageOffset(p);
            // Areas on a spread's second page include that page's offset, so it is taken off
            // before comparing with the margin.
            QCOMPARE(area->rect().left() - offset.x(), margin);
            // Measured on the trimmed page, which area coordinates start at.
            const int expectedTop = top ? margin : p->usableSize().height() - margin - 2 * size;
            // At the bottom the area starts two font sizes and one margin above the page's lower
            // edge; at the top it starts just one margin down.
            QCOMPARE(area->rect().top() - offset.y(), expectedTop);
            // In a spread of several pages the first is the left-hand one. A page that is alone in
            // its bundle has no partner to tell by, so its number decides: even is left, odd is
            // right.
            const bool leftHand = book->pageListModel()->bundleOf(p)->pages().size() > 1
                                      ? book->pageListModel()->bundleOf(p)->firstPage() == p
                                      : p->numberInBook() % 2 == 0;
            QCOMPARE(area->numberAlignment, leftHand ? leftPageAlignment : rightPageAlignment);
        }
        // Makes sure that the loop has really checked numbered pages and not skipped them all.
        QVERIFY(numbered >= 4);

        // Switched off: hidden, not deleted.
        book->pageNumberPosition = 0;
        editor()->pageCount()->updatePageNumbering();
        for (ETPhotoFunPage* p : book->pageListModel()->pages()) {
            for (ETPhotoFunArea* candidate : p->areas()) {
                if (qobject_cast<ETPhotoFunPageNumber*>(candidate)) {
                    // Counts down from the number of areas found before. A deleted area would
                    // leave the total above 0, an additional one would push it below.
                    --numbered;
                    QVERIFY(!candidate->graphicsItem() || !candidate->graphicsItem()->isVisible());
                }
            }
        }
        QCOMPARE(numbered, 0);
    }

    void actionRules_data()
    {
        // Columns: the kind of area selected, actions that must be enabled and actions that must
        // be disabled. The lists are samples of the rules, not the full set of actions.
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QList<int>>("on");
        QTest::addColumn<QList<int>>("off");
        // 83 of the picture-to-background commands: the others also follow
        // the template chooser's selection and the book's page layout.
        QTest::newRow("picture") << "picture" << QList<int>({11, 12, 83, 9, 10, 70, 142, 143})
                                 << QList<int>({17, 140});
        QTest::newRow("text") << "text" << QList<int>({17, 18, 13, 140, 143, 70})
                              << QList<int>({11, 12, 9});
        QTest::newRow("page number") << "pagenumber" << QList<int>({17, 19, 16, 140, 143, 71})
                                     << QList<int>({11, 31, 44});
        QTest::newRow("nothing") << "none" << QList<int>({143}) << QList<int>({17, 140, 11, 70, 142, 40});
    }
    void actionRules()
    {
        QFETCH(QString, selection);
        QFETCH(QList<int>, on);
        QFETCH(QList<int>, off);
        open(book(4));
        // page(3) lies on spread 1, so the selected area is on the spread being shown.
        editor()->gotoDoublePage(1);
        ETPhotoFunArea* area = nullptr;
        if (selection == QLatin1String("picture")) {
            auto* picture = new ETPhotoFunImage(page(3), QRect(100, 100, 600, 400), 0, 1);
            picture->setImage(testPicture());
            area = picture;
        } else if (selection == QLatin1String("text")) {
            area = new ETPhotoFunText(page(3), QRect(100, 100, 600, 400), 0, 0);
        } else if (selection == QLatin1String("pagenumber")) {
            area = new ETPhotoFunPageNumber(ETPhotoFunPosition(page(3), QRect(100, 100, 600, 100), 0, 0), 1);
        }
        // The kind "none" matches no branch and leaves the area null. Nothing is added then and
        // the selection is empty.
        if (area)
            page(3)->addArea(area, true);
        editor()->setSelectedAreas(area ? ETPhotoFunAreaList({area}) : ETPhotoFunAreaList(), QRectF());
        // Called directly because a request would only run from the event loop, after the states
        // below had been read.
        editor()->checkActions();
        for (int type : on)
            QVERIFY2(enabled(type), qPrintable(QString::number(type)));
        for (int type : off)
            QVERIFY2(!enabled(type), qPrintable(QString::number(type)));
        editor()->setSelectedAreas(ETPhotoFunAreaList(), QRectF());
    }

    void oneAreaGiftKeepsItsFrameOrder()
    {
        // A one-page gift with a size (ZGE011).
        const ETProductType type(QStringLiteral("ZGE011"), GiftType);
        // The factory hands over a bare pointer; the unique_ptr keeps it until open() passes it to
        // the controller.
        std::unique_ptr<ETPhotoFunModel> made(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        made->setUp(type, QStringLiteral("normal"));
        ETPhotoFunModel* gift = open(std::move(made));
        QCOMPARE(gift->pageListModel()->count(), 1);
        ETPhotoFunPage* only = page(0);
        // Clears what setting up the gift may have put on the page, so that the picture is its
        // only area.
        only->clear();
        auto* picture = new ETPhotoFunImage(only, QRect(100, 100, 600, 400), 0, 1);
        picture->setImage(testPicture());
        only->addArea(picture, true);
        QCOMPARE(only->areasOnPage(6).size(), 1);
        editor()->setSelectedAreas({picture}, QRectF());
        editor()->checkActions();
        // The general check leaves both actions enabled. It is toggleActions() that switches them
        // off for a page with one area, so it has to come after checkActions() for the result to
        // hold.
        QVERIFY(enabled(70) && enabled(71));
        editor()->toggleActions();
        QVERIFY(!enabled(70));
        QVERIFY(!enabled(71));
        editor()->setSelectedAreas(ETPhotoFunAreaList(), QRectF());
    }

    // The editor lets go of what it kept of the document it closes: the
    // selection, the drag-swap's source and the spread shown, which views
    // hear of as none before the old document goes.
    void newDocumentForgetsTheOldOnesAreas()
    {
        open(book(4));
        editor()->gotoDoublePage(1);
        // value(0) gives null for an empty list, where an index access would be undefined; the
        // check below then fails cleanly.
        ETPhotoFunPage* left = editor()->visiblePages().value(0);
        QVERIFY(left);
        auto* picture = new ETPhotoFunImage(left, QRect(100, 100, 600, 400), 0, 1);
        left->addArea(picture, true);
        editor()->setSelectedAreas({picture}, QRectF());
        // The selection, the current area and the swap source are three separate references to the
        // same picture. Each must be dropped, since any left over would point into the closed
        // document.
        editor()->areaActions()->setSwapArea(picture);
        QCOMPARE(editor()->currentArea(), picture);
        QSignalSpy spreads(editor(), &ETPhotoFunController::activePageBundleChanged);

        open(book(4));
        QVERIFY(editor()->selectedAreas().isEmpty());
        QCOMPARE(editor()->currentArea(), nullptr);
        QCOMPARE(editor()->areaActions()->swapSourceArea(), nullptr);
        // At least two signals: none for the old document, then the first spread of the new one.
        QVERIFY(spreads.count() >= 2);
        // The null comes first so that views drop their bundle while the old one still exists. The
        // other way round they would hold a pointer into a deleted document.
        QCOMPARE(spreads.first().first().value<ETFotoBookPageBundle*>(), nullptr);
        QVERIFY(editor()->activeBundle());
        QCOMPARE(editor()->activeBundle(), editor()->pageListModel()->bundleOf(page(0)));
        QCOMPARE(editor()->currentPage()->model(), editor()->pageListModel());
    }

    void spreadChangeStartsTheBackgroundSave()
    {
        ETSaveInBackground* saver = ETSaveInBackground::instance();
        // The test supplies its own settings, so the result doesn't hang on the user's
        // configuration.
        saver->setSettingsProvider([] {
            ETSaveInBackground::Settings settings;
            settings.enabled = true;
            settings.intervalMinutes = 2;
            return settings;
        });
        open(book(4));
        editor()->gotoDoublePage(1);
        QVERIFY(saver->isTimerActive());
        // Two minutes in milliseconds: 2 * 60 * 1000 = 120000.
        QCOMPARE(saver->timerInterval(), 120000);
        // Puts default settings in place of the two-minute ones, so that later tests don't run
        // with them.
        saver->setSettingsProvider([] { return ETSaveInBackground::Settings(); });
    }

    void leavingForTheCartWithAnIncompleteProductCanStay()
    {
        open(book(4));
        // Starts away from the first spread, so that the move to row 0 checked below can be seen.
        editor()->gotoDoublePage(2);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(!editor()->mayLeave(ProgramModeCart));
        // The editor goes to the first spread even though it isn't left.
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 0);
        // The log line gives the requested mode and the outcome: M=3 OK=0 for the refused way to
        // the cart. Other tests here expect M=0 for the start page and M=-1 for ProgramModeNone.
        QVERIFY(logText().contains(QStringLiteral("LE: M=3 OK=0")));
    }

    void savedUnchangedBookAsksOnlyForTheCart()
    {
        DocumentTestSupport::RecordingLoader loader;
        ETPhotoFunModel* model = open(book(4));
        const QString file = ZelkTest::makeTempDir() + QStringLiteral("/album.qpt");
        // The file has to exist on disk. The later check that the document's file doesn't exist
        // would otherwise hold from the start.
        QVERIFY(ZelkTest::writeFile(file, "<fotobook/>"));
        QVERIFY(model->save(QFileInfo(file), true));
        model->setFile(QFileInfo(file));
        // A clean document is the point of the test: with unsaved changes the question about
        // saving would come as well.
        QVERIFY(!model->isDirty());
        editor()->gotoDoublePage(0);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        // Declining the cart is no refusal to leave, so the answer No still gives true.
        QVERIFY(editor()->mayLeave(ProgramModeStartPage));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Wollen Sie das Produkt in den Warenkorb legen?</qt>"));
        // Reset: the document no longer names its file; the first spread is shown.
        QVERIFY(!model->fileInfo().exists());
        QCOMPARE(editor()->navigation()->currentDoublePageRow(), 0);
        QVERIFY(editor()->activeBundle());
        QVERIFY(logText().contains(QStringLiteral("LE: M=0 OK=1")));
    }

    // A changed gift is the user's work as a book is: quitting asks to save
    // it; "Abbrechen" keeps the program and the gift, "Nein" lets it go.
    void quittingWithAModifiedGiftAsksToSave()
    {
        // Makes the editor the current program mode for the length of this test.
        DocumentTestSupport::ModeControl mode;
        mode.mode = ProgramModeEditor;
        ETPhotoFunModel* model = open(DocumentTestSupport::document(GiftType));
        model->setDirty();
        {
            // The block ends the first requester before the second is made, so each has its own
            // answers and its count starts at 0.
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
            QVERIFY(!editor()->mayLeave(ProgramModeNone));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
            QVERIFY(logText().contains(QStringLiteral("LE: M=-1 OK=0")));
        }
        QCOMPARE(editor()->photoFunModel(), model);
        // Cancelling must not mark the work as saved, or the next attempt to quit would not ask
        // again.
        QVERIFY(model->isDirty());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        // No means leaving without saving. The check only gives permission: the model is still the
        // editor's afterwards.
        QVERIFY(editor()->mayLeave(ProgramModeNone));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(editor()->photoFunModel(), model);
        QVERIFY(logText().contains(QStringLiteral("LE: M=-1 OK=1")));
    }

    void expiredThemeBookStaysInTheEditor()
    {
        ETPhotoFunModel* model = open(book(4));
        // The theme is changed in a local copy, so it has to be set on the model again to take
        // effect.
        ETTheme theme = model->theme();
        theme.setDescription(QStringLiteral("Sommer"));
        theme.setExpiry(QDateTime::currentDateTime().addDays(-1));
        model->setTheme(theme);
        QVERIFY(model->theme().isExpired());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // A picture, so that the order check asks nothing.
        auto* picture = new ETPhotoFunImage(page(3), QRect(100, 100, 600, 400), 0, 1);
        picture->setImage(testPicture());
        page(3)->addArea(picture, true);
        // Both prepared answers agree, yet the book may not leave: an expired theme can't be
        // overridden by the user here.
        QVERIFY(!editor()->mayLeave(ProgramModeCart));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Themenbuch abgelaufen"));
        QCOMPARE(editor()->photoFunModel(), model);
    }

    void intoTheCart()
    {
        DocumentTestSupport::RecordingLoader loader;
        ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(7102);
        QVERIFY(order);
        open(book(4));
        const QString pool = ETImageDiskHandlingPool::instance()->imageFolder();
        QVERIFY(QDir().mkpath(pool));
        // Takes the default project name in advance, so that adding to the cart has to find
        // another one.
        QVERIFY(ZelkTest::writeFile(pool + QStringLiteral("/fotobookitem.qpt"), "taken"));
        QVERIFY(editor()->addToCart());
        // A unique name beside the one already there.
        QCOMPARE(loader.savedFiles.size(), 1);
        const QFileInfo project(loader.savedFiles.first());
        QCOMPARE(project.absolutePath(), QFileInfo(pool).absoluteFilePath());
        // The new name keeps the stem but must differ from the file already there, which would
        // otherwise be overwritten.
        QVERIFY(project.fileName() != QStringLiteral("fotobookitem.qpt"));
        QVERIFY(project.fileName().startsWith(QStringLiteral("fotobookitem")));
        const QFileInfo thumbnail(editor()->cartThumbnail());
        QCOMPARE(thumbnail.absolutePath(), ETPlatformIndependent::instance()->tempDir().absolutePath());
        QCOMPARE(QImage(thumbnail.absoluteFilePath()).size(), QSize(60, 60));
        QCOMPARE(order->count(), 1);
        auto* line = qobject_cast<ETOrderItem*>(order->itemList()->first());
        QVERIFY(line);
        QCOMPARE(line->amount(), 1);
        QCOMPARE(line->parent(), order);
        // The order deletes its line; the item is the test's to free.
        ETOrderableItem* item = line->orderableItem();
        // This deletes the line, so the item was fetched from it beforehand; reading it from the
        // line afterwards would use freed memory.
        order->removeAll();
        delete item;
    }

    // Without the cart's intake nothing goes into the cart: the request
    // fails and the product's item is let go, no line is added.
    void intoTheCartWithoutTheCartsIntake()
    {
        DocumentTestSupport::RecordingLoader loader;
        ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(7102);
        QVERIFY(order);
        // The order is shared with other tests, so the count is compared with this value and not
        // with 0.
        const int lines = order->count();
        open(book(4));
        QVERIFY(QDir().mkpath(ETImageDiskHandlingPool::instance()->imageFolder()));
        ETCartIntake* program = ETCartIntake::instance();
        ETCartIntake::install(nullptr);
        const bool added = editor()->addToCart();
        // Put back before the first check on the result. A failing QVERIFY returns from the
        // function at once and would leave later tests without an intake.
        ETCartIntake::install(program);
        QVERIFY(!added);
        QCOMPARE(order->count(), lines);
    }

    void failedSaveKeepsTheEditor()
    {
        DocumentTestSupport::ModeControl mode;
        mode.mode = ProgramModeEditor;
        DocumentTestSupport::RecordingLoader loader;
        // The loader reports each save as failed, which leads from the question about saving to
        // the warning.
        loader.saveResult = false;
        ETPhotoFunModel* model = open(book(4));
        const QString file = ZelkTest::makeTempDir() + QStringLiteral("/album.qpt");
        QVERIFY(ZelkTest::writeFile(file, "<fotobook/>"));
        model->setFile(QFileInfo(file));
        model->setDirty();
        ZelkScriptedRequester scripted;
        // Save? yes; then the warning.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(!editor()->mayLeave(ProgramModeNone));
        QCOMPARE(editor()->photoFunModel(), model);
        // A failed save must leave the document dirty. If it counted as saved, the user could quit
        // without being asked again and lose the changes.
        QVERIFY(model->isDirty());
        QVERIFY(scripted.lastRequest().text.startsWith(QStringLiteral("Das Fotobuch konnte nicht gespeichert werden!")));
    }
};

ZELK_TEST_MAIN(TestEditorController)
#include "tst_editorcontroller.moc"
