// The decoration list model: which decorations it shows for a kind and a
// category choice, when it tells its views, the icons it hands out and the
// drag data it writes.
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETDecorationListModel.h"
#include "ETDecorationRegistry.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

namespace {

// An empty list gives an empty set, which the row "empty set" of categoryChoices relies on.
ETThematicCategorySet categories(const QStringList& names)
{
    ETThematicCategorySet result;
    for (const QString& name : names)
        result.insert(ETThematicCategory(name));
    return result;
}

// Asks the model through data(), as a view does, so the result has the order of the rows and keeps
// duplicates: two decorations with one file name appear twice.
QStringList uniqueNames(const ETDecorationListModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row), ETDecorationListModel::UniqueNameRole).toString();
    return names;
}

// Finds the first row with this name. An unknown name gives indexOf's -1, which stands for no row.
QModelIndex rowOf(const ETDecorationListModel& model, const QString& uniqueName)
{
    return model.index(int(uniqueNames(model).indexOf(uniqueName)));
}

} // namespace

// Each test builds a model of its own, sets its kind and categories and reads the rows back
// through uniqueNames, while the decorations come from the one registry of the program. That
// registry outlives the tests: reloadsAreGatheredForOneRecomputation adds a clipart to it for
// good. So the test that lists all cliparts by name, categoryChoices, has to stay before it, and
// the later ones choose only categories the new clipart is not in.
class TestDecorationListModel : public QObject
{
    Q_OBJECT

    QString m_folder;

    static ETDecorationRegistry* registry() { return ETDecorationRegistry::instance(); }

private slots:
    void initTestCase()
    {
        // The tests work on a copy, because the reload test writes spaet.xml into the decoration
        // folder.
        const QString root = ZelkTest::makeTempDir(QStringLiteral("content"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("decorations/content")), root));
        ETConfigGeneral::instance()->setPhotoFunRootPath(root);
        m_folder = root + QStringLiteral("/decorations");
        // Cliparts: b (Bienen), z (Zebras), star twice (Sterne/Himmel and
        // Herbst), missing (Leer); one fading (Herbst).
        QCOMPARE(registry()->cliparts().size(), 5);
    }

    void newModelShowsNothing()
    {
        ETDecorationListModel model;
        QCOMPARE(model.rowCount(), 0);
        // Without a kind the model has no rows; tests that expect some call setType as well as
        // setCategories.
        QCOMPARE(model.decorationType(), DECORATION_UNKNOWN);
        QCOMPARE(model.iconSize(), QSize(120, 120));
        QCOMPARE(model.mimeTypes(), QStringList{QStringLiteral("application/kvb.clipartOrFading")});
    }

    void sameKindChangesNothing()
    {
        ETDecorationListModel model;
        // The categories come before the kind here and after it in other tests; either order ends
        // with the same rows.
        model.setCategories(categories({QStringLiteral("Bienen")}));
        model.setType(DECORATION_CLIPART);
        QSignalSpy kind(&model, &ETDecorationListModel::decorationTypeChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Setting the kind it already has must not reset the model, since a reset makes attached
        // views drop their selection and current item.
        model.setType(DECORATION_CLIPART);
        QCOMPARE(kind.count(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(uniqueNames(model), QStringList{QStringLiteral("clipart_b.svg")});
    }

    void kindChangeBetweenEmptyListsIsSilent()
    {
        ETDecorationListModel model;
        // No decoration is in "Mond", so the clipart list is empty, and the image mask list after
        // it is empty as well.
        model.setCategories(categories({QStringLiteral("Mond")}));
        model.setType(DECORATION_CLIPART);
        QSignalSpy kind(&model, &ETDecorationListModel::decorationTypeChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setType(DECORATION_IMAGEMASK);
        QCOMPARE(kind.count(), 0);
        QCOMPARE(reset.count(), 0);
        // The kind is taken over although no signal told of it, so a listener cannot rely on
        // decorationTypeChanged to know the current kind.
        QCOMPARE(model.decorationType(), DECORATION_IMAGEMASK);
        // A change to a kind with decorations in the categories is announced.
        model.setCategories(categories({QStringLiteral("Herbst")}));
        model.setType(DECORATION_FADING);
        // One in total: the silent change to image masks above did not count, the change to
        // fadings does.
        QCOMPARE(kind.count(), 1);
        QCOMPARE(kind.first().first().value<ETDecorationType>(), DECORATION_FADING);
        QCOMPARE(uniqueNames(model), QStringList{QStringLiteral("fading_soft.svg")});
    }

    void categoryChoices_data()
    {
        QTest::addColumn<QStringList>("chosen");
        // Expected names stand in the registry's order, not sorted, and QCOMPARE checks that order
        // too.
        QTest::addColumn<QStringList>("expected");
        const QString showAll = QStringLiteral("Alles anzeigen...");
        // "Herbst" also has a fading, and there is a second star clipart in other categories; only
        // the one clipart fitting both kind and category remains.
        QTest::newRow("one category") << QStringList{QStringLiteral("Herbst")} << QStringList{QStringLiteral("clipart_star.svg")};
        // The show-all text wins over a real category beside it: all five cliparts appear, not
        // just the one in "Bienen".
        QTest::newRow("show-all and a real category")
            << QStringList{showAll, QStringLiteral("Bienen")}
            << QStringList{QStringLiteral("clipart_b.svg"), QStringLiteral("clipart_z.svg"), QStringLiteral("clipart_star.svg"),
                           QStringLiteral("clipart_star.svg"), QStringLiteral("clipart_missing.svg")};
        QTest::newRow("empty set") << QStringList() << QStringList();
        QTest::newRow("unknown category") << QStringList{QStringLiteral("Mond")} << QStringList();
    }
    void categoryChoices()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, expected);
        ETDecorationListModel model;
        model.setType(DECORATION_CLIPART);
        // Starts from a category no row chooses, so that each row is a real change and the spy can
        // expect one signal, even where the result is empty.
        model.setCategories(categories({QStringLiteral("Zebras")}));
        QSignalSpy changed(&model, &ETDecorationListModel::categoriesChanged);
        model.setCategories(categories(chosen));
        QStringList shown = uniqueNames(model);
        QCOMPARE(shown, expected);
        if (chosen.contains(QStringLiteral("Alles anzeigen..."))) {
            // The show-all text is not kept as a category of its own; the model replaces the
            // choice by the registry's full set.
            QCOMPARE(model.categories(), registry()->allCategories());
            QVERIFY(model.categories().contains(ETThematicCategory(QStringLiteral("Herbst"))));
        }
        QCOMPARE(changed.count(), 1);
    }

    void itemData()
    {
        ETDecorationListModel model;
        model.setType(DECORATION_CLIPART);
        model.setCategories(categories({QStringLiteral("Bienen")}));
        const QModelIndex bee = model.index(0);
        // The list shows icons only, so there is no text for a view to draw.
        QVERIFY(!model.data(bee, Qt::DisplayRole).isValid());
        QCOMPARE(model.data(bee, Qt::ToolTipRole).toString(),
                 QStringLiteral("\n(Ziehen Sie dieses Grafik mit der Maus auf ein Bild)"));
        // Qt::UserRole gives the preview as a QPixmap, while Qt::DecorationRole gives a QImage.
        QCOMPARE(model.data(bee, Qt::UserRole).value<QPixmap>().size(), QSize(120, 120));
        QVERIFY(model.flags(bee).testFlag(Qt::ItemIsDragEnabled));
        QVERIFY(!model.flags(QModelIndex()).testFlag(Qt::ItemIsDragEnabled));
        // "Bienen" has one clipart, so row 1 lies past the end and must give an invalid value.
        QVERIFY(!model.data(model.index(1), ETDecorationListModel::UniqueNameRole).isValid());
        QVERIFY(!model.data(bee, Qt::EditRole).isValid());
    }

    void dragDataHoldsTheUniqueNames()
    {
        ETDecorationListModel model;
        model.setType(DECORATION_CLIPART);
        model.setCategories(categories({QStringLiteral("Bienen"), QStringLiteral("Zebras")}));
        const QModelIndex bee = rowOf(model, QStringLiteral("clipart_b.svg"));
        const QModelIndex zebra = rowOf(model, QStringLiteral("clipart_z.svg"));

        // "clipart_b.svg" has 13 characters: a count of 26 bytes, then UTF-16.
        std::unique_ptr<QMimeData> single(model.mimeData({QModelIndex(), bee}));
        const QByteArray payload = single->data(QStringLiteral("application/kvb.clipartOrFading"));
        // The invalid index passed along with the bee adds nothing: 4 bytes of count and 13 x 2
        // bytes of text make 30.
        QCOMPARE(payload.size(), 30);
        // 26 is 0x1a, written with the high byte first, which is how QDataStream stores a QString.
        QCOMPARE(payload.left(4), QByteArray::fromHex("0000001a"));
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end.
        QCOMPARE(payload.mid(4, 4), QByteArray("\0c\0l", 4));

        std::unique_ptr<QMimeData> both(model.mimeData({bee, zebra}));
        const QList<ETAbstractDecoration*> all = registry()->cliparts();
        ETAbstractDecoration* beeDecoration = ETAbstractDecoration::findByUniqueName(all, QStringLiteral("clipart_b.svg"));
        ETAbstractDecoration* zebraDecoration = ETAbstractDecoration::findByUniqueName(all, QStringLiteral("clipart_z.svg"));
        // With both names in the data, the one decoration returned is the bee, first in the data
        // and in the list.
        QCOMPARE(ETAbstractDecoration::decodeClipartOrFading(all, both.get()), beeDecoration);
        // A name without a match in the given list is passed over, so the zebra is found behind
        // the bee.
        QCOMPARE(ETAbstractDecoration::decodeClipartOrFading({zebraDecoration}, both.get()), zebraDecoration);
        QVERIFY(!ETAbstractDecoration::decodeClipartOrFading(registry()->fadings(), both.get()));
        QMimeData text;
        text.setText(QStringLiteral("clipart_b.svg"));
        // The right name as plain text is not enough; the data must be in the model's own format.
        QVERIFY(!ETAbstractDecoration::decodeClipartOrFading(all, &text));
    }

    void reloadsAreGatheredForOneRecomputation()
    {
        ETDecorationListModel model;
        model.setType(DECORATION_CLIPART);
        // No decoration has this category yet. The model keeps the choice, and the clipart appears
        // once the file is read.
        model.setCategories(categories({QStringLiteral("Spät")}));
        QCOMPARE(model.rowCount(), 0);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &ETDecorationListModel::categoriesChanged);

        const QString file = m_folder + QStringLiteral("/spaet.xml");
        // The XML declares no encoding and is therefore read as UTF-8, so the umlaut in this
        // literal has to be stored as UTF-8.
        QVERIFY(ZelkTest::writeFile(file, "<d><decoration type=\"clipart\"><categories><category>Spät</category></categories>"
                                          "<clipart file=\"spaet.svg\"/></decoration></d>"));
        QElapsedTimer clock;
        clock.start();
        // The first of three reload signals, at about 0, 20 and 40 ms. This one comes from the
        // registry itself, the others are emitted by hand.
        registry()->filesChangedA({file});
        QTest::qWait(20);
        emit registry()->decorationsReloaded();
        QTest::qWait(20);
        emit registry()->decorationsReloaded();
        QCOMPARE(reset.count(), 0);
        QVERIFY(reset.wait(1000));
        const qint64 elapsed = clock.elapsed();
        // The lower bound shows that the model waits before it recomputes, the upper one that the
        // repeated signals do not put it off for long.
        QVERIFY2(elapsed >= 95 && elapsed < 250, qPrintable(QString::number(elapsed)));
        // Leaves time for a second reset, which would come if each signal started a recomputation
        // of its own.
        QTest::qWait(200);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(uniqueNames(model), QStringList{QStringLiteral("clipart_spaet.svg")});
    }

    void resizeIconsAlwaysResets()
    {
        ETDecorationListModel model;
        model.setType(DECORATION_CLIPART);
        model.setCategories(categories({QStringLiteral("Bienen")}));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy resized(&model, &ETDecorationListModel::iconsResized);
        model.resizeIcons(80);
        QCOMPARE(model.data(model.index(0), Qt::SizeHintRole).toSize(), QSize(80, 80));
        QCOMPARE(model.data(model.index(0), Qt::DecorationRole).value<QImage>().size(), QSize(80, 80));
        // The same size again still resets and announces, unlike setType with an unchanged kind.
        model.resizeIcons(80);
        QCOMPARE(reset.count(), 2);
        QCOMPARE(resized.count(), 2);
        QCOMPARE(resized.first().first().toSize(), QSize(80, 80));
    }

    void changedDecorationRepaintsItsRow()
    {
        ETDecorationListModel model;
        model.setType(DECORATION_CLIPART);
        model.setCategories(categories({QStringLiteral("Bienen"), QStringLiteral("Zebras")}));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex zebra = rowOf(model, QStringLiteral("clipart_z.svg"));
        ETAbstractDecoration* zebraDecoration =
            ETAbstractDecoration::findByUniqueName(registry()->cliparts(), QStringLiteral("clipart_z.svg"));
        // The model listens to the decorations it shows, so a signal from the decoration itself is
        // enough to get its row repainted.
        emit zebraDecoration->contentChanged(zebraDecoration);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toModelIndex(), zebra);

        ZelkTest::MessageRecorder recorder;
        // A fading is not in a clipart model: the call leaves a warning and no dataChanged.
        model.decorationChanged(registry()->fadings().first());
        QVERIFY(recorder.warnings().contains(QStringLiteral("ETDecorationListModel::decorationChange(), Dekoration nicht im Modell")));
        QCOMPARE(changed.count(), 1);
        // A decoration no longer shown is no longer followed.
        model.setCategories(categories({QStringLiteral("Bienen")}));
        // The zebra left the model with the new choice. Were it still followed, this signal would
        // look for a row that is gone.
        emit zebraDecoration->contentChanged(zebraDecoration);
        QCOMPARE(changed.count(), 1);
    }
};

ZELK_TEST_MAIN(TestDecorationListModel)
#include "tst_decorationlistmodel.moc"
