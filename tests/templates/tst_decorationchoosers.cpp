// The decoration choosers of the side panels: the categories they offer and
// select, how they follow the theme and the registry's reloads, where "mehr
// herunterladen..." leads, and what the clipart panel shows.
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkEditorCommandProbe.h"
#include "ZelkTestShots.h"

#include "ETClipartSelectionController.h"
#include "ETConfigGeneral.h"
#include "ETDecorationClipart.h"
#include "ETDecorationRegistry.h"
#include "ETDockWidgetFactoryDecorations.h"
#include "ETFadingSelectionController.h"
#include "ETImageMaskSelectionController.h"
#include "ETPhotoFunController.h"
#include "ETThematicCategoryComboBox.h"
#include "ETThemeFactory.h"

#include <QElapsedTimer>
#include <QListView>
#include <QSignalSpy>

#include <memory>

// Drives the program's shared choosers, registry and panel factory, so what one test changes stays
// for the next. Qt Test calls the slots in the order of their declaration, and that order matters:
// initTestCase points the configuration at the demo content and checks the starting counts,
// reloadOffersTheNewCategory then adds a clipart in the category "Neu", and clipartPanel counts on
// it. Each test that looks at editor commands has a probe of its own.
class TestDecorationChoosers : public QObject
{
    Q_OBJECT

    QString m_decorations;

    static ETTheme autumnTheme()
    {
        // value(0) gives a default theme when the list is empty, so a missing fixture shows up at
        // the id check in themeSelectsTheChoosersCategory and not as an index out of range.
        const QList<ETTheme> themes = ETThemeFactory::loadThemeList(QDir(ZelkTest::fixture(QStringLiteral("decorations/themes"))));
        return themes.value(0);
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        // Set before the first call to the shared registry, which then holds the decorations of
        // this root without a load call in the test.
        ETConfigGeneral::instance()->setPhotoFunRootPath(resources + QStringLiteral("/photofun"));
        m_decorations = resources + QStringLiteral("/photofun/decorations");
        // The first display name reads the configuration, which sets the
        // program's locale: done before any box shows names.
        thematicCategoryDisplayName(ETThematicCategory(QStringLiteral("Natur")));
        // The demo decorations: seven cliparts and three fadings in three categories.
        QCOMPARE(ETDecorationRegistry::instance()->cliparts().size(), 7);
        QCOMPARE(ETDecorationRegistry::instance()->fadings().size(), 3);
        QCOMPARE(ETDecorationRegistry::instance()->allCategories().size(), 3);
    }

    void choosersStartWithAllTheirDecorations()
    {
        ETClipartSelectionController* cliparts = ETClipartSelectionController::instance();
        QCOMPARE(cliparts->model()->decorationType(), DECORATION_CLIPART);
        QCOMPARE(cliparts->model()->rowCount(), 7);
        // Compares pointers and their order: the model shows the registry's own objects in the
        // registry's order, not copies.
        QCOMPARE(cliparts->model()->decorations(), ETDecorationRegistry::instance()->cliparts());
        ETFadingSelectionController* fadings = ETFadingSelectionController::instance();
        QCOMPARE(fadings->model()->decorationType(), DECORATION_FADING);
        QCOMPARE(fadings->model()->rowCount(), 3);
        // Only the categories of the chooser's kind are offered.
        QCOMPARE(fadings->availableCategories().size(), 2);
        // "Natur" is one of the registry's three categories but has no fading, which leaves two on
        // offer.
        QVERIFY(!fadings->availableCategories().contains(ETThematicCategory(QStringLiteral("Natur"))));
    }

    void imageMaskChooserStaysEmpty()
    {
        ETImageMaskSelectionController* masks = ETImageMaskSelectionController::instance();
        QCOMPARE(masks->model()->decorationType(), DECORATION_IMAGEMASK);
        QCOMPARE(masks->model()->rowCount(), 0);
        QVERIFY(masks->model()->categories().isEmpty());
        QVERIFY(masks->availableCategories().isEmpty());
        ZelkEditorCommandProbe probe;
        // Unlike the clipart and fading choosers, this one sends the editor no command.
        masks->downloadMore();
        QVERIFY(probe.commands().isEmpty());
    }

    void themeSelectsTheChoosersCategory()
    {
        const ETTheme theme = autumnTheme();
        QCOMPARE(theme.id(), QStringLiteral("herbst"));
        // The spies have to exist before setTheme, because they record only what is emitted after
        // their construction.
        QSignalSpy fading(ETFadingSelectionController::instance(), &ETDecorationSelectionController::changeToCategory);
        QSignalSpy clipart(ETClipartSelectionController::instance(), &ETDecorationSelectionController::changeToCategory);
        ETFadingSelectionController::instance()->setTheme(theme);
        ETClipartSelectionController::instance()->setTheme(theme);
        QCOMPARE(fading.count(), 1);
        QCOMPARE(fading.first().first().value<ETThematicCategory>(), ETThematicCategory(QStringLiteral("Herbst")));
        QCOMPARE(clipart.count(), 1);
        // The clipart chooser answers the same theme with one signal too, but it carries an empty
        // category.
        QVERIFY(clipart.first().first().value<ETThematicCategory>().isEmpty());
    }

    void downloadMoreReachesTheEditor()
    {
        ZelkEditorCommandProbe probe;
        ETClipartSelectionController::instance()->downloadMore();
        ETFadingSelectionController::instance()->downloadMore();
        QCOMPARE(probe.commands(),
                 QStringList({QStringLiteral("downloadMoreCliparts"), QStringLiteral("downloadMoreFadings")}));
    }

    void reloadOffersTheNewCategory()
    {
        ETClipartSelectionController* cliparts = ETClipartSelectionController::instance();
        QSignalSpy offered(cliparts, &ETDecorationSelectionController::availableCategoriesChanged);
        const QString file = m_decorations + QStringLiteral("/neu/neu.xml");
        // Only the XML is written, without neu.svg: the category is offered whether or not the
        // picture can be loaded.
        QVERIFY(ZelkTest::writeFile(file, "<decorations><decoration type=\"clipart\"><categories><category>Neu</category>"
                                          "</categories><clipart file=\"neu.svg\"/></decoration></decorations>"));
        QElapsedTimer clock;
        // Started before the report, so that the measured time covers the whole delay between
        // filesChangedA and the chooser's signal.
        clock.start();
        ETDecorationRegistry::instance()->filesChangedA({file});
        // Nothing arrives during the call itself; the signal needs the event loop, which wait()
        // runs for up to a second.
        QCOMPARE(offered.count(), 0);
        QVERIFY(offered.wait(1000));
        QVERIFY2(clock.elapsed() >= 95, qPrintable(QString::number(clock.elapsed())));
        const ETThematicCategorySet categories = offered.first().first().value<ETThematicCategorySet>();
        QVERIFY(categories.contains(ETThematicCategory(QStringLiteral("Neu"))));
        // The signal carries the whole new offer, not just the addition: the three demo categories
        // and "Neu".
        QCOMPARE(categories.size(), 4);
        // The fading chooser's offer has no clipart category.
        QVERIFY(!ETFadingSelectionController::instance()->availableCategories().contains(ETThematicCategory(QStringLiteral("Neu"))));
    }

    void clipartPanel()
    {
        ETClipartSelectionController* chooser = ETClipartSelectionController::instance();
        // Previews are drawn from loaded pictures, not their placeholders.
        for (ETAbstractDecoration* decoration : ETDecorationRegistry::instance()->cliparts())
            static_cast<ETDecorationClipart*>(decoration)->ratio();
        // The widget is made without a parent, so the unique_ptr is its only owner and deletes it
        // with its children.
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryDecorations::instance()->createWidget(nullptr, chooser));
        panel->resize(300, 620);
        panel->show();
        auto* box = panel->findChild<ETThematicCategoryComboBox*>();
        auto* view = panel->findChild<QListView*>();
        // findChild gives null when the panel has no such child; checked here because both
        // pointers are used below.
        QVERIFY(box && view);
        QCOMPARE(view->model(), chooser->model());
        QCOMPARE(box->itemText(0), QStringLiteral("Alles anzeigen..."));
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(box->geometry().bottom() < view->geometry().top());
        QCOMPARE(view->iconSize(), QSize(120, 120));
        // Seven demo cliparts and the one from reloadOffersTheNewCategory. Run alone, this test
        // would find seven.
        QCOMPARE(chooser->model()->rowCount(), 8);
        QCOMPARE(chooser->model()->data(chooser->model()->index(0), Qt::ToolTipRole).toString(),
                 QStringLiteral("\n(Ziehen Sie dieses Grafik mit der Maus auf ein Bild)"));
        QCOMPARE(chooser->model()->data(chooser->model()->index(0), Qt::DecorationRole).value<QImage>().size(), QSize(120, 120));

        // Choosing a category in the box filters the list.
        const int nature = box->findText(thematicCategoryDisplayName(ETThematicCategory(QStringLiteral("Natur"))));
        // Index 0 is the show-all entry and findText gives -1 for a missing text, so a real
        // category must lie above 0.
        QVERIFY(nature > 0);
        // Emitted by hand because QComboBox sends activated only for a choice by the user, not for
        // setCurrentIndex.
        emit box->activated(nature);
        QCOMPARE(chooser->model()->rowCount(), 3);
        emit box->activated(0);
        QCOMPARE(chooser->model()->rowCount(), 8);

        QTest::qWait(300);
        const QImage shot = panel->grab().toImage();
        QVERIFY(!shot.isNull());
        const QString folder = ZelkTest::screenshotFolder();
        // The picture is saved only when a screenshot folder is given; the panel is drawn and
        // checked in either case.
        if (!folder.isEmpty())
            QVERIFY(shot.save(folder + QStringLiteral("/t4-clipart-chooser.png")));
    }
};

// The moc file is included after this line because the Q_OBJECT class is defined in a .cpp file;
// without it the class has no meta-object code.
ZELK_TEST_MAIN(TestDecorationChoosers)
#include "tst_decorationchoosers.moc"
