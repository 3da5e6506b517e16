// The prints mode as a user meets it: a start-screen button for premium
// prints enters it and its dialog offers the ways of choosing pictures;
// the page shows the premium rows, pictures dropped on the grid become
// lines, the amount box changes them, the totals line follows and a button
// leads to the cart; the photo show of the dialog asks for a folder with
// pictures and shows them.
// With ZELK_SCREENSHOTS set, the dialog and the page are saved there.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETAmountLineEdit.h"
#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETCurrencyConfig.h"
#include "ETFotoModeController.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

namespace {

void printsModeScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (!folder.isEmpty())
        QVERIFY(widget->grab().save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png"))));
}

} // namespace

class TestPrintsMode : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;
    QString m_home;

    template <class Widget>
    Widget* named(const char* name) const
    {
        return m_window->findChild<Widget*>(QString::fromLatin1(name));
    }

    // Home with the home button, then the start screen's premium prints.
    void enterPremiumPrints()
    {
        ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
        if (home->modeButton())
            QTest::mouseClick(home->modeButton(), Qt::LeftButton);
        else
            ETApplicationController::instance()->raiseHomePage();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
    }

private slots:
    void initTestCase()
    {
        m_window = AppTest::startPrintsEdition(&m_home);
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

    void dropPicturesAndChangeTheirAmount()
    {
        QVERIFY(ETConfigEditor::instance()->showFotoModeEnterDialog());
        // The dialog offers the three ways; the classic one leaves the
        // choice to the user.
        ZelkScriptedRequester scripted;
        QStringList choices;
        scripted.setOnDialog([&](QDialog* dialog) {
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                choices << button->text();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            printsModeScreenshot(dialog, QStringLiteral("prints-enter-dialog"));
            // Every wrapped text has the lines it needs.
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->wordWrap())
                    QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            }
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")), Qt::LeftButton);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        enterPremiumPrints();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Assistenten Auswahl"));
        QCOMPARE(choices, QStringList({QStringLiteral("ZELK Fotoschau"), QStringLiteral("ZELK Bildauswahl-Assistent"),
                                       QStringLiteral("Die klassische Bildauswahl")}));
        QVERIFY(scripted.errors().isEmpty());

        // The premium rows: index caption, online album, paper, cropping.
        auto* page = named<QWidget>("fotomode");
        QVERIFY(page && page->isVisible());
        QVERIFY(named<QLineEdit>("fotomodeIndexCaption")->isVisible());
        QVERIFY(named<QWidget>("fotomodeWebAlbum")->isVisible());
        QVERIFY(named<QCheckBox>("fotomodeOptimisation")->isVisible());
        QVERIFY(ZelkTest::buttonWithText<QRadioButton>(page, QStringLiteral("Glänzend"))->isVisible());
        QVERIFY(ZelkTest::buttonWithText<QRadioButton>(page, QStringLiteral("Matt"))->isVisible());
        QVERIFY(ZelkTest::buttonWithText<QRadioButton>(page, QStringLiteral("Original Format"))->isChecked());
        auto* totals = named<QLabel>("fotomodeTotals");
        QCOMPARE(totals->text(), QStringLiteral("Gesamt: -"));

        // Three photos dropped on the grid.
        auto* grid = named<ETOrderListView>("fotomodeLines");
        QVERIFY(grid && grid->isVisible());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub0.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub1.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub2.jpg"))});
        const QPoint at = grid->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &drop);
        ETOrder* premium = ETOrderGroup::instance()->findOrderForProductType(1);
        QVERIFY(premium);
        QCOMPARE(premium->count(), 3);
        QCOMPARE(grid->model()->rowCount(), 3);
        ETProductAbstract* format = ETFotoModeController::instance()->currentProduct();
        QVERIFY(format);
        for (ETOrderItem* line : premium->orderItems()) {
            QCOMPARE(line->product(), format);
            QCOMPARE(line->amount(), 1);
        }
        QCOMPARE(totals->text(), QStringLiteral("<qt><b>Gesamt: 3 Abzüge, %1</b></qt>")
                                     .arg(ETCurrencyConfig::instance()->formatPrice(premium->positionsTotal(), true)));

        // Two copies of each: typed into the amount box.
        auto* amount = named<ETAmountLineEdit>("fotomodeAmount");
        QTest::mouseClick(amount, Qt::LeftButton);
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, QStringLiteral("2"));
        for (ETOrderItem* line : premium->orderItems())
            QCOMPARE(line->amount(), 2);
        QCOMPARE(totals->text(), QStringLiteral("<qt><b>Gesamt: 6 Abzüge, %1</b></qt>")
                                     .arg(ETCurrencyConfig::instance()->formatPrice(premium->positionsTotal(), true)));
        QVERIFY(totals->text().contains(QStringLiteral("&euro;")));

        // A click on the first cell and the remove button take that line.
        QCoreApplication::processEvents();
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        printsModeScreenshot(m_window, QStringLiteral("prints-page"));
        {
            // Asked first; "Ja" removes it.
            ZelkScriptedRequester asked;
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QTest::mouseClick(named<QAbstractButton>("fotomodeRemove"), Qt::LeftButton);
            QCOMPARE(asked.count(), 1);
        }
        QCOMPARE(premium->count(), 2);
        QCOMPARE(totals->text(), QStringLiteral("<qt><b>Gesamt: 4 Abzüge, %1</b></qt>")
                                     .arg(ETCurrencyConfig::instance()->formatPrice(premium->positionsTotal(), true)));

        // "Zur Bestellung" leads to the cart.
        auto* toCart = named<QAbstractButton>("fotomodeToCart");
        QCOMPARE(toCart->text(), QStringLiteral("Zur Bestellung"));
        QTest::mouseClick(toCart, Qt::LeftButton);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
    }

    // The photo show of the dialog: the picture source shows no pictures,
    // so the user is told so and picks a folder; the viewer then shows its
    // pictures from the first on.
    void photoShowAsksForAFolderAndShowsIt()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        const int starts = viewer->startCount();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok) << ZelkScriptedRequester::Answer::file(m_pictures)
                 << ZelkScriptedRequester::Answer::escapeKey();
        enterPremiumPrints();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked.at(1).title, QStringLiteral("Keine Bilder"));
        QCOMPARE(asked.at(2).title, QStringLiteral("Wählen Sie einen Ordner"));
        // The viewer's window, left with Escape.
        QCOMPARE(asked.at(3).kind, ZelkScriptedRequester::Request::Dialog);
        QCOMPARE(asked.at(3).answeredWith, QStringLiteral("Escape"));
        QCOMPARE(viewer->startCount(), starts + 1);
        QCOMPARE(viewer->features(), 47);
        QCOMPARE(viewer->images().size(), 3);
        // No start picture: the show begins with the first.
        QCOMPARE(viewer->startImage(), viewer->images().first());
        QCOMPARE(QFileInfo(viewer->images().first()->absoluteFilePath()).dir(), QDir(m_pictures));
    }

    // In the show the user puts the shown picture into the order: it becomes
    // a line of the prints page's grid.
    void photoShowPutsThePictureIntoThePrintsOrder()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        int linesDuringShow = -1;
        ETBestShowController::setRunner([this, &linesDuringShow](ETBestShowController* show) {
            auto* grid = named<ETOrderListView>("fotomodeLines");
            const int before = grid->model()->rowCount();
            show->putIntoOrder();
            linesDuringShow = grid->model()->rowCount() - before;
        });
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok) << ZelkScriptedRequester::Answer::file(m_pictures);
        enterPremiumPrints();
        ETBestShowController::setRunner({});
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(linesDuringShow, 1);
        QCOMPARE(ETOrder::orderCount(viewer->images().first()), 1);
    }
};

ZELK_TEST_MAIN(TestPrintsMode)
#include "tst_printsmode.moc"
