// The assistant dialog: its tabs for each product, where its links lead,
// OK and cancel with the questions they ask, the help page it may open on,
// the option values it keeps, and the settings record it builds.
#include "AutoBookDialogTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogProductSettingsAbstract.h"
#include "ETAutoBookDialogTabHelp.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoBookDialogTabOptionsBackground.h"
#include "ETAutoBookDialogTabOptionsClustering.h"
#include "ETAutoBookDialogTabOptionsFiltering.h"
#include "ETAutoBookDialogTabOptionsLayout.h"
#include "ETAutoBookDialogTabOptionsLayoutFixed.h"
#include "ETAutoBookGroupBoxBackground.h"
#include "ETAutoBookGroupBoxClustering.h"
#include "ETAutoBookGroupBoxFilter.h"
#include "ETAutoBookGroupBoxLayout.h"
#include "ETAutoBookSettings.h"
#include "ETClusterList.h"
#include "ETImageListModelClustered.h"
#include "ETImageListViewClustered.h"
#include "ETKeyAccountTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>

#include <memory>

namespace {
// Every dialog in this class comes from here. The caption "Fotobuch erstellen" is passed whatever
// the product, and the tests find the OK button by that text, so changing it here means changing
// each lookup, the calendar's included.
std::unique_ptr<ETAutoBookDialog> tstAutoBookDialogMake(const ETProductType& type, int existingPages = 0)
{
    return std::make_unique<ETAutoBookDialog>(nullptr, nullptr, type, existingPages, false,
                                              QStringLiteral("Fotobuch erstellen"),
                                              QStringLiteral("icons/head/fbaissi_01.png"), QString());
}

// Captions are collected in tab order, so a caption's position in the list is also its tab index;
// links() relies on that when it passes indexOf() to setCurrentIndex().
QStringList tstAutoBookDialogTabs(ETAutoBookDialog* dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog->tabWidget()->count(); ++i)
        titles << dialog->tabWidget()->tabText(i);
    return titles;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one ETConfigEditor
// instance. A value stored by one test is what the next dialog opens with, so tests either set
// what they need or depend on what an earlier one left behind.
class TestAutoBookDialog : public QObject
{
    Q_OBJECT

private slots:
    // A failed check in initTestCase() makes Qt Test skip the remaining tests, so nothing runs
    // without the resources.
    void initTestCase() { QVERIFY(AutoBookDialogTest::useResources()); }

    // Never stored: the boxes open on the defaults. (First: the other tests
    // store values.)
    void freshOptions()
    {
        auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
        // The option values are sums of bits: 33 is 32 + 1, and the 7 expected below is 4 + 2 + 1.
        QCOMPARE(dialog->backgroundTab()->box()->value(), 33);
        QCOMPARE(dialog->layoutTab()->box()->value(), 7);
        QCOMPARE(dialog->filteringTab()->box()->value(), 7);
        QCOMPARE(dialog->clusteringTab()->box()->value(), 0);
    }

    void tabs_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("tabs");
        // An empty applyNow stands for a dialog without the apply button. The title column holds a
        // number for ETKeyAccountTexts, not the text itself.
        QTest::addColumn<QString>("applyNow");
        QTest::addColumn<int>("title");
        QTest::newRow("prints") << 300 << QStringList {QStringLiteral("Bilder"), QStringLiteral("Automatische Bildauswahl")}
                                << QString() << 10;
        QTest::newRow("calendar") << 109
                                  << QStringList {QStringLiteral("Bilder"), QStringLiteral("Hintergrund"),
                                                  QStringLiteral("Layout"), QStringLiteral("Automatische Bildauswahl")}
                                  << QStringLiteral("Auswahl anzeigen") << 14;
        QTest::newRow("plain book") << 6
                                    << QStringList {QStringLiteral("Bilder"), QStringLiteral("Einband"),
                                                    QStringLiteral("Hintergrund"), QStringLiteral("Layout"),
                                                    QStringLiteral("Gruppierung"),
                                                    QStringLiteral("Automatische Bildauswahl")}
                                    << QStringLiteral("Gruppierung anzeigen") << 4;
    }
    void tabs()
    {
        QFETCH(int, type);
        QFETCH(QStringList, tabs);
        QFETCH(QString, applyNow);
        QFETCH(int, title);
        auto dialog = tstAutoBookDialogMake(ETProductType(type));
        QCOMPARE(tstAutoBookDialogTabs(dialog.get()), tabs);
        // findChild() returns null when there is no such button; that case is mapped to an empty
        // string so that one comparison serves all rows.
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("applybutton"));
        QCOMPARE(apply ? apply->text() : QString(), applyNow);
        QCOMPARE(dialog->windowTitle(), ETKeyAccountTexts::instance()->text(title));
        QCOMPARE(dialog->minimumSize(), QSize(880, 700));
        // The calendar's tab is the fixed one, the book's the option box.
        QCOMPARE(dialog->fixedLayoutTab() != nullptr, type == 109);
        // For the prints, type 300, both comparisons expect null, as that product has no layout
        // tab of either sort.
        QCOMPARE(dialog->layoutTab() != nullptr, type == 6);
    }

    // The prints never open on the help page.
    void helpPageOnlyForBooksAndCalendars()
    {
        // The start-on-help setting is on for both dialogs, so the missing page of the prints must
        // come from the product and not from the setting.
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(true);
        auto prints = tstAutoBookDialogMake(AutoBookDialogTest::prints());
        QVERIFY(!prints->helpPage());
        auto book = tstAutoBookDialogMake(AutoBookDialogTest::book());
        QVERIFY(book->helpPage());
        // Switched off again because a dialog that opens on the help page hides its tabs and its
        // OK button, which later tests use.
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
    }

    void links_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("link");
        // The tab expected to be current after the link was followed. links() starts on
        // "Hintergrund", so a row that expects "Hintergrund" says that the link moved nothing.
        QTest::addColumn<QString>("tab");
        // The grouping link leads to the image selection tab, although the book also has a tab
        // called "Gruppierung".
        QTest::newRow("grouping") << 6 << QStringLiteral("goto-grouping") << QStringLiteral("Automatische Bildauswahl");
        QTest::newRow("images") << 6 << QStringLiteral("goto-images") << QStringLiteral("Bilder");
        QTest::newRow("calendar layouts") << 109 << QStringLiteral("goto-fixed-layout") << QStringLiteral("Layout");
        // The book does have a tab captioned "Layout", but it is the option box and not the fixed
        // one, so this link finds no target and the current tab stays.
        QTest::newRow("no such tab") << 6 << QStringLiteral("goto-fixed-layout") << QStringLiteral("Hintergrund");
        QTest::newRow("other text") << 6 << QStringLiteral("goto-anywhere") << QStringLiteral("Hintergrund");
    }
    void links()
    {
        QFETCH(int, type);
        QFETCH(QString, link);
        QFETCH(QString, tab);
        auto dialog = tstAutoBookDialogMake(ETProductType(type));
        // The index is looked up by caption because it differs by product: "Hintergrund" is tab 2
        // in the book and tab 1 in the calendar.
        dialog->tabWidget()->setCurrentIndex(tstAutoBookDialogTabs(dialog.get()).indexOf(QStringLiteral("Hintergrund")));
        dialog->followLink(link);
        QCOMPARE(dialog->tabWidget()->tabText(dialog->tabWidget()->currentIndex()), tab);
    }

    // A plain book takes an empty pool without a question.
    void plainBookAcceptsAnEmptyPool()
    {
        // Created before the dialog so that it is in place when OK is clicked; its count of 0 at
        // the end shows that no question came up.
        ZelkScriptedRequester scripted;
        auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
        dialog->show();
        QPushButton* ok = ZelkTest::buttonWithText<QPushButton>(dialog.get(), QStringLiteral("Fotobuch erstellen"));
        QVERIFY(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(scripted.count(), 0);
    }

    // The pool governs OK and the apply-now button; another tab gives OK back.
    void emptiedPoolDisablesOk()
    {
        auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
        dialog->show();
        QPushButton* ok = ZelkTest::buttonWithText<QPushButton>(dialog.get(), QStringLiteral("Fotobuch erstellen"));
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("applybutton"));
        // The pool is filled first and then emptied through the tab, because a book whose pool was
        // never filled keeps OK enabled, as the test above shows. It is the deletion that has to
        // switch the buttons off.
        ETImageListModelClustered* pool = dialog->imagesTab()->poolModel();
        pool->addImages(AutoBookDialogTest::photos(3, QStringLiteral("okpool")), false);
        QVERIFY(ok->isEnabled() && apply->isEnabled());
        // deleteSelectedImages() works on the view's selection, so all three photos must be
        // selected for the pool to end up empty.
        dialog->imagesTab()->poolView()->selectAll();
        dialog->imagesTab()->deleteSelectedImages();
        QCOMPARE(dialog->images().size(), 0);
        QVERIFY(!ok->isEnabled());
        QVERIFY(!apply->isEnabled());
        // Index 2 is "Hintergrund" in the book's tab order. The pool is still empty here, so OK
        // depends on the current tab as well as on the images.
        dialog->tabWidget()->setCurrentIndex(2);
        QVERIFY(ok->isEnabled());
    }

    // Cancel stores the options as OK does; Escape stores nothing.
    void cancelStoresEscapeDoesNot()
    {
        ETConfigEditor* editor = ETConfigEditor::instance();
        // Starts from 7 so that the click below has a known result: unticking the box of bit 1
        // leaves 7 - 1 = 6.
        editor->setAutoFilterFlags(7);
        {
            auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
            dialog->show();
            QTest::mouseClick(dialog->filteringTab()->box()->checkBox(1), Qt::LeftButton);
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(dialog.get(), QStringLiteral("Abbrechen")), Qt::LeftButton);
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        QCOMPARE(editor->autoFilterFlags(), 6);
        // Loading again and comparing once more shows that the 6 was really stored and not just
        // held in the editor's memory.
        editor->load();
        QCOMPARE(editor->autoFilterFlags(), 6);
        {
            auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QCOMPARE(dialog->filteringTab()->box()->value(), 6);
            // Ticking bit 8 would make the value 6 + 8 = 14. If Escape stored the options, the
            // comparisons after this block would find 14 instead of 6.
            dialog->filteringTab()->box()->checkBox(8)->setChecked(true);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QVERIFY(dialog->isHidden());
        }
        QCOMPARE(editor->autoFilterFlags(), 6);
        editor->load();
        QCOMPARE(editor->autoFilterFlags(), 6);
    }

    void helpPage()
    {
        ETConfigEditor* editor = ETConfigEditor::instance();
        editor->setAutoBookWizardStartOnHelp(true);
        auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The help page lives inside the same dialog and takes the place of the tabs and the OK
        // button until the user decides to use the assistant.
        ETAutoBookDialogTabHelp* help = dialog->helpPage();
        QVERIFY(help && help->isVisible());
        QVERIFY(!dialog->tabWidget()->isVisible());
        QVERIFY(!ZelkTest::buttonWithText<QPushButton>(dialog.get(), QStringLiteral("Fotobuch erstellen"))->isVisible());
        // The texts name the assistants and show the resource folder's pictures.
        const QString resources = QUrl::fromLocalFile(ETPlatformIndependent::instance()->resourceDir()).toString();
        // Kind 1 must name text 4 and kind 2 text 14, the same numbers that tabs_data() lists as
        // window titles of the book and the calendar.
        for (int kind : {1, 2}) {
            const QString text = ETAutoBookDialogTabHelp::helpText(kind);
            QVERIFY(text.contains(ETKeyAccountTexts::instance()->text(kind == 1 ? 4 : 14)));
            QVERIFY(!text.contains(QStringLiteral("<br>")));
            // No relative "Resources/ path may be left in the text; the next check looks for the
            // same folder written as a file URL.
            QVERIFY(!text.contains(QStringLiteral("\"Resources/")));
            QVERIFY2(text.contains(QStringLiteral("<img src=\"%1/icons/wizard/icon_count_01.png\">").arg(resources)),
                     qPrintable(text));
        }

        // "In Zukunft diese Information nicht mehr anzeigen."
        QCheckBox* box = help->startOnHelpBox();
        // The box works the other way round from the setting: the setting is on, so the box opens
        // unticked, and ticking it turns the setting off.
        QVERIFY(box && !box->isChecked());
        // On the box's tick, left: the row is wider than its text.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        // Checked while the page is still open: the tick reaches the editor at once, without
        // waiting for OK or cancel.
        QVERIFY(!editor->autoBookWizardStartOnHelp());

        QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(help, QStringLiteral("Assistent verwenden")), Qt::LeftButton);
        QVERIFY(dialog->tabWidget()->isVisible());
        QVERIFY(ZelkTest::buttonWithText<QPushButton>(dialog.get(), QStringLiteral("Fotobuch erstellen"))->isVisible());
        // The next dialog opens on its tabs.
        QVERIFY(!tstAutoBookDialogMake(AutoBookDialogTest::book())->helpPage());

        // The tick above switched the setting off, so it has to be switched on again for this
        // dialog to have a help page at all.
        editor->setAutoBookWizardStartOnHelp(true);
        auto leaving = tstAutoBookDialogMake(AutoBookDialogTest::book());
        leaving->show();
        QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(leaving->helpPage(), QStringLiteral("Assistent nicht verwenden")),
                          Qt::LeftButton);
        // Declining the assistant on the help page ends the whole dialog as rejected instead of
        // going on to the tabs.
        QCOMPARE(leaving->result(), int(QDialog::Rejected));
        editor->setAutoBookWizardStartOnHelp(false);
    }

    void helpPageWithoutItsCheckBox()
    {
        const QString appearance = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/appearance.xml");
        // The file's content is kept because the test overwrites the appearance file that the
        // shared configuration reads. It is written back and loaded again below, so that later
        // dialogs see the original settings.
        const QByteArray before = ZelkTest::readFile(appearance);
        QVERIFY(ZelkTest::writeFile(appearance, "<appearance><assistant canStartOnHelp=\"false\"/></appearance>"));
        ETAppearanceConfig::instance()->load();
        ETAutoBookDialogTabHelp help(nullptr, nullptr);
        QVERIFY(!help.startOnHelpBox());
        // Besides the accessor returning null, the page may not contain any check box, so one that
        // was merely hidden would fail here.
        QVERIFY(!help.findChild<QCheckBox*>());
        QVERIFY(ZelkTest::writeFile(appearance, before));
        ETAppearanceConfig::instance()->load();
        // Kind 0 has no help text of its own, and helpText() answers with this placeholder
        // sentence instead of an empty string.
        QCOMPARE(ETAutoBookDialogTabHelp::helpText(0),
                 QStringLiteral("Bitte einen Text in ETAutoBookDialogTabHelp::helpText() eintragen!"));
    }

    void blackOnlyCalendar()
    {
        ETConfigEditor* editor = ETConfigEditor::instance();
        // The stored 33 differs from the 2 that this product forces, so the checks below can tell
        // the two values apart.
        editor->setAutoBackgroundFlags(33);
        auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::blackCalendar());
        ETAutoBookGroupBoxBackground* box = dialog->backgroundTab()->box();
        QVERIFY(box->isBlackOnly());
        QCOMPARE(box->value(), 2);
        // All six boxes are disabled, including that of bit 2, which is the value in force: the
        // user cannot change the choice.
        for (int bit : {1, 2, 4, 8, 16, 32})
            QVERIFY(!box->checkBox(bit)->isEnabled());
        bool told = false;
        for (QLabel* label : box->findChildren<QLabel*>())
            told = told
                || label->text()
                       == QStringLiteral("Dieses Produkt kann nur mit schwarzer Hintergrundfarbe geliefert werden.");
        QVERIFY(told);
        // Setting a value from code has no effect either; the box goes on reporting 2, and the
        // settings record takes that 2 over.
        box->setValue(1);
        QCOMPARE(box->value(), 2);
        const ETAutoBookSettings settings = dialog->settings();
        QCOMPARE(settings.backgroundFlags, 2);
        dialog->show();
        QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(dialog.get(), QStringLiteral("Fotobuch erstellen")), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // OK must not write the forced 2 over the user's stored choice, or the next ordinary
        // product would open with it. The 33 has to survive both in the editor and after loading
        // again.
        QCOMPARE(editor->autoBackgroundFlags(), 33);
        editor->load();
        QCOMPARE(editor->autoBackgroundFlags(), 33);
    }

    void themeWithoutNormalBackgrounds()
    {
        // With 0 as the second argument the box of bit 1 is the sole one left enabled; the other
        // five are disabled.
        ETAutoBookGroupBoxBackground box(nullptr, 0);
        QVERIFY(box.checkBox(1)->isEnabled());
        for (int bit : {2, 4, 8, 16, 32})
            QVERIFY(!box.checkBox(bit)->isEnabled());
    }

    // A stored grouping without a button keeps the first one; bits without
    // a box are ignored.
    void storedValuesWithoutControls()
    {
        ETConfigEditor* editor = ETConfigEditor::instance();
        editor->setAutoClusteringFlags(5);
        // 16 + 8 is 24. The layout tab has no box for 16, so that bit is dropped and the value
        // reads 8.
        editor->setAutoLayoutFlags(16 + 8);
        auto dialog = tstAutoBookDialogMake(AutoBookDialogTest::book());
        QCOMPARE(dialog->clusteringTab()->value(), 0);
        QCOMPARE(dialog->layoutTab()->value(), 8);
        // Unlike 5, the value 4 does have a button, so it is accepted, and the dialog's
        // clusteringFlags() returns what the tab now shows.
        dialog->clusteringTab()->box()->setValue(4);
        QCOMPARE(dialog->clusteringFlags(), 4);
        // Both go back to 0 and 7, the defaults seen in freshOptions(). The book row of
        // settingsPerProduct() expects exactly these values and does not set them itself.
        editor->setAutoClusteringFlags(0);
        editor->setAutoLayoutFlags(7);
    }

    void settingsPerProduct_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("freePages");
        QTest::addColumn<int>("backgroundFlags");
        QTest::addColumn<int>("layoutFlags");
        QTest::addColumn<int>("clusteringFlags");
        QTest::addColumn<int>("calendarTemplates");
        // The prints have no background or layout tab, so their flags are fixed: the stored 33
        // must not appear, and 256 is expected in both places.
        QTest::newRow("prints") << 300 << 1 << 256 << 256 << 5 << 0;
        QTest::newRow("calendar") << 109 << 1 << 33 << 256 << 1 << 2;
        // This calendar reports the forced background 2 although 33 is stored, and it has one
        // template where the other calendar has two.
        QTest::newRow("black calendar") << 106 << 1 << 2 << 256 << 1 << 1;
        QTest::newRow("book") << 6 << 0 << 33 << 7 << 0 << 0;
    }
    void settingsPerProduct()
    {
        QFETCH(int, type);
        QFETCH(int, freePages);
        QFETCH(int, backgroundFlags);
        QFETCH(int, layoutFlags);
        QFETCH(int, clusteringFlags);
        QFETCH(int, calendarTemplates);
        ETConfigEditor::instance()->setAutoBackgroundFlags(33);
        // 5 is neither the default 7 nor the 6 that the cancel test leaves behind, so finding it
        // in the record shows that the stored value was used.
        ETConfigEditor::instance()->setAutoFilterFlags(5);
        const ETProductType product(type);
        // Layouts are added just when the registry has none for this calendar, because it is
        // shared and outlives the single row. The two added have one and two image areas, which
        // the calendar check below relies on.
        if (product.productKind() == 2 && ETTemplateRegistry::instance()->layoutTemplates(product).isEmpty()) {
            AutoBookDialogTest::addLayout(product, QStringLiteral("one %1").arg(type), 1);
            AutoBookDialogTest::addLayout(product, QStringLiteral("two %1").arg(type), 2);
        }
        auto dialog = tstAutoBookDialogMake(product);
        // Five photos are put in the pool. The prints must then ask for 5 images, at 1.0 per page.
        dialog->imagesTab()->poolModel()->addImages(AutoBookDialogTest::photos(5, QStringLiteral("rec%1").arg(type)),
                                                    false);
        const ETAutoBookSettings settings = dialog->settings();
        QCOMPARE(settings.startFromScratch, 1);
        QCOMPARE(settings.freePages, freePages);
        QCOMPARE(settings.filterFlags, 5);
        QCOMPARE(settings.backgroundFlags, backgroundFlags);
        QCOMPARE(settings.layoutFlags, layoutFlags);
        QCOMPARE(settings.clusteringFlags, clusteringFlags);
        QCOMPARE(int(settings.calendarTemplates.size()), calendarTemplates);
        QVERIFY(settings.contentTemplates.isEmpty());
        QVERIFY(!settings.clusters);
        ETAutoBookDialogProductSettingsAbstract* productSettings = dialog->productSettings();
        // The record must carry the same figures as the product's own settings object, whatever
        // the product; the fixed numbers below then pin down two of the cases.
        QCOMPARE(settings.imagesPerPage, productSettings->imagesPerPage());
        QCOMPARE(settings.imagesToSelect, productSettings->imageCapacity());
        if (type == 300) {
            QCOMPARE(settings.imagesPerPage, 1.0);
            QCOMPARE(settings.imagesToSelect, 5);
        }
        if (type == 109) {
            // Upper page the list's last layout, lower page its first.
            QCOMPARE(settings.calendarTemplates.constFirst()->areas().imageAreaCount()
                         + settings.calendarTemplates.constLast()->areas().imageAreaCount(),
                     3);
            // The calendar asks for 36 images although the pool holds five, so its figure is not
            // limited by the photos at hand.
            QCOMPARE(settings.imagesToSelect, 36);
        }
        QCOMPARE(dialog->pageCount(), productSettings->pageCount());
        QCOMPARE(dialog->productType().id(), type);
    }
};

// The .moc file is included below because a class with Q_OBJECT that is defined in a .cpp file
// needs its generated code compiled in the same unit.
ZELK_TEST_MAIN(TestAutoBookDialog)
#include "tst_autobookdialog.moc"
