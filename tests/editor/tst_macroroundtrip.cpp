// Long random runs of the undo manager's area operations on a photo book and
// a calendar: new picture, text, clipart, placeholder and calendar areas,
// headlines, pictures, picture backgrounds, edited pictures and calendars
// (a fake viewer and a fake calendar dialog answer), removals of areas and
// background chains, and stacking. Each step comes back on undo and redo;
// undoing everything gives the start back and redoing everything the end,
// and neither opens a window.
#include "DocumentDigest.h"
#include "UndoTestSupport.h"
#include "ZelkTestDecoration.h"

#include "ETBestShowController.h"
#include "ETMacroEditContent.h"
#include "ETShadowConfig.h"
#include "ZelkScriptedRequester.h"

#include <QRandomGenerator>

using namespace UndoTestSupport;

namespace {

// Answers the viewer and the calendar dialog at random and counts how often they opened.
class Fakes
{
public:
    // The runners are static and capture this object, so a single instance may be in place at a
    // time, and it must live as long as its answers are wanted.
    explicit Fakes(quint32 seed) : myRandom(seed)
    {
        ETBestShowController::setRunner([this](ETBestShowController* viewer) {
            // Counted before the random answer, so a viewer that is closed without a result counts
            // as well.
            ++windows;
            if (myRandom.bounded(2) == 0)
                return;
            // Widths run from 120 to 319 and heights from 80 to 199, so an edited picture is never
            // empty.
            QImage edited(120 + int(myRandom.bounded(200)), 80 + int(myRandom.bounded(120)), QImage::Format_RGB32);
            edited.fill(QColor(int(myRandom.bounded(256)), 90, 160));
            viewer->setEditedImage(edited);
        });
        ETMacroEditContent::setCalendarDialogRunner(
            [this](ETPhotoFunCalendarium* area, ETMacroEditContent::CalendarAnswer* answer) {
                ++windows;
                // One call in four acts as a cancelled dialog: it returns false and leaves the
                // answer untouched.
                if (myRandom.bounded(4) == 0)
                    return false;
                // Years run from 2010 to 2013 and months from 1 to 12. Day 9 exists in every
                // month, so the date is always valid.
                answer->startDate = QDate(2010 + int(myRandom.bounded(4)), 1 + int(myRandom.bounded(12)), 9);
                // Starting from the area's own parameters means that just the font step, from -3
                // to 3, and the month offset differ from what it shows now.
                answer->parameters = area->parameters();
                answer->parameters.setFontSizeStep(int(myRandom.bounded(7)) - 3);
                answer->parameters.setOffsetMonth(int(myRandom.bounded(12)));
                answer->forAllOfSameType = myRandom.bounded(2) == 0;
                return true;
            });
    }
    ~Fakes()
    {
        // Without this reset the static runners would keep a pointer to the destroyed object and
        // use it the next time a window is asked for.
        ETBestShowController::setRunner(nullptr);
        ETMacroEditContent::setCalendarDialogRunner(nullptr);
    }

    int windows = 0;

private:
    QRandomGenerator myRandom;
};

// Runs random operations of the undo manager on one document.
class OperationMaker
{
public:
    // The generator is separate from the one in Fakes, although both get the same seed. Draws made
    // for a dialog answer therefore do not shift the draws that pick operations.
    OperationMaker(ETPhotoFunModel* model, quint32 seed) : myModel(model), myRandom(seed) {}

    ETAbstractDecoration* decoration = nullptr;
    QList<ETTemplate*> templates;
    QStringList made;

    // Makes one random operation. The number is noted before the operation runs, so the list also
    // names steps that turn out to do nothing, such as a swap whose two picks are the same area.
    void next()
    {
        const int which = bounded(24);
        made << QString::number(which);
        switch (which) {
        case 0: {
            static const int kinds[] = {IMAGEAREA, TEXTAREA, CALENDARIUMAREA, DUMMYAREA, CLIPARTAREA};
            manager()->createArea(randomPosition(), kinds[bounded(5)]);
            break;
        }
        case 1: manager()->createAndFillImageArea(randomPosition(), randomPicture()); break;
        case 2:
            // One text in five gets an invalid colour, so that creation without a chosen colour is
            // covered too.
            manager()->createAndFillTextArea(randomPosition(), QStringLiteral("Text %1").arg(bounded(100)),
                                             chance(20) ? QColor() : QColor(bounded(256), 40, 90));
            break;
        case 3: manager()->createAndFillClipartArea(randomPosition(), decoration); break;
        case 4: manager()->createHeadline(randomPage(), QStringLiteral("Titel"), QColor(Qt::darkGreen)); break;
        case 5: manager()->setETImage(randomArea(ABSTRACTIMAGEAREA), randomPicture()); break;
        case 6: manager()->editContent(randomArea(ABSTRACTIMAGEAREA | CALENDARIUMAREA)); break;
        case 7: manager()->setImageBackground(randomPage(), randomPicture(), bounded(2)); break;
        case 8: {
            static const int masks[] = {IMAGEAREA, TEXTAREA, CLIPARTAREA, IMAGEBACKGROUNDAREA, ALLAREATYPES};
            manager()->removeAreas(randomPage(), masks[bounded(5)], 23, bounded(2));
            break;
        }
        // The two picks are independent: the list may hold the same area twice or a null entry.
        case 9: manager()->removeAreas(ETPhotoFunAreaList{randomArea(ALLAREATYPES), randomArea(ALLAREATYPES)}); break;
        case 10: {
            static const int sides[] = {1, 2, 4, 5, 7, 500};
            manager()->removeContent(randomPage(), sides[bounded(6)]);
            break;
        }
        case 11: manager()->pushDown(randomArea(ALLAREATYPES)); break;
        case 12: manager()->pullUp(randomArea(ALLAREATYPES)); break;
        case 13: {
            ETPhotoFunArea* a = randomArea(IMAGEAREA);
            ETPhotoFunArea* b = randomArea(IMAGEAREA);
            // Both areas must exist before their pictures are read, and swapping an area with
            // itself would change nothing.
            if (a && b && a != b)
                manager()->swapImages(a, a->image(), b, b->image());
            break;
        }
        case 14:
            manager()->setBorderAndShadow(randomAreas(), bounded(6), QColor(0, bounded(256), 0),
                                          ETShadowConfig(bounded(2), bounded(60), bounded(360), bounded(256)));
            break;
        case 15: manager()->setFading(randomAreas(), chance(50) ? decoration : nullptr); break;
        case 16: manager()->setABK(randomAreas(), bounded(2)); break;
        case 17: manager()->zoomBy(randomAreas(), chance(50) ? 1.2 : 0.8); break;
        case 18:
            // The page is tested because its background is read here, and an empty template list
            // would leave at(0) without an element.
            if (ETPhotoFunPage* page = randomPage(); page && !templates.isEmpty())
                manager()->setBackgroundTemplate(page->background(), templates.at(bounded(int(templates.size()))));
            break;
        case 19:
            if (ETPhotoFunArea* area = randomArea(ALLAREATYPES))
                manager()->removeArea(area->page(), area);
            break;
        case 20:
            // Tall enough for the texts: a text area too small for its
            // text grows again when its snapshot is put back.
            if (ETPhotoFunArea* area = randomArea(ALLAREATYPES))
                manager()->setRect(area, QRect(bounded(1500), bounded(1500), 400 + bounded(600), 400 + bounded(600)));
            break;
        case 21: manager()->rotateContentCW(randomAreas()); break;
        case 22:
            if (ETPhotoFunArea* area = randomArea(TEXTAREA))
                manager()->setText(area, QStringLiteral("<p>Neu <i>%1</i></p>").arg(bounded(50)));
            break;
        // Takes the one number left over, 23, since bounded(24) gives 0 to 23.
        default:
            if (ETPhotoFunArea* area = randomArea(CALENDARIUMAREA)) {
                // The cast rests on the filter in randomArea(), which was asked for calendar areas
                // alone. The parameters are a copy, so the area changes only through the manager
                // call, which can record it.
                ETCalendariumParameters parameters = static_cast<ETPhotoFunCalendarium*>(area)->parameters();
                parameters.setOffsetMonth(bounded(12));
                manager()->setCalendariumParameters(area, parameters, bounded(2));
            }
        }
    }

private:
    // An empty range gives 0 without drawing a number. Callers that index a list must still check
    // that it has elements.
    int bounded(int high) { return high <= 0 ? 0 : static_cast<int>(myRandom.bounded(high)); }
    // True for draws below the percentage: chance(20) holds for 0 to 19 out of 0 to 99.
    bool chance(int percent) { return bounded(100) < percent; }

    ETPhotoFunPage* randomPage()
    {
        ETPhotoFunPageListModel* pages = myModel->pageListModel();
        return pages->page(bounded(pages->count()));
    }
    ETPhotoFunPosition randomPosition()
    {
        // The corner lies between 0 and 1799 in both directions, the width between 100 and 799 and
        // the height between 100 and 599.
        return ETPhotoFunPosition(randomPage(), QRect(bounded(1800), bounded(1800), 100 + bounded(700), 100 + bounded(500)),
                                  0, 1);
    }
    ETImage* randomPicture()
    {
        static const QString names[] = {QStringLiteral("bild"), QStringLiteral("foto"), QStringLiteral("meer")};
        // About one pick in twenty is null, so the operations also meet a missing picture.
        return chance(5) ? nullptr : picture(names[bounded(3)]);
    }
    // A random area of the kinds on any page; now and then none.
    ETPhotoFunArea* randomArea(uint kinds)
    {
        ETPhotoFunAreaList all;
        for (ETPhotoFunPage* page : myModel->pageListModel()->pages())
            all << page->areas().filterByType(kinds);
        // The empty test comes first, so at() below has something to pick from; after it about
        // three picks in a hundred are null on purpose. Callers that use the area themselves must
        // check it.
        if (all.isEmpty() || chance(3))
            return nullptr;
        return all.at(bounded(int(all.size())));
    }
    ETPhotoFunAreaList randomAreas()
    {
        ETPhotoFunAreaList areas;
        // Tries up to three picks and drops nulls and repeats, so the result can be shorter than
        // the number drawn, or empty.
        for (int i = bounded(4); i > 0; --i) {
            if (ETPhotoFunArea* area = randomArea(ALLAREATYPES); area && !areas.contains(area))
                areas << area;
        }
        return areas;
    }

    ETPhotoFunModel* myModel;
    QRandomGenerator myRandom;
};

} // namespace

class TestMacroRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void randomRuns_data()
    {
        QTest::addColumn<bool>("book");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        // A fresh seed each run; ZELK_ROUNDTRIP_SEED replays a reported one.
        const quint32 fresh = qEnvironmentVariableIsSet("ZELK_ROUNDTRIP_SEED")
                                  ? qEnvironmentVariable("ZELK_ROUNDTRIP_SEED").toUInt()
                                  : QRandomGenerator::global()->generate();
        for (quint32 seed : {11u, 12u, 13u, fresh}) {
            QTest::addRow("book, seed %u", seed) << true << seed << 120;
            QTest::addRow("calendar, seed %u", seed) << false << seed << 90;
        }
    }
    void randomRuns()
    {
        QFETCH(bool, book);
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        // Overrides the step count of book and calendar rows alike, for a shorter or longer run.
        if (qEnvironmentVariableIsSet("ZELK_ROUNDTRIP_STEPS"))
            steps = qEnvironmentVariableIntValue("ZELK_ROUNDTRIP_STEPS");
        qInfo("seed %u", seed);
        // Templates outlive the documents that show them.
        auto first = PageTestSupport::backgroundTemplate(1);
        auto second = PageTestSupport::backgroundTemplate(1);
        auto third = PageTestSupport::backgroundTemplate(1);
        auto joined = PageTestSupport::backgroundTemplate(4);
        // Links the three one-page templates into a chain, third back to second back to first,
        // which the pages below then show in that order.
        second->setPrevious(first.get());
        third->setPrevious(second.get());
        ZelkTestDecoration decoration(QStringLiteral("stern"));
        ZelkScriptedRequester requester;

        // Exactly one of the two is filled; the model pointer only refers into it. They are
        // declared after the templates and the decoration, so they are destroyed before them.
        std::unique_ptr<Book> photoBook;
        std::unique_ptr<Calendar> calendar;
        ETPhotoFunModel* model = nullptr;
        if (book) {
            photoBook = std::make_unique<Book>();
            model = photoBook->model.get();
        } else {
            calendar = std::make_unique<Calendar>();
            model = calendar->model.get();
        }
        // A background over three pages to remove as a chain.
        for (int i = 0; i < 3; ++i) {
            ETTemplate* chain[] = {first.get(), second.get(), third.get()};
            // Uses page indexes 3, 4 and 5, so the document needs at least six pages.
            model->pageListModel()->page(3 + i)->background()->setTemplate(chain[i]);
        }
        Fakes fakes(seed);
        OperationMaker maker(model, seed);
        maker.decoration = &decoration;
        maker.templates = {first.get(), joined.get()};

        // Taken after the chain is set, because that was done directly on the pages: undoing
        // everything must lead back to a document that still has it.
        const QString start = DocumentDigest::digest(model);
        for (int step = 0; step < steps; ++step) {
            const int before = stack()->count();
            maker.next();
            // A step that adds no history entry has nothing to undo, so there is nothing to
            // compare. The test by count needs the stack to be at its newest entry whenever a step
            // begins.
            if (stack()->count() == before)
                continue;
            const QString difference = stepComesBack(model);
            // The message names at most the last six operations: after ten steps it starts at
            // index 4, after three it lists all of them.
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("step %1, seed %2: %3\noperations %4")
                                    .arg(step)
                                    .arg(seed)
                                    .arg(difference,
                                         maker.made.mid(std::max<qsizetype>(0, maker.made.size() - 6)).join(", "))));
        }
        const QString end = DocumentDigest::digest(model);
        // Were start and end alike, the comparison of the whole history below could pass without
        // proving anything.
        QVERIFY(end != start);

        // The forward run may open windows, so its total is kept and only an increase during undo
        // and redo counts as an error.
        const int windows = fakes.windows;
        const QString difference = historyComesBack(model, start, end);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("seed %1: %2\noperations %3")
                                                      .arg(seed)
                                                      .arg(difference, maker.made.join(", "))));
        // Undo and redo put snapshots back: no viewer, no dialog, no question.
        QCOMPARE(fakes.windows, windows);
        // There is no earlier total to compare with here, so this also demands that the forward
        // run asked no question.
        QCOMPARE(requester.count(), 0);
        // Drops the history while the document, templates and decoration that its entries may
        // refer to still exist.
        stack()->clear();
    }
};

ZELK_TEST_MAIN(TestMacroRoundTrip)
#include "tst_macroroundtrip.moc"
