/*
 * Converts small photo books and gifts to other product types and checks what changed and, just as
 * much, what did not. A test builds a document, runs the converter or the model's own convert(),
 * and then compares the product type, pages, backgrounds, area positions and undo steps. User
 * questions are answered by a scripted requester that hands out queued answers in order and counts
 * the requests, while a recorder catches the logged warnings. The undo stack and the theme lookup
 * are shared by all tests, so the stack is emptied before each one and the lookup removed at the
 * end.
 */
#include "ConverterTestSupport.h"
#include "../editor/DocumentDigest.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETFotoBookConverter.h"
#include "ETGiftConverter.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunText.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QTest>

using namespace ConverterTestSupport;

namespace {

// These warnings repeat the converter's messages word for word, because the tests look for them in
// the recorded output. Rewording a message there means changing it here too.
const QString OrientationWarning = QStringLiteral(
    "ETFotoBookConverter::convert: die Orientierung der Bücher stimmt nicht überein. Es wird nicht konvertiert");
const QString SameTypeWarning =
    QStringLiteral("ETFotoBookConverter::convert: Quell- und Zielbuch stimmen überein, keine Konvertierung");
const QString FewCoversWarning = QStringLiteral("ETFotoBookConverter::coverPages: Cover hat weniger als 2 Seiten???");
const QString NoCounterpartWarning =
    QStringLiteral("ETFotoBookConverter::convert() konnte kein passendes Template finden!");
// Names the most pages of the booklet chosen.
const QString BookletNote = QStringLiteral("Hinweis: Das Fotoheft kann max. %1 Seiten umfassen.");

// A text with content on the page.
ETPhotoFunText* addText(ETPhotoFunPage* page, const QRect& rect)
{
    // The HTML content makes the page a filled one, which matters where pages are removed. The
    // area is returned so that a test can read its position after the conversion.
    auto* text = new ETPhotoFunText(page, rect, 0, 0);
    text->setHtml(QStringLiteral("<p>Hallo</p>"));
    page->addArea(text, true);
    return text;
}

// Runs one conversion with a converter that lives only for this call. The result is true when the
// book was converted and false for every refusal, whether by the converter or by the user's
// answer.
bool convertBook(ETPhotoFunModel* model, int targetId, bool askUser)
{
    ETFotoBookConverter converter(model, ETProductType(targetId));
    converter.setAskUser(askUser);
    return converter.convert();
}

} // namespace

// Converting documents to another product type: photo books (refusals, the
// binding question, page counts, cover rebuild, scaling, the first page's
// background) and gifts.
class TestProductConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ConverterTestSupport::setUp()); }
    // Takes the lookup out again, so nothing refers to the test's themes after the last test.
    void cleanupTestCase() { ETThemeLookup::install(nullptr); }
    // Tests count undo steps and compare their texts, so steps left over from an earlier test or
    // data row would falsify the result.
    void init() { undoStack()->clear(); }

    void refusalsLeaveTheBookUntouched_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("askUser");
        QTest::addColumn<QString>("warning");
        QTest::newRow("other orientation, asking") << Hardcover << PortraitHardcover << true << OrientationWarning;
        QTest::newRow("other orientation, quiet") << Hardcover << PortraitHardcover << false << OrientationWarning;
        // The binding would ask: the orientation refuses first.
        QTest::newRow("other orientation from clamp") << Clamp << PortraitHardcover << true << OrientationWarning;
        QTest::newRow("same type") << Clamp << Clamp << true << SameTypeWarning;
        // An empty warning means that none is looked for; these rows only check the refusal itself
        // and that the book is untouched.
        QTest::newRow("target without catalogue books") << Clamp << UnsoldHardcover << true << QString();
        QTest::newRow("target without catalogue books, quiet") << Hardcover << UnsoldHardcover << false << QString();
    }
    void refusalsLeaveTheBookUntouched()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, askUser);
        QFETCH(QString, warning);
        auto model = book(from, 20);
        addText(firstNormalPage(model.get()), QRect(100, 100, 800, 300));
        // One entry of earlier work stays where it is.
        ETUndoManager::instance()->pages()->changePageCount(model.get(), 30, 1);
        const QString before = DocumentDigest::digest(model.get());
        const QStringList history = undoTexts();
        const int index = undoStack()->index();

        // No answers are queued. The count has to stay 0 even with askUser set, since a refusal
        // must come before any question is put to the user.
        ZelkScriptedRequester scripted;
        ZelkTest::MessageRecorder messages;
        QVERIFY(!convertBook(model.get(), to, askUser));
        QCOMPARE(scripted.count(), 0);
        // firstDifference() gives an empty string for equal digests. Comparing with it, and not
        // the two digests, makes a failure name the place that changed.
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(model.get())), QString());
        QCOMPARE(undoTexts(), history);
        // The texts alone are not enough: an undo would leave them in the list and only move the
        // index.
        QCOMPARE(undoStack()->index(), index);
        if (!warning.isEmpty())
            QVERIFY(messages.contains(warning));
    }

    // The document refuses the type with id 0 and its own type itself.
    void documentRefusesNoTypeAndItsOwnType()
    {
        auto model = book(Hardcover);
        const QString before = DocumentDigest::digest(model.get());
        ZelkScriptedRequester scripted;
        // These calls use the model's own convert(), the entry the application has, and not a
        // converter built by the test. Both refusals must come without a question.
        QVERIFY(!model->convert(ETProductType(0)));
        QVERIFY(!model->convert(ETProductType(Hardcover)));
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(model.get())), QString());
    }

    void bindingQuestion_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("innerPages");
        QTest::addColumn<bool>("bookletNote");
        // Where a question is asked, the inner pages are listed as affected exactly when the clamp
        // binding is the source or the target. The booklet note appears when the target is the
        // booklet.
        QTest::newRow("clamp to hardcover") << Clamp << Hardcover << true << true << false;
        QTest::newRow("clamp to booklet") << Clamp << Booklet << true << true << true;
        QTest::newRow("clamp to leather") << Clamp << Leather << true << true << false;
        QTest::newRow("hardcover to clamp") << Hardcover << Clamp << true << true << false;
        QTest::newRow("softcover to clamp") << Softcover << Clamp << true << true << false;
        QTest::newRow("hardcover to booklet") << Hardcover << Booklet << true << false << true;
        QTest::newRow("booklet to softcover") << Booklet << Softcover << true << false << false;
        QTest::newRow("softcover to cromolinen") << Softcover << Cromolinen << true << false << false;
        QTest::newRow("cromolinen to hardcover") << Cromolinen << Hardcover << true << false << false;
        QTest::newRow("leather to hardcover") << Leather << Hardcover << true << false << false;
        // The direction matters: softcover to cromolinen asks, the way back does not, and leather
        // asks on the way to hardcover but not to booklet or clamp.
        QTest::newRow("cromolinen to softcover") << Cromolinen << Softcover << false << false << false;
        QTest::newRow("leather to booklet") << Leather << Booklet << false << false << false;
        QTest::newRow("cromolinen to leather") << Cromolinen << Leather << false << false << false;
        QTest::newRow("leather to clamp") << Leather << Clamp << false << false << false;
    }
    // Asked with the answer no: nothing changes. Not asked: the conversion runs.
    void bindingQuestion()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, asked);
        QFETCH(bool, innerPages);
        QFETCH(bool, bookletNote);
        auto model = book(from);
        const QString before = DocumentDigest::digest(model.get());

        ZelkScriptedRequester scripted;
        // A single "No" is queued. Where no question comes up it is simply never used, and the
        // request count stays 0.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        const bool converted = convertBook(model.get(), to, true);
        QCOMPARE(scripted.count(), asked ? 1 : 0);
        // The answer is "No", so a conversion that asked must fail and one that did not ask must
        // succeed.
        QCOMPARE(converted, !asked);
        // Without a request there is no question to inspect, so the unasked rows end here after
        // checking the new type.
        if (!asked) {
            QCOMPARE(model->productType(), ETProductType(to));
            return;
        }
        const ZelkScriptedRequester::Request question = scripted.lastRequest();
        QCOMPARE(question.title, QStringLiteral("Änderung des Einbandes"));
        QVERIFY(question.text.contains(QStringLiteral("<li>Buchumschlag (Cover)</li>")));
        QCOMPARE(question.text.contains(QStringLiteral("<li>Innenseiten</li>")), innerPages);
        QCOMPARE(question.text.contains(BookletNote.arg(ETProductType(to).maxNumOfPages())), bookletNote);
        // Looks for the bare word as well, so a booklet note with a wrong page number cannot slip
        // through in rows that expect none.
        QCOMPARE(question.text.contains(QStringLiteral("Fotoheft")), bookletNote);
        QCOMPARE(DocumentDigest::firstDifference(before, DocumentDigest::digest(model.get())), QString());
        QCOMPARE(undoStack()->count(), 0);
    }

    // Without asking, even filled pages go; asking, the user may keep them.
    void pageRemovalAsksOnlyWhenAskUser()
    {
        auto quiet = book(Hardcover, 40);
        // The text goes on the last page, among those that have to go when 40 pages are cut to the
        // 30 the target allows.
        addText(quiet->pageListModel()->page(quiet->pageListModel()->count() - 1), QRect(100, 100, 800, 300));
        ZelkScriptedRequester scripted;
        QVERIFY(convertBook(quiet.get(), SmallSoftcover, false));
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(quiet->numberOfNormalPages(), 30);

        auto asking = book(Hardcover, 40);
        addText(asking->pageListModel()->page(asking->pageListModel()->count() - 1), QRect(100, 100, 800, 300));
        // Yes to the binding, no to removing filled pages.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        // The second "No" stops the whole conversion although the binding was already accepted:
        // the 40 pages and the old type both stay, and nothing is left half converted.
        QVERIFY(!convertBook(asking.get(), SmallSoftcover, true));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(asking->numberOfNormalPages(), 40);
        QCOMPARE(asking->productType(), ETProductType(Hardcover));
    }

    void pageCountComesIntoTheTargetRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("expected");
        // The target takes 20 to 30 pages: 40 are cut to 30 and 10 filled up to 20. The third row
        // sits exactly on the upper limit and must be left alone.
        QTest::newRow("cut to the largest") << Clamp << 40 << 30;
        QTest::newRow("filled to the smallest") << Clamp << 10 << 20;
        QTest::newRow("inside the range") << Hardcover << 30 << 30;
    }
    // The page count changes before the cover does (clamp to softcover
    // rebuilds the cover).
    void pageCountComesIntoTheTargetRange()
    {
        QFETCH(int, from);
        QFETCH(int, pages);
        QFETCH(int, expected);
        auto model = book(from, pages);
        QVERIFY(convertBook(model.get(), SmallSoftcover, false));
        QCOMPARE(model->numberOfNormalPages(), expected);
        QCOMPARE(model->productType(), ETProductType(SmallSoftcover));
        const QStringList history = undoTexts();
        const qsizetype pageStep = history.indexOf(QStringLiteral("Seitenanzahl ändern"));
        // indexOf() gives -1 for a missing entry, so this demands a page step when the count had
        // to change and forbids one when it did not.
        QCOMPARE(pageStep >= 0, pages != expected);
        // Only the clamp books get their cover rebuilt on the way to this softcover, so only they
        // have a template step whose place can be compared.
        if (from == Clamp) {
            const qsizetype coverStep = history.indexOf(QStringLiteral("Template setzen"));
            QVERIFY2(coverStep >= 0, qPrintable(history.join(QStringLiteral(", "))));
            // Both clamp rows change the page count, so pageStep is a real position here and not
            // -1, which would pass this comparison by accident.
            QVERIFY(pageStep < coverStep);
        }
    }

    void coverRebuild_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("firstType");
        QTest::addColumn<int>("lastType");
        // Expected templates of the first and last cover page; empty: as before.
        QTest::addColumn<QString>("firstTemplate");
        QTest::addColumn<QString>("lastTemplate");
        // The document's theme is "sea": full covers take it, the fabric and
        // clamp covers the theme "normal".
        QTest::newRow("clamp to booklet") << Clamp << Booklet << 64 << 64 << "sea-vollcover" << "sea-vollcover";
        QTest::newRow("clamp to softcover") << Clamp << Softcover << 64 << 64 << "sea-vollcover" << "sea-vollcover";
        // The clamp binding is the one target whose two cover pages differ: the first cover page
        // becomes the back with type 4, the last one the front with type 2.
        QTest::newRow("hardcover to clamp")
            << Hardcover << Clamp << 4 << 2 << "normal-klemmrueckseite" << "normal-klemmvorderseite";
        QTest::newRow("booklet to cromolinen") << Booklet << Cromolinen << 1024 << 1024 << "normal-leinen"
                                               << "normal-leinen";
        QTest::newRow("softcover to leather") << Softcover << Leather << 2048 << 2048 << "normal-leder" << "normal-leder";
        QTest::newRow("leather to cromolinen") << Leather << Cromolinen << 1024 << 1024 << "normal-leinen"
                                               << "normal-leinen";
        QTest::newRow("cromolinen to leather") << Cromolinen << Leather << 2048 << 2048 << "normal-leder"
                                               << "normal-leder";
        QTest::newRow("cromolinen to hardcover") << Cromolinen << Hardcover << 64 << 64 << "sea-vollcover"
                                                 << "sea-vollcover";
        // From here on the cover is kept. The pages keep the source's type and template even
        // though the product is now another one, so a page type such as 1024 does not prove what
        // the book is.
        QTest::newRow("cromolinen to softcover") << Cromolinen << Softcover << 1024 << 1024 << "" << "";
        QTest::newRow("leather to booklet") << Leather << Booklet << 2048 << 2048 << "" << "";
        QTest::newRow("clamp to cromolinen") << Clamp << Cromolinen << 4 << 2 << "" << "";
        QTest::newRow("hardcover to softcover") << Hardcover << Softcover << 64 << 64 << "" << "";
    }
    void coverRebuild()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, firstType);
        QFETCH(int, lastType);
        QFETCH(QString, firstTemplate);
        QFETCH(QString, lastTemplate);
        auto model = book(from, 10, QStringLiteral("sea"));
        ETFotoBookConverter converter(model.get(), ETProductType(to));
        // The page pointers are fetched before the conversion and used after it, so the test also
        // requires that a rebuild changes the cover pages in place and does not replace them.
        const QList<ETPhotoFunPage*> covers = converter.coverPages();
        QVERIFY(covers.size() >= 2);
        // Read before the conversion, because rows with an empty expected name compare against
        // these values.
        const QString firstBefore = backgroundName(covers.first());
        const QString lastBefore = backgroundName(covers.last());

        QVERIFY(converter.convert());
        QCOMPARE(int(covers.first()->type()), firstType);
        QCOMPARE(int(covers.last()->type()), lastType);
        QCOMPARE(backgroundName(covers.first()), firstTemplate.isEmpty() ? firstBefore : firstTemplate);
        QCOMPARE(backgroundName(covers.last()), lastTemplate.isEmpty() ? lastBefore : lastTemplate);
    }

    // A book becomes a booklet stapled without a cover and back: the cover
    // pages (and the spine) go and come as the target's pages have them,
    // the inner pages stay with their areas.
    void coverPagesFollowTheTarget_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("softcover to coverless booklet") << Softcover << CoverlessBooklet;
        QTest::newRow("coverless booklet to clamp") << CoverlessBooklet << Clamp;
    }
    void coverPagesFollowTheTarget()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        auto model = book(from, 10);
        ETPhotoFunPage* inner = firstNormalPage(model.get());
        addText(inner, QRect(100, 200, 800, 400));
        // Runs without questions, so the pages alone are under test and no answer has to be
        // scripted.
        QVERIFY(convertBook(model.get(), to, false));
        QList<int> types;
        for (ETPhotoFunPage* page : model->pageListModel()->pages())
            types << int(page->type());
        // The whole sequence of page types is compared with what the target type lays down for 10
        // pages, the count the book was made with. A cover or spine page too many, missing or out
        // of place shows up at once.
        QCOMPARE(types, ETProductType(to).pageTypes(10));
        // Compares pointers: the inner page must be the very same object, although cover pages in
        // front of it were added or removed.
        QCOMPARE(firstNormalPage(model.get()), inner);
        QCOMPARE(inner->areas().filterByType(TEXTAREA).size(), 1);
    }

    // One cover page: a warning, no cover operation, the conversion goes on.
    void oneCoverPageOnlyWarns()
    {
        auto model = book(OneCoverHardcover);
        ZelkTest::MessageRecorder messages;
        QVERIFY(convertBook(model.get(), Clamp, false));
        QVERIFY(messages.contains(FewCoversWarning));
        // A rebuilt clamp cover would have another page type, so FULLCOVER proves that the cover
        // was left out while the product type still changed.
        QCOMPARE(model->pageListModel()->page(0)->type(), FULLCOVER);
        QCOMPARE(model->productType(), ETProductType(Clamp));
    }

    // 2000 x 1000 to 3000 x 1500: inner pages by 1.5; the cover spread
    // (2100 + 50 + 2100 - 1) x 1050 becomes (3100 + 80 + 3100 - 1) x 1550.
    void areasScale()
    {
        auto model = book(Hardcover, 10);
        ETPhotoFunPage* inner = firstNormalPage(model.get());
        ETPhotoFunText* innerText = addText(inner, QRect(100, 200, 800, 400));
        auto* frame = new ETPhotoFunImage(inner, QRect(1000, 100, 600, 400), 0, 1);
        inner->addArea(frame, true);
        ETPhotoFunPage* cover = model->pageListModel()->page(0);
        ETPhotoFunText* coverText = addText(cover, QRect(425, 105, 850, 210));
        // The spine page is a cover page too, yet scales like the inner pages.
        ETPhotoFunPage* spine = model->pageListModel()->spinePage();
        QVERIFY(spine && spine->isCover());
        // (Its place is kept in the spread's coordinates, from the back cover's left edge.)
        ETPhotoFunText* spineArea = addText(spine, QRect(10, 100, 40, 200));
        const QRect spineBefore = spineArea->position().rect();
        QCOMPARE(spineBefore, QRect(2110, 100, 40, 200));
        QVERIFY(spineText(model.get()));

        // The converter is held here, and convertBook() not used, because the old spread size has
        // to be read from it before convert() runs.
        ETFotoBookConverter converter(model.get(), ETProductType(LargeHardcover));
        QCOMPARE(converter.coverSpreadSize(), QSize(4249, 1050));
        QVERIFY(converter.convert());
        QCOMPARE(cover->buddies()->size(), QSize(6279, 1550));
        // Every value grows by 1.5: 100 to 150, 200 to 300, 800 to 1200 and 400 to 600.
        QCOMPARE(innerText->position().rect(), QRect(150, 300, 1200, 600));
        QCOMPARE(frame->position().rect(), QRect(1500, 150, 900, 600));
        // 6279 / 4249 and 1550 / 1050.
        QCOMPARE(coverText->position().rect().topLeft(), QPoint(628, 155));
        // 2110 * 1.5 is 3165, so the factor is applied to the position within the spread and not
        // to the 10 within the spine page.
        QCOMPARE(spineArea->position().rect(), QRect(3165, 150, 60, 300));

        // The spine text sits where a new book of the target type has it.
        auto fresh = book(LargeHardcover, 10);
        QVERIFY(spineText(model.get()));
        QCOMPARE(spineText(model.get())->position().rect(), spineText(fresh.get())->position().rect());
        QCOMPARE(spineText(model.get())->rotation(), spineText(fresh.get())->rotation());
    }

    void firstPageTakesTheCounterpartBackground()
    {
        // The two motifs share the number 5 and differ in their product, which makes them
        // counterparts. The third template has the number 6, which no softcover template here
        // shares.
        ETTemplate* hardcoverMotif =
            registered(QStringLiteral("hc-motiv"), CoverKey, 5, {ETProductType(Hardcover)}, FULLCOVER);
        ETTemplate* softcoverMotif =
            registered(QStringLiteral("sc-motiv"), CoverKey, 5, {ETProductType(Softcover)}, FULLCOVER);
        ETTemplate* alone = registered(QStringLiteral("einzeln"), CoverKey, 6, {ETProductType(Hardcover)}, FULLCOVER);

        auto model = book(Hardcover);
        ETPhotoFunPage* first = model->pageListModel()->page(0);
        first->background()->setTemplate(hardcoverMotif);
        // Hardcover to softcover does not rebuild the cover, so a new background on the first page
        // can only come from the search for a counterpart.
        QVERIFY(convertBook(model.get(), Softcover, false));
        QCOMPARE(backgroundName(first), softcoverMotif->name());
        // One step: the undo manager's single-macro list shows its macro's text.
        QCOMPARE(undoTexts(), QStringList{QStringLiteral("Templates setzen")});
        // Undoing the single step has to bring back the hardcover motif.
        undoStack()->undo();
        QCOMPARE(backgroundName(first), hardcoverMotif->name());

        auto other = book(Hardcover);
        ETPhotoFunPage* otherFirst = other->pageListModel()->page(0);
        otherFirst->background()->setTemplate(alone);
        // The step undone above is still on the stack, ready for redo, and would spoil the count
        // at the end.
        undoStack()->clear();
        ZelkTest::MessageRecorder messages;
        QVERIFY(convertBook(other.get(), Softcover, false));
        QVERIFY(messages.contains(NoCounterpartWarning));
        // Without a counterpart the conversion still succeeds: the old background stays, a warning
        // is logged and no undo step is made.
        QCOMPARE(otherFirst->background()->backgroundFor(CoverKey), alone);
        QCOMPARE(undoStack()->count(), 0);
    }

    void giftConversion_data()
    {
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<int>("fromId");
        QTest::addColumn<QString>("toName");
        QTest::addColumn<int>("toId");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<bool>("frameStays");
        QTest::addColumn<QRect>("expected");
        const QRect start(200, 300, 400, 600);
        // Name and id are both equal, so the model refuses and nothing moves.
        QTest::newRow("equal types") << "ZGE011" << 200 << "ZGE011" << 200 << false << true << start;
        // 2000 x 900 to 3000 x 1350.
        QTest::newRow("same id, other name") << "ZGE011" << 200 << "ZGE012" << 200 << true << true
                                             << QRect(300, 450, 600, 900);
        // Poster 2000 x 3000 to canvas 2500 x 2500.
        QTest::newRow("other id") << "20x30QV" << 401 << "DKQ102" << 402 << true << false
                                  << QRect(250, 250, 500, 500);
    }
    void giftConversion()
    {
        QFETCH(QString, fromName);
        QFETCH(int, fromId);
        QFETCH(QString, toName);
        QFETCH(int, toId);
        QFETCH(bool, converted);
        QFETCH(bool, frameStays);
        QFETCH(QRect, expected);
        const ETProductType from(fromName, fromId);
        std::unique_ptr<ETPhotoFunModel> model(new ETPhotoFunModelGift);
        model->setUp(from, QStringLiteral("normal"));
        QCOMPARE(model->productType(), from);
        ETPhotoFunPage* page = model->pageListModel()->page(0);
        QVERIFY(page);
        // The test owns this template; the page's background only refers to it.
        std::unique_ptr<ETTemplate> frame = PageTestSupport::backgroundTemplate(FrameKey);
        page->background()->setTemplate(frame.get());
        ETPhotoFunText* text = addText(page, QRect(200, 300, 400, 600));
        // Setting up the page may have left undo steps; clearing them lets the count at the end
        // speak for the conversion alone.
        undoStack()->clear();

        QCOMPARE(model->convert(ETProductType(toName, toId)), converted);
        QCOMPARE(model->productType(), converted ? ETProductType(toName, toId) : from);
        QCOMPARE(page->background()->backgroundFor(FrameKey) == frame.get(), frameStays);
        QCOMPARE(text->position().rect(), expected);
        // Unlike a book, a gift is converted without any undo step, even when its areas were
        // scaled and its frame removed.
        QCOMPARE(undoStack()->count(), 0);
        // The template was declared after the model and is therefore destroyed first. The page has
        // to let go of it here, or the model would keep a dangling pointer while it is being
        // destroyed.
        page->background()->removeBackgroundType(FrameKey);
    }
};

ZELK_TEST_MAIN(TestProductConverter)
#include "tst_productconverter.moc"
