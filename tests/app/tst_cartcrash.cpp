// The cart across a crash and across damage, offscreen. The program itself
// (bin/zelk) is started with a photo book in its cart and killed; the next
// start offers the cart and restores the book. A cart file cut off in the
// middle is offered, restored as far as it goes, the user is told and the
// file is kept as "lastOrder_unrestored.qpt". Prints whose picture was
// deleted: the restore names the picture, and a picture deleted after the
// restore is named when the order is started, which then does not start.
// The starts after the first one are played in this process as the program
// starts: the cart is empty and the saved cart is offered half a second
// after the window shows. The order way chosen on the cart page comes back
// with the cart. A line whose amount cannot be ordered (edited by hand) is
// left out and named, never ordered in another amount. A kept copy of a
// damaged cart stays when the next cart is damaged (the new one gets a name
// of its own, the one the message names), and the backup beside the cart
// file never takes a damaged file.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"

#include "../config/PreferenceTestSupport.h"
#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETImageDiskHandling.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderListView.h"
#include "ETOrderSaver.h"
#include "ETTextNoNavigateBrowser.h"
#include "ETXMLFileReaders.h"

#include <QAbstractButton>
#include <QDir>
#include <QDomElement>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <csignal>

namespace {

QString cartCrashFile()
{
    return ETOrderSaver::lastOrderFile().absoluteFilePath();
}

// The photo-product lines of the cart file: their product types, each once
// its project is in place.
QStringList cartCrashSavedProducts()
{
    QStringList types;
    if (!QFileInfo::exists(cartCrashFile()))
        return types;
    const QDomElement root = readXmlFile(QFileInfo(cartCrashFile()));
    for (QDomElement line = root.firstChildElement(QStringLiteral("printfun")); !line.isNull();
         line = line.nextSiblingElement(QStringLiteral("printfun"))) {
        if (QFileInfo::exists(line.attribute(QStringLiteral("savefile"))))
            types << line.attribute(QStringLiteral("productname"));
    }
    return types;
}

// The program ends as a killed one does: nothing more is written, and the
// next start has an empty cart.
void cartCrashEndProgram()
{
    ETOrderSaver::instance()->stopKeepingCart(false);
    ETOrderGroup::instance()->removeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The premium prints of the pictures, dropped from the file manager onto
// the prints grid, into the cart; true when the cart page shows them.
bool cartCrashPrintsIntoCart(const QStringList& files)
{
    if (!AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln"))
        || !AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")))
        return false;
    auto* grid = ETRoot::mainWindow()->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
    if (!grid || !grid->isVisible())
        return false;
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint at = grid->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &drop);
    auto* toCart = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("fotomodeToCart"));
    if (!toCart || !QTest::qWaitFor([&files] { return ETOrderGroup::instance()->count() == files.size(); }, 5000))
        return false;
    QTest::mouseClick(toCart, Qt::LeftButton);
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart;
}

// The picture lines' amounts, in cart order.
QList<int> cartCrashAmounts()
{
    QList<int> amounts;
    for (const ETOrderItem* line : ETOrderGroup::instance()->items())
        amounts << line->amount();
    return amounts;
}

// The file a restore message says the saved cart was kept as; empty when
// it names none.
QString cartCrashKeptFileNamed(const QString& text)
{
    const QString before = QStringLiteral("bleibt als ");
    const qsizetype from = text.indexOf(before);
    const qsizetype to = text.indexOf(QStringLiteral(" erhalten"), from);
    if (from < 0 || to < 0)
        return QString();
    QTextDocument html;
    html.setHtml(text.mid(from + before.size(), to - from - before.size()));
    return html.toPlainText();
}

// The kept copies of damaged carts in the cart folder, by name.
QHash<QString, QByteArray> cartCrashKeptCopies()
{
    QHash<QString, QByteArray> copies;
    for (const QFileInfo& file : ETOrderSaver::unrestoredFiles())
        copies.insert(file.absoluteFilePath(), ZelkTest::readFile(file.absoluteFilePath()));
    return copies;
}

} // namespace

class TestCartCrash : public QObject
{
    Q_OBJECT

    QString m_resources;
    QStringList m_pictures;

    // The next start: the cart is offered as the program offers it; the
    // scripted answers stay with the caller.
    static void startAgain()
    {
        ETRoot::mainWindow()->raise();
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        // An edition that sells premium prints from its start screen.
        QVERIFY(AppTest::addPremiumPrintsTile(m_resources));
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        PreferenceTestSupport::put(QStringLiteral("showFotoModeEnterDialog"), QStringLiteral("false"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        startAgain();
    }

    void aKilledProgramsCartComesBack()
    {
        // A book into the cart; the cart file is a cart as the user saves
        // one, kept here to open with the program.
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 6)));
        QTRY_COMPARE(cartCrashSavedProducts(), QStringList{QStringLiteral("BKQ6")});
        const QString order = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/bestellung.qpt");
        QVERIFY(QFile::copy(cartCrashFile(), order));
        cartCrashEndProgram();
        QVERIFY(QFile::remove(cartCrashFile()));

        // The program opens the saved cart and is killed.
        QProcess program;
        AppTest::setUpProgramProcess(&program, {QStringLiteral("-R"), m_resources, order});
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start();
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(cartCrashSavedProducts() == QStringList{QStringLiteral("BKQ6")}, 240000);
        QCOMPARE(::kill(program.processId(), SIGKILL), 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);

        // Started again: the book comes back.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        startAgain();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("cart-after-crash"));
        const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
        QCOMPARE(lines.size(), 1);
        auto* book = qobject_cast<ETItemPrintFun*>(lines.first()->orderableItem());
        QVERIFY(book && book->model());
        QCOMPARE(book->model()->productType().name(), QStringLiteral("BKQ6"));
        QStringList onPages;
        for (ETImage* picture : book->model()->usedImages()) {
            QVERIFY(QFileInfo(picture->absoluteFilePath()).isFile());
            onPages << picture->fileInfo().completeBaseName();
        }
        onPages.sort();
        QStringList dropped;
        for (const QString& picture : m_pictures.mid(0, 6))
            dropped << QFileInfo(picture).completeBaseName();
        QCOMPARE(onPages, dropped);
    }

    // The cart page shown before the saved cart is offered (the user went
    // there at once) shows the cart restored, and its links act on the
    // restored lines.
    void aCartRestoredWhileTheCartPageShowsIsShown()
    {
        QTRY_COMPARE(cartCrashSavedProducts(), QStringList{QStringLiteral("BKQ6")});
        cartCrashEndProgram();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zum Warenkorb wechseln")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(!CartOrders::summary()->toPlainText().contains(QStringLiteral("Fotobuch A4 Hardcover")));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        startAgain();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QCOMPARE(ETOrderGroup::instance()->items().size(), 1);
        QVERIFY2(CartOrders::summary()->toPlainText().contains(QStringLiteral("Fotobuch A4 Hardcover")),
                 qPrintable(CartOrders::summary()->toPlainText()));
        auto* start = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isEnabled());
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#more-")));
        QCOMPARE(ETOrderGroup::instance()->items().first()->amount(), 2);
    }

    // The order way chosen on the cart page comes back with the cart after
    // a crash, and with it the cart's prices: picked up at the shop stays
    // picked up at the shop.
    void theChosenOrderWayComesBack()
    {
        QTRY_COMPARE(cartCrashSavedProducts(), QStringList{QStringLiteral("BKQ6")});
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zum Warenkorb wechseln")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        QLabel* total = CartOrders::totalLabel();
        QVERIFY(total && total->isVisible());
        const QString chosenTotal = total->text();
        // What a killed program leaves: the cart file as the last change
        // wrote it.
        QTRY_COMPARE(readXmlFile(QFileInfo(cartCrashFile())).attribute(QStringLiteral("deliverytype")),
                     QStringLiteral("0"));
        cartCrashEndProgram();
        // The next start's cart page offers the way by post first.
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        startAgain();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QCOMPARE(ETOrderGroup::instance()->items().size(), 1);
        auto* pickUp = ETRoot::mainWindow()->findChild<QRadioButton*>(QStringLiteral("rbOrderSource00"));
        QVERIFY(pickUp && pickUp->isVisible());
        QVERIFY(pickUp->isChecked());
        QCOMPARE(ETOrderGroup::instance()->deliveryType(), 0);
        QCOMPARE(total->text(), chosenTotal);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("cart-order-way-after-crash"));
        // The way by post again for the functions that follow.
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
    }

    // A damaged cart file whose backup beside it is whole: the backup comes
    // back, the user is told so, and the damaged file is kept aside; the
    // backup is not overwritten with the damaged file.
    void aDamagedCartFileComesBackFromItsBackup()
    {
        QTRY_COMPARE(cartCrashSavedProducts(), QStringList{QStringLiteral("BKQ6")});
        cartCrashEndProgram();
        const QByteArray whole = ZelkTest::readFile(cartCrashFile());
        QVERIFY(ZelkTest::writeFile(cartCrashFile() + QLatin1Char('~'), whole));
        QByteArray damaged = whole;
        damaged.truncate(damaged.indexOf("<printfun") + 20);
        QVERIFY(ZelkTest::writeFile(cartCrashFile(), damaged));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::restoreSavedCartWithMessage(scripted));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb wiederherstellen"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("vorige Sicherung")),
                 qPrintable(scripted.lastRequest().text));
        QCOMPARE(ETOrderGroup::instance()->items().size(), 1);
        QCOMPARE(ZelkTest::readFile(ETOrderSaver::unrestoredFile().absoluteFilePath()), damaged);
        // The cart file holds the restored cart again.
        QTRY_VERIFY(ZelkTest::readFile(cartCrashFile()).contains("<printfun"));
        QVERIFY(ZelkTest::readFile(cartCrashFile()).size() > damaged.size());
    }

    void aDamagedCartFileIsToldAndKept()
    {
        QTRY_COMPARE(cartCrashSavedProducts(), QStringList{QStringLiteral("BKQ6")});
        cartCrashEndProgram();
        // The file cut off in its only line, and no backup beside it:
        // nothing comes back.
        QByteArray damaged = ZelkTest::readFile(cartCrashFile());
        damaged.truncate(damaged.indexOf("<printfun") + 20);
        QVERIFY(ZelkTest::writeFile(cartCrashFile(), damaged));
        QFile::remove(cartCrashFile() + QLatin1Char('~'));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::restoreSavedCartWithMessage(scripted));
        // Kept under the name the message gives.
        const QString kept = cartCrashKeptFileNamed(scripted.lastRequest().text);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb wiederherstellen"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("beschädigt")) && !kept.isEmpty(),
                 qPrintable(scripted.lastRequest().text));
        QCOMPARE(ZelkTest::readFile(kept), damaged);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
    }

    // Amounts edited by hand that no cart line can order (more than the
    // most, below one, no number): the line is left out and named with
    // its amount, the other lines come back as they were saved, the file
    // is kept, and the cart file written next does not move it into the
    // backup.
    void impossibleAmountsAreNamedAndLeftOut()
    {
        const QString photos = AppTest::writeHolidayPhotos();
        QVERIFY(!photos.isEmpty());
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("mengen"));
        QStringList files;
        for (int i = 0; i < 6; ++i) {
            files << folder + QStringLiteral("/abzug%1.jpg").arg(i);
            QVERIFY(QFile::copy(photos + QStringLiteral("/urlaub%1.jpg").arg(i % 3), files.last()));
        }
        QVERIFY(cartCrashPrintsIntoCart(files));
        QTRY_COMPARE(readXmlFile(QFileInfo(cartCrashFile())).elementsByTagName(QStringLiteral("image")).size(), 6);
        cartCrashEndProgram();

        // The amounts as a hand edited them; the last two are possible ones.
        const QStringList counts {QStringLiteral("1000000"), QStringLiteral("-3"), QStringLiteral("0"),
                                  QStringLiteral("zwei"), QStringLiteral("999"), QStringLiteral("7")};
        QDomDocument edited;
        QVERIFY(edited.setContent(ZelkTest::readFile(cartCrashFile())));
        const QDomNodeList lines = edited.documentElement().elementsByTagName(QStringLiteral("image"));
        QCOMPARE(lines.size(), counts.size());
        QStringList paths;
        for (int i = 0; i < lines.size(); ++i) {
            QDomElement line = lines.at(i).toElement();
            line.setAttribute(QStringLiteral("count"), counts.at(i));
            paths << line.attribute(QStringLiteral("path"));
        }
        const QByteArray damaged = edited.toByteArray(1);
        QVERIFY(ZelkTest::writeFile(cartCrashFile(), damaged));

        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::restoreSavedCartWithMessage(scripted));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QCOMPARE(cartCrashAmounts(), (QList<int>{999, 7}));
        const QString told = scripted.lastRequest().text;
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb wiederherstellen"));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(told.contains(QStringLiteral("<li>%1</li>")
                                       .arg(QStringLiteral("%1: Anzahl „%2“").arg(paths.at(i), counts.at(i)).toHtmlEscaped())),
                     qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("„999“")) && !told.contains(QStringLiteral("„7“")), qPrintable(told));
        const QString kept = cartCrashKeptFileNamed(told);
        QVERIFY2(!kept.isEmpty(), qPrintable(told));
        QCOMPARE(ZelkTest::readFile(kept), damaged);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("cart-impossible-amounts"));

        // The cart file holds what came back; the edited file is no backup.
        QTRY_COMPARE(readXmlFile(QFileInfo(cartCrashFile())).elementsByTagName(QStringLiteral("image")).size(), 2);
        QVERIFY(ZelkTest::readFile(cartCrashFile() + QLatin1Char('~')) != damaged);
    }

    // The user quits with the cart saved, the cart file is cut short and
    // its backup is whole: the backup comes back, the copy kept at the
    // earlier damage stays as it was, the cut file is kept under a name of
    // its own that the message names, and the backup is still a whole cart.
    void aKeptCopyOutlastsTheNextDamage()
    {
        const qsizetype lines = ETOrderGroup::instance()->items().size();
        QVERIFY(lines > 0);
        const QHash<QString, QByteArray> keptBefore = cartCrashKeptCopies();
        QVERIFY(!keptBefore.isEmpty());
        QMainWindow* window = ETRoot::mainWindow();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Warenkorb speichern"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Beenden")));
            QVERIFY(!window->isVisible());
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        cartCrashEndProgram();
        const QByteArray whole = ZelkTest::readFile(cartCrashFile());
        QVERIFY(whole.contains("<image"));
        const QByteArray cut = whole.left(whole.size() / 2);
        QVERIFY(ZelkTest::writeFile(cartCrashFile(), cut));

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::restoreSavedCartWithMessage(scripted));
        const QString told = scripted.lastRequest().text;
        QVERIFY2(told.contains(QStringLiteral("vorige Sicherung")), qPrintable(told));
        QCOMPARE(ETOrderGroup::instance()->items().size(), lines);
        // The copies kept before are there as they were.
        const QHash<QString, QByteArray> keptAfter = cartCrashKeptCopies();
        for (auto it = keptBefore.cbegin(); it != keptBefore.cend(); ++it)
            QVERIFY2(keptAfter.value(it.key()) == it.value(), qPrintable(it.key()));
        const QString kept = cartCrashKeptFileNamed(told);
        QVERIFY2(!kept.isEmpty() && !keptBefore.contains(kept), qPrintable(told));
        QCOMPARE(keptAfter.value(kept), cut);
        QCOMPARE(keptAfter.size(), keptBefore.size() + 1);

        // The cart file is written again; its backup is still a whole cart
        // for the next damage.
        QTRY_VERIFY(ZelkTest::readFile(cartCrashFile()) != cut);
        bool parsed = false;
        const QDomElement backup = readXmlFile(QFileInfo(cartCrashFile() + QLatin1Char('~')), &parsed);
        QVERIFY(parsed);
        QCOMPARE(backup.elementsByTagName(QStringLiteral("image")).size(), lines);

        // The cart emptied for the functions that follow.
        ETOrderGroup::instance()->removeAll();
        QTRY_VERIFY(!QFileInfo::exists(cartCrashFile()));
    }

    void deletedPicturesAreNamed()
    {
        // Two premium prints of pictures of their own.
        const QString folder = AppTest::writeHolidayPhotos();
        QVERIFY(!folder.isEmpty());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        auto* grid = ETRoot::mainWindow()->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        QVERIFY(grid && grid->isVisible());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder + QStringLiteral("/urlaub0.jpg")),
                      QUrl::fromLocalFile(folder + QStringLiteral("/urlaub1.jpg"))});
        const QPoint at = grid->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &drop);
        QCOMPARE(ETOrderGroup::instance()->count(), 2);
        auto* toCart = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("fotomodeToCart"));
        QVERIFY(toCart);
        QTest::mouseClick(toCart, Qt::LeftButton);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QTRY_COMPARE(readXmlFile(QFileInfo(cartCrashFile())).elementsByTagName(QStringLiteral("image")).size(), 2);

        // One picture deleted before the next start.
        cartCrashEndProgram();
        const QString first = folder + QStringLiteral("/urlaub0.jpg");
        const QString second = folder + QStringLiteral("/urlaub1.jpg");
        QVERIFY(QFile::remove(first));
        {
            ZelkScriptedRequester scripted;
            QVERIFY(OrderEndToEnd::restoreSavedCartWithMessage(scripted));
            QVERIFY2(scripted.lastRequest().text.contains(
                         QStringLiteral("Diese Bilder fehlen:</p><ul><li>%1</li></ul>").arg(first.toHtmlEscaped())),
                     qPrintable(scripted.lastRequest().text));
            QCOMPARE(ETOrderGroup::instance()->count(), 1);
        }

        // The other one deleted after the restore: the order does not start.
        QVERIFY(QFile::remove(second));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 20000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Folgende Dateien konnten nicht gelesen werden: <ul><li>%1</li></ul>Bitte entfernen Sie "
                                "diese Dateien aus der Bestellung und versuchen Sie es danach noch einmal.")
                     .arg(second.toHtmlEscaped()));
        QVERIFY2(driver.pages.isEmpty(), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        cartCrashEndProgram();
    }

    // Sixty prints whose pictures are all deleted: the message naming them
    // stays smaller than a 1000 pixel high screen, its button in reach; the
    // first files are named, the rest counted.
    void manyDeletedPicturesFitOnTheScreen()
    {
        const QString photos = AppTest::writeHolidayPhotos();
        QVERIFY(!photos.isEmpty());
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("viele"));
        QStringList files;
        for (int i = 0; i < 60; ++i) {
            files << folder + QStringLiteral("/bild%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(QFile::copy(photos + QStringLiteral("/urlaub%1.jpg").arg(i % 2), files.last()));
        }
        QVERIFY(cartCrashPrintsIntoCart(files));
        QCOMPARE(ETOrderGroup::instance()->count(), 60);
        for (const QString& file : std::as_const(files))
            QVERIFY(QFile::remove(file));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 20000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        QCOMPARE(told.title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        QCOMPARE(told.text.count(QStringLiteral("<li>")), 21);
        QVERIFY2(told.text.contains(files.first().toHtmlEscaped()), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("<li>… und 40 weitere</li>")), qPrintable(told.text));
        QVERIFY2(driver.pages.isEmpty(), qPrintable(driver.pages.join(QLatin1Char(' '))));

        // The box as the program shows it.
        QMessageBox box(told.icon, told.title, told.text);
        for (const QString& text : told.buttonTexts)
            box.addButton(text, QMessageBox::AcceptRole);
        box.show();
        QCoreApplication::processEvents();
        QVERIFY2(box.sizeHint().height() < 900, qPrintable(QString::number(box.sizeHint().height())));
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("cart-many-deleted-pictures"));
        box.close();
        cartCrashEndProgram();
    }
};

ZELK_TEST_MAIN(TestCartCrash)
#include "tst_cartcrash.moc"
