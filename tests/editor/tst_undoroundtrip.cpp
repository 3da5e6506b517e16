// Long random runs of undo commands on a photo book and a calendar, in one-
// and several-entry lists, with partial undos and new pushes between: undoing
// everything gives the document of the start back, redoing everything the
// document of the end; clearing the stack then deletes every snapshot and
// every area and page the history kept alive.
#include "DocumentDigest.h"
#include "UndoTestSupport.h"

#include "ETMacroListOfCommands.h"
#include "ETPhotoFunPageFactory.h"
#include "ETUndoCommandArea.h"
#include "ETUndoCommandAreaCenterContent.h"
#include "ETUndoCommandAreaClearContent.h"
#include "ETUndoCommandAreaList.h"
#include "ETUndoCommandAreaListSetCenter.h"
#include "ETUndoCommandAreaListSetCenterAndRotation.h"
#include "ETUndoCommandAreaListSetPosition.h"
#include "ETUndoCommandAreaListSetRotation.h"
#include "ETUndoCommandAreaMoveContent.h"
#include "ETUndoCommandAreaOptiFillContent.h"
#include "ETUndoCommandAreaRemoveBackgroundTemplate.h"
#include "ETUndoCommandAreaResizeToImage.h"
#include "ETUndoCommandAreaRotateBy.h"
#include "ETUndoCommandAreaRotateContentCCW.h"
#include "ETUndoCommandAreaRotateContentCW.h"
#include "ETUndoCommandAreaRotateTo.h"
#include "ETUndoCommandAreaSetABK.h"
#include "ETUndoCommandAreaSetBackgroundColor.h"
#include "ETUndoCommandAreaSetBackgroundTemplate.h"
#include "ETUndoCommandAreaSetBorder.h"
#include "ETUndoCommandAreaSetCalendariumParameters.h"
#include "ETUndoCommandAreaSetCenter.h"
#include "ETUndoCommandAreaSetCenterAndRotation.h"
#include "ETUndoCommandAreaSetClipart.h"
#include "ETUndoCommandAreaSetFading.h"
#include "ETUndoCommandAreaSetPhoto.h"
#include "ETUndoCommandAreaSetRect.h"
#include "ETUndoCommandAreaSetRotation.h"
#include "ETUndoCommandAreaSetShadow.h"
#include "ETUndoCommandAreaSetText.h"
#include "ETUndoCommandAreaSetTextMargin.h"
#include "ETUndoCommandAreaSetZ.h"
#include "ETUndoCommandAreaZoomBy.h"
#include "ETUndoCommandFunModel.h"
#include "ETUndoCommandFunModelSetDate.h"
#include "ETUndoCommandFunModelSetTemplateForAllNormal.h"
#include "ETUndoCommandInsertPages.h"
#include "ETUndoCommandMovePages.h"
#include "ETUndoCommandPage.h"
#include "ETUndoCommandPageAddArea.h"
#include "ETUndoCommandPageLock.h"
#include "ETUndoCommandPageRemoveArea.h"
#include "ETUndoCommandRemovePages.h"
#include "ETUndoCommandSwapPages.h"

#include <QPointer>
#include <QRandomGenerator>

using namespace UndoTestSupport;

namespace {

// Builds random commands for one document.
class CommandMaker
{
public:
    // The model is borrowed and must outlive the maker. The same seed repeats a run only on a
    // document in the same state, because many draws depend on how many pages and areas there are
    // at that moment.
    CommandMaker(ETPhotoFunModel* model, quint32 seed, bool book) : myModel(model), myRandom(seed), myBook(book) {}

    // These four are borrowed as well. The caller sets them before the first next() and keeps them
    // alive while commands may still use them.
    ETAbstractDecoration* firstDecoration = nullptr;
    ETAbstractDecoration* secondDecoration = nullptr;
    ETTemplate* firstTemplate = nullptr;
    ETTemplate* secondTemplate = nullptr;
    // One entry for each command made, in order, so that a failing run can print how it got there.
    QStringList made;

    // Gives 0 to high - 1. A high of 0 or less gives 0 without drawing a number, which keeps the
    // generator from being asked for an empty range.
    int bounded(int high) { return high <= 0 ? 0 : static_cast<int>(myRandom.bounded(high)); }
    bool chance(int percent) { return bounded(100) < percent; }

    ETPhotoFunPage* randomPage() { return myModel->pageListModel()->page(bounded(myModel->pageListModel()->count())); }
    QRect randomRect() { return QRect(bounded(2000), bounded(1500), 100 + bounded(700), 100 + bounded(500)); }
    QPoint randomPoint() { return QPoint(bounded(2500), bounded(1800)); }

    // Picks the family of the command by weight: 55 in 100 change one area, and lists of areas,
    // pages and the whole model get 15 each. A draw of 62, for example, makes an area list
    // command. Each command is built from the document as it is when next() is called.
    ETUndoCommand* next()
    {
        const int kind = bounded(100);
        if (kind < 55)
            return areaCommand();
        if (kind < 70)
            return areaListCommand();
        if (kind < 85)
            return pageCommand();
        return modelCommand();
    }

private:
    ETUndoCommand* areaCommand()
    {
        ETPhotoFunPage* page = randomPage();
        ETPhotoFunAreaList areas = page->areas();
        // A page without areas always takes this branch, so the index drawn further down has at
        // least one area to choose from. The chance comes first in the condition, so its number is
        // drawn for empty pages too.
        if (chance(15) || areas.isEmpty()) {
            auto* background = page->background();
            made << QStringLiteral("background");
            if (chance(60))
                return new ETUndoCommandAreaSetBackgroundTemplate(background, chance(50) ? firstTemplate
                                                                                        : secondTemplate);
            return new ETUndoCommandAreaRemoveBackgroundTemplate(background, chance(50) ? 1 : 4);
        }
        ETPhotoFunArea* area = areas.at(bounded(static_cast<int>(areas.size())));
        const int choice = bounded(100);
        if (choice < 40) {
            // The choice is 0 to 39 here, and its remainder by 9 picks the command: 22 gives 4,
            // centre and rotation. Remainders 0 to 3 come up five times in the range and 4 to 8
            // four times, so the first commands are slightly more frequent.
            made << QStringLiteral("area common %1").arg(choice % 9);
            switch (choice % 9) {
            case 0: return new ETUndoCommandAreaSetRect(area, randomRect());
            // Turns run from -360 to 359 degrees, so negative angles and a full turn back are
            // covered, unlike in the cases that set an angle from 0 to 359.
            case 1: return new ETUndoCommandAreaRotateBy(area, bounded(720) - 360);
            case 2: return new ETUndoCommandAreaRotateTo(area, bounded(360));
            case 3: return new ETUndoCommandAreaSetCenter(area, randomPoint(), bounded(360));
            case 4: return new ETUndoCommandAreaSetCenterAndRotation(area, randomPoint(), bounded(360));
            case 5: return new ETUndoCommandAreaSetRotation(area, randomPoint(), bounded(360));
            // Gives -50.0 to 349.9 in steps of a tenth, so negative and fractional values have to
            // survive the round trip too.
            case 6: return new ETUndoCommandAreaSetZ(area, bounded(4000) / 10.0 - 50.0);
            // The number runs from -1 to 4, and half of the commands pass an invalid colour, so
            // unusual arguments are restored as well as plain ones.
            case 7: return new ETUndoCommandAreaSetBorder(area, bounded(6) - 1, chance(50) ? QColor() : QColor(bounded(256), 0, 99));
            default: return new ETUndoCommandAreaMoveContent(area, QPoint(bounded(41) - 20, bounded(41) - 20));
            }
        }
        if (area->isImage()) {
            const int which = bounded(12);
            made << QStringLiteral("picture %1").arg(which);
            switch (which) {
            // Factors from 0.5 to 2.4, so the picture is zoomed both out and in.
            case 0: return new ETUndoCommandAreaZoomBy(area, 0.5 + bounded(20) / 10.0);
            case 1: return new ETUndoCommandAreaCenterContent(area);
            case 2: return new ETUndoCommandAreaOptiFillContent(area);
            case 3: return new ETUndoCommandAreaSetABK(area, bounded(2));
            case 4: return new ETUndoCommandAreaSetFading(area, chance(50) ? firstDecoration : nullptr);
            case 5: return new ETUndoCommandAreaSetPhoto(area, picture(chance(50) ? QStringLiteral("bild") : QStringLiteral("foto")));
            case 6: return new ETUndoCommandAreaSetShadow(area, ETShadowConfig(bounded(2), bounded(100), bounded(360), bounded(256)));
            case 7: return new ETUndoCommandAreaClearContent(area);
            case 8: return new ETUndoCommandAreaResizeToImage(area);
            // The cast gives both branches of the conditional one type, since pointers to two
            // different command classes have no common type of their own. Only one draw in five
            // turns the content; the others zoom by a fixed factor.
            case 9: return chance(20) ? static_cast<ETUndoCommand*>(new ETUndoCommandAreaRotateContentCW(area)) : new ETUndoCommandAreaZoomBy(area, 1.25);
            case 10: return chance(20) ? static_cast<ETUndoCommand*>(new ETUndoCommandAreaRotateContentCCW(area)) : new ETUndoCommandAreaMoveContent(area, QPoint(5, -5));
            default: return new ETUndoCommandAreaMoveContent(area, QPoint(bounded(41) - 20, bounded(41) - 20));
            }
        }
        // The cast is checked besides isText(), so an area that calls itself text but is no
        // ETPhotoFunText goes on to the tests below and may end at the plain z command.
        if (area->isText() && dynamic_cast<ETPhotoFunText*>(area)) {
            const int which = bounded(3);
            made << QStringLiteral("text %1").arg(which);
            switch (which) {
            case 0: return new ETUndoCommandAreaSetText(area, QStringLiteral("<p>Text <i>%1</i></p>").arg(bounded(1000)));
            case 1: return new ETUndoCommandAreaSetBackgroundColor(area, chance(30) ? QColor() : QColor(0, bounded(256), 40));
            default: return new ETUndoCommandAreaSetTextMargin(area, bounded(30), ETTextOutline());
            }
        }
        if (area->isClipart()) {
            made << QStringLiteral("clipart");
            return new ETUndoCommandAreaSetClipart(area, chance(50) ? firstDecoration : secondDecoration);
        }
        if (area->isCalendarium()) {
            made << QStringLiteral("calendar");
            // Starts from the area's present parameters and changes only the font step and family,
            // so the other settings go into the command as they were.
            ETCalendariumParameters parameters = static_cast<ETPhotoFunCalendarium*>(area)->parameters();
            parameters.setFontSizeStep(bounded(5));
            parameters.setFontFamily(chance(50) ? QStringLiteral("DejaVu Sans") : QStringLiteral("Liberation Serif"));
            return new ETUndoCommandAreaSetCalendariumParameters(area, parameters, bounded(2));
        }
        // Whatever area none of the branches above took still gets a command, so next() returns
        // one for each kind of area.
        made << QStringLiteral("z");
        return new ETUndoCommandAreaSetZ(area, bounded(50));
    }

    ETUndoCommand* areaListCommand()
    {
        // Each area of one page is chosen with a chance of 60 in 100. The choice may come out
        // empty, on an empty page or by luck, so list commands are also run with nothing to
        // change.
        ETPhotoFunAreaList areas = randomPage()->areas();
        ETPhotoFunAreaList chosen;
        for (ETPhotoFunArea* area : areas) {
            if (chance(60))
                chosen.append(area);
        }
        QList<QPoint> centres;
        QList<int> rotations;
        QList<ETPhotoFunPosition> positions;
        // The three lists are filled in step with the chosen areas: entry i of each belongs to
        // area i. All three are built whichever command follows, so the same numbers are drawn in
        // each case.
        for (ETPhotoFunArea* area : chosen) {
            centres << randomPoint();
            rotations << bounded(360);
            ETPhotoFunPosition position = area->position();
            // Shifts the rectangle by -50 to 50 in each direction and keeps its size; the rest of
            // the position stays as the area has it.
            position.setRect(position.rect().translated(bounded(101) - 50, bounded(101) - 50));
            positions << position;
        }
        const int which = bounded(4);
        made << QStringLiteral("list %1 of %2").arg(which).arg(chosen.size());
        switch (which) {
        case 0: return new ETUndoCommandAreaListSetCenter(chosen, centres);
        case 1: return new ETUndoCommandAreaListSetCenterAndRotation(chosen, centres, rotations);
        case 2: return new ETUndoCommandAreaListSetPosition(chosen, positions);
        default: return new ETUndoCommandAreaListSetRotation(chosen, centres, rotations);
        }
    }

    ETUndoCommand* pageCommand()
    {
        ETPhotoFunPage* page = randomPage();
        const int which = bounded(3);
        // Builds a picture, a text or a clipart in equal shares and fills it before the add
        // command is made, so the command receives an area that already has its content.
        if (which == 0) {
            ETPhotoFunArea* area = nullptr;
            switch (bounded(3)) {
            case 0: {
                auto* picture = new ETPhotoFunImage(page, randomRect(), 0, 1);
                picture->setImage(UndoTestSupport::picture());
                picture->fitContent();
                area = picture;
                break;
            }
            case 1: {
                auto* text = new ETPhotoFunText(page, randomRect(), 0, 0);
                text->setHtml(QStringLiteral("<p>Neu %1</p>").arg(bounded(100)));
                settleText(text);
                area = text;
                break;
            }
            default: {
                auto* clipart = new ETPhotoFunClipart(page, randomRect(), 0, 1);
                clipart->setClipart(secondDecoration);
                area = clipart;
            }
            }
            made << QStringLiteral("add area");
            return new ETUndoCommandPageAddArea(page, area);
        }
        // An empty page has nothing to remove, so this draw then falls through to the lock
        // command. Locks are thus twice as likely on pages without areas.
        if (which == 1 && !page->areas().isEmpty()) {
            made << QStringLiteral("remove area");
            return new ETUndoCommandPageRemoveArea(page, page->areas().at(bounded(static_cast<int>(page->areas().size()))));
        }
        made << QStringLiteral("lock");
        return new ETUndoCommandPageLock(page, bounded(2));
    }

    // Inner spreads of two pages, each once.
    QList<ETFotoBookPageBundle*> pairSpreads()
    {
        QList<ETFotoBookPageBundle*> spreads;
        for (ETFotoBookPageBundle* bundle : myModel->pageListModel()->bundles()) {
            // The list of bundles may name a spread more than once, hence the check for one
            // already taken. Exactly two pages are required because modelCommand() reads pages 0
            // and 1 of the spreads it swaps.
            if (!spreads.contains(bundle) && bundle->pages().size() == 2 && bundle->firstPage()->isNormalPage())
                spreads.append(bundle);
        }
        return spreads;
    }

    ETUndoCommand* modelCommand()
    {
        // A calendar draws only 0 or 1, the templates or the date, because the page commands
        // further down are meant for the book with its spreads.
        const int which = bounded(myBook ? 5 : 2);
        if (which == 0) {
            made << QStringLiteral("default templates");
            return new ETUndoCommandFunModelSetTemplateForAllNormal(myModel, chance(50) ? firstTemplate : secondTemplate,
                                                                    2 + bounded(7));
        }
        if (!myBook) {
            made << QStringLiteral("date");
            // Gives the first of a month between January 2009 and December 2013. Day 1 exists in
            // each month, so the date is always valid.
            return new ETUndoCommandFunModelSetDate(myModel, QDate(2009 + bounded(5), 1 + bounded(12), 1));
        }
        ETPhotoFunPageListModel* pages = myModel->pageListModel();
        QList<ETFotoBookPageBundle*> spreads = pairSpreads();
        // With fewer than two spreads there is no pair to move or swap, so pages are inserted
        // instead. This also guarantees that the two draws below find a spread each.
        if (which == 1 || spreads.size() < 2) {
            ETPhotoFunPageFactory factory(myModel);
            ETPhotoFunPageList fresh{factory.createPage(NORMALPAGE), factory.createPage(NORMALPAGE)};
            // The position starts at 3 and goes up in steps of two, so it is always odd. With 27
            // pages normal is 24 and the factor is 0 to 12, which gives 3, 5 and so on up to 27,
            // the end of the list.
            const int normal = pages->count() - 3;
            made << QStringLiteral("insert pages");
            return new ETUndoCommandInsertPages(myModel, fresh, 3 + 2 * bounded(normal / 2 + 1));
        }
        ETFotoBookPageBundle* first = spreads.at(bounded(static_cast<int>(spreads.size())));
        // Taking the first spread out before the second draw makes sure that the two differ.
        spreads.removeAll(first);
        ETFotoBookPageBundle* second = spreads.at(bounded(static_cast<int>(spreads.size())));
        // The first spread is already out of the list, so at least three must have existed, and
        // two stay after a removal. With fewer, this draw falls through to the swap at the end.
        if (which == 2 && spreads.size() >= 2) {
            made << QStringLiteral("remove pages");
            return new ETUndoCommandRemovePages(myModel, first->pages());
        }
        if (which == 3) {
            made << QStringLiteral("move pages");
            return new ETUndoCommandMovePages(myModel, first, second);
        }
        made << QStringLiteral("swap pages");
        return new ETUndoCommandSwapPages(myModel, first->pages().at(0), first->pages().at(1), second->pages().at(0),
                                          second->pages().at(1));
    }

    ETPhotoFunModel* myModel;
    QRandomGenerator myRandom;
    bool myBook;
};

// Every snapshot the history holds, with the snapshots inside them.
void collectMementos(const QUndoCommand* command, QList<QPointer<ETMemento>>& found)
{
    // Skips a missing snapshot and takes the nested ones too, since findChildren() searches all
    // levels. Weak pointers are kept because they turn null when the snapshot is deleted, which
    // the test checks after clearing.
    auto take = [&found](ETMemento* memento) {
        if (!memento)
            return;
        found << QPointer<ETMemento>(memento);
        for (ETMemento* inner : memento->findChildren<ETMemento*>())
            found << QPointer<ETMemento>(inner);
    };
    // The base class decides where the snapshots are found: one pair for an area, page or model
    // command, two lists for an area list. A command of another type adds nothing itself, but its
    // children are still searched.
    if (const auto* area = dynamic_cast<const ETUndoCommandArea*>(command)) {
        take(area->startMemento());
        take(area->endMemento());
    } else if (const auto* list = dynamic_cast<const ETUndoCommandAreaList*>(command)) {
        for (ETMemento* memento : list->startMementos() + list->endMementos())
            take(memento);
    } else if (const auto* page = dynamic_cast<const ETUndoCommandPage*>(command)) {
        take(page->startMemento());
        take(page->endMemento());
    } else if (const auto* model = dynamic_cast<const ETUndoCommandFunModel*>(command)) {
        take(model->startMemento());
        take(model->endMemento());
    }
    // A command can hold child commands, and those have snapshots of their own, so the search goes
    // down through all levels.
    for (int i = 0; i < command->childCount(); ++i)
        collectMementos(command->child(i), found);
}

} // namespace

// Each data row is one document with one seed. A run makes random steps, checks each alone and
// then the whole history, and finally clears the stack to see that the snapshots go with it.
class TestUndoRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void randomRuns_data()
    {
        QTest::addColumn<bool>("book");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        // Four fixed seeds repeat the same runs each time, and one fresh seed explores something
        // new. The seed is part of the row's name, so a failure with the fresh one can be repeated
        // by adding its number to the list.
        const quint32 fresh = QRandomGenerator::global()->generate();
        for (quint32 seed : {1u, 2u, 3u, 4u, fresh}) {
            QTest::addRow("book, seed %u", seed) << true << seed << 160;
            QTest::addRow("calendar, seed %u", seed) << false << seed << 120;
        }
    }
    void randomRuns()
    {
        QFETCH(bool, book);
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        // Overrides the length for books and calendars alike. Text that is not a number reads as
        // 0, and a run without steps fails the later check that the end differs from the start.
        if (qEnvironmentVariableIsSet("ZELK_ROUNDTRIP_STEPS"))
            steps = qEnvironmentVariableIntValue("ZELK_ROUNDTRIP_STEPS");
        qInfo("seed %u", seed);
        std::unique_ptr<Book> photoBook;
        std::unique_ptr<Calendar> calendar;
        ETPhotoFunModel* model = nullptr;
        ZelkTestDecoration otherDecoration(QStringLiteral("stern"));
        auto firstTemplate = PageTestSupport::backgroundTemplate(1);
        auto secondTemplate = PageTestSupport::backgroundTemplate(4);
        if (book) {
            photoBook = std::make_unique<Book>();
            model = photoBook->model.get();
        } else {
            calendar = std::make_unique<Calendar>();
            model = calendar->model.get();
        }
        CommandMaker maker(model, seed, book);
        // In a calendar run both decorations are the same object, so only the book switches
        // between two different ones.
        maker.firstDecoration = photoBook ? photoBook->decoration.get() : &otherDecoration;
        maker.secondDecoration = &otherDecoration;
        maker.firstTemplate = firstTemplate.get();
        maker.secondTemplate = secondTemplate.get();

        const QString start = DocumentDigest::digest(model);
        // The steps have their own generator with a changed seed, so its numbers do not simply
        // mirror those that the maker draws. Both follow from the one seed of the row, which is
        // enough to repeat the run.
        QRandomGenerator random(seed ^ 0x5a5a5a5au);
        for (int step = 0; step < steps; ++step) {
            // One step in four draws 1 to 3 entries and the others have one, so about one step in
            // six holds several commands.
            const int entries = random.bounded(4) == 0 ? 1 + random.bounded(3) : 1;
            ETMacroListOfCommands list(stack(), QStringLiteral("Schritt %1").arg(step));
            for (int i = 0; i < entries; ++i)
                list.addCommand(maker.next());
            list.execute();
            // Each step alone comes back on undo and redo.
            const QString difference = stepComesBack(model);
            // The message ends with the last six commands, or all of them while there are fewer,
            // which usually shows the one that did not come back.
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("step %1, seed %2: %3\nlast commands %4")
                                    .arg(step)
                                    .arg(seed)
                                    .arg(difference,
                                         maker.made.mid(std::max<qsizetype>(0, maker.made.size() - 6)).join(", "))));
            // Now and then a few steps back; the next push drops them.
            // (not after the last step: the end is the top of the history)
            if (random.bounded(6) == 0 && step + 1 < steps) {
                // Goes back one to three steps but stops at the bottom of the history. The log
                // entry gives the number drawn, which can be higher than the steps taken.
                const int back = 1 + random.bounded(3);
                for (int i = 0; i < back && stack()->canUndo(); ++i)
                    stack()->undo();
                maker.made << QStringLiteral("undo %1").arg(back);
            }
        }
        const QString end = DocumentDigest::digest(model);
        // A run that changed nothing would pass the round trip without proving anything, so the
        // two digests must differ.
        QVERIFY2(end != start, qPrintable(QStringLiteral("seed %1").arg(seed)));

        const QString difference = historyComesBack(model, start, end);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("seed %1: %2\ncommands %3")
                                                      .arg(seed)
                                                      .arg(difference, maker.made.join(", "))));

        // Clearing deletes every snapshot the history held.
        QList<QPointer<ETMemento>> mementos;
        // The snapshots have to be collected before the stack is cleared, because they are reached
        // through its commands.
        for (int i = 0; i < stack()->count(); ++i)
            collectMementos(stack()->command(i), mementos);
        // With an empty list the checks below would pass without looking at a single snapshot.
        QVERIFY(!mementos.isEmpty());
        int destroyed = 0;
        // The lambda counts into a local variable, which works because clear() runs while that
        // variable is in scope. A snapshot listed twice is also connected twice, so the count
        // still equals the length of the list.
        for (const QPointer<ETMemento>& memento : std::as_const(mementos))
            QObject::connect(memento.data(), &QObject::destroyed, [&destroyed] { ++destroyed; });
        stack()->clear();
        QCOMPARE(destroyed, mementos.size());
        QVERIFY(std::all_of(mementos.cbegin(), mementos.cend(), [](const QPointer<ETMemento>& m) { return m.isNull(); }));
    }
};

ZELK_TEST_MAIN(TestUndoRoundTrip)
#include "tst_undoroundtrip.moc"
