// The DVD slideshow mode as a user meets it: a start-screen button enters
// it, pictures dropped on its list fill the gauge, "Zur Bestellung" asks
// whether the DVD goes into the cart and "Ja" puts it there. A marked
// picture goes with the Delete key after a question; the gauge tells the
// playing time in correct words. Pictures dropped go where they are
// dropped: below or beside the last one to the end, between two in there.
// A picture dragged to another place of the list moves there and stays on
// the DVD. "Nein, DVD nicht bestellen" keeps the DVD as arranged for the
// next visit.
// With ZELK_SCREENSHOTS set, the page is saved there.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETDVDModeController.h"
#include "ETFotoBookGauge.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemDVD.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETProgramMode.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

class TestDvdModeWindow : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

    template <class Widget>
    Widget* named(const char* name) const
    {
        return m_window->findChild<Widget*>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        // An edition whose start screen offers the picture DVD.
        QVERIFY(AppTest::addStartScreenProduct(resources, "<product action=\"new\" id=\"dvd\" xpos=\"430\" ypos=\"200\" "
                                                          "image=\"show1.png\">Bilder-DVD@Ihre Bilder als Diashow.</product>"));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void dropPicturesAndPutTheDvdIntoTheCart()
    {
        ZelkScriptedRequester scripted;
        ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
        if (home->modeButton())
            QTest::mouseClick(home->modeButton(), Qt::LeftButton);
        else
            ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        auto* page = named<QWidget>("dvdmode");
        QVERIFY(page && page->isVisible());

        auto* list = named<ETImageListView>("dvdmodeImages");
        QVERIFY(list && list->isVisible());
        QVERIFY(QFile::copy(m_pictures + QStringLiteral("/urlaub0.jpg"), m_pictures + QStringLiteral("/urlaub3.jpg")));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub0.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub1.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub2.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub3.jpg"))});
        const QPoint at = list->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        QCOMPARE(list->model()->rowCount(), 4);
        // Four pictures of 15 seconds: one minute.
        QCOMPARE(named<ETFotoBookGauge>("dvdmodeGauge")->text(),
                 QStringLiteral("1 Minute von 90 Minuten ist auf der DVD verbraucht."));
        QCoreApplication::processEvents();
        QVERIFY(ZelkTest::shot(m_window, QStringLiteral("dvd-page")));

        // A marked picture goes with the Delete key only after a question;
        // "Löschen" follows the marking.
        // (This window has no menu bar: the menu's action itself.)
        QAction* menuDelete = ETActionRegistry::instance()->getAction(28);
        QCOMPARE(menuDelete->text(), QStringLiteral("Löschen"));
        QVERIFY(!menuDelete->isEnabled());
        QVERIFY(ZelkTest::clickItem(list, list->model()->index(3, 0)));
        QVERIFY(menuDelete->isEnabled());
        for (const bool agreed : {false, true}) {
            ZelkScriptedRequester asked;
            asked << ZelkScriptedRequester::Answer::button(agreed ? QMessageBox::Yes : QMessageBox::No);
            QTest::keyClick(list->viewport(), Qt::Key_Delete);
            QVERIFY2(asked.errors().isEmpty(), qPrintable(asked.errors().join(QLatin1Char('\n'))));
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.lastRequest().text,
                     QStringLiteral("<qt>Wollen Sie das markierte Bild wirklich von der DVD entfernen?</qt>"));
            QCOMPARE(list->model()->rowCount(), agreed ? 3 : 4);
        }
        QVERIFY(!menuDelete->isEnabled());

        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
        QTest::mouseClick(named<QAbstractButton>("dvdmodeToCart"), Qt::LeftButton);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ETOrder* order = ETDVDModeController::instance()->dvdOrder();
        QVERIFY(order);
        ETOrderItem* line = order->dvdOrderItem();
        QVERIFY(line);
        QCOMPARE(line->amount(), 1);
        QCOMPARE(qobject_cast<ETItemDVD*>(line->orderableItem())->images().size(), 3);
    }

    // A picture that does not read whole, dropped with a whole one, is
    // named in a warning as it comes (the order would refuse it); the
    // DVD's own pictures shown again when the page is entered anew are
    // not named again.
    void aDamagedPictureIsNamedWhenItIsAdded()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("odd"));
        QImage bands(900, 600, QImage::Format_RGB32);
        for (int y = 0; y < bands.height(); ++y)
            for (int x = 0; x < bands.width(); ++x)
                bands.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
        QVERIFY(bands.save(folder + QStringLiteral("/ganz.jpg"), "JPEG", 90));
        const QByteArray whole = ZelkTest::readFile(folder + QStringLiteral("/ganz.jpg"));
        // Cut as a copy that stopped early.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/cut.jpg"), whole.left(whole.size() / 5)));

        ZelkScriptedRequester told;
        told << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        auto* list = named<ETImageListView>("dvdmodeImages");
        QVERIFY(list && list->isVisible());
        const int before = list->model()->rowCount();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder + QStringLiteral("/ganz.jpg")),
                      QUrl::fromLocalFile(folder + QStringLiteral("/cut.jpg"))});
        QVERIFY(ZelkTest::dropOnto(list->viewport(), list->viewport()->rect().center(), &data));
        QCOMPARE(list->model()->rowCount(), before + 2);
        QTRY_COMPARE(told.count(), 1);
        QVERIFY2(told.errors().isEmpty(), qPrintable(told.errors().join(QLatin1Char('\n'))));
        QCOMPARE(told.lastRequest().title, QStringLiteral("Warnung"));
        QCOMPARE(told.lastRequest().text, QStringLiteral("Die Datei cut.jpg konnte nicht vollständig gelesen werden.\n"
                                                         "Wahrscheinlich ist die Bildinformation defekt."));

        // Into the cart and back: the DVD's pictures come back unnamed.
        told << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
        QTest::mouseClick(named<QAbstractButton>("dvdmodeToCart"), Qt::LeftButton);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
        QCOMPARE(list->model()->rowCount(), before + 2);
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 2);
        QVERIFY2(told.errors().isEmpty(), qPrintable(told.errors().join(QLatin1Char('\n'))));
    }

    // Pictures dropped one after another into the free space below the
    // last one follow each other in the order they came; one dropped beside
    // the last one goes to the end too, one dropped between two pictures or
    // onto a picture goes in there. The DVD put into the cart keeps the
    // order shown (the lab gets the pictures in that order).
    void dropsGoWhereTheyAreMade_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("row");
        QTest::newRow("unter dem letzten Bild") << QStringLiteral("below") << 3;
        QTest::newRow("rechts neben dem letzten Bild") << QStringLiteral("right") << 3;
        QTest::newRow("zwischen den ersten beiden") << QStringLiteral("between") << 1;
        QTest::newRow("auf das zweite Bild") << QStringLiteral("on") << 1;
    }

    void dropsGoWhereTheyAreMade()
    {
        QFETCH(QString, where);
        QFETCH(int, row);
        ETImageListView* list = emptyDvdWithThreeDropped();
        QVERIFY(list);
        const QAbstractItemModel* model = list->model();
        const QRect first = list->visualRect(model->index(0, 0));
        const QRect second = list->visualRect(model->index(1, 0));
        const QRect last = list->visualRect(model->index(2, 0));
        QCOMPARE(second.top(), first.top());
        QPoint at;
        if (where == QLatin1String("below"))
            at = QPoint(last.center().x(), last.bottom() + 60);
        else if (where == QLatin1String("right"))
            at = QPoint((last.right() + list->viewport()->rect().right()) / 2, last.center().y());
        else if (where == QLatin1String("between"))
            at = QPoint((first.right() + second.left()) / 2, first.center().y());
        else
            at = second.center();
        QVERIFY(list->viewport()->rect().contains(at));
        QCOMPARE(list->indexAt(at).isValid(), where == QLatin1String("on"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_row + QStringLiteral("/vier.jpg"))});
        QVERIFY(ZelkTest::dropOnto(list->viewport(), at, &data));
        QStringList expected {"eins.jpg", "zwei.jpg", "drei.jpg"};
        expected.insert(row, QStringLiteral("vier.jpg"));
        QCOMPARE(shownOnDvd(list), expected);
        QCOMPARE(orderedOnDvd(), expected);
    }

    // A picture dragged with the mouse to another place of the list moves
    // there: none leaves the DVD, and the DVD put into the cart has them in
    // the new order.
    void reorderingKeepsEveryPicture_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ans Ende") << 0 << QStringLiteral("below") << QStringList {"zwei.jpg", "drei.jpg", "eins.jpg"};
        QTest::newRow("an den Anfang") << 2 << QStringLiteral("first")
                                       << QStringList {"drei.jpg", "eins.jpg", "zwei.jpg"};
        QTest::newRow("auf ein anderes Bild")
            << 0 << QStringLiteral("third") << QStringList {"zwei.jpg", "eins.jpg", "drei.jpg"};
    }

    void reorderingKeepsEveryPicture()
    {
        QFETCH(int, from);
        QFETCH(QString, where);
        QFETCH(QStringList, expected);
        ETImageListView* list = emptyDvdWithThreeDropped();
        QVERIFY(list);
        const QAbstractItemModel* model = list->model();
        const QRect first = list->visualRect(model->index(0, 0));
        const QRect last = list->visualRect(model->index(2, 0));
        QPoint to;
        if (where == QLatin1String("below"))
            to = QPoint(last.center().x(), last.bottom() + 60);
        else if (where == QLatin1String("first"))
            to = first.center();
        else
            to = last.center();
        QVERIFY(list->viewport()->rect().contains(to));
        QVERIFY(AppTest::dragPictureWithinList(list, from, to));
        QCOMPARE(shownOnDvd(list), expected);
        // Three pictures of 15 seconds.
        QCOMPARE(named<ETFotoBookGauge>("dvdmodeGauge")->text(),
                 QStringLiteral("0:45 Minuten von 90 Minuten sind auf der DVD verbraucht."));
        QCOMPARE(orderedOnDvd(), expected);
    }

    // "Nein, DVD nicht bestellen" only leaves the DVD out of the cart: the
    // page entered again shows it as it was left (its pictures in their
    // order, the turned one still turned, its title and playing time), and
    // "Ja" then orders it so.
    void notOrderedNowKeepsTheDvdAsArranged()
    {
        ETImageListView* list = emptyDvdWithThreeDropped();
        QVERIFY(list);
        // The second picture marked and turned with the tool bar's button.
        QVERIFY(ZelkTest::clickItem(list, list->model()->index(1, 0)));
        auto* tools = named<QToolBar>("dvdmodeTools");
        QVERIFY(tools);
        auto* turn = qobject_cast<QAbstractButton*>(
            tools->widgetForAction(ETActionRegistry::instance()->getAction(100)));
        QVERIFY(turn && turn->isVisible());
        QTest::mouseClick(turn, Qt::LeftButton);
        ETImage* turned = list->imageListModel()->images().at(1);
        QCOMPARE(list->imageListModel()->quarterTurns(turned), 1);
        auto* title = named<QLineEdit>("dvdmodeTitle");
        QVERIFY(title);
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Urlaub Italien Sommer"));

        ZelkScriptedRequester asked;
        asked << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nein, DVD nicht bestellen"));
        QTest::mouseClick(named<QAbstractButton>("dvdmodeToCart"), Qt::LeftButton);
        QVERIFY2(asked.errors().isEmpty(), qPrintable(asked.errors().join(QLatin1Char('\n'))));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ETOrder* order = ETDVDModeController::instance()->dvdOrder();
        QVERIFY(!order || !order->dvdOrderItem());

        ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        const QStringList arranged {"eins.jpg", "zwei.jpg", "drei.jpg"};
        QCOMPARE(shownOnDvd(list), arranged);
        QCOMPARE(list->imageListModel()->quarterTurns(turned), 1);
        QCOMPARE(title->text(), QStringLiteral("Urlaub Italien Sommer"));
        QCOMPARE(named<ETFotoBookGauge>("dvdmodeGauge")->text(),
                 QStringLiteral("0:45 Minuten von 90 Minuten sind auf der DVD verbraucht."));
        QCOMPARE(orderedOnDvd(), arranged);
        ETOrderItem* line = ETDVDModeController::instance()->dvdOrder()->dvdOrderItem();
        QCOMPARE(qobject_cast<ETItemDVD*>(line->orderableItem())->rotations().value(turned), 1);
    }

private:
    QString m_row;

    // The DVD mode entered from the start page, a DVD begun before emptied
    // (all marked, Delete, "Ja"), then three pictures dropped one after
    // another: the first into the empty list, the others well below the
    // last picture; they must follow each other. A fourth picture lies
    // ready beside them. The list; null when a step failed.
    ETImageListView* emptyDvdWithThreeDropped()
    {
        m_row = ZelkTest::makeTempDir(QStringLiteral("reihe"));
        for (const char* name : {"eins", "zwei", "drei", "vier"}) {
            if (!QFile::copy(m_pictures + QStringLiteral("/urlaub0.jpg"),
                             m_row + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".jpg")))
                return nullptr;
        }
        {
            // Leaving a DVD shown: into the cart.
            ZelkScriptedRequester leaving;
            leaving << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
            ETApplicationController::instance()->raiseHomePage();
        }
        if (!AppTest::clickStartButton(QStringLiteral("dvd: normal"))
            || ETApplicationController::instance()->currentModeID() != ProgramModeDVD)
            return nullptr;
        auto* list = named<ETImageListView>("dvdmodeImages");
        if (!list || !list->isVisible())
            return nullptr;
        if (list->model()->rowCount() > 0) {
            ZelkScriptedRequester asked;
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            list->selectAll();
            QTest::keyClick(list->viewport(), Qt::Key_Delete);
            if (!asked.errors().isEmpty() || list->model()->rowCount() != 0)
                return nullptr;
        }
        const QStringList names {"eins", "zwei", "drei"};
        for (const QString& name : names) {
            QPoint at = list->viewport()->rect().center();
            if (const int rows = list->model()->rowCount(); rows > 0) {
                const QRect last = list->visualRect(list->model()->index(rows - 1, 0));
                at = QPoint(last.center().x(), last.bottom() + 60);
                if (!list->viewport()->rect().contains(at) || list->indexAt(at).isValid())
                    return nullptr;
            }
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(m_row + QLatin1Char('/') + name + QStringLiteral(".jpg"))});
            if (!ZelkTest::dropOnto(list->viewport(), at, &data))
                return nullptr;
        }
        const QStringList shown = shownOnDvd(list);
        if (shown != QStringList {"eins.jpg", "zwei.jpg", "drei.jpg"}) {
            qWarning().noquote() << "emptyDvdWithThreeDropped:" << shown.join(QLatin1Char(' '));
            return nullptr;
        }
        return list;
    }

    static QStringList shownOnDvd(ETImageListView* list)
    {
        QStringList names;
        for (ETImage* picture : list->imageListModel()->images())
            names << picture->fileInfo().fileName();
        return names;
    }

    // The DVD put into the cart ("Zur Bestellung", "Ja, DVD in den Warenkorb
    // legen"): the file names of its pictures in their order on the DVD.
    QStringList orderedOnDvd()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
        QTest::mouseClick(named<QAbstractButton>("dvdmodeToCart"), Qt::LeftButton);
        ETOrder* order = ETDVDModeController::instance()->dvdOrder();
        QStringList names;
        if (!scripted.errors().isEmpty() || ETApplicationController::instance()->currentModeID() != ProgramModeCart
            || !order || !order->dvdOrderItem())
            return names;
        for (ETImage* picture : qobject_cast<ETItemDVD*>(order->dvdOrderItem()->orderableItem())->images())
            names << picture->fileInfo().fileName();
        return names;
    }
};

ZELK_TEST_MAIN(TestDvdModeWindow)
#include "tst_dvdmodewindow.moc"
