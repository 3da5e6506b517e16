/*
 * Checks how the variant codes of a gift article are ordered, named and shown.
 * ETProductVariantIdentifiers gives the codes and the name of the variant type, while an
 * ETProductVariantListModel built for one article offers them as rows and turns a name back into
 * its code. The two helpers read the model through its display and decoration roles, so the slots
 * can compare whole lists of names or single colours. initTestCase selects the family fixtures
 * before the other slots look up an article.
 */
#include "FamilyTestSupport.h"

#include "ETProductType.h"
#include "ETProductVariantIdentifiers.h"
#include "ETProductVariantListModel.h"
#include "ZelkTest.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

// The colour in the middle of a row's swatch; invalid for an empty swatch.
QColor swatchColour(const ETProductVariantListModel& model, int row)
{
    // A role without data gives an invalid QVariant, and value<QIcon>() turns that into a null
    // icon. A missing decoration and an empty icon therefore end in the same invalid colour.
    const QIcon icon = model.data(model.index(row), Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return QColor();
    // An icon may return a smaller pixmap than requested. The swatch must be at least 51 pixels
    // wide and high, or the point 50, 50 lies outside it and the colour is invalid.
    return icon.pixmap(100, 100).toImage().pixelColor(50, 50);
}

QStringList names(const ETProductVariantListModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), Qt::DisplayRole).toString());
    return result;
}

} // namespace

// Variants of the gift articles of tests/fixtures/products/families.
class TestProductVariants : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!FamilyTestSupport::useFamilyResources().isEmpty()); }

    void firstMugModelListsItsColoursByCode()
    {
        // The file lists the codes 51, 11, 31, 21, 41.
        const ETProductType mug(QStringLiteral("ZGE011"));
        // The extra parentheses around the expected list are needed because the preprocessor would
        // otherwise take the commas inside the braces as separators of macro arguments.
        QCOMPARE(ETProductVariantIdentifiers::instance()->variantsOf(mug).keys(),
                 (QStringList {QStringLiteral("11"), QStringLiteral("21"), QStringLiteral("31"),
                               QStringLiteral("41"), QStringLiteral("51")}));
        const ETProductVariantListModel model(mug);
        QCOMPARE(model.rowCount(), 5);
        // The names follow the sorted codes and not the alphabet: Schwarz is 11 and comes first,
        // Weinrot is 51 and comes last.
        QCOMPARE(names(model), (QStringList {QStringLiteral("Schwarz"), QStringLiteral("Blau"),
                                             QStringLiteral("Grün"), QStringLiteral("Gelb"),
                                             QStringLiteral("Weinrot")}));
        QCOMPARE(model.variantCodeFor(QStringLiteral("Weinrot")), QStringLiteral("51"));
        QCOMPARE(model.variantCodeFor(QStringLiteral("Schwarz")), QStringLiteral("11"));
        // Schwarz and Weinrot are the longest names, with 7 characters each.
        QCOMPARE(model.maxNameLength(), 7);
        QCOMPARE(ETProductVariantIdentifiers::instance()->variantTypeName(mug), QStringLiteral("Innenfarbe"));
    }

    void swatches_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        // The row numbers count the sorted codes from 0, so Weinrot with code 51 is row 4 even
        // though the file lists it first.
        QTest::newRow("Weinrot") << QStringLiteral("ZGE011") << 4 << QColor(175, 39, 93);
        // Black is a valid colour and does not equal the invalid QColor() expected for Maus and
        // Hund, so a missing swatch cannot pass for a black one.
        QTest::newRow("Schwarz") << QStringLiteral("ZGE011") << 0 << QColor(0, 0, 0);
        QTest::newRow("Grün") << QStringLiteral("ZGE011") << 2 << QColor(0, 89, 92);
        QTest::newRow("Rot") << QStringLiteral("ZGE012") << 4 << QColor(203, 0, 0);
        QTest::newRow("Maus") << QStringLiteral("ZGA001") << 0 << QColor();
        QTest::newRow("Hund") << QStringLiteral("ZGA001") << 3 << QColor();
    }
    void swatches()
    {
        QFETCH(QString, article);
        QFETCH(int, row);
        QFETCH(QColor, colour);
        // The braces matter: with round brackets this line would declare a function taking a
        // parameter named article, not a model.
        const ETProductVariantListModel model {ETProductType(article)};
        QCOMPARE(swatchColour(model, row), colour);
    }

    void codesSortAsText()
    {
        // The bag lists 2 before 1.
        const ETProductVariantListModel bag {ETProductType(QStringLiteral("ZGT001"))};
        QCOMPARE(names(bag), (QStringList {QStringLiteral("Schwarz"), QStringLiteral("Rot")}));
        QCOMPARE(bag.variantCodeFor(QStringLiteral("Rot")), QStringLiteral("2"));
        QCOMPARE(ETProductVariantIdentifiers::instance()->variantTypeName(ETProductType(QStringLiteral("ZGT001"))),
                 QStringLiteral("Farbe"));
    }

    void pendantLeavesOutCodesWithoutName()
    {
        // Code 9 has no name.
        const ETProductType pendant(QStringLiteral("ZGA001"));
        const ETProductVariantListModel model(pendant);
        QCOMPARE(names(model), (QStringList {QStringLiteral("Maus"), QStringLiteral("Äffchen"),
                                             QStringLiteral("Teddy"), QStringLiteral("Hund")}));
        // Äffchen counts as 7 characters. A length taken in UTF-8 bytes would be 8, because the
        // umlaut needs two.
        QCOMPARE(model.maxNameLength(), 7);
        // One code without a name does not matter as long as others have one; ZGE020 below, where
        // no code has a name, counts as having no variants.
        QVERIFY(ETProductVariantIdentifiers::instance()->hasVariants(pendant));
        QCOMPARE(model.variantCodeFor(QStringLiteral("Äffchen")), QStringLiteral("2"));
    }

    void typesWithoutNamedCodesHaveNoVariants_data()
    {
        QTest::addColumn<QString>("article");
        QTest::newRow("codes without names") << QStringLiteral("ZGE020");
        QTest::newRow("no variants element") << QStringLiteral("Unbekanntes Geschenk");
    }
    void typesWithoutNamedCodesHaveNoVariants()
    {
        QFETCH(QString, article);
        const ETProductType type(article);
        QVERIFY(!ETProductVariantIdentifiers::instance()->hasVariants(type));
        const ETProductVariantListModel model(type);
        // An article without variants still gives a usable model: it has no rows, its longest name
        // is 0 and a lookup by name finds nothing.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.maxNameLength(), 0);
        QCOMPARE(model.variantCodeFor(QStringLiteral("Schwarz")), QString());
    }

    void unknownNamesAndRowsAnswerNothing()
    {
        const ETProductVariantListModel model {ETProductType(QStringLiteral("ZGE011"))};
        // QString compares a null and an empty string as equal, so either is accepted as the
        // answer for an unknown name.
        QCOMPARE(model.variantCodeFor(QStringLiteral("Lila")), QString());
        // Names are matched with their case: "Schwarz" gives 11, "schwarz" gives nothing.
        QCOMPARE(model.variantCodeFor(QStringLiteral("schwarz")), QString());
        QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
        QVERIFY(!model.data(model.index(0), Qt::ToolTipRole).isValid());
        // The five rows have the indexes 0 to 4, so 5 is the first one past the end.
        QVERIFY(!model.index(5).isValid());
    }
};

ZELK_TEST_MAIN(TestProductVariants)
#include "tst_productvariants.moc"
