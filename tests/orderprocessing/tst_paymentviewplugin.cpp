// The payment view's plug-in when it cannot be loaded (missing, or a file
// that is no payment view plug-in): the form gets no view, the payment ends
// as failed once the caller is done, the widget holds the message for the
// customer, and the log names the file and the reason. The plug-in is
// looked for in the library folder beside the program folder. The OpenGL
// context the engine shares is made just before the first load, not at
// start.
#include "ZelkTest.h"

#include "ETPaymentView.h"
#include "ETPaymentViewPlugin.h"
#include "ETProcessOrderWidgetFormBasedPayment.h"

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QSignalSpy>

class TestPaymentViewPlugin : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ETPaymentView::setFactory({}); }

    void theDefaultPathIsTheLibraryFolderBesideTheProgram()
    {
        QCOMPARE(ETPaymentViewPlugin::defaultPath(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/zelkpaymentview.so")));
    }

    // Runs before any other load of this process.
    void theSharedContextIsMadeAtTheFirstLoad()
    {
        ETPaymentViewPlugin::install(ZelkTest::makeTempDir(QStringLiteral("plugin")) + QStringLiteral("/none.so"));
        ETProcessOrderWidgetFormBasedPayment widget;
        QVERIFY(!QOpenGLContext::globalShareContext());
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        ZelkTest::MessageRecorder recorder;
        widget.startPayment(QStringLiteral("https://127.0.0.1/form"), QStringLiteral("https://127.0.0.1/ok"),
                            QStringLiteral("https://127.0.0.1/fail"));
        QVERIFY(!widget.view());
        QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        QVERIFY(shared);
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        // Made once for the process.
        widget.reloadPayment();
        QCOMPARE(QOpenGLContext::globalShareContext(), shared);
    }

    void aPluginThatCannotBeLoadedFailsThePayment_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("not a library") << "text";
        QTest::newRow("a library without the plug-in") << "library";
    }
    void aPluginThatCannotBeLoadedFailsThePayment()
    {
        QFETCH(QString, kind);
        QString path = ZelkTest::makeTempDir(QStringLiteral("plugin")) + QStringLiteral("/zelkpaymentview.so");
        if (kind == QLatin1String("text"))
            QVERIFY(ZelkTest::writeFile(path, "no shared object"));
        if (kind == QLatin1String("library")) {
            path = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libzelkcore.so"));
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        }
        ETPaymentViewPlugin::install(path);
        ZelkTest::MessageRecorder recorder;
        ETProcessOrderWidgetFormBasedPayment widget;
        QSignalSpy succeeded(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentSuccess);
        QSignalSpy failed(&widget, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed);
        QVERIFY(widget.viewError().isEmpty());
        widget.startPayment(QStringLiteral("https://127.0.0.1/form"), QStringLiteral("https://127.0.0.1/ok"),
                            QStringLiteral("https://127.0.0.1/fail"));
        QVERIFY(!widget.view());
        QVERIFY(widget.viewError().contains(QStringLiteral("Online-Bezahlung")));
        // Ended once the caller is done, as for a refused address.
        QVERIFY(failed.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(failed.size(), 1);
        QVERIFY(succeeded.isEmpty());
        // The log says which file and why.
        bool named = false;
        for (const QString& warning : recorder.warnings())
            named = named || (warning.contains(QStringLiteral("cannot be loaded")) && warning.contains(path));
        QVERIFY2(named, qPrintable(recorder.warnings().join(QLatin1Char('\n'))));

        // A second try fails the same way.
        widget.reloadPayment();
        QCoreApplication::processEvents();
        QCOMPARE(failed.size(), 2);
        QVERIFY(!widget.view());
    }
};

ZELK_TEST_MAIN(TestPaymentViewPlugin)
#include "tst_paymentviewplugin.moc"
