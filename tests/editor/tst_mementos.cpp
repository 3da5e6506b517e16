/*
 * Checks the snapshot classes for areas, backgrounds, texts, pages and page bundles: their kind
 * numbers, what counts as equal, the text map of an area and who deletes what. Small helpers build
 * snapshots that differ from a fixed one in a chosen detail, and the tables then compare them.
 * Equality widens from plain areas to backgrounds and texts, which add fields of their own, and to
 * pages, which compare their lists of area snapshots. Ownership runs downwards: a bundle deletes
 * its pages, a page its background and areas.
 */
#include "../model/PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETMementoArea.h"
#include "ETMementoBackground.h"
#include "ETMementoPage.h"
#include "ETMementoPageBundle.h"
#include "ETMementoText.h"
#include "ETTemplate.h"

#include <QPointer>

#include <memory>

using namespace PageTestSupport;

namespace {

// The caller gets ownership of the result. The defaults describe one fixed area, so a test names
// just the details it wants to change. The border colour is set explicitly because a new snapshot
// starts with an invalid one.
ETMementoArea* areaMemento(const QRect& rect, int resizable = 1, int flags = 0, int borderWidth = 0,
                           const QColor& borderColour = QColor("#808080"), int rotation = 0)
{
    auto* memento = new ETMementoArea(nullptr, ETPhotoFunPosition(nullptr, rect, rotation, 1), nullptr, resizable,
                                      flags);
    memento->setBorderWidth(borderWidth);
    memento->setBorderColor(borderColour);
    return memento;
}

// The list itself does not delete its entries; the page or bundle snapshot that receives it does.
// Each entry must therefore be new and go to one holder.
ETMementoList mementos(std::initializer_list<ETMemento*> items)
{
    return ETMementoList(QList<ETMemento*>(items));
}

} // namespace

class TestMementos : public QObject
{
    Q_OBJECT

private slots:
    void kindFlags()
    {
        std::unique_ptr<ETMementoArea> area(areaMemento(QRect(0, 0, 10, 10)));
        const ETMementoBackground background(nullptr, ETPhotoFunPosition(), nullptr, 1, 0, {});
        const ETMementoPage page(nullptr, 16, nullptr, mementos({}));
        const ETMementoPageBundle bundle(ETMementoList{});
        QCOMPARE(area->type(), 2);
        // A background reports the same kind as an area, so the kind number cannot tell them
        // apart.
        QCOMPARE(background.type(), 2);
        QVERIFY(background.isAreaMemento());
        QCOMPARE(page.type(), 4);
        QVERIFY(page.isPageMemento() && !page.isAreaMemento());
        QCOMPARE(bundle.type(), 8);
        QVERIFY(bundle.isPageBundleMemento());
    }

    void areaEquality_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("resizable");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<QColor>("borderColour");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("equal");
        const QRect r(10, 20, 100, 50);
        const QColor grey("#808080");
        // Matches the fixed left side built in areaEquality(). Each later row changes a single
        // value from this one, so a failure points to the field that was missed.
        QTest::newRow("same") << r << 1 << 0 << 0 << grey << 0 << true;
        QTest::newRow("moved") << r.translated(1, 0) << 1 << 0 << 0 << grey << 0 << false;
        QTest::newRow("turned") << r << 1 << 0 << 0 << grey << 90 << false;
        QTest::newRow("not resizable") << r << 0 << 0 << 0 << grey << 0 << false;
        QTest::newRow("flags") << r << 1 << 4 << 0 << grey << 0 << false;
        QTest::newRow("border width") << r << 1 << 0 << 3 << grey << 0 << false;
        QTest::newRow("border colour") << r << 1 << 0 << 0 << QColor(Qt::red) << 0 << false;
        QTest::newRow("invalid colour") << r << 1 << 0 << 0 << QColor() << 0 << false;
    }

    void areaEquality()
    {
        QFETCH(QRect, rect);
        QFETCH(int, resizable);
        QFETCH(int, flags);
        QFETCH(int, borderWidth);
        QFETCH(QColor, borderColour);
        QFETCH(int, rotation);
        QFETCH(bool, equal);
        std::unique_ptr<ETMementoArea> left(areaMemento(QRect(10, 20, 100, 50)));
        std::unique_ptr<ETMementoArea> right(areaMemento(rect, resizable, flags, borderWidth, borderColour, rotation));
        // Compared in both directions, since equals() is called on one object and could treat its
        // argument differently.
        QCOMPARE(left->equals(right.get()), equal);
        QCOMPARE(right->equals(left.get()), equal);
    }

    void areaEqualityIgnoresOriginator()
    {
        TestPage page(QSize(1000, 1000));
        TestArea a(&page, QRect(0, 0, 10, 10));
        TestArea b(&page, QRect(0, 0, 10, 10));
        const ETPhotoFunPosition position(&page, QRect(0, 0, 10, 10), 0, 1);
        // The two snapshots share their position but differ in the area they came from and in the
        // page argument. Neither may influence the result.
        const ETMementoArea left(&a, position, &page, 1, 0);
        const ETMementoArea right(&b, position, nullptr, 1, 0);
        QVERIFY(left.equals(&right));
        // Only area snapshots compare equal to an area snapshot.
        const ETMemento plain;
        QVERIFY(!left.equals(&plain));
        QVERIFY(!left.equals(nullptr));
    }

    void borderStartsUnset()
    {
        const ETMementoArea memento(nullptr, ETPhotoFunPosition(), nullptr, 1, 0);
        // The width starts at 0 and the colour as invalid, so whoever takes the snapshot has to
        // fill in both.
        QCOMPARE(memento.borderWidth(), 0);
        QVERIFY(!memento.borderColor().isValid());
    }

    void toMapOnTheRightPage()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        // Pages in a bundle lie side by side, so a point on the right page gains the left page's
        // width of 2000.
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        // Held on the right page; the centre is read in the left page's coordinates.
        const ETPhotoFunPosition position(&right, QRect(100, 200, 300, 100), -90, 1);
        ETMementoArea memento(nullptr, position, &left, 1, 5);
        memento.setBorderWidth(7);
        memento.setBorderColor(QColor(255, 0, 16));
        const QMap<QString, QString> map = memento.toMap();
        QCOMPARE(map.size(), 9);
        QCOMPARE(map.value("ROTATION"), QString("-90"));
        // QRect's centre is the integer middle of its first and last pixel: x is (100 + 399) / 2 =
        // 249 and y is (200 + 299) / 2 = 249. Only x is moved by the page width, giving 2249.
        QCOMPARE(map.value("CENTER_X"), QString::number(2000 + 249));
        QCOMPARE(map.value("CENTER_Y"), QString("249"));
        // Width and height are those of the rectangle as stored; the rotation of -90 does not swap
        // them.
        QCOMPARE(map.value("WIDTH"), QString("300"));
        QCOMPARE(map.value("HEIGHT"), QString("100"));
        QCOMPARE(map.value("BORDER"), QString("7"));
        // The colour is written as hexadecimal pairs: 255, 0 and 16 become ff, 00 and 10.
        QCOMPARE(map.value("BORDER_COLOR"), QString("#ff0010"));
        QCOMPARE(map.value("IMAGE_FX"), QString("5"));
        QCOMPARE(map.value("RESIZABLE"), QString("1"));
    }

    void backgroundEquality()
    {
        ETTemplate one;
        ETTemplate two;
        const ETPhotoFunPosition position;
        // Builds backgrounds that differ in nothing but their templates. The grey border equals
        // the default of areaMemento(), which the comparison with a plain area at the end depends
        // on.
        auto make = [&](const QMap<int, ETTemplate*>& templates) {
            auto memento = std::make_unique<ETMementoBackground>(nullptr, position, nullptr, 1, 0, templates);
            memento->setBorderColor(QColor("#808080"));
            return memento;
        };
        const auto base = make({{1, &one}, {2, &two}});
        QVERIFY(base->equals(make({{1, &one}, {2, &two}}).get()));
        QVERIFY(!base->equals(make({{1, &one}}).get()));
        // The keys are the same, but key 1 leads to another template.
        QVERIFY(!base->equals(make({{1, &two}, {2, &two}}).get()));
        // The templates are the same, but the second sits under key 4 instead of 2, so keys count
        // as well.
        QVERIFY(!base->equals(make({{1, &one}, {4, &two}}).get()));
        // A plain area snapshot with the same area part is no background snapshot.
        std::unique_ptr<ETMementoArea> plain(areaMemento(QRect()));
        QVERIFY(!base->equals(plain.get()));
    }

    void textEquality_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("equal");
        const QFont plain;
        // Repeats the values of the fixed left side in textEquality(); the rows after it change
        // one value each.
        QTest::newRow("same") << "<p>a</p>" << plain << QColor(Qt::red) << "" << QColor() << -1 << true;
        QTest::newRow("other text") << "<p>b</p>" << plain << QColor(Qt::red) << "" << QColor() << -1 << false;
        QTest::newRow("other font") << "<p>a</p>" << QFont("Liberation Sans", 30) << QColor(Qt::red) << ""
                                    << QColor() << -1 << false;
        QTest::newRow("other colour") << "<p>a</p>" << plain << QColor(Qt::blue) << "" << QColor() << -1 << false;
        QTest::newRow("other second text") << "<p>a</p>" << plain << QColor(Qt::red) << "x" << QColor() << -1
                                           << false;
        // The box colour and the size range are carried, not compared.
        QTest::newRow("box colour") << "<p>a</p>" << plain << QColor(Qt::red) << "" << QColor(Qt::yellow) << -1
                                    << true;
        QTest::newRow("size range") << "<p>a</p>" << plain << QColor(Qt::red) << "" << QColor() << 56 << true;
    }

    void textEquality()
    {
        QFETCH(QString, html);
        QFETCH(QFont, font);
        QFETCH(QColor, colour);
        QFETCH(QString, second);
        QFETCH(QColor, background);
        QFETCH(int, maximum);
        QFETCH(bool, equal);
        const ETPhotoFunPosition position(nullptr, QRect(0, 0, 10, 10), 0, 1);
        const ETMementoText left(nullptr, position, nullptr, 1, "<p>a</p>", QFont(), Qt::red, "", 0);
        ETMementoText right(nullptr, position, nullptr, 1, html, font, colour, second, 0);
        right.setBackgroundColor(background);
        // The lower limit stays at -1 in every row, so only the upper one varies, for instance to
        // 56.
        right.setTextSizeRange(-1, maximum);
        QCOMPARE(left.equals(&right), equal);
        QCOMPARE(right.equals(&left), equal);
        // The left snapshot never had its size range or box colour set, so these are the starting
        // values: -1 and an invalid colour.
        QCOMPARE(left.minimumTextSize(), -1);
        QVERIFY(!left.backgroundColor().isValid());
        QCOMPARE(left.flags(), 0);
    }

    void pageEquality()
    {
        // Belongs to the page snapshot once handed over, which is why the page made for comparison
        // below needs a background of its own.
        auto* background = areaMemento(QRect());
        const ETMementoPage page(nullptr, 16, background, mementos({areaMemento(QRect(0, 0, 5, 5))}));
        // The background snapshot is compared as an object, the area snapshots by value.
        const ETMementoPage withoutBackground(nullptr, 16, nullptr, mementos({areaMemento(QRect(0, 0, 5, 5))}));
        QVERIFY(!page.equals(&withoutBackground));
        auto* other = areaMemento(QRect());
        const ETMementoPage equalBackground(nullptr, 16, other, mementos({areaMemento(QRect(0, 0, 5, 5))}));
        // Both backgrounds hold the same values but are two objects, and that is enough to make
        // the pages unequal. Two separately taken snapshots of a page with a background therefore
        // never match.
        QVERIFY(!page.equals(&equalBackground));
        // Holds because both sides have the very same background object.
        QVERIFY(page.equals(&page));
        // From here on the pages have no background, so the remaining checks depend on the page
        // type and the area list alone.
        const ETMementoPage noBackgroundA(nullptr, 16, nullptr, mementos({areaMemento(QRect(0, 0, 5, 5))}));
        const ETMementoPage noBackgroundB(nullptr, 16, nullptr, mementos({areaMemento(QRect(0, 0, 5, 5))}));
        QVERIFY(noBackgroundA.equals(&noBackgroundB));
        const ETMementoPage otherType(nullptr, 32, nullptr, mementos({areaMemento(QRect(0, 0, 5, 5))}));
        QVERIFY(!noBackgroundA.equals(&otherType));
        const ETMementoPage movedArea(nullptr, 16, nullptr, mementos({areaMemento(QRect(1, 0, 5, 5))}));
        QVERIFY(!noBackgroundA.equals(&movedArea));
        // The first area matches, but a second one follows, so the lengths differ and the pages
        // are unequal.
        const ETMementoPage moreAreas(nullptr, 16, nullptr,
                                      mementos({areaMemento(QRect(0, 0, 5, 5)), areaMemento(QRect(0, 0, 5, 5))}));
        QVERIFY(!noBackgroundA.equals(&moreAreas));
        QVERIFY(!noBackgroundA.equals(nullptr));
    }

    void bundleMementosAlwaysEqual()
    {
        const ETMementoPageBundle a(mementos({new ETMementoPage(nullptr, 16, nullptr, mementos({}))}));
        const ETMementoPageBundle b(ETMementoList{});
        // One bundle holds a page and the other none, yet they are equal. Equality of bundles
        // therefore says nothing about whether their pages changed.
        QVERIFY(a.equals(&b));
    }

    void snapshotsOwnWhatTheyHold()
    {
        // A QPointer turns null when its object is deleted, so the test can watch the deletion
        // without touching freed memory.
        QPointer<ETMemento> background = areaMemento(QRect());
        QPointer<ETMemento> area = areaMemento(QRect());
        // The null entries here and in the bundle check that deleting a snapshot copes with gaps
        // in its list.
        QPointer<ETMemento> page = new ETMementoPage(nullptr, 16, background, mementos({area, nullptr}));
        auto* bundle = new ETMementoPageBundle(mementos({page, nullptr}));
        // A null entry is kept and counted, not filtered out.
        QCOMPARE(bundle->pageMementos().size(), 2);
        // This one deletion has to reach the page and, through it, the background and the area.
        delete bundle;
        QVERIFY(page.isNull());
        QVERIFY(background.isNull());
        QVERIFY(area.isNull());
    }
};

ZELK_TEST_MAIN(TestMementos)
#include "tst_mementos.moc"
