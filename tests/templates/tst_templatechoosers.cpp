// The template choosers of the side panels and their icon view: the layout
// chooser's picture-count and cover combo box, the background chooser's
// colour selection, the frame chooser's theme category, refreshes after mode
// switches, the visibility of the page-specific commands, the commands that
// put the selected template on pages, the view's context menu, drops and
// icon size, and a look at the layout chooser.
#include "ChooserTestSupport.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
#include "ETTemplateListDelegate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistryWatcher.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ETTemplateSelectionControllerFrames.h"
#include "ETTemplateSelectionControllerLayouts.h"
#include "ETTemplateSelectionControllerThemeContents.h"
#include "ETThematicCategoryComboBox.h"

#include <QComboBox>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace ChooserTestSupport;
using RegistryTestSupport::CurrentController;

using MenuEntries = QList<ETTemplateListView::MenuEntry>;
// EditorState values travel through the columns of contextMenuEntries_data, and QTest keeps column
// data by metatype. The declaration has to stand at global scope, ahead of the first addColumn or
// QFETCH with this type.
Q_DECLARE_METATYPE(ETTemplateListView::EditorState)

namespace {

// Returns the entries in the order of the box, so a comparison with an expected list checks their
// order as well as their texts.
QStringList itemsOf(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Keeps the order of the menu. Together with strategiesOf it splits one entry list into two
// parallel lists, so a failing row tells whether the wording or the strategy number is off.
QStringList textsOf(const MenuEntries& entries)
{
    QStringList texts;
    for (const ETTemplateListView::MenuEntry& entry : entries)
        texts << entry.text;
    return texts;
}

QList<int> strategiesOf(const MenuEntries& entries)
{
    QList<int> strategies;
    for (const ETTemplateListView::MenuEntry& entry : entries)
        strategies << entry.strategy;
    return strategies;
}

// The registry holds only the fixture templates of these names.
void keepOnly(const QStringList& names)
{
    // Emptied first, because the loop below only adds. The next init() loads the fixture templates
    // again, so the reduced registry lasts for one test row.
    ETTemplateRegistry* registry = ETTemplateRegistry::instance();
    registry->removeAllTemplates();
    const QDomElement root =
        readXmlFile(QFileInfo(ZelkTest::fixture(QStringLiteral("templates/choosers/templates.xml"))));
    // Walks the file from top to bottom, so the templates are registered in file order, whatever
    // the order of the names asked for. A name that the fixture lacks adds nothing and raises no
    // error here.
    for (QDomElement element = root.firstChildElement(QStringLiteral("template")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("template"))) {
        if (names.contains(element.attribute(QStringLiteral("name"))))
            registry->addTemplate(ETTemplateFactoryXML::instance()->createTemplate(element, QStringLiteral("normal")));
    }
}

// Makes a layout of the user's own and registers it. The page type mask decides where it belongs:
// the tests pass 16 for a normal page and 64 for a cover. The callers keep the pointer for
// comparisons and further setup and do not delete it.
ETTemplate* userLayout(uint pageTypes)
{
    auto* templ = new ETTemplate;
    // The counter runs on through the whole test program, so two user layouts do not get the same
    // name, even across tests. The first call pads 1 to three digits and gives a name ending in
    // ".001", the second one ending in ".002".
    static int number = 0;
    templ->setName(QStringLiteral("2026-05-06T07:08:09.%1").arg(++number, 3, 10, QLatin1Char('0')));
    templ->setDescription(QStringLiteral("Eigenes Layout"));
    templ->setCategory(1);
    templ->setPageTypeMask(pageTypes);
    ETTemplateRegistry::instance()->addTemplate(templ, false);
    return templ;
}

} // namespace

// The tests share the chooser singletons, the registry and one editor stub, so what a test leaves
// behind is seen by the next one. Combo boxes, selection models and views are mostly locals of a
// test, hence they are detached with nullptr before it returns, and several tests go back to
// product type 6 and page type 16.
class TestTemplateChoosers : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorStub> m_editor;

    // Choosers and models gather some changes and carry them out later from the event loop. The
    // wait of 250 ms lets these run. Checks that nothing happened depend on it too: without the
    // wait they would pass before a late rebuild had its chance.
    static void settle() { QTest::qWait(250); }

private slots:
    void initTestCase()
    {
        // Without the resources the later tests would fail for reasons that are hard to read, so
        // the run ends here instead.
        QVERIFY(!useResources().isEmpty());
        // The choosers follow the editor they find when they are made.
        m_editor = std::make_unique<EditorStub>();
        m_editor->productType = ETProductType(6);
        // The fixture templates belong to the theme "normal".
        m_editor->currentTheme.setId(QStringLiteral("normal"), 1);
        // Guards the number of templates in the fixture file. The expected names, counts and
        // categories further down are tied to its content, so a changed file shows up here first.
        QCOMPARE(loadFixtureTemplates().size(), 14);
    }

    // QTest calls this before each test function, and for data-driven ones before each row. It
    // brings back what keepOnly or a deletion took out, and it is why the tests look their
    // templates up with named() each time instead of keeping pointers.
    void init() { loadFixtureTemplates(); }

    // Uses an emptied combo box as a marker: if it is still empty after settle(), nothing rebuilt
    // it. The same type must leave both box and model alone, another type must refill both.
    void sameProductTypeChangesNothing()
    {
        ETTemplateSelectionControllerLayouts* layouts = ETTemplateSelectionControllerLayouts::instance();
        QComboBox box;
        layouts->setComboBox(&box);
        // Puts the chooser into a known state first, since an earlier test may have left another
        // product type behind.
        layouts->setProductType(ETProductType(6));
        settle();
        // The box's own count filter rebuilds the model once more.
        settle();
        QVERIFY(box.count() > 1);
        // Created only after both waits, so the resets from the setup above are not counted.
        QSignalSpy resets(layouts->templateModel(), &QAbstractItemModel::modelReset);
        box.clear();
        layouts->setProductType(ETProductType(6));
        settle();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(box.count(), 0);
        // A different type rebuilds the model and, later, the box.
        layouts->setProductType(ETProductType(10));
        settle();
        // The number of resets is left open, because the box's count filter can cause a further
        // rebuild after the one for the product type.
        QVERIFY(resets.count() >= 1);
        QVERIFY(box.count() > 1);
        // The chooser outlives this test, so the usual type is restored, and the wait lets its
        // rebuild finish while the box is still attached.
        layouts->setProductType(ETProductType(6));
        settle();
        layouts->setComboBox(nullptr);
    }

    // Two layouts with two pictures share one entry, and the singular "1 Bild" has its own
    // wording. The third row expects the counts in ascending order and no entry for the layout
    // with a hundred pictures. With "Alles anzeigen..." as the sole entry there is nothing to
    // choose, so the box is disabled.
    void pictureCountEntries_data()
    {
        QTest::addColumn<QStringList>("layouts");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all with two pictures")
            << QStringList({"Zwei A", "Zwei B"}) << QStringList({"Alles anzeigen...", "2 Bilder pro Seite"}) << true;
        QTest::newRow("none with pictures") << QStringList({"Nur Text"}) << QStringList({"Alles anzeigen..."}) << false;
        QTest::newRow("one, three and a hundred")
            << QStringList({"Hundert", "Drei", "Eins"})
            << QStringList({"Alles anzeigen...", "1 Bild pro Seite", "3 Bilder pro Seite"}) << true;
    }

    void pictureCountEntries()
    {
        QFETCH(QStringList, layouts);
        keepOnly(layouts);
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        QComboBox box;
        chooser->setComboBox(&box);
        // There is no settle() after this call: the box has to be filled and enabled or disabled
        // by the time the call returns.
        chooser->setComboBoxPurpose(ETTemplateSelectionController::ImageCounts);
        QTEST(itemsOf(box), "entries");
        QTEST(box.isEnabled(), "enabled");
        chooser->setComboBox(nullptr);
    }

    void chosenCountFiltersTheLayouts()
    {
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        QComboBox box;
        chooser->setComboBox(&box);
        chooser->setComboBoxPurpose(ETTemplateSelectionController::ImageCounts);
        // The argument is a number of pictures, not a row of the box: 3 selects "3 Bilder pro
        // Seite" and sets the model's count filter to 3.
        chooser->setIndexTo(3);
        QCOMPARE(box.currentText(), QStringLiteral("3 Bilder pro Seite"));
        QCOMPARE(chooser->templateModel()->countFilter(), 3);
        // Applies the new filter at once instead of waiting for the delayed rebuild, so the
        // template list can be read on the next line.
        chooser->templateModel()->updateTemplatesNow();
        QCOMPARE(namesOf(chooser->templateModel()->templates()), QStringList({"Drei"}));
        // A count without entry changes nothing.
        chooser->setIndexTo(7);
        QCOMPARE(chooser->templateModel()->countFilter(), 3);
        // The user's choice of "Alles anzeigen..." removes the filter.
        emit box.textActivated(QStringLiteral("Alles anzeigen..."));
        // A count filter of 0 means that layouts with any number of pictures are listed.
        QCOMPARE(chooser->templateModel()->countFilter(), 0);
        // Before the panel shows: the count of the editor's active page.
        CurrentController current(m_editor.get());
        // The stub's active page now reports two picture areas. aboutToShow() has to read this
        // from the current editor and move both the box and the filter from "show all" to 2.
        m_editor->imageAreas = 2;
        chooser->aboutToShow();
        QCOMPARE(box.currentText(), QStringLiteral("2 Bilder pro Seite"));
        QCOMPARE(chooser->templateModel()->countFilter(), 2);
        chooser->setComboBox(nullptr);
    }

    void coverPageListsCoverBindingsDisabled()
    {
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        QComboBox box;
        chooser->setComboBox(&box);
        chooser->setProductType(ETProductType(6));
        // Page type 64 alone switches the box from picture counts to cover bindings; the test does
        // not set the purpose itself.
        chooser->setPageType(64);
        QCOMPARE(chooser->comboBoxPurpose(), ETTemplateSelectionController::CoverList);
        QVERIFY(!box.isEnabled());
        const QStringList entries = itemsOf(box);
        // At least two entries are needed for the loop below to mean something. On failure the
        // message lists what the box did contain.
        QVERIFY2(entries.size() >= 2, qPrintable(entries.join(QLatin1Char('|'))));
        QVERIFY(!entries.contains(ETProductType(40).bindingName()));
        // Only bindings of the cover layouts found: clamp, hard cover, soft cover, booklet.
        const int found = 1 | 2 | 4 | 256;
        // Each text is turned back into a product type, whose binding must share a bit with the
        // mask. The mask is 1 + 2 + 4 + 256 = 263, so a binding of 4 gives 4 & 263 = 4 and passes,
        // while 8 gives 8 & 263 = 0 and fails with the entry's name.
        for (const QString& entry : entries)
            QVERIFY2(ETProductType(6).typeWithBindingName(entry).binding() & found, qPrintable(entry));
        // The disabled box still shows the binding of the current product.
        QCOMPARE(box.currentText(), ETProductType(6).bindingName());
        // The list follows the page type: the full-cover layouts.
        QCOMPARE(chooser->templateModel()->coverFilter(), 0);
        // The cover filter is 0, so it is the page type that narrows the list to the one
        // full-cover layout.
        chooser->templateModel()->updateTemplatesNow();
        QCOMPARE(namesOf(chooser->templateModel()->templates()), QStringList({"Hardcover Umschlag"}));
        // Back on a normal page the counts return.
        chooser->setPageType(16);
        // Going back to a normal page must also replace the entries, or the binding names would
        // stay in a box that now stands for counts.
        QCOMPARE(chooser->comboBoxPurpose(), ETTemplateSelectionController::ImageCounts);
        QCOMPARE(box.itemText(0), QStringLiteral("Alles anzeigen..."));
        chooser->setComboBox(nullptr);
    }

    // Multicolor offers the colour selection only when it is the sole category. In the "show all"
    // row it is present too, but together with Natur, and the answer is false.
    void onlyMulticolorAloneOffersColours_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Multicolor") << QStringList({"Multicolor"}) << true;
        QTest::newRow("show all") << QStringList({"Multicolor", "Natur"}) << false;
        QTest::newRow("Natur") << QStringList({"Natur"}) << false;
    }

    void onlyMulticolorAloneOffersColours()
    {
        QFETCH(QStringList, categories);
        ETTemplateSelectionControllerBackgrounds* chooser = ETTemplateSelectionControllerBackgrounds::instance();
        // Connected before the categories are set, because the signal goes out during that call
        // and there is no wait afterwards.
        QSignalSpy colours(chooser, &ETTemplateSelectionControllerBackgrounds::enableColorSelection);
        ETThematicCategorySet set;
        for (const QString& name : categories)
            set.insert(ETThematicCategory(name));
        chooser->setSelectedCategories(set);
        // One signal is expected in the disabled rows as well. Listeners need the false to switch
        // the colour selection off again after Multicolor.
        QCOMPARE(colours.count(), 1);
        QTEST(colours.first().first().toBool(), "enabled");
        QCOMPARE(chooser->templateModel()->thematicCategories(), set);
    }

    void backgroundsOfferTheirCategories()
    {
        ETTemplateSelectionControllerBackgrounds* chooser = ETTemplateSelectionControllerBackgrounds::instance();
        chooser->setProductType(ETProductType(6));
        // The spies start after the product type is set, so they count just what the page type
        // calls send.
        QSignalSpy offers(chooser, &ETTemplateSelectionController::availableCategoriesChanged);
        QSignalSpy covers(chooser, &ETTemplateSelectionControllerBackgrounds::specialCoverBackgroundsVisible);
        chooser->setPageType(16);
        QCOMPARE(offers.count(), 1);
        QCOMPARE(offers.first().first().value<ETThematicCategorySet>().nameSet(),
                 QSet<QString>({QStringLiteral("Multicolor"), QStringLiteral("Natur")}));
        // The page type did not change, yet the offer and the cover notice go out again.
        chooser->setPageType(16);
        QCOMPARE(offers.count(), 2);
        QCOMPARE(covers.count(), 2);
        // Page type 16 is an inner page, so the notice about special cover backgrounds carries
        // false. It is sent nonetheless, as this is what hides them after a cover was shown.
        QVERIFY(!covers.last().first().toBool());
        // The front cover of a clamp-bound book shows its special backgrounds.
        chooser->setProductType(ETProductType(10));
        chooser->setPageType(2);
        QVERIFY(covers.last().first().toBool());
        chooser->setProductType(ETProductType(6));
        chooser->setPageType(16);
    }

    void themeContentsAndFramesOfferTheirCategories()
    {
        ETTemplateSelectionControllerThemeContents* contents =
            ETTemplateSelectionControllerThemeContents::instance();
        ETTemplateSelectionControllerFrames* frames = ETTemplateSelectionControllerFrames::instance();
        // The frame chooser gets its product type set directly and offers its categories without a
        // current editor. The theme contents below behave differently.
        frames->setProductType(ETProductType(6));
        QCOMPARE(frames->availableCategories().nameSet(),
                 QSet<QString>({QStringLiteral("Gold"), QStringLiteral("Holz")}));
        // Theme contents are those of the current product.
        QVERIFY(contents->availableCategories().isEmpty());
        // From here on the stub is the current program mode and supplies product type 6. Just
        // before, the same question gave an empty set, because there was no product to ask about.
        CurrentController current(m_editor.get());
        QCOMPARE(contents->availableCategories().nameSet(), QSet<QString>({QStringLiteral("Hochzeit")}));
        // The chosen categories reach the model.
        const ETThematicCategorySet chosen({ETThematicCategory(QStringLiteral("Hochzeit"))});
        contents->setSelectedCategories(chosen);
        QCOMPARE(contents->templateModel()->thematicCategories(), chosen);
    }

    // Moves the box to "Holz" first, so that the second theme has something to undo. Had the box
    // stayed at index 0 all along, the last comparison would prove nothing.
    void themeWithoutFrameCategoryKeepsTheFirstEntry()
    {
        ETTemplateSelectionControllerFrames* chooser = ETTemplateSelectionControllerFrames::instance();
        chooser->setProductType(ETProductType(6));
        ETThematicCategoryComboBox box(true, nullptr);
        // The signal carries two arguments and the slot is overloaded, so qOverload names the
        // wanted version. The box is a local object; Qt drops both connections when it is
        // destroyed at the end of the test.
        connect(chooser, &ETTemplateSelectionController::availableCategoriesChanged, &box,
                qOverload<const ETThematicCategorySet&, const ETThematicCategory&>(
                    &ETThematicCategoryComboBox::setThematicCategorySet));
        connect(chooser, &ETTemplateSelectionController::changeToCategory, &box,
                &ETThematicCategoryComboBox::changeToCategory);
        // Sends the offer right away. It has to come after the connections, as the box gets its
        // entries through the signal.
        chooser->updateCategoriesNow();
        // The two frame categories Gold and Holz, with the general entry in front of them at index
        // 0.
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.currentIndex(), 0);
        chooser->setTheme(fixtureTheme(QStringLiteral("holz")));
        QCOMPARE(box.currentText(), QStringLiteral("Holz"));
        chooser->setTheme(fixtureTheme(QStringLiteral("schlicht")));
        QCOMPARE(box.currentIndex(), 0);
    }

    void onlySwitchesIntoTheEditorRefresh()
    {
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        QComboBox box;
        chooser->setComboBox(&box);
        chooser->setComboBoxPurpose(ETTemplateSelectionController::ImageCounts);
        // Emptied as a marker, as with the product type above: entries that come back show that a
        // refresh ran.
        box.clear();
        for (ETProgramModeID mode : {ProgramModeStartPage, ProgramModeCart, ProgramModeFoto, ProgramModeDVD})
            chooser->updateSubCategories(mode);
        // One wait covers the four mode switches of the loop. If any of them had started a
        // refresh, the box would be filled by now.
        settle();
        QCOMPARE(box.count(), 0);
        chooser->updateSubCategories(ProgramModeEditor);
        settle();
        QVERIFY(box.count() > 1);
        // A registry reload refreshes as well.
        box.clear();
        // The signal is sent by hand, so the test covers the chooser's reaction and does not
        // depend on a real reload of the templates.
        emit ETTemplateRegistryWatcher::instance()->templatesReloaded();
        settle();
        QVERIFY(box.count() > 1);
        chooser->setComboBox(nullptr);
    }

    // The rows set one condition against another. A cover page, a missing editor and the one-page
    // view each hide the five commands, whatever else is true; a single-sided product keeps just
    // "all", even with horizontal set. Only then does the page arrangement choose between left and
    // right or upper and lower.
    void pageCommandVisibility_data()
    {
        QTest::addColumn<uint>("pageType");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("onePage");
        QTest::addColumn<bool>("singleSided");
        QTest::addColumn<bool>("horizontal");
        // Upper, lower, left, right, all.
        QTest::addColumn<QList<bool>>("visible");
        const QList<bool> none {false, false, false, false, false};
        QTest::newRow("cover page") << 64u << true << true << false << false << true << none;
        QTest::newRow("no editor") << 16u << false << false << false << false << true << none;
        QTest::newRow("one page") << 16u << true << true << true << false << true << none;
        QTest::newRow("single-sided") << 16u << true << true << false << true << true
                                      << QList<bool>({false, false, false, false, true});
        QTest::newRow("horizontal") << 16u << true << true << false << false << true
                                    << QList<bool>({false, false, true, true, false});
        // Differs from the "vertical" row in the document flag alone. Without a document the pages
        // count as lying side by side, although horizontal is false, so left and right are shown.
        QTest::newRow("no document") << 16u << true << false << false << false << false
                                     << QList<bool>({false, false, true, true, false});
        QTest::newRow("vertical") << 16u << true << true << false << false << false
                                  << QList<bool>({true, true, false, false, false});
    }

    // The decision is a static function of its six arguments, so it can be checked here without an
    // editor or widgets. pageCommandGroupsFollowTheEditor checks that the result reaches the
    // widgets.
    void pageCommandVisibility()
    {
        QFETCH(uint, pageType);
        QFETCH(bool, editor);
        QFETCH(bool, document);
        QFETCH(bool, onePage);
        QFETCH(bool, singleSided);
        QFETCH(bool, horizontal);
        QTEST(ETTemplateSelectionController::actionVisibility(pageType, editor, document, onePage, singleSided,
                                                              horizontal),
              "visible");
    }

    void pageCommandGroupsFollowTheEditor()
    {
        QWidget groups[5];
        for (int i = 0; i < 5; ++i)
            ETActionRegistry::instance()->setGroupWidget(&groups[i], 17 + i);
        ETTemplateSelectionControllerThemeContents* chooser = ETTemplateSelectionControllerThemeContents::instance();
        {
            // Lives only in this block. At its end there is no current editor any more, which the
            // second half of the test needs.
            CurrentController current(m_editor.get());
            chooser->setPageType(16);
            // The editor without a document lays pages side by side.
            QCOMPARE(QList<bool>({!groups[0].isHidden(), !groups[1].isHidden(), !groups[2].isHidden(),
                                  !groups[3].isHidden(), !groups[4].isHidden()}),
                     QList<bool>({false, false, true, true, false}));
        }
        // The page type is the same as before, yet the visibility must be worked out again: now
        // that the editor is gone, left and right have to disappear as well.
        chooser->setPageType(16);
        for (QWidget& group : groups)
            QVERIFY(group.isHidden());
        // The widgets lie on the stack, so the registry must let go of them before the function
        // returns.
        for (int i = 0; i < 5; ++i)
            ETActionRegistry::instance()->setGroupWidget(nullptr, 17 + i);
    }

    // Commands for many pages make one call with a strategy from 3 to 7. Commands for a single
    // page name its position instead, and "both pages" becomes two calls, first 16 and then 32.
    // The empty list in each row checks that the other way was not taken.
    void commandsPutTheSelectedTemplateOnPages_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QList<int>>("allPages");
        QTest::addColumn<QList<int>>("onPage");
        // The slots are called by name through the meta-object system. Renaming one, or taking it
        // out of the slots, still compiles and fails only when the row runs.
        QTest::newRow("all") << "setTemplateOnAllPages" << QList<int>({3}) << QList<int>();
        QTest::newRow("left pages") << "setTemplateOnLeftPages" << QList<int>({4}) << QList<int>();
        QTest::newRow("right pages") << "setTemplateOnRightPages" << QList<int>({5}) << QList<int>();
        QTest::newRow("top pages") << "setTemplateOnTopPages" << QList<int>({6}) << QList<int>();
        QTest::newRow("bottom pages") << "setTemplateOnBottomPages" << QList<int>({7}) << QList<int>();
        QTest::newRow("left page") << "setTemplateOnLeftPage" << QList<int>() << QList<int>({1});
        QTest::newRow("right page") << "setTemplateOnRightPage" << QList<int>() << QList<int>({2});
        QTest::newRow("top page") << "setTemplateOnTopPage" << QList<int>() << QList<int>({16});
        QTest::newRow("bottom page") << "setTemplateOnBottomPage" << QList<int>() << QList<int>({32});
        QTest::newRow("both pages") << "setTemplateOnBothPages" << QList<int>() << QList<int>({16, 32});
    }

    void commandsPutTheSelectedTemplateOnPages()
    {
        QFETCH(QString, slot);
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        ETTemplate* drei = named(QStringLiteral("Drei"));
        // Two templates, with the wanted one in the second row, so a command that simply took the
        // first row would be noticed.
        chooser->templateModel()->setTemplates(ETTemplateList({named(QStringLiteral("Eins")), drei}));
        QItemSelectionModel selection(chooser->templateModel());
        // The chooser learns the selected template from this model, which must therefore be set
        // before selectedTemplate() is asked.
        chooser->setSelectionModel(&selection);
        selection.setCurrentIndex(chooser->templateModel()->index(1), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(chooser->selectedTemplate(), drei);
        // The stub collects calls for the whole run, so the records of earlier rows are dropped
        // first.
        m_editor->allPages.clear();
        m_editor->onPage.clear();
        {
            // Without a program mode nothing happens.
            CurrentController none(nullptr);
            // invokeMethod must still return true: the slot exists and runs, but finds no editor
            // to talk to.
            QVERIFY(QMetaObject::invokeMethod(chooser, slot.toLatin1().constData()));
            QVERIFY(m_editor->allPages.isEmpty() && m_editor->onPage.isEmpty());
        }
        CurrentController current(m_editor.get());
        QVERIFY(QMetaObject::invokeMethod(chooser, slot.toLatin1().constData()));
        QList<int> allPages;
        for (const auto& call : m_editor->allPages) {
            // The two records are built the other way round: allPages holds the template and then
            // the strategy, onPage holds the page and then the list of templates.
            QCOMPARE(call.first, drei);
            allPages << call.second;
        }
        QList<int> onPage;
        for (const auto& call : m_editor->onPage) {
            QCOMPARE(call.second, ETTemplateList({drei}));
            onPage << call.first;
        }
        QTEST(allPages, "allPages");
        QTEST(onPage, "onPage");
        QVERIFY(!m_editor->forced);
        // The selection model is a local here, so the chooser must not keep it beyond this test.
        chooser->setSelectionModel(nullptr);
    }

    void activationSendsTheTemplate()
    {
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        ETTemplate* eins = named(QStringLiteral("Eins"));
        chooser->templateModel()->setTemplates(ETTemplateList({eins}));
        QList<ETTemplate*> selected;
        const QMetaObject::Connection connection = connect(
            chooser, &ETTemplateSelectionController::templateSelected, this,
            [&selected](ETTemplate* templ) { selected << templ; });
        chooser->activated(chooser->templateModel()->index(0));
        // The model has one row, so index(4) is invalid. Activating it still sends the signal,
        // with a null template, and receivers have to expect that.
        chooser->activated(chooser->templateModel()->index(4));
        // The lambda writes to the local list by reference, while its context object lives on
        // after this function. Without the disconnect a later activation would write to a list
        // that no longer exists.
        disconnect(connection);
        QCOMPARE(selected, QList<ETTemplate*>({eins, nullptr}));

        // The template commands are enabled while a template is current.
        ETActionRegistry* actions = ETActionRegistry::instance();
        QList<int> commands;
        for (int type : actions->actionTypes(ETTemplateSelectionController::TemplateCommandGroup)) {
            if (type > 1) {
                commands << type;
                // Hidden actions answer disabled; page commands may be hidden by now.
                actions->setVisible(type, true);
            }
        }
        // Without any commands both loops below would pass without checking anything.
        QVERIFY(!commands.isEmpty());
        QItemSelectionModel selection(chooser->templateModel());
        chooser->setSelectionModel(&selection);
        selection.setCurrentIndex(chooser->templateModel()->index(0), QItemSelectionModel::ClearAndSelect);
        for (int type : commands)
            QVERIFY(actions->getAction(type)->isEnabled());
        // Taking the current index away must disable the commands again, so that none of them runs
        // without a template.
        selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        for (int type : commands)
            QVERIFY(!actions->getAction(type)->isEnabled());
        chooser->setSelectionModel(nullptr);
    }

    // Pins the settings a new view starts with. Drops are off by default, and enableDrops()
    // changes two things: the view takes templates, and several rows can be selected instead of
    // one.
    void viewIsAnIconGridOfTemplates()
    {
        ETTemplateListView view;
        QCOMPARE(view.viewMode(), QListView::IconMode);
        QCOMPARE(view.iconSize(), QSize(200, 150));
        QCOMPARE(view.spacing(), 8);
        QCOMPARE(view.movement(), QListView::Static);
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(view.dragEnabled());
        QCOMPARE(view.resizeMode(), QListView::Adjust);
        QVERIFY(view.uniformItemSizes());
        QCOMPARE(view.layoutMode(), QListView::Batched);
        QCOMPARE(view.batchSize(), 20);
        // The cast gives null for any other delegate, including the one Qt installs by default.
        QVERIFY(qobject_cast<ETTemplateListDelegate*>(view.itemDelegate()));
        QVERIFY(!view.acceptsTemplateDrops());
        view.enableDrops();
        QVERIFY(view.acceptsTemplateDrops());
        QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    void contextMenuEntries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ETTemplateListView::EditorState>("state");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("strategies");
        // The rows show what the five flags do, in order: editor mode, document present,
        // horizontal arrangement, single-sided, one page. Each state differs from another one in
        // few flags, so a wrong order would change the expected menus.
        const ETTemplateListView::EditorState horizontal {true, true, true, false, false};
        const ETTemplateListView::EditorState vertical {true, true, false, false, false};
        const ETTemplateListView::EditorState singleSided {true, true, true, true, false};
        const ETTemplateListView::EditorState onePage {true, true, true, false, true};
        const ETTemplateListView::EditorState noDocument {true, false, false, false, false};
        const ETTemplateListView::EditorState otherMode {false, true, true, false, false};
        QTest::newRow("horizontal book")
            << "normal" << horizontal
            << QStringList({"Auf alle linken Innenseiten", "Auf alle rechten Innenseiten", "Auf alle Innenseiten"})
            << QList<int>({4, 5, 3});
        QTest::newRow("pages above each other")
            << "normal" << vertical
            << QStringList({"Auf alle oberen Innenseiten", "Auf alle unteren Innenseiten", "Auf alle Innenseiten"})
            << QList<int>({6, 7, 3});
        // The third flag is false here as in the vertical state, but without a document the
        // entries for left and right appear, as they do for the page commands of the choosers.
        QTest::newRow("editor without document")
            << "normal" << noDocument
            << QStringList({"Auf alle linken Innenseiten", "Auf alle rechten Innenseiten", "Auf alle Innenseiten"})
            << QList<int>({4, 5, 3});
        QTest::newRow("single-sided") << "normal" << singleSided << QStringList({"Auf alle Innenseiten"})
                                      << QList<int>({3});
        QTest::newRow("one page") << "normal" << onePage << QStringList() << QList<int>();
        QTest::newRow("another mode") << "normal" << otherMode << QStringList() << QList<int>();
        QTest::newRow("user cover layout") << "user cover" << horizontal << QStringList({"Eigenes Layout löschen"})
                                           << QList<int>({ETTemplateListView::DeleteUserLayout});
        // The entries for all pages are missing in the one-page view, but deleting a user layout
        // does not depend on pages and stays available.
        QTest::newRow("user layout, one page") << "user normal" << onePage
                                               << QStringList({"Eigenes Layout löschen"})
                                               << QList<int>({ETTemplateListView::DeleteUserLayout});
        QTest::newRow("shipped cover layout") << "cover" << horizontal << QStringList() << QList<int>();
        QTest::newRow("theme content") << "content" << horizontal << QStringList() << QList<int>();
        QTest::newRow("foreground mask") << "mask" << horizontal << QStringList() << QList<int>();
    }

    void contextMenuEntries()
    {
        QFETCH(QString, kind);
        QFETCH(ETTemplateListView::EditorState, state);
        ETTemplate* templ = nullptr;
        // Stays unregistered and serves the shipped kinds. "normal", "content" and "mask" share
        // page type 16, and the latter two differ by their background type; "cover" uses page type
        // 2.
        ETTemplate shipped;
        if (kind == QLatin1String("user cover")) {
            templ = userLayout(64);
        } else if (kind == QLatin1String("user normal")) {
            templ = userLayout(16);
        } else {
            templ = &shipped;
            shipped.setPageTypeMask(kind == QLatin1String("cover") ? 2 : 16);
            if (kind == QLatin1String("content"))
                shipped.setBackgroundType(0x10);
            else if (kind == QLatin1String("mask"))
                shipped.setBackgroundType(2);
        }
        // The menu is worked out from the template and the given state alone, so no view has to be
        // shown and nothing is executed.
        const MenuEntries entries = ETTemplateListView::menuEntries(templ, state);
        QTEST(textsOf(entries), "texts");
        QTEST(strategiesOf(entries), "strategies");
    }

    // Runs a choice without opening the menu. Strategy 5 must arrive at the editor unchanged; the
    // delete entry must go to the registry instead. The stub receives the call although this test
    // makes no CurrentController.
    void menuChoicesReachTheEditorAndTheRegistry()
    {
        ETTemplate* eins = named(QStringLiteral("Eins"));
        m_editor->allPages.clear();
        ETTemplateListView::applyMenuEntry(eins, {QStringLiteral("Auf alle rechten Innenseiten"), 5});
        QCOMPARE(m_editor->allPages.size(), 1);
        QCOMPARE(m_editor->allPages.first().first, eins);
        QCOMPARE(m_editor->allPages.first().second, 5);
        QVERIFY(!m_editor->forced);
        // Deleting a user layout takes it out of the registry and announces it.
        ETTemplate* own = userLayout(16);
        QSignalSpy reloads(ETTemplateRegistry::instance(), &ETTemplateRegistry::templatesReloaded);
        ETTemplateListView::applyMenuEntry(own, {QStringLiteral("Eigenes Layout löschen"),
                                                 ETTemplateListView::DeleteUserLayout});
        // The pointer is only compared, not followed, so the check works whether or not the
        // deletion has freed the template.
        QVERIFY(!ETTemplateRegistry::instance()->templates().contains(own));
        QCOMPARE(reloads.count(), 1);
        // Still the one call from before: deleting a layout must not put it on any pages.
        QCOMPARE(m_editor->allPages.size(), 1);
    }

    void rightClickBesideTheItemsShowsNothing()
    {
        CurrentController current(m_editor.get());
        ETTemplateListModel model;
        model.setTemplateCategory(1);
        model.setProductType(ETProductType(6), false);
        model.setTemplates(ETTemplateList({named(QStringLiteral("Eins")), named(QStringLiteral("Zwei A"))}));
        ETTemplateListView view;
        view.setModel(&model);
        view.resize(600, 600);
        view.show();
        // The positions of the items are asked for next, so the window has to be on screen with
        // its final size first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect first = view.visualRect(model.index(0));
        QVERIFY(first.isValid());
        // The current stub has no document, which gives the entries for left, right and all inner
        // pages.
        QCOMPARE(textsOf(view.menuEntriesAt(first.center())).size(), 3);
        // The view is 600 by 600 and holds two items from the top left, so a point near the lower
        // right corner lies beside them. The menu must then stay empty rather than fall back on
        // the current template.
        QVERIFY(view.menuEntriesAt(QPoint(590, 590)).isEmpty());
    }

    // Both rows start with "Eins" in the model and drop "Drei" and "Eins". The chooser's list must
    // stay as it is; the other one ends as "Eins", "Drei", "Eins".
    void dropsAreTakenOnlyAfterEnableDrops_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("chooser") << false << QStringList({"Eins"});
        // Appended also when present; an unknown identifier makes no row.
        QTest::newRow("assistant list") << true << QStringList({"Eins", "Drei", "Eins"});
    }

    void dropsAreTakenOnlyAfterEnableDrops()
    {
        QFETCH(bool, enabled);
        ETTemplateListModel model;
        model.setTemplates(ETTemplateList({named(QStringLiteral("Eins"))}));
        ETTemplateListView view;
        view.setModel(&model);
        if (enabled)
            view.enableDrops();
        const QByteArray data = ETTemplateList({named(QStringLiteral("Drei")), named(QStringLiteral("Eins"))}).toDragData();
        QMimeData mime;
        mime.setData(ETTemplateList::mimeType(), data);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // A scroll area receives drag events through its viewport, so the events go there and not
        // to the view itself.
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QCOMPARE(enter.isAccepted(), enabled);
        // Sent even when the drag was refused, which Qt would not do by itself. The first row thus
        // also checks that a drop alone cannot change the list.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        QTEST(namesOf(model.templates()), "names");
    }

    void unknownIdentifiersMakeNoRows()
    {
        ETTemplateListModel model;
        ETTemplateListView view;
        view.setModel(&model);
        view.enableDrops();
        // Written by hand, because a list made from real templates cannot contain an unknown
        // identifier. The unknown one comes first, so the test also shows that reading goes on to
        // the next.
        QByteArray data;
        {
            QDataStream stream(&data, QIODevice::WriteOnly);
            // The stream version belongs to the drag format. Writer and reader must agree on it,
            // so it is fixed here instead of left to the default of the Qt in use.
            stream.setVersion(QDataStream::Qt_4_5);
            stream << QStringLiteral("gibt es nicht") << named(QStringLiteral("Drei"))->identifier();
        }
        QMimeData mime;
        mime.setData(ETTemplateList::mimeType(), data);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        QCOMPARE(namesOf(model.templates()), QStringList({"Drei"}));
    }

    void iconSizeFollowsTheFirstRow()
    {
        ETTemplateListModel model;
        model.setTemplateCategory(1);
        model.setProductType(ETProductType(6), false);
        ETTemplateListView view;
        view.setModel(&model);
        // Connected before the templates are set, since the reset they cause is what makes the
        // view adapt its icons.
        connect(&model, &QAbstractItemModel::modelReset, &view, &ETTemplateListView::resizeIcons);
        model.setTemplates(ETTemplateList({named(QStringLiteral("Eins"))}));
        // The size depends on the product type and on category 1, the same values the model was
        // given above.
        const QSize preview = ETProductType(6).templatePreviewSize(1);
        QCOMPARE(view.iconSize(), preview);
        // An empty list keeps the size.
        model.setTemplates(ETTemplateList());
        QCOMPARE(view.iconSize(), preview);
    }

    void layoutChooserLooksRight()
    {
        CurrentController current(m_editor.get());
        ETTemplateSelectionControllerLayouts* chooser = ETTemplateSelectionControllerLayouts::instance();
        QWidget panel;
        auto* layout = new QVBoxLayout(&panel);
        auto* box = new QComboBox(&panel);
        auto* view = new ETTemplateListView(&panel);
        layout->addWidget(box);
        layout->addWidget(view, 1);
        chooser->setComboBox(box);
        chooser->setView(view);
        // Comes after setView(), because a view creates its selection model when it is given a
        // model. Taken earlier, it would not be the one the user's clicks change.
        chooser->setSelectionModel(view->selectionModel());
        connect(chooser->templateModel(), &QAbstractItemModel::modelReset, view, &ETTemplateListView::resizeIcons);
        // A user layout in front, with its badge.
        ETTemplate* own = userLayout(16);
        const ETTemplate* drei = named(QStringLiteral("Drei"));
        // Borrows the items, size and areas of "Drei", so the user layout has something to draw in
        // its preview.
        own->setItemTypes(drei->itemTypes());
        own->setSize(drei->size());
        own->setAreas(drei->areas());
        own->setAutoThumb(0);
        chooser->setProductType(ETProductType(6));
        chooser->setPageType(16);
        chooser->setComboBoxPurpose(ETTemplateSelectionController::ImageCounts);
        // The rebuilds of the filters gathered above.
        settle();
        // Waits twice because, as in the product type test, the count filter of the box starts
        // another rebuild after the first one. A reset after this point would drop the selection
        // made below.
        settle();
        panel.resize(480, 640);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Row 0 is the user layout, so the selected item whose frame is measured is a shipped one.
        const QModelIndex second = chooser->templateModel()->index(1);
        view->selectionModel()->setCurrentIndex(second, QItemSelectionModel::ClearAndSelect);
        // Lets the pending repaints run, so the picture shows the selection.
        QCoreApplication::processEvents();
        QCOMPARE(box->itemText(0), QStringLiteral("Alles anzeigen..."));
        QCOMPARE(box->itemText(1), QStringLiteral("1 Bild pro Seite"));
        QCOMPARE(view->iconSize(), ETProductType(6).templatePreviewSize(1));

        QVERIFY(ZelkTest::shot(&panel, QStringLiteral("t5-layoutchooser")));
        // visualRect() answers in coordinates of the viewport, so the viewport is grabbed and not
        // the whole view with its frame.
        const QImage shot = view->viewport()->grab().toImage();
        const QRect item = view->visualRect(second);
        // White outline over the outer orange frame, two orange frames inside.
        const QColor white(Qt::white);
        const QColor orange(QStringLiteral("#fc9e0a"));
        // Measures at the middle of the upper edge, away from the corners. Inset 0 is the outline,
        // insets 1 and 2 are the orange frames below it.
        const QPoint top = item.topLeft() + QPoint(item.width() / 2, 0);
        QCOMPARE(shot.pixelColor(top).rgb(), white.rgb());
        // The orange has red 252 and green 158. With less than 40 of difference allowed, red from
        // 213 and green from 119 to 197 pass. Blue is left out, as the veil changes it most.
        for (int inset : {1, 2}) {
            const QColor seen = shot.pixelColor(top + QPoint(0, inset));
            // The blue veil lies over the frames.
            QVERIFY2(qAbs(seen.red() - orange.red()) < 40 && qAbs(seen.green() - orange.green()) < 40,
                     qPrintable(seen.name()));
        }
        // The chooser must forget box, selection model and view while they still exist; the panel
        // deletes them as its children when the function ends.
        chooser->setComboBox(nullptr);
        chooser->setSelectionModel(nullptr);
        chooser->setView(nullptr);
    }
};

// The moc file included after this line holds the meta-object code of the class. It is needed
// because a class with Q_OBJECT is declared in a .cpp file; QTest finds the test functions and
// their _data partners through it.
ZELK_TEST_MAIN(TestTemplateChoosers)
#include "tst_templatechoosers.moc"
