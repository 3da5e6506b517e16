// The model behind the template choosers: how filter changes are gathered
// into one registry query, which filters clear which, what cover pages list,
// the user-layout badge and tool tip, the icons of other templates and the
// drag data.
#include "ChooserTestSupport.h"

#include "ETTemplateListModel.h"

#include <QMimeData>
#include <QSignalSpy>

using namespace ChooserTestSupport;

// Each test builds its own model but shares the one template registry that initTestCase() fills.
// Rows reach a model in two ways: the filter setters lead to a query, which runs after settle() or
// at once through updateTemplatesNow(), or setTemplates() puts in a fixed list. The layout added
// in userLayoutShowsBadgeAndToolTip() is not taken out again, so tests declared after it run with
// one more template in the registry.
class TestTemplateListModel : public QObject
{
    Q_OBJECT

    // Waits past the 100 ms gathering.
    static void settle() { QTest::qWait(250); }

    // An empty list of names gives an empty set, which stands for no category filter.
    static ETThematicCategorySet categories(const QStringList& names)
    {
        ETThematicCategorySet set;
        for (const QString& name : names)
            set.insert(ETThematicCategory(name));
        return set;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!useResources().isEmpty());
        // Later tests look templates up by name and expect exact lists, so a changed fixture set
        // is caught here first.
        QCOMPARE(loadFixtureTemplates().size(), 14);
    }

    void burstOfFilterChangesMakesOneRebuildWithAllOfThem()
    {
        ETTemplateListModel model;
        model.setTemplateCategory(2);
        model.setAnyOrientation(false);
        // The setters below only note their change; no event loop runs before settle(), so the
        // count must still be 0 right after them.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setProductType(ETProductType(6));
        model.setPageType(16);
        model.setThematicCategories(categories({QStringLiteral("Natur")}));
        QCOMPARE(resets.count(), 0);
        settle();
        QCOMPARE(resets.count(), 1);
        // Category 2 and product 6 alone list Bunt, Sand and Ohne, as a later test shows. Sand on
        // its own proves that the category, set last, went into the single query too.
        QCOMPARE(namesOf(model.templates()), QStringList({QStringLiteral("Sand")}));
        QCOMPARE(model.productType(), ETProductType(6));
    }

    void settersClearTheirFilters_data()
    {
        // Plain string literals may be streamed into this column, because Qt Test turns them into
        // QString.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<int>("cover");
        // Before each setter: count 3, categories {Natur}, cover filter 1
        // (the clamp binding of a front cover).
        QTest::newRow("count clears categories and cover") << "count" << 5 << QStringList() << 0;
        QTest::newRow("categories keep count and cover") << "categories" << 3 << QStringList({"Holz"}) << 1;
        QTest::newRow("cover clears count and categories") << "cover" << 0 << QStringList() << 2;
        // Differs from setThematicCategories(), which keeps count and cover: this setter resets
        // both to 0.
        QTest::newRow("sub-category replaces the set") << "subcategory" << 0 << QStringList({"Gold"}) << 0;
    }

    void settersClearTheirFilters()
    {
        QFETCH(QString, setter);
        ETTemplateListModel model;
        model.setProductType(ETProductType(10), false);
        // The order of this setup matters. The count has to come before the categories and the
        // page type, because setCountFilter() clears the categories and the cover filter.
        model.setCountFilter(3);
        model.setThematicCategories(categories({QStringLiteral("Natur")}));
        model.setPageType(2);
        QCOMPARE(model.coverFilter(), 1);
        QCOMPARE(model.countFilter(), 3);
        if (setter == QLatin1String("count"))
            model.setCountFilter(5);
        else if (setter == QLatin1String("categories"))
            model.setThematicCategories(categories({QStringLiteral("Holz")}));
        else if (setter == QLatin1String("cover"))
            model.setCoverFilter(2);
        else
            model.setSubCategoryFilter(QStringLiteral("Gold"));
        // QTEST compares with the named column of the current data row.
        QTEST(model.countFilter(), "count");
        QTEST(model.thematicCategories().names(), "categories");
        QTEST(model.coverFilter(), "cover");
    }

    void coverPagesListTheirBindingsCovers_data()
    {
        QTest::addColumn<int>("productType");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<uint>("pageType");
        QTest::addColumn<QStringList>("names");
        // The page type set is 2 in both rows. For product 6 it turns into 64, the full cover,
        // while product 10 keeps 2.
        QTest::newRow("hard cover: full cover") << 6 << QStringList() << 64u << QStringList({"Hardcover Umschlag"});
        // The clamp book's front cover ignores the chooser's categories.
        QTest::newRow("clamp: front cover") << 10 << QStringList({"Reise"}) << 2u << QStringList({"Klammer Titel"});
    }

    void coverPagesListTheirBindingsCovers()
    {
        QFETCH(int, productType);
        // This local hides the static helper of the same name, which is why the helper is called
        // with its class name below.
        QFETCH(QStringList, categories);
        ETTemplateListModel model;
        model.setTemplateCategory(1);
        model.setAnyOrientation(false);
        model.setProductType(ETProductType(productType));
        model.setThematicCategories(TestTemplateListModel::categories(categories));
        // The front cover of either book.
        model.setPageType(2);
        QTEST(model.effectivePageType(), "pageType");
        // Runs the query right away, so the names can be checked without waiting for the gathering
        // time.
        model.updateTemplatesNow();
        QTEST(namesOf(model.templates()), "names");
    }

    void uncategorisedTemplatesHideWhileCategoriesAreChosen()
    {
        ETTemplateListModel model;
        model.setTemplateCategory(2);
        model.setProductType(ETProductType(6));
        model.updateTemplatesNow();
        QCOMPARE(namesOf(model.templates()), QStringList({"Bunt", "Sand", "Ohne"}));
        // Every category of the backgrounds, still without "Ohne".
        model.setThematicCategories(categories({QStringLiteral("Multicolor"), QStringLiteral("Natur")}));
        // Choosing both categories is not the same as choosing none: with an empty set Ohne is
        // listed, with a full one it is not.
        model.updateTemplatesNow();
        QCOMPARE(namesOf(model.templates()), QStringList({"Bunt", "Sand"}));
    }

    void userLayoutShowsBadgeAndToolTip()
    {
        ETTemplate* eins = named(QStringLiteral("Eins"));
        QVERIFY(eins);
        auto* own = new ETTemplate;
        // The tool tip is built from this name; the description set next does not appear in it.
        own->setName(QStringLiteral("2026-03-04T05:06:07.089"));
        own->setDescription(QStringLiteral("Eigenes Layout"));
        own->setCategory(1);
        own->setAutoThumb(0);
        // Same size and areas as Eins, so that the two icons can be compared pixel by pixel and
        // differ by the badge.
        own->setSize(eins->size());
        own->setAreas(eins->areas());
        QVERIFY(ETTemplateRegistry::instance()->addTemplate(own, false));

        ETTemplateListModel model;
        model.setTemplateCategory(1);
        model.setProductType(ETProductType(6), false);
        // Fixes the rows regardless of the filters: row 0 is the user layout, row 1 the ordinary
        // template.
        model.setTemplates(ETTemplateList({own, eins}));
        QCOMPARE(model.index(0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Benutzerdefiniertes Layout:2026-03-04T05:06:07.089"));
        QVERIFY(!model.index(1).data(Qt::ToolTipRole).isValid());

        const QSize size = ETProductType(6).templatePreviewSize(1);
        QCOMPARE(model.index(0).data(Qt::SizeHintRole).toSize(), size);
        const QImage badge = ETTemplateListModel::userLayoutBadge();
        QVERIFY(!badge.isNull());
        QVERIFY(badge.width() < size.width());
        const QImage withBadge = model.index(0).data(Qt::DecorationRole).value<QImage>();
        const QImage plain = model.index(1).data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(withBadge.size(), size);
        // The badge's opaque mark lies at its own place, top left.
        const QPoint mark(20, 20);
        // Full opacity is needed for the next check: a translucent pixel would mix with the icon
        // below and not keep its exact colour.
        QCOMPARE(badge.pixelColor(mark).alpha(), 255);
        QCOMPARE(withBadge.pixelColor(mark).rgb(), badge.pixelColor(mark).rgb());
        // Without this the check above could pass by chance, if the plain icon had the badge's
        // colour at that point.
        QVERIFY(plain.pixelColor(mark).rgb() != badge.pixelColor(mark).rgb());
        // Away from the badge both icons are the same.
        const QPoint away(size.width() - 5, size.height() - 5);
        QCOMPARE(withBadge.pixelColor(away), plain.pixelColor(away));
    }

    void otherIconsAreCentredAndFramed()
    {
        ETTemplate* layout = named(QStringLiteral("Drei"));
        ETTemplateListModel model;
        model.setTemplateCategory(2);
        model.setProductType(ETProductType(6), false);
        model.setTemplates(ETTemplateList({layout}));
        const QSize size = ETProductType(6).templatePreviewSize(2);
        const QImage icon = model.index(0).data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(icon.size(), size);
        const QColor frame(QStringLiteral("#080808"));
        // Two corners and two edge middles, which covers all four sides of the frame.
        for (const QPoint& edge : {QPoint(0, 0), QPoint(size.width() - 1, size.height() / 2),
                                   QPoint(size.width() / 2, size.height() - 1), QPoint(0, size.height() - 1)})
            QCOMPARE(icon.pixelColor(edge).rgb(), frame.rgb());
        // A portrait preview in a landscape icon: scaled to the width, its
        // middle row in the icon's middle.
        QVERIFY(size.width() >= size.height());
        // Fast transformation picks existing pixels instead of blending them, so the colours can
        // be compared exactly.
        const QImage scaled = layout->preview().scaledToWidth(size.width(), Qt::FastTransformation);
        // Negative when the scaled preview is taller than the icon, whose top and bottom then cut
        // it off. With a scaled height of 300 and an icon height of 200 the offset is -50, and
        // icon row 100 shows preview row 100 + 50 = 150, the middle of the preview.
        const int offset = -(scaled.height() - size.height()) / 2;
        const int row = size.height() / 2;
        // Starts at 1 and stops before the last column to leave out the frame; every seventh pixel
        // is enough of a sample.
        for (int x = 1; x < size.width() - 1; x += 7)
            QCOMPARE(icon.pixelColor(x, row).rgb(), scaled.pixelColor(x, row - offset).rgb());
    }

    void storedColourConfigurationCausesNoQuery()
    {
        ETTemplateListModel model;
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.templateConfigChanged(ETTemplateConfig(-1, -1));
        // Waiting is essential before expecting 0: a rebuild would only come after the gathering
        // time, so an immediate check would pass either way.
        settle();
        QCOMPARE(resets.count(), 0);
        model.templateConfigChanged(ETTemplateConfig(30, 1));
        settle();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.colorConfig(), ETTemplateConfig(30, 1));
    }

    void threeSelectedTemplatesDragAsOneListInSelectionOrder()
    {
        const ETTemplateList shown {named(QStringLiteral("Eins")), named(QStringLiteral("Zwei A")),
                                    named(QStringLiteral("Drei"))};
        ETTemplateListModel model;
        model.setTemplates(shown);
        QCOMPARE(model.mimeTypes(), QStringList({QStringLiteral("text/template-list")}));
        QVERIFY(model.flags(model.index(1)) & Qt::ItemIsDragEnabled);
        // The indexes are given as rows 2, 0, 1 so that selection order and row order differ. The
        // caller owns the returned object, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(2), model.index(0), model.index(1)}));
        QCOMPARE(data->formats(), QStringList({QStringLiteral("text/template-list")}));
        // The payload carries identifiers, not the templates themselves; the last check turns them
        // back into templates in the same order.
        QCOMPARE(ETTemplateList::identifiersFromDragData(data->data(QStringLiteral("text/template-list"))),
                 QStringList({shown[2]->identifier(), shown[0]->identifier(), shown[1]->identifier()}));
        QCOMPARE(namesOf(ETTemplateList::fromMimeData(data.get())), QStringList({"Drei", "Eins", "Zwei A"}));
    }

    void rowsOutsideTheListHaveNoTemplate()
    {
        ETTemplateListModel model;
        model.setTemplates(ETTemplateList({named(QStringLiteral("Eins"))}));
        QVERIFY(!model.templateAt(model.index(1)));
        QVERIFY(!model.templateAt(QModelIndex()));
        QVERIFY(!model.index(3).data(Qt::DecorationRole).isValid());
        // Row 5 does not exist and is left out of the result, so callers get a shorter list rather
        // than a null entry.
        QCOMPARE(model.templatesAt({model.index(0), model.index(5)}).size(), 1);
    }
};

ZELK_TEST_MAIN(TestTemplateListModel)
#include "tst_templatelistmodel.moc"
