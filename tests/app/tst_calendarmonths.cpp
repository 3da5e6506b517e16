// Calendars made by hand, as a user makes them from the start page's
// calendar tiles ("Kalender & Geschenke") without the assistant: every month
// carries its month grid from the start, in the editor and in the order,
// whether or not it holds a photo. Each calendar of the start page gets a
// photo on one month only and is ordered online through the cart and the
// order wizard against the local lab; the lab receives a page PDF showing
// the grid of every month and a project copy with a calendar area on every
// month. A change of "Start Monat" in "Produkteigenschaften" shows on the
// canvas at once. Every calendar begins with the start month that
// "Produkteigenschaften" names: the storyboard names each month after it, and
// every page of a month (a desk calendar has two) shows that month's grid,
// titled with the month and year in the editor and at the lab. Screenshots are
// kept when ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETCalendariumConfig.h"
#include "ETEnumRegistryTypes.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemCalendarium.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunPageListModel.h"
#include "ETOrderGroup.h"
#include "ETProductType.h"
#include "ETStartScreen.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QPaintEvent>
#include <QRegion>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>

namespace {

// A month of the open calendar as the storyboard shows it: its caption,
// the indexes of its pages and their numbers in the project file.
struct CalendarMonthsSpread
{
    QString caption;
    QList<int> pageIndexes;
    QList<int> pageNumbers;
    int row = -1;
    QDate shows;
};

// The months of the open calendar: its spreads of normal pages.
QList<CalendarMonthsSpread> calendarMonthsSpreads()
{
    QList<CalendarMonthsSpread> months;
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    ETPhotoFunDoublePageListModel* spreads = editor->doublePageListModel();
    for (int row = 0; row < spreads->rowCount(); ++row) {
        const ETPhotoFunPageList pages = spreads->doublePage(row).pages();
        if (pages.isEmpty() || !pages.first()->isNormalPage())
            continue;
        CalendarMonthsSpread month;
        month.caption = spreads->index(row, 0).data().toString();
        month.row = row;
        month.shows = pages.first()->calendarMonth();
        for (ETPhotoFunPage* page : pages) {
            month.pageIndexes << page->index();
            month.pageNumbers << page->numberInBook();
        }
        months << month;
    }
    return months;
}

// What is wrong with the months of the open calendar against its start: the
// k-th month must be captioned with the name of the start month plus k, and
// every page of it, and every calendar area on them, must show that month.
// Empty when all is right.
QStringList calendarMonthsMisdated(const QList<CalendarMonthsSpread>& months)
{
    QStringList wrong;
    const QDate start = ETPhotoFunController::instance()->photoFunModel()->startDate();
    ETPhotoFunDoublePageListModel* spreads = ETPhotoFunController::instance()->doublePageListModel();
    for (qsizetype k = 0; k < months.size(); ++k) {
        const QDate expected = QDate(start.year(), start.month(), 1).addMonths(int(k));
        const QString name = ETCalendariumConfig::instance()->monthName(expected.month());
        const QString label = QStringLiteral("%1 (%2/%3)").arg(k + 1).arg(expected.month()).arg(expected.year());
        if (months.at(k).caption != name)
            wrong << label + QStringLiteral(" captioned ") + months.at(k).caption;
        for (ETPhotoFunPage* page : spreads->doublePage(months.at(k).row).pages()) {
            if (page->calendarMonth() != expected)
                wrong << label + QStringLiteral(" page %1 dated ").arg(page->index())
                             + page->calendarMonth().toString(QStringLiteral("MM/yyyy"));
            for (ETPhotoFunArea* area : page->areas().filterByType(CALENDARIUMAREA)) {
                const QDate shown = static_cast<ETPhotoFunCalendarium*>(area)->pageMonth();
                if (shown != expected)
                    wrong << label + QStringLiteral(" grid on page %1 shows ").arg(page->index())
                                 + shown.toString(QStringLiteral("MM/yyyy"));
            }
        }
    }
    return wrong;
}

// Types a value into a spin box of the product properties, as a user does.
void calendarMonthsType(QSpinBox* box, int value)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Return);
}

// The visible calendar tiles of the start page's side "Kalender & Geschenke":
// each tile's description by its product code, with the tab that shows it. A
// product open in the editor is left first, neither saved nor put into the
// cart.
QList<QPair<int, QString>> calendarMonthsTiles()
{
    QList<QPair<int, QString>> tiles;
    ZelkScriptedRequester scripted;
    if (ETApplicationController::instance()->currentModeID() == ProgramModeEditor)
        AppTest::scriptLeavingEditor(scripted);
    for (int tab = 0; AppTest::showStartTab(1, tab); ++tab) {
        auto* screen = ETRoot::mainWindow()->findChild<ETStartScreen*>();
        for (ETPushButton* button : screen->startButtons()) {
            ETStartScreenAction* action = screen->actionOf(button);
            const QString tile = action ? action->description() : QString();
            if (button->isVisible() && ETProductType(tile.section(QLatin1Char(':'), 0, 0)).productKind() == 2)
                tiles << qMakePair(tab, tile);
        }
    }
    return tiles;
}

// The text of a PDF file as pdftotext reads it; empty without the tool.
QString calendarMonthsPdfText(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The days a month grid lists: the numbers 1 to the month's last day.
QList<int> calendarMonthsDaysOf(const QDate& month)
{
    QList<int> days;
    for (int day = 1; day <= month.daysInMonth(); ++day)
        days << day;
    return days;
}

// The days a printed grid lists: the numbers of its text in order, without
// the weeks ("KW 12") and the years of its titles.
QList<int> calendarMonthsPrintedDays(QString text)
{
    static const QRegularExpression week(QStringLiteral("KW\\s*\\d+"));
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    text.remove(week);
    QList<int> days;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const int value = it.next().captured().toInt();
        if (value < 1000)
            days << value;
    }
    return days;
}

// The parts of a widget painted while the watch lives.
class CalendarMonthsPaintWatch : public QObject
{
public:
    explicit CalendarMonthsPaintWatch(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~CalendarMonthsPaintWatch() override { m_widget->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion region;

private:
    QWidget* m_widget;
};

// A new calendar from its tile on a tab of the start page's side "Kalender
// & Geschenke"; a product open in the editor is left first, neither saved
// nor put into the cart. True when the editor shows the new calendar.
bool calendarMonthsNew(int tab, const QString& tile)
{
    {
        ZelkScriptedRequester scripted;
        if (ETApplicationController::instance()->currentModeID() == ProgramModeEditor)
            AppTest::scriptLeavingEditor(scripted);
        if (!AppTest::showStartTab(1, tab) || !scripted.errors().isEmpty())
            return false;
    }
    return AppTest::clickShownTile(tile)
        && qobject_cast<ETPhotoFunModelCalendar*>(ETPhotoFunController::instance()->photoFunModel());
}

} // namespace

class TestCalendarMonths : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_received;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors, m_received);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void startMonthShowsOnTheCanvasAtOnce()
    {
        QVERIFY(calendarMonthsNew(0, QStringLiteral("YRQ8: normal")));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        const QList<CalendarMonthsSpread> months = calendarMonthsSpreads();
        QVERIFY(!months.isEmpty());
        editor->gotoDoublePage(months.first().row);
        QCoreApplication::processEvents();
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        auto* startMonth = ETRoot::mainWindow()->findChild<QSpinBox*>(QStringLiteral("startmonth"));
        QVERIFY(view && startMonth && startMonth->isVisible());
        QCOMPARE(startMonth->value(), 1);
        ETGraphicsItemCalendarium* grid = nullptr;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* calendar = dynamic_cast<ETGraphicsItemCalendarium*>(item); calendar && calendar->isVisible())
                grid = calendar;
        }
        QVERIFY(grid);
        const QRect gridOnScreen =
            view->mapFromScene(grid->sceneBoundingRect()).boundingRect() & view->viewport()->rect();
        QVERIFY(!gridOnScreen.isEmpty());
        QTest::qWait(50);

        // "Start Monat" 3, typed: the canvas paints the grid again at once.
        CalendarMonthsPaintWatch painted(view->viewport());
        QTest::mouseClick(startMonth, Qt::LeftButton);
        QTest::keyClick(startMonth, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(startMonth, QStringLiteral("3"));
        QTest::keyClick(startMonth, Qt::Key_Return);
        QCOMPARE(editor->photoFunModel()->startDate().month(), 3);
        QCOMPARE(calendarMonthsSpreads().first().caption, QStringLiteral("März"));
        const QStringList misdated = calendarMonthsMisdated(calendarMonthsSpreads());
        QVERIFY2(misdated.isEmpty(), qPrintable(misdated.join(QLatin1Char('\n'))));
        // Painted by the next paint without anything else done (without the
        // refresh it waited for another page to be clicked); waited for, so
        // that a loaded machine's slow paint is no failure.
        QTRY_VERIFY_WITH_TIMEOUT(painted.region.contains(gridOnScreen), 5000);
        const QRect paintedOfGrid = (painted.region & gridOnScreen).boundingRect();
        QVERIFY2(painted.region.contains(gridOnScreen),
                 qPrintable(QStringLiteral("%1 of the grid's %2 rows painted")
                                .arg(paintedOfGrid.height())
                                .arg(gridOnScreen.height())));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("calendarmonths-startmonth"));
    }

    void monthsFollowTheStartMonth_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        const QList<QPair<int, QString>> tiles = calendarMonthsTiles();
        const QList<std::tuple<QString, int, int>> starts = {
            {QStringLiteral("YRQ9"), 2027, 1},  {QStringLiteral("YRQ9"), 2027, 2}, {QStringLiteral("YRQ9"), 2027, 7},
            {QStringLiteral("YRQ9"), 2026, 11}, {QStringLiteral("YRQ8"), 2027, 3}, {QStringLiteral("YRQ8"), 2028, 12},
        };
        for (const auto& [code, year, month] : starts) {
            for (const auto& [tab, tile] : tiles) {
                if (tile.section(QLatin1Char(':'), 0, 0) == code)
                    QTest::addRow("%s %d-%02d", qPrintable(code), year, month) << tab << tile << year << month;
            }
        }
    }
    void monthsFollowTheStartMonth()
    {
        QFETCH(int, tab);
        QFETCH(QString, tile);
        QFETCH(int, year);
        QFETCH(int, month);
        QVERIFY(calendarMonthsNew(tab, tile));
        auto* startYear = ETRoot::mainWindow()->findChild<QSpinBox*>(QStringLiteral("startyear"));
        auto* startMonth = ETRoot::mainWindow()->findChild<QSpinBox*>(QStringLiteral("startmonth"));
        QVERIFY(startYear && startYear->isVisible() && startMonth && startMonth->isVisible());
        calendarMonthsType(startYear, year);
        calendarMonthsType(startMonth, month);
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        QCOMPARE(editor->photoFunModel()->startDate(), QDate(year, month, 1));

        const QList<CalendarMonthsSpread> months = calendarMonthsSpreads();
        QCOMPARE(months.size(), 12);
        const QStringList misdated = calendarMonthsMisdated(months);
        QVERIFY2(misdated.isEmpty(), qPrintable(misdated.join(QLatin1Char('\n'))));
        editor->gotoDoublePage(months.first().row);
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("calendarmonths-%1").arg(QTest::currentDataTag()));
    }

    void monthsWithoutGridAreNamedBeforeTheCart()
    {
        QVERIFY(calendarMonthsNew(0, QStringLiteral("YRQ8: normal")));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        const QList<CalendarMonthsSpread> months = calendarMonthsSpreads();
        QCOMPARE(months.size(), 12);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        editor->gotoDoublePage(months.first().row);
        QCoreApplication::processEvents();
        QVERIFY(OrderEndToEnd::dropPictures(view, editor->currentDoublePage().pages().first(), m_pictures.mid(0, 1)));
        // The grids of February and May clicked and deleted.
        for (int month : {1, 4}) {
            editor->gotoDoublePage(months.at(month).row);
            QCoreApplication::processEvents();
            QGraphicsItem* grid = nullptr;
            for (QGraphicsItem* item : view->scene()->items()) {
                if (dynamic_cast<ETGraphicsItemCalendarium*>(item) && item->isVisible())
                    grid = item;
            }
            QVERIFY(grid);
            const QPoint at = view->mapFromScene(grid->sceneBoundingRect().center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")));
            QVERIFY(editor->currentDoublePage().pages().first()->areas().filterByType(CALENDARIUMAREA).isEmpty());
        }

        // Into the cart: the months are named; "Nein" keeps the editor on
        // the first of them.
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            OrderEndToEnd::showCartPage();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            OrderEndToEnd::shotOfMessage(scripted.lastRequest(), QStringLiteral("calendarmonths-question"));
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Monate ohne Kalendarium"));
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Februar, Mai")),
                     qPrintable(scripted.lastRequest().text));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(editor->currentDoublePage().pages().first()->index(), months.at(1).pageIndexes.first());
        // "Ja": the calendar goes into the cart as it is.
        const int lines = ETOrderGroup::instance()->count();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            scripted.setOnDialog([](QDialog* dialog) {
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            OrderEndToEnd::showCartPage();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QCOMPARE(ETOrderGroup::instance()->count(), lines + 1);
        ETOrderGroup::instance()->removeAll();
    }

    void everyMonthReachesTheLabWithItsGrid_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tile");
        for (const auto& [tab, tile] : calendarMonthsTiles())
            QTest::newRow(qPrintable(tile.section(QLatin1Char(':'), 0, 0))) << tab << tile;
    }
    void everyMonthReachesTheLabWithItsGrid()
    {
        QFETCH(int, tab);
        QFETCH(QString, tile);
        QVERIFY(calendarMonthsNew(tab, tile));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        const QList<CalendarMonthsSpread> months = calendarMonthsSpreads();
        QCOMPARE(months.size(), 12);
        const QStringList misdated = calendarMonthsMisdated(months);
        QVERIFY2(misdated.isEmpty(), qPrintable(misdated.join(QLatin1Char('\n'))));
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);

        // The canvas shows a grid on every month.
        QStringList withoutGrid;
        for (const CalendarMonthsSpread& month : months) {
            editor->gotoDoublePage(month.row);
            QCoreApplication::processEvents();
            bool shown = false;
            for (QGraphicsItem* item : view->scene()->items())
                shown = shown || (dynamic_cast<ETGraphicsItemCalendarium*>(item) && item->isVisible());
            if (!shown)
                withoutGrid << month.caption;
        }
        QVERIFY2(withoutGrid.isEmpty(), qPrintable(withoutGrid.join(QLatin1Char(' '))));

        // One photo, on the third month.
        const CalendarMonthsSpread photoMonth = months.at(2);
        editor->gotoDoublePage(photoMonth.row);
        QCoreApplication::processEvents();
        ETPhotoFunPage* target = editor->currentDoublePage().pages().first();
        QVERIFY(OrderEndToEnd::dropPictures(view, target, m_pictures.mid(0, 1)));
        QCOMPARE(OrderEndToEnd::picturesInBook().size(), 1);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("calendarmonths-%1-photo").arg(QTest::currentDataTag()));
        editor->gotoDoublePage(months.at(5).row);
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("calendarmonths-%1-empty").arg(QTest::currentDataTag()));

        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();
        const QString failed = OrderEndToEnd::orderToTheEnd(180000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // What the lab received for the order.
        QDomDocument declaration;
        for (const ZelkHttpServer::Request& request : m_labs.lab(0).requests()) {
            if (request.root == "orderdeclaration_request")
                QVERIFY(declaration.setContent(request.body));
        }
        QVERIFY(!declaration.isNull());
        QStringList folders = QDir(m_received).entryList({QStringLiteral("order-*")}, QDir::Dirs);
        std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
            return a.mid(6).toInt() < b.mid(6).toInt();
        });
        QVERIFY(!folders.isEmpty());
        const QString folder = m_received + QLatin1Char('/') + folders.last();
        QMap<int, QStringList> pdfsOfPage;
        QString projectCopy;
        const QDomNodeList parts = declaration.elementsByTagName(QStringLiteral("part"));
        for (int i = 0; i < parts.size(); ++i) {
            const QDomElement part = parts.at(i).toElement();
            const QString name = QFileInfo(part.attribute(QStringLiteral("filename"))).fileName();
            if (part.attribute(QStringLiteral("type")) == QLatin1String("pdf"))
                pdfsOfPage[part.attribute(QStringLiteral("position_page")).toInt()] << name;
        }
        QStringList declared;
        OrderEndToEnd::declaredFiles(declaration.documentElement(), &declared);
        for (const QString& name : std::as_const(declared)) {
            if (name.endsWith(QLatin1String(".qpt")))
                projectCopy = folder + QLatin1Char('/') + name;
        }
        // Every month has a page PDF showing its own days, and a
        // calendar area in the project copy.
        QDomDocument project;
        QVERIFY(project.setContent(ZelkTest::readFile(projectCopy)));
        QSet<int> pagesWithGrid;
        const QDomNodeList pageElements = project.elementsByTagName(QStringLiteral("page"));
        for (int i = 0; i < pageElements.size(); ++i) {
            const QDomElement page = pageElements.at(i).toElement();
            if (!page.elementsByTagName(QStringLiteral("calendararea")).isEmpty())
                pagesWithGrid << page.attribute(QStringLiteral("pagenr")).toInt();
        }
        QStringList notInCopy;
        QStringList notPrinted;
        for (const CalendarMonthsSpread& month : months) {
            if (!std::any_of(month.pageNumbers.cbegin(), month.pageNumbers.cend(),
                             [&](int number) { return pagesWithGrid.contains(number); }))
                notInCopy << month.caption;
            // Its days and its title (month and year) on one of its pages.
            const QString title = QStringLiteral("%1 %2").arg(month.caption).arg(month.shows.year());
            bool printed = false;
            for (int index : month.pageIndexes) {
                for (const QString& pdf : pdfsOfPage.value(index)) {
                    const QString text = calendarMonthsPdfText(folder + QLatin1Char('/') + pdf);
                    printed = printed
                        || (calendarMonthsPrintedDays(text) == calendarMonthsDaysOf(month.shows)
                            && text.simplified().contains(title));
                }
            }
            if (!printed)
                notPrinted << month.caption;
        }
        QVERIFY2(notInCopy.isEmpty(), qPrintable(notInCopy.join(QLatin1Char(' '))));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(notPrinted.isEmpty(), qPrintable(notPrinted.join(QLatin1Char(' '))));
    }
};

ZELK_TEST_MAIN(TestCalendarMonths)
#include "tst_calendarmonths.moc"
