/*
 * Tests the headline bar: where its items land in the grid, which logos and gradient it shows, and
 * what its help, price list and update actions set off. A test that needs a certain bar writes an
 * appearance.xml through useHeadline, which also loads it, and then calls createHeadline; the
 * order matters because the bar is built from the loaded settings. The headline controller is a
 * shared instance, so its accessors are asked while the test still holds the bar. Browser, dialogs
 * and updates are replaced by callbacks that record the call or give a fixed answer.
 */
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "DemoResources.h"

#include "ETActionContext.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETHeadLineWidget.h"
#include "ETHeadlineController.h"
#include "ETOrderDisplayController.h"
#include "ETPlatformIndependent.h"
#include "ETPriceListDialog.h"
#include "ETPushButton.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSpacerItem>

namespace {

// The program's context as far as the price list asks: the current mode and
// the edited product.
class PriceListContext : public ETActionContext
{
public:
    // The three overrides below return these fields, so a test sets a situation by assigning
    // numbers. The object must stay alive for as long as it is installed.
    int mode = 0;
    int kind = 0;
    int printsGroup = 0;
    int currentProgramMode() const override { return mode; }
    int editorProductKind() const override { return kind; }
    int printsProductGroup() const override { return printsGroup; }
};

} // namespace

// The headline bar built from the appearance's headline items.
class TestHeadline : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Addresses handed to the URL opener instead of a browser. The list outlives a single test, so
    // tests that count entries clear it first.
    QList<QUrl> m_opened;

    ETHeadlineController* headline() { return ETHeadlineController::instance(); }

    // An appearance with these headline items (each "name" or
    // "name:alignment"), spacing and tile width.
    void useHeadline(const QStringList& items, int spacing = 5, int tileWidth = 1)
    {
        // Item texts go into the XML unescaped, so they must not contain markup characters. For
        // example "home" becomes <item>home</item>, and "home:right" becomes <item
        // alignment="right">home</item>.
        QByteArray xml = "<appearance><head menu=\"mac\" headline=\"linux\"/><headline margin=\"0\" spacing=\""
                         + QByteArray::number(spacing) + "\" tilewidth=\"" + QByteArray::number(tileWidth) + "\">";
        for (const QString& item : items) {
            const QStringList parts = item.split(QLatin1Char(':'));
            xml += "<item";
            if (parts.size() > 1)
                xml += " alignment=\"" + parts.at(1).toUtf8() + "\"";
            xml += ">" + parts.at(0).toUtf8() + "</item>";
        }
        xml += "</headline></appearance>";
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"), xml));
        // The configuration is a shared instance, so the new file takes effect only after it is
        // loaded again, and that must happen before the next createHeadline().
        ETAppearanceConfig::instance()->load();
    }

    // The grid of the bar's items.
    QGridLayout* grid() { return qobject_cast<QGridLayout*>(headline()->itemsWidget()->layout()); }

    // The widget has to be a direct item of the grid, since the column is looked up through its
    // index there.
    int columnOf(QWidget* widget)
    {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid()->getItemPosition(grid()->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        return column;
    }

private slots:
    void initTestCase()
    {
        // The tests overwrite appearance.xml and the gradient picture, so they work on a copy of
        // the demo resources.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        // Returning true reports the page as opened, so the help tests run without starting a
        // browser.
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    void stretchPutsTheLogosAtBothEnds()
    {
        // Spacing 0 matters here: with a spacing the last item is followed by a spacer too, and
        // the right logo would not touch the edge.
        useHeadline({QStringLiteral("programlogo"), QStringLiteral("stretch"), QStringLiteral("keyaccountlogo")}, 0);
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        bar->resize(1000, bar->height());
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        QLabel* program = headline()->programLogoLabel();
        QVERIFY(program);
        QLabel* keyAccount = nullptr;
        // The key account logo is found by elimination: it is the label that is not the program
        // logo.
        for (QLabel* label : headline()->itemsWidget()->findChildren<QLabel*>()) {
            if (label != program)
                keyAccount = label;
        }
        QVERIFY(keyAccount);
        QVERIFY(!keyAccount->pixmap().isNull());
        QCOMPARE(program->geometry().left(), 0);
        // QRect::right() is left + width - 1, so a label flush with the edge ends at the width
        // minus 1.
        QCOMPARE(keyAccount->geometry().right(), headline()->itemsWidget()->width() - 1);
        // The bar takes its height from the gradient picture and not from its items.
        QCOMPARE(bar->height(), QImage(m_resources + QStringLiteral("/icons/head/topbar_gradient.png")).height());
    }

    // Two columns per widget, with or without the 5-pixel spacer.
    void spacing_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::newRow("no spacing") << 0;
        QTest::newRow("spacing 12") << 12;
    }
    void spacing()
    {
        QFETCH(int, spacing);
        useHeadline({QStringLiteral("home"), QStringLiteral("open"), QStringLiteral("cart")}, spacing);
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        // Item n sits in column 2n, which gives 0, 2 and 4. The odd columns are kept for spacers
        // even when the spacing is 0, so the positions are the same in both rows.
        QCOMPARE(columnOf(headline()->homeButton()), 0);
        QCOMPARE(columnOf(headline()->openButton()), 2);
        QCOMPARE(columnOf(headline()->cartButton()), 4);
        int spacers = 0;
        for (int i = 0; i < grid()->count(); ++i) {
            if (QSpacerItem* spacer = grid()->itemAt(i)->spacerItem()) {
                ++spacers;
                // The configured 12 does not become the width: a value above 0 only decides that
                // spacers are there.
                QCOMPARE(spacer->sizeHint(), QSize(5, 0));
            }
        }
        // Three items give three spacers, so the last item has one behind it as well.
        QCOMPARE(spacers, spacing > 0 ? 3 : 0);
    }

    void programLogoFollowsTheProductKind()
    {
        useHeadline({QStringLiteral("home"), QStringLiteral("programlogo")});
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        QLabel* label = headline()->programLogoLabel();
        QVERIFY(label);
        // Copies of a pixmap share their cache key, so equal keys mean the label shows that very
        // logo and not just a similar picture.
        QCOMPARE(label->pixmap().cacheKey(), headline()->programLogo(0).cacheKey());
        QVERIFY(!headline()->programLogo(0).isNull());
        headline()->setProgramLogo(1);
        QCOMPARE(label->pixmap().cacheKey(), headline()->programLogo(1).cacheKey());
        // No logo belongs to 7, so the label keeps the one set before, number 1.
        headline()->setProgramLogo(7);
        QCOMPARE(label->pixmap().cacheKey(), headline()->programLogo(1).cacheKey());
        // Puts the first logo back, because the controller is shared with the tests that follow.
        headline()->setProgramLogo(0);
    }

    void withoutProgramLogoNothingChanges()
    {
        useHeadline({QStringLiteral("home"), QStringLiteral("keyaccountlogo")});
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        QVERIFY(!headline()->programLogoLabel());
        const QList<QLabel*> labels = headline()->itemsWidget()->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        const qint64 before = labels.first()->pixmap().cacheKey();
        // With no program logo in the bar the call has no label to change, and it must not fall
        // back to the key account logo, the one label there is.
        headline()->setProgramLogo(2);
        QCOMPARE(labels.first()->pixmap().cacheKey(), before);
    }

    // The right end of the gradient picture repeats to the screen's edge; a
    // tile at least as wide as the picture repeats it whole.
    void tileStripRepeatsThePicture_data()
    {
        QTest::addColumn<int>("tileWidth");
        QTest::addColumn<int>("sourceColumn"); // where column width + 5 comes from
        // The picture is 40 columns wide and the test looks at column 45, five past its end. A
        // one-pixel tile repeats the last column, 39.
        QTest::newRow("one-pixel tile") << 1 << 39;
        // A tile of 1000 is wider than the picture, so the whole picture starts again at column
        // 40, and column 45 shows column 45 - 40 = 5.
        QTest::newRow("tile wider than the picture") << 1000 << 5;
        // The last 8 columns are 32 to 39 and repeat from column 40 on, so column 45 shows column
        // 32 + 5 = 37.
        QTest::newRow("tile of 8") << 8 << 37;
    }
    void tileStripRepeatsThePicture()
    {
        QFETCH(int, tileWidth);
        QFETCH(int, sourceColumn);
        const QString path = m_resources + QStringLiteral("/icons/head/topbar_gradient.png");
        const QByteArray original = ZelkTest::readFile(path);
        QImage picture(40, 30, QImage::Format_ARGB32);
        // Each column gets its own colour, so a pixel in the strip gives away the column it came
        // from. The largest value is 39 * 6 = 234, which stays within 255.
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixelColor(x, y, QColor(x * 6, 255 - x * 6, 100));
        }
        QVERIFY(picture.save(path));
        useHeadline({QStringLiteral("home")}, 0, tileWidth);
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        // The bar has read the picture by now, so the original goes back at once, before a failing
        // check can leave the function.
        QVERIFY(ZelkTest::writeFile(path, original));
        const QImage strip = headline()->itemsWidget()->palette().brush(QPalette::Window).texture().toImage();
        QCOMPARE(strip.width(), QGuiApplication::primaryScreen()->geometry().width());
        QCOMPARE(strip.height(), 100);
        QCOMPARE(strip.pixelColor(5, 10), picture.pixelColor(5, 10));
        QCOMPARE(strip.pixelColor(45, 10), picture.pixelColor(sourceColumn, 10));
        // The strip is 100 pixels high but the picture only 30, so row 50 lies below it and stays
        // transparent. The bar's own height still follows the picture.
        QCOMPARE(strip.pixelColor(45, 50).alpha(), 0);
        QCOMPARE(headline()->barHeight(), 30);
    }

    void helpKeyOnlyWithTheHelpButton_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("helpKey");
        QTest::newRow("with help") << QStringList({"home", "help"}) << true;
        QTest::newRow("without help") << QStringList({"home", "update"}) << false;
    }
    void helpKeyOnlyWithTheHelpButton()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, helpKey);
        useHeadline(items);
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        // The buttons are searched by their shortcut, so the test also notices if another button
        // took over F1.
        QList<ETPushButton*> withF1;
        for (ETPushButton* button : bar->findChildren<ETPushButton*>()) {
            if (button->shortcut() == QKeySequence(Qt::Key_F1))
                withF1.append(button);
        }
        QCOMPARE(withF1.size(), helpKey ? 1 : 0);
        // Both data rows share the list, so entries of an earlier run have to go before counting.
        m_opened.clear();
        if (helpKey)
            withF1.first()->click();
        QCOMPARE(m_opened.size(), helpKey ? 1 : 0);
        if (helpKey) {
            // The help page of the resource folder, opened in the browser.
            const QString page = m_resources + QStringLiteral("/help/hilfe_und_tour/index.html");
            QCOMPARE(m_opened.first(), QUrl::fromLocalFile(page));
            QVERIFY(QFileInfo::exists(page));
        }
    }

    void helpWritesItsDebugLine()
    {
        ZelkTest::MessageRecorder recorder;
        m_opened.clear();
        // Called without building a bar first, so showing the help does not depend on a help
        // button.
        headline()->showHelp();
        QVERIFY(recorder.contains(QStringLiteral("ETHeadlineController::showHelp() starting browser with file=")
                                  + m_resources + QStringLiteral("/help/hilfe_und_tour/index.html")));
        QCOMPARE(m_opened.size(), 1);
    }

    void priceListGroupFollowsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("group");
        // Kind 1 gives group 0 here but 8 in the next row, so the mode decides before the kind is
        // looked at.
        QTest::newRow("start page") << 0 << 1 << 0;
        QTest::newRow("photo book") << 2 << 1 << 8;
        QTest::newRow("calendar") << 2 << 2 << 4;
        QTest::newRow("gift") << 2 << 4 << 2;
        QTest::newRow("second gift kind") << 2 << 8 << 2;
        QTest::newRow("decoration") << 2 << 16 << 256;
        QTest::newRow("other product") << 2 << 32 << 0;
        // In this mode the group is the one the context returns for prints, 128, and not one
        // derived from the kind.
        QTest::newRow("prints mode") << 4 << 0 << 128;
    }
    void priceListGroupFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, group);
        PriceListContext context;
        context.mode = mode;
        context.kind = kind;
        context.printsGroup = 128;
        ETActionContext::install(&context);
        // No row expects -1, so the comparison fails if the dialog runner is never called.
        int shownGroup = -1;
        // The runner stands in for showing the dialog, and the group is read here while the dialog
        // exists.
        ETHeadlineController::setDialogRunner([&shownGroup](QDialog* dialog) {
            shownGroup = qobject_cast<ETPriceListDialog*>(dialog)->requestedGroup();
            return int(QDialog::Rejected);
        });
        headline()->showPriceList();
        // The context and the captured variable both live on this stack, so they are taken out
        // before the function ends. This comes before the comparison, because a failing QCOMPARE
        // returns at once.
        ETActionContext::install(nullptr);
        ETHeadlineController::setDialogRunner({});
        QCOMPARE(shownGroup, group);
    }

    // Accepting rebuilds the cart page, whatever page is current.
    void acceptedPriceListRebuildsTheCart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("accepted") << int(QDialog::Accepted) << 1;
        QTest::newRow("rejected") << int(QDialog::Rejected) << 0;
    }
    void acceptedPriceListRebuildsTheCart()
    {
        QFETCH(int, answer);
        QFETCH(int, rebuilds);
        QSignalSpy rebuilt(ETOrderDisplayController::instance(), &ETOrderDisplayController::contentUpdated);
        ETHeadlineController::setDialogRunner([answer](QDialog* dialog) {
            // The wanted answer is given only to a modal dialog; -1 is neither Accepted (1) nor
            // Rejected (0).
            return dialog->isModal() ? answer : -1;
        });
        headline()->showPriceList();
        ETHeadlineController::setDialogRunner({});
        QCOMPARE(rebuilt.count(), rebuilds);
    }

    // The day of the last update is stored only when both updates succeeded.
    void updateStoresTheDayOnlyOnSuccess_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("fails") << false;
        QTest::newRow("succeeds") << true;
    }
    void updateStoresTheDayOnlyOnSuccess()
    {
        QFETCH(bool, succeeds);
        ETConfigGeneral* general = ETConfigGeneral::instance();
        // A fixed day in the past differs from today, so a stored date and an untouched one can be
        // told apart.
        general->setDateOfLastUpdate(QDate(2020, 1, 1));
        int runs = 0;
        ETHeadlineController::setUpdateRunner([&runs, succeeds] {
            ++runs;
            return succeeds;
        });
        headline()->updateEverything();
        ETHeadlineController::setUpdateRunner({});
        // The runner is asked once, and its single answer decides whether the day is stored.
        QCOMPARE(runs, 1);
        QCOMPARE(general->dateOfLastUpdate(), succeeds ? QDate::currentDate() : QDate(2020, 1, 1));
    }

    void barWithTheFixtureAppearanceForALook()
    {
        const QString shots = ZelkTest::screenshotFolder();
        if (shots.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        // QFile::copy does not overwrite an existing file, so the appearance of an earlier test
        // has to be removed first.
        QFile::remove(m_resources + QStringLiteral("/appearance.xml"));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("app/factory/appearance_headline.xml")),
                            m_resources + QStringLiteral("/appearance.xml")));
        ETAppearanceConfig::instance()->load();
        std::unique_ptr<ETHeadLineWidget> bar(headline()->createHeadline());
        bar->resize(1200, bar->height());
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        QTest::qWait(200);
        // The picture is meant for a person to look at; the test checks only that it could be
        // saved.
        QVERIFY(bar->grab().save(shots + QStringLiteral("/ETHeadLineWidget.png")));
    }
};

ZELK_TEST_MAIN(TestHeadline)
#include "tst_headline.moc"
