// The editor controller's operations on areas: deleting and clearing,
// geometry (grid, rotation, alignment, sizes, keyboard moves, new areas,
// the frame position dialog, the edge question), the text commands, the
// drops and the layout export, each one history entry where it changes the
// document. The controller works on a photo book's first inner spread.
#include "UndoTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkWorkTimer.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETGeonamesAPI.h"
#include "ETPhotoFunClipart.h"
#include "ETSearchImageController.h"
#include "ETTemplateFileDiscovery.h"
#include "ETAutoLayoutAccess.h"
#include "ETAutoLayoutAccessAdapter.h"
#include "ETConfigEditor.h"
#include "ETDecorationClipart.h"
#include "ETItemRegistry.h"
#include "ETOrderableItemList.h"
#include "ETTemplateRegistry.h"
#include "ETFotoBookPageBundle.h"
#include "ETFontTester.h"
#include "ETFramePositionDialog.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerLayout.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunControllerClipboard.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPlatformIndependent.h"

#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QMimeData>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSignalSpy>

#include <functional>

using namespace UndoTestSupport;

namespace {

// Shorthand for the one controller that the tests share. It keeps its model and its selection from
// one test to the next, which is why OpenBook sets both up and takes both down again.
ETPhotoFunController* operationsEditor()
{
    return ETPhotoFunController::instance();
}

// The program's automatic layout for collages, without laying pages out
// again: these tests ask no layout questions.
struct OperationsCollagesOnly : ETAutoLayoutAccessAdapter
{
    void fire(const ETPhotoFunPageList&) override {}
    void relayout(ETPhotoFunPage*, const QString&, ETMacroListOfCommands*) override {}
};

// A function static, so the object is made at the first call and lives until the program ends.
// ETAutoLayoutAccess::install() is given its address, which therefore stays valid after a recorder
// has put it back.
OperationsCollagesOnly& operationsCollagesOnly()
{
    static OperationsCollagesOnly access;
    return access;
}

// Stands in for the automatic layout while installed: records the pages the
// editor hands over for laying out, each time calling the probe.
struct OperationsLayoutRecorder : ETAutoLayoutAccess
{
    bool active = true;
    ETPhotoFunPageList relaidOut;
    ETPhotoFunPageList fired;
    // Empty unless a test sets it. relayout() calls it after noting the page, so a test can look
    // at the state of the history at the very moment the editor asks for a layout.
    std::function<void()> probe;

    OperationsLayoutRecorder() { ETAutoLayoutAccess::install(this); }
    // Puts back the collage-only access, not whatever was installed before. Two recorders alive at
    // once would therefore not restore each other; keep one per test.
    ~OperationsLayoutRecorder() override { ETAutoLayoutAccess::install(&operationsCollagesOnly()); }
    bool isActive() const override { return active; }
    // Appends the pages one by one, so several calls would run together into one list in the order
    // of the calls.
    void fire(const ETPhotoFunPageList& pages) override { fired << pages; }
    void relayout(ETPhotoFunPage* page, const QString&, ETMacroListOfCommands*) override
    {
        relaidOut << page;
        if (probe)
            probe();
    }
};

// A photo book open in the editor on its first inner spread (pages 3 and 4);
// the editor owns the document.
struct OpenBook
{
    // A plain pointer for the tests to look through. It is valid only while the book is open,
    // because the destructor takes the document away from the editor.
    ETPhotoFunModel* model = nullptr;

    explicit OpenBook(int productType = 6)
    {
        // Entries left in the history may refer to areas of an earlier document, so they go before
        // a new one is set.
        stack()->clear();
        // release() gives up ownership here; from setModel() on, the document belongs to the
        // editor and must not be deleted by the test.
        model = DocumentTestSupport::document(productType).release();
        operationsEditor()->setModel(model);
        operationsEditor()->gotoDoublePage(1);
        // Opening and turning to the spread may leave entries behind. Clearing again lets each
        // test count its own entries from zero.
        stack()->clear();
    }
    // The order matters: selection and history both refer to areas of the document, so they are
    // emptied while the document still exists, and only then does the editor let go of it.
    ~OpenBook()
    {
        operationsEditor()->setSelectedAreas({}, QRectF());
        stack()->clear();
        operationsEditor()->setModel(nullptr);
    }
    ETPhotoFunPage* page(int index) const { return model->pageListModel()->page(index); }
    // Puts a picture frame straight onto the page, past the history: the tests expect a count of 1
    // after their first command without clearing in between. With changeable 0 the frame is a
    // fixed one, which the editor refuses to move or clear.
    ETPhotoFunImage* picture(int pageIndex, const QRect& rect, bool filled, int changeable = 1) const
    {
        auto* area = new ETPhotoFunImage(page(pageIndex), rect, 0, changeable);
        if (filled) {
            // The qualification is needed because this member function has the same name and hides
            // the helper from UndoTestSupport.
            area->setImage(UndoTestSupport::picture());
            area->fitContent();
        }
        page(pageIndex)->addArea(area, true);
        return area;
    }
    // Like picture(), this adds no history entry. A spine value of 1 makes a spine text, which
    // turns by 180 degrees instead of 90.
    ETPhotoFunText* text(int pageIndex, const QRect& rect, const QString& html, int spine = 0) const
    {
        auto* area = new ETPhotoFunText(page(pageIndex), rect, 0, spine);
        area->setHtml(html);
        page(pageIndex)->addArea(area, true);
        return area;
    }
    void select(const ETPhotoFunAreaList& areas) const { operationsEditor()->setSelectedAreas(areas, QRectF()); }
};

// Gives the text of the newest entry, or an empty string for an empty history. Without that case
// the index would be -1, and a failed expectation would become a null access instead of a readable
// difference.
QString lastEntry()
{
    return stack()->count() ? stack()->command(stack()->count() - 1)->text() : QString();
}

// A clipart twice as wide as high, without a drawing.
class HalfHighClipart : public ETDecorationClipart
{
public:
    HalfHighClipart()
        : ETDecorationClipart(ETThematicCategorySet(), QFileInfo(QStringLiteral("half.svg")))
    {
    }
    // The ratio is height divided by width, so 0.5 gives a clipart 700 wide and 350 high.
    double ratio() override { return 0.5; }
};

// Notes the label of every progress window shown while it lives.
class ProgressWatcher : public QObject
{
public:
    // A filter on the application object sees the events of the objects in its thread. That is
    // needed here because the progress window is made and closed inside the call under test, so
    // the test has no pointer to it.
    ProgressWatcher() { qApp->installEventFilter(this); }
    ~ProgressWatcher() override { qApp->removeEventFilter(this); }
    QStringList labels;

protected:
    // Returning false lets the event go on to its receiver; true would swallow it and change what
    // the test watches.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched))
                labels << dialog->labelText();
        }
        return false;
    }
};

} // namespace

// Most slots follow one pattern: open an OpenBook, place areas with its helpers, select them, run
// a command, then look at the areas and at the number and text of the history entries. The
// controller, the undo stack, the action registry and the configuration are shared by the slots,
// so a slot that changes one of them beyond the book puts it back itself. Where a question or
// dialog may come up, a ZelkScriptedRequester is set up before the command, because the command
// does not return until the dialog is answered.
class TestEditorOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Collages as the program makes them.
        ETAutoLayoutAccess::install(&operationsCollagesOnly());
        // The resource folder has to be in place first: the product file is rewritten in it and
        // the font list is copied into it.
        const QString resources = DocumentTestSupport::useDocumentResources();
        QVERIFY(!resources.isEmpty());
        // BKQ8 becomes a grey-scale product with a safety margin and a bleed.
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/fotobook.xml"),
                                    ZelkTest::readFile(resources + QStringLiteral("/fotobook.xml"))
                                        .replace("<album name=\"BKQ8\"",
                                                 "<album name=\"BKQ8\" imageFXs=\"grayscale\" safetymargin=\"50\" "
                                                 "bleedmargin=\"30\"")));
        // The families of the paste filter.
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("editor/operations/fonts-mac.xml")),
                            resources + QStringLiteral("/fonts-mac.xml")));
        // Has to follow the copy above, because the paste filter's families come from that file.
        // pastedHtml() relies on them.
        ETFontTester::instance()->load();
    }
    // Runs after each slot and each data row, by which time a slot's OpenBook has already gone.
    void cleanup() { stack()->clear(); }

    // ---- Pure geometry ----

    void snappedEdges_data()
    {
        // The edge goes to a line of a 50 unit grid. For 123 the integer division gives 2, so the
        // line behind is 100 and the one ahead 150. An edge already on a line moves a whole step,
        // so that repeated commands keep moving the area.
        QTest::addColumn<int>("edge");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("expected");
        QTest::newRow("left between lines") << 123 << true << 100;
        QTest::newRow("left on a line goes one further") << 100 << true << 50;
        QTest::newRow("right moves the left edge on") << 123 << false << 150;
        QTest::newRow("right on a line") << 100 << false << 150;
        // -30 / 50 is 0 in integer division, so the edge goes to 0, which lies to its right,
        // although the direction is back. Rounding down would give -50.
        QTest::newRow("negative truncates toward zero") << -30 << true << 0;
    }
    void snappedEdges()
    {
        QFETCH(int, edge);
        QFETCH(bool, back);
        QFETCH(int, expected);
        QCOMPARE(ETPhotoFunControllerAreaActions::snappedEdge(edge, 50, back), expected);
    }

    void alignedPositions_data()
    {
        // The target is 500 and the rectangle starts at (1000, 1000). Its right() is 1399, not
        // 1400, so aligning right shifts it by -899 and the left edge comes to 101. Likewise
        // bottom() is 1199, the shift is -699, and the top comes to 301.
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("expected");
        // 400 x 200 at (1000, 1000); turned by 90 it covers x 1100..1300, y 900..1300.
        QTest::newRow("left") << 0 << 2 << QRect(500, 1000, 400, 200);
        // The right and bottom corners are the rectangle's last units.
        QTest::newRow("right") << 0 << 3 << QRect(101, 1000, 400, 200);
        QTest::newRow("top") << 0 << 6 << QRect(1000, 500, 400, 200);
        QTest::newRow("bottom") << 0 << 7 << QRect(1000, 301, 400, 200);
        // What is compared is the unturned rectangle, while the alignment goes by the turned
        // outline. The shift is -599, from 1000 to 401, which puts the turned left edge at 1099,
        // half the height of 200 to the left of the centre at 1199.
        QTest::newRow("turned left") << 90 << 2 << QRect(401, 1000, 400, 200);
        QTest::newRow("turned bottom") << 90 << 7 << QRect(1000, 201, 400, 200);
        // The centre is QRect's: (1199, 1099).
        QTest::newRow("centre vertical") << 0 << 4 << QRect(1000, 401, 400, 200);
        // The centre moves from 1199 to 500, a shift of -699, which takes the left edge from 1000
        // to 301.
        QTest::newRow("centre horizontal") << 0 << 5 << QRect(301, 1000, 400, 200);
        QTest::newRow("keep") << 0 << 0 << QRect(1000, 1000, 400, 200);
        // Modes 0 and 1 give the position back unchanged; alignModesZeroAndOnePushNothing() checks
        // that they also leave the history alone.
        QTest::newRow("uniform movement is not an alignment") << 0 << 1 << QRect(1000, 1000, 400, 200);
    }
    void alignedPositions()
    {
        QFETCH(int, rotation);
        QFETCH(int, mode);
        QFETCH(QRect, expected);
        // The page is null because this calculation works on the rectangle and rotation alone and
        // needs no document.
        const ETPhotoFunPosition position(nullptr, QRect(1000, 1000, 400, 200), rotation, 1);
        const ETPhotoFunPosition aligned = ETPhotoFunControllerAreaActions::alignedPosition(position, mode, 500.0);
        QCOMPARE(aligned.rect(), expected);
        QCOMPARE(aligned.rotation(), rotation);
    }

    void dropPointsStepAndBounce_data()
    {
        QTest::addColumn<QSize>("placed");
        QTest::addColumn<QList<QPoint>>("points");
        // A third of the width and half the height on, row by row.
        QTest::newRow("three on a portrait page")
            << QSize(900, 600) << QList<QPoint>{{0, 0}, {300, 300}, {600, 600}};
        // The next step would leave the page: the picture lies at the edge, then
        // steps back until it reaches the left edge.
        QTest::newRow("bounce at the right edge")
            << QSize(1500, 300) << QList<QPoint>{{0, 0}, {600, 150}, {100, 300}, {0, 450}, {600, 600}};
    }
    void dropPointsStepAndBounce()
    {
        QFETCH(QSize, placed);
        QFETCH(QList<QPoint>, points);
        // The direction is handed in by address and kept between the calls. Starting each call
        // with (1, 1) would lose the turn at the right edge, and the step from 600 back to 100
        // would not come about.
        QPoint direction(1, 1);
        QPoint point = points.first();
        for (int i = 1; i < points.size(); ++i) {
            point = ETPhotoFunControllerDrops::nextDropPoint(point, placed, QSize(2100, 2970), &direction);
            QCOMPARE(point, points.at(i));
        }
    }

    void clipartFitsAThirdOfThePage()
    {
        // A third of the width is 700, and half of that gives the height 350. With ratio 2 a width
        // of 700 would need a height of 1400, more than a third of the page, so the height 990
        // decides and the width becomes 495. A ratio of 0 gives an invalid size instead of a
        // division by zero.
        QCOMPARE(ETPhotoFunControllerDrops::clipartSize(0.5, QSize(2100, 2970)), QSize(700, 350));
        QCOMPARE(ETPhotoFunControllerDrops::clipartSize(2.0, QSize(2100, 2970)), QSize(495, 990));
        QCOMPARE(ETPhotoFunControllerDrops::clipartSize(0.0, QSize(2100, 2970)), QSize());
    }

    // ---- Delete and clear ----

    void deleteRemovesMaskThenPictureThenFrame()
    {
        // Declared before the book so that it is destroyed after it: the area keeps a pointer to
        // the mask, and so may the entries in the history.
        ZelkTestDecoration mask(QStringLiteral("maske"), DECORATION_FADING);
        OpenBook book;
        ETPhotoFunImage* area = book.picture(3, QRect(100, 100, 800, 600), true);
        area->setFading(&mask);
        book.select({area});

        // Each call takes away only the topmost thing the frame still has: first the mask, then
        // the picture, and the frame itself only when it is empty. Each stage is its own entry, so
        // the user can undo them singly.
        operationsEditor()->commands()->clearOrDeleteAreas();
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(lastEntry(), QStringLiteral("Löschen"));
        QVERIFY(!area->fading());
        QVERIFY(area->image());

        operationsEditor()->commands()->clearOrDeleteAreas();
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(lastEntry(), QStringLiteral("Löschen"));
        QVERIFY(book.page(3)->areas().contains(area));
        QVERIFY(area->isEmpty());

        operationsEditor()->commands()->clearOrDeleteAreas();
        QCOMPARE(stack()->count(), 3);
        QCOMPARE(lastEntry(), QStringLiteral("Löschen"));
        // The area has left the page but still exists, since undo has to put the same object back.
        // The checks below therefore go on using the pointer.
        QVERIFY(!book.page(3)->areas().contains(area));

        // All three come back in turn.
        stack()->undo();
        QVERIFY(book.page(3)->areas().contains(area));
        stack()->undo();
        QVERIFY(area->image());
        stack()->undo();
        QCOMPARE(area->fading(), &mask);
    }

    void clipartAndPictureBackgroundGoAtOnce()
    {
        // Outlives the book, as the clipart area refers to it.
        ZelkTestDecoration heart(QStringLiteral("herz"));
        OpenBook book;
        auto* clipart = new ETPhotoFunClipart(book.page(4), QRect(200, 200, 400, 400), 0, 1);
        clipart->setClipart(&heart);
        book.page(4)->addArea(clipart, true);
        ETPhotoFunArea* background = book.page(3)->setImageBackground(picture(), false, false);
        QVERIFY(background);
        // Setting the background may add entries of its own; the count below is to cover the
        // deletion alone.
        stack()->clear();

        // The areas are handed over directly, without a selection. Unlike a filled picture frame,
        // neither has an emptied state to stop at, so one call removes both, across two pages, as
        // one entry.
        operationsEditor()->areaActions()->clearOrDeleteAreas({clipart, background});
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(lastEntry(), QStringLiteral("Löschen"));
        QVERIFY(!book.page(4)->areas().contains(clipart));
        QVERIFY(!book.page(3)->areas().contains(background));
    }

    void automaticLayoutIsAskedInsideTheEntry()
    {
        OpenBook book;
        ETPhotoFunImage* area = book.picture(3, QRect(100, 100, 800, 600), true);
        // Created after the picture is placed, so that only the deletion is recorded.
        OperationsLayoutRecorder layout;
        bool bracketOpen = false;
        // While a bracket is open the stack offers no undo.
        layout.probe = [&bracketOpen] { bracketOpen = stack()->count() == 1 && !stack()->canUndo(); };
        operationsEditor()->areaActions()->clearOrDeleteAreas({area});
        // The page is handed over once. A layout asked after the bracket had closed would make an
        // entry of its own, and one undo would then bring back only half of the change.
        QCOMPARE(layout.relaidOut, ETPhotoFunPageList{book.page(3)});
        // Asked while the "Löschen" bracket was still open.
        QVERIFY(bracketOpen);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(stack()->canUndo());
    }

    void selectionPredicates_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("clearable");
        QTest::addColumn<bool>("filledPicture");
        QTest::addColumn<bool>("pagesEditable");
        // With nothing selected, clearing and editing still count as possible, as no area speaks
        // against them, whereas a filled picture has to be found.
        QTest::newRow("nothing") << QString() << true << false << true;
        QTest::newRow("filled picture") << QStringLiteral("filled") << true << true << true;
        QTest::newRow("empty picture") << QStringLiteral("empty") << true << false << true;
        QTest::newRow("fixed empty frame") << QStringLiteral("fixed") << false << false << true;
        // The two predicates combine differently: one fixed frame makes the whole selection
        // unclearable, but one filled picture is enough for the other.
        QTest::newRow("fixed and filled") << QStringLiteral("fixed filled") << false << true << true;
    }
    void selectionPredicates()
    {
        QFETCH(QString, selection);
        QFETCH(bool, clearable);
        QFETCH(bool, filledPicture);
        QFETCH(bool, pagesEditable);
        OpenBook book;
        ETPhotoFunAreaList areas;
        // The row names its areas by words found in the text, so "fixed filled" places two areas,
        // the fixed one on the other page.
        if (selection.contains(QStringLiteral("filled")))
            areas << book.picture(3, QRect(100, 100, 400, 300), true);
        if (selection.contains(QStringLiteral("empty")))
            areas << book.picture(3, QRect(600, 100, 400, 300), false);
        if (selection.contains(QStringLiteral("fixed")))
            areas << book.picture(4, QRect(100, 600, 400, 300), false, 0);
        book.select(areas);
        QCOMPARE(operationsEditor()->areaActions()->selectionClearable(), clearable);
        QCOMPARE(operationsEditor()->areaActions()->selectionHasFilledPicture(), filledPicture);
        QCOMPARE(operationsEditor()->areaActions()->selectionPagesEditable(), pagesEditable);
    }

    // ---- Geometry ----

    void snapToGridMovesTheSelection()
    {
        OpenBook book;
        // A spacing of 5 in the settings is a step of 50 in page units, as the positions below
        // show.
        ETConfigEditor::instance()->setGridSpacing(5);
        ETPhotoFunImage* area = book.picture(3, QRect(123, 177, 400, 300), false);
        book.select({area});
        operationsEditor()->commands()->snapToGridLeft();
        // 123 goes back to 100, and the second call moves the edge a full step to 50 since it
        // already lies on a line. The vertical position stays at 177 until a vertical command is
        // used.
        QCOMPARE(area->rect().topLeft(), QPoint(100, 177));
        operationsEditor()->commands()->snapToGridLeft();
        QCOMPARE(area->rect().topLeft(), QPoint(50, 177));
        operationsEditor()->commands()->snapToGridRight();
        QCOMPARE(area->rect().topLeft(), QPoint(100, 177));
        operationsEditor()->commands()->snapToGridTop();
        QCOMPARE(area->rect().topLeft(), QPoint(100, 150));
        operationsEditor()->commands()->snapToGrid();
        // The plain command moves both edges on. Both were on a line, at 100 and 150, so each goes
        // one step further, to 150 and 200.
        QCOMPARE(area->rect().topLeft(), QPoint(150, 200));
    }

    void rotateCWTurnsASpineTextHalfway()
    {
        OpenBook book;
        ETPhotoFunText* spine = book.text(3, QRect(100, 100, 1200, 200), QStringLiteral("Rücken"), 1);
        book.select({spine});
        operationsEditor()->commands()->rotateCW();
        // A quarter turn would lay the text across the spine, so the same command turns it by 180
        // degrees, and the opposite one takes it back to 0.
        QCOMPARE(spine->rotation(), 180);
        operationsEditor()->commands()->rotateCCW();
        QCOMPARE(spine->rotation(), 0);
    }

    void rotatingTwoAreasTurnsThemAboutTheirCommonCentre()
    {
        OpenBook book;
        ETPhotoFunImage* left = book.picture(3, QRect(100, 100, 400, 200), false);
        ETPhotoFunImage* right = book.picture(3, QRect(700, 100, 400, 200), false);
        book.select({left, right});
        // The union is (100, 100)-(1100, 300): its centre (600, 200). The
        // centres (299, 199) and (899, 199) turn a quarter clockwise about it.
        operationsEditor()->areaActions()->rotateAreasByDegrees(90);
        // Turning the areas singly and moving them about the common centre belong together, so
        // they make one entry.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(left->rotation(), 90);
        QCOMPARE(right->rotation(), 90);
        // Within the unit QRect's centre rounds away.
        QVERIFY((left->position().center() - QPoint(601, -101)).manhattanLength() <= 1);
        // From the common centre (600, 200), the right area's centre lies 299 to the right and 1
        // above. A quarter turn clockwise makes that 1 to the right and 299 below, hence (601,
        // 499). The left one, 301 to the left and 1 above, goes to 1 right and 301 above, hence
        // (601, -101).
        QVERIFY((right->position().center() - QPoint(601, 499)).manhattanLength() <= 1);
    }

    void alignModesZeroAndOnePushNothing()
    {
        OpenBook book;
        ETPhotoFunImage* area = book.picture(3, QRect(100, 100, 400, 200), false);
        book.select({area});
        // These two modes must not even open an entry, or the user would meet an undo step that
        // does nothing. Mode 2 below shows that the same call does add one when it aligns.
        operationsEditor()->areaActions()->alignSelectedAreasToTarget(0, 500);
        operationsEditor()->areaActions()->alignSelectedAreasToTarget(1, 500);
        QCOMPARE(stack()->count(), 0);
        operationsEditor()->areaActions()->alignSelectedAreasToTarget(2, 500);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(area->rect().left(), 500);
    }

    void alignLeftUsesTheFirstArea()
    {
        OpenBook book;
        ETPhotoFunImage* first = book.picture(3, QRect(300, 100, 400, 200), false);
        ETPhotoFunImage* second = book.picture(3, QRect(900, 500, 200, 200), false);
        // The order of the selection decides: the first area gives the edge, 300, and stays where
        // it is while the second moves over from 900.
        book.select({first, second});
        operationsEditor()->commands()->alignAreasLeft();
        QCOMPARE(first->rect().left(), 300);
        QCOMPARE(second->rect().left(), 300);
        QCOMPARE(stack()->count(), 1);
    }

    void matchingSizesOfOneAreaPushesAnEmptyEntry()
    {
        OpenBook book;
        ETPhotoFunImage* area = book.picture(3, QRect(100, 100, 400, 200), false);
        book.select({area});
        // The entry is opened before it is known whether an area needs changing, so a single area
        // leaves an entry with nothing in it. The test holds on to this behaviour.
        operationsEditor()->commands()->matchAreaSizes();
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(lastEntry(), QStringLiteral("Bereiche ändern"));
        QCOMPARE(area->rect(), QRect(100, 100, 400, 200));
    }

    void frameDialogSetsAbsoluteSizesAboutTheCentres()
    {
        OpenBook book;
        ETPhotoFunImage* first = book.picture(3, QRect(100, 100, 400, 200), false);
        ETPhotoFunImage* second = book.picture(3, QRect(1000, 1000, 600, 600), false);
        ETPhotoFunImage* fixed = book.picture(4, QRect(100, 100, 300, 300), false, 0);
        // Read back from the area, not written out again, so that the later comparison is with
        // what the page really holds.
        const QRect fixedRect = fixed->rect();
        book.select({first, second, fixed});
        ETFramePositionDialog dialog;
        // Mode 2 takes the absolute width and height. They are given in a unit a hundred times the
        // page's: 12.5 becomes 1250 and 8.0 becomes 800.
        dialog.sizeMode = 2;
        dialog.absoluteWidth = 12.5;
        dialog.absoluteHeight = 8.0;
        operationsEditor()->areaActions()->applyFramePositionDialog(dialog);
        QCOMPARE(first->rect().size(), QSize(1250, 800));
        // The size grows about the middle, so the top left corner moves while the centre stays.
        // Both changeable areas get the same size, and the fixed one is passed over without
        // holding up the others.
        QCOMPARE(first->position().center(), QRect(100, 100, 400, 200).center());
        QCOMPARE(second->rect().size(), QSize(1250, 800));
        QCOMPARE(second->position().center(), QRect(1000, 1000, 600, 600).center());
        QCOMPARE(fixed->rect(), fixedRect);
        QCOMPARE(stack()->count(), 1);
    }

    void keyboardMovesFiveUnitsUnlessRefused()
    {
        OpenBook book;
        ETPhotoFunImage* movable = book.picture(3, QRect(100, 100, 400, 200), false);
        book.select({movable});
        operationsEditor()->commands()->moveAreaRight();
        // One key press is 5 units: 100 becomes 105 to the right and 95 upwards.
        QCOMPARE(movable->rect().topLeft(), QPoint(105, 100));
        operationsEditor()->commands()->moveAreaUp();
        QCOMPARE(movable->rect().topLeft(), QPoint(105, 95));
        ETPhotoFunImage* fixed = book.picture(3, QRect(600, 100, 400, 200), false, 0);
        book.select({fixed});
        // Drops the entries of the moves above, so that the count of 0 below shows that a refused
        // move adds nothing.
        stack()->clear();
        operationsEditor()->commands()->moveAreaRight();
        QCOMPARE(fixed->rect().topLeft(), QPoint(600, 100));
        QCOMPARE(stack()->count(), 0);
    }

    void newAreasGoToTheFirstPageOrBesideTheSelection()
    {
        OpenBook book;
        const QSize full = book.page(3)->fullSize();
        ETPhotoFunArea* created = operationsEditor()->areaActions()->createArea(IMAGEAREA, QString());
        QVERIFY(created);
        QCOMPARE(created->page(), book.page(3));
        // Without a selection the new area lies at (100, 100) on the left page of the spread, half
        // as wide and half as high as the full page.
        QCOMPARE(created->rect(), QRect(QPoint(100, 100), QSize(qRound(full.width() / 2.0), qRound(full.height() / 2.0))));
        // The new area becomes the selection. The second half has to select another area
        // explicitly, or the next one would be placed beside this one.
        QCOMPARE(operationsEditor()->selectedAreas(), ETPhotoFunAreaList{created});

        ETPhotoFunImage* selected = book.picture(4, QRect(300, 400, 200, 100), false);
        book.select({selected});
        ETPhotoFunArea* beside = operationsEditor()->areaActions()->createArea(IMAGEAREA, QString());
        QVERIFY(beside);
        const ETPhotoFunPosition placed = ETPhotoFunPosition::boundingPosition(beside->position());
        QCOMPARE(placed.page(), book.page(4));
        // With a selection, the new area takes over its page and its size and lies 100 units
        // further right and down: (300, 400) becomes (400, 500).
        QCOMPARE(placed.rect(), QRect(400, 500, 200, 100));
    }

    void edgeQuestionUnlessRemembered_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<bool>("asked");
        // 0 means that the question is asked; 2 is a remembered answer that suppresses it.
        QTest::newRow("ask") << 0 << true;
        QTest::newRow("always no") << 2 << false;
    }
    void edgeQuestionUnlessRemembered()
    {
        QFETCH(int, remembered);
        QFETCH(bool, asked);
        // Product 8 is used because it is the one given a safety margin in initTestCase(); the
        // next check makes sure that the change arrived.
        OpenBook book(8);
        ETConfigEditor::instance()->setObjectCatcherOption(remembered);
        ETPhotoFunPage* page = book.page(1);
        QCOMPARE(page->productType().safetyMargin(), 50);
        // 10 units from the edge is within the margin of 50. The second picture starts at 600 and
        // lies well inside.
        auto* area = new ETPhotoFunImage(page, QRect(10, 10, 400, 300), 0, 1);
        area->setImage(picture());
        page->addArea(area, true);
        auto* inside = new ETPhotoFunImage(page, QRect(600, 600, 400, 300), 0, 1);
        inside->setImage(picture());
        page->addArea(inside, true);
        ZelkScriptedRequester scripted;
        // The inner picture is checked first, while the list of requests is still empty. The count
        // after the second check then belongs to the picture near the edge alone.
        ETPhotoFunControllerAreaActions::checkAreaNearEdge(inside);
        QVERIFY(scripted.requests().isEmpty());
        ETPhotoFunControllerAreaActions::checkAreaNearEdge(area);
        QCOMPARE(scripted.requests().size(), asked ? 1 : 0);
        if (asked)
            QVERIFY(scripted.requests().first().text.contains(QStringLiteral("Das Bild könnte durch die Produktion")));
        // The setting is shared by the whole program, so it goes back to asking for the tests that
        // follow.
        ETConfigEditor::instance()->setObjectCatcherOption(0);
    }

    // ---- Text commands ----

    void typedSizesAreStoredInTheTextUnit()
    {
        OpenBook book;
        ETPhotoFunText* text = book.text(3, QRect(100, 100, 1200, 300), QStringLiteral("Hallo"));
        book.select({text});
        operationsEditor()->commands()->setTextSize(QStringLiteral("24"));
        // The typed 24 is kept as 56, and shownFontSize() turns it back. Comparing both directions
        // makes sure that the user sees the number that was typed. 57 is shown as 24 as well,
        // which textControlsFollowTheCursorFormat() uses.
        QCOMPARE(operationsEditor()->textSettings()->fontSize(), 56);
        QCOMPARE(ETPhotoFunControllerTextSettings::shownFontSize(operationsEditor()->textSettings()->fontSize()), 24);
    }

    void greyProductsTakeTheGreyOfPassedColours()
    {
        OpenBook book(8);
        ETPhotoFunText* text = book.text(1, QRect(100, 100, 1200, 300), QStringLiteral("grau"));
        book.select({text});
        QColor red(Qt::red);
        operationsEditor()->commands()->textboxColorButtonTriggered(&red);
        // qGray() weights the parts 11, 16 and 5 out of 32, so pure red gives 255 * 11 / 32 = 87
        // and the background becomes (87, 87, 87).
        const int grey = qGray(QColor(Qt::red).rgb());
        QCOMPARE(text->backgroundColor(), QColor(grey, grey, grey));
        // The button's own colour (none here) is taken as it is.
        operationsEditor()->commands()->textboxColorButtonTriggered();
        QCOMPARE(text->backgroundColor(), operationsEditor()->textSettings()->currentTextboxColor());
    }

    void textboxColourIsOneEntryPerArea()
    {
        OpenBook book;
        ETPhotoFunText* first = book.text(3, QRect(100, 100, 1200, 300), QStringLiteral("a"));
        ETPhotoFunText* second = book.text(4, QRect(100, 100, 1200, 300), QStringLiteral("b"));
        book.select({first, second});
        QColor red(Qt::red);
        // The two areas are not bracketed together, so taking the colour back from both needs two
        // undo steps.
        operationsEditor()->commands()->textboxColorButtonTriggered(&red);
        // One entry per text area.
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(stack()->command(0)->text(), QStringLiteral("Hintergrundfarbe ändern"));
        QCOMPARE(stack()->command(1)->text(), QStringLiteral("Hintergrundfarbe ändern"));
    }

    void textboxMarginNeedsACurrentText()
    {
        OpenBook book;
        ETPhotoFunImage* area = book.picture(3, QRect(100, 100, 400, 300), false);
        book.select({area});
        ZelkScriptedRequester scripted;
        // The selected area is a picture, so there is no current text. The command has to leave
        // before it opens its dialog; the empty request list shows this.
        operationsEditor()->commands()->adjustTextboxMargin();
        QVERIFY(scripted.requests().isEmpty());
        QCOMPARE(stack()->count(), 0);
    }

    void blockFormatPrefersJustifiedThenCentredThenRight_data()
    {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<int>("alignment");
        // The four entries are one exclusive group: of those checked in the
        // order 13 to 16, the last stays checked and gives the alignment.
        QTest::newRow("none") << QList<int>{} << int(Qt::AlignLeft);
        QTest::newRow("right") << QList<int>{14} << int(Qt::AlignRight);
        QTest::newRow("centre after right") << QList<int>{14, 16} << int(Qt::AlignHCenter);
        QTest::newRow("justified after right") << QList<int>{14, 15} << int(Qt::AlignJustify);
    }
    void blockFormatPrefersJustifiedThenCentredThenRight()
    {
        QFETCH(QList<int>, checked);
        QFETCH(int, alignment);
        ETActionRegistry* registry = ETActionRegistry::instance();
        // The unchecked types are set as well as the checked ones, so nothing from an earlier row
        // remains. With {14, 16}, type 14 is checked first and then gives way when 16 is checked,
        // and the alignment is centred.
        for (int type : {13, 14, 15, 16})
            registry->setChecked(type, checked.contains(type));
        QCOMPARE(int(ETPhotoFunControllerAreaActions::currentBlockFormat().alignment()), alignment);
        // The registry outlives the test, so the entries checked here are switched off again.
        for (int type : {14, 15, 16})
            registry->setChecked(type, false);
    }

    void textControlsFollowTheCursorFormat()
    {
        // The box lives on the stack while the text settings keep a pointer to it. It has to be
        // detached at the end, before it is destroyed.
        QComboBox families;
        families.addItems({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
        operationsEditor()->textSettings()->setFamilyBox(&families);
        QSignalSpy family(operationsEditor(), &ETPhotoFunController::fontFamilyChanged);
        QSignalSpy size(operationsEditor(), &ETPhotoFunController::fontSizeChanged);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(57);
        font.setBold(true);
        font.setItalic(true);
        font.setUnderline(true);
        operationsEditor()->areaActions()->updateTextControls(font, Qt::AlignRight);
        QCOMPARE(family.count(), 1);
        // The expected index goes by the family that the system really uses for the font, which
        // may differ from the one asked for when that is not installed. findText() then gives -1
        // if the box does not hold it.
        QCOMPARE(family.first().first().toInt(), families.findText(QFontInfo(font).family()));
        QCOMPARE(size.first().first().toInt(), 24);
        ETActionRegistry* registry = ETActionRegistry::instance();
        // 14 stands for the right alignment set above and 17 to 19 for the three styles. The other
        // alignments have to be off.
        for (int type : {14, 17, 18, 19})
            QVERIFY2(registry->getAction(type)->isChecked(), qPrintable(QString::number(type)));
        for (int type : {13, 15, 16})
            QVERIFY2(!registry->getAction(type)->isChecked(), qPrintable(QString::number(type)));
        operationsEditor()->textSettings()->setFamilyBox(nullptr);
    }

    // "Fett" shows every weight above the normal one as bold: a text of
    // medium weight too, not only the bold weights.
    void boldFollowsTheWeightAtTheCursor_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("bold");
        QTest::newRow("normal") << int(QFont::Normal) << false;
        QTest::newRow("light") << int(QFont::Light) << false;
        QTest::newRow("medium") << int(QFont::Medium) << true;
        QTest::newRow("demibold") << int(QFont::DemiBold) << true;
        QTest::newRow("bold") << int(QFont::Bold) << true;
    }
    void boldFollowsTheWeightAtTheCursor()
    {
        QFETCH(int, weight);
        QFETCH(bool, bold);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setWeight(QFont::Weight(weight));
        ETActionRegistry* registry = ETActionRegistry::instance();
        // Starts from the opposite state, so the check below passes only if updateTextControls()
        // really sets the entry.
        registry->setChecked(17, !bold);
        operationsEditor()->areaActions()->updateTextControls(font, Qt::AlignLeft);
        QCOMPARE(registry->getAction(17)->isChecked(), bold);
        registry->setChecked(17, false);
    }

    // ---- Drops ----

    void threeDroppedPicturesStepAcrossThePage()
    {
        OpenBook book;
        ETImageList pictures;
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            pictures.append(picture(name));
        ETPhotoFunPage* page = book.page(3);
        // The drop at (0, 0) gives the first picture's corner; the following ones are stepped from
        // it as in nextDropPoint().
        operationsEditor()->drops()->handleImageListDropEventOnPage(ETPhotoFunPosition(page, QPoint(0, 0), 0, 1), pictures);
        const ETPhotoFunAreaList placed = page->areas();
        QCOMPARE(placed.size(), 3);
        // The three pictures of the drop are one step of the history.
        QCOMPARE(stack()->count(), 1);
        const QSize size = ETPhotoFunPageDisplay(*page).initialAreaSize(pictures.first()->size());
        QCOMPARE(placed.at(0)->rect(), QRect(QPoint(0, 0), size));
        QCOMPARE(placed.at(1)->rect().topLeft(), QPoint(size.width() / 3, size.height() / 2));
        // The division comes before the doubling, because the step is rounded down once and then
        // added twice. A width of 500 gives a step of 166 and a second position of 332, where 2 *
        // 500 / 3 would give 333.
        QCOMPARE(placed.at(2)->rect().topLeft(), QPoint(2 * (size.width() / 3), 2 * (size.height() / 2)));
    }


    // ---- Clipboard and context menu ----

    void pastedHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("picture in capitals") << QStringLiteral("a<IMG src=x>b") << QStringLiteral("a&nbsp;b");
        QTest::newRow("picture") << QStringLiteral("<img src=\"file:///x.png\" alt=\"\">") << QStringLiteral("&nbsp;");
        // Headings 1 and 6 lose their tags and keep their text, while 2 to 5 stay. The rows test
        // both ends of the range from either side.
        QTest::newRow("heading 1") << QStringLiteral("<h1>T</h1>") << QStringLiteral("T");
        QTest::newRow("heading 2 stays") << QStringLiteral("<h2>T</h2>") << QStringLiteral("<h2>T</h2>");
        QTest::newRow("heading 5 stays") << QStringLiteral("<h5>T</h5>") << QStringLiteral("<h5>T</h5>");
        QTest::newRow("heading 6") << QStringLiteral("<h6>T</h6>") << QStringLiteral("T");
        QTest::newRow("no heading 7") << QStringLiteral("<h7>T</h7>") << QStringLiteral("<h7>T</h7>");
        // The family comes from the font list copied in initTestCase(). Its name contains a dot
        // and a plus sign, which have to be matched as ordinary characters. Only the family
        // declaration is cut, so its semicolon stays.
        QTest::newRow("family with pattern characters")
            << QStringLiteral("<span style=\"font-family:Ari.al+;\">x</span>") << QStringLiteral("<span style=\";\">x</span>");
        QTest::newRow("dot is no wildcard")
            << QStringLiteral("<span style=\"font-family:Arizal+;\">x</span>")
            << QStringLiteral("<span style=\"font-family:Arizal+;\">x</span>");
        QTest::newRow("font name attribute")
            << QStringLiteral("<font name=\"Liberation Sans\">x</font>") << QStringLiteral("<font >x</font>");
        QTest::newRow("background attribute")
            << QStringLiteral("<td background=\"file:///etc/x.png\">x</td>") << QStringLiteral("<td>x</td>");
        // Only the address is cut and the property keeps its name, with an empty value. The result
        // no longer leads the text engine to a file on the disk.
        QTest::newRow("css address")
            << QStringLiteral("<p style=\"background-image:url(file:///etc/x.png)\">x</p>")
            << QStringLiteral("<p style=\"background-image:\">x</p>");
    }
    void pastedHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(ETPhotoFunControllerClipboard::cleanPastedHtml(html), expected);
    }

    void copyingTwoTextsLeavesTheSecond()
    {
        OpenBook book;
        ETPhotoFunText* first = book.text(3, QRect(100, 100, 1200, 300), QStringLiteral("Erster"));
        ETPhotoFunText* second = book.text(4, QRect(100, 100, 1200, 300), QStringLiteral("Zweiter"));
        book.select({first, second});
        operationsEditor()->clipboardCopy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasHtml());
        // The clipboard holds one content at a time, and the texts are not joined, so the later
        // one is what remains.
        QVERIFY(data->html().contains(QStringLiteral("Zweiter")));
        QVERIFY(!data->html().contains(QStringLiteral("Erster")));
    }

    void cuttingAnUnfocusedTextCopiesOnly()
    {
        OpenBook book;
        ETPhotoFunText* text = book.text(3, QRect(100, 100, 1200, 300), QStringLiteral("Schnitt"));
        book.select({text});
        // Empties the clipboard first, so that text from an earlier test cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        operationsEditor()->clipboardCut();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("Schnitt")));
        // Without the text cursor in the area there is no selected text to take out. The area, its
        // text and the history must stay as they were.
        QCOMPARE(text->toPlainText(), QStringLiteral("Schnitt"));
        QVERIFY(book.page(3)->areas().contains(text));
        QCOMPARE(stack()->count(), 0);
    }

    void pastingPlainTextMakesATextArea()
    {
        OpenBook book;
        QGuiApplication::clipboard()->setText(QStringLiteral("  Urlaub \n\t am   Meer "));
        operationsEditor()->clipboardPaste();
        const ETPhotoFunAreaList texts = book.page(3)->areas().filterByType(TEXTAREA);
        QCOMPARE(texts.size(), 1);
        // Each run of spaces, tabs and line breaks becomes one space, and the ends are trimmed.
        QCOMPARE(qobject_cast<ETPhotoFunText*>(texts.first())->toPlainText(), QStringLiteral("Urlaub am Meer"));
    }

    // Pasted HTML beyond the import bounds keeps its plain text, with a
    // notice, onto the page and into a text frame alike; none of it takes
    // the editor long (a pasted table spanning 100000 columns once took a
    // minute).
    void pastingHostileHtmlKeepsItsPlainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("intoFrame");
        QTest::addColumn<QString>("plainPart");
        // A short text with a large effect: 100 rows, each claiming 100000 columns, would make a
        // table of ten million cells if it were laid out as given.
        const QString spanning = QStringLiteral("<table>")
                                 + QStringLiteral("<tr><td colspan=\"100000\">Zeile</td></tr>").repeated(100)
                                 + QStringLiteral("</table>");
        QString nested = QStringLiteral("Tief");
        // Each pass wraps the former text in one more table, so the word ends up ten levels deep.
        // Repeated 3000 times, that makes 30000 tables.
        for (int i = 0; i < 10; ++i)
            nested = QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(nested);
        QTest::newRow("table spanning 100000 columns onto the page") << spanning << false << "Zeile";
        QTest::newRow("table spanning 100000 columns into a frame") << spanning << true << "Zeile";
        QTest::newRow("3000 times 10 nested tables into a frame") << nested.repeated(3000) << true << "Tief";
    }
    void pastingHostileHtmlKeepsItsPlainText()
    {
        QFETCH(QString, html);
        QFETCH(bool, intoFrame);
        QFETCH(QString, plainPart);
        OpenBook book;
        ETPhotoFunText* frame = intoFrame ? book.text(3, QRect(100, 100, 1200, 300), QString()) : nullptr;
        if (frame)
            book.select({frame});
        // Not deleted here, as the clipboard takes ownership of the data in setMimeData().
        auto* data = new QMimeData;
        data->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(data);
        ZelkScriptedRequester scripted;
        ZelkWorkTimer timer;
        operationsEditor()->clipboardPaste();
        const ETPhotoFunAreaList texts = book.page(3)->areas().filterByType(TEXTAREA);
        // One text area in both cases: pasting onto the page makes it, and pasting into the
        // selected frame must not add a second.
        QCOMPARE(texts.size(), 1);
        const QString plain = qobject_cast<ETPhotoFunText*>(texts.first())->toPlainText();
        QVERIFY2(timer.within(5000), qPrintable(timer.report()));
        QVERIFY2(plain.contains(plainPart), qPrintable(plain.left(100)));
        // Exactly one notice. A second would mean that the text was checked and refused twice on
        // its way into the frame.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("zu umfangreich")),
                 qPrintable(scripted.lastRequest().text));
    }

    void pastingPicturesFillsANewFrame()
    {
        OpenBook book;
        // An empty frame already waits on the right page. The paste makes a new frame for the
        // first picture only, on the left page, and the second picture goes into this one.
        ETPhotoFunImage* following = book.picture(4, QRect(100, 100, 400, 300), false);
        ETImageList pictures;
        pictures << picture(QStringLiteral("p1")) << picture(QStringLiteral("p2"));
        QGuiApplication::clipboard()->setMimeData(ETImageList::mimeData(pictures));
        operationsEditor()->clipboardPaste();
        ETPhotoFunAreaList frames = book.page(3)->areas().filterByType(IMAGEAREA);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first()->image(), pictures.at(0));
        QCOMPARE(following->image(), pictures.at(1));
    }

    void contextMenuHasTheAlignmentMenuForSeveralAreas()
    {
        OpenBook book;
        ETPhotoFunImage* first = book.picture(3, QRect(100, 100, 400, 300), false);
        ETPhotoFunImage* second = book.picture(3, QRect(600, 100, 400, 300), false);
        book.select({first});
        ETPhotoFunControllerAreaActions::ContextMenuLists lists = operationsEditor()->areaActions()->contextMenuLists();
        // A single area has nothing to be aligned with, so the list stays empty until a second one
        // is selected.
        QVERIFY(lists.alignment.isEmpty());
        QVERIFY(lists.main.contains(68) && lists.main.contains(66));
        QCOMPARE(lists.tail.last(), 37);
        book.select({first, second});
        lists = operationsEditor()->areaActions()->contextMenuLists();
        QCOMPARE(lists.alignment, (QList<int>{20, 21, 22, 23, 138, 139}));
    }

    void debugPdfsGoToTheWorkFolder()
    {
        OpenBook book;
        // Files from an earlier run would satisfy the check at the end, so they are removed before
        // the command writes them.
        for (int number : {1, 2})
            QFile::remove(ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("test%1.pdf").arg(number)));
        operationsEditor()->commands()->writeCurrentSceneToPdf();
        for (int number : {1, 2})
            QVERIFY(QFileInfo::exists(ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("test%1.pdf").arg(number))));
    }


    void editedPictureAsksAboutTheLabCorrection()
    {
        OpenBook book;
        ETImage* edited = ETItemRegistry::instance()->imageForFile(
            QFileInfo(ZelkTest::fixture(QStringLiteral("images/camera/edited.jpg"))));
        QVERIFY(edited && edited->isEditedByPhotoEditor());
        // Switched on beforehand, so that the answer "Ja" has something to switch off and the last
        // check cannot pass by itself.
        edited->setUseABK(true);
        ZelkScriptedRequester scripted;
        // The answer is queued before the drop, because the question comes up inside the call.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja"));
        ETImageList pictures;
        pictures.append(edited);
        operationsEditor()->drops()->handleImageListDropEventOnPage(ETPhotoFunPosition(book.page(3), QPoint(0, 0), 0, 1), pictures);
        QCOMPARE(scripted.requests().size(), 1);
        QVERIFY(scripted.requests().first().text.contains(QStringLiteral("Bildbearbeitungsprogramm")));
        QVERIFY(!edited->useABK());
    }

    void clipartDropFitsAThirdCentredOnTheDrop()
    {
        // Declared before the book, because the area placed on the page refers to it until the
        // document goes.
        HalfHighClipart clipart;
        OpenBook book;
        ETPhotoFunPage* page = book.page(3);
        operationsEditor()->drops()->dropClipartOnPage(ETPhotoFunPosition(page, QPoint(1000, 800), 0, 1), &clipart);
        const ETPhotoFunAreaList placed = page->areas().filterByType(CLIPARTAREA);
        QCOMPARE(placed.size(), 1);
        // The expected size is taken from the page's real dimensions, so the test does not depend
        // on the format of the product.
        const QSize expected = ETPhotoFunControllerDrops::clipartSize(0.5, page->fullSize());
        QCOMPARE(placed.first()->rect().size(), expected);
        QCOMPARE(placed.first()->rect().width(), expected.height() * 2);
        // The drop point becomes the middle of the clipart, not its corner. One unit is allowed
        // because the centre of a rectangle with even sides falls between two units.
        QVERIFY((placed.first()->rect().center() - QPoint(1000, 800)).manhattanLength() <= 1);
    }

    void progressOnlyForMoreThanFivePictures_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        // Five and six lie on either side of the limit, so a change from "more than" to "at least"
        // would show.
        QTest::newRow("five") << 5 << false;
        QTest::newRow("six") << 6 << true;
    }
    void progressOnlyForMoreThanFivePictures()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        OpenBook book;
        ETPhotoFunImage* frame = book.picture(3, QRect(100, 100, 400, 300), false);
        book.select({frame});
        ETOrderableItemList items;
        for (int i = 0; i < count; ++i)
            items.append(picture(QStringLiteral("serie%1").arg(i)));
        // Set up before the call, as the progress window comes and goes within addSelectedItems().
        ProgressWatcher watcher;
        // The question about more pages for the pictures is closed unanswered.
        ZelkScriptedRequester scripted;
        operationsEditor()->drops()->addSelectedItems(items);
        QCOMPARE(watcher.labels.contains(QStringLiteral("Bilder einfügen")), shown);
        // The selected empty frame is filled first and with the first picture, whether or not the
        // progress window is shown.
        QCOMPARE(frame->image(), static_cast<ETImage*>(items.first()));
    }

    void pictureBecomesTheBackgroundOfBothPages()
    {
        OpenBook book;
        ETPhotoFunImage* area = book.picture(3, QRect(100, 100, 400, 300), true);
        // Read before the command, which takes the area off the page.
        ETImage* shown = area->image();
        book.select({area});
        operationsEditor()->commands()->currentImage2BackgroundBoth();
        QVERIFY(!book.page(3)->areas().contains(area));
        QVERIFY(book.page(3)->hasImageBackground());
        QVERIFY(book.page(4)->hasImageBackground());
        const ETPhotoFunAreaList backgrounds = book.page(3)->areas().filterByType(IMAGEBACKGROUNDAREA);
        // One background area is counted on the left page, and it carries the very image that the
        // frame had.
        QCOMPARE(backgrounds.size(), 1);
        QCOMPARE(backgrounds.first()->image(), shown);
    }

    void removingPictureBackgroundsPutsWhiteBack()
    {
        OpenBook book;
        // Checks what the test rests on: without this template the command would only remove the
        // pictures, as withoutWhiteOnlyThePictureBackgroundsGo() shows.
        QVERIFY(ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Weiß")));
        ETPhotoFunImage* kept = book.picture(3, QRect(100, 100, 400, 300), true);
        QVERIFY(book.page(4)->setImageBackground(picture(), false, false));
        // Drops the operations noted while the book was set up, so the list afterwards holds only
        // those of the command.
        manager()->clearPageOperations();
        operationsEditor()->commands()->removeImageBackgroundOnVisiblePages();
        QVERIFY(!book.page(4)->hasImageBackground());
        QVERIFY(book.page(3)->areas().contains(kept));
        // Two operations are expected although only page 4 had a picture as its background.
        QCOMPARE(manager()->pageOperations().filter(QStringLiteral("setPageTemplates")).size(), 2);
    }

    void twoPageLayoutAtTheLastPageStopsUnchanged()
    {
        // The layouts are declared before the book and so outlive it, in case a page refers to one
        // of them.
        ETTemplate first;
        ETTemplate second;
        OpenBook book;
        for (ETTemplate* templ : {&first, &second}) {
            templ->setPageTypeMask(NORMALPAGE);
            templ->setSize(QSize(3000, 2100));
        }
        // Links the layouts into one that needs two pages. At the last page there is no following
        // one for the second half, so the command must give up before it changes the first.
        first.setNextTemplate(&second, false);
        QCOMPARE(first.pageCount(), 2);
        ETPhotoFunPageListModel* pages = book.model->pageListModel();
        ETPhotoFunPage* last = pages->page(pages->count() - 1);
        operationsEditor()->gotoPage(last);
        ETPhotoFunImage* frame = new ETPhotoFunImage(last, QRect(100, 100, 400, 300), 0, 1);
        last->addArea(frame, true);
        book.select({frame});
        manager()->clearPageOperations();
        ZelkScriptedRequester scripted;
        operationsEditor()->commands()->changeTemplateByDoubleClick(&first);
        QVERIFY(scripted.requests().isEmpty());
        QVERIFY(manager()->pageOperations().isEmpty());
        QCOMPARE(stack()->count(), 0);
        // The link is undone by hand because locals are destroyed in reverse order: second goes
        // before first, which would otherwise still point to it.
        first.setNextTemplate(nullptr, false);
    }

    void withoutWhiteOnlyThePictureBackgroundsGo()
    {
        // A content folder whose colour backgrounds lack "Weiß".
        ETConfigGeneral* config = ETConfigGeneral::instance();
        const QString contentRoot = config->photoFunRootPath();
        const QString withoutWhite = ZelkTest::makeTempDir(QStringLiteral("withoutwhite"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("editor/operations/withoutwhite")), withoutWhite));
        // The three steps belong together. A new path alone would leave the files already found
        // and the templates already loaded in use, so both are dropped and read anew from the new
        // folder.
        const auto useContent = [config](const QString& root) {
            config->setPhotoFunRootPath(root);
            ETTemplateFileDiscovery::resetInstance();
            ETTemplateRegistry::instance()->removeAllTemplates();
        };
        useContent(withoutWhite);
        // Runs on every way out, including a failed check, so later tests get their usual content
        // back. As it is declared before the book, it acts after the book has closed and no page
        // uses the templates any more.
        const auto restore = qScopeGuard([&] { useContent(contentRoot); });
        OpenBook book;
        QVERIFY(!ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Weiß")));
        // Shows that the folder was really read. Otherwise an empty registry would also pass the
        // check for the absent white.
        QVERIFY(ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Sand")));
        ETPhotoFunImage* kept = book.picture(3, QRect(100, 100, 400, 300), true);
        QVERIFY(book.page(3)->setImageBackground(picture(), false, false));
        QVERIFY(book.page(4)->setImageBackground(picture(), false, false));
        manager()->clearPageOperations();
        operationsEditor()->commands()->removeImageBackgroundOnVisiblePages();
        QVERIFY(!book.page(3)->hasImageBackground());
        QVERIFY(!book.page(4)->hasImageBackground());
        QVERIFY(book.page(3)->areas().contains(kept));
        QVERIFY(manager()->pageOperations().filter(QStringLiteral("setPageTemplates")).isEmpty());
    }

    void pictureBackgroundNeedsEveryVisiblePage_data()
    {
        QTest::addColumn<int>("spread");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<bool>("lockRightPage");
        // A locked layout lets its page take texts only.
        QTest::newRow("locked layout on the right page") << 1 << 3 << true;
        // Cover pages take no areas of their own.
        QTest::newRow("cover spread") << 0 << 2 << false;
    }
    void pictureBackgroundNeedsEveryVisiblePage()
    {
        QFETCH(int, spread);
        QFETCH(int, pageIndex);
        QFETCH(bool, lockRightPage);
        // Declared before the book, because the page's background is given its plain pointer.
        const std::unique_ptr<ETTemplate> locked = PageTestSupport::backgroundTemplate(1, true);
        OpenBook book;
        operationsEditor()->gotoDoublePage(spread);
        const ETPhotoFunPageList pages = operationsEditor()->visiblePages();
        QVERIFY(pages.contains(book.page(pageIndex)));
        if (lockRightPage)
            pages.last()->background()->setTemplate(locked.get());
        ETPhotoFunImage* area = book.picture(pageIndex, QRect(100, 100, 400, 300), true);
        book.select({area});
        // Turning the pages and placing the picture is preparation and must not count.
        stack()->clear();
        operationsEditor()->commands()->currentImage2BackgroundBoth();
        QVERIFY(book.page(pageIndex)->areas().contains(area));
        // Neither page may get the background, not even one that could take it, and the picture
        // stays in its frame. The command has to check the whole spread before it changes
        // anything.
        for (ETPhotoFunPage* page : pages)
            QVERIFY(!page->hasImageBackground());
        QCOMPARE(stack()->count(), 0);
    }

    void coverLayoutGoesToTheRedirectedSpread()
    {
        // Declared first: the pages may name it until the book goes.
        ETTemplate layout;
        layout.setCategory(1);
        // The layout has to suit both the back cover, where it is chosen, and the inner pages,
        // where it is applied.
        layout.setPageTypeMask(BACKCOVER | NORMALPAGE);
        layout.setSize(QSize(3000, 2100));
        layout.setAreas({ETTemplateAreaDefinition(IMAGEAREA, QRect(200, 300, 1000, 700), 0, true, 7, QString(), 0)});
        // The book sends the content of its first page (the back cover) to page 3.
        OpenBook book(9);
        // Makes sure that the product really redirects page 0 to page 3; the rest of the test
        // means nothing without it.
        QCOMPARE(book.model->productType().contentRedirect(0), 3);
        operationsEditor()->gotoDoublePage(0);
        ETPhotoFunImage* onCover = book.picture(0, QRect(100, 100, 400, 300), false);
        book.select({onCover});
        manager()->clearPageOperations();
        ZelkScriptedRequester scripted;
        operationsEditor()->commands()->changeTemplateByDoubleClick(&layout);
        QVERIFY(scripted.requests().isEmpty());
        // One operation for each page of the redirected spread, although the layout describes only
        // one page.
        QCOMPARE(manager()->pageOperations().filter(QStringLiteral("setPageTemplates")).size(), 2);
        // The layout's frame is on both pages of the redirected spread, not on the cover.
        // (The right page's frame lies in spread coordinates, one page width on.)
        const ETPhotoFunAreaList frames = book.page(3)->buddies()->areas(IMAGEAREA, 3);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0]->position().rect(), QRect(200, 300, 1000, 700));
        // Taking one page width off brings the right page's frame back to the layout's own
        // coordinates, so both can be compared with the same rectangle.
        QCOMPARE(frames[1]->position().rect().translated(-book.page(3)->usableSize().width(), 0),
                 QRect(200, 300, 1000, 700));
        QCOMPARE(book.page(0)->areas(), ETPhotoFunAreaList{onCover});
    }

    void borderGoesToTheChosenAreas_data()
    {
        QTest::addColumn<QString>("scopeText");
        QTest::addColumn<QList<bool>>("bordered");
        // Current picture (page 3), empty frame (page 4), picture on the next
        // spread (page 5), fixed clipart (page 4: it keeps its frame, takes no shadow).
        QTest::newRow("this picture") << QStringLiteral("Nur dieses Bild") << QList<bool>{true, false, false, false};
        QTest::newRow("the visible pages")
            << QStringLiteral("Alle Bilder auf dieser Seite") << QList<bool>{true, true, false, false};
        QTest::newRow("every page") << QStringLiteral("Alle Bilder auf allen Seiten")
                                    << QList<bool>{true, true, true, false};
    }
    void borderGoesToTheChosenAreas()
    {
        QFETCH(QString, scopeText);
        QFETCH(QList<bool>, bordered);
        OpenBook book;
        ETPhotoFunImage* current = book.picture(3, QRect(100, 100, 400, 300), true);
        ETPhotoFunImage* frame = book.picture(4, QRect(100, 100, 400, 300), false);
        ETPhotoFunImage* elsewhere = book.picture(5, QRect(100, 100, 400, 300), true);
        // The last argument makes the clipart fixed, so no choice of scope may give it the border,
        // not even the one for its own page.
        auto* clipart = new ETPhotoFunClipart(book.page(4), QRect(600, 600, 300, 300), 0, 0);
        book.page(4)->addArea(clipart, true);
        book.select({current});
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&scopeText](QDialog* dialog) {
            // These values are set while the dialog is open; the queued "OK" then closes it.
            // Comparing the buttons' text picks the scope as the user reads it.
            dialog->findChildren<QSpinBox*>().first()->setValue(25);
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                button->setChecked(button->text() == scopeText);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        operationsEditor()->commands()->editBorder();
        QVERIFY(scripted.errors().isEmpty());
        const QList<ETPhotoFunArea*> areas{current, frame, elsewhere, clipart};
        // A width of 25 marks the areas reached. Comparing it with the flag checks both sides,
        // those that get the border and those that must not.
        for (int i = 0; i < areas.size(); ++i)
            QCOMPARE(areas[i]->borderWidth() == 25, bordered[i]);
        // One entry even when the border reaches three pages, so one undo takes it back
        // everywhere.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(lastEntry(), QStringLiteral("Rahmen und Schatten ändern"));
    }

    void cancelledBorderDialogChangesNothing()
    {
        OpenBook book;
        ETPhotoFunImage* current = book.picture(3, QRect(100, 100, 400, 300), true);
        book.select({current});
        ZelkScriptedRequester scripted;
        // The value is changed before Escape, so the unchanged border shows that the dialog's
        // values were dropped and not merely never altered.
        scripted.setOnDialog([](QDialog* dialog) { dialog->findChildren<QSpinBox*>().first()->setValue(25); });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        operationsEditor()->commands()->editBorder();
        QCOMPARE(current->borderWidth(), 0);
        QCOMPARE(stack()->count(), 0);
    }

    // ---- Collages, automatic layout, picture search ----

    void collageFramesTakeThePicturesInOneEntry_data()
    {
        QTest::addColumn<bool>("wholeSpread");
        QTest::addColumn<int>("count");
        QTest::newRow("left page") << false << 4;
        // Asked from the right page: the collage still starts on the left one.
        QTest::newRow("whole spread") << true << 5;
    }
    void collageFramesTakeThePicturesInOneEntry()
    {
        QFETCH(bool, wholeSpread);
        QFETCH(int, count);
        OpenBook book;
        ETPhotoFunPage* left = book.page(3);
        book.picture(3, QRect(100, 100, 400, 300), true);
        ETPhotoFunImage* right = book.picture(4, QRect(100, 100, 400, 300), true);
        // A digest of the whole document, taken after the frames are placed and before the
        // collage. The undo at the end has to lead back to it.
        const QString before = DocumentDigest::digest(book.model);
        ETImageList pictures;
        for (int i = 0; i < count; ++i)
            pictures.append(picture(QStringLiteral("collage%1").arg(i)));
        // For the whole spread the right page is passed on purpose, and the checks below still
        // expect the frames on the left page.
        operationsEditor()->makeCollage(pictures, wholeSpread ? book.page(4) : left, wholeSpread);
        QCOMPARE(stack()->count(), 1);
        // The old frames gave way; the collage's lie on the left page (a
        // spread collage in spread coordinates).
        const ETPhotoFunAreaList frames = left->areas().filterByType(IMAGEAREA);
        QCOMPARE(frames.size(), count);
        // A spread collage may reach across both pages, so its limit is the size of the spread;
        // otherwise it is the usable area of the one page.
        const QRect inside(QPoint(0, 0), wholeSpread ? left->buddies()->size() : left->usableSize());
        for (int i = 0; i < frames.size(); ++i) {
            QVERIFY2(inside.contains(frames[i]->position().rect()), qPrintable(QString::number(i)));
            // The frames take the pictures in the order given.
            QCOMPARE(frames[i]->image(), pictures[i]);
        }
        // Only a spread collage clears the right page.
        QCOMPARE(book.page(4)->areas().contains(right), !wholeSpread);
        stack()->undo();
        // An empty result means that no difference was found. One undo must therefore bring back
        // both the frames removed and the order of what was there.
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(book.model)), QString());
    }

    void autoLayoutCommandHandsOverItsPages_data()
    {
        QTest::addColumn<bool>("selectOne");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<int>("selected");
        // Without a selection the visible pages (the automatic layout takes
        // those holding pictures); the spread's picture frames become the
        // selection.
        QTest::newRow("visible pages") << false << QList<int>{3, 4} << 3;
        // With a selection its pages; that page's frames become the selection.
        QTest::newRow("selected page") << true << QList<int>{4} << 1;
    }
    void autoLayoutCommandHandsOverItsPages()
    {
        QFETCH(bool, selectOne);
        QFETCH(QList<int>, asked);
        QFETCH(int, selected);
        OpenBook book;
        book.picture(3, QRect(100, 100, 400, 300), true);
        book.picture(3, QRect(600, 100, 400, 300), false);
        // Page 4 holds only an empty frame, unless a picture is selected there.
        ETPhotoFunImage* right = book.picture(4, QRect(100, 100, 400, 300), selectOne);
        if (selectOne)
            book.select({right});
        // Installed only now, so that placing and selecting the areas is not recorded.
        OperationsLayoutRecorder layout;
        operationsEditor()->commands()->triggerAutoLayout();
        ETPhotoFunPageList expected;
        for (int index : asked)
            expected << book.page(index);
        QCOMPARE(layout.fired, expected);
        // Empty frames count too: two on page 3 and one on page 4 make the 3, while the selected
        // page alone gives 1.
        QCOMPARE(operationsEditor()->selectedAreas().size(), selected);
    }

    void searchStartsFromTheFirstPictureOfTheSpread()
    {
        // The search needs a service: GeoNames is switched on (whether it
        // answers is no concern here: the dialog does not ask first).
        ETSearchImageController::instance()->setAllServices({ETGeonamesAPI::instance()});
        ETSearchImageController::instance()->setCheckOnOpen(false);
        OpenBook book;
        // An empty frame has no picture to start from, so the dialog still opens but without one.
        book.picture(3, QRect(100, 100, 400, 300), false);
        operationsEditor()->commands()->searchImage();
        QVERIFY(ETFactoryDialogOnlineServices::searchDialog());
        QVERIFY(ETFactoryDialogOnlineServices::searchDialog()->isVisible());
        QCOMPARE(ETFactoryDialogOnlineServices::searchPicture(), static_cast<ETImage*>(nullptr));
        ETPhotoFunImage* filled = book.picture(4, QRect(100, 100, 400, 300), true);
        book.picture(4, QRect(600, 100, 400, 300), true);
        operationsEditor()->commands()->searchImage();
        // The left page has only its empty frame, so the search goes on to the right page and
        // takes the first of its two pictures.
        QCOMPARE(ETFactoryDialogOnlineServices::searchPicture(), filled->image());
        QCOMPARE(ETFactoryDialogOnlineServices::searchService(), static_cast<ETOnlineService*>(nullptr));
        // The dialog belongs to the factory and stays after the test, so it is hidden and not
        // deleted.
        ETFactoryDialogOnlineServices::searchDialog()->hide();
    }

    // ---- Layout export ----

    void layoutTextEscapesTheTexts()
    {
        OpenBook book;
        ETPhotoFunPage* page = book.page(4);
        book.picture(4, QRect(100, 200, 400, 300), false);
        // The bare ampersand is escaped once. The umlauts first become named entities, whose own
        // ampersand is then escaped for the attribute, so they appear doubly encoded in the
        // expected text.
        book.text(4, QRect(0, 1000, 1000, 200), QStringLiteral("Tom &amp; Jörg \"ä\""));
        const QSize size = page->fullSize();
        // The centres are those of QRect, which rounds down: (100 + 499) / 2 = 299 and (200 + 499)
        // / 2 = 349 for the picture, 499 and 1099 for the text. The empty picture frame is written
        // as well, and the areas come in the order in which they were added.
        const QString expected = QStringLiteral("<template>\n<total width=\"%1\" height=\"%2\" />\n"
                                                "<imagearea centerx=\"299\" centery=\"349\" width=\"400\" height=\"300\" rotation=\"0\"  />\n"
                                                "<freetextarea centerx=\"499\" centery=\"1099\" width=\"1000\" height=\"200\" rotation=\"0\" "
                                                "defaulttext=\"Tom &amp; J&amp;ouml;rg &quot;&amp;auml;&quot;\"  />\n</template>")
                                     .arg(size.width())
                                     .arg(size.height());
        QCOMPARE(ETPhotoFunControllerLayout::layoutText(page), expected);
    }
};

ZELK_TEST_MAIN(TestEditorOperations)
#include "tst_editoroperations.moc"
