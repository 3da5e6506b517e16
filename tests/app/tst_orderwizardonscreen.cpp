// The online order wizard on a screen of 1600 × 1000 and 1024 × 768, and
// that of a CD sent by mail (its pages are the tallest) on one of
// 1280 × 1024 and 1024 × 768, the main window filling it: on every page the
// whole wizard, with room for a window manager's frame, and its "Weiter >"
// and "Fertig" buttons lie on the screen; a CD written here at 1024 × 768
// also opens the customer's earlier addresses, which must fit as well. The
// screen's size is the one the
// program reads (ETPlatformIndependent). Pictures of the screen on every
// page when ZELK_SCREENSHOTS names a folder (under a display server).
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETCDBurnerIsoImage.h"
#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"

#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPoint>
#include <QPushButton>
#include <QScreen>

namespace {

// On the burner page: the image burner chosen, the file typed in.
void wizardOnScreenChooseImage(ETOrderWizard* wizard, const QString& image)
{
    QWidget* page = wizard->currentScreen()->widget();
    auto* box = page->findChild<QComboBox*>(QStringLiteral("burnerCombo"));
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("isoTargetEdit"));
    if (!box || !edit)
        return;
    box->setCurrentIndex(box->findText(ETCDBurnerIsoImage::instance()->externalName()));
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, image);
}

// What of the wizard lies off the screen, for the page; empty when nothing.
QStringList wizardOnScreenOutside(ETOrderWizard* wizard, const QRect& screen, const QString& page)
{
    QStringList outside;
    const QRect framed = ZelkTest::withWindowFrame(wizard);
    if (!screen.contains(framed))
        outside << QStringLiteral("%1: the wizard with its frame at %2,%3 %4x%5")
                       .arg(page)
                       .arg(framed.x())
                       .arg(framed.y())
                       .arg(framed.width())
                       .arg(framed.height());
    for (QPushButton* button : {wizard->nextButton(), wizard->finishButton()}) {
        if (!button || !button->isVisible())
            continue;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!screen.contains(at))
            outside << QStringLiteral("%1: \"%2\" at %3,%4").arg(page, button->text()).arg(at.x()).arg(at.y());
    }
    return outside;
}

// An earlier address of the customer kept on this computer, so that the
// CD order's address page offers "zuletzt gespeicherte Adressen...".
void wizardOnScreenKeepAnEarlierAddress()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->setValue(QStringLiteral("customer_data/lastname"), QStringLiteral("Muster"));
    config->setValue(QStringLiteral("customer_data/0.lastname"), QStringLiteral("Beispiel"));
    config->setValue(QStringLiteral("customer_data/0.city"), QStringLiteral("Bonn"));
    config->closeSettings();
}

// Opens the earlier addresses from the page where it offers them: what of
// the dialog (with its frame) or its buttons lies off the screen; empty
// when nothing, or when the page offers none. The dialog is cancelled.
QStringList wizardOnScreenRecentAddressesOutside(ETOrderWizard* wizard, const QRect& screen, bool* opened)
{
    auto* button = wizard->currentScreen()->widget()->findChild<QPushButton*>(QStringLiteral("recentAddressesButton"));
    if (!button || !button->isVisible())
        return {};
    QStringList outside;
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([&](QDialog* dialog) {
        *opened = true;
        dialog->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const QRect framed = ZelkTest::withWindowFrame(dialog);
        if (!screen.contains(framed))
            outside << QStringLiteral("the earlier addresses with their frame at %1,%2 %3x%4")
                           .arg(framed.x())
                           .arg(framed.y())
                           .arg(framed.width())
                           .arg(framed.height());
        for (QPushButton* shown : dialog->findChildren<QPushButton*>()) {
            const QRect at(shown->mapToGlobal(QPoint(0, 0)), shown->size());
            if (!screen.contains(at))
                outside << QStringLiteral("the earlier addresses' \"%1\" at %2,%3").arg(shown->text()).arg(at.x()).arg(at.y());
        }
        if (!ZelkTest::screenshotFolder().isEmpty()) {
            QTest::qWait(200);
            if (QScreen* shown = dialog->screen())
                ZelkTest::saveShot(shown->grabWindow(0).copy(screen),
                                   QStringLiteral("onscreen-recentaddresses-%1").arg(screen.width()));
        }
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
    QTest::mouseClick(button, Qt::LeftButton);
    outside << scripted.errors();
    return outside;
}

} // namespace

class TestOrderWizardOnScreen : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanup()
    {
        ETPlatformIndependent::setScreenWidthsOverride({});
        ETPlatformIndependent::setScreenHeightsOverride({});
    }

    void everyPageLiesOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        // The cart's order way: input source and delivery.
        QTest::addColumn<QPoint>("way");
        QTest::newRow("online 1600x1000") << QSize(1600, 1000) << QPoint(0, 0);
        QTest::newRow("online 1024x768") << QSize(1024, 768) << QPoint(0, 0);
        QTest::newRow("CD by mail 1280x1024") << QSize(1280, 1024) << QPoint(1, 1);
        QTest::newRow("CD by mail 1024x768") << QSize(1024, 768) << QPoint(1, 1);
        QTest::newRow("CD here 1024x768") << QSize(1024, 768) << QPoint(1, 0);
    }
    void everyPageLiesOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, way);
        ETPlatformIndependent::setScreenWidthsOverride({screen.width()});
        ETPlatformIndependent::setScreenHeightsOverride({screen.height()});
        ETRoot::mainWindow()->setGeometry(QRect(QPoint(0, 0), screen));
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(way.x(), way.y()));
        // The CD written here asks for the address, and offers earlier ones.
        const bool cdOrder = way == QPoint(1, 0);
        if (cdOrder)
            wizardOnScreenKeepAnEarlierAddress();
        bool recentOpened = false;

        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/post.iso");
        const QString folder = ZelkTest::screenshotFolder();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QStringList outside;
        ZelkScriptedRequester scripted;
        // The program's update check after the order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            if (page == QLatin1String("BurnParameter"))
                wizardOnScreenChooseImage(wizard, image);
            outside << wizardOnScreenOutside(wizard, QRect(QPoint(0, 0), screen), page);
            if (cdOrder && !recentOpened)
                outside << wizardOnScreenRecentAddressesOutside(wizard, QRect(QPoint(0, 0), screen), &recentOpened);
            if (!folder.isEmpty()) {
                // The screen as a user sees it (under a display server).
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QTest::qWait(200);
                if (QScreen* shown = wizard->screen())
                    shown->grabWindow(0).copy(QRect(QPoint(0, 0), screen))
                        .save(QStringLiteral("%1/onscreen-%2-%3.png").arg(folder, tag, page));
            }
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.endsWith(cdOrder ? QStringLiteral("CDFinal") : QStringLiteral("NetFinal"))
                     && (way != QPoint(1, 1) || driver.pages.contains(QStringLiteral("CDMailOrderBurn"))),
                 qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
        QCOMPARE(recentOpened, cdOrder);
    }
};

ZELK_TEST_MAIN(TestOrderWizardOnScreen)
#include "tst_orderwizardonscreen.moc"
