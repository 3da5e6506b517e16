// The demo edition's web payment form and loyalty programme as a new user
// of scripts/run meets them: the lab library started as zelk-lab starts it
// (ZelkLabDemo: "Kreditkarte" and "Lastschrift" are paid in the lab's
// payment form, the debit's asking for the account; PAYBACK is
// the loyalty programme of the ordering details), the program on a copy of
// the demo resources with the options scripts/run passes, the payment form
// in the program's browser-engine view loaded from its plug-in. A book goes
// into the cart and a new customer orders it: the loyalty screen takes a
// PAYBACK number, the payment form shows in the wizard and is paid with a
// click on its button, and the lab keeps the order with its payment and the
// programme. Three orders of one run are paid in a form each, which names
// the order it pays and its amount all the while it shows (and, in the
// lab's page, the number the lab finishes it with). Then the form's page
// fails: the customer is told so, goes back to the pay methods, pays by
// invoice, and the order reaches the lab. And the lab started anew while an
// order's form shows: the payment is refused, the order is neither
// confirmed nor taken from the cart; and when the lab was down as the
// customer paid and runs anew at the retry, the program says that the
// order did not arrive instead of offering the payment again and again.
// Screenshots of the loyalty screen and of the form are kept when
// ZELK_SCREENSHOTS names a folder (offscreen the engine may draw nothing:
// run it under Xvfb with QT_QPA_PLATFORM=xcb for pictures of the form).
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"

#include "DemoResources.h"
#include "ZelkLabDemo.h"
#include "ZelkLabXtci.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETPaymentView.h"
#include "ETPaymentViewPlugin.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETProcessOrderWidgetFormBasedPayment.h"
#include "ETRoot.h"
#include "ETWizardScreenNetFinal.h"
#include "ETWizardScreenProcessOrder.h"
#include "zelk.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Before the application object of this process, as the program's main().
const bool demoPaymentPrepared = [] {
    ETPaymentViewPlugin::prepareApplication();
    return true;
}();

// A PAYBACK customer number that passes the programme's check.
const QString demoPaymentPaybackNumber = QStringLiteral("1234567891");

bool demoPaymentAsked(ZelkHttpServer& lab, const QByteArray& path)
{
    for (const ZelkHttpServer::Request& request : lab.requests()) {
        if (request.path == path)
            return true;
    }
    return false;
}

int demoPaymentCount(ZelkHttpServer& lab, const QByteArray& path)
{
    int count = 0;
    for (const ZelkHttpServer::Request& request : lab.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

// The page the lab answers a request with (its certificate is the run's
// own); empty when none comes within 20 s.
QString demoPaymentAnswer(QNetworkReply* reply)
{
    reply->ignoreSslErrors();
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    const QString page = QString::fromUtf8(reply->readAll());
    delete reply;
    return page;
}

// The page at the address of the lab (its certificate is the run's own).
QString demoPaymentPage(const QString& url)
{
    QNetworkAccessManager network;
    return demoPaymentAnswer(network.get(QNetworkRequest(QUrl(url))));
}

// The lab's answer to the payment form of the address sent with the body
// (its order added), as the form's button sends it.
QString demoPaymentPay(const QString& formUrl, const QByteArray& body)
{
    const QUrl form(formUrl);
    QNetworkRequest request(form.resolved(QUrl(QString::fromLatin1(ZelkLabXtci::DemoOrderLab::PaymentPayPath))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray order = QUrlQuery(form).queryItemValue(QStringLiteral("order")).toLatin1();
    QNetworkAccessManager network;
    return demoPaymentAnswer(network.post(request, "order=" + order + '&' + body));
}

// Whether the files of the order the lab was told of last came: its last
// upload control was asked after its uploads.
bool demoPaymentFilesCame(const ZelkHttpServer& lab)
{
    const QStringList roots = ZelkLabXtci::receivedRoots(lab);
    const qsizetype declared = roots.lastIndexOf(QStringLiteral("orderdeclaration_request"));
    const QStringList after = roots.mid(declared + 1);
    const qsizetype lastFile = after.lastIndexOf(QStringLiteral("/upload"));
    return declared >= 0 && lastFile >= 0 && after.lastIndexOf(QStringLiteral("uploadctrl_request")) > lastFile;
}

// The payment form the order wizard shows at the moment, with that wizard;
// null while it shows another page.
ETProcessOrderWidgetFormBasedPayment* demoPaymentFormShown(ETOrderWizard*& wizard)
{
    wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
    auto* screen = wizard ? qobject_cast<ETWizardScreenProcessOrder*>(wizard->currentScreen()) : nullptr;
    if (!screen)
        return nullptr;
    ETProcessOrderWidgetFormBasedPayment* form = screen->paymentWidget();
    return screen->pages()->currentWidget() == form && form->isVisible() ? form : nullptr;
}

// Return on the form's "Jetzt bezahlen" every hundred ticks of a payer (a
// key the page was not ready for is lost); a form that cannot be paid in
// 600 ticks is given up so the order does not wait for ever.
void demoPaymentPressPayNow(ETOrderWizard* wizard, QWidget* engine, int ticks)
{
    if (ticks % 100 == 10) {
        engine->setFocus();
        QTest::keyClick(engine, Qt::Key_Return);
    }
    if (ticks > 600)
        wizard->reject();
}

// Chooses the pay method whose option begins with the text.
void demoPaymentChoose(ETOrderWizard* wizard, const QString& method)
{
    for (QRadioButton* radio : wizard->currentScreen()->widget()->findChildren<QRadioButton*>()) {
        if (radio->isVisible() && radio->text().startsWith(method))
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
    }
}

// The browser engine's widget inside the payment view (its class lives in
// the plug-in).
QWidget* demoPaymentEngineWidget(ETPaymentView* view)
{
    for (QWidget* child : view->findChildren<QWidget*>()) {
        if (QByteArray(child->metaObject()->className()) == "QWebEngineView")
            return child->focusProxy() ? child->focusProxy() : child;
    }
    return nullptr;
}

// The lab's record of the last order it finished.
QJsonObject demoPaymentLastOrder(const QString& received)
{
    int last = 0;
    for (const QString& name : QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs)) {
        if (QFileInfo::exists(received + QLatin1Char('/') + name + QStringLiteral("/order.json")))
            last = qMax(last, name.mid(6).toInt());
    }
    return QJsonDocument::fromJson(ZelkTest::readFile(received + QStringLiteral("/order-%1/order.json").arg(last)))
        .object();
}

// A photo mug from the start page's mug button with the picture dropped on
// it, then the cart page, answering "Ja" to the cart; true when the cart
// holds one line more.
bool demoPaymentMugIntoCart(const QString& picture)
{
    const int before = ETOrderGroup::instance()->count();
    {
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
                if (choice->text() == QLatin1String("Fototasse"))
                    choice->click();
            }
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        if (!AppTest::clickStartButton(QStringLiteral("ZGE001,ZGE011,ZGE012: normal")))
            return false;
    }
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    const ETPhotoFunPageList pages = ETPhotoFunController::instance()->currentDoublePage().pages();
    if (!view || pages.isEmpty() || !OrderEndToEnd::dropPictures(view, pages.first(), {picture}))
        return false;
    // A changed mug ends its editing as a book does: into the cart.
    return OrderEndToEnd::openBookIntoCart() && ETOrderGroup::instance()->count() == before + 1;
}

} // namespace

class TestDemoPayment : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabDemo> m_lab;
    QString m_resources;
    QString m_received;
    QStringList m_pictures;

    quint16 m_orderPort = 0;
    quint16 m_servicesPort = 0;

    // The lab stopped, as zelk-lab killed: its ports answer no more.
    void stopLab()
    {
        m_orderPort = m_lab->orderServer().port();
        m_servicesPort = m_lab->serviceServer().port();
        m_lab.reset();
    }

    // The lab started again on its ports with its received folder, as
    // zelk-lab run anew: it knows nothing of its earlier run but what that
    // run left in the folder.
    bool startLabAgain()
    {
        ZelkLabDemo::Options options;
        options.resourceFolder = m_resources;
        options.receivedFolder = m_received;
        options.certificateFolder = ZelkTest::makeTempDir(QStringLiteral("certificate"));
        options.port = m_orderPort;
        options.servicesPort = m_servicesPort;
        m_lab = std::make_unique<ZelkLabDemo>();
        return m_lab->start(options);
    }

    // The lab stopped and started again on its ports.
    bool restartLab()
    {
        stopLab();
        return startLabAgain();
    }

    // Runs the order wizard of the cart page's start with the driver; the
    // pages met.
    QStringList order(const OrderWizardTest::Customer& customer,
                      const std::function<void(ETOrderWizard*, const QString&)>& onPage, QStringList* log)
    {
        return OrderEndToEnd::runCartWizard(customer, 240000, onPage, log);
    }

    // Orders the cart as a customer with the given address who pays by
    // credit card, so that the lab shows its payment form.
    QStringList orderByCard(const QString& email, QStringList* log)
    {
        OrderWizardTest::Customer customer;
        customer.email = email;
        return order(
            customer,
            [](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("Payment"))
                    demoPaymentChoose(wizard, QStringLiteral("Visa"));
            },
            log);
    }

    // The titles of the messages the user was shown, in order.
    static QStringList toldTitles(const ZelkScriptedRequester& scripted)
    {
        QStringList titles;
        for (const ZelkScriptedRequester::Request& told : scripted.requests())
            titles << told.title;
        return titles;
    }

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_THREAD__)
        // The engine's own threads know nothing of the sanitizer's records.
        QSKIP("the browser engine is not built for ThreadSanitizer");
#endif
        QVERIFY(demoPaymentPrepared);
        QVERIFY2(QFileInfo::exists(ETPaymentViewPlugin::defaultPath()), qPrintable(ETPaymentViewPlugin::defaultPath()));
        ETPaymentViewPlugin::install();
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        m_resources = resources;
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        m_lab = OrderEndToEnd::startDemoLab(resources, m_received);
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        const QString services = ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/lab-services.xml");
        QVERIFY(m_lab->writeServicesSettings(services));
        const ZelkOptionResult started = readOptions({QStringLiteral("zelk"), QStringLiteral("-S"),
                                                      m_lab->orderServerOption(), QStringLiteral("-Y"),
                                                      QStringLiteral("-O"), services});
        QCOMPARE(started.outcome, ZelkOptionResult::Continue);
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1000), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        ETPaymentView::setFactory({});
        m_lab.reset();
    }

    // Each pay method the lab takes through its form, and what its form
    // asks for: the card, or the account a direct debit is drawn from.
    void paidInTheFormWithLoyaltyPoints_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("asks");
        QTest::addColumn<QString>("email");
        QTest::newRow("card") << QStringLiteral("Visa") << int(ZelkLabDemo::FormPayMethod)
                              << QStringLiteral("Kartennummer") << QStringLiteral("zahlt.online@example.org");
        QTest::newRow("direct debit") << QStringLiteral("Lastschrift")
                                      << ZelkLabXtci::DemoOrderLab::DebitPayMethod << QStringLiteral("IBAN")
                                      << QStringLiteral("zahlt.per.lastschrift@example.org");
    }

    void paidInTheFormWithLoyaltyPoints()
    {
        QFETCH(QString, method);
        QFETCH(int, payMethod);
        QFETCH(QString, asks);
        QFETCH(QString, email);
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool formShown = false;
        bool paid = false;
        QString formPage;
        QString refusedPage;
        QString loyaltyText;
        QStringList log;
        OrderWizardTest::Customer customer;
        customer.email = email;
        // The processing runs inside the click that leads to it: a timer of
        // its own pays in the form once it shows (the driver's timer waits
        // for that click).
        int ticks = 0;
        QTimer payer;
        payer.setInterval(200);
        connect(&payer, &QTimer::timeout, this, [&] {
            auto* wizard = qobject_cast<ETOrderWizard*>(QApplication::activeModalWidget());
            auto* screen = wizard ? qobject_cast<ETWizardScreenProcessOrder*>(wizard->currentScreen()) : nullptr;
            if (!screen || paid)
                return;
            ETProcessOrderWidgetFormBasedPayment* form = screen->paymentWidget();
            QWidget* engine = form->view() ? demoPaymentEngineWidget(form->view()) : nullptr;
            if (screen->pages()->currentWidget() != form || !engine || !engine->isVisible()
                || !demoPaymentAsked(lab, ZelkLabXtci::DemoOrderLab::PaymentFormPath))
                return;
            if (!formShown) {
                formShown = true;
                formPage = demoPaymentPage(form->startUrl());
                // The form sent without the account it asks for pays nothing.
                if (payMethod == ZelkLabXtci::DemoOrderLab::DebitPayMethod)
                    refusedPage = demoPaymentPay(form->startUrl(), "holder=Demo+Kunde&iban=&action=pay");
            }
            // The page's "Jetzt bezahlen" has the focus: Return in the form,
            // once the page takes keys (again after a while: a key the page
            // was not ready for is lost).
            if (++ticks == 5)
                AppTest::shot(wizard, QStringLiteral("demo-payment-form"));
            if (ticks % 50 == 5) {
                engine->setFocus();
                QTest::keyClick(engine, Qt::Key_Return);
            }
            // Paid from the form's own button (beside the refused try).
            paid = demoPaymentCount(lab, ZelkLabXtci::DemoOrderLab::PaymentPayPath) > (refusedPage.isEmpty() ? 0 : 1);
            // A form that cannot be paid would keep the order waiting.
            if (!paid && ticks > 300)
                wizard->reject();
        });
        payer.start();
        const QStringList pages = order(
            customer,
            [&](ETOrderWizard* wizard, const QString& page) {
                // A pay method for which the lab asks for its form.
                if (page == QLatin1String("Payment"))
                    demoPaymentChoose(wizard, method);
                if (page == QLatin1String("LoyaltyPartner")) {
                    auto* number = wizard->currentScreen()->widget()->findChild<QLineEdit*>(QStringLiteral("loyalty_idEdit"));
                    if (!number)
                        return;
                    for (QLabel* label : wizard->currentScreen()->widget()->findChildren<QLabel*>())
                        loyaltyText += label->text();
                    QTest::mouseClick(number, Qt::LeftButton);
                    QTest::keyClicks(number, demoPaymentPaybackNumber);
                    AppTest::shot(wizard, QStringLiteral("demo-loyalty"));
                }
            },
            &log);
        payer.stop();
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(formShown);
        QVERIFY2(formPage.contains(asks), qPrintable(formPage));
        if (payMethod == ZelkLabXtci::DemoOrderLab::DebitPayMethod) {
            QVERIFY2(refusedPage.contains(QStringLiteral("IBAN")) && refusedPage.contains(QStringLiteral("refused")),
                     qPrintable(refusedPage));
        }
        QVERIFY(paid);
        QVERIFY2(pages.contains(QStringLiteral("LoyaltyPartner")) && pages.endsWith(QStringLiteral("NetFinal")),
                 qPrintable(pages.join(QLatin1Char(' '))));
        QVERIFY2(loyaltyText.contains(QStringLiteral("PAYBACK")), qPrintable(loyaltyText));

        // The lab took the order: paid in the form, with the PAYBACK number
        // the customer gave.
        const QJsonObject record = demoPaymentLastOrder(m_received);
        QCOMPARE(record.value(QStringLiteral("pay_method")).toInt(), payMethod);
        QCOMPARE(record.value(QStringLiteral("payment")).toString(), QStringLiteral("paid"));
        const QJsonObject loyalty = record.value(QStringLiteral("loyalty")).toObject();
        QCOMPARE(loyalty.value(QStringLiteral("type")).toString(), QStringLiteral("payback"));
        QCOMPARE(loyalty.value(QStringLiteral("loyalty_id")).toString(), demoPaymentPaybackNumber);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

    // Three orders paid by card: a form for each, each naming above it, all
    // the while it shows, which of the three it pays (never the next one),
    // its product group and the amount that order is confirmed with, and in
    // the lab's page the number the lab finishes the order with; the
    // numbers differ.
    void eachOfThreeOrdersIsPaidInAFormThatNamesIt()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(demoPaymentMugIntoCart(m_pictures.at(4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QCOMPARE(ETOrderGroup::instance()->nonEmptyOrders().size(), 3);
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // Every form shown, and each text the line above it had meanwhile.
        QStringList forms;
        QList<QStringList> named;
        int ticks = 0;
        QTimer payer;
        payer.setInterval(100);
        connect(&payer, &QTimer::timeout, this, [&] {
            ETOrderWizard* wizard = nullptr;
            ETProcessOrderWidgetFormBasedPayment* form = demoPaymentFormShown(wizard);
            if (!form)
                return;
            if (forms.isEmpty() || forms.last() != form->startUrl()) {
                forms << form->startUrl();
                named << QStringList();
                ticks = 0;
            }
            if (!named.last().contains(form->orderText()))
                named.last() << form->orderText();
            QWidget* engine = form->view() ? demoPaymentEngineWidget(form->view()) : nullptr;
            const int shown = demoPaymentCount(lab, ZelkLabXtci::DemoOrderLab::PaymentFormPath);
            if (!engine || !engine->isVisible() || demoPaymentCount(lab, ZelkLabXtci::DemoOrderLab::PaymentPayPath) >= shown)
                return;
            if (++ticks == 5)
                AppTest::shot(wizard, QStringLiteral("demo-payment-form-%1").arg(forms.size()));
            demoPaymentPressPayNow(wizard, engine, ticks);
        });
        payer.start();
        QString confirmation;
        QStringList log;
        OrderWizardTest::Customer customer;
        customer.email = QStringLiteral("zahlt.dreimal@example.org");
        const QStringList pages = order(
            customer,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("Payment"))
                    demoPaymentChoose(wizard, QStringLiteral("Visa"));
                if (auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen()))
                    confirmation = last->browser()->toPlainText();
            },
            &log);
        payer.stop();
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QCOMPARE(demoPaymentCount(lab, ZelkLabXtci::DemoOrderLab::PaymentPayPath), 3);

        // Above each form, one text all the while: which order, its group,
        // its amount.
        QCOMPARE(forms.size(), 3);
        QList<int> asked;
        for (qsizetype i = 0; i < forms.size(); ++i) {
            QCOMPARE(named.at(i).size(), 1);
            QVERIFY2(named.at(i).first().contains(QStringLiteral("Bestellung %1 von 3").arg(i + 1)),
                     qPrintable(named.at(i).join(QLatin1Char('|'))));
            asked << CartOrders::cents(named.at(i).first());
        }
        QVERIFY2(named.at(0).first().contains(QStringLiteral("FOTOBÜCHER")), qPrintable(named.at(0).first()));
        QVERIFY2(named.at(1).first().contains(QStringLiteral("KALENDER")), qPrintable(named.at(1).first()));
        QList<int> confirmed = CartOrders::amountsAfter(confirmation, QStringLiteral("Auftragswert:"));
        std::sort(asked.begin(), asked.end());
        std::sort(confirmed.begin(), confirmed.end());
        QCOMPARE(asked, confirmed);

        // In the lab's page: the number each order is confirmed with.
        QStringList numbers;
        static const QRegularExpression numberPattern(QStringLiteral("Auftragsnummer:\\s*(\\S+)"));
        for (auto match = numberPattern.globalMatch(confirmation); match.hasNext();)
            numbers << match.next().captured(1);
        QCOMPARE(numbers.size(), 3);
        QCOMPARE(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), 3);
        QStringList paged;
        for (const QString& url : std::as_const(forms)) {
            const QString page = demoPaymentPage(url);
            for (const QString& number : std::as_const(numbers)) {
                if (page.contains(QStringLiteral("Bestellung ") + number + QLatin1Char('<')))
                    paged << number;
            }
        }
        std::sort(numbers.begin(), numbers.end());
        std::sort(paged.begin(), paged.end());
        QCOMPARE(paged, numbers);
    }

    void formThatFailsLeadsBackToThePayMethods()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        // The lab's payment page breaks off every time.
        lab.setFault(ZelkLabXtci::DemoOrderLab::PaymentFormPath, ZelkHttpServer::Reply::resetUnanswered(), 1, 1000);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Andere Zahlungsart wählen"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        int payments = 0;
        QStringList log;
        OrderWizardTest::Customer customer;
        customer.email = QStringLiteral("zahlt.anders@example.org");
        const QStringList pages = order(
            customer,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("Payment"))
                    demoPaymentChoose(wizard, ++payments == 1 ? QStringLiteral("Visa") : QStringLiteral("Rechnung"));
            },
            &log);
        lab.clearFaults();
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The message, then the pay methods again, then the order.
        const ZelkScriptedRequester::Request told = scripted.requests().value(0);
        QCOMPARE(told.title, QStringLiteral("Bezahlformular nicht erreichbar"));
        QVERIFY(told.buttonTexts.contains(QStringLiteral("Erneut versuchen")));
        QVERIFY(told.buttonTexts.contains(QStringLiteral("Andere Zahlungsart wählen")));
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("demo-payment-failed"));
        QCOMPARE(payments, 2);
        QCOMPARE(pages.count(QStringLiteral("Payment")), 2);
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        const QJsonObject record = demoPaymentLastOrder(m_received);
        QCOMPARE(record.value(QStringLiteral("pay_method")).toInt(), 3);
        QCOMPARE(record.value(QStringLiteral("payment")).toString(), QStringLiteral("none"));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

    // The lab stops and starts anew while the form of the second of two
    // orders shows, after that order's files came: the lab has dropped the
    // unfinished order.
    // The payment in the form it showed before is refused, the program
    // neither confirms nor forgets the order, tells the user, and keeps its
    // products in the cart; an order the lab finished before leaves the
    // cart, and the user learns its number.
    void anOrderTheRestartedLabDroppedStaysInTheCart()
    {
        ETOrderGroup::instance()->removeAll();
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(demoPaymentMugIntoCart(m_pictures.at(4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        const int orders = 2;
        QCOMPARE(ETOrderGroup::instance()->nonEmptyOrders().size(), orders);
        m_lab->orderServer().clearRequests();
        ZelkScriptedRequester scripted;
        // The refused payment is not offered again: the note that the order
        // did not arrive, then the note of the order finished before it.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The lab starts anew once the last order's form shows and its files
        // came (its last upload control asked after its uploads, seen on two
        // ticks in a row: answered by then).
        QStringList forms;
        bool restarted = false;
        bool restartFailed = false;
        int settled = 0;
        int ticks = 0;
        QTimer payer;
        payer.setInterval(100);
        connect(&payer, &QTimer::timeout, this, [&] {
            ETOrderWizard* wizard = nullptr;
            ETProcessOrderWidgetFormBasedPayment* form = demoPaymentFormShown(wizard);
            if (!form || restartFailed)
                return;
            if (forms.isEmpty() || forms.last() != form->startUrl()) {
                forms << form->startUrl();
                ticks = 0;
            }
            ZelkHttpServer& lab = m_lab->orderServer();
            const bool last = forms.size() == orders;
            if (last && !restarted) {
                settled = demoPaymentFilesCame(lab) ? settled + 1 : 0;
                if (settled < 2)
                    return;
                restarted = true;
                restartFailed = !restartLab();
                return;
            }
            QWidget* engine = form->view() ? demoPaymentEngineWidget(form->view()) : nullptr;
            const int paid = demoPaymentCount(lab, ZelkLabXtci::DemoOrderLab::PaymentPayPath);
            const bool unpaid =
                last ? paid == 0 : paid < demoPaymentCount(lab, ZelkLabXtci::DemoOrderLab::PaymentFormPath);
            if (!engine || !engine->isVisible() || !unpaid)
                return;
            // "Jetzt bezahlen" in the form the lab showed before it started
            // anew.
            demoPaymentPressPayNow(wizard, engine, ++ticks);
        });
        payer.start();
        QStringList log;
        const QStringList pages = orderByCard(QStringLiteral("neustart@example.org"), &log);
        payer.stop();
        QVERIFY(!restartFailed);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(restarted);
        QCOMPARE(forms.size(), orders);
        // Not confirmed: no last page, the order's products in the cart.
        QVERIFY2(!pages.contains(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        const QList<ETOrder*> left = ETOrderGroup::instance()->nonEmptyOrders();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first()->orderItems().size(), 1);
        // The user was told: the payment did not go through, and which
        // order the lab took before.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(scripted.count() >= 1);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Bestellung nicht angekommen"));
        QVERIFY2(scripted.requests().first().text.contains(QStringLiteral("noch einmal ab")),
                 qPrintable(scripted.requests().first().text));
        const QStringList titles = toldTitles(scripted);
        QVERIFY2(!titles.contains(QStringLiteral("Vorgang abbrechen")), qPrintable(titles.join(QLatin1Char('|'))));
        QVERIFY2(titles.contains(QStringLiteral("Bestellung teilweise abgeschlossen")),
                 qPrintable(titles.join(QLatin1Char('|'))));
        // Every order the lab finished is whole: its declaration beside it.
        for (const QString& name : QDir(m_received).entryList({QStringLiteral("order-*")}, QDir::Dirs)) {
            const QDir folder(m_received + QLatin1Char('/') + name);
            if (folder.exists(QStringLiteral("order.json")))
                QVERIFY2(folder.exists(QStringLiteral("orderdeclaration.xml")), qPrintable(folder.path()));
        }
        ETOrderGroup::instance()->removeAll();
    }

    // The lab is killed while an order's form shows, after its files came:
    // "Jetzt bezahlen" cannot reach it, and the user is offered to try
    // again. The lab runs anew meanwhile and has dropped the unfinished
    // order: "Erneut versuchen" brings its refusal, which the program reads.
    // It says plainly that the order did not arrive and must be sent again,
    // offers no further retry (which would end the same way for ever), and
    // the order's products stay in the cart.
    void retryAfterTheLabRanAnewSaysTheOrderDidNotArrive()
    {
        ETOrderGroup::instance()->removeAll();
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        m_lab->orderServer().clearRequests();
        ZelkScriptedRequester scripted;
        // The form not reachable: try again; then the note.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Erneut versuchen"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool stopped = false;
        bool unreachable = false;
        bool restartFailed = false;
        int settled = 0;
        int ticks = 0;
        // The lab comes back while the user reads that the form cannot be
        // reached.
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request& request) {
            if (request.title == QLatin1String("Bezahlformular nicht erreichbar") && !m_lab) {
                unreachable = true;
                restartFailed = !startLabAgain();
                if (!restartFailed)
                    m_lab->orderServer().clearRequests();
            }
        });
        QTimer payer;
        payer.setInterval(100);
        connect(&payer, &QTimer::timeout, this, [&] {
            ETOrderWizard* wizard = nullptr;
            ETProcessOrderWidgetFormBasedPayment* form = demoPaymentFormShown(wizard);
            if (!form || unreachable || restartFailed)
                return;
            if (!stopped) {
                settled = demoPaymentFilesCame(m_lab->orderServer()) ? settled + 1 : 0;
                if (settled < 2)
                    return;
                stopped = true;
                stopLab();
                return;
            }
            QWidget* engine = form->view() ? demoPaymentEngineWidget(form->view()) : nullptr;
            if (engine && engine->isVisible())
                demoPaymentPressPayNow(wizard, engine, ++ticks);
        });
        payer.start();
        QStringList log;
        const QStringList pages = orderByCard(QStringLiteral("neu.gesendet@example.org"), &log);
        payer.stop();
        scripted.setOnRequest({});
        if (!m_lab)
            QVERIFY(startLabAgain());
        QVERIFY(!restartFailed);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(stopped);
        QVERIFY(unreachable);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The form could not be reached, then the plain note, and nothing
        // else: no payment question that would only come back.
        const QStringList titles = toldTitles(scripted);
        QCOMPARE(titles, (QStringList{QStringLiteral("Bezahlformular nicht erreichbar"),
                                      QStringLiteral("Bestellung nicht angekommen")}));
        const ZelkScriptedRequester::Request told = scripted.requests().at(1);
        QVERIFY2(told.text.contains(QStringLiteral("nicht angekommen")) && told.text.contains(QStringLiteral("Warenkorb")),
                 qPrintable(told.text));
        QVERIFY(!told.buttonTexts.contains(QStringLiteral("Erneut versuchen")));
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("demo-payment-order-unknown"));
        // The retried form asked once; nothing was paid.
        QCOMPARE(demoPaymentCount(m_lab->orderServer(), ZelkLabXtci::DemoOrderLab::PaymentFormPath), 1);
        QCOMPARE(demoPaymentCount(m_lab->orderServer(), ZelkLabXtci::DemoOrderLab::PaymentPayPath), 0);
        // Not confirmed: the book still in the cart.
        QVERIFY2(!pages.contains(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        const QList<ETOrder*> left = ETOrderGroup::instance()->nonEmptyOrders();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first()->orderItems().size(), 1);
        ETOrderGroup::instance()->removeAll();
    }
};

ZELK_TEST_MAIN(TestDemoPayment)
#include "tst_demopayment.moc"
