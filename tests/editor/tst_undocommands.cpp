// The undo command pattern on real documents: a command's change runs once
// and undo and redo put its snapshots back; what the commands report; which
// commands fold into one step; and the values the commands set.
#include "DocumentDigest.h"
#include "UndoTestSupport.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemText.h"
#include "ETMacroListOfCommands.h"
#include "ETMementoArea.h"
#include "ETMementoPage.h"
#include "ETUndoCommandAreaList.h"
#include "ETUndoCommandAreaListSetCenter.h"
#include "ETUndoCommandAreaListSetPosition.h"
#include "ETUndoCommandAreaListSetRotation.h"
#include "ETUndoCommandAreaMoveContent.h"
#include "ETUndoCommandAreaRotateBy.h"
#include "ETUndoCommandAreaSetBackgroundTemplate.h"
#include "ETUndoCommandAreaSetBorder.h"
#include "ETUndoCommandAreaSetFading.h"
#include "ETUndoCommandAreaSetRect.h"
#include "ETUndoCommandAreaSetShadow.h"
#include "ETUndoCommandAreaSetText.h"
#include "ETUndoCommandAreaSetZ.h"
#include "ETUndoCommandAreaZoomBy.h"
#include "ETTheme.h"
#include "ETUndoCommandFunModel.h"
#include "ETUndoCommandFunModelSetDate.h"
#include "ETUndoCommandFunModelSetTemplateForAllNormal.h"
#include "ETUndoCommandPageAddArea.h"
#include "ETUndoCommandPageLock.h"
#include "ETUndoCommandSwapPages.h"

#include <QGraphicsScene>
#include <QTextCursor>

using namespace UndoTestSupport;

namespace {

// Counts how often its change really runs.
class CountingRotateBy : public ETUndoCommandAreaRotateBy
{
public:
    // The caller keeps ownership of the counter, and it has to be alive whenever the change runs,
    // since the command stores just the pointer.
    CountingRotateBy(ETPhotoFunArea* area, int angle, int* runs) : ETUndoCommandAreaRotateBy(area, angle), myRuns(runs)
    {
    }
    void doCoreAction() override
    {
        // Counting comes first and the inherited rotation follows, so the command behaves like a
        // plain rotation apart from the tally.
        ++*myRuns;
        ETUndoCommandAreaRotateBy::doCoreAction();
    }

private:
    int* myRuns;
};

// Gives the document another theme, with snapshots of the whole document.
class UndoCommandsSetTheme : public ETUndoCommandFunModel
{
public:
    // The theme is copied into the command, so a temporary may be passed in. The model is held by
    // pointer and has to outlive the command's use.
    UndoCommandsSetTheme(ETPhotoFunModel* model, const ETTheme& theme)
        : ETUndoCommandFunModel(model, QStringLiteral("Thema"), nullptr), myTheme(theme)
    {
    }
    // myModel comes from the base class. This override holds just the forward change; going back
    // is left to the base class and its snapshots.
    void doCoreAction() override { myModel->setTheme(myTheme); }

private:
    ETTheme myTheme;
};

// A theme whose fields beyond its identifier tell it apart from the theme
// of the same identifier that the theme list would give.
ETTheme undoCommandsTheme(const QString& id, const QString& description, int bindings)
{
    ETTheme theme(id, description);
    theme.setBindings(bindings);
    // The account list is derived from the bindings, so one number marks two fields: 2 gives {200}
    // and 8 gives {800}. The theme test compares against these results.
    theme.setKeyAccounts({bindings * 100});
    return theme;
}

// Pushes the commands as one one-command list each (what the undo manager does).
void pushAlone(ETUndoCommand* command)
{
    // The list is a local that ends with this call, while the step it executes stays on stack(),
    // where callers count it and undo it. Two calls in a row are therefore two separate
    // executions, and any folding between them has to happen on the stack.
    ETMacroListOfCommands list(stack(), QStringLiteral("Schritt"));
    list.addCommand(command);
    list.execute();
}

} // namespace

// Each test function builds a Book or Calendar of its own before it first uses stack(), and
// pushing a command there runs its change at once. Results are checked either field by field or by
// comparing digests of the whole document. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class TestUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test functions and skips them if it fails, so missing document
    // resources show up as one failure here instead of many later ones.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    // --- the pattern ----------------------------------------------------------

    void changeRunsOnceAndSnapshotsComeBack()
    {
        Book book;
        // The starting angle is set directly on the area, outside the stack. It is not zero, so an
        // undo that merely reset the rotation would be noticed.
        book.pictureArea->addRotation(180);
        int runs = 0;
        // 180 + 270 = 450, which wraps round to 90. The stack takes ownership of the command.
        stack()->push(new CountingRotateBy(book.pictureArea, 270, &runs));
        QCOMPARE(book.pictureArea->rotation(), 90);
        stack()->undo();
        QCOMPARE(book.pictureArea->rotation(), 180);
        stack()->redo();
        QCOMPARE(book.pictureArea->rotation(), 90);
        // A second round trip shows that the snapshots can be put back repeatedly, not just once.
        stack()->undo();
        stack()->redo();
        QCOMPARE(book.pictureArea->rotation(), 90);
        // The angle alone cannot show how redo works: turning by 270 again from 180 would also end
        // at 90. The counter tells the two apart, as it would have reached 3 if both redos had run
        // the change.
        QCOMPARE(runs, 1);
    }

    void whatCommandsReport()
    {
        Book book;
        // The spy is not cleared between the blocks below, so the expected counts are running
        // totals: 0, then 1, then 2 until the end.
        QSignalSpy spy(stack(), &ETUndoStack::relevantPageAndAreasChanged);
        // An area-list command on no areas reports nothing.
        stack()->push(new ETUndoCommandAreaListSetCenter(ETPhotoFunAreaList(), {}));
        // Push, undo and redo are all tried before the count is read, since each of them is a
        // chance to send the signal.
        stack()->undo();
        stack()->redo();
        QCOMPARE(spy.count(), 0);
        // A page command reports its page and no areas.
        stack()->push(new ETUndoCommandPageLock(book.page(3), 1));
        QCOMPARE(spy.count(), 1);
        // The signal carries the page as its first argument and the list of areas as its second.
        QCOMPARE(spy.last().at(0).value<ETPhotoFunPage*>(), book.page(3));
        QVERIFY(spy.last().at(1).value<ETPhotoFunAreaList>().isEmpty());
        // A single-area command reports no page and its area.
        stack()->push(new ETUndoCommandAreaSetZ(book.clipart, 5));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).value<ETPhotoFunPage*>(), nullptr);
        QCOMPARE(spy.last().at(1).value<ETPhotoFunAreaList>(), ETPhotoFunAreaList(book.clipart));
        // A whole-document command reports nothing.
        stack()->push(new ETUndoCommandSwapPages(book.model.get(), book.page(3), book.page(4), book.page(5),
                                                 book.page(6)));
        // The undo is included so that neither direction of a whole-document command may raise the
        // total above 2.
        stack()->undo();
        QCOMPARE(spy.count(), 2);
        // A command built inside another one never reaches the stack.
        QUndoCommand parent;
        // The parent owns the child and deletes it at the end of the scope, so the child must be
        // neither pushed nor deleted here.
        auto* child = new ETUndoCommandAreaSetZ(book.clipart, 7, QString(), &parent);
        // Redo and undo of a plain QUndoCommand are passed on to its children, so the child's
        // change is carried out although nothing was pushed.
        parent.redo();
        parent.undo();
        // With no stack to report through, the child leaves the spy's total at 2.
        QCOMPARE(child->stack(), nullptr);
        QCOMPARE(spy.count(), 2);
    }

    // --- folding --------------------------------------------------------------

    void folding_data()
    {
        QTest::addColumn<QString>("scenario");
        // The number of steps left after folding. For the macro rows it counts the macro's
        // children, for the rows starting with "top" it counts entries on the stack itself.
        QTest::addColumn<int>("steps");
        // Folding is not tied to one command class: border and shadow are different commands, yet
        // they become one step.
        QTest::newRow("border and shadow on one area") << "border+shadow" << 1;
        QTest::newRow("picture move and area rotation") << "move+rotate" << 1;
        QTest::newRow("two rectangles on one area") << "rect+rect" << 1;
        QTest::newRow("rectangles on two areas") << "rect+rect other" << 2;
        // Sharing an area is not enough either: both commands work on the same one and still stay
        // apart.
        QTest::newRow("rectangle and zoom") << "rect+zoom" << 2;
        QTest::newRow("list rotation then position") << "list rotation+position" << 1;
        // The two lists hold the same areas in a different order, and that already keeps the
        // commands separate.
        QTest::newRow("list centres, areas swapped") << "list centre swapped" << 2;
        QTest::newRow("two top-level picture moves") << "top move+move" << 1;
        QTest::newRow("top-level moves with a rectangle between") << "top move+rect+move" << 3;
    }
    void folding()
    {
        QFETCH(QString, scenario);
        QFETCH(int, steps);
        Book book;
        ETPhotoFunArea* a = book.pictureArea;
        ETPhotoFunArea* b = book.clipart;
        const QString before = DocumentDigest::digest(book.model.get());
        // The prefix picks the route: "top" rows push through pushAlone, the others go into one
        // macro opened here and closed after the pushes. A new row has to follow this naming, or
        // its steps are counted in the wrong place.
        const bool topLevel = scenario.startsWith(QLatin1String("top"));
        if (!topLevel)
            stack()->beginMacro(QStringLiteral("Makro"));
        // The scenario text has to match one of these branches exactly. A misspelt one pushes
        // nothing, and the step count below then fails.
        if (scenario == "border+shadow") {
            stack()->push(new ETUndoCommandAreaSetBorder(a, 4, Qt::red));
            stack()->push(new ETUndoCommandAreaSetShadow(a, ETShadowConfig(0, 20, 45, 200)));
        } else if (scenario == "move+rotate") {
            stack()->push(new ETUndoCommandAreaMoveContent(a, QPoint(-30, -20)));
            stack()->push(new ETUndoCommandAreaRotateBy(a, 90));
        } else if (scenario == "rect+rect") {
            stack()->push(new ETUndoCommandAreaSetRect(a, QRect(0, 0, 500, 500)));
            stack()->push(new ETUndoCommandAreaSetRect(a, QRect(10, 10, 600, 400)));
        } else if (scenario == "rect+rect other") {
            stack()->push(new ETUndoCommandAreaSetRect(a, QRect(0, 0, 500, 500)));
            stack()->push(new ETUndoCommandAreaSetRect(b, QRect(10, 10, 600, 400)));
        } else if (scenario == "rect+zoom") {
            stack()->push(new ETUndoCommandAreaSetRect(a, QRect(0, 0, 500, 500)));
            stack()->push(new ETUndoCommandAreaZoomBy(a, 1.5));
        } else if (scenario == "list rotation+position") {
            stack()->push(new ETUndoCommandAreaListSetRotation({a, b}, {QPoint(), QPoint()}, {30, 60}));
            // The positions are read after the rotation has run, so the second command builds on
            // the rotated areas and not on the original ones.
            ETPhotoFunPosition pa = a->position();
            ETPhotoFunPosition pb = b->position();
            pa.setRect(pa.rect().translated(50, 50));
            pb.setRect(pb.rect().translated(-50, 20));
            stack()->push(new ETUndoCommandAreaListSetPosition({a, b}, {pa, pb}));
        } else if (scenario == "list centre swapped") {
            stack()->push(new ETUndoCommandAreaListSetCenter({a, b}, {QPoint(500, 500), QPoint(900, 900)}));
            stack()->push(new ETUndoCommandAreaListSetCenter({b, a}, {QPoint(600, 600), QPoint(800, 800)}));
        } else if (scenario == "top move+move") {
            pushAlone(new ETUndoCommandAreaMoveContent(a, QPoint(-10, -5)));
            pushAlone(new ETUndoCommandAreaMoveContent(a, QPoint(-10, -5)));
        } else if (scenario == "top move+rect+move") {
            pushAlone(new ETUndoCommandAreaMoveContent(a, QPoint(-10, -5)));
            // A stack offers a new command for merging just to the one directly before it. The
            // second move therefore meets this rectangle and not the first move, which leaves
            // three steps.
            pushAlone(new ETUndoCommandAreaSetRect(a, QRect(0, 0, 700, 500)));
            pushAlone(new ETUndoCommandAreaMoveContent(a, QPoint(-10, -5)));
        }
        if (!topLevel) {
            stack()->endMacro();
            // The whole macro is a single entry on the stack, whatever happened inside it, so the
            // folding shows in its child count.
            QCOMPARE(stack()->count(), 1);
            QCOMPARE(stack()->command(0)->childCount(), steps);
        } else {
            QCOMPARE(stack()->count(), steps);
        }
        const QString after = DocumentDigest::digest(book.model.get());
        // Guards the checks below: if the commands had changed nothing, comparing digests after an
        // undo would prove nothing.
        QVERIFY(after != before);
        // One undo of the folded steps goes back to the state before the first.
        if (steps == 1) {
            stack()->undo();
            QCOMPARE(DocumentDigest::digest(book.model.get()), before);
            // Redo has to end at the later command's result. For "rect+rect" that is the 600 by
            // 400 rectangle at (10, 10), not the 500 by 500 one at the origin.
            stack()->redo();
            QCOMPARE(DocumentDigest::digest(book.model.get()), after);
        }
    }

    // --- values ---------------------------------------------------------------

    void border_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("expectedWidth");
        QTest::addColumn<QColor>("expectedColour");
        // A width of -1 leaves the width alone, so the 2 set at the start of the test survives.
        QTest::newRow("colour only") << -1 << QColor(Qt::red) << 2 << QColor(Qt::red);
        // An invalid QColor does the same for the colour, so the initial blue stays.
        QTest::newRow("width only") << 3 << QColor() << 3 << QColor(Qt::blue);
        // Zero is a real width and is applied; it must not be mistaken for the "leave alone"
        // value.
        QTest::newRow("both") << 0 << QColor(Qt::green) << 0 << QColor(Qt::green);
    }
    void border()
    {
        QFETCH(int, width);
        QFETCH(QColor, colour);
        QFETCH(int, expectedWidth);
        QFETCH(QColor, expectedColour);
        Book book;
        // Both start values are set directly on the area, so undo has a known state to return to
        // and each row shows which of the two was kept.
        book.pictureArea->setBorderWidth(2);
        book.pictureArea->setBorderColor(Qt::blue);
        stack()->push(new ETUndoCommandAreaSetBorder(book.pictureArea, width, colour));
        QCOMPARE(book.pictureArea->borderWidth(), expectedWidth);
        QCOMPARE(book.pictureArea->borderColor(), expectedColour);
        stack()->undo();
        QCOMPARE(book.pictureArea->borderWidth(), 2);
        QCOMPARE(book.pictureArea->borderColor(), QColor(Qt::blue));
    }

    void zPosition_data()
    {
        QTest::addColumn<double>("z");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.9") << 2.9 << 2;
        // Fractions are cut off towards zero, not rounded down: -0.5 becomes 0 where rounding down
        // would give -1, and -1.7 below becomes -1 instead of -2.
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.7") << -1.7 << -1;
    }
    void zPosition()
    {
        QFETCH(double, z);
        QFETCH(int, expected);
        Book book;
        const int before = book.text->zPosition();
        stack()->push(new ETUndoCommandAreaSetZ(book.text, z));
        QCOMPARE(book.text->zPosition(), expected);
        stack()->undo();
        QCOMPARE(book.text->zPosition(), before);
    }

    void nullBackgroundTemplateChangesNothing()
    {
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        // The pointer is kept to look at the snapshots later. It stays valid because the stack
        // holds on to the command, even after the undo; pushing another command after that undo
        // would delete it.
        auto* command = new ETUndoCommandAreaSetBackgroundTemplate(book.page(3)->background(), nullptr);
        stack()->push(command);
        // The snapshots are compared as well as the document, so the command has to record no
        // difference, not just show none.
        QVERIFY(command->startMemento()->equals(command->endMemento()));
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void calendarDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("end");
        QTest::newRow("January") << QDate(2009, 1, 1) << QDate(2009, 12, 31);
        // The end is the day before the same date one year later. From 1 March 2011 that is the
        // day before 1 March 2012, which is 29 February; a fixed 365 days would miss it.
        QTest::newRow("March before a leap year") << QDate(2011, 3, 1) << QDate(2012, 2, 29);
    }
    void calendarDates()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, end);
        Calendar calendar;
        // One command moves both ends of the calendar, so both are remembered and both have to
        // come back.
        const QDate oldStart = calendar.model->startDate();
        const QDate oldEnd = calendar.model->endDate();
        stack()->push(new ETUndoCommandFunModelSetDate(calendar.model.get(), date));
        QCOMPARE(calendar.model->startDate(), date);
        QCOMPARE(calendar.model->endDate(), end);
        stack()->undo();
        QCOMPARE(calendar.model->startDate(), oldStart);
        QCOMPARE(calendar.model->endDate(), oldEnd);
    }

    // Undo hands the document the very theme it had (not one looked up by
    // its identifier), redo the new one.
    void themeChangeUndoesToTheSameTheme()
    {
        Book book;
        book.model->setTheme(undoCommandsTheme(QStringLiteral("meer"), QStringLiteral("Am Meer"), 2));
        // The spy is attached after the first theme is set, so that change is not counted.
        QSignalSpy themes(book.model.get(), &ETPhotoFunModel::themeChanged);
        stack()->push(new UndoCommandsSetTheme(book.model.get(),
                                               undoCommandsTheme(QStringLiteral("wald"), QStringLiteral("Im Wald"), 8)));
        QCOMPARE(book.model->theme().id(), QStringLiteral("wald"));
        stack()->undo();
        QCOMPARE(book.model->theme().id(), QStringLiteral("meer"));
        // The identifier alone would also match a theme looked up by it. The description, bindings
        // and accounts show that the original object's values returned.
        QCOMPARE(book.model->theme().description(), QStringLiteral("Am Meer"));
        QCOMPARE(book.model->theme().bindings(), 2);
        QCOMPARE(book.model->theme().keyAccounts(), QList<int>({200}));
        stack()->redo();
        QCOMPARE(book.model->theme().id(), QStringLiteral("wald"));
        QCOMPARE(book.model->theme().description(), QStringLiteral("Im Wald"));
        QCOMPARE(book.model->theme().bindings(), 8);
        QCOMPARE(book.model->theme().keyAccounts(), QList<int>({800}));
        // One signal each for the push, the undo and the redo.
        QCOMPARE(themes.count(), 3);
        QCOMPARE(themes.last().first().toString(), QStringLiteral("wald"));
        // The command is destroyed here, while the book whose model it points to still exists.
        stack()->clear();
    }

    void dateOnABookOnlyLogs()
    {
        Book book;
        ZelkTest::MessageRecorder recorder;
        const QString before = DocumentDigest::digest(book.model.get());
        // The same command and date move the start of a calendar, but on a book the digest has to
        // stay as it was.
        stack()->push(new ETUndoCommandFunModelSetDate(book.model.get(), QDate(2009, 1, 1)));
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void defaultTemplatesByKind_data()
    {
        QTest::addColumn<int>("kind");
        // The two flags say which of the model's two default templates the kind replaces: 3
        // replaces both, 4 and 6 the first, 5 and 7 the second. The rows for 2 and 8 lie just
        // outside that range and replace neither.
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::newRow("3") << 3 << true << true;
        QTest::newRow("4") << 4 << true << false;
        QTest::newRow("6") << 6 << true << false;
        QTest::newRow("5") << 5 << false << true;
        QTest::newRow("7") << 7 << false << true;
        QTest::newRow("2") << 2 << false << false;
        QTest::newRow("8") << 8 << false << false;
    }
    void defaultTemplatesByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, first);
        QFETCH(bool, second);
        Book book;
        ETTemplate oldFirst;
        ETTemplate oldSecond;
        ETTemplate fresh;
        // Puts two known templates into slots 0 and 1. The checks compare addresses, so what the
        // templates contain does not matter.
        book.model->setMementoValues(&oldFirst, &oldSecond);
        stack()->push(new ETUndoCommandFunModelSetTemplateForAllNormal(book.model.get(), &fresh, kind));
        // With kind 4, slot 0 has to hold the fresh template while slot 1 still holds oldSecond;
        // with kind 5 it is the other way round.
        QCOMPARE(book.model->mementoValue(0), first ? &fresh : &oldFirst);
        QCOMPARE(book.model->mementoValue(1), second ? &fresh : &oldSecond);
        stack()->undo();
        QCOMPARE(book.model->mementoValue(0), &oldFirst);
        QCOMPARE(book.model->mementoValue(1), &oldSecond);
        // The command was given the address of a local template, so it is destroyed before that
        // template goes out of scope.
        stack()->clear();
    }

    void addAreaOnTheRightPageRecordsTheSpreadsFirstPage()
    {
        Book book;
        ETPhotoFunPage* left = book.page(3);
        ETPhotoFunPage* right = book.page(4);
        // Checks what the rest relies on: pages 3 and 4 share one spread, and page 3 is its first
        // page.
        QVERIFY(left->buddies() && left->buddies()->firstPage() == left);
        QCOMPARE(right->buddies(), left->buddies());
        auto* area = new ETPhotoFunClipart(right, QRect(2000, 100, 300, 300), 0, 1);
        auto* command = new ETUndoCommandPageAddArea(right, area);
        stack()->push(command);
        // The command was given the right page but works on the first page of the spread, so the
        // area ends up in the left page's list.
        QCOMPARE(command->page(), left);
        QVERIFY(left->areas().contains(area));
        QVERIFY(command->startMemento()->page() == left);
        stack()->undo();
        // Both pages are checked, so that the undo cannot simply have moved the area across the
        // spread.
        QVERIFY(!left->areas().contains(area));
        QVERIFY(!right->areas().contains(area));
        stack()->redo();
        // The list is searched by pointer, so redo has to bring back the same area object and not
        // a copy of it.
        QVERIFY(left->areas().contains(area));
    }

    void addingNoAreaChangesNothing()
    {
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        stack()->push(new ETUndoCommandPageAddArea(book.page(4), nullptr));
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        // Undoing has to cope with the missing area too, and not just the push.
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void lockUndoGivesThePreviousLockBack()
    {
        Book book;
        ETPhotoFunPage* left = book.page(3);
        // The earlier lock is 2, so the undo below can be told apart from one that merely unlocks
        // the page.
        left->setLocked(2);
        // The command is given page 4, but the lock lands on page 3, the first page of the spread;
        // page 4 keeps its 0.
        stack()->push(new ETUndoCommandPageLock(book.page(4), 1));
        QCOMPARE(left->locked(), 1);
        QCOMPARE(book.page(4)->locked(), 0);
        stack()->undo();
        QCOMPARE(left->locked(), 2);
        stack()->redo();
        QCOMPARE(left->locked(), 1);
    }

    void textGoesToTheCursorOfAFocusedText()
    {
        Book book;
        ETGraphicsItemText* item = book.text->textItem();
        QVERIFY(item);
        QGraphicsScene* scene = item->scene();
        QVERIFY(scene);
        QEvent activate(QEvent::WindowActivate);
        // Items in an inactive scene do not report focus. No window is shown in this test, so the
        // scene is told directly that its window became active.
        QApplication::sendEvent(scene, &activate);
        // This has to come before setFocus(), because a text item without interaction flags does
        // not accept focus.
        item->setTextInteractionFlags(Qt::TextEditorInteraction);
        item->setFocus();
        // Without this check a failed focus would send the command down the replacing path, and
        // the failure would appear further down with a misleading text.
        QVERIFY(item->hasFocus());
        QTextCursor cursor(book.text->document());
        cursor.setPosition(6); // after "Hallo "
        // Moving the local cursor does not move the item's own; the position counts once the
        // cursor is handed over.
        item->setTextCursor(cursor);
        const QString before = DocumentDigest::digest(book.model.get());
        stack()->push(new ETUndoCommandAreaSetText(book.text, QStringLiteral("<i>liebe</i> ")));
        // The fragment brings its own trailing space, so "Hallo " + "liebe " + "Welt" join with
        // single spaces.
        QCOMPARE(book.text->toPlainText(), QStringLiteral("Hallo liebe Welt"));
        stack()->undo();
        QCOMPARE(book.text->toPlainText(), QStringLiteral("Hallo Welt"));
        // The plain text cannot show left-over italics, so the digest is compared as well.
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        item->clearFocus();
        // Without focus the whole text is replaced.
        stack()->push(new ETUndoCommandAreaSetText(book.text, QStringLiteral("<p>Neu</p>")));
        // The undo had restored "Hallo Welt", and neither word may remain.
        QCOMPARE(book.text->toPlainText(), QStringLiteral("Neu"));
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a source file and
// not in a header.
ZELK_TEST_MAIN(TestUndoCommands)
#include "tst_undocommands.moc"
