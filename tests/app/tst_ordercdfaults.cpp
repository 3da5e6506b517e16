// Orders on CD through the whole program when writing the CD goes wrong,
// offscreen, against the local lab: a photo book made in the editor goes
// into the cart and the cart page's start runs the CD wizard, which a driver
// fills and clicks through page by page.
// - Sent by mail with the system's disc burner, whose drive cannot be used:
//   the lab has finished the order, the message says what failed (the
//   tool's words, not an unusable blank), and the book's line stays. The
//   second try, with the image burner, writes the whole order (the lab's
//   order text in the folder named after its order id, every prepared
//   picture) without sending the order to the lab again, and only then the
//   line goes.
// - Burnt here twice with the proposed image file: the second order gets a
//   file of its own and the first image stays as it was; without a drive
//   the system's disc burner is not offered.
// Screenshots of the pages and messages are kept when ZELK_SCREENSHOTS
// names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "ETCDBurnerIsoImage.h"
#include "ETCDBurnerXorriso.h"
#include "ETConfigGeneral.h"
#include "ETOrder.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>

namespace {

// The files of an ISO image, extracted into a new folder; empty when
// xorriso failed.
QString orderCDFaultsExtract(const QString& image)
{
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("image"));
    QProcess xorriso;
    xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"),
                                              image, QStringLiteral("-extract"), QStringLiteral("/"), folder});
    if (!xorriso.waitForFinished(60000) || xorriso.exitCode() != 0)
        return QString();
    return folder;
}

// On the burner page: the burner shown under the name chosen; the file
// typed in when one is given.
void orderCDFaultsChoose(ETOrderWizard* wizard, const QString& burner, const QString& image = QString())
{
    QWidget* page = wizard->currentScreen()->widget();
    auto* box = page->findChild<QComboBox*>(QStringLiteral("burnerCombo"));
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("isoTargetEdit"));
    if (!box || !edit)
        return;
    box->setCurrentIndex(box->findText(burner));
    if (image.isEmpty())
        return;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, image);
}

QStringList orderCDFaultsBurners(ETOrderWizard* wizard)
{
    QStringList names;
    if (auto* box = wizard->currentScreen()->widget()->findChild<QComboBox*>(QStringLiteral("burnerCombo"))) {
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
    }
    return names;
}

QString orderCDFaultsFinalText(ETOrderWizard* wizard)
{
    auto* text = wizard->currentScreen()->widget()->findChild<QLabel*>(QStringLiteral("cdFinalText"));
    return text ? text->text() : QString();
}

} // namespace

class TestOrderCDFaults : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;
    QString m_isoFolder;
    QString m_firstImage;
    QByteArray m_firstImageBytes;

    // Runs the wizard of the cart page's start; the page names met.
    QStringList runWizard(const std::function<void(ETOrderWizard*, const QString&)>& onPage, QStringList* log)
    {
        return OrderEndToEnd::runCartWizard(OrderWizardTest::Customer(), 120000, onPage, log);
    }

    int received(const QByteArray& root)
    {
        return int(ZelkLabXtci::receivedRoots(m_labs.lab(0)).count(QString::fromLatin1(root)));
    }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        m_isoFolder = ZelkTest::makeTempDir(QStringLiteral("iso"));
        ETConfigGeneral::instance()->setLastIsoDirectory(m_isoFolder);
    }

    void cleanup() { ETCDBurnerXorriso::setDriveProbe(nullptr); }

    void cdByMailIsWrittenOnTheSecondTry()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 1));
        const QList<ETOrder*> ordered = ETOrderGroup::instance()->nonEmptyOrders();
        QCOMPARE(ordered.size(), 1);
        const int lines = ordered.first()->count();
        m_labs.clear();
        // The system says there is a drive; the tool finds none.
        ETCDBurnerXorriso::setDriveProbe([](const QString&) { return true; });
        const QString discBurner = ETCDBurnerXorriso::instance()->externalName();
        QStringList log;
        QStringList pages;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnRequest([](const ZelkScriptedRequester::Request& request) {
                OrderEndToEnd::shotOfMessage(
                    request, QStringLiteral("cdfaults-mail-%1").arg(request.title.simplified().replace(' ', '-')));
            });
            // "CD einlegen", then the failure.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            pages = runWizard(
                [&](ETOrderWizard* wizard, const QString& page) {
                    if (page == QLatin1String("BurnParameter"))
                        orderCDFaultsChoose(wizard, discBurner);
                    AppTest::shot(wizard, QStringLiteral("cdfaults-mail-") + page);
                },
                &log);
            QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            const ZelkScriptedRequester::Request failure = scripted.lastRequest();
            QCOMPARE(failure.title, QStringLiteral("CD Brennen fehlgeschlagen"));
            QVERIFY2(failure.text.contains(QStringLiteral("/dev/sr0")) && !failure.text.contains(QStringLiteral("unbrauchbar")),
                     qPrintable(failure.text));
        }
        QVERIFY2(!pages.contains(QStringLiteral("CDMailOrderBurn")), qPrintable(pages.join(QLatin1Char(' '))));
        QCOMPARE(received("orderfinish_request"), 1);
        // The lab waits for the CD: the line stays for it.
        QCOMPARE(ordered.first()->count(), lines);

        // The second try writes the image: the whole order, not sent again.
        const QString image = m_isoFolder + QStringLiteral("/post.iso");
        QString mailText;
        {
            ZelkScriptedRequester scripted;
            // The program's update check after the order.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            pages = runWizard(
                [&](ETOrderWizard* wizard, const QString& page) {
                    if (page == QLatin1String("BurnParameter"))
                        orderCDFaultsChoose(wizard, ETCDBurnerIsoImage::instance()->externalName(), image);
                    if (page == QLatin1String("CDMailOrderBurn"))
                        mailText = orderCDFaultsFinalText(wizard);
                    AppTest::shot(wizard, QStringLiteral("cdfaults-mail-again-") + page);
                },
                &log);
            QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY2(pages.contains(QStringLiteral("CDMailOrderBurn")) && pages.endsWith(QStringLiteral("NetFinal")),
                 qPrintable(pages.join(QLatin1Char(' '))));
        QVERIFY2(mailText.contains(QDir::toNativeSeparators(image)), qPrintable(mailText));
        QCOMPARE(received("orderdeclaration_request"), 1);
        QCOMPARE(received("orderfinish_request"), 1);
        const QString extracted = orderCDFaultsExtract(image);
        QVERIFY(!extracted.isEmpty());
        QDirIterator folders(extracted, {QStringLiteral("A_1")}, QDir::Dirs, QDirIterator::Subdirectories);
        QVERIFY(folders.hasNext());
        const QString orderFolder = folders.next();
        QCOMPARE(QString::fromUtf8(ZelkTest::readFile(orderFolder + QStringLiteral("/order.txt"))),
                 QStringLiteral("Demo-Bestellung A-1\nVielen Dank für Ihre Bestellung.\n"));
        const QStringList pictures = QDir(orderFolder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files);
        QVERIFY2(pictures.size() >= m_pictures.size(), qPrintable(pictures.join(QLatin1Char(' '))));
        QCOMPARE(QFileInfo(extracted + QStringLiteral("/zzz.pad")).size(), qint64(1048576));
        QCOMPARE(ordered.first()->count(), 0);
    }

    // Burnt here with the proposed image file, twice: the second order gets
    // a file of its own. Without a drive the system's disc burner is not
    // offered.
    void aSecondImageDoesNotReplaceTheFirst_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("first order") << 0;
        QTest::newRow("second order") << 1;
    }
    void aSecondImageDoesNotReplaceTheFirst()
    {
        QFETCH(int, order);
        ETCDBurnerXorriso::setDriveProbe([](const QString&) { return false; });
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 0));
        QStringList burners;
        QString finalText;
        QString proposed;
        ZelkScriptedRequester scripted;
        QStringList log;
        const QStringList pages = runWizard(
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("BurnParameter")) {
                    burners = orderCDFaultsBurners(wizard);
                    orderCDFaultsChoose(wizard, ETCDBurnerIsoImage::instance()->externalName());
                    if (auto* edit = wizard->currentScreen()->widget()->findChild<QLineEdit*>(
                            QStringLiteral("isoTargetEdit")))
                        proposed = edit->text();
                }
                if (page == QLatin1String("CDFinal"))
                    finalText = orderCDFaultsFinalText(wizard);
                AppTest::shot(wizard, QStringLiteral("cdfaults-here%1-").arg(order) + page);
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(pages.endsWith(QStringLiteral("CDFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QVERIFY2(!burners.contains(ETCDBurnerXorriso::instance()->externalName()), qPrintable(burners.join(QLatin1Char('|'))));
        QVERIFY(burners.contains(ETCDBurnerIsoImage::instance()->externalName()));
        QCOMPARE(QFileInfo(proposed).absolutePath(), QDir(m_isoFolder).absolutePath());
        QVERIFY2(finalText.contains(proposed), qPrintable(finalText));
        QVERIFY(QFileInfo(proposed).isFile());
        if (order == 0) {
            m_firstImage = proposed;
            m_firstImageBytes = ZelkTest::readFile(proposed);
        } else {
            QVERIFY2(proposed != m_firstImage, qPrintable(proposed));
            QCOMPARE(ZelkTest::readFile(m_firstImage), m_firstImageBytes);
        }
    }

    // An image file in a folder that is not there: the user is told that
    // the folder is missing (no report of the rights of a folder that does
    // not exist) and stays on the page.
    void anImageInAMissingFolderIsToldSo()
    {
        ETCDBurnerXorriso::setDriveProbe([](const QString&) { return false; });
        if (ETOrderGroup::instance()->isEmpty())
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 0));
        const QString missing = QDir(m_isoFolder).absoluteFilePath(QStringLiteral("nichtda"));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QString stayed;
        QStringList log;
        runWizard(
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page != QLatin1String("BurnParameter"))
                    return;
                orderCDFaultsChoose(wizard, ETCDBurnerIsoImage::instance()->externalName(),
                                    QDir::toNativeSeparators(missing + QStringLiteral("/cd.iso")));
                QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
                stayed = OrderWizardTest::screenName(wizard->currentScreen());
                wizard->reject();
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QCOMPARE(stayed, QStringLiteral("BurnParameter"));
        QVERIFY(scripted.count() >= 1);
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("cdfaults-missing-folder"));
        QCOMPARE(told.title, QStringLiteral("Fehler beim Speichern der Datei"));
        QCOMPARE(told.text, QStringLiteral("Das Verzeichnis %1 gibt es nicht. Bitte wählen Sie ein vorhandenes "
                                           "Verzeichnis.")
                                .arg(QDir::toNativeSeparators(missing)));
        QVERIFY(!QFileInfo::exists(missing));
    }
};

ZELK_TEST_MAIN(TestOrderCDFaults)
#include "tst_ordercdfaults.moc"
