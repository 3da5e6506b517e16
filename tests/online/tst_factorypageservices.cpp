/*
 * Checks the two kinds of page that the online service factories build: the overview with a block
 * for each service, and the page of a single service. The first test slot prepares a resource
 * folder whose configuration switches the three services on, and gives each service its number in
 * the service box; the later slots rely on both. The overview is checked twice, with fake services
 * that leave out chosen parts, where the grid is boiled down to short texts and numbers, and with
 * the real services. The service page is built with and without its logo file and then read back
 * through its controller, which is shared by both runs.
 */
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETFactoryPageOnlineServices.h"
#include "ETFactoryPageOverviewServices.h"
#include "ETFlickrAPI.h"
#include "ETIconSizeSlider.h"
#include "ETLeftSideController.h"
#include "ETLocrAPI.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageMediacenterControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolBar>

namespace {

// The configuration without its media center element (a test names its own).
QByteArray factoryPageServicesWithoutMediacenter(QByteArray config)
{
    // The blank after the name belongs to the search text, so a longer element name that begins
    // alike does not match. The cut runs up to and including the next "/>", hence the 2; the
    // element must therefore be self-closing. A configuration without the element comes back as it
    // was.
    const qsizetype start = config.indexOf("<mediacenter ");
    if (start >= 0)
        config.remove(start, config.indexOf("/>", start) + 2 - start);
    return config;
}

// A service whose texts and offers the test chooses.
class FactoryPageServicesFake : public ETOnlineService
{
public:
    // The defaults describe a service with name, description and info link, but without icon and
    // upload box. A test blanks or sets single members before the page is built.
    QString m_name = QStringLiteral("Probe");
    QString m_icon;
    QString m_description = QStringLiteral("Beschreibung");
    QString m_info = QStringLiteral("https://info.invalid/");
    bool m_upload = false;

    QString name() const override { return m_name; }
    QString icon() const override { return m_icon; }
    QString description() const override { return m_description; }
    QString infoUrl() const override { return m_info; }
    // This answer alone decides in the fake whether the overview shows a box for it.
    bool offersUploadAfterOrder() const override { return m_upload; }
};

// "row:kind" for every widget of the grid, kind the widget's class or text.
QStringList factoryPageServicesCells(QGridLayout* grid)
{
    // The texts follow the order in which the items were added to the grid, so a comparison checks
    // that order along with the rows. An item of none of the known classes shows up as a row with
    // an empty kind, such as "3:", and makes the comparison fail.
    QStringList cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QWidget* widget = grid->itemAt(i)->widget();
        QString kind;
        if (qobject_cast<ETOnlineServicePushButton*>(widget))
            kind = QStringLiteral("logo");
        else if (qobject_cast<QCheckBox*>(widget))
            kind = QStringLiteral("box");
        else if (auto* label = qobject_cast<QLabel*>(widget))
            kind = label->text().contains(QLatin1String("Info")) ? QStringLiteral("info") : QStringLiteral("text");
        cells << QStringLiteral("%1:%2").arg(row).arg(kind);
    }
    return cells;
}

// A flat list of pairs, row and then stretch, for the rows that have one: {3, 6, 4, 200} means
// stretch 6 on row 3 and 200 on row 4.
QList<int> factoryPageServicesStretches(QGridLayout* grid)
{
    QList<int> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->rowStretch(row) != 0)
            rows << row << grid->rowStretch(row);
    }
    return rows;
}

} // namespace

// The two pages of the web-album panel that the online services build: the
// overview with one block per service, and the page of one service with its
// log-in button, tree, paging and tool bar.
class TestFactoryPageServices : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        // The configuration in this folder is rewritten below, and a logo file in it is renamed
        // for a while by the service page test.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        QByteArray config = ZelkTest::readFile(m_resources + QStringLiteral("/default.xml"));
        for (const char* service : {"useFlickrService", "useLocrService", "useQuandisService"}) {
            const QByteArray off = QByteArray("<") + service + ">false</" + service + ">";
            // A replacement that finds nothing changes nothing and says nothing, so the
            // switched-off text must be there first.
            QVERIFY(config.contains(off));
            config.replace(off, QByteArray("<") + service + ">true</" + service + ">");
        }
        // An element that the file already has goes first, or the configuration would name two
        // media centers.
        config = factoryPageServicesWithoutMediacenter(config);
        config.replace("</config>", "<locr root=\"https://locr.invalid\"/>\n<mediacenter store=\"https://store.invalid\""
                                    " web=\"https://www.morvel.invalid\" portal=\"https://portal.morvel.invalid\"/>\n"
                                    "</config>");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        // The configuration object reads the file only when told to; the services' addresses and
        // switches come from here on from the text just written.
        ETApplicationConfig::instance()->load();
        // The numbers are entries of the service box. Entry 0 belongs to none of the three, which
        // is why the box in the overview test has four entries.
        ETLocrAPI::instance()->setIndex(1);
        ETFlickrAPI::instance()->setIndex(2);
        ETMediacenterAPI::instance()->setIndex(3);
    }

    void overviewRows_data()
    {
        QTest::addColumn<QList<int>>("shape");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("stretches");
        // shape: per service a mask of 1 icon, 2 description, 4 info, 8 box.
        QTest::newRow("none") << QList<int>() << QStringList() << QList<int>{0, 200};
        // A block is four rows: logo, description, info, box. Service i starts at row 4 * i and
        // has stretch 6 on its last row, here 3, 7 and 11; the row after the last block, 4 * 3 =
        // 12, gets 200 and takes up the remaining height.
        QTest::newRow("three whole")
            << QList<int>{15, 7, 7}
            << QStringList{"0:logo", "1:text", "2:info", "3:box", "4:logo", "5:text", "6:info", "8:logo", "9:text",
                           "10:info"}
            << QList<int>{3, 6, 7, 6, 11, 6, 12, 200};
        // Mask 11 is 1 + 2 + 8. The box moves from row 3 to the free row 2, while the stretches
        // stay where a full block has them.
        QTest::newRow("no info: the box one up") << QList<int>{11} << QStringList{"0:logo", "1:text", "2:box"}
                                                 << QList<int>{3, 6, 4, 200};
        // Mask 6 is 2 + 4. A missing icon does not pull the others up: row 0 stays empty and the
        // description keeps row 1.
        QTest::newRow("no icon: row r empty") << QList<int>{6} << QStringList{"1:text", "2:info"}
                                              << QList<int>{3, 6, 4, 200};
        // With only the box it lands on row 1, right below the empty icon row, and the second
        // service still starts at row 4.
        QTest::newRow("only a box") << QList<int>{8, 1} << QStringList{"1:box", "4:logo"}
                                    << QList<int>{3, 6, 7, 6, 8, 200};
    }
    void overviewRows()
    {
        QFETCH(QList<int>, shape);
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, stretches);
        // The vector owns the fakes and the list only points to them. Both are declared before the
        // page, so the page is destroyed first and its logos never outlive their services.
        std::vector<std::unique_ptr<FactoryPageServicesFake>> fakes;
        QList<ETOnlineService*> services;
        for (int mask : shape) {
            auto fake = std::make_unique<FactoryPageServicesFake>();
            // The path names a file that is expected to exist, since an icon whose file is missing
            // would be another case than no icon at all.
            fake->m_icon = mask & 1 ? m_resources + QStringLiteral("/icons/shared/icon_locr.png") : QString();
            if (!(mask & 2))
                fake->m_description.clear();
            if (!(mask & 4))
                fake->m_info.clear();
            fake->m_upload = mask & 8;
            services << fake.get();
            fakes.push_back(std::move(fake));
        }
        // The factory is a temporary that is gone after this line; the page has to stand without
        // it, and the caller owns the widget it returns.
        std::unique_ptr<QWidget> page(ETFactoryPageOverviewServices().create(nullptr, services));
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        QVERIFY(grid);
        QCOMPARE(factoryPageServicesCells(grid), cells);
        QCOMPARE(factoryPageServicesStretches(grid), stretches);
        QCOMPARE(grid->contentsMargins(), QMargins(10, 10, 10, 10));
        QCOMPARE(grid->horizontalSpacing(), 12);
        QCOMPARE(grid->columnStretch(1), 1);
    }

    void overviewOfTheThreeServices()
    {
        QComboBox box;
        // Entries 0 to 3, so that each of the indexes given in initTestCase can be chosen.
        for (int i = 0; i < 4; ++i)
            box.addItem(QString::number(i));
        ETLeftSideController::instance()->setServiceBox(&box);
        // Without a list of its own the factory takes the services of the application; the checks
        // below fix their order as locr, Flickr, media center.
        std::unique_ptr<QWidget> page(ETFactoryPageOverviewServices().create(nullptr));
        page->show();
        // The clicks further down are sent to a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const QList<ETOnlineServicePushButton*> logos = page->findChildren<ETOnlineServicePushButton*>();
        QCOMPARE(logos.size(), 3);
        QCOMPARE(logos.at(0)->service(), ETLocrAPI::instance());
        QCOMPARE(logos.at(1)->service(), ETFlickrAPI::instance());
        QCOMPARE(logos.at(2)->service(), ETMediacenterAPI::instance());
        QCOMPARE(logos.at(0)->toolTip(), QStringLiteral("Starten Sie das Herunterladen von Bildern"));
        QCOMPARE(logos.at(1)->toolTip(), QStringLiteral("Dieses Produkt verwendet die Flickr API, ist jedoch nicht "
                                                        "von Flickr zugelassen oder lizenziert."));
        QCOMPARE(logos.at(2)->focusPolicy(), Qt::NoFocus);
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Hier können Sie Bilder direkt aus Ihrem Flickr Album laden.")));
        QVERIFY(texts.contains(ETMediacenterAPI::instance()->description()));
        // The address starts with the web address that initTestCase wrote into the media center
        // element.
        QVERIFY(texts.contains(QStringLiteral(
            "<html><a href=\"https://www.morvel.invalid/service/redir/fotoservice_mc_anmeldung.htm\">Info</a></html>")));
        const QList<QCheckBox*> boxes = page->findChildren<QCheckBox*>();
        // Of the three services only locr offers an upload after the order, and the service must
        // know the very box that the page shows.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->text(), QStringLiteral("Nach der Bestellung zu 'locr' hochladen"));
        QCOMPARE(ETLocrAPI::instance()->uploadCheckBox(), boxes.first());

        // A logo chooses its service's entry.
        QTest::mouseClick(logos.at(2), Qt::LeftButton);
        // Entry 3 is the media center's index; the second click then shows that a later choice
        // replaces an earlier one.
        QCOMPARE(box.currentIndex(), 3);
        QTest::mouseClick(logos.at(1), Qt::LeftButton);
        QCOMPARE(box.currentIndex(), 2);
        // The box is a local variable, so the controller must let go of it before the test ends.
        ETLeftSideController::instance()->setServiceBox(nullptr);
    }

    void servicePage_data()
    {
        QTest::addColumn<bool>("iconExists");
        QTest::newRow("logo") << true;
        QTest::newRow("logo file missing") << false;
    }
    void servicePage()
    {
        QFETCH(bool, iconExists);
        const QString icon = m_resources + QStringLiteral("/icons/shared/icon_Mediacenter.png");
        const QString moved = icon + QStringLiteral(".weg");
        // The file is away only while the page is built and is back before the first check, so
        // that a failing check cannot leave the folder without it.
        if (!iconExists)
            QVERIFY(QFile::rename(icon, moved));
        // Set before the page is built, because the slider is expected to start at this value.
        ETConfigGeneral::instance()->setDefaultIconSizeLeft(90);
        ETMediacenterAPI* service = ETMediacenterAPI::instance();
        ETPageMediacenterControllerOnlineService* controller = ETPageMediacenterControllerOnlineService::instance();
        std::unique_ptr<QWidget> page(ETFactoryPageOnlineServices(service, controller).create(nullptr));
        if (!iconExists)
            QVERIFY(QFile::rename(moved, icon));
        QCOMPARE(page->objectName(), service->name());

        ETPushButton* logo = nullptr;
        // The logo is the one push button of this class with an address; buttons without one are
        // passed over.
        for (ETPushButton* button : page->findChildren<ETPushButton*>()) {
            if (!button->url().isEmpty())
                logo = button;
        }
        QVERIFY(logo);
        QCOMPARE(logo->url(), service->homepageUrl());
        QCOMPARE(logo->toolTip(), service->description());
        // Without its file the logo button still exists, with address and tip, but has no image
        // set.
        QCOMPARE(logo->imageSet() != nullptr, iconExists);
        QCOMPARE(logo->focusPolicy(), Qt::NoFocus);

        QCOMPARE(controller->loginButton()->text(), QStringLiteral("Anmelden"));
        QCOMPARE(controller->loginButton()->minimumHeight(), 40);
        ETPageOnlineServicesTreeView* tree = controller->treeView();
        // The controller is shared by both runs, so the window shows that it holds the tree of
        // this page and not that of the previous one.
        QVERIFY(tree && tree->window() == page.get());
        QCOMPARE(tree->dragDropMode(), QAbstractItemView::DropOnly);
        QVERIFY(tree->isHeaderHidden());
        QCOMPARE(tree->model(), controller->albumModel());
        QVERIFY(controller->picturesView() && controller->picturesView()->window() == page.get());
        // The page is never shown, so a test for visibility would tell nothing; isHidden is true
        // only if the label itself was hidden.
        QVERIFY(controller->pagingLabel()->isHidden());

        QStringList tips;
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            // The paging buttons are told from the others by the start of their tips.
            if (!button->toolTip().startsWith(QLatin1String("Zur ")))
                continue;
            tips << button->toolTip();
            QVERIFY(!button->isEnabled());
            QVERIFY(button->text().isEmpty());
        }
        // The extra parentheses keep the commas of the list from being read as further arguments
        // of the macro.
        QCOMPARE(tips, (QStringList{"Zur ersten Ergebnisseite gehen", "Zur vorherigen Ergebnisseite gehen",
                                    "Zur nächsten Ergebnisseite gehen", "Zur letzten Ergebnisseite gehen"}));

        auto* slider = page->findChild<ETIconSizeSlider*>(QStringLiteral("icon slider links"));
        QVERIFY(slider);
        QCOMPARE(slider->value(), 90);
        auto* toolBar = page->findChild<QToolBar*>();
        QVERIFY(toolBar);
        ETActionRegistry* actions = ETActionRegistry::instance();
        // The actions must be the registry's own objects, not copies with the same text; on
        // failure the message names the type that is missing.
        for (int type : {72, 73, 41})
            QVERIFY2(toolBar->actions().contains(actions->getAction(type)), qPrintable(QString::number(type)));
        QVERIFY(!actions->getAction(73)->isEnabled());
    }
};

// The class with its slots is declared in a source file, so the generated meta-object code has to
// be included at the end.
ZELK_TEST_MAIN(TestFactoryPageServices)
#include "tst_factorypageservices.moc"
