// Templates and layouts applied through the undo manager: layouts take over
// the old pictures and texts, template flags, insertion strategies with
// chains, and drops.
#include "UndoTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETImageCacheLoadMode.h"
#include "ETItemRegistry.h"
#include "ETMacroChangePageCount.h"
#include "ETUndoCommandInsertPages.h"
#include "ETMacroSetLayout.h"
#include "ETPhotoFunPageModification.h"
#include "ETProgressDialogController.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETTemplateAreaDefinition.h"
#include "ETTemplateAreaList.h"
#include "ETUndoManagerPages.h"

#include <QMessageBox>
#include <QRandomGenerator>
#include <QtTest>

using namespace UndoTestSupport;

namespace {

// A page-sized layout (category 1, not a page template) with picture frames
// at the given rotations, and a text frame when asked.
std::unique_ptr<ETTemplate> layoutTemplate(const QList<int>& frameRotations, bool withText = false)
{
    // Pictures come first and the text frame last. The text frame spans y 600 to 900, clear of the
    // picture frames, which end at y 500, so a layout asked for with text does not cover its own
    // pictures.
    auto templ = std::make_unique<ETTemplate>();
    templ->setName(QStringLiteral("Layout"));
    templ->setCategory(1);
    templ->setPageTypeMask(16);
    templ->setSize(QSize(2000, 1000));
    ETTemplateAreaList areas;
    // Frames are 400 wide and start 500 apart, at 100, 600, 1100 and 1600. Four fill the width of
    // 2000 exactly; a fifth would start at 2100, outside the layout.
    int x = 100;
    for (int rotation : frameRotations) {
        areas.append(ETTemplateAreaDefinition(IMAGEAREA, QRect(x, 100, 400, 400), rotation, true, 7, QString(), 0));
        x += 500;
    }
    if (withText)
        areas.append(ETTemplateAreaDefinition(TEXTAREA, QRect(100, 600, 800, 300), 0, true, 7, QString(), 0));
    templ->setAreas(areas);
    return templ;
}

// A background for normal pages (category 3) of the side, with a picture file.
std::unique_ptr<ETTemplate> pageBackground(const QString& name, int side = 16)
{
    // The side goes to the background helper alone, while the page type mask is 16 for all of
    // them. Tests pick another side (1, 2 or 128) to get a background that is treated differently
    // on the same normal page.
    auto templ = PageTestSupport::backgroundTemplate(side);
    templ->setName(name);
    templ->setCategory(3);
    templ->setPageTypeMask(16);
    return templ;
}

// A 64 x 32 picture whose top-left quarter alone is red, to tell the turns apart.
ETImage* markedPicture()
{
    // The file is written once per temp root and reused by later data rows. A failed save gives
    // null, which the caller has to check before it puts the picture into a frame.
    const QString path = ZelkTest::tempRoot() + QStringLiteral("/marked-quarter.png");
    if (!QFileInfo::exists(path)) {
        // The picture is twice as wide as high, so a quarter turn shows in its proportions as well
        // as in the corner. A new QImage holds undefined pixels, hence the white fill before the
        // red quarter is drawn. PNG is lossless, so the colours come back exactly.
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 16; ++y)
                image.setPixel(x, y, qRgb(255, 0, 0));
        }
        if (!image.save(path, "PNG"))
            return nullptr;
    }
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// Where the red quarter of a (turned) marked picture lies: "tl", "tr", "bl", "br".
QString redCorner(ETImage* image)
{
    // Samples the middle of each quarter, away from the edges. For 64 x 32 the points are (16, 8),
    // (48, 8), (16, 24) and (48, 24). After a quarter turn clockwise the picture is 32 x 64, the
    // red covers x 16 to 31 and y 0 to 31, and the point (24, 16) reports the top right.
    const QImage picture = image ? image->fullImage(LOAD_NOW_UNCACHED, 0, nullptr) : QImage();
    if (picture.isNull())
        return QStringLiteral("null");
    const int r = picture.width() * 3 / 4;
    const int b = picture.height() * 3 / 4;
    // White also has a full red channel, so green must be low as well. The margins of 200 and 60
    // leave room for small colour changes on the way through loading and turning.
    const auto red = [&picture](int x, int y) { return qRed(picture.pixel(x, y)) > 200 && qGreen(picture.pixel(x, y)) < 60; };
    if (red(picture.width() / 4, picture.height() / 4))
        return QStringLiteral("tl");
    if (red(r, picture.height() / 4))
        return QStringLiteral("tr");
    if (red(picture.width() / 4, b))
        return QStringLiteral("bl");
    if (red(r, b))
        return QStringLiteral("br");
    return QStringLiteral("none");
}

// A fresh photo book of 24 normal pages; the set-up steps are not in the history.
struct Book24
{
    std::unique_ptr<ETPhotoFunModel> model;

    // The history is shared by the tests, so it is emptied before the model is made and once more
    // afterwards. Tests can then count entries from zero and address their first step as entry 0.
    Book24()
    {
        stack()->clear();
        model = DocumentTestSupport::document(6);
        stack()->clear();
    }
    // A destructor's body runs before the members are destroyed, so the commands in the history,
    // which work on this model, are gone before the model is.
    ~Book24() { stack()->clear(); }
    ETPhotoFunPageListModel* pages() const { return model->pageListModel(); }
    ETPhotoFunPage* page(int index) const { return pages()->page(index); }
    int firstNormal() const { return pages()->indexOf(pages()->firstNormalPage()); }

    ETPhotoFunImage* frame(int index, int rotation = 0, ETImage* image = picture())
    {
        // The left edge depends on how many areas the page already holds, whatever their kind: the
        // first goes to x 100, the second to 400, the third to 700, with 50 free between them.
        // Repeated calls therefore give frames side by side, in the order of the calls.
        auto* area = new ETPhotoFunImage(page(index), QRect(100 + 300 * page(index)->areas().size(), 100, 250, 250),
                                         rotation, 1);
        // A null picture leaves the frame empty, which the filling tests need; left out, the
        // argument gives the default test picture.
        if (image)
            area->setImage(image);
        // The area is put on the page directly and not through the undo manager, as it is part of
        // the set-up and not of the step under test.
        page(index)->addArea(area, true);
        return area;
    }
    // The indexes of the pages that hold the template.
    QList<int> holders(ETTemplate* templ) const
    {
        // Pages are visited from front to back, so the indexes come out ascending and without
        // repeats, and tests can compare the list directly. They are positions at the time of the
        // call: adding or moving pages shifts them.
        QList<int> result;
        for (int i = 0; i < pages()->count(); ++i) {
            if (page(i)->backgroundTemplates().contains(templ))
                result << i;
        }
        return result;
    }
};

// Empty when the history holds one entry with the text and undoing it
// gives the document of the digest back; else what is wrong.
QString oneEntryUndoes(ETPhotoFunModel* model, const QString& text, const QString& before)
{
    // A wrong history is reported before anything is undone, so the book still shows the state
    // that caused the failure.
    if (stack()->count() != 1 || stack()->text(0) != text)
        return QStringLiteral("history: %1 entries, first \"%2\"").arg(stack()->count()).arg(stack()->text(0));
    // The book stays undone after this call. Checks on what the operation did have to come before
    // it, which is why the tests call it last.
    stack()->undo();
    return DocumentDigest::firstDifference(before, DocumentDigest::digest(model));
}

// A progress dialog whose cancel button counts as pressed once the
// condition holds (never without one); counts the questions.
class ScriptedProgress : public ETProgressDialogController
{
public:
    // May be left empty: the test in wasCanceled() stops there, as calling an empty std::function
    // throws.
    std::function<bool()> cancelWhen;
    int queries = 0;

    bool wasCanceled() override
    {
        // Counted before the condition runs, so a condition that reads the counter sees the number
        // of the current question. With "queries % 3 == 0" the third question is the first one
        // answered with yes.
        ++queries;
        return cancelWhen && cancelWhen();
    }
};

// The text areas of the page that show the text.
int textsShowing(ETPhotoFunPage* page, const QString& text)
{
    // The filter goes by area type and the cast by class, so an area of the text type that is no
    // ETPhotoFunText is passed over instead of being dereferenced. An area counts once, however
    // often the text occurs in it.
    int count = 0;
    for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA)) {
        if (auto* shown = dynamic_cast<ETPhotoFunText*>(area); shown && shown->toPlainText().contains(text))
            ++count;
    }
    // Tests expect exactly 1 here, which also catches a headline laid twice.
    return count;
}

// Runs random template, page-count, clearing, filling and modification
// operations on one book, with random answers to the questions.
class PageOperationMaker
{
public:
    // Book, requester and progress are only referred to and must outlive the maker; the five
    // templates belong to it. Since the operations put these templates on pages and into the
    // history, the history has to be cleared while the maker still exists.
    PageOperationMaker(Book24& book, quint32 seed, ZelkScriptedRequester& scripted, ETProgressDialogController* progress)
        : myBook(book)
        , myRandom(seed)
        , myScripted(scripted)
        , myProgress(progress)
        , myLayout(layoutTemplate({0, 0}, true))
        , mySmallLayout(layoutTemplate({90}))
        , myBackground(pageBackground(QStringLiteral("muster")))
        , myChainStart(pageBackground(QStringLiteral("kette1")))
        , myChainEnd(pageBackground(QStringLiteral("kette2")))
    {
        // Not joined, so the end of the chain goes to the page after the one that takes the start.
        // Together with repeat 9, which spreads a template over pages of the same side, this
        // brings chains and repeats into the random run.
        myChainStart->setNextTemplate(myChainEnd.get(), false);
        myChainStart->setRepeat(9);
    }
    // Members are destroyed in reverse order of declaration, so the end of the chain goes before
    // its start. Without this the start would point to a destroyed template for a moment.
    ~PageOperationMaker() { myChainStart->setNextTemplate(nullptr, false); }

    // The numbers of the operations so far, in order. A failing run prints them, so that the path
    // to the failure can be followed.
    QStringList made;

    void next()
    {
        // Answers an earlier operation did not use are dropped and three new ones queued, so no
        // operation is answered by leftovers of the one before. They are drawn at random, so a
        // question may be declined, accepted or answered with Ok.
        myScripted.clear();
        for (int i = 0; i < 3; ++i) {
            static const QMessageBox::StandardButton buttons[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok};
            myScripted << ZelkScriptedRequester::Answer::button(buttons[bounded(3)]);
        }
        ETPhotoFunModel* model = myBook.model.get();
        ETPhotoFunPage* page = randomPage();
        // All choices come from the one seeded generator. Adding, removing or reordering a draw
        // changes everything after it, and the fixed seeds then stand for other runs than before.
        // The values 0 to 12 have their own case; 13 falls to the default and adds a page step.
        const int which = bounded(14);
        made << QString::number(which);
        // Single flags and one combination, 36 = 32 + 4. The value is drawn even when the chosen
        // operation takes no flags, so the number of draws up to here is the same for each
        // operation.
        static const int flagChoices[] = {0, 2, 4, 16, 32, 64, 128, 36};
        const int flags = flagChoices[bounded(8)];
        switch (which) {
        case 0: manager()->pages()->setTemplate(page, bounded(2) ? myLayout.get() : mySmallLayout.get(), flags); break;
        case 1: manager()->pages()->setLayout(page, myLayout->createAreasForPage(page), flags); break;
        case 2:
            // Strategies 0 to 10 are tried, and either a single background or the start of the
            // chain. The list holds one template; the second one of the chain comes in through its
            // link.
            manager()->pages()->setPageTemplates(page, {bounded(2) ? myBackground.get() : myChainStart.get()}, bounded(11),
                                        flags);
            break;
        case 3: manager()->pages()->dropTemplates(page, {bounded(2) ? myBackground.get() : myChainStart.get()}); break;
        // Asks for 22, 24 and so on up to 34 normal pages. A book of 24 can thus shrink, stay or
        // grow, and 34 lies above the maximum of 32, so refusals are part of the mix as well.
        case 4: manager()->pages()->changePageCount(model, 22 + 2 * bounded(7), bounded(2)); break;
        case 5: manager()->pages()->moveEmptyDoublePagesToFront(page); break;
        case 6: manager()->pages()->clearPage(page); break;
        case 7: {
            // A page may have no bundle; the operation then does nothing, though its number has
            // been noted already. The random run skips such a step because no entry was added.
            ETFotoBookPageBundle* spread = myBook.pages()->bundleOf(page);
            if (spread)
                manager()->pages()->clearSpread(ETPhotoFunDoublePage(spread->firstPage(), spread->lastPage()));
            break;
        }
        case 8:
            // Start index and start frame are drawn separately, so the frame may lie on quite
            // another page than the index, or be null. The undo check has to hold for such pairs
            // too.
            manager()->pages()->fillEmptyImageAreas(model, randomIndex(), randomFrame(), pictures(), myProgress);
            break;
        case 9:
            manager()->pages()->overwriteImageAreas(model, randomIndex(), randomFrame(), pictures(), myProgress);
            break;
        case 10:
            manager()->pages()->overwriteFirstImageAreaAndFillEmpty(model, randomIndex(), randomFrame(), pictures(),
                                                           myProgress);
            break;
        case 11:
            manager()->pages()->fillEmptyImageAreasOrCreateNew(model, randomIndex(), nullptr, pictures(), myProgress);
            break;
        case 12: {
            // The sums are 11 = 1 + 2 + 8 and 33 = 32 + 1. Values with 1 in them let the operation
            // add page steps.
            static const int modificationFlags[] = {0, 1, 8, 11, 33, 128};
            // The operation takes plain pointers, so this vector keeps the records alive during
            // the call and frees them when the case ends. Entries in the history outlast the
            // records.
            std::vector<std::unique_ptr<ETPhotoFunPageModification>> owned;
            QList<ETPhotoFunPageModification*> records;
            // Draws zero to three records, so an empty list is tried as well.
            for (int i = bounded(4); i > 0; --i) {
                // The first value runs from 0 to 9 and the fill mode from 1 to 5. Three records in
                // four ask for a normal page; the rest ask for a front cover, which does not fit
                // the pages inside the book.
                owned.push_back(std::make_unique<ETPhotoFunPageModification>(
                    bounded(10), 1 + bounded(5), 0, 0, 0, bounded(4) ? NORMALPAGE : FRONTCOVER));
                ETPhotoFunPageModification* record = owned.back().get();
                // Half of the records bring a template, and that is either a page background or a
                // layout with frames, so the fill step that follows meets pages with and without
                // new frames.
                if (bounded(2))
                    record->templates.append(bounded(2) ? myBackground.get() : myLayout.get());
                record->images = pictures();
                if (bounded(3) == 0)
                    record->imageBackground = picture(QStringLiteral("hg"));
                if (bounded(3) == 0)
                    record->headline = QStringLiteral("Titel %1").arg(bounded(100));
                records << record;
            }
            manager()->pages()->doModifications(page, records, modificationFlags[bounded(6)], myProgress);
            break;
        }
        default: manager()->pages()->addPageStep(model, bounded(2)); break;
        }
    }

private:
    // Gives 0 to n - 1, so n has to be at least 1. Indexes drawn from the page count are therefore
    // valid ones.
    int bounded(int n) { return static_cast<int>(myRandom.bounded(n)); }
    int randomIndex() { return bounded(myBook.pages()->count()); }
    ETPhotoFunPage* randomPage() { return myBook.page(randomIndex()); }
    ETPhotoFunArea* randomFrame()
    {
        const ETPhotoFunAreaList frames = myBook.pages()->allAreas(IMAGEAREA);
        // The empty test comes first, as there is nothing to draw from an empty list. Otherwise
        // one draw in three gives null, so that operations also run without a start frame.
        if (frames.isEmpty() || bounded(3) == 0)
            return nullptr;
        return frames.at(bounded(static_cast<int>(frames.size())));
    }
    QList<ETImage*> pictures()
    {
        QList<ETImage*> result;
        // One to five pictures out of six names, r0 to r5. The same picture may come up more than
        // once in a list, so filling also has to cope with duplicates.
        for (int i = 1 + bounded(5); i > 0; --i)
            result << picture(QStringLiteral("r%1").arg(bounded(6)));
        return result;
    }

    // Members are initialised in this order, whatever the order in the constructor's list. The two
    // references and the progress pointer own nothing.
    Book24& myBook;
    QRandomGenerator myRandom;
    ZelkScriptedRequester& myScripted;
    ETProgressDialogController* myProgress;
    std::unique_ptr<ETTemplate> myLayout;
    std::unique_ptr<ETTemplate> mySmallLayout;
    std::unique_ptr<ETTemplate> myBackground;
    std::unique_ptr<ETTemplate> myChainStart;
    std::unique_ptr<ETTemplate> myChainEnd;
};

} // namespace

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once per
// row. Each test makes its own book, but the undo manager, its history and the page count hook are
// shared, so a test has to leave them empty. The operations give 1 when carried out and 0 when
// refused or declined. A failing check returns from the slot at once.
class TestTemplateMacros : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. If the resources cannot be set up, Qt Test runs none of the
    // tests, instead of letting each fail for the same reason.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void layoutTakesPicturesInOldOrder()
    {
        Book24 book;
        const int p = book.firstNormal();
        // Three pictures meet a layout with two frames: the first two in the old order move over,
        // and the third finds no frame.
        ETImage* pictures[] = {picture(QStringLiteral("a")), picture(QStringLiteral("b")), picture(QStringLiteral("c"))};
        ETPhotoFunImage* old[] = {book.frame(p, 0, pictures[0]), book.frame(p, 0, pictures[1]),
                                  book.frame(p, 0, pictures[2])};
        // The page number and the spine text (last argument 1) are no donors for the layout. Both
        // must still be the same objects on the page afterwards, although the layout replaces the
        // frames around them.
        auto* number = new ETPhotoFunText(book.page(p), QRect(10, 900, 100, 50), 0, 0);
        number->setPageNumber(true);
        settleText(number);
        book.page(p)->addArea(number, true);
        auto* spine = new ETPhotoFunText(book.page(p), QRect(10, 10, 100, 50), 0, 1);
        settleText(spine);
        book.page(p)->addArea(spine, true);
        // Taken after the whole set-up, so that undoing the one step has to bring back exactly
        // this state, with the three old frames in it.
        const QString before = DocumentDigest::digest(book.model.get());
        auto layout = layoutTemplate({0, 0});

        QCOMPARE(manager()->pages()->setTemplate(book.page(p), layout.get(), 0), 1);

        const ETPhotoFunAreaList frames = book.page(p)->areas().filterByType(IMAGEAREA);
        QCOMPARE(frames.size(), 2);
        // The old frames themselves must be gone: the layout brings its own and takes over only
        // their pictures.
        for (ETPhotoFunImage* area : old)
            QVERIFY(!frames.contains(area));
        QSet<ETImage*> shown;
        for (ETPhotoFunArea* area : frames)
            shown.insert(area->image());
        // Compared as a set, so the test fixes which pictures survive, a and b but not c, and
        // leaves open which of the two frames shows which.
        QCOMPARE(shown, (QSet<ETImage*>{pictures[0], pictures[1]}));
        QVERIFY(book.page(p)->areas().contains(number));
        QVERIFY(book.page(p)->areas().contains(spine));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Template setzen"));
        const QString difference = stepComesBack(book.model.get());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        stack()->undo();
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(book.model.get())), QString());
    }

    void textDonorFillsTextFrameAndCalendarsStayWith128()
    {
        Book24 book;
        const int p = book.firstNormal();
        auto* text = new ETPhotoFunText(book.page(p), QRect(100, 600, 800, 300), 0, 0);
        // The text has content, which makes it a donor: its words are to turn up in the layout's
        // text frame, while the old area goes.
        text->setHtml(QStringLiteral("<p>Urlaub</p>"));
        settleText(text);
        book.page(p)->addArea(text, true);
        auto* calendar = new ETPhotoFunCalendarium(book.page(p), QRect(100, 100, 800, 400), 0, ETCalendariumParameters());
        book.page(p)->addArea(calendar, true);
        auto layout = layoutTemplate({0}, true);

        // The areas are made from the layout for this one call and end up on the page. The second
        // call further down therefore makes a new set instead of passing these again.
        QCOMPARE(manager()->pages()->setLayout(book.page(p), layout->createAreasForPage(book.page(p)), 128), 1);

        const ETPhotoFunAreaList texts = book.page(p)->areas().filterByType(TEXTAREA);
        QCOMPARE(texts.size(), 1);
        // A new area with the old words: the content was carried over, not the object.
        QVERIFY(texts.first() != text);
        QVERIFY(dynamic_cast<ETPhotoFunText*>(texts.first())->toPlainText().contains(QStringLiteral("Urlaub")));
        QVERIFY(book.page(p)->areas().contains(calendar));
        QCOMPARE(stack()->text(0), QStringLiteral("Layout setzen"));

        // Without 128 the calendar goes.
        QCOMPARE(manager()->pages()->setLayout(book.page(p), layout->createAreasForPage(book.page(p)), 0), 1);
        QVERIFY(!book.page(p)->areas().contains(calendar));
    }

    void donorTurns_data()
    {
        // The red quarter starts at the top left and moves with the turn: 90 degrees takes it to
        // the top right, 180 to the bottom right, 270 to the bottom left. 75 is no quarter turn,
        // so the picture keeps its direction and stays the same object.
        QTest::addColumn<int>("donorRotation");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<bool>("turned");
        QTest::newRow("90 a quarter clockwise") << 90 << QStringLiteral("tr") << true;
        QTest::newRow("75 none") << 75 << QStringLiteral("tl") << false;
        QTest::newRow("180 half") << 180 << QStringLiteral("br") << true;
        QTest::newRow("270 a quarter counter-clockwise") << 270 << QStringLiteral("bl") << true;
    }
    void donorTurns()
    {
        QFETCH(int, donorRotation);
        QFETCH(QString, corner);
        QFETCH(bool, turned);
        Book24 book;
        const int p = book.firstNormal();
        ETImage* original = markedPicture();
        QVERIFY(original);
        // The donor frame is rotated and the layout's frame is not, so the rotation has to go into
        // the picture itself, or the picture would lie differently on the page than before.
        book.frame(p, donorRotation, original);
        auto layout = layoutTemplate({0});

        QCOMPARE(manager()->pages()->setLayout(book.page(p), layout->createAreasForPage(book.page(p)), 0), 1);

        const ETPhotoFunAreaList frames = book.page(p)->areas().filterByType(IMAGEAREA);
        QCOMPARE(frames.size(), 1);
        ETImage* shown = frames.first()->image();
        QCOMPARE(shown != original, turned);
        // Portrait is expected only after a quarter turn. For 90, 90 % 180 is not 0 and the
        // picture turned, so it is 32 x 64. For 180 the remainder is 0 and the shape stays. For 75
        // the remainder is not 0 either, but nothing turned, so the second condition decides.
        QCOMPARE(shown->size().width() < shown->size().height(), donorRotation % 180 != 0 && turned);
        QCOMPARE(redCorner(shown), corner);
        // The turned picture is a registered item with a file of its own: looking that file up
        // gives the same object, not a second one.
        if (turned)
            QCOMPARE(ETItemRegistry::instance()->imageForPath(shown->fileInfo()), shown);
    }


    // The demo book: 0 back cover, 1 spine, 2 front cover, 3..26 normal pages,
    // odd indexes left (alignment 1), even ones right (2).
    void strategies_data()
    {
        // The strategy is the one handed to the call, the own value is what the template itself
        // asks for. The rows show that the own value counts when the strategy is 0 and not
        // otherwise.
        QTest::addColumn<int>("strategy");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("holders");
        QList<int> rights;
        QList<int> lefts;
        QList<int> normals;
        // Each list gets twelve of the 24 normal pages: 3, 5 to 25 on the left and 4, 6 to 26 on
        // the right.
        for (int i = 3; i <= 26; ++i) {
            (i % 2 ? lefts : rights) << i;
            normals << i;
        }
        // In most rows the start page holds the template afterwards, but not in all: strategy 5
        // started on left page 7 fills the right pages alone, and strategy 4 started on right page
        // 8 only the left ones. Strategy 9 takes its side from the start page, and 8 runs from the
        // start page to the last, so 24 gives 24, 25 and 26.
        QTest::newRow("0 with own 0: this page") << 0 << 0 << 7 << QList<int>{7};
        QTest::newRow("0 with own 8: to the end") << 0 << 8 << 23 << QList<int>{23, 24, 25, 26};
        QTest::newRow("1 only this page") << 1 << 3 << 8 << QList<int>{8};
        QTest::newRow("3 normal pages") << 3 << 1 << 8 << normals;
        QTest::newRow("5 right pages") << 5 << 1 << 7 << rights;
        QTest::newRow("4 left pages") << 4 << 1 << 8 << lefts;
        QTest::newRow("9 on a right page") << 9 << 1 << 8 << rights;
        QTest::newRow("9 on a left page") << 9 << 1 << 9 << lefts;
        QTest::newRow("own 9 on a left page") << 0 << 9 << 9 << lefts;
        QTest::newRow("8 to the end") << 8 << 1 << 24 << QList<int>{24, 25, 26};
        QTest::newRow("unknown: this page") << 42 << 1 << 10 << QList<int>{10};
    }
    void strategies()
    {
        QFETCH(int, strategy);
        QFETCH(int, own);
        QFETCH(int, start);
        QFETCH(QList<int>, holders);
        Book24 book;
        auto templ = pageBackground(QStringLiteral("muster"));
        templ->setRepeat(own);
        // Set up before the call, because the message for the unknown strategy is written while
        // the pages are being chosen.
        ZelkTest::MessageRecorder messages;

        QCOMPARE(manager()->pages()->setPageTemplates(book.page(start), {templ.get()}, strategy, 0), 1);

        QCOMPARE(book.holders(templ.get()), holders);
        // The warning must come for strategy 42 and for none of the other rows, so the check
        // covers a missing message as well as a needless one.
        QCOMPARE(messages.contains(QStringLiteral("ETPhotoFunPageListModel::canAcceptPageTemplate hat nicht "
                                                  "implementierete InsertionStrategy entdeckt, benutze 'nur auf "
                                                  "dieser Seite'!")),
                 strategy == 42);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Templates setzen"));
    }

    void resolvedStrategyGoesToTheModel_data()
    {
        // Strategy 9 is first resolved to a side by the start page. The model must then remember
        // the template for new pages of that side alone: value 0 holds the one for left pages,
        // value 1 the one for right pages.
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("left");
        QTest::newRow("right page: new right pages") << 8 << false;
        QTest::newRow("left page: new left pages") << 9 << true;
    }
    void resolvedStrategyGoesToTheModel()
    {
        QFETCH(int, start);
        QFETCH(bool, left);
        Book24 book;
        auto templ = pageBackground(QStringLiteral("muster"));
        QCOMPARE(manager()->pages()->setPageTemplates(book.page(start), {templ.get()}, 9, 0), 1);
        QCOMPARE(book.model->mementoValue(0) == templ.get(), left);
        QCOMPARE(book.model->mementoValue(1) == templ.get(), !left);
        // The remembered templates belong to the same step, so undoing it has to empty both values
        // again, not just clean the pages.
        stack()->undo();
        QCOMPARE(book.model->mementoValue(0), nullptr);
        QCOMPARE(book.model->mementoValue(1), nullptr);
    }

    void chains_data()
    {
        // A link that is not joined moves on to the next page, a joined one stays on the page.
        // From 26, the last page, there is no next one, so the second template is left out and the
        // call still gives 1.
        QTest::addColumn<bool>("joined");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("firstHolders");
        QTest::addColumn<QList<int>>("secondHolders");
        QTest::newRow("next page") << false << 7 << QList<int>{7} << QList<int>{8};
        QTest::newRow("joined: same page") << true << 7 << QList<int>{7} << QList<int>{7};
        QTest::newRow("stops at the last page") << false << 26 << QList<int>{26} << QList<int>{};
    }
    void chains()
    {
        QFETCH(bool, joined);
        QFETCH(int, start);
        QFETCH(QList<int>, firstHolders);
        QFETCH(QList<int>, secondHolders);
        Book24 book;
        auto first = pageBackground(QStringLiteral("eins"), 16);
        // A joined template shares its page with the first one, so it gets another side value than
        // 16; the test then finds both on page 7.
        auto second = pageBackground(QStringLiteral("zwei"), joined ? 128 : 16);
        first->setNextTemplate(second.get(), joined);

        QCOMPARE(manager()->pages()->setPageTemplates(book.page(start), {first.get()}, 1, 0), 1);

        QCOMPARE(book.holders(first.get()), firstHolders);
        QCOMPARE(book.holders(second.get()), secondHolders);
        // The history is emptied while both templates still live. The second one is destroyed
        // first, as it was declared last, so the link to it is cut as well before the slot ends.
        stack()->clear();
        first->setNextTemplate(nullptr, false);
    }

    void cyclicChainEnds()
    {
        Book24 book;
        // Two joined templates that name each other. Following the links without remembering which
        // were already laid would never end; here each one lands on page 7 once and the call
        // returns.
        auto a = pageBackground(QStringLiteral("a"), 16);
        auto b = pageBackground(QStringLiteral("b"), 128);
        a->setNextTemplate(b.get(), true);
        b->setNextTemplate(a.get(), true);

        QCOMPARE(manager()->pages()->setPageTemplates(book.page(7), {a.get()}, 1, 0), 1);

        QCOMPARE(book.holders(a.get()), QList<int>{7});
        QCOMPARE(book.holders(b.get()), QList<int>{7});
        // Both links have to be cut, as each template points to the other and one of them is
        // destroyed first.
        stack()->clear();
        a->setNextTemplate(nullptr, false);
        b->setNextTemplate(nullptr, false);
    }

    void dropAsksBeforeOverwriting_data()
    {
        // Also decides where the content lies: with two pages it is on page 8, behind the start
        // page 7. The question can then only come if the check follows the chain and looks beyond
        // the start page.
        QTest::addColumn<int>("chainPages");
        QTest::addColumn<QString>("question");
        QTest::newRow("two pages") << 2
                                   << QStringLiteral("Der ausgewählte Inhalt überschreibt alle Bilder und Texte\n"
                                                     "auf den folgenden 2 Seiten.\n\nMöchten Sie fortfahren?");
        QTest::newRow("one page") << 1
                                  << QStringLiteral("Der ausgewählte Inhalt überschreibt alle Bilder und Texte\n"
                                                    "auf dieser Seite.\n\nMöchten Sie fortfahren?");
    }
    void dropAsksBeforeOverwriting()
    {
        QFETCH(int, chainPages);
        QFETCH(QString, question);
        Book24 book;
        // The content lies on the last page the drop covers.
        book.frame(7 + chainPages - 1);
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());
        auto first = pageBackground(QStringLiteral("eins"), 16);
        auto second = pageBackground(QStringLiteral("zwei"), 16);
        if (chainPages == 2)
            first->setNextTemplate(second.get(), false);
        // Declared before the drop so that it answers the question; without a scripted answer a
        // real message box would have to be clicked.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);

        QCOMPARE(manager()->pages()->dropTemplates(book.page(7), {first.get()}), 0);

        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().text, question);
        // Declining still leaves an entry in the history, but one without effect: the digest taken
        // before the drop has to match.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Templates anwenden"));
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);

        // Yes: the chain is laid from the page on.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        QCOMPARE(manager()->pages()->dropTemplates(book.page(7), {first.get()}), 1);
        QCOMPARE(book.holders(first.get()), QList<int>{7});
        // With one page the second template is not linked, so it must not show up anywhere.
        QCOMPARE(book.holders(second.get()), chainPages == 2 ? QList<int>{8} : QList<int>{});
        stack()->clear();
        first->setNextTemplate(nullptr, false);
    }

    void dropOnEmptyPagesAsksNothing()
    {
        Book24 book;
        auto templ = pageBackground(QStringLiteral("eins"), 16);
        // No answer is queued. The list of requests shows that nothing was asked, since there is
        // nothing on page 9 to overwrite.
        ZelkScriptedRequester scripted;
        QCOMPARE(manager()->pages()->dropTemplates(book.page(9), {templ.get()}), 1);
        QVERIFY(scripted.requests().isEmpty());
        QCOMPARE(book.holders(templ.get()), QList<int>{9});
        // Flag 8 and strategy 1 (the template's own): the new-page templates stay.
        QCOMPARE(book.model->mementoValue(0), nullptr);
    }

    void dropWithOwnStrategy9UsesStrategy7()
    {
        Book24 book;
        auto templ = pageBackground(QStringLiteral("rechts"), 16);
        templ->setRepeat(9);
        // The result is 1 although no page takes the template: laying it nowhere and remembering
        // it for new pages counts as done.
        QCOMPARE(manager()->pages()->dropTemplates(book.page(9), {templ.get()}), 1);
        // Strategy 7 (alignment 32) matches no page of this book, and names
        // the templates for new right pages.
        QCOMPARE(book.holders(templ.get()), QList<int>{});
        // Set for right pages although the drop was on page 9, a left one. This is where strategy
        // 7 differs from strategy 9, which goes by the side of the start page.
        QCOMPARE(book.model->mementoValue(1), templ.get());
        QCOMPARE(book.model->mementoValue(0), nullptr);
    }


    void growingAddsWholeSteps()
    {
        Book24 book;
        // The start is moved from 24 to 26 pages first; this step is then cleared, so the one
        // under test is entry 0.
        QCOMPARE(manager()->pages()->changePageCount(book.model.get(), 26, 1), 1);
        QCOMPARE(book.model->numberOfNormalPages(), 26);
        stack()->clear();
        int hookRuns = 0;
        // The hook is one for the whole program and this lambda refers to a local counter, so it
        // has to be taken out again before the slot ends.
        ETMacroChangePageCount::setPageCountHook([&hookRuns](ETPhotoFunModel*) { ++hookRuns; });

        // 31 is no multiple of the page step. Growing from 26 goes 28, 30, 32 and stops at the
        // first count that reaches 31, so the book ends with 32 pages.
        QCOMPARE(manager()->pages()->changePageCount(book.model.get(), 31, 0), 1);

        QCOMPARE(book.model->numberOfNormalPages(), 32);
        QCOMPARE(hookRuns, 1);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Seitenanzahl ändern"));
        // Three steps of two pages, each with the set-up of its pages.
        int inserted = 0;
        // The entry also has children for setting up the new pages, so the children are counted by
        // type and not all together.
        for (int i = 0; i < stack()->command(0)->childCount(); ++i)
            inserted += dynamic_cast<const ETUndoCommandInsertPages*>(stack()->command(0)->child(i)) ? 1 : 0;
        QCOMPARE(inserted, 3);
        stack()->undo();
        QCOMPARE(book.model->numberOfNormalPages(), 26);

        // Above the maximum: refused, the hook is not called.
        hookRuns = 0;
        // 34 lies above 32, the most this book takes. The last argument suppresses questions but
        // does not lift the limit.
        QCOMPARE(manager()->pages()->changePageCount(book.model.get(), 34, 1), 0);
        QCOMPARE(book.model->numberOfNormalPages(), 26);
        QCOMPARE(hookRuns, 0);
        // An empty function removes the hook, together with its reference to the counter.
        ETMacroChangePageCount::setPageCountHook({});
    }

    void shrinking_data()
    {
        QTest::addColumn<bool>("content");
        QTest::addColumn<int>("doNotAsk");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("normalAfter");
        // Going from 24 to 20 removes the indexes 23 to 26. An answer of 0 means that none is
        // queued, as no question is expected in that row; the two rows with an answer differ only
        // in whether the pages go or stay.
        QTest::newRow("empty last pages: no question") << false << 0 << 0 << 1 << 0 << 20;
        QTest::newRow("content, no") << true << 0 << int(QMessageBox::No) << 0 << 1 << 24;
        QTest::newRow("content, yes") << true << 0 << int(QMessageBox::Yes) << 1 << 1 << 20;
        QTest::newRow("content, do not ask") << true << 1 << 0 << 1 << 0 << 20;
    }
    void shrinking()
    {
        QFETCH(bool, content);
        QFETCH(int, doNotAsk);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(int, questions);
        QFETCH(int, normalAfter);
        Book24 book;
        // Page 23 is the first of the four pages to be removed, so this also checks that the
        // search for content starts early enough.
        if (content)
            book.frame(23);
        // Content before the removed pages never counts.
        book.frame(5);
        stack()->clear();
        int hookRuns = 0;
        ETMacroChangePageCount::setPageCountHook([&hookRuns](ETPhotoFunModel*) { ++hookRuns; });
        ZelkScriptedRequester scripted;
        // 0 stands for no question in the table and is not a button to press.
        if (answer)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::StandardButton(answer));

        QCOMPARE(manager()->pages()->changePageCount(book.model.get(), 20, doNotAsk), result);

        // Taken out before the checks. A failing check returns from the slot at once, and the hook
        // would go on referring to a counter that no longer exists.
        ETMacroChangePageCount::setPageCountHook({});
        QCOMPARE(scripted.requests().size(), questions);
        if (questions)
            QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Es werden Seiten gelöscht")));
        QCOMPARE(book.model->numberOfNormalPages(), normalAfter);
        // The hook runs in the declined case too, and an entry is left there as well. That differs
        // from a count above the maximum, where the hook is not called.
        QCOMPARE(hookRuns, 1);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Seitenanzahl ändern"));
        // The removed pages are the last four normal pages.
        if (normalAfter == 20)
            QCOMPARE(book.pages()->count(), 23);
    }

    void newPagesGoBeforeTrailingEmptyPages_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("remembered templates") << true;
        QTest::newRow("as the factory made them") << false;
    }
    void newPagesGoBeforeTrailingEmptyPages()
    {
        QFETCH(bool, remembered);
        Book24 book;
        const ETPhotoFunPageList empty = DocumentTestSupport::newPages(book.model.get(), 2, EMPTYPAGE);
        // The two empty pages go behind the last normal page, to 27 and 28, which makes 29 pages.
        // The set-up goes through the history because it uses the command itself; the history is
        // cleared before the step under test.
        stack()->push(new ETUndoCommandInsertPages(book.model.get(), empty, book.pages()->count()));
        auto left = pageBackground(QStringLiteral("links"));
        auto right = pageBackground(QStringLiteral("rechts"));
        // The templates for new left and new right pages, in this order. In the other row the
        // model remembers none and the new pages carry neither.
        if (remembered)
            book.model->setMementoValues(left.get(), right.get());
        stack()->clear();

        QCOMPARE(manager()->pages()->addPageStep(book.model.get(), 0), 1);

        // 27 pages of the book, two empty ones and a step of two make 31. The new pages take 27
        // and 28, and the same two empty pages move on to 29 and 30.
        QCOMPARE(book.pages()->count(), 31);
        QCOMPARE(book.page(29), empty[0]);
        QCOMPARE(book.page(30), empty[1]);
        QCOMPARE(book.page(27)->type(), NORMALPAGE);
        // 27 is odd and so a left page, 28 is a right one; each gets the template of its side.
        QCOMPARE(book.holders(left.get()), remembered ? QList<int>{27} : QList<int>{});
        QCOMPARE(book.holders(right.get()), remembered ? QList<int>{28} : QList<int>{});
        // The two templates are destroyed before the book, so the history that names them is
        // cleared here already and not only by the book.
        stack()->clear();
    }

    void emptySpreadMovesToTheFront()
    {
        Book24 book;
        ZelkScriptedRequester scripted;
        ETPhotoFunPage* target = book.page(7);
        // Every spread after the target's (9/10 ... 25/26) holds a picture;
        // the empty spreads before it do not count.
        for (int i = 9; i <= 26; i += 2)
            book.frame(i);
        // Page 7 and its neighbour stay empty, and so do the spreads before them. The search looks
        // only behind the target and so finds none to move.
        stack()->clear();

        // None after the target: asks to add pages; no → 0.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QCOMPARE(manager()->pages()->moveEmptyDoublePagesToFront(target), 0);
        QCOMPARE(scripted.requests().size(), 1);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Sollen weitere Seiten hinzugefügt werden?")));

        // Yes: a page step is added and its spread moves in front of the target.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        const int before = book.pages()->count();
        QCOMPARE(manager()->pages()->moveEmptyDoublePagesToFront(target), 1);
        QCOMPARE(book.pages()->count(), before + 2);
        // The new spread now lies at 7 and 8, which pushes the target two places back to 9.
        QCOMPARE(book.pages()->indexOf(target), 9);
        QVERIFY(book.page(7)->areasOnPage(23).filterByContent(2).isEmpty());
        // Looks at the last entry and not at entry 0, because the declined attempt before it may
        // have left one of its own.
        QCOMPARE(stack()->text(stack()->count() - 1), QStringLiteral("Leere Doppelseite nach vorne holen"));
        stack()->undo();
        QCOMPARE(book.pages()->indexOf(target), 7);
    }


    void clearingPagesAndSpreads_data()
    {
        QTest::addColumn<bool>("spread");
        QTest::newRow("page") << false;
        QTest::newRow("spread") << true;
    }
    void clearingPagesAndSpreads()
    {
        QFETCH(bool, spread);
        Book24 book;
        ETPhotoFunPage* left = book.page(9);
        ETPhotoFunPage* right = book.page(10);
        // Both sides get a frame, so the page row can show that the right page is left alone and
        // the spread row that it is cleared.
        book.frame(9);
        book.frame(10);
        auto* spine = new ETPhotoFunText(left, QRect(10, 10, 100, 50), 0, 1);
        settleText(spine);
        left->addArea(spine, true);
        auto templ = pageBackground(QStringLiteral("muster"));
        // Set on the pages directly, without the undo manager, so that both backgrounds hold a
        // template that clearing has to remove.
        left->background()->setTemplate(templ.get());
        right->background()->setTemplate(templ.get());
        // Read while the test's template is already set, so the list may contain it besides the
        // product's own ones. The loop at the end leaves it out for that reason.
        const QList<ETTemplate*> defaultsLeft = left->backgroundTemplates();
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());

        const int result = spread ? manager()->pages()->clearSpread(ETPhotoFunDoublePage(left, right))
                                  : manager()->pages()->clearPage(left);

        QCOMPARE(result, 1);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), spread ? QStringLiteral("Doppelseite löschen") : QStringLiteral("Seite löschen"));
        // Forced: the spine text goes too.
        QVERIFY(left->areasOnPage(23).isEmpty());
        QVERIFY(!left->backgroundTemplates().contains(templ.get()));
        // One expression serves both rows: the right page is empty after clearing the spread and
        // still holds its frame after clearing the left page only. The next check does the same
        // for the template.
        QCOMPARE(right->areasOnPage(23).isEmpty(), spread);
        QCOMPARE(right->backgroundTemplates().contains(templ.get()), !spread);
        // The product's own templates for the page come back.
        for (ETTemplate* own : defaultsLeft) {
            if (own != templ.get())
                QVERIFY(left->backgroundTemplates().contains(own));
        }
        stack()->undo();
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(book.model.get())), QString());
    }


    void fillingSkipsWhatDoesNotFit_data()
    {
        QTest::addColumn<bool>("atMaximum");
        QTest::addColumn<int>("answer");
        QTest::newRow("at the maximum: no question") << true << 0;
        QTest::newRow("question declined") << false << int(QMessageBox::No);
    }
    void fillingSkipsWhatDoesNotFit()
    {
        QFETCH(bool, atMaximum);
        QFETCH(int, answer);
        Book24 book;
        // At 32 pages the book cannot grow any more, so asking for more pages would be pointless
        // and only the closing message may appear.
        if (atMaximum)
            QCOMPARE(manager()->pages()->changePageCount(book.model.get(), 32, 1), 1);
        // Three empty frames on the last spread of the book.
        const int last = book.pages()->count() - 2;
        // Five pictures meet three empty frames, so 5 - 3 = 2 are left over, the number the
        // message has to name.
        ETPhotoFunImage* frames[] = {book.frame(last, 0, nullptr), book.frame(last, 0, nullptr),
                                     book.frame(last, 0, nullptr)};
        stack()->clear();
        ZelkScriptedRequester scripted;
        // The answers are used in the order they are queued: first No to adding pages, then Ok for
        // the message on the skipped pictures. At the maximum just the Ok is queued.
        if (answer)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::StandardButton(answer));
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QList<ETImage*> pictures;
        for (int i = 0; i < 5; ++i)
            pictures << picture(QStringLiteral("f%1").arg(i));

        QCOMPARE(manager()->pages()->fillEmptyImageAreas(book.model.get(), last, nullptr, pictures, nullptr), 1);

        const QList<ZelkScriptedRequester::Request> asked = scripted.requests();
        QCOMPARE(asked.size(), atMaximum ? 1 : 2);
        // The message on the skipped pictures is the last window in both rows, whether or not a
        // question came before it.
        QVERIFY(asked.last().text.contains(QStringLiteral("Die letzten 2 Bilder werden übergangen")));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(frames[i]->image(), pictures[i]);
        QCOMPARE(stack()->text(stack()->count() - 1), QStringLiteral("Bilder einfügen"));
    }

    void fillingAcceptedAddsPages()
    {
        Book24 book;
        const int last = book.pages()->count() - 2;
        // One frame for two pictures: the second one is what makes the macro ask for more pages.
        book.frame(last, 0, nullptr);
        stack()->clear();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        // Each new page of the demo theme brings no frames: the step adds
        // pages but no frames, so the loop goes on to the maximum and then
        // the rest is skipped.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QCOMPARE(manager()->pages()->fillEmptyImageAreas(book.model.get(), last, nullptr,
                                                {picture(QStringLiteral("x1")), picture(QStringLiteral("x2"))}, nullptr),
                 1);
        // From 24 to 32 takes four steps of two pages, yet there are just two windows: the
        // question comes once and its answer holds for the later steps, then the message on the
        // rest follows.
        QCOMPARE(book.model->numberOfNormalPages(), 32);
        QCOMPARE(scripted.requests().size(), 2);
    }

    void fillEmptyStartsAtTheFirstEmptyFrame()
    {
        Book24 book;
        ETPhotoFunImage* filled = book.frame(9);
        ETPhotoFunImage* empty = book.frame(9, 0, nullptr);
        ETImage* old = filled->image();
        stack()->clear();
        // The filled frame is handed in as the start, but it only marks where the search begins:
        // it keeps its picture and the next empty frame gets the new one.
        QCOMPARE(manager()->pages()->fillEmptyImageAreas(book.model.get(), 9, filled, {picture(QStringLiteral("neu"))}, nullptr),
                 1);
        QCOMPARE(filled->image(), old);
        // The pointers can be compared because asking for a picture by the same name gives the
        // same object again. Other tests here rely on this too.
        QCOMPARE(empty->image(), picture(QStringLiteral("neu")));

        ZelkTest::MessageRecorder messages;
        // 99 lies behind the last page. The call is refused with a message that names the index.
        QCOMPARE(manager()->pages()->fillEmptyImageAreas(book.model.get(), 99, nullptr, {picture()}, nullptr), 0);
        QVERIFY(messages.contains(QStringLiteral("void ETMacroFillEmptyImageAreas::doCoreAction(99) ungültige Startseite.")));
    }


    void overwriteRefillsInOrder()
    {
        Book24 book;
        // Four frames for three pictures. The empty start and the two filled frames after it take
        // them in order; the fourth must stay empty, as there is no picture left for it.
        ETPhotoFunImage* start = book.frame(9, 0, nullptr);
        ETPhotoFunImage* second = book.frame(9, 0, picture(QStringLiteral("alt1")));
        ETPhotoFunImage* third = book.frame(9, 0, picture(QStringLiteral("alt2")));
        ETPhotoFunImage* later = book.frame(9, 0, nullptr);
        stack()->clear();
        const QList<ETImage*> pictures{picture(QStringLiteral("n1")), picture(QStringLiteral("n2")),
                                       picture(QStringLiteral("n3"))};
        ZelkScriptedRequester scripted;

        QCOMPARE(manager()->pages()->overwriteImageAreas(book.model.get(), 9, start, pictures, nullptr), 1);

        QCOMPARE(start->image(), pictures[0]);
        QCOMPARE(second->image(), pictures[1]);
        QCOMPARE(third->image(), pictures[2]);
        QCOMPARE(later->image(), nullptr);
        // Replacing pictures that are already there goes without a question, as does having a
        // frame left over.
        QVERIFY(scripted.requests().isEmpty());
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Bilder einfügen"));
        stack()->undo();
        // Undo has to bring back the replaced picture, not just empty the frame.
        QCOMPARE(second->image(), picture(QStringLiteral("alt1")));
    }

    // A spread keeps the frames a layout brings to its later page on its
    // first page: overwriting from the later page fills those frames.
    void overwriteFillsTheFramesOfASpreadsLaterPage()
    {
        Book24 book;
        const int right = book.firstNormal() + 1;
        auto layout = layoutTemplate({0, 0});
        QCOMPARE(manager()->pages()->setTemplate(book.page(right), layout.get(), 0), 1);
        // Asked for by page and not read from the list of areas the page itself keeps, since the
        // frames of page 4 are kept by page 3. The list is taken before the overwriting, so the
        // check is on these very frames.
        const ETPhotoFunAreaList frames = book.page(right)->areasOnPage(30).filterByType(IMAGEAREA);
        QCOMPARE(frames.size(), 2);
        stack()->clear();
        const QList<ETImage*> pictures{picture(QStringLiteral("r1")), picture(QStringLiteral("r2"))};

        // Without a start frame the pictures begin at the first frame lying on the start page.
        QCOMPARE(manager()->pages()->overwriteImageAreas(book.model.get(), right, nullptr, pictures, nullptr), 1);

        QCOMPARE(frames.at(0)->image(), pictures[0]);
        QCOMPARE(frames.at(1)->image(), pictures[1]);
        // The left page's frames stay empty.
        for (ETPhotoFunArea* area : book.page(right - 1)->areasOnPage(30).filterByType(IMAGEAREA))
            QCOMPARE(area->image(), nullptr);
    }

    // The first page of a spread keeps frames lying on its later page
    // before its own (the later page's layout came first): overwriting
    // from the first page fills the frames lying on it.
    void overwriteFromASpreadsFirstPageFillsItsOwnFrames()
    {
        Book24 book;
        const int left = book.firstNormal();
        auto layout = layoutTemplate({0, 0});
        // The order matters: the right page's layout goes first, so its frames come before the
        // left page's in the list both share. Laid the other way round, taking the list from its
        // start would fill the left page as well and the test would show nothing.
        QCOMPARE(manager()->pages()->setTemplate(book.page(left + 1), layout.get(), 0), 1);
        QCOMPARE(manager()->pages()->setTemplate(book.page(left), layout.get(), 0), 1);
        const ETPhotoFunAreaList leftFrames = book.page(left)->areasOnPage(30).filterByType(IMAGEAREA);
        const ETPhotoFunAreaList rightFrames = book.page(left + 1)->areasOnPage(30).filterByType(IMAGEAREA);
        QCOMPARE(leftFrames.size(), 2);
        QCOMPARE(rightFrames.size(), 2);
        stack()->clear();
        const QList<ETImage*> pictures{picture(QStringLiteral("l1")), picture(QStringLiteral("l2"))};

        QCOMPARE(manager()->pages()->overwriteImageAreas(book.model.get(), left, nullptr, pictures, nullptr), 1);

        QCOMPARE(leftFrames.at(0)->image(), pictures[0]);
        QCOMPARE(leftFrames.at(1)->image(), pictures[1]);
        // Had the macro simply gone through the shared list, l1 and l2 would be in these frames.
        for (ETPhotoFunArea* area : rightFrames)
            QCOMPARE(area->image(), nullptr);
    }

    void invalidStartIsRefused_data()
    {
        QTest::addColumn<QString>("macro");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("log");
        // One index beyond the last page and one below the first, so both ends of the range are
        // covered, each with another macro.
        QTest::newRow("overwrite") << "overwrite" << 99
                                   << "void ETMacroOverwriteImageAreas::doCoreAction(99) ungültige Startseite.";
        QTest::newRow("or create new") << "create" << -1
                                       << "ETMacroFillEmptyImageAreasOrCreateNew::doCoreAction(-1) ungültige Startseite.";
    }
    void invalidStartIsRefused()
    {
        QFETCH(QString, macro);
        QFETCH(int, start);
        QFETCH(QString, log);
        Book24 book;
        // An empty frame that could take the picture is there on purpose: a macro that corrected
        // the bad index instead of refusing it would change the book and the digest.
        book.frame(9, 0, nullptr);
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());
        ZelkTest::MessageRecorder messages;

        const int result = macro == QLatin1String("overwrite")
            ? manager()->pages()->overwriteImageAreas(book.model.get(), start, nullptr, {picture()}, nullptr)
            : manager()->pages()->fillEmptyImageAreasOrCreateNew(book.model.get(), start, nullptr, {picture()}, nullptr);

        QCOMPARE(result, 0);
        QVERIFY2(messages.contains(log), qPrintable(messages.warnings().join('\n')));
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(book.model.get())), QString());
    }

    void progressClosesForTheQuestion()
    {
        Book24 book;
        const int last = book.pages()->count() - 2;
        book.frame(last, 0, nullptr);
        stack()->clear();
        ETProgressDialogController progress;
        // The last argument is the value the dialog starts with; it is checked again after the
        // reopening, as is the label.
        progress.start(QStringLiteral("Bilder werden eingefügt"), 4, 1);
        QVERIFY(progress.dialog());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QList<bool> openDuringWindows;
        // Runs at the moment a window would open, and notes whether the progress dialog is open
        // then. Looking only after the call would miss that it was closed in between.
        scripted.setOnRequest(
            [&](const ZelkScriptedRequester::Request&) { openDuringWindows << (progress.dialog() != nullptr); });

        QCOMPARE(manager()->pages()->fillEmptyImageAreas(book.model.get(), last, nullptr,
                                                {picture(QStringLiteral("p1")), picture(QStringLiteral("p2"))},
                                                &progress),
                 1);

        // Closed for the question and for the message, open again afterwards
        // with its state.
        QCOMPARE(openDuringWindows, (QList<bool>{false, false}));
        QVERIFY(progress.dialog());
        QCOMPARE(progress.labelText(), QStringLiteral("Bilder werden eingefügt"));
        QCOMPARE(progress.value(), 1);
        progress.finish(0);
    }

    void overwriteFirstReplacesTheStartFrame_data()
    {
        QTest::addColumn<bool>("startFilled");
        QTest::newRow("filled start frame") << true;
        QTest::newRow("empty start frame") << false;
    }
    void overwriteFirstReplacesTheStartFrame()
    {
        QFETCH(bool, startFilled);
        Book24 book;
        // The frame handed in is replaced whether it holds a picture or not; that is what sets
        // this macro apart from plain filling.
        ETPhotoFunImage* start = book.frame(9, 0, startFilled ? picture(QStringLiteral("alt0")) : nullptr);
        ETPhotoFunImage* filled = book.frame(9, 0, picture(QStringLiteral("alt1")));
        ETPhotoFunImage* empty = book.frame(9, 0, nullptr);
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());
        const QList<ETImage*> pictures{picture(QStringLiteral("n1")), picture(QStringLiteral("n2"))};

        QCOMPARE(manager()->pages()->overwriteFirstImageAreaAndFillEmpty(book.model.get(), 9, start, pictures, nullptr), 1);

        QCOMPARE(start->image(), pictures[0]);
        // The second picture passes over this filled frame and goes to the empty one behind it, so
        // only the first frame is overwritten.
        QCOMPARE(filled->image(), picture(QStringLiteral("alt1")));
        QCOMPARE(empty->image(), pictures[1]);
        const QString undone = oneEntryUndoes(book.model.get(), QStringLiteral("Bilder einfügen"), before);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    void orCreateNewCascadesNewFrames()
    {
        Book24 book;
        // The spread of pages 9 (left) and 10; its only empty frame is on 10.
        ETPhotoFunImage* empty = book.frame(10, 0, nullptr);
        // Filled, so it cannot take a picture. Of the four pictures one goes into the empty frame
        // and three need new frames.
        book.frame(10);
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());
        QList<ETImage*> pictures;
        for (int i = 0; i < 4; ++i)
            pictures << picture(QStringLiteral("c%1").arg(i));

        // The start frame is not used: the spread of the start page counts.
        QCOMPARE(manager()->pages()->fillEmptyImageAreasOrCreateNew(book.model.get(), 10, empty, pictures, nullptr), 1);

        const ETPhotoFunAreaList created = book.page(9)->areasOnPage(23).filterByType(IMAGEAREA);
        QCOMPARE(created.size(), 3);
        // The expected size comes from the page display for a picture of 800 x 600, so the test
        // fixes the positions and the order but no size of its own.
        const QSize size = ETPhotoFunPageDisplay(*book.page(9)).initialAreaSize(QSize(800, 600));
        QList<QRect> rects;
        QSet<ETImage*> shown{empty->image()};
        for (ETPhotoFunArea* area : created) {
            rects << area->rect();
            shown.insert(area->image());
        }
        // Each new frame lies 60 further right and 60 further down than the one before, starting
        // at (200, 300), so none hides another completely.
        QCOMPARE(rects, (QList<QRect>{QRect(QPoint(200, 300), size), QRect(QPoint(260, 360), size),
                                      QRect(QPoint(320, 420), size)}));
        // Four frames and four different pictures: if the sets are equal, no picture was lost and
        // none was placed twice.
        QCOMPARE(shown, (QSet<ETImage*>(pictures.begin(), pictures.end())));
        const QString undone = oneEntryUndoes(book.model.get(), QStringLiteral("Bilder einfügen"), before);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    void modificationsByFillMode_data()
    {
        QTest::addColumn<int>("fillMode");
        QTest::addColumn<bool>("placed");
        // Page 9 has a single, empty frame, so modes 1, 2, 3 and 5 all lead to the same result,
        // and mode 4 is the one that leaves it empty.
        QTest::newRow("1 overwrite") << 1 << true;
        QTest::newRow("2 overwrite the first") << 2 << true;
        QTest::newRow("3 fill empty") << 3 << true;
        QTest::newRow("4 no pictures") << 4 << false;
        QTest::newRow("5 fill or create") << 5 << true;
    }
    void modificationsByFillMode()
    {
        QFETCH(int, fillMode);
        QFETCH(bool, placed);
        Book24 book;
        ETPhotoFunPage* page = book.page(9);
        ETPhotoFunImage* frame = book.frame(9, 0, nullptr);
        auto* calendar = new ETPhotoFunCalendarium(page, QRect(100, 500, 800, 400), 0, ETCalendariumParameters());
        page->addArea(calendar, true);
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());
        auto templ = pageBackground(QStringLiteral("muster"));
        // The record only points to these parameters, so they have to live until the call is over.
        ETCalendariumParameters colours;
        colours.colorSchema().setName(QStringLiteral("Blau"));
        ETPhotoFunPageModification modification(1, fillMode, 0, 0, 0, NORMALPAGE);
        modification.templates.append(templ.get());
        modification.images = {picture(QStringLiteral("m1"))};
        modification.imageBackground = picture(QStringLiteral("hg"));
        modification.headline = QStringLiteral("Sommer");
        modification.calendarParameters = &colours;

        // 32: the page template keeps the frames.
        QCOMPARE(manager()->pages()->doModifications(page, {nullptr, &modification}, 32, nullptr), 1);

        // The null record in front of the real one takes up no page: the modification still lands
        // on 9, the start page.
        QCOMPARE(book.holders(templ.get()), QList<int>{9});
        QCOMPARE(frame->image() == picture(QStringLiteral("m1")), placed);
        QVERIFY(page->hasImageBackground());
        QCOMPARE(textsShowing(page, QStringLiteral("Sommer")), 1);
        QCOMPARE(calendar->parameters().colorSchema().name(), QStringLiteral("Blau"));
        // Template, picture, background, headline and calendar colours together have to be one
        // entry that a single undo takes back. This check comes last, as it undoes the step.
        const QString undone = oneEntryUndoes(book.model.get(), QStringLiteral("Modifikationen durchführen"), before);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    void modificationsAddPagesWhereTheTypeDiffers_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("secondType");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<QList<int>>("holders");
        // Page 26 is the last page; it holds a picture, so new pages follow it.
        QTest::newRow("missing page, value 1: a page step") << 26 << int(NORMALPAGE) << 33 << true
                                                            << QList<int>{26, 27};
        QTest::newRow("missing page, no value 1: logged") << 26 << int(NORMALPAGE) << 32 << false << QList<int>{26};
        // Page 26 exists and is a normal page, so the second record goes there and the value 1 in
        // 33 = 32 + 1 has nothing to do. With FRONTCOVER in the next row the same page does not
        // fit and a step is added, though the template still goes to 26.
        QTest::newRow("type fits: no step") << 25 << int(NORMALPAGE) << 33 << false << QList<int>{25, 26};
        QTest::newRow("type differs: a page step") << 25 << int(FRONTCOVER) << 33 << true << QList<int>{25, 26};
        // Value 2 alone is the templates' flag, not a page step.
        QTest::newRow("flag 2 adds no pages") << 26 << int(NORMALPAGE) << 34 << false << QList<int>{26};
    }
    void modificationsAddPagesWhereTheTypeDiffers()
    {
        QFETCH(int, start);
        QFETCH(int, secondType);
        QFETCH(int, flags);
        QFETCH(bool, stepped);
        QFETCH(QList<int>, holders);
        Book24 book;
        book.frame(26);
        stack()->clear();
        const int pagesBefore = book.pages()->count();
        auto templ = pageBackground(QStringLiteral("muster"));
        ETPhotoFunPageModification first(1, 0, 0, 0, 0, NORMALPAGE);
        // Only the type differs from the first record. It is meant for the page after the start,
        // which is 27 and does not exist when the start is 26.
        ETPhotoFunPageModification second(1, 0, 0, 0, 0, secondType);
        first.templates.append(templ.get());
        second.templates.append(templ.get());
        ZelkTest::MessageRecorder messages;

        QCOMPARE(manager()->pages()->doModifications(book.page(start), {&first, &second}, flags, nullptr), 1);

        QCOMPARE(book.pages()->count(), pagesBefore + (stepped ? book.model->productType().pageStep() : 0));
        QCOMPARE(book.holders(templ.get()), holders);
        // The message names 27, the first index behind the book. It must appear just in the rows
        // where the second record found no page, which are those with one holder.
        QCOMPARE(messages.contains(QStringLiteral("ETMacroDoModifications::doCoreAction()(int 27) nicht im gültigen "
                                                  "Breich.")),
                 holders.size() == 1);
        QCOMPARE(stack()->count(), 1);
    }

    void modificationsStopWhenCancelled()
    {
        Book24 book;
        stack()->clear();
        std::unique_ptr<ETTemplate> templates[] = {pageBackground(QStringLiteral("eins")),
                                                   pageBackground(QStringLiteral("zwei")),
                                                   pageBackground(QStringLiteral("drei"))};
        // QList needs elements it can copy, so the records are held by shared pointers here; the
        // plain pointers next to them are what the call takes.
        QList<std::shared_ptr<ETPhotoFunPageModification>> owned;
        QList<ETPhotoFunPageModification*> records;
        for (auto& templ : templates) {
            owned << std::make_shared<ETPhotoFunPageModification>(1, 3, 0, 0, 0, NORMALPAGE);
            owned.last()->templates.append(templ.get());
            // Each record brings a picture as well as a template, so that the progress is asked
            // during the work and not only between records.
            owned.last()->images = {picture()};
            records << owned.last().get();
        }
        ScriptedProgress progress;
        // Pressed while the first record is applied (its template is on page 9).
        progress.cancelWhen = [&] { return book.page(9)->backgroundTemplates().contains(templates[0].get()); };

        // Cancelling is no failure: the call still gives 1, because the first record was applied.
        QCOMPARE(manager()->pages()->doModifications(book.page(9), records, 32, &progress), 1);

        QCOMPARE(book.holders(templates[0].get()), QList<int>{9});
        QCOMPARE(book.holders(templates[1].get()), QList<int>{});
        QCOMPARE(book.holders(templates[2].get()), QList<int>{});
        // What was done stays, as one entry.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Modifikationen durchführen"));
        // Makes sure that the stop came from the cancel button, which must have been asked at
        // least once.
        QVERIFY(progress.queries > 0);

        ZelkTest::MessageRecorder messages;
        // Without a page there is no start index; the message shows it as -1 and nothing is done.
        QCOMPARE(manager()->pages()->doModifications(nullptr, records, 0, nullptr), 0);
        QVERIFY(messages.contains(QStringLiteral("ETMacroDoModifications::doCoreAction()(int -1) nicht im gültigen Breich.")));
    }

    void randomPageOperationsComeBack_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        const quint32 fresh = QRandomGenerator::global()->generate();
        // The two fixed seeds repeat the same runs each time, while the third one differs from run
        // to run and widens the search. Its value is in the row's name, so a failure can be
        // repeated.
        for (quint32 seed : {21u, 22u, fresh})
            QTest::addRow("seed %u", seed) << seed << 60;
    }
    void randomPageOperationsComeBack()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        // Allows longer runs without a rebuild. Text that is no number reads as 0, and a run
        // without steps fails further down, where the book must have changed.
        if (qEnvironmentVariableIsSet("ZELK_ROUNDTRIP_STEPS"))
            steps = qEnvironmentVariableIntValue("ZELK_ROUNDTRIP_STEPS");
        qInfo("seed %u", seed);
        Book24 book;
        book.frame(9);
        book.frame(12, 0, nullptr);
        book.frame(20, 0, nullptr);
        stack()->clear();
        ZelkScriptedRequester scripted;
        ScriptedProgress progress;
        progress.start(QStringLiteral("Bitte warten"), 10, 3);
        // Between 1 and 7. Seed 21 gives 1, so each question to the progress counts as cancelled;
        // seed 22 gives 2, so every second one does.
        const int cancelEvery = 1 + static_cast<int>(seed % 7);
        progress.cancelWhen = [&progress, cancelEvery] { return progress.queries % cancelEvery == 0; };
        PageOperationMaker maker(book, seed, scripted, &progress);

        const QString start = DocumentDigest::digest(book.model.get());
        for (int step = 0; step < steps; ++step) {
            // An operation that adds no entry has nothing to undo, so checking the top of the
            // history would test an older step again.
            const int before = stack()->count();
            maker.next();
            if (stack()->count() == before)
                continue;
            // Checked after each step and not just at the end, so a failure points to the
            // operation that caused it.
            const QString difference = stepComesBack(book.model.get());
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("step %1, seed %2: %3\noperations %4")
                                    .arg(step)
                                    .arg(seed)
                                    .arg(difference, maker.made.join(", "))));
        }
        const QString end = DocumentDigest::digest(book.model.get());
        // Guards against a run in which each operation was refused: undoing nothing would pass
        // without having tested anything.
        QVERIFY(end != start);
        // Whatever the last operation left open, the window is open now.
        progress.reopen();
        scripted.clear();
        // Noted just before the whole history is run back and forth, so any later question to the
        // progress shows as a difference.
        const int queries = progress.queries;

        const QString difference = historyComesBack(book.model.get(), start, end);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("seed %1: %2\noperations %3").arg(seed).arg(difference, maker.made.join(", "))));
        // Undo and redo put snapshots back: no question, no progress.
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(progress.queries, queries);
        QVERIFY(progress.dialog());
        QCOMPARE(progress.value(), 3);
        progress.finish(0);
        // The maker owns templates that the history names and is destroyed before the book, so the
        // history has to go now.
        stack()->clear();
    }

    void setTemplateFlags_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("framesAfter");
        QTest::addColumn<bool>("pictureBackgroundStays");
        QTest::addColumn<int>("textsAfter");
        // The page holds one filled frame, one picture background and one text.
        QTest::newRow("null template") << "null" << 0 << false << 0 << 0 << 1 << true << 1;
        // Flag 16 makes the difference for a locked page: without it the layout is refused, with
        // it the two frames of the layout replace the old one. That layout has no text frame, so
        // the text goes too.
        QTest::newRow("locked page") << "layout" << 0 << true << 0 << 0 << 1 << true << 1;
        QTest::newRow("locked page with 16") << "layout" << 16 << true << 1 << 1 << 2 << true << 0;
        // Flag 4 protects the picture background from a background template. The front cover
        // template does not touch it even without the flag.
        QTest::newRow("background picture") << "background" << 0 << false << 1 << 1 << 1 << false << 1;
        QTest::newRow("background picture with 4") << "background" << 4 << false << 1 << 1 << 1 << true << 1;
        QTest::newRow("front cover bits") << "front" << 0 << false << 1 << 1 << 1 << true << 1;
        // A page template clears frame, text and picture background, and flag 4 alone does not
        // hold it back. 36 = 32 + 4 keeps all three.
        QTest::newRow("page template clears") << "page" << 4 << false << 1 << 1 << 0 << false << 0;
        QTest::newRow("page template with 32") << "page" << 36 << false << 1 << 1 << 1 << true << 1;
        // The layout has two frames, but one is counted afterwards: with 64 its frames are not
        // laid and the page keeps its content.
        QTest::newRow("layout with 64") << "layout" << 64 << false << 1 << 1 << 1 << true << 1;
        QTest::newRow("layout with 2 keeps texts") << "textlayout" << 2 << false << 1 << 1 << 2 << true << 1;
        // 6 = 4 + 2. The old frame makes way for the two of the layout, and the picture background
        // stays.
        QTest::newRow("page layout with 2 lays texts") << "textpage" << 6 << false << 1 << 1 << 2 << true << 1;
    }
    void setTemplateFlags()
    {
        QFETCH(QString, kind);
        QFETCH(int, flags);
        QFETCH(bool, locked);
        QFETCH(int, result);
        QFETCH(int, entries);
        QFETCH(int, framesAfter);
        QFETCH(bool, pictureBackgroundStays);
        QFETCH(int, textsAfter);
        Book24 book;
        const int p = book.firstNormal();
        ETPhotoFunPage* page = book.page(p);
        book.frame(p);
        auto* text = new ETPhotoFunText(page, QRect(100, 600, 800, 300), 0, 0);
        text->setHtml(QStringLiteral("<p>Bleibt</p>"));
        page->addArea(text, true);
        // The spine text is kept apart from the normal one: it is left out of the count below and
        // has to stay in each row, even where the page is cleared.
        auto* spine = new ETPhotoFunText(page, QRect(10, 10, 100, 50), 0, 1);
        page->addArea(spine, true);
        QVERIFY(page->setImageBackground(picture(QStringLiteral("hg")), false, false));
        // Locked last, after frame, texts and picture background are in place, so that the lock
        // affects only the call under test.
        page->setLocked(locked ? 1 : 0);
        stack()->clear();

        // Stays null for the kind "null", and that null pointer is then handed to the call.
        std::unique_ptr<ETTemplate> templ;
        if (kind == QLatin1String("layout")) {
            templ = layoutTemplate({0, 0});
        } else if (kind == QLatin1String("textlayout")) {
            templ = layoutTemplate({0, 0}, true);
        } else if (kind == QLatin1String("textpage")) {
            templ = layoutTemplate({0, 0}, true);
            // Turns the layout into a page template that also brings frames, which is what the
            // last row is about.
            templ->setBackgroundType(16);
        } else if (kind == QLatin1String("background")) {
            templ = pageBackground(QStringLiteral("hintergrund"), 1);
        } else if (kind == QLatin1String("front")) {
            templ = pageBackground(QStringLiteral("vorne"), 2);
        } else if (kind == QLatin1String("page")) {
            templ = pageBackground(QStringLiteral("seite"), 16);
        }

        QCOMPARE(manager()->pages()->setTemplate(page, templ.get(), flags), result);

        // A refused template leaves an empty entry: nothing was pushed.
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Template setzen"));
        // The table's number of entries is read as yes or no: whether the one entry in the history
        // contains any commands at all.
        QCOMPARE(stack()->command(0)->childCount() > 0, entries > 0);
        QCOMPARE(page->areas().filterByType(IMAGEAREA).size(), framesAfter);
        QCOMPARE(page->hasImageBackground(), pictureBackgroundStays);
        int texts = 0;
        for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA))
            texts += area == spine ? 0 : 1;
        QCOMPARE(texts, textsAfter);
        QVERIFY(page->areas().contains(spine));
        // A null template stops at the first test. The list of background templates is checked for
        // templates with a file alone, and they must be in it exactly when the call gave 1.
        if (templ && templ->hasFile())
            QCOMPARE(page->backgroundTemplates().contains(templ.get()), result == 1);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included here, after the class.
ZELK_TEST_MAIN(TestTemplateMacros)
#include "tst_templatemacros.moc"
