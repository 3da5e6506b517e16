// The undo manager's operations: one history entry each under its German
// text, undo that gives the document back, out-parameters, the composite
// lists (swapped pictures, borders and shadows, masks, zoom, correction,
// removals) and the stack operations.
#include "DocumentDigest.h"
#include "UndoTestSupport.h"

#include "ETMacro.h"
#include "ETMacroListOfCommands.h"
#include "ETShadowConfig.h"
#include "ETTextOutline.h"
#include "ETUndoCommandMovePages.h"
#include "ETUndoCommandRemovePages.h"

#include <functional>

using namespace UndoTestSupport;

namespace {

// Runs one operation on the photo book or the calendar (the other is null).
using Operation = std::function<int(Book* book, Calendar* calendar)>;

// A second, empty picture frame at its minimum zoom, on the right page of the book's first inner spread.
ETPhotoFunImage* addFrame(Book& book, const QString& pictureName = QString())
{
    // Each call adds a separate frame with the same rectangle, so a test can ask for several and
    // tell them apart by pointer alone.
    ETPhotoFunPage* page = book.page(3);
    auto* frame = new ETPhotoFunImage(page, QRect(1200, 200, 600, 600), 0, 1);
    // Without a picture name the frame stays empty; the zoom test uses such a frame as an area
    // that has nothing to zoom. With a name, the picture is set first and then fitted, which puts
    // it at the smallest zoom, where canZoom(0.8) is false.
    if (!pictureName.isEmpty()) {
        frame->setImage(picture(pictureName));
        frame->fitContent();
    }
    // The frame goes straight onto the page, not through the manager, so it adds no history entry.
    // The tests count on this when they expect exactly one entry after their own operation.
    page->addArea(frame, true);
    return frame;
}

} // namespace

// Lets QTest store an Operation in a data column and hand it back through QFETCH. It has to stand
// at global scope, outside the unnamed namespace, because it specialises a Qt template.
Q_DECLARE_METATYPE(Operation)

class TestUndoManager : public QObject
{
    Q_OBJECT

private slots:
    // When the resources can't be set up, this check fails and QTest runs none of the other tests,
    // so they don't report misleading errors.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    // Runs after each test and each data row. The stack is shared by the tests, while a Book or
    // Calendar lives only as long as its test function, so leftover entries are dropped here
    // without being undone. Checks such as count() == 1 rely on this empty start.
    void cleanup() { stack()->clear(); }

    // Each row is one operation with what it must leave behind. The values have to be streamed in
    // the order of the addColumn calls; the last two are both bool, so swapping undoRestores and
    // visible would compile and silently change the check.
    void oneCommandOperations_data()
    {
        QTest::addColumn<bool>("onCalendar");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("undoRestores");
        QTest::addColumn<bool>("visible");

        // Turns a call that takes a Book& into the two-argument Operation and drops the calendar.
        // The call is captured by value because the rows run after this function has returned. The
        // book pointer is dereferenced unchecked, so rows built this way must have onCalendar
        // false.
        const auto book = [](auto call) {
            return Operation([call](Book* b, Calendar*) { return call(*b); });
        };
        QTest::addRow("setRect") << false << book([](Book& b) { return manager()->setRect(b.pictureArea, QRect(10, 10, 500, 400)); })
                                 << QStringLiteral("Größe ändern") << true << true;
        QTest::addRow("rotateBy") << false << book([](Book& b) { return manager()->rotateBy(b.pictureArea, 90); })
                                  << QStringLiteral("Bereich rotieren um") << true << true;
        QTest::addRow("moveContent") << false << book([](Book& b) { return manager()->moveContent(b.pictureArea, QPoint(7, -4)); })
                                     << QStringLiteral("Inhalt verschieben") << true << true;
        QTest::addRow("rotateContentCW") << false << book([](Book& b) { return manager()->rotateContentCW(b.pictureArea); })
                                         << QStringLiteral("Inhalt drehen") << true << true;
        QTest::addRow("rotateContentCCW") << false << book([](Book& b) { return manager()->rotateContentCCW(b.pictureArea); })
                                          << QStringLiteral("Inhalt drehen") << true << true;
        QTest::addRow("zoomBy") << false << book([](Book& b) { return manager()->zoomBy(b.pictureArea, 1.25); })
                                << QStringLiteral("Zoom ändern") << true << true;
        QTest::addRow("setText") << false << book([](Book& b) { return manager()->setText(b.text, QStringLiteral("<p>Neu</p>")); })
                                 << QStringLiteral("Text ändern") << true << true;
        QTest::addRow("setBackgroundColor") << false << book([](Book& b) { return manager()->setBackgroundColor(b.text, QColor(Qt::yellow)); })
                                            << QStringLiteral("Hintergrundfarbe ändern") << true << true;
        QTest::addRow("clearContent") << false << book([](Book& b) { return manager()->clearContent(b.pictureArea); })
                                      << QStringLiteral("Inhalt entfernen") << true << true;
        QTest::addRow("removeArea") << false << book([](Book& b) { return manager()->removeArea(b.page(3), b.text); })
                                    << QStringLiteral("Rahmen entfernen") << true << true;
        // The digest doesn't show this change: visible is false, so the test expects the same
        // digest before and after. The undo and redo comparisons then hold trivially, and the
        // nonzero result and the entry's text are what show that the operation ran.
        QTest::addRow("setTextMargin") << false << book([](Book& b) {
            return manager()->setTextMargin(b.text, 40.0, ETTextOutline(true, QColor(Qt::blue), 2));
        }) << QStringLiteral("Breite des Textrandes ändern") << true << false;
        QTest::addRow("removeBackgroundTemplate") << false << book([](Book& b) {
            return manager()->removeBackgroundTemplate(b.page(3)->background(), b.firstTemplate.get());
        }) << QStringLiteral("Hintergrundtemplate löschen") << true << true;
        QTest::addRow("setBackgroundTemplate") << false << book([](Book& b) {
            return manager()->setBackgroundTemplate(b.page(3)->background(), b.secondTemplate.get());
        }) << QStringLiteral("Hintergrundtemplate setzen") << true << true;
        QTest::addRow("optiFillContent") << false << book([](Book& b) { return manager()->optiFillContent(b.pictureArea); })
                                         << QStringLiteral("Rahmen optimal ausfüllen") << true << true;
        // The direct move bypasses the manager and adds no entry. It runs after the test body has
        // taken its first digest, and undo is still compared with that earlier digest.
        QTest::addRow("centerContent") << false << book([](Book& b) {
            b.pictureArea->moveContent(QPoint(20, 20));
            return manager()->centerContent(b.pictureArea);
        }) << QStringLiteral("Inhalt zentrieren") << true << true;
        // The lock flag is not part of the page snapshot: undo keeps it.
        QTest::addRow("setPageLocked") << false << book([](Book& b) { return manager()->setPageLocked(b.page(4), 1); })
                                       << QStringLiteral("Seitenstatus ändern") << false << true;
        // Pages 3 and 4 form one spread, pages 5 and 6 the next; both pages of each are passed.
        QTest::addRow("swapSpreads") << false << book([](Book& b) {
            return manager()->swapSpreads(b.model.get(), b.page(3), b.page(4), b.page(5), b.page(6));
        }) << QStringLiteral("Doppelseite vertauschen") << true << true;
        // Takes whole spreads, reached from one of their pages through buddies(). The entry has
        // the same text as a swap, so the text alone can't tell the two operations apart.
        QTest::addRow("movePages") << false << book([](Book& b) {
            return manager()->movePages(b.model.get(), b.page(5)->buddies(), b.page(3)->buddies());
        }) << QStringLiteral("Doppelseite vertauschen") << true << true;
        QTest::addRow("setTemplateForAllNormalPages") << false << book([](Book& b) {
            return manager()->setTemplateForAllNormalPages(b.model.get(), b.firstTemplate.get(), 3);
        }) << QStringLiteral("Template für normale Seiten festlegen") << true << true;
        // One point per area: the picture frame comes first in both lists, the text second. The
        // lists here are kept at equal length, as in the next two rows.
        QTest::addRow("setCenters") << false << book([](Book& b) {
            return manager()->setCenters({b.pictureArea, b.text}, {QPoint(900, 900), QPoint(700, 1500)});
        }) << QStringLiteral("Mittelpunkte setzen") << true << true;
        QTest::addRow("setCentersAndRotations") << false << book([](Book& b) {
            return manager()->setCentersAndRotations({b.pictureArea, b.text}, {QPoint(900, 900), QPoint(700, 1500)}, {30, 60});
        }) << QStringLiteral("Mittelpunkte und Rotationen setzen") << true << true;
        QTest::addRow("setRotations") << false << book([](Book& b) {
            return manager()->setRotations({b.pictureArea, b.text}, {QPoint(), QPoint()}, {90, 180});
        }) << QStringLiteral("Rotation des Bereichs setzen") << true << true;
        QTest::addRow("setPositions") << false << book([](Book& b) {
            return manager()->setPositions({b.pictureArea},
                                           {ETPhotoFunPosition(b.page(3), QRect(300, 300, 600, 400), 15, 4)});
        }) << QStringLiteral("Bereiche ändern") << true << true;
        // Calendar rows build the Operation themselves, since the book helper passes on only the
        // book. The Book pointer is null here and must not be used.
        QTest::addRow("setCalendarDate") << true << Operation([](Book*, Calendar* c) {
            return manager()->setCalendarDate(c->model.get(), QDate(2011, 3, 1));
        }) << QStringLiteral("Kalenderdatum ändern") << true << true;
        // The parameters are changed in a local copy, so the area itself changes only through the
        // manager. Adding 3 to the current offset makes the new value differ from the old one
        // whatever the calendar starts with, which the visible check needs.
        QTest::addRow("setCalendariumParameters") << true << Operation([](Book*, Calendar* c) {
            ETCalendariumParameters parameters = c->calendarArea->parameters();
            parameters.setOffsetMonth(parameters.offsetMonth() + 3);
            return manager()->setCalendariumParameters(c->calendarArea, parameters, 1);
        }) << QStringLiteral("Kalenderparameter festlegen") << true << true;
    }
    // Runs one row: digest, operation, digest, then undo and redo with a digest after each.
    // Comparing whole-document digests also catches side effects on parts the operation was not
    // meant to touch.
    void oneCommandOperations()
    {
        QFETCH(bool, onCalendar);
        QFETCH(Operation, operation);
        QFETCH(QString, text);
        QFETCH(bool, undoRestores);
        QFETCH(bool, visible);
        // Just one of the two is built, as the row asks; the other stays null and is passed on as
        // null. Both are declared out here so that the document outlives the undo and redo below.
        std::unique_ptr<Book> book;
        std::unique_ptr<Calendar> calendar;
        if (onCalendar)
            calendar = std::make_unique<Calendar>();
        else
            book = std::make_unique<Book>();
        ETPhotoFunModel* model = onCalendar ? calendar->model.get() : book->model.get();
        const QString before = DocumentDigest::digest(model);

        // Zero means that the operation did nothing or failed. The call must be made once only,
        // because a second one would leave a second entry.
        QVERIFY(operation(book.get(), calendar.get()) != 0);

        const QString after = DocumentDigest::digest(model);
        // Checks both ways: a row with visible false also fails when the digest does change.
        QCOMPARE(after != before, visible);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), text);
        // One command pushed as it is, with no bracket around it.
        QCOMPARE(stack()->command(0)->childCount(), 0);
        stack()->undo();
        // Only the comparison is skipped for such a row. Undo has already run, and redo must still
        // lead to the same digest as the first run.
        if (undoRestores)
            QCOMPARE(DocumentDigest::digest(model), before);
        stack()->redo();
        QCOMPARE(DocumentDigest::digest(model), after);
    }

    void removePagesKeepsThePagesClearingInItsEntry()
    {
        Book book;
        // Kept from before the removal, because afterwards page(3) would look up whatever page
        // then stands at that place. The pointer is only compared, not followed.
        ETPhotoFunPage* left = book.page(3);
        const QString before = DocumentDigest::digest(book.model.get());
        const int pages = book.model->pageListModel()->count();

        QVERIFY(manager()->removePages(book.model.get(), {book.page(3), book.page(4)}) != 0);

        QCOMPARE(book.model->pageListModel()->count(), pages - 2);
        QVERIFY(!book.model->pageListModel()->contains(left));
        // Whatever the removed pages pushed while clearing is in the one entry.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Seiten entfernen"));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        // Asks for the picture itself as well, since clearing the removed pages is the step that
        // could have lost it.
        QVERIFY(book.pictureArea->image() != nullptr);
    }

    // Commands of one entry are made before any of them runs: a move made
    // for a spread whose pages an earlier command removes finds no spread
    // and does nothing; the rest of the entry still runs and undoes.
    void moveOfASpreadRemovedInTheSameEntryDoesNothing()
    {
        Book book;
        ETPhotoFunPageListModel* pages = book.model->pageListModel();
        // Page and spread are looked up while both are still in the book; after the removal there
        // would be no spread to ask for.
        ETPhotoFunPage* removed = book.page(5);
        ETFotoBookPageBundle* spread = removed->buddies();
        const QString before = DocumentDigest::digest(book.model.get());
        const int count = pages->count();

        // The entry is put together by hand instead of through the manager, so that a removal and
        // a move of the same spread end up in one history step.
        ETMacroListOfCommands entry(stack(), QStringLiteral("Schritt"));
        entry.addCommand(new ETUndoCommandRemovePages(book.model.get(), spread->pages()));
        // Must be added after the removal. In the other order the move would still find its spread
        // and the case under test would not arise.
        entry.addCommand(new ETUndoCommandMovePages(book.model.get(), spread, book.page(3)->buddies()));
        entry.execute();

        // Exactly the two pages of the spread are gone, so the move that followed neither brought
        // them back nor took out others.
        QCOMPARE(pages->count(), count - 2);
        QVERIFY(!pages->contains(removed));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        // The same page object is back at its old index, which shows that undo returns the page
        // itself and not a copy.
        QCOMPARE(pages->indexOf(removed), 5);
    }

    void createdAreaIsWrittenOnlyOnSuccess_data()
    {
        // The column is an int because createArea takes the type as one. The rows cast the enum
        // values, since QTest insists that a streamed value has the column's exact type.
        QTest::addColumn<int>("areaType");
        QTest::addColumn<bool>("givesArea");
        QTest::addRow("picture frame") << int(IMAGEAREA) << true;
        QTest::addRow("hole") << int(HOLEAREA) << false;
    }
    void createdAreaIsWrittenOnlyOnSuccess()
    {
        QFETCH(int, areaType);
        QFETCH(bool, givesArea);
        Book book;
        // A real area serves as the start value. With null as the start, a failed call that wrote
        // null could not be told from one that left the pointer alone.
        ETPhotoFunArea* sentinel = book.text;
        ETPhotoFunArea* created = sentinel;
        const ETPhotoFunPosition position(book.page(3), QRect(100, 100, 300, 300), 0, 1);
        const int result = manager()->createArea(position, areaType, &created);
        QCOMPARE(result != 0, givesArea);
        if (givesArea) {
            QVERIFY(created != sentinel);
            QVERIFY(book.page(3)->areas().contains(created));
        } else {
            QCOMPARE(created, sentinel);
        }
        // Without a pointer the run works all the same.
        QCOMPARE(manager()->createArea(position, areaType) != 0, givesArea);
    }

    // A resizable text area is never lower than its text: made (its empty
    // first line) or set lower, it grows at once to hold the text, so undo
    // and redo give back the same rectangle; a higher one keeps its own.
    void textAreaLowerThanItsTextGrowsAtOnce_data()
    {
        // True makes a new area through createArea, false gives the book's existing text a new
        // rectangle. Each way is tried once below and once above the height of the text.
        QTest::addColumn<bool>("made");
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<bool>("grows");
        QTest::addRow("made lower than a line") << true << QRect(100, 100, 600, 20) << true;
        QTest::addRow("made higher than a line") << true << QRect(100, 100, 600, 900) << false;
        QTest::addRow("set lower than its text") << false << QRect(150, 800, 500, 20) << true;
        QTest::addRow("set higher than its text") << false << QRect(150, 800, 500, 900) << false;
    }
    void textAreaLowerThanItsTextGrowsAtOnce()
    {
        QFETCH(bool, made);
        QFETCH(QRect, asked);
        QFETCH(bool, grows);
        Book book;
        ETPhotoFunText* text = book.text;
        const QRect before = text->rect();
        if (made) {
            ETPhotoFunArea* created = nullptr;
            QVERIFY(manager()->createArea(ETPhotoFunPosition(book.page(3), asked, 0, 1), TEXTAREA, &created) != 0);
            // The cast gives null for any other kind of area, so the next check also proves that
            // TEXTAREA made a text area.
            text = qobject_cast<ETPhotoFunText*>(created);
            QVERIFY(text);
        } else {
            QVERIFY(manager()->setRect(text, asked) != 0);
        }
        const QRect done = text->rect();
        // The document's height is fractional and is cut, not rounded: 57.6 would count as 57. The
        // grown rectangle has to match this cut value exactly.
        const int textHeight = int(text->document()->size().height());
        QCOMPARE(done.topLeft(), asked.topLeft());
        QCOMPARE(done.width(), asked.width());
        // Only the height may differ from what was asked; the position and the width are checked
        // just above. An area asked to be 20 high ends at the text's height, one asked to be 900
        // high stays at 900.
        QCOMPARE(done.height(), grows ? textHeight : asked.height());
        QVERIFY(done.height() >= textHeight);
        const QString doneDigest = DocumentDigest::digest(book.model.get());
        stack()->undo();
        // Undoing a creation takes the area off the page, while undoing a resize leaves it there,
        // hence the expected value !made.
        QCOMPARE(book.page(3)->areas().contains(text), !made);
        if (!made)
            QCOMPARE(text->rect(), before);
        // The pointer from before the undo is used again, so redo has to put back the same object.
        // Its rectangle must be the grown one, not the one asked for.
        stack()->redo();
        QVERIFY(book.page(3)->areas().contains(text));
        QCOMPARE(text->rect(), done);
        QCOMPARE(DocumentDigest::digest(book.model.get()), doneDigest);
    }

    void imageBackgroundWritesNull()
    {
        Book book;
        // Starts as a valid area so that null afterwards proves the call wrote to it. This differs
        // from a failed createArea, which leaves the pointer as it was: here the call succeeds and
        // still gives null.
        ETPhotoFunArea* created = book.text;
        QVERIFY(manager()->setImageBackground(book.page(3), picture(), 0, &created) != 0);
        QCOMPARE(created, nullptr);
        // The background does exist as an area on the page; it is found by its type because the
        // out-parameter doesn't give it.
        QCOMPARE(book.page(3)->areas().filterByType(IMAGEBACKGROUNDAREA).size(), 1);
    }

    // The create forms return null and the running forms return 0 for a null area. The stack is
    // checked only after all four calls, so not one of them may have pushed anything.
    void stackingANullAreaBuildsNothing()
    {
        Book book;
        QCOMPARE(manager()->createPullUp(nullptr), nullptr);
        QCOMPARE(manager()->createPushDown(nullptr), nullptr);
        QCOMPARE(manager()->pullUp(nullptr), 0);
        QCOMPARE(manager()->pushDown(nullptr), 0);
        QCOMPARE(stack()->count(), 0);
        // Every other operation leaves an entry even when it changes nothing.
        QVERIFY(manager()->setETImage(book.pictureArea, nullptr) != 0);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Bild setzen"));
        QCOMPARE(stack()->command(0)->childCount(), 0);
    }

    void clearEmptiesAndMarksClean()
    {
        Book book;
        // Two rotations followed by one undo leave something to redo, so clear() is tested on a
        // history that has been stepped back and not just on a fresh one.
        manager()->rotateBy(book.pictureArea, 45);
        manager()->rotateBy(book.pictureArea, 45);
        // A stack counts as clean at its start until told otherwise, so pushing entries makes it
        // unclean. Without this check the isClean() after clear() would prove little.
        QVERIFY(!stack()->isClean());
        QVERIFY(manager()->canUndo());
        stack()->undo();
        QVERIFY(manager()->canRedo());
        manager()->clear();
        QCOMPARE(stack()->count(), 0);
        QVERIFY(stack()->isClean());
        QVERIFY(!manager()->canUndo());
        QVERIFY(!manager()->canRedo());
    }

    void swapImagesIsOneEntry()
    {
        Book book;
        ETPhotoFunImage* other = addFrame(book, QStringLiteral("foto"));
        // The two shadows differ in each value, so the comparison after the swap can't pass by
        // chance. They are set directly on the areas and leave no entry.
        other->setShadow(ETShadowConfig(1, 30, 45, 200));
        book.pictureArea->setShadow(ETShadowConfig(0, 50, 135, 96));
        // Each area is passed together with the picture it holds before the swap. The pointers are
        // kept so that the test can check that the same picture objects changed places.
        ETImage* first = book.pictureArea->image();
        ETImage* second = other->image();
        const QString before = DocumentDigest::digest(book.model.get());

        QVERIFY(manager()->swapImages(book.pictureArea, first, other, second) != 0);

        QCOMPARE(book.pictureArea->image(), second);
        QCOMPARE(other->image(), first);
        QCOMPARE(book.pictureArea->shadow(), ETShadowConfig(1, 30, 45, 200));
        QCOMPARE(other->shadow(), ETShadowConfig(0, 50, 135, 96));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Zwei Bilder vertauschen"));
        // Each step comes once per frame, and the order is part of the check: pictures, then
        // shadows, then the frame sizes.
        QCOMPARE(childTexts(stack()->command(0)),
                 QStringList({QStringLiteral("Bilder vertauschen"), QStringLiteral("Bilder vertauschen"),
                              QStringLiteral("Schatten vertauschen"), QStringLiteral("Schatten vertauschen"),
                              QStringLiteral("Rahmengröße anpassen"), QStringLiteral("Rahmengröße anpassen")}));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void borderAndShadowOnThreeAreas()
    {
        Book book;
        ETPhotoFunImage* other = addFrame(book, QStringLiteral("foto"));
        const ETPhotoFunAreaList areas{book.pictureArea, other, book.clipart};
        const QString before = DocumentDigest::digest(book.model.get());

        QVERIFY(manager()->setBorderAndShadow(areas, 12, QColor(Qt::red), ETShadowConfig(1, 20, 90, 128)) != 0);

        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Rahmen und Schatten ändern"));
        // The two lists of three commands each keep a bracket of their own.
        const QUndoCommand* entry = stack()->command(0);
        QCOMPARE(childTexts(entry), QStringList({QStringLiteral("Rahmen ändern"), QStringLiteral("Schatten ändern")}));
        // Three areas with one border and one shadow command each give 3 + 3 = 6.
        QCOMPARE(entry->child(0)->childCount() + entry->child(1)->childCount(), 6);
        for (ETPhotoFunArea* area : areas) {
            QCOMPARE(area->borderWidth(), 12);
            QCOMPARE(area->borderColor(), QColor(Qt::red));
        }
        QCOMPARE(other->shadow(), ETShadowConfig(1, 20, 90, 128));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    // Neither the text nor the clipart takes a mask, so no command is made. The bracket is still
    // pushed and the result is still nonzero: an operation on a list leaves its entry even when it
    // finds nothing to do.
    void fadingWithoutPictureFramesLeavesAnEmptyEntry()
    {
        Book book;
        QVERIFY(manager()->setFading({book.text, book.clipart}, book.decoration.get()) != 0);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Masken ändern"));
        QCOMPARE(stack()->command(0)->childCount(), 0);
    }

    void zoomSkipsAreasThatRefuseTheFactor()
    {
        Book book;
        // Zoomed in: may zoom out. At its smallest zoom or empty: may not.
        ETPhotoFunImage* smallest = addFrame(book, QStringLiteral("foto"));
        ETPhotoFunImage* empty = addFrame(book);
        ETPhotoFunImage* zoomed = addFrame(book, QStringLiteral("foto"));
        // Gives this frame room to shrink: 2.0 times 0.8 is 1.6, still above the fitted zoom. The
        // call goes to the frame itself, so it leaves no entry.
        zoomed->zoom(2.0);
        // Guards the setup. If the fitted frame could still zoom out, the test would no longer
        // cover an area that refuses.
        QVERIFY(!smallest->canZoom(0.8));
        const double smallestScale = smallest->photoScale();
        const double zoomedScale = zoomed->photoScale();
        const double bookScale = book.pictureArea->photoScale();

        // Of the five areas only the book's own frame and the zoomed one accept 0.8, so the entry
        // gets two commands. The refusing frame, the empty one and the text are skipped without
        // making the whole call fail.
        QVERIFY(manager()->zoomBy({book.pictureArea, smallest, empty, book.text, zoomed}, 0.8) != 0);

        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Zoom ändern"));
        QCOMPARE(stack()->command(0)->childCount(), 2);
        QCOMPARE(smallest->photoScale(), smallestScale);
        QVERIFY(zoomed->photoScale() < zoomedScale);
        QVERIFY(book.pictureArea->photoScale() < bookScale);
    }

    void correctionTouchesOnlyPictureAreas()
    {
        Book book;
        ETPhotoFunImage* other = addFrame(book, QStringLiteral("foto"));
        // Both are switched on first so that setting 0 is a real change. Otherwise the last two
        // checks could pass without the operation having done anything.
        book.pictureArea->setUseABK(true);
        other->setUseABK(true);
        QVERIFY(manager()->setABK({book.text, book.pictureArea, book.clipart, other}, 0) != 0);
        QCOMPARE(stack()->text(0), QStringLiteral("ABK einstellen"));
        // Four areas go in and two commands come out: the text and the clipart are left out
        // without an error.
        QCOMPARE(childTexts(stack()->command(0)),
                 QStringList({QStringLiteral("ABK einstellen"), QStringLiteral("ABK einstellen")}));
        QVERIFY(!book.pictureArea->useABK());
        QVERIFY(!other->useABK());
    }

    void removeAreasTakesEachOffItsSpreadsFirstPage()
    {
        Book book;
        // Made on the right page of the spread, kept by the spread's first page.
        ETPhotoFunArea* created = nullptr;
        QVERIFY(manager()->createArea(ETPhotoFunPosition(book.page(4), QRect(100, 100, 300, 300), 0, 1), DUMMYAREA, &created));
        QVERIFY(book.page(3)->areas().contains(created));
        // Drops the entry left by createArea without undoing it, so the area stays on the page.
        // The digest below then includes the area, and the removal is the only entry to count.
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());

        // The list mixes an area made on page 4 with one from page 3. Both must disappear from
        // page 3, the page that keeps the areas of the spread.
        QVERIFY(manager()->removeAreas(ETPhotoFunAreaList{created, book.pictureArea}) != 0);

        QVERIFY(!book.page(3)->areas().contains(created));
        QVERIFY(!book.page(3)->areas().contains(book.pictureArea));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Bereiche entfernen"));
        // Each single removal lands directly in the bracket.
        QCOMPARE(childTexts(stack()->command(0)),
                 QStringList({QStringLiteral("Rahmen entfernen"), QStringLiteral("Rahmen entfernen")}));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void createFormsDoNotRun()
    {
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        // The create forms hand the command over to the caller, which must delete it if it doesn't
        // run it. Both pointers are declared after the book and so are destroyed before it.
        std::unique_ptr<ETMacroListOfCommands> list(manager()->createSetRect(book.pictureArea, QRect(1, 1, 50, 50)));
        std::unique_ptr<ETMacro> macro(manager()->createPushDown(book.pictureArea));
        QVERIFY(list && macro);
        QCOMPARE(stack()->count(), 0);
        // The commands exist and have their texts, but neither the stack nor the document has
        // changed; the effect would come only with running them.
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        QCOMPARE(list->text(), QStringLiteral("Größe ändern"));
        QCOMPARE(macro->text(), QStringLiteral("Bereich weiter nach hinten"));
    }
};

ZELK_TEST_MAIN(TestUndoManager)
#include "tst_undomanager.moc"
