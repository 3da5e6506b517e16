/*
 * Checks what a page may do, hold and accept, judged by its type, its alignment and its mask of
 * allowed area types. All tests but the last build a constant properties object from plain values,
 * so they need no page; the last one asks a page object and changes its type while holding on to
 * the same answers. Qt Test runs each slot ending in _data first and then the matching test once
 * per row. The rows give types, alignments and selections as raw numbers.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETPhotoFunPagePropertiesConstant.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTheme.h"

#include <memory>

using namespace PageTestSupport;

namespace {

// The defaults describe a left page with area mask 302 (256 + 32 + 8 + 4 + 2), so a test passes
// only the values it is about.
ETPhotoFunPagePropertiesConstant properties(int type, int alignment = ALIGNLEFT, unsigned int allowed = 302)
{
    return ETPhotoFunPagePropertiesConstant(type, alignment, ETProductType(0), ETTheme(), allowed);
}

} // namespace

class TestPageProperties : public QObject
{
    Q_OBJECT

private slots:
    void byType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("operations"); // bits 1..6 of allowsOperation 1 to 6
        QTest::addColumn<int>("templateMask");
        QTest::addColumn<int>("contentMask");
        QTest::addColumn<int>("typeClass");
        QTest::addColumn<int>("featureMask");
        QTest::newRow("unlisted 128") << 128 << 0x7E << 7 << 3 << 1 << 0x1E00;
        QTest::newRow("unknown 0") << 0 << 0x7E << 7 << 3 << 1 << 0x1E00;
        // 0x5E is 0x7E without bit 5 (0x20), so a spine allows operations 1 to 6 except 5.
        QTest::newRow("spine") << 1 << 0x5E << 7 << 3 << 1 << 0x1F00;
        // 0x40 is bit 6 alone, and content mask 1 admits pictures but no texts.
        QTest::newRow("front cover") << 2 << 0x40 << 7 << 1 << 1 << 0x1E00;
        QTest::newRow("normal") << 16 << 0x7E << 3 << 3 << 0 << 0x1F00;
        // The masks are independent: an empty page still allows operations although it takes no
        // template and no content.
        QTest::newRow("empty") << 32 << 0x5E << 0 << 0 << 2 << 0;
        QTest::newRow("calendar front") << 256 << 0x7E << 3 << 3 << 0 << 0x1F00;
        QTest::newRow("hole page extra") << 16384 << 0x40 << 0 << 1 << 0 << 0x1F00;
    }

    void byType()
    {
        QFETCH(int, type);
        QFETCH(int, operations);
        QFETCH(int, templateMask);
        QFETCH(int, contentMask);
        QFETCH(int, typeClass);
        QFETCH(int, featureMask);
        const auto p = properties(type);
        int allowed = 0;
        // Packs six answers into one number, so that a single comparison covers them: code 3 sets
        // bit 3, which adds 8.
        for (int code = 1; code <= 6; ++code) {
            if (p.allowsOperation(code))
                allowed |= 1 << code;
        }
        QCOMPARE(allowed, operations);
        // Codes just outside 1 to 6 are refused even for types that allow all six.
        QVERIFY(!p.allowsOperation(0));
        QVERIFY(!p.allowsOperation(-1));
        QVERIFY(!p.allowsOperation(7));
        QCOMPARE(p.templateMask(), templateMask);
        QCOMPARE(p.contentMask(), contentMask);
        QCOMPARE(p.typeClass(), typeClass);
        QCOMPARE(p.typeFeatureMask(), featureMask);
    }

    void covers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("cover");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        // A front cover counts as a cover only inside a spread: alignment 8 gives false, alignment
        // 2 makes it the right cover.
        QTest::newRow("front cover, no spread") << 2 << 8 << false << false << false;
        QTest::newRow("front cover, right") << 2 << 2 << true << false << true;
        QTest::newRow("back cover, left") << 4 << 1 << true << true << false;
        // Top (16) is treated like left (1) for a back cover.
        QTest::newRow("back cover, top") << 4 << 16 << true << true << false;
        // Unlike the front cover, these two stay covers without a spread, but belong to neither
        // side.
        QTest::newRow("spine, no spread") << 1 << 8 << true << false << false;
        QTest::newRow("calendar back, no spread") << 512 << 8 << true << false << false;
        QTest::newRow("normal, right") << 16 << 2 << false << false << false;
    }

    void covers()
    {
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(bool, cover);
        QFETCH(bool, left);
        QFETCH(bool, right);
        const auto p = properties(type, alignment);
        QCOMPARE(p.isCover(), cover);
        QCOMPARE(p.isLeftCover(), left);
        QCOMPARE(p.isRightCover(), right);
    }

    void areaTypes()
    {
        const auto hole = properties(HOLEPAGEFRONT);
        QCOMPARE(hole.allowedAreaTypes(), 302u);
        // Mask and page type must both agree. The hole page has the same mask 302 as the normal
        // page and still refuses pictures, while a normal page refuses them once its mask is 4.
        QVERIFY(!hole.allowsAreaType(IMAGEAREA));
        QVERIFY(properties(NORMALPAGE).allowsAreaType(IMAGEAREA));
        QVERIFY(!properties(NORMALPAGE, ALIGNLEFT, 4).allowsAreaType(IMAGEAREA));
    }

    void templates_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("templateTypes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("layout");
        QTest::newRow("no page type, normal") << 16 << 0 << false << false;
        // 16255 is bits 0 to 13 without 128. A template with mask 0 is accepted here but refused
        // by the single types 16 and 1.
        QTest::newRow("no page type, all") << 16255 << 0 << true << false;
        QTest::newRow("no page type, spine") << 1 << 0 << false << false;
        QTest::newRow("own type") << 16 << 16 << true << true;
        // The looser layout check lets a cover layout onto a spine, although the template as a
        // whole is refused.
        QTest::newRow("cover template on a spine") << 1 << 2 << false << true;
        QTest::newRow("normal template on a cover") << 2 << 16 << false << false;
        // Equal types are not enough, because an empty page has template mask 0.
        QTest::newRow("empty page") << 32 << 32 << false << false;
    }

    void templates()
    {
        QFETCH(int, pageType);
        QFETCH(int, templateTypes);
        QFETCH(bool, accepted);
        QFETCH(bool, layout);
        ETTemplate templ;
        templ.setPageTypeMask(templateTypes);
        const auto p = properties(pageType);
        QCOMPARE(p.acceptsTemplate(&templ), accepted);
        // With true, acceptsLayout must agree with acceptsTemplate on every row; with false it may
        // also accept related types.
        QCOMPARE(p.acceptsLayout(&templ, false), layout);
        QCOMPARE(p.acceptsLayout(&templ, true), accepted);
    }

    void appliesTo_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("applies");
        QTest::newRow("nowhere") << 16 << 1 << 0 << false;
        QTest::newRow("left on left") << 16 << 1 << 1 << true;
        QTest::newRow("left on top") << 16 << 16 << 1 << false;
        QTest::newRow("right on right") << 16 << 2 << 2 << true;
        // Selections 3 and 4 go by page type: a spine with alignment 4 fails 3 and passes 4.
        QTest::newRow("normal pages") << 16 << 2 << 3 << true;
        QTest::newRow("normal pages on spine") << 1 << 4 << 3 << false;
        QTest::newRow("cover") << 1 << 4 << 4 << true;
        QTest::newRow("anywhere") << 32 << 8 << 7 << true;
        // An unknown selection applies, just as 7 does, instead of excluding the page.
        QTest::newRow("unknown code") << 32 << 8 << 9 << true;
    }

    void appliesTo()
    {
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(int, selection);
        QFETCH(bool, applies);
        QCOMPARE(properties(type, alignment).appliesTo(selection), applies);
    }

    void content()
    {
        TestArea picture(nullptr, QRect(0, 0, 10, 10), IMAGEAREA);
        TestArea textArea(nullptr, QRect(0, 0, 10, 10), TEXTAREA);
        QVERIFY(properties(FRONTCOVER).acceptsContent({&picture}));
        QVERIFY(!properties(FRONTCOVER).acceptsContent({&textArea}));
        QVERIFY(properties(NORMALPAGE).acceptsContent({&textArea}));
        QVERIFY(!properties(EMPTYPAGE).acceptsContent({&picture}));
        // True only when both pictures and texts are taken, so the picture-only front cover gives
        // false.
        QVERIFY(properties(NORMALPAGE).takesAnyContent());
        QVERIFY(!properties(FRONTCOVER).takesAnyContent());
    }

    void pageAnswers()
    {
        TestPage page(QSize(100, 100), FRONTCOVER);
        const ETPhotoFunPagePropertiesPage& p = page.properties();
        QCOMPARE(p.type(), FRONTCOVER);
        QCOMPARE(p.allowedAreaTypes(), 0u);
        QCOMPARE(p.alignment(), ALIGNUNKNOWN);
        QCOMPARE(p.frame(), nullptr);
        // The reference p was taken before this change and must report the new type's mask, 302
        // instead of 0.
        page.setPageType(NORMALPAGE);
        QCOMPARE(p.allowedAreaTypes(), 302u);
        // A copy answers for the same page.
        const ETPhotoFunPagePropertiesPage copy = p;
        // The type changes after the copy was made; a copy that had stored the type would still
        // say normal page.
        page.setPageType(SPINE);
        QVERIFY(copy.isSpine());
    }
};

ZELK_TEST_MAIN(TestPageProperties)
#include "tst_pageproperties.moc"
