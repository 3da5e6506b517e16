/*
 * Checks two widgets against a private copy of the demo resources. The first offers one radio
 * button per photo book type and reports the chosen type by id. The second is a pair of text
 * panels whose content depends on a kind number. The set-up edits the product file in the copy and
 * then loads the configuration, so it has to run before a test builds a product type. The binding
 * tests read button positions back from the grid layout, and the panel tests look up labels and
 * frames by object name.
 */
#include "ZelkTest.h"

#include "DemoResources.h"

#include "ETAppearanceConfig.h"
#include "ETBrindelAssistantDialog.h"
#include "ETFotoBookBindingSelection.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

// The choice of a photo book's binding and the retail assistant's two
// panels.
class TestBindingSelection : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Demo photo books: 6 hard cover (sort sequence 1), 7 soft cover (2),
    // 8 hard cover (3), 18 booklet (5; foil in this test's copy).
    static ETProductType book(int id) { return ETProductType(QStringLiteral("BKQ%1").arg(id)); }

    // Sorts the buttons by where they stand in the grid, not by creation order. The map is keyed
    // by (row, column), so its values come out row by row, left to right. When places is given, it
    // receives the keys in the same order, so entry n of both lists belongs to the same button.
    static QList<QRadioButton*> buttonsInLayoutOrder(ETFotoBookBindingSelection& selection,
                                                     QList<QPair<int, int>>* places = nullptr)
    {
        auto* grid = qobject_cast<QGridLayout*>(selection.layout());
        QMap<QPair<int, int>, QRadioButton*> byPlace;
        for (QAbstractButton* button : selection.buttonGroup()->buttons()) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
            byPlace.insert({row, column}, qobject_cast<QRadioButton*>(button));
        }
        if (places)
            *places = byPlace.keys();
        return byPlace.values();
    }

private slots:
    void initTestCase()
    {
        // The tests change a product file, so they work on a copy and leave the source resources
        // alone.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        QByteArray books = ZelkTest::readFile(m_resources + QStringLiteral("/fotobook.xml"));
        // QByteArray::replace does nothing when the text is absent. This check makes a changed
        // demo file fail here and not later in the foil row of pictures().
        QVERIFY(books.contains("binding=\"BOOKLET\""));
        books.replace("binding=\"BOOKLET\"", "binding=\"FOIL\"");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/fotobook.xml"), books));
        // Loading has to come after the file is written, otherwise type 18 would still be a
        // booklet.
        ETAppearanceConfig::instance()->load();
        QCOMPARE(book(6).id(), 6);
        QCOMPARE(book(8).sortSequence(), 3);
    }

    void buttonsFollowTheSortSequence()
    {
        // The types are passed as 8, 6, 7 on purpose: the expected order 6, 7, 8 can then come
        // only from their sort sequences 1, 2, 3.
        ETFotoBookBindingSelection selection(nullptr, {book(8), book(6), book(7)}, book(7), false);
        QList<QPair<int, int>> places;
        const QList<QRadioButton*> buttons = buttonsInLayoutOrder(selection, &places);
        // Two bindings share a row, with their buttons in columns 1 and 5. The third one starts
        // row 1, again in column 1.
        const QList<QPair<int, int>> expectedPlaces = {{0, 1}, {0, 5}, {1, 1}};
        QCOMPARE(places, expectedPlaces);
        QList<int> ids;
        for (QRadioButton* button : buttons)
            ids << selection.buttonGroup()->id(button);
        QCOMPARE(ids, QList<int>({6, 7, 8}));
        QCOMPARE(buttons.at(0)->text(), book(6).bindingName());
        QCOMPARE(buttons.at(0)->toolTip(), book(6).bindingText());
        // The type passed as current is preselected even though it is not the first in the sorted
        // order.
        QCOMPARE(selection.currentProductType().id(), 7);
        QSignalSpy chosen(&selection, &ETFotoBookBindingSelection::productTypeChanged);
        buttons.at(2)->click();
        // Moving the choice from 7 to 8 must be reported once, for the new type, and not a second
        // time for the button that loses its check.
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 8);
        QCOMPARE(selection.currentProductType().id(), 8);
    }

    void currentTypeNotListedSelectsTheFirst()
    {
        // Type 6 is not among the offered types. The fallback is the first in sort order, not in
        // list order: 7 has sequence 2 and 8 has sequence 3, so 7 wins although 8 is passed first.
        ETFotoBookBindingSelection selection(nullptr, {book(8), book(7)}, book(6), false);
        QCOMPARE(selection.currentProductType().id(), 7);
    }

    void pictures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("hard cover") << 6 << true;
        QTest::newRow("soft cover") << 7 << true;
        // The row name gives the binding number 8, while 18 is the product type id.
        // bindingPictureNames() expects an empty picture name for that same binding number.
        QTest::newRow("binding 8 (foil)") << 18 << false;
    }
    void pictures()
    {
        QFETCH(int, type);
        QFETCH(bool, pictures);
        ETFotoBookBindingSelection selection(nullptr, {book(type)}, book(type), true);
        QCOMPARE(selection.buttonGroup()->buttons().size(), 1);
        const QList<QLabel*> labels = selection.findChildren<QLabel*>();
        // Both labels exist even for a binding without pictures; they just hold a null pixmap. The
        // count therefore holds for all three rows.
        QCOMPARE(labels.size(), 2);
        for (QLabel* label : labels) {
            QCOMPARE(!label->pixmap().isNull(), pictures);
            if (pictures)
                QCOMPARE(label->pixmap().height(), 150);
        }
    }

    void bindingPictureNames()
    {
        QCOMPARE(ETFotoBookBindingSelection::bindingPictureName(1), QStringLiteral("leinen"));
        QCOMPARE(ETFotoBookBindingSelection::bindingPictureName(512), QStringLiteral("chrom_leinen"));
        QCOMPARE(ETFotoBookBindingSelection::bindingPictureName(1024), QStringLiteral("lederimi"));
        // A binding without a picture gives an empty name. The comparison does not tell a null
        // string from an empty one.
        QCOMPARE(ETFotoBookBindingSelection::bindingPictureName(8), QString());
        // Six names in two states make twelve files, for example img_soft_auf.png and
        // img_soft_zu.png.
        for (const char* name : {"leinen", "hard", "soft", "heft", "chrom_leinen", "lederimi"}) {
            for (const char* state : {"auf", "zu"})
                QVERIFY(QFileInfo::exists(
                    m_resources + QStringLiteral("/icons/binding/img_%1_%2.png").arg(QLatin1String(name), QLatin1String(state))));
        }
    }

    void retailAssistantPanels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("photo book") << 1 << "Bücher automatisch füllen" << "Keinen Assistenten verwenden";
        QTest::newRow("calendar") << 2 << "Kalender automatisch füllen" << "Kalender manuell füllen";
        QTest::newRow("other") << 0 << "" << "";
    }
    void retailAssistantPanels()
    {
        QFETCH(int, kind);
        QFETCH(QString, left);
        QFETCH(QString, right);
        ETBrindelAssistantDialog panels(nullptr, kind);
        QCOMPARE(panels.objectName(), QStringLiteral("brindelAssistantDialog"));
        QCOMPARE(panels.size(), QSize(585, 232));
        QVERIFY(!panels.isWindow() || !panels.parentWidget());
        QLabel* labelLeft = panels.findChild<QLabel*>(QStringLiteral("labelLeft"));
        QLabel* labelRight = panels.findChild<QLabel*>(QStringLiteral("labelRight"));
        // The later checks dereference both labels, so a missing one has to end the test here.
        QVERIFY(labelLeft && labelRight);
        QCOMPARE(labelLeft->parentWidget()->objectName(), QStringLiteral("frameLeft"));
        // An empty expected text marks the kind without an assistant. Its labels still exist but
        // must stay empty, which a contains() check could not show, since every string contains
        // the empty one.
        if (left.isEmpty()) {
            QVERIFY(labelLeft->text().isEmpty());
            QVERIFY(labelRight->text().isEmpty());
        } else {
            QVERIFY(labelLeft->text().contains(left));
            QVERIFY(labelRight->text().contains(right));
        }
        // Of the three kinds tested, the calendar is the one whose left panel must also show this
        // line.
        if (kind == 2)
            QVERIFY(labelLeft->text().contains(QStringLiteral("- Bitte gewünschten Text liefern -")));
        if (kind != 0) {
            // The pictures come from the resource folder, wherever the
            // program was started.
            const QString step = ETPlatformIndependent::instance()->resourcePath(
                QStringLiteral("icons/wizard/icon_count_02.png"));
            // The label only holds the path as text, so a wrong path would not show up there. The
            // file itself is checked as well.
            QVERIFY(QFileInfo::exists(step));
            QVERIFY(labelLeft->text().contains(step));
            QVERIFY(labelRight->text().contains(QStringLiteral("_fbuch_assi_02.png")));
        }
        // The text is shown as enabled, not greyed out, yet it offers no selection and no links to
        // the mouse or keyboard.
        QVERIFY(labelLeft->isEnabled());
        QCOMPARE(labelLeft->textInteractionFlags(), Qt::NoTextInteraction);
        // Both frames keep the panel background, whatever the kind.
        auto* frameRight = panels.findChild<QFrame*>(QStringLiteral("frameRight"));
        QCOMPARE(frameRight->frameShape(), QFrame::StyledPanel);
        QCOMPARE(frameRight->frameShadow(), QFrame::Raised);
        // The right frame is compared with the left one and not with a fixed colour, so the check
        // does not depend on the palette of the running style.
        QCOMPARE(frameRight->palette().brush(QPalette::Window),
                 panels.findChild<QFrame*>(QStringLiteral("frameLeft"))->palette().brush(QPalette::Window));
    }
};

ZELK_TEST_MAIN(TestBindingSelection)
#include "tst_bindingselection.moc"
