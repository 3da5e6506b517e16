// The program's payment view, the browser engine loaded from its plug-in
// as the program loads it, on the local lab's payment page: the page
// redirects to the lab's success address, and the payment widget ends the
// payment with the full address the engine shows. The program makes the
// OpenGL context the engine shares only when it loads the engine, early
// enough for the engine.
#include "ZelkHttpServer.h"
#include "ZelkLabXtci.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETPaymentView.h"
#include "ETPaymentViewPlugin.h"
#include "ETProcessOrderWidgetFormBasedPayment.h"

#include <QFileInfo>
#include <QOpenGLContext>
#include <QSignalSpy>

namespace {

// Before the application object of this process.
const bool paymentWebEngineViewPrepared = [] {
    ETPaymentViewPlugin::prepareApplication();
    return true;
}();

} // namespace

class TestPaymentWebEngineView : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_lab;

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_THREAD__)
        // The engine's own threads know nothing of the sanitizer's records.
        QSKIP("the browser engine is not built for ThreadSanitizer");
#endif
        QVERIFY(paymentWebEngineViewPrepared);
        QVERIFY(m_lab.start());
        // The test program sits in the program folder: the plug-in is found
        // where the program finds it.
        QVERIFY2(QFileInfo::exists(ETPaymentViewPlugin::defaultPath()), qPrintable(ETPaymentViewPlugin::defaultPath()));
        ETPaymentViewPlugin::install();
    }

    void cleanupTestCase() { ETPaymentView::setFactory({}); }

    void redirectToTheSuccessAddressEndsThePayment()
    {
        const QByteArray success = m_lab.url(QStringLiteral("/payment/ok")).toEncoded();
        m_lab.setRoute("/payment/form", ZelkLabXtci::paymentRedirect(success + "?order=ORD-1&sig=a%2Fb"));
        m_lab.setRoute("/payment/ok", ZelkHttpServer::Reply{200, "<html><body><h1>Zahlung erfolgreich</h1></body></html>",
                                                            0, "text/html"});
        ETProcessOrderWidgetFormBasedPayment widget;
        // The engine is loaded for the first form, not before, and so is
        // the context it shares.
        QVERIFY(!widget.view());
        QVERIFY(!QOpenGLContext::globalShareContext());
        ZelkTest::MessageRecorder recorder;
        widget.resize(640, 480);
        widget.show();
        QSignalSpy succeeded(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentSuccess);
        QSignalSpy failed(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed);
        widget.startPayment(m_lab.url(QStringLiteral("/payment/form")).toString() + QStringLiteral("?session=S%2B1"),
                            QString::fromLatin1(success), m_lab.url(QStringLiteral("/payment/fail")).toString());
        QVERIFY(widget.view());
        QVERIFY(widget.view()->inherits("ETPaymentWebEngineView"));
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        QVERIFY(widget.viewError().isEmpty());
        QVERIFY(succeeded.wait(60000));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(succeeded.first().first().toString(), QString::fromLatin1(success + "?order=ORD-1&sig=a%2Fb"));
        QVERIFY(failed.isEmpty());
        // The engine found the shared context when it loaded: it warns when
        // it is started without one. Where OpenGL works (not on the
        // off-screen platform) it also draws with it.
        const bool openGL = QOpenGLContext::globalShareContext()->isValid();
        for (const QString& warning : recorder.warnings()) {
            QVERIFY2(!warning.contains(QStringLiteral("initialized from a plugin")), qPrintable(warning));
            QVERIFY2(!openGL || !warning.contains(QStringLiteral("used before")), qPrintable(warning));
        }
        // The form was asked for with its address as given.
        bool formAsked = false;
        for (const ZelkHttpServer::Request& request : m_lab.requests())
            formAsked = formAsked || request.target == "/payment/form?session=S%2B1";
        QVERIFY(formAsked);
        const QString shots = ZelkTest::screenshotFolder();
        if (!shots.isEmpty()) {
            QTest::qWait(500);
            QVERIFY(widget.grab().save(shots + QStringLiteral("/ETProcessOrderWidgetFormBasedPayment.png")));
        }
    }
};

ZELK_TEST_MAIN(TestPaymentWebEngineView)
#include "tst_paymentwebengineview.moc"
