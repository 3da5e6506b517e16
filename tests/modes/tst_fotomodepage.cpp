// The prints mode's page and controller: what the page shows for premium
// prints, posters and standard prints and for the configuration's paper,
// cropping and order ways; changes of format, amount, cropping and
// optimisation on the selected lines or on all; the totals line; pictures
// handed over or dropped on the grid.
#include "FotoModeTestSupport.h"

#include "ETActionRegistry.h"
#include "ETAmountLineEdit.h"
#include "ETApplicationCartPrints.h"
#include "ETConfigEditor.h"
#include "ETCurrencyConfig.h"
#include "ETFotoModeController.h"
#include "ETFotoModeFactory.h"
#include "ETImage.h"
#include "ETItemDVD.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"

#include <QMessageBox>
#include "ETOrderListView.h"
#include "ETOrderableItemList.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

#include <memory>
#include <vector>

using namespace FotoModeTest;

namespace {

ETFotoModeController* fotoModePagePrints()
{
    return ETFotoModeController::instance();
}

// The grid position (row, column) of a widget in its parent's grid; (-1, -1)
// when it sits in none.
QPair<int, int> fotoModePageCell(QWidget* widget)
{
    // Looks only at the direct parent, which must exist: a widget without a parent would be
    // dereferenced as null here.
    auto* grid = qobject_cast<QGridLayout*>(widget->parentWidget()->layout());
    if (!grid)
        return {-1, -1};
    // The starting values are also the answer for a widget that the grid does not hold: indexOf()
    // then gives -1, and getItemPosition() leaves row and column as they are.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    return {row, column};
}

// Drags the files onto the widget and drops them there.
void fotoModePageDrop(QWidget* target, const QStringList& paths)
{
    // The data can live on the stack because sendEvent() delivers both events before it returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at(20, 20);
    // A drag enters before it drops, as with a real mouse. Whether the widget accepted the enter
    // event is not looked at; the callers see the result in the order's lines.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace

// Works on the real page and the controller singleton, with the cart behind them. init() builds a
// new page for each test, the tests attach one of the orders 1, 32 or 128 and act through the
// page's widgets or the controller, and cleanup() takes the page and the lines away again. The
// photos are made once and shared by all tests.
class TestFotoModePage : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_pictures;
    // Owns the pictures the lines point to, so they have to outlive the lines; cleanup() empties
    // the cart long before this vector goes. The unique_ptr keeps an image's address fixed while
    // the vector grows.
    std::vector<std::unique_ptr<ETImage>> m_photos;
    // Created without a parent widget, so this pointer is the page's only owner.
    std::unique_ptr<QWidget> m_page;

    QWidget* page() const { return m_page.get(); }
    // Finds a widget of the page by object name at whatever depth. Null means that the page was
    // built without it, which onlineAlbumNeedsOnlineOrders relies on. The page itself must exist.
    template <class Widget>
    Widget* named(const char* name) const
    {
        return m_page->findChild<Widget*>(QString::fromLatin1(name));
    }
    // Looked up anew at each call, because rebuild() replaces the page and with it the grid and
    // its selection model.
    ETOrderListView* grid() const { return named<ETOrderListView>("fotomodeLines"); }
    QLabel* totals() const { return named<QLabel>("fotomodeTotals"); }

    // The page built anew under the "default.xml" variant.
    void rebuild(const QString& variant)
    {
        // The old page goes first: the controller is shared, and the page's widgets are registered
        // there by role until the page is destroyed. The variant has to be loaded before
        // createPage(), which builds the rows from it.
        m_page.reset();
        QVERIFY(useDefaults(m_resources, variant));
        m_page.reset(ETFotoModeFactory().createPage(nullptr));
        m_page->resize(900, 700);
    }

    // Lines of the article in the order of its group, one per photo.
    QList<ETOrderItem*> addLines(int articleId, int count)
    {
        // The article decides the order: its product type picks the group the lines go to. The
        // returned list holds every line of that order, so it has count entries only if the order
        // was empty before. At most four photos exist, and at() throws beyond them.
        ETProductAbstract* product = article(articleId);
        ETOrder* target = order(product->keyAccountProductType());
        for (int i = 0; i < count; ++i)
            target->addItem(m_photos.at(i).get(), product, 1);
        return target->orderItems();
    }

    // Chooses the format box's entry of the text with the keyboard, as a
    // user paging through the closed box.
    void chooseFormat(const QString& text)
    {
        auto* box = named<QComboBox>("fotomodeFormat");
        const int wanted = box->findText(text);
        QVERIFY2(wanted >= 0, qPrintable(text));
        box->setFocus();
        // Goes one entry per key press towards the wanted one, for example from index 0 to 2 with
        // two Down keys. The entries on the way are chosen as well, as they are for a user.
        while (box->currentIndex() != wanted) {
            const int before = box->currentIndex();
            QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
            // Ends the loop when a key does not move the box, for example because a refused format
            // put it back to the old entry. Without this check the loop would run forever.
            QVERIFY(box->currentIndex() != before);
        }
    }

private slots:
    void initTestCase()
    {
        m_resources = setUpResources();
        QVERIFY(!m_resources.isEmpty());
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        const QList<QColor> colours {Qt::darkCyan, Qt::darkRed, Qt::darkGreen, Qt::darkBlue};
        // Photo i is the file p<i>.jpg, so p0.jpg to p3.jpg exist. The drop tests rely on these
        // names, the others on the index in m_photos.
        for (int i = 0; i < colours.size(); ++i) {
            const QString path = writePhoto(m_pictures, QStringLiteral("p%1.jpg").arg(i), colours.at(i));
            QVERIFY(!path.isEmpty());
            m_photos.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        }
        // The tests use these articles and orders without asking for null again.
        QVERIFY(article(Premium9x13) && article(Premium13x13) && article(Poster13x13) && article(Standard9x13));
        QVERIFY(order(1) && order(32) && order(128));
        // Dropped pictures get the prints mode's product, amount and cropping.
        ETApplicationCartPrints::install();
        // activate() would otherwise open the modal enter dialog in
        // activatingChoosesTheGroupsDefaultFormat, where no scripted answer waits for it.
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(false);
    }

    // The page goes before the lines it shows, and the lines before the photos they point to,
    // which are members of this class.
    void cleanupTestCase()
    {
        ETCartPrintsAccess::install(nullptr);
        m_page.reset();
        ETOrderGroup::instance()->removeAll();
        // No event loop runs at this point that would carry out a deleteLater(), so the pending
        // deletions are delivered by hand for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void init() { rebuild(QStringLiteral("standard")); }

    void cleanup()
    {
        // The page is destroyed before the cart is emptied, so no grid is left that would follow
        // the removals.
        m_page.reset();
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->removeAll();
        // The values that totalsLine changes. 0 and 3 are its rows for online orders, and the
        // tests that read a price after it depend on them.
        cart->setInputSource(0);
        cart->setPayMethod(3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Before any order is attached a format name changes nothing.
    void formatNeedsAnAttachedOrder()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        // The controller is a singleton to which other tests have attached orders, so this also
        // shows that a newly built page starts without one.
        QVERIFY(!prints->order());
        // Before an order is attached the dash is wrapped in markup. For an attached but empty
        // order totalsLine expects the bare text instead.
        QCOMPARE(totals()->text(), QStringLiteral("<qt><b>Gesamt: -</b></qt>"));
        ETProductAbstract* before = prints->currentProduct();
        prints->userChangedCurrentProduct(QStringLiteral("9x13 premium"));
        QCOMPARE(prints->currentProduct(), before);
    }

    // The numbers are the groups' ids as order() takes them. Premium prints show everything,
    // standard prints nothing of it, posters just the optimisation.
    void groupsShowTheirRows_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("premiumRows");
        QTest::addColumn<bool>("optimisation");
        QTest::newRow("premium prints") << 1 << true << true;
        QTest::newRow("standard prints") << 128 << false << false;
        QTest::newRow("posters") << 32 << false << true;
    }
    void groupsShowTheirRows()
    {
        QFETCH(int, group);
        QFETCH(bool, premiumRows);
        QFETCH(bool, optimisation);
        ETFotoModeController* prints = fotoModePagePrints();
        // The spy has to exist before setOrder(), otherwise it would miss the one signal it
        // counts.
        QSignalSpy announced(prints, &ETFotoModeController::productGroupChanged);
        prints->setOrder(order(group));
        QCOMPARE(prints->productGroup(), group);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toInt(), group);
        QCOMPARE(prints->orderListModel()->order(), order(group));

        auto* paperLabel = buttonWithText<QRadioButton>(page(), QStringLiteral("Matt"));
        QVERIFY(paperLabel);
        // The button is there in all three groups and merely hidden in two. isVisible() would be
        // false throughout because the page itself is not shown; isVisibleTo() asks whether the
        // widget would appear together with the page.
        QCOMPARE(paperLabel->isVisibleTo(page()), premiumRows);
        QCOMPARE(named<QWidget>("fotomodeIndexRow")->isVisibleTo(page()), premiumRows);
        QCOMPARE(named<QWidget>("fotomodeWebAlbum")->isVisibleTo(page()), premiumRows);
        QCOMPARE(named<QCheckBox>("fotomodeOptimisation")->isVisibleTo(page()), optimisation);
        // The format box lists the group's formats and names its default.
        auto* format = named<QComboBox>("fotomodeFormat");
        QVERIFY(format->count() >= 2);
        // The expected format comes from the registry, so the test does not depend on which
        // article is the group's default.
        QCOMPARE(prints->currentProduct(), ETProductRegistry::instance()->defaultProductForGroup(group));
        QCOMPARE(format->currentText(), prints->currentProduct()->name());
    }

    // Attaching an order clicks its crop preset, which reaches every line;
    // standard prints keep their lines' cropping, and without the crop row
    // nothing is clicked.
    void attachingPresetsTheCropping_data()
    {
        // In "before", "after" and currentCropType(), 1 is the original format and 2 the classic
        // 2:3. The first three rows start from the other value, so an unchanged line would fail.
        // In the row for standard prints the lines keep 2 although the button shows the original
        // format.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("articleId");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("checked");
        const QString original = QStringLiteral("Original Format");
        const QString classic = QStringLiteral("Klassisches Bildformat (2:3)");
        QTest::newRow("premium prints, own format") << "standard" << int(Premium9x13) << 2 << 1 << original;
        QTest::newRow("premium prints, 2:3 default") << "classic-cropping" << int(Premium9x13) << 1 << 2 << classic;
        QTest::newRow("posters") << "standard" << int(Poster13x13) << 1 << 2 << classic;
        QTest::newRow("standard prints") << "standard" << int(Standard9x13) << 2 << 2 << original;
        QTest::newRow("posters without crop row") << "no-cropping" << int(Poster13x13) << 1 << 1 << QString();
    }
    void attachingPresetsTheCropping()
    {
        QFETCH(QString, variant);
        QFETCH(int, articleId);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, checked);
        // Replaces the page that init() built, because the crop row depends on the variant.
        rebuild(variant);
        // The lines exist before the order is attached: the test is about what attaching does to
        // lines already there.
        const QList<ETOrderItem*> lines = addLines(articleId, 3);
        QCOMPARE(lines.size(), 3);
        for (ETOrderItem* line : lines)
            line->setCropping(before);
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(lines.first()->order());
        for (ETOrderItem* line : lines)
            QCOMPARE(line->cropping(), after);
        // An empty text marks the variant without a crop row, where the button must be missing
        // altogether.
        if (checked.isEmpty()) {
            QVERIFY(!buttonWithText(page(), QStringLiteral("Original Format")));
        } else {
            QVERIFY(buttonWithText(page(), checked)->isChecked());
            QCOMPARE(prints->currentCropType(), checked == QLatin1String("Original Format") ? 1 : 2);
        }
    }

    // One radio button per offered paper, glossy first, each in the next
    // column; a single paper shows no row.
    void paperButtonsFollowTheConfiguration_data()
    {
        // The types are the numbers stored in the order: 1 glossy, 2 matt, 3 silk matt. The last
        // row expects neither label nor buttons, as there is nothing to choose.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("papers");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("three papers") << "standard" << QStringList {"Glänzend", "Matt", "Seidenmatt"}
                                      << QList<int> {1, 2, 3};
        QTest::newRow("matt and silk matt") << "matt-silk" << QStringList {"Matt", "Seidenmatt"} << QList<int> {2, 3};
        QTest::newRow("glossy only") << "one-paper" << QStringList() << QList<int>();
    }
    void paperButtonsFollowTheConfiguration()
    {
        QFETCH(QString, variant);
        QFETCH(QStringList, papers);
        QFETCH(QList<int>, types);
        rebuild(variant);
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        const QList<QLabel*> labels = page()->findChildren<QLabel*>();
        const bool hasPaperLabel = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->text() == QLatin1String("<b>Papier:</b>");
        });
        QCOMPARE(hasPaperLabel, !papers.isEmpty());
        // Goes through all three texts, not just the expected ones, so a button too many fails as
        // well.
        for (const QString& other : {QStringLiteral("Glänzend"), QStringLiteral("Matt"), QStringLiteral("Seidenmatt")})
            QCOMPARE(bool(buttonWithText(page(), other)), papers.contains(other));
        for (int i = 0; i < papers.size(); ++i) {
            QAbstractButton* button = buttonWithText(page(), papers.at(i));
            // The columns follow the offered papers without gaps: Matt sits in column 2 beside
            // Glänzend, but in column 1 when it comes first.
            QCOMPARE(fotoModePageCell(button), qMakePair(2, i + 1));
            button->click();
            // The paper's type counts, not the button's place: with matt and silk matt, the second
            // button has to store 3.
            QCOMPARE(order(1)->paperType(), types.at(i));
        }
    }

    void onlineAlbumNeedsOnlineOrders()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        auto* album = named<QWidget>("fotomodeWebAlbum");
        QVERIFY(album);
        QCOMPARE(album->toolTip(),
                 QStringLiteral("Kopiert die Bilder ins Online-Album, allerdings nur wenn online bestellt wird!"));
        auto* copy = album->findChild<QCheckBox*>();
        // The box starts unticked, so the click below is what switches the order's flag on.
        QVERIFY(!copy->isChecked());
        copy->click();
        QVERIFY(order(1)->copyToWebAlbum());
        // Unticks the box again, since order(1) is not rebuilt with the page and serves other
        // tests too.
        copy->click();

        rebuild(QStringLiteral("cd-only"));
        // With this variant the album row is not built at all, unlike for posters, where it exists
        // and is hidden. The index row beside it stays.
        QVERIFY(!named<QWidget>("fotomodeWebAlbum"));
        QVERIFY(named<QWidget>("fotomodeIndexRow"));
    }

    void indexCaptionGoesToTheOrder()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        // Set before attaching, so that the caption shown below can only have come from the order.
        order(1)->setSubjectOfFotoIndex(QStringLiteral("Urlaub"));
        prints->setOrder(order(1));
        auto* caption = named<QLineEdit>("fotomodeIndexCaption");
        QCOMPARE(caption->text(), QStringLiteral("Urlaub"));
        QCOMPARE(caption->maxLength(), 64);
        // A small format lets the user type.
        prints->addList(ETOrderableItemList {m_photos.at(0).get()});
        // Typing works because the line just added has the default format 9x13 premium. For larger
        // formats the field is disabled, see captionNeedsASmallFormat.
        QVERIFY(caption->isEnabled());
        // Typed keys go into the text already there, so "Urlaub" has to be removed first.
        caption->clear();
        QTest::keyClicks(caption, QStringLiteral("Sommer"));
        QCOMPARE(order(1)->subjectOfFotoIndex(), QStringLiteral("Sommer"));
        // Another order gets its own caption; the first one keeps the typed one.
        prints->setOrder(order(32));
        QCOMPARE(caption->text(), order(32)->subjectOfFotoIndex());
        // setText() also works on a disabled field. That matters here because order(32) has no
        // lines, and it is a line of a small format that opens the field for typing.
        caption->setText(QStringLiteral("Poster"));
        QCOMPARE(order(32)->subjectOfFotoIndex(), QStringLiteral("Poster"));
        // Guards against writing the caption to the order attached before.
        QCOMPARE(order(1)->subjectOfFotoIndex(), QStringLiteral("Sommer"));
    }

    // A change reaches the selected lines, or all lines when none is
    // selected.
    void changesReachSelectedOrAllLines_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("twoSelected");
        // Gives eight rows, four kinds of change with and without a selection.
        for (const char* change : {"amount", "format", "cropping", "optimisation"}) {
            QTest::addRow("%s, none selected", change) << QString::fromLatin1(change) << false;
            QTest::addRow("%s, two of three selected", change) << QString::fromLatin1(change) << true;
        }
    }
    void changesReachSelectedOrAllLines()
    {
        QFETCH(QString, change);
        QFETCH(bool, twoSelected);
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        prints->addList(ETOrderableItemList {m_photos.at(0).get(), m_photos.at(1).get(), m_photos.at(2).get()});
        const QList<ETOrderItem*> lines = order(1)->orderItems();
        QCOMPARE(lines.size(), 3);
        // The common starting point. The loop at the end compares all four values of a line, so a
        // change that spilled over into another value would be noticed too.
        for (ETOrderItem* line : lines) {
            QCOMPARE(line->amount(), 1);
            QCOMPARE(line->product(), article(Premium9x13));
            QCOMPARE(line->cropping(), 1);
            QVERIFY(line->isOptimizationEnabled());
        }
        ETOrderListModel* model = prints->orderListModel();
        if (twoSelected) {
            // Rows 0 and 2 leave a gap on purpose: a change that treated the selection as a range
            // would also hit row 1.
            grid()->selectionModel()->select(model->index(0), QItemSelectionModel::Select);
            grid()->selectionModel()->select(model->index(2), QItemSelectionModel::Select);
        }

        if (change == QLatin1String("amount")) {
            auto* amount = named<ETAmountLineEdit>("fotomodeAmount");
            // With the old text selected, the typed 4 replaces it. Otherwise the digit would be
            // added to the 1 already there.
            amount->selectAll();
            QTest::keyClicks(amount, QStringLiteral("4"));
            QCOMPARE(prints->currentAmount(), 4);
        } else if (change == QLatin1String("format")) {
            chooseFormat(QStringLiteral("13x13 premium"));
            QCOMPARE(prints->currentProduct(), article(Premium13x13));
        } else if (change == QLatin1String("cropping")) {
            QTest::mouseClick(buttonWithText(page(), QStringLiteral("Klassisches Bildformat (2:3)")), Qt::LeftButton);
            QCOMPARE(prints->currentCropType(), 2);
        } else {
            QTest::mouseClick(named<QCheckBox>("fotomodeOptimisation"), Qt::LeftButton);
        }

        for (int row = 0; row < lines.size(); ++row) {
            // With two lines selected, row 1 is the one left alone: for "amount" the lines are
            // expected to have 4, 1, 4, and without a selection 4, 4, 4.
            const bool changed = !twoSelected || row != 1;
            ETOrderItem* line = lines.at(row);
            QCOMPARE(line->amount(), change == QLatin1String("amount") && changed ? 4 : 1);
            QCOMPARE(line->product(),
                     article(change == QLatin1String("format") && changed ? Premium13x13 : Premium9x13));
            QCOMPARE(line->cropping(), change == QLatin1String("cropping") && changed ? 2 : 1);
            // Optimisation starts switched on and the click switches it off, so here a changed
            // line is the one that gives false.
            QCOMPARE(line->isOptimizationEnabled(), !(change == QLatin1String("optimisation") && changed));
        }
    }

    void nullOrderChangesNothing()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(32));
        // Created after the first setOrder(), whose signal is not to be counted.
        QSignalSpy announced(prints, &ETFotoModeController::productGroupChanged);
        // Collects messages from here on, so it has to stand before the call that logs one.
        ZelkTest::MessageRecorder recorder;
        prints->setOrder(nullptr);
        QVERIFY(recorder.contains(QStringLiteral("ETFotoModeController::setOrder(ETOrder* theOrder) ist NULL")));
        QCOMPARE(prints->order(), order(32));
        QCOMPARE(prints->productGroup(), 32);
        QCOMPARE(prints->orderListModel()->order(), order(32));
        QCOMPARE(announced.size(), 0);
    }

    // The totals line: the number of prints, with their price unless the
    // cart hides the prices of CD orders paid at the shop.
    void totalsLine_data()
    {
        // The source is 0 for online and 1 for CD, the pay method 0 for the shop. Just the
        // combination 1 and 0 drops the price. %1 and %3 stand for the prices of one and three
        // prints and are filled in by the test.
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << 0 << 0 << 3 << "Gesamt: -";
        QTest::newRow("one print online") << 1 << 0 << 3 << "<qt><b>Gesamt: 1 Abzug, %1</b></qt>";
        QTest::newRow("three prints online") << 3 << 0 << 3 << "<qt><b>Gesamt: 3 Abzüge, %3</b></qt>";
        QTest::newRow("CD paid at the shop") << 1 << 1 << 0 << "<qt><b>Gesamt: 1 Abzug</b></qt>";
        QTest::newRow("CD paid otherwise") << 1 << 1 << 3 << "<qt><b>Gesamt: 1 Abzug, %1</b></qt>";
    }
    void totalsLine()
    {
        QFETCH(int, pictures);
        QFETCH(int, inputSource);
        QFETCH(int, payMethod);
        QFETCH(QString, expected);
        ETOrderGroup* cart = ETOrderGroup::instance();
        // Set before the order is attached and the pictures dropped, so that the totals line is
        // worked out with them.
        cart->setInputSource(inputSource);
        cart->setPayMethod(payMethod);
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        QStringList paths;
        for (int i = 0; i < pictures; ++i)
            paths << m_pictures + QStringLiteral("/p%1.jpg").arg(i);
        // The empty row drops nothing and checks the text for an order without lines.
        if (!paths.isEmpty())
            fotoModePageDrop(grid()->viewport(), paths);
        // Separates the two steps: if the drop had made no lines, it would show here and not as a
        // puzzling text further down.
        QCOMPARE(order(1)->count(), pictures);
        ETCurrencyConfig* currency = ETCurrencyConfig::instance();
        // One print costs 49 cents, three cost 147. formatPrice() writes both, so the rows do not
        // depend on how the currency is set up.
        expected.replace(QStringLiteral("%1"), currency->formatPrice(49, true));
        expected.replace(QStringLiteral("%3"), currency->formatPrice(3 * 49, true));
        QCOMPARE(totals()->text(), expected);
        QCOMPARE(prints->totalImagesText(), expected);
    }

    // The price shown is the Euro price of the catalogue.
    void totalsShowTheEuroPrice()
    {
        fotoModePagePrints()->setOrder(order(1));
        fotoModePageDrop(grid()->viewport(), {m_pictures + QStringLiteral("/p0.jpg")});
        // Written out on purpose: totalsLine takes its expected price from formatPrice() itself
        // and would not notice if that gave a wrong amount or currency.
        QVERIFY(totals()->text().contains(QStringLiteral("0,49")));
        QVERIFY(totals()->text().contains(QStringLiteral("&euro;")));
    }

    // The index caption can be typed only while a line has a format under
    // 131 mm in width or height.
    void captionNeedsASmallFormat()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        auto* caption = named<QLineEdit>("fotomodeIndexCaption");
        // No line exists yet, so this changes just the current format, which the picture added
        // next then takes over.
        chooseFormat(QStringLiteral("13x13 premium"));
        prints->addList(ETOrderableItemList {m_photos.at(0).get()});
        QCOMPARE(order(1)->orderItems().first()->product(), article(Premium13x13));
        QVERIFY(!caption->isEnabled());
        grid()->selectionModel()->select(prints->orderListModel()->index(0), QItemSelectionModel::Select);
        chooseFormat(QStringLiteral("9x13 premium"));
        prints->addList(ETOrderableItemList {m_photos.at(1).get()});
        QVERIFY(caption->isEnabled());
        // With nothing selected the next change reaches both lines. If one line kept 9x13, the
        // caption would stay open.
        grid()->selectionModel()->clearSelection();
        chooseFormat(QStringLiteral("13x13 premium"));
        QVERIFY(!caption->isEnabled());
    }

    void activatingChoosesTheGroupsDefaultFormat()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        chooseFormat(QStringLiteral("13x13 premium"));
        QCOMPARE(prints->currentProduct(), article(Premium13x13));
        // Switched off beforehand, so that the check at the end shows that activate() switched it
        // on.
        ETActionRegistry::instance()->setEnabled(41, false);
        prints->activate();
        // The format chosen above is given up: entering the mode starts with the group's default
        // again.
        QCOMPARE(prints->currentProduct(), article(Premium9x13));
        QCOMPARE(named<QComboBox>("fotomodeFormat")->currentText(), QStringLiteral("9x13 premium"));
        // The action is looked at only if the registry has it; without it there is nothing to
        // check.
        if (QAction* assistant = ETActionRegistry::instance()->getAction(41))
            QVERIFY(assistant->isEnabled());
    }

    void handedOverPicturesBecomeLines()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(128));
        // Differs from the usual amount of 1, so the lines can have it only from this field.
        named<ETAmountLineEdit>("fotomodeAmount")->setValue(2);
        // An item that cannot become a print, placed between two photos: it is left out, and the
        // photos keep their order. Three items therefore give two lines.
        ETItemDVD slideshow;
        prints->addList(ETOrderableItemList {m_photos.at(0).get(), &slideshow, m_photos.at(1).get()});
        const QList<ETOrderItem*> lines = order(128)->orderItems();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0)->orderableItem(), m_photos.at(0).get());
        QCOMPARE(lines.at(1)->orderableItem(), m_photos.at(1).get());
        QCOMPARE(lines.at(0)->amount(), 2);
        QCOMPARE(lines.at(0)->product(), article(Standard9x13));
        QCOMPARE(prints->orderListModel()->rowCount(), 2);
    }

    // Dropped files become lines with the current format, amount and
    // cropping.
    void droppedFilesBecomeLines()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(32));
        chooseFormat(QStringLiteral("13x13 Poster"));
        named<ETAmountLineEdit>("fotomodeAmount")->setValue(3);
        // Sent to the viewport, because that is the widget of an item view that receives drags and
        // drops.
        fotoModePageDrop(grid()->viewport(), {m_pictures + QStringLiteral("/p0.jpg"), m_pictures + QStringLiteral("/p1.jpg")});
        const QList<ETOrderItem*> lines = order(32)->orderItems();
        QCOMPARE(lines.size(), 2);
        for (ETOrderItem* line : lines) {
            QCOMPARE(line->product(), article(Poster13x13));
            QCOMPARE(line->amount(), 3);
            // Not set by this test: attaching a poster order presets the classic 2:3 cropping, and
            // the dropped pictures take it over.
            QCOMPARE(line->cropping(), 2);
        }
    }

    // A format the catalogue does not have in the group (the premium
    // prints listed beside the standard prints, a stale name) could not be
    // priced: neither the current format nor the lines change.
    void unknownFormatChangesNothing()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(128));
        prints->addList(ETOrderableItemList {m_photos.at(0).get()});
        auto* format = named<QComboBox>("fotomodeFormat");
        // The box does offer this entry in the group of the standard prints, so a user can reach
        // it; the refusal comes after the choice.
        const QString premiumOnly = QStringLiteral("9x13 premium (nur Premium)");
        QVERIFY(format->findText(premiumOnly) >= 0);
        ZelkTest::MessageRecorder recorder;
        format->setFocus();
        // Goes to the entry just before and then presses Down. QComboBox emits activated() for a
        // user's choice such as a key press, not for setCurrentIndex().
        format->setCurrentIndex(format->findText(premiumOnly) - 1);
        QTest::keyClick(format, Qt::Key_Down);
        QVERIFY(recorder.contains(QStringLiteral("9x13 premium (nur Premium)")));
        QCOMPARE(prints->currentProduct(), article(Standard9x13));
        QCOMPARE(order(128)->orderItems().first()->product(), article(Standard9x13));
        // The box has to go back as well, otherwise it would name a format that the lines do not
        // have.
        QCOMPARE(format->currentText(), QStringLiteral("9x13"));
        // A name that is not in the box, handed straight to the controller: the check belongs
        // there and not just to the box.
        prints->userChangedCurrentProduct(QStringLiteral("Gibt es nicht"));
        QCOMPARE(prints->currentProduct(), article(Standard9x13));
    }

    void removingTakesTheSelectedLines()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        prints->setOrder(order(1));
        prints->addList(ETOrderableItemList {m_photos.at(0).get(), m_photos.at(1).get(), m_photos.at(2).get()});
        ETOrderListModel* model = prints->orderListModel();
        // The two selected lines are also the number named in the question's text.
        grid()->selectionModel()->select(model->index(0), QItemSelectionModel::Select);
        grid()->selectionModel()->select(model->index(1), QItemSelectionModel::Select);
        {
            // Asked first: "Nein" keeps them.
            ZelkScriptedRequester asked;
            // The requester lives in a block of its own, so it is gone before the next one takes
            // over the answers.
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            prints->removeCurrentlySelected();
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.lastRequest().text,
                     QStringLiteral("<qt>Wollen Sie die 2 markierten Bilder wirklich aus der Bestellung entfernen?</qt>"));
            QCOMPARE(order(1)->count(), 3);
        }
        {
            ZelkScriptedRequester asked;
            // The selection has survived the "Nein", so the second call asks about the same two
            // lines.
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            prints->removeCurrentlySelected();
            QCOMPARE(asked.count(), 1);
        }
        QCOMPARE(order(1)->count(), 1);
        QCOMPARE(order(1)->orderItems().first()->orderableItem(), m_photos.at(2).get());
        // The line left is marked: the bar shows it.
        QCOMPARE(grid()->selectionModel()->selectedIndexes(), QModelIndexList{model->index(0)});
        // The totals follow the removal at once: one print at 49 cents is left of three.
        QCOMPARE(totals()->text(), QStringLiteral("<qt><b>Gesamt: 1 Abzug, %1</b></qt>")
                                       .arg(ETCurrencyConfig::instance()->formatPrice(49, true)));
    }

    // Without the page the cropping is not kept: nothing would show it.
    void croppingIsKeptOnlyWithAGrid()
    {
        ETFotoModeController* prints = fotoModePagePrints();
        QCOMPARE(prints->currentCropType(), 1);
        m_page.reset();
        // The model disappears with the page, while the controller lives on. Code that uses
        // orderListModel() has to reckon with null when there is no page.
        QVERIFY(!prints->orderListModel());
        prints->userChangedCropping(2);
        // Still the value from before the call: the 2 was not taken over.
        QCOMPARE(prints->currentCropType(), 1);
        // The page's widgets have left the roles.
        QVERIFY(!prints->findWidget(ETFotoModeController::AmountRole));
        // Attaching an order, in contrast, works without a page, and the controller keeps it.
        prints->setOrder(order(1));
        QCOMPARE(prints->order(), order(1));
    }
};

// As the class is defined in this source file, its moc output is included after it and the macro.
ZELK_TEST_MAIN(TestFotoModePage)
#include "tst_fotomodepage.moc"
