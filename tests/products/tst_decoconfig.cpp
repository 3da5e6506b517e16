/*
 * Checks how wall decoration is looked up: from a group to its size labels, from group and label
 * to a type, from a type back to its group, and from a type to the nearest one in another group.
 * The tests share one configuration singleton, which works on the resource folder set up in
 * initTestCase(). Labels depend on the market in "default.xml", so the test that changes it
 * through setCountry() comes last and puts the country back.
 */
#include "FamilyTestSupport.h"

#include "ETApplicationConfig.h"
#include "ETProductType.h"
#include "ETProductTypeConfigDeco.h"
#include "ZelkTest.h"

#include <QFile>

// Groups and sizes of the wall decoration of tests/fixtures/products/families:
// posters 20x30QV and 40x60QV; canvas DKQ102, DKQ101 and DKQ103 (not sold,
// no inch label); DKQ104 without group.
class TestDecoConfig : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Rewrites "default.xml" with another country and rereads it.
    void setCountry(const QByteArray& from, const QByteArray& to)
    {
        const QString path = m_resources + QStringLiteral("/default.xml");
        QByteArray text = ZelkTest::readFile(path);
        // Replacing text that is not there would change nothing without notice. A failed check
        // leaves just this helper, so the caller tests isGreatBritain() afterwards.
        QVERIFY(text.contains(from));
        text.replace(from, to);
        QVERIFY(QFile::remove(path));
        QVERIFY(ZelkTest::writeFile(path, text));
        ETApplicationConfig::instance()->load();
    }

private slots:
    void initTestCase()
    {
        m_resources = FamilyTestSupport::useFamilyResources();
        QVERIFY(!m_resources.isEmpty());
        // The expected labels below are in centimetres, which holds only outside the British
        // market.
        QVERIFY(!ETApplicationConfig::instance()->isGreatBritain());
    }

    void groupsOfferTheSizesTheCatalogueSells()
    {
        const ETProductTypeConfigDeco* deco = ETProductTypeConfigDeco::instance();
        QCOMPARE(deco->decoSizes(QStringLiteral("Poster")),
                 (QStringList {QStringLiteral("20 x 30 cm"), QStringLiteral("40 x 60 cm")}));
        // File order; DKQ103 is not sold.
        QCOMPARE(deco->decoSizes(QStringLiteral("Leinwand")),
                 (QStringList {QStringLiteral("50 x 54 cm"), QStringLiteral("30 x 70 cm")}));
        // The empty name is a group of its own, holding the types without a group, here DKQ104.
        QCOMPARE(deco->decoSizes(QString()), QStringList {QStringLiteral("80 x 80 cm")});
        // Group names are case-sensitive; an unknown one gives an empty list.
        QVERIFY(deco->decoSizes(QStringLiteral("poster")).isEmpty());

        // Each pair holds the label to show and the group's name as the value. The two can differ,
        // as with "Deko-Poster" and "Poster", and decoSizes() and decoTypeFor() take the name.
        const QList<QPair<QString, QVariant>> groups = deco->decoGroups();
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0), qMakePair(QString(), QVariant(QString())));
        QCOMPARE(groups.at(1), qMakePair(QStringLiteral("Leinwand"), QVariant(QStringLiteral("Leinwand"))));
        QCOMPARE(groups.at(2), qMakePair(QStringLiteral("Deko-Poster"), QVariant(QStringLiteral("Poster"))));
    }

    // An empty name means that no type is expected.
    void typesAreFoundByGroupAndSize_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("name");
        QTest::newRow("poster") << QStringLiteral("Poster") << QStringLiteral("40 x 60 cm") << QStringLiteral("40x60QV");
        // decoSizes() leaves DKQ103 out because it is not sold, yet a search by its label still
        // finds it.
        QTest::newRow("not sold") << QStringLiteral("Leinwand") << QStringLiteral("100 x 100 cm")
                                  << QStringLiteral("DKQ103");
        QTest::newRow("no group") << QString() << QStringLiteral("80 x 80 cm") << QStringLiteral("DKQ104");
        // Only the labels of the current market match: the inch label of 40x60QV finds nothing
        // here.
        QTest::newRow("inch label") << QStringLiteral("Poster") << QStringLiteral("16 x 24 inch") << QString();
        QTest::newRow("other group") << QStringLiteral("Leinwand") << QStringLiteral("40 x 60 cm") << QString();
    }
    void typesAreFoundByGroupAndSize()
    {
        QFETCH(QString, group);
        QFETCH(QString, size);
        QFETCH(QString, name);
        const ETProductType type = ETProductTypeConfigDeco::instance()->decoTypeFor(group, size);
        // An id of 0 marks the type returned when nothing was found.
        QCOMPARE(type.id() == 0, name.isEmpty());
        if (!name.isEmpty())
            QCOMPARE(type.name(), name);
    }

    void groupOfAType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::newRow("poster") << QStringLiteral("20x30QV") << QStringLiteral("Poster");
        QTest::newRow("canvas") << QStringLiteral("DKQ103") << QStringLiteral("Leinwand");
        // The result is empty both for a type without a group and for one without a section, so
        // decoGroup() cannot tell the two apart.
        QTest::newRow("no group") << QStringLiteral("DKQ104") << QString();
        QTest::newRow("no section") << QStringLiteral("DKQ105") << QString();
    }
    void groupOfAType()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QCOMPARE(ETProductTypeConfigDeco::instance()->decoGroup(ETProductType(name)), group);
    }

    // Nearness is the difference of the areas. For 20x30QV, 6000000 is 5000000 away from DKQ103's
    // 1000000 but 5730000 from DKQ102's 270000. DKQ103 wins although it is not sold, so the result
    // need not appear in decoSizes().
    void nearestTypeInAnotherGroup()
    {
        const ETProductTypeConfigDeco* deco = ETProductTypeConfigDeco::instance();
        // 400 x 600 = 240000; DKQ102 (270000) and DKQ101 (210000) are equally
        // near: the name that sorts first wins, although DKQ102 comes first
        // in the file.
        QCOMPARE(deco->decoNearestType(ETProductType(QStringLiteral("40x60QV")), QStringLiteral("Leinwand")).name(),
                 QStringLiteral("DKQ101"));
        // 2000 x 3000 lies nearest to DKQ103's 1000 x 1000.
        QCOMPARE(deco->decoNearestType(ETProductType(QStringLiteral("20x30QV")), QStringLiteral("Leinwand")).name(),
                 QStringLiteral("DKQ103"));
        // DKQ102's 270000 is 30000 away from the 240000 of 40x60QV, but 5730000 from the 6000000
        // of 20x30QV.
        QCOMPARE(deco->decoNearestType(ETProductType(QStringLiteral("DKQ102")), QStringLiteral("Poster")).name(),
                 QStringLiteral("40x60QV"));
        // A type of the group itself compares with the area 0: the smallest.
        QCOMPARE(deco->decoNearestType(ETProductType(QStringLiteral("DKQ103")), QStringLiteral("Leinwand")).name(),
                 QStringLiteral("DKQ101"));
        // A group without sections.
        const ETProductType none = deco->decoNearestType(ETProductType(QStringLiteral("20x30QV")),
                                                         QStringLiteral("Rahmen"));
        QCOMPARE(none.id(), 0);
    }

    // Last: it switches the market.
    void sizeLabelsFollowTheMarket()
    {
        const ETProductTypeConfigDeco* deco = ETProductTypeConfigDeco::instance();
        // Both types are made before the switch and used after it: the label is worked out at the
        // call and not kept in the type.
        const ETProductType poster(QStringLiteral("40x60QV"));
        const ETProductType canvas(QStringLiteral("DKQ103"));
        QCOMPARE(deco->decoSizeLabel(poster), QStringLiteral("40 x 60 cm"));
        QCOMPARE(deco->decoSizeLabel(canvas), QStringLiteral("100 x 100 cm"));

        setCountry("<country>82</country>", "<country>7</country>");
        QVERIFY(ETApplicationConfig::instance()->isGreatBritain());
        QCOMPARE(deco->decoSizeLabel(poster), QStringLiteral("16 x 24 inch"));
        // DKQ103 has no inch label, and the centimetre label does not step in: the result is
        // empty.
        QCOMPARE(deco->decoSizeLabel(canvas), QString());

        // Puts the file and the loaded configuration back to the market the other tests expect.
        setCountry("<country>7</country>", "<country>82</country>");
        QVERIFY(!ETApplicationConfig::instance()->isGreatBritain());
    }
};

ZELK_TEST_MAIN(TestDecoConfig)
#include "tst_decoconfig.moc"
