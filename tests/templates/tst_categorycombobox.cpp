// The thematic category box above the choosers: its entries and their sets,
// which rebuilds stay silent, and which entry a default or a category change
// selects.
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETThematicCategoryComboBox.h"

#include <QSignalSpy>

namespace {

// Names are decoded from UTF-8, so "Äpfel" becomes five UTF-16 code units with Ä as the single
// unit 0xC4; the sort test depends on that.
ETThematicCategory category(const char* name)
{
    return ETThematicCategory(QString::fromUtf8(name));
}

QStringList texts(const QComboBox& box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

// An index without an entry gives an invalid variant, which value() turns into an empty set. An
// empty result therefore doesn't prove that a set was stored; where that matters the test checks
// canConvert as well.
ETThematicCategorySet setAt(const QComboBox& box, int index)
{
    return box.itemData(index, Qt::UserRole).value<ETThematicCategorySet>();
}

// The sets the box sent, in order.
QList<ETThematicCategorySet> sent(const QSignalSpy& spy)
{
    QList<ETThematicCategorySet> result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).value<ETThematicCategorySet>();
    return result;
}

} // namespace

// Each test builds its own box, so only the content folder and the default locale from
// initTestCase are shared. The spies are mostly created after the box is filled, so that they
// count only the signals of the step under test.
class TestCategoryComboBox : public QObject
{
    Q_OBJECT

    const ETThematicCategorySet m_three {category("Zoo"), category("apfel"), category("Äpfel")};

private slots:
    void initTestCase()
    {
        // Category names are shown through the translations of the content.
        const QString root = ZelkTest::makeTempDir(QStringLiteral("content"));
        // Two source names get the same translation on purpose: equalDisplayNamesTheFirstWins
        // needs two categories that look alike in the box.
        QVERIFY(ZelkTest::writeFile(root + QStringLiteral("/thematictranslations/de.ts"),
                                    "<TS language=\"de\"><context><message><source>Flowers</source><translation>Blumen</translation>"
                                    "</message><message><source>Blooms</source><translation>Blumen</translation></message>"
                                    "</context></TS>"));
        ETConfigGeneral::instance()->setPhotoFunRootPath(root);
        // The first display name reads the configuration, which sets the
        // program's locale; the German one is set afterwards.
        thematicCategoryDisplayName(category("Zoo"));
        // The expected German texts, such as "Blumen" from the table for "de", are looked up under
        // this default locale.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    }

    // With the show-all entry the box is never empty: without categories it still has one entry,
    // which carries the empty set, and filling the box sends that set once.
    void showAllWithNoCategories()
    {
        ETThematicCategoryComboBox box(true, nullptr);
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        box.setThematicCategorySet(ETThematicCategorySet());
        QCOMPARE(texts(box), QStringList{QStringLiteral("Alles anzeigen...")});
        // Checked before the comparison below, which a missing value would pass too.
        QVERIFY(box.itemData(0, Qt::UserRole).canConvert<ETThematicCategorySet>());
        QCOMPARE(setAt(box, 0), ETThematicCategorySet());
        QCOMPARE(sent(chosen), QList<ETThematicCategorySet>{ETThematicCategorySet()});
    }

    // Plain code unit order puts Z (0x5A) before a (0x61) before Ä (0xC4). A German dictionary
    // order would give apfel, Äpfel, Zoo instead.
    void entriesSortByCodeUnits()
    {
        ETThematicCategoryComboBox box(true, nullptr);
        box.setThematicCategorySet(m_three);
        QCOMPARE(texts(box), QStringList({QStringLiteral("Alles anzeigen..."), QStringLiteral("Zoo"), QStringLiteral("apfel"),
                                          QString::fromUtf8("Äpfel")}));
        // The show-all entry at index 0 carries the whole set and moves the categories up by one,
        // so "apfel", second in order, is at index 2.
        QCOMPARE(setAt(box, 0), m_three);
        QCOMPARE(setAt(box, 2), ETThematicCategorySet{category("apfel")});
    }

    void sameSetTwiceSendsNothing()
    {
        ETThematicCategoryComboBox box(true, nullptr);
        box.setThematicCategorySet(m_three, category("Zoo"));
        QCOMPARE(box.currentIndex(), 1);
        // Moves away from the default to "Äpfel", so that a rebuild by the next call would show as
        // a changed index.
        box.setCurrentIndex(3);
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        // The set is equal to the one shown, so the new default "apfel" (index 2) is ignored and
        // the selection stays at 3.
        box.setThematicCategorySet(m_three, category("apfel"));
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(box.currentIndex(), 3);
        // Another set rebuilds and selects the default.
        box.setThematicCategorySet(ETThematicCategorySet{category("Zoo"), category("apfel")}, category("apfel"));
        QCOMPARE(box.currentIndex(), 2);
        QCOMPARE(sent(chosen), QList<ETThematicCategorySet>{ETThematicCategorySet{category("apfel")}});
    }

    // The four rows pair both kinds of box with both ways to ask for a category that isn't listed:
    // as the default while filling, and by changeToCategory afterwards.
    void unlistedCategorySelectsTheFirstEntry_data()
    {
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<bool>("byChange");
        QTest::newRow("default, show-all") << true << false;
        QTest::newRow("default, categories only") << false << false;
        QTest::newRow("change, show-all") << true << true;
        QTest::newRow("change, categories only") << false << true;
    }
    void unlistedCategorySelectsTheFirstEntry()
    {
        QFETCH(bool, showAll);
        QFETCH(bool, byChange);
        ETThematicCategoryComboBox box(showAll, nullptr);
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        // The change rows start on "apfel" (index 2 with show-all, 1 without), so that reaching
        // index 0 later is a real move; the default rows ask for the unlisted "Birne" at once.
        box.setThematicCategorySet(m_three, byChange ? category("apfel") : category("Birne"));
        if (byChange) {
            // Drops the signal sent while the box was filled, leaving only the one from the
            // change.
            chosen.clear();
            box.changeToCategory(category("Birne"));
        }
        QCOMPARE(box.currentIndex(), 0);
        // Entry 0 is show-all with all three categories, or without it "Zoo", the first in sort
        // order.
        const ETThematicCategorySet first = showAll ? m_three : ETThematicCategorySet{category("Zoo")};
        QCOMPARE(sent(chosen), QList<ETThematicCategorySet>{first});
    }

    void changeToCurrentCategorySendsAgain()
    {
        ETThematicCategoryComboBox box(true, nullptr);
        box.setThematicCategorySet(m_three, category("Zoo"));
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        // QComboBox reports only a real change of index, so selecting index 1 again directly would
        // leave this spy at 0. The two changes it counts are 1 to -1 and -1 to 1, while the chosen
        // category is sent just once.
        QSignalSpy current(&box, &QComboBox::currentIndexChanged);
        box.changeToCategory(category("Zoo"));
        QCOMPARE(box.currentIndex(), 1);
        QCOMPARE(sent(chosen), QList<ETThematicCategorySet>{ETThematicCategorySet{category("Zoo")}});
        // Through -1 and back, so views following the index see the choice again.
        QCOMPARE(current.count(), 2);
    }

    // Without show-all and without categories there is no entry to fall back to, so neither the
    // default nor the change may send anything.
    void emptyBoxSendsNothing()
    {
        ETThematicCategoryComboBox box(false, nullptr);
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        box.setThematicCategorySet(ETThematicCategorySet(), category("Zoo"));
        box.changeToCategory(category("Zoo"));
        QCOMPARE(box.count(), 0);
        QCOMPARE(chosen.count(), 0);
    }

    void equalDisplayNamesTheFirstWins()
    {
        // "Flowers" and "Blooms" are both shown as "Blumen".
        ETThematicCategoryComboBox box(true, nullptr);
        box.setThematicCategorySet(ETThematicCategorySet{category("Flowers"), category("Blooms"), category("Zoo")}, category("Zoo"));
        QCOMPARE(texts(box), QStringList({QStringLiteral("Alles anzeigen..."), QStringLiteral("Blumen"), QStringLiteral("Blumen"),
                                          QStringLiteral("Zoo")}));
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        // The entry is found by its shown text: "Blooms" and "Flowers" both lead to index 1, the
        // first "Blumen", whichever of the two categories is stored there.
        box.changeToCategory(category("Blooms"));
        QCOMPARE(box.currentIndex(), 1);
        // Steps to the second "Blumen" so that the next change has to come back to the first.
        // Setting the index from code sends no category, hence two sent sets and not three.
        box.setCurrentIndex(2);
        box.changeToCategory(category("Flowers"));
        QCOMPARE(box.currentIndex(), 1);
        // The expected sets are read from entry 1 itself, as the order of two equal display names
        // is left open here.
        QCOMPARE(sent(chosen), QList<ETThematicCategorySet>({setAt(box, 1), setAt(box, 1)}));
    }

    void userChoiceSendsTheEntrysSet()
    {
        ETThematicCategoryComboBox box(true, nullptr);
        box.setThematicCategorySet(m_three);
        QSignalSpy chosen(&box, &ETThematicCategoryComboBox::selectedCategoryChanged);
        // QComboBox emits activated when a user picks an entry; emitting it by hand stands for
        // that. Index 3 is "Äpfel", while 7 lies beyond the last entry and must send nothing.
        emit box.activated(3);
        emit box.activated(7);
        QCOMPARE(sent(chosen), QList<ETThematicCategorySet>{ETThematicCategorySet{category("Äpfel")}});
    }
};

ZELK_TEST_MAIN(TestCategoryComboBox)
#include "tst_categorycombobox.moc"
