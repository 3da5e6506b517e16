/*
 * Checks what happens to a page's areas, photos and backgrounds when a template is applied to it.
 * A template's area definitions are scaled to the page and filtered by page side, then setTemplate
 * puts the new areas in place of old ones and carries photos and texts over. Its flags argument
 * changes single steps of this, and the template's category and background type decide which
 * backgrounds give way. The last test covers the plain record that describes a page modification
 * and only points at the objects it names.
 */
#include "PageTestSupport.h"
#include "PictureTestSupport.h"
#include "ZelkTest.h"

#include "ETCalendariumParameters.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPageModification.h"
#include "ETPhotoFunText.h"
#include "ETTemplateAreaList.h"
#include "ETUndoManager.h"

#include <memory>

using namespace PageTestSupport;
using namespace PictureTestSupport;

namespace {

// A layout of 2000 x 1000 with two picture areas (the second only on left
// pages) and, when asked, a text area.
std::unique_ptr<ETTemplate> layoutTemplate(bool withText = false)
{
    // The fifth argument of a definition is the page side: 7 for anywhere, 1 for left and 0 for
    // nowhere. The third picture area has side 0, so it should never reach a page; tests that
    // expect two pictures rely on that. The last argument becomes the flags of the area made from
    // it, 1 for the second definition only.
    auto templ = std::make_unique<ETTemplate>();
    templ->setName(QStringLiteral("Zwei Bilder"));
    templ->setCategory(1);
    templ->setSize(QSize(2000, 1000));
    ETTemplateAreaList areas{
        ETTemplateAreaDefinition(IMAGEAREA, QRect(100, 100, 800, 800), 0, true, 7, QString(), 0),
        ETTemplateAreaDefinition(IMAGEAREA, QRect(1100, 100, 800, 400), 0, true, 1, QString(), 1),
        ETTemplateAreaDefinition(IMAGEAREA, QRect(1100, 600, 800, 300), 0, true, 0, QString(), 0)};
    if (withText)
        areas.append(ETTemplateAreaDefinition(TEXTAREA, QRect(1100, 600, 800, 300), 0, true, 7, QString(), 0));
    templ->setAreas(areas);
    return templ;
}

} // namespace

class TestPageTemplates : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The undo manager is a
    // single shared instance, so page operations left by one test would otherwise still be there
    // in the next.
    void init() { ETUndoManager::instance()->clearPageOperations(); }

    void definitionsAreScaledToTheUsableSize()
    {
        TestPage page(QSize(4000, 3000), NORMALPAGE, ETPhotoFunMargins{50, 50, 50, 50});
        auto templ = layoutTemplate();
        QVERIFY(templ->hasLayout());
        // The factors are 4000 / 2000 = 2 across and 3000 / 1000 = 3 down; the margins of 50 do
        // not enter into them. The first area thus goes from (100, 100, 800, 800) to (200, 300,
        // 1600, 2400).
        const ETPhotoFunAreaList areas = templ->createAreasForPage(&page);
        // A page in no page list (alignment 8) takes the left-only area, never the "nowhere" one.
        QCOMPARE(areas.size(), 2);
        QCOMPARE(areas.at(0)->rect(), QRect(200, 300, 1600, 2400));
        QCOMPARE(areas.at(1)->rect(), QRect(2200, 300, 1600, 1200));
        QCOMPARE(areas.at(1)->flags(), 1);
        QCOMPARE(areas.at(0)->zPosition(), 1);
        QVERIFY(areas.at(0)->isImage());
        QVERIFY(areas.at(0)->isResizable());
        // Creating areas for a page does not add them to it, so the caller has to delete them. The
        // list is const, so deleteAll runs on a copy that holds the same pointers; the areas must
        // not be used after that.
        QVERIFY(page.areas().isEmpty());
        ETPhotoFunAreaList(areas).deleteAll();
        // Scaling truncates each value: left 101, top 51, 200 x 100 at half size.
        const ETTemplateAreaDefinition definition(IMAGEAREA, QRect(101, 51, 200, 100), 0, true, 7, QString(), 0);
        QCOMPARE(definition.scaledRect(0.5, 0.5), QRect(50, 25, 100, 50));
    }

    void pageSidesOfDefinitions_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("pageAlignment");
        QTest::addColumn<bool>("made");
        QTest::newRow("left on left") << 1 << 1 << true;
        QTest::newRow("left on right") << 1 << 2 << false;
        // Outside a spread (8) a left definition is still used, so that a single page gets a full
        // layout. Top (16) gets no such treatment: only the definition for anywhere is made there.
        QTest::newRow("left outside spreads") << 1 << 8 << true;
        QTest::newRow("nowhere outside spreads") << 0 << 8 << false;
        QTest::newRow("anywhere on top") << 7 << 16 << true;
        QTest::newRow("left on top") << 1 << 16 << false;
    }

    void pageSidesOfDefinitions()
    {
        QFETCH(int, align);
        QFETCH(int, pageAlignment);
        QFETCH(bool, made);
        const ETTemplateAreaDefinition definition(IMAGEAREA, QRect(0, 0, 10, 10), 0, true, align, QString(), 0);
        QCOMPARE(definition.appliesTo(pageAlignment), made);
    }

    void layoutTemplateBringsItsAreasInStackingOrder()
    {
        // The photo outlives the page that shows it.
        auto picture = pictureOfSize(QSize(3000, 2000));
        TestPage page(QSize(4000, 2000));
        auto templ = layoutTemplate();
        // Returns the first of the areas it made, or null when it made none.
        ETPhotoFunArea* first = page.setTemplate(templ.get(), 0);
        QCOMPARE(page.areas().size(), 2);
        QCOMPARE(first, page.areas().first());
        QCOMPARE(page.areas().at(0)->zPosition(), 1);
        QCOMPARE(page.areas().at(1)->zPosition(), 2);
        // The same layout again replaces the old frames; their photos move over.
        auto* oldFrame = dynamic_cast<ETPhotoFunImage*>(page.areas().at(0));
        QVERIFY(oldFrame);
        oldFrame->setAndFitImage(picture.get());
        page.setTemplate(templ.get(), 0);
        QCOMPARE(page.areas().size(), 2);
        // Only the pointer value is compared here. The frame has left the page, so it must not be
        // dereferenced any more.
        QVERIFY(!page.areas().contains(oldFrame));
        QCOMPARE(page.areas().at(0)->image(), picture.get());
        // The photo moved from the old frame to the new one, so it is still counted once and not
        // twice. There was only one photo to hand over, which leaves the second frame empty.
        QCOMPARE(picture->bookReferences(), 1);
        QCOMPARE(page.areas().at(1)->image(), nullptr);
    }

    void backgroundOnlyWithFlag64()
    {
        TestPage page(QSize(4000, 2000));
        auto templ = layoutTemplate();
        templ->setFileName(QStringLiteral("layout.jpg"));
        // The layout would bring two areas, but flag 64 makes the page take the template as a
        // background alone, hence the null result.
        QCOMPARE(page.setTemplate(templ.get(), 64), nullptr);
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>({templ.get()}));
        QVERIFY(page.areas().isEmpty());
    }

    void lockedPageNeedsFlag16()
    {
        TestPage page(QSize(4000, 2000));
        page.setLocked(1);
        auto templ = layoutTemplate();
        // Without flag 16 a locked page is left untouched: neither areas nor background templates
        // change.
        QCOMPARE(page.setTemplate(templ.get(), 0), nullptr);
        QVERIFY(page.areas().isEmpty());
        QVERIFY(page.backgroundTemplates().isEmpty());
        QVERIFY(page.setTemplate(templ.get(), 16));
        QCOMPARE(page.areas().size(), 2);
        // Flag 16 lifts the lock but does not make up for a missing template, which gives null.
        QCOMPARE(page.setTemplate(nullptr, 16), nullptr);
    }

    void flag2KeepsTheTextsUnlessAContentTemplate_data()
    {
        QTest::addColumn<int>("backgroundType");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("oldTextStays");
        QTest::newRow("layout, flag 2") << 1 << 2 << true;
        QTest::newRow("layout, no flag") << 1 << 0 << false;
        // Background type 4 marks a content template, which replaces the texts even though flag 2
        // asks to keep them.
        QTest::newRow("content page, flag 2") << 4 << 2 << false;
    }

    void flag2KeepsTheTextsUnlessAContentTemplate()
    {
        QFETCH(int, backgroundType);
        QFETCH(int, flags);
        QFETCH(bool, oldTextStays);
        TestPage page(QSize(4000, 2000));
        auto* oldText = new ETPhotoFunText(&page, QRect(10, 10, 500, 100), 0, 0);
        oldText->setHtml(QStringLiteral("<p>Hallo</p>"));
        page.addArea(oldText, true);
        // The two texts differ in their last argument: 1 marks the spine text, 0 an ordinary one.
        auto* spine = new ETPhotoFunText(&page, QRect(10, 200, 500, 100), 0, 1);
        page.addArea(spine, true);
        auto templ = layoutTemplate(true);
        templ->setBackgroundType(backgroundType);
        QVERIFY(page.setTemplate(templ.get(), flags));
        QCOMPARE(page.areas().contains(oldText), oldTextStays);
        QVERIFY(page.areas().contains(spine)); // spine texts always stay
        const ETPhotoFunAreaList texts = page.areas().filterByType(TEXTAREA);
        // The count is two on every row. With the old text kept, the template's own text is not
        // added; otherwise that text takes the old one's place beside the spine text.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(page.areas().filterByType(IMAGEAREA).size(), 2);
        // Either the old text stayed, or the template's text took over its words.
        auto* kept = dynamic_cast<ETPhotoFunText*>(texts.first() == spine ? texts.last() : texts.first());
        QVERIFY(kept);
        QCOMPARE(kept->toPlainText(), QStringLiteral("Hallo"));
        // Stacking is normalised afterwards: pictures from 1, texts on top.
        QCOMPARE(page.areas().filterByType(IMAGEAREA).first()->zPosition(), 1);
        QVERIFY(kept->zPosition() >= 1000);
    }

    void backgroundPictureRemovesPhotoBackgrounds_data()
    {
        QTest::addColumn<int>("backgroundType");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("photoBackgroundStays");
        QTest::newRow("background picture") << 1 << 0 << false;
        // Flag 4 protects photo backgrounds from a background picture. A foreground mask, type 2,
        // leaves them alone without any flag.
        QTest::newRow("kept with flag 4") << 1 << 4 << true;
        QTest::newRow("foreground mask") << 2 << 0 << true;
    }

    void backgroundPictureRemovesPhotoBackgrounds()
    {
        QFETCH(int, backgroundType);
        QFETCH(int, flags);
        QFETCH(bool, photoBackgroundStays);
        auto picture = pictureOfSize(QSize(3000, 2000));
        TestPage page(QSize(4000, 2000));
        QVERIFY(page.setImageBackground(picture.get(), false, true));
        auto templ = backgroundTemplate(backgroundType);
        templ->setCategory(2);
        QCOMPARE(page.setTemplate(templ.get(), flags), nullptr);
        QCOMPARE(page.hasImageBackground(), photoBackgroundStays);
        // The photo's book count must follow the background: 1 while it stays, 0 once it is
        // removed.
        QCOMPARE(picture->bookReferences(), photoBackgroundStays ? 1 : 0);
        QCOMPARE(page.backgroundTemplates(backgroundType), QList<ETTemplate*>({templ.get()}));
    }

    void backgroundTemplatesReplaceEachOther()
    {
        TestPage page(QSize(4000, 2000));
        auto frame = backgroundTemplate(1024);
        auto picture = backgroundTemplate(1);
        picture->setCategory(2);
        page.setTemplate(frame.get(), 0);
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>({frame.get()}));
        // A background (category 2) clears every background template first.
        page.setTemplate(picture.get(), 0);
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>({picture.get()}));
        // A content template without a layout clears the page unless flag 32.
        auto content = backgroundTemplate(4);
        page.addArea(new TestArea(&page, QRect(10, 10, 100, 100)), true);
        // The same template is applied twice, so the flag alone makes the difference: 32 keeps the
        // area, 0 removes it.
        page.setTemplate(content.get(), 32);
        QCOMPARE(page.areas().size(), 1);
        page.setTemplate(content.get(), 0);
        QVERIFY(page.areas().isEmpty());
    }

    void templateListsOnNormalPages()
    {
        TestPage page(QSize(4000, 2000));
        QVERIFY(page.canApplyTemplateList(ETTemplateList(), 0));
        auto nowhere = backgroundTemplate(1);
        nowhere->setCategory(2);
        // Side 0 means nowhere, so no page can take this template, and one such entry is enough to
        // refuse the list. A null entry is refused too, whereas an empty list is accepted.
        nowhere->setAlign(0);
        QVERIFY(!page.canApplyTemplateList(ETTemplateList{nowhere.get()}, 0));
        QVERIFY(!page.canApplyTemplateList(ETTemplateList{nullptr}, 0));
    }

    void modificationRecordStartsEmptyAndOwnsNothing()
    {
        auto templ = layoutTemplate();
        auto picture = pictureOfSize(QSize(300, 200));
        auto parameters = std::make_unique<ETCalendariumParameters>();
        auto* record = new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
        QVERIFY(record->templates.isEmpty());
        QVERIFY(record->images.isEmpty());
        QVERIFY(record->headline.isEmpty());
        QCOMPARE(record->color, QColor(Qt::black));
        QCOMPARE(record->imageBackground, nullptr);
        QCOMPARE(record->calendarParameters, nullptr);
        QCOMPARE(record->imageBackgroundOption, 0);
        QCOMPARE(record->templateMode, 1);
        QCOMPARE(record->imageMode, 1);
        QCOMPARE(record->pageType, NORMALPAGE);
        // All six arguments differ, so a mix-up between fields would show: the third to fifth, 4,
        // 5 and 6, must land in value3 to value5.
        ETPhotoFunPageModification values(2, 3, 4, 5, 6, 1);
        QCOMPARE(values.value3, 4);
        QCOMPARE(values.value4, 5);
        QCOMPARE(values.value5, 6);
        record->templates.append(templ.get());
        record->images.append(picture.get());
        record->imageBackground = picture.get();
        record->calendarParameters = parameters.get();
        record->headline = QStringLiteral("Urlaub");
        // The record is deleted while templ, picture and parameters still own their objects. If it
        // deleted what it points at, the reads below would touch freed memory and the owners would
        // delete a second time.
        delete record;
        // Everything it named is still there.
        QCOMPARE(templ->name(), QStringLiteral("Zwei Bilder"));
        QCOMPARE(picture->size(), QSize(300, 200));
        // Copying reads the parameters, which must therefore still exist.
        ETCalendariumParameters copy(*parameters);
        Q_UNUSED(copy);
    }
};

ZELK_TEST_MAIN(TestPageTemplates)
#include "tst_pagetemplates.moc"
