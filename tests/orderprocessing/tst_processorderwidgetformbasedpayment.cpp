// The web payment form's widget with a scripted view: which finished page
// loads end the payment (failure first, success with the full address,
// prefixes case-sensitive, an empty failure address never matching), the
// address loaded as already encoded, reloading, and the start addresses it
// refuses.
#include "ZelkTest.h"

#include "ETPaymentView.h"
#include "ETProcessOrderWidgetFormBasedPayment.h"

#include <QSignalSpy>

namespace {

// Remembers what it was asked to load; the test plays the page loads.
class FormBasedPaymentTestView : public ETPaymentView
{
public:
    using ETPaymentView::ETPaymentView;

    void load(const QUrl& url) override
    {
        loaded << url;
        m_current = url;
    }
    QUrl currentUrl() const override { return m_current; }
    // The site shows the address; the page load ends.
    void finishLoad(const QUrl& url)
    {
        m_current = url;
        emit loadProgress(100);
    }
    // The page at the address could not be loaded.
    void failLoad(const QUrl& url, const QString& reason)
    {
        m_current = url;
        emit loadFailed(url, reason);
    }

    QList<QUrl> loaded;

private:
    QUrl m_current;
};

FormBasedPaymentTestView* formBasedPaymentTestView(const ETProcessOrderWidgetFormBasedPayment& widget)
{
    return dynamic_cast<FormBasedPaymentTestView*>(widget.view());
}

} // namespace

class TestProcessOrderWidgetFormBasedPayment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ETPaymentView::setFactory([](QWidget* parent) { return new FormBasedPaymentTestView(parent); });
    }

    void cleanupTestCase() { ETPaymentView::setFactory({}); }

    void finishedLoadsEndThePayment_data()
    {
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("begins with both: failure") << "https://127.0.0.1/pay" << "https://127.0.0.1/pay/fail"
                                                   << "https://127.0.0.1/pay/fail?code=5" << "failed";
        QTest::newRow("success prefix") << "https://127.0.0.1/pay/ok" << "https://127.0.0.1/pay/fail"
                                        << "https://127.0.0.1/pay/ok?order=ORD-1" << "success";
        QTest::newRow("empty failure never matches") << "https://127.0.0.1/pay/ok" << ""
                                                     << "https://127.0.0.1/form/step2" << "none";
        QTest::newRow("empty failure, success") << "https://127.0.0.1/pay/ok" << ""
                                                << "https://127.0.0.1/pay/ok" << "success";
        QTest::newRow("neither") << "https://127.0.0.1/pay/ok" << "https://127.0.0.1/pay/fail"
                                 << "https://127.0.0.1/form?page=2" << "none";
        QTest::newRow("prefixes are case-sensitive") << "https://127.0.0.1/pay/OK" << "https://127.0.0.1/pay/FAIL"
                                                     << "https://127.0.0.1/pay/ok" << "none";
        QTest::newRow("empty success never matches") << "" << "https://127.0.0.1/pay/fail"
                                                     << "https://127.0.0.1/pay/ok" << "none";
    }
    void finishedLoadsEndThePayment()
    {
        QFETCH(QString, success);
        QFETCH(QString, failure);
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        ETProcessOrderWidgetFormBasedPayment widget;
        QSignalSpy succeeded(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentSuccess);
        QSignalSpy failed(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed);
        widget.startPayment(QStringLiteral("https://127.0.0.1/form"), success, failure);
        formBasedPaymentTestView(widget)->finishLoad(QUrl::fromEncoded(target.toLatin1()));
        QCOMPARE(failed.size(), outcome == QLatin1String("failed") ? 1 : 0);
        QCOMPARE(succeeded.size(), outcome == QLatin1String("success") ? 1 : 0);
        if (outcome == QLatin1String("success"))
            QCOMPARE(succeeded.first().first().toString(), target);
    }

    // The view's address in encoded form reaches the comparison; loads that
    // are still running do not.
    void loadProgressTestsTheEncodedAddressWhenDone()
    {
        ETProcessOrderWidgetFormBasedPayment widget;
        QSignalSpy succeeded(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentSuccess);
        widget.startPayment(QStringLiteral("https://127.0.0.1/form"), QStringLiteral("https://127.0.0.1/done?name=M%C3%BC"),
                            QStringLiteral("https://127.0.0.1/fail"));
        FormBasedPaymentTestView* view = formBasedPaymentTestView(widget);
        ZelkTest::MessageRecorder recorder;
        view->load(QUrl(QStringLiteral("https://127.0.0.1/done?name=Mü&x=a b")));
        emit view->loadProgress(40);
        QVERIFY(succeeded.isEmpty());
        // The log names the page, never the session or signature of its query.
        QVERIFY(recorder.contains(QStringLiteral("Loading https://127.0.0.1/done. finished %40")));
        emit view->loadProgress(100);
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(succeeded.first().first().toString(), QStringLiteral("https://127.0.0.1/done?name=M%C3%BC&x=a%20b"));
        view->finishLoad(QUrl(QStringLiteral("https://127.0.0.1/fail?sig=a%2Fb#top")));
        view->finishLoad(QUrl(QStringLiteral("https://anna:geheim@127.0.0.1/form?session=S%2B1")));
        QVERIFY(recorder.contains(QStringLiteral("navigatedTo(https://127.0.0.1/done) payment success")));
        QVERIFY(recorder.contains(QStringLiteral("navigatedTo(https://127.0.0.1/fail) is payment failed")));
        QVERIFY(recorder.contains(QStringLiteral("navigatedTo(https://127.0.0.1/form) is neither")));
        for (const QString& message : recorder.messages()) {
            for (const char* secret : {"name=", "sig=", "session=", "geheim", "#top"})
                QVERIFY2(!message.contains(QLatin1String(secret)), qPrintable(message));
        }
    }

    // A page that cannot be loaded ends the wait with the reason, unless it
    // is the lab's own success or failure address: the payment ended there.
    void failedLoads_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("the form") << "https://127.0.0.1/form?order=1" << "unavailable";
        QTest::newRow("a page of the form's site") << "https://pay.lab.example/step2" << "unavailable";
        QTest::newRow("the success address") << "https://127.0.0.1/pay/ok?order=1" << "success";
        QTest::newRow("the failure address") << "https://127.0.0.1/pay/fail?order=1" << "failed";
    }
    void failedLoads()
    {
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        ETProcessOrderWidgetFormBasedPayment widget;
        QSignalSpy succeeded(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentSuccess);
        QSignalSpy failed(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed);
        QSignalSpy unavailable(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentLoadFailed);
        widget.startPayment(QStringLiteral("https://127.0.0.1/form?order=1"), QStringLiteral("https://127.0.0.1/pay/ok"),
                            QStringLiteral("https://127.0.0.1/pay/fail"));
        ZelkTest::MessageRecorder recorder;
        formBasedPaymentTestView(widget)->failLoad(QUrl::fromEncoded(target.toLatin1()),
                                                   QStringLiteral("Verbindung abgelehnt"));
        QCOMPARE(unavailable.size(), outcome == QLatin1String("unavailable") ? 1 : 0);
        QCOMPARE(succeeded.size(), outcome == QLatin1String("success") ? 1 : 0);
        QCOMPARE(failed.size(), outcome == QLatin1String("failed") ? 1 : 0);
        if (outcome == QLatin1String("unavailable")) {
            QCOMPARE(unavailable.first().first().toString(), QStringLiteral("Verbindung abgelehnt"));
            // The log names the page without its query.
            for (const QString& message : recorder.messages())
                QVERIFY2(!message.contains(QStringLiteral("order=")), qPrintable(message));
        }
    }

    void startAddressIsTakenAsAlreadyEncoded()
    {
        ETProcessOrderWidgetFormBasedPayment widget;
        widget.startPayment(QStringLiteral("https://127.0.0.1:4443/form?back=%2Fcart%3Fa%3D1"), QString(), QString());
        FormBasedPaymentTestView* view = formBasedPaymentTestView(widget);
        QCOMPARE(view->loaded.size(), 1);
        QCOMPARE(view->loaded.first().toEncoded(), QByteArray("https://127.0.0.1:4443/form?back=%2Fcart%3Fa%3D1"));
        QCOMPARE(widget.startUrl(), QStringLiteral("https://127.0.0.1:4443/form?back=%2Fcart%3Fa%3D1"));
        view->finishLoad(QUrl(QStringLiteral("https://127.0.0.1:4443/form/2")));
        widget.reloadPayment();
        QCOMPARE(view->loaded.size(), 2);
        QCOMPARE(view->loaded.last(), view->loaded.first());
    }

    void startAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://pay.lab.example/form?id=1" << true;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080/form" << true;
        QTest::newRow("http on ::1") << "http://[::1]:8080/form" << true;
        QTest::newRow("http on localhost") << "http://localhost:8080/form" << true;
        QTest::newRow("http elsewhere") << "http://pay.lab.example/form" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp on 127.0.0.1") << "ftp://127.0.0.1/form" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void startAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        ETProcessOrderWidgetFormBasedPayment widget;
        QSignalSpy failed(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed);
        widget.startPayment(address, QStringLiteral("https://127.0.0.1/ok"), QStringLiteral("https://127.0.0.1/fail"));
        QCOMPARE(formBasedPaymentTestView(widget)->loaded.size(), allowed ? 1 : 0);
        // A refused form ends the payment as failed, once the caller is done.
        QVERIFY(failed.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(failed.size(), allowed ? 0 : 1);
    }
};

ZELK_TEST_MAIN(TestProcessOrderWidgetFormBasedPayment)
#include "tst_processorderwidgetformbasedpayment.moc"
