#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkHttpServer.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestWidgets.h"

#include "ETAddOnDownloader.h"
#include "ETAddOnInstallationProgressDialog.h"
#include "ETAddOnWebPage.h"
#include "ETAddOnWebView.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETFileSystemWatcher.h"
#include "ETImageListDelegate.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTheme.h"
#include "ETVersionConfig.h"

#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QTimer>
#include <QUrlQuery>

#include <ctime>

namespace {

const QString kAborted = QStringLiteral("Die Installation der Zusatzpakete wurde abgebrochen.");
const QString kDone = QStringLiteral("Installation der Zusatzpakete abgeschlossen.");
const QString kSomeFailed = QStringLiteral("Einige Zusatzpakete konnten nicht installiert werden.");
const QString kNoChoice = QStringLiteral("Ihre Auswahl konnte nicht ermittelt werden. Evtl. liegt hier ein interner "
                                         "Fehler vor. Bitte probieren Sie es in einigen Tagen noch einmal.");

ETTheme theme(const QString& id)
{
    ETTheme result(id, id);
    result.setId(id, 6);
    return result;
}

QByteArray fixtureBytes(const QString& name)
{
    return ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("app/addon/") + name));
}

QImage catalogueImage()
{
    QImage image(220, 90, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#f6efe2")));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(QStringLiteral("#c0622b")), QColor(QStringLiteral("#e3a33b")),
                              QColor(QStringLiteral("#7a9a3c")), QColor(QStringLiteral("#5b8fd6"))};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(colours[i]);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(10 + i * 52, 12, 44, 66), 6, 6);
    }
    return image;
}

} // namespace

// The add-on dialog against a catalogue server on 127.0.0.1: its pages, the
// package links and the installation with its progress window.
class TestAddOnDownloader : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_server;
    QString m_resources;
    QString m_addOnDir;

    QString packageUrl(const QString& name) const { return m_server.url(QStringLiteral("/packages/") + name).toString(); }

    QUrl magicLink(const QString& query) const
    {
        QUrl url = m_server.url(QStringLiteral("/layout/default/install.php"));
        url.setQuery(QStringLiteral("x=1&MAGICWORD&") + query, QUrl::StrictMode);
        return url;
    }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const ZelkHttpServer::Request& request : m_server.requests())
            paths << QString::fromLatin1(request.path);
        return paths;
    }

    bool installed(const QString& relative) const { return QFile::exists(m_addOnDir + relative); }

    static QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

    void removeAddOns() { QDir(m_addOnDir).removeRecursively(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("products")), m_resources));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/downloads"),
                                   m_resources + QStringLiteral("/icons/downloads")));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"), "<appearance/>"));
        ETAppearanceConfig::instance()->load();
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"),
                                    "<config><client id_mac=\"37\"/><language>de</language>"
                                    "<addoncatalogue url=\""
                                        + m_server.url(QString()).toString().toUtf8()
                                        + "/\"/></config>"));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/keyaccount.xml"),
                                    "<keyaccounts><masterkeyaccount>4711</masterkeyaccount></keyaccounts>"));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/version.xml"),
                                    "<versioninfo><version number=\"2.7.1\"/></versioninfo>"));
        ETApplicationConfig::instance()->load();
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 4711);
        m_addOnDir = ETPlatformIndependent::instance()->addOnDir();
        QVERIFY(m_addOnDir.contains(QStringLiteral("kvb/4711/addons")));

        const QByteArray page = "<html><body><h1>Katalog</h1><p>Neue Motive</p><img src=\"bild.png\">"
                                "<img src=\"file:///etc/hostname\">"
                                "<a href=\"herbst.php?page=2\">weiter</a></body></html>";
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(catalogueImage().save(&buffer, "PNG"));
        m_server.setRoute("/layout/default/bild.png", ZelkHttpServer::Reply{200, png, 0, "image/png"});
        ZelkHttpServer::Reply html{200, page, 0, "text/html; charset=utf-8"};
        m_server.setRoute("/layout/default/index.php", html);
        m_server.setRoute("/layout/default/herbst.php",
                          ZelkHttpServer::Reply{200, "<html><body><p>Seite zwei: Herbstmotive</p></body></html>", 0,
                                                "text/html; charset=utf-8"});
        m_server.setRoute("/packages/herbst.zip", ZelkHttpServer::Reply{200, fixtureBytes(QStringLiteral("herbst.zip"))});
        m_server.setRoute("/packages/sterne.zip", ZelkHttpServer::Reply{200, fixtureBytes(QStringLiteral("sterne.zip"))});
        m_server.setRoute("/packages/rahmen.zip", ZelkHttpServer::Reply{200, fixtureBytes(QStringLiteral("rahmen.zip"))});
        m_server.setRoute("/packages/boese.zip", ZelkHttpServer::Reply{200, fixtureBytes(QStringLiteral("boese.zip"))});
        m_server.setRoute("/packages/leer.zip", ZelkHttpServer::Reply{200, QByteArray()});
        m_server.setRoute("/sessions/drei.ses",
                          ZelkHttpServer::Reply{200, (packageUrl(QStringLiteral("herbst.zip")) + QLatin1Char('\n')
                                                      + packageUrl(QStringLiteral("sterne.zip")) + QLatin1Char('\n')
                                                      + packageUrl(QStringLiteral("rahmen.zip")))
                                                         .toUtf8()});
        m_server.setRoute("/sessions/zwei.ses",
                          ZelkHttpServer::Reply{200, (packageUrl(QStringLiteral("herbst.zip")) + QLatin1Char('\n')
                                                      + packageUrl(QStringLiteral("sterne.zip")) + QLatin1Char('\n'))
                                                         .toUtf8()});
    }

    void init() { m_server.clearRequests(); }

    void catalogueAddress()
    {
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("herbst & winter")), ETProductType(6), ETAddOnDownloader::Cliparts);
        const QUrl url = dialog.buildCatalogueUrl(ETAddOnDownloader::Masks);
        QCOMPARE(url.path(), QStringLiteral("/layout/default/index.php"));
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        // Values in their order, each percent-encoded.
        const QString expected =
            QStringLiteral("type=masks&os=linux&clientid=37&version=%1&language=de&keyaccount=4711&product=BKQ6"
                           "&theme=herbst%20%26%20winter")
                .arg(ETVersionConfig::instance()->versionAsNumber());
        QCOMPARE(url.query(QUrl::FullyEncoded), expected);
        QCOMPARE(QUrlQuery(dialog.buildCatalogueUrl(ETAddOnDownloader::Backgrounds)).queryItemValue("type"),
                 QStringLiteral("backgrounds"));
        QCOMPARE(QUrlQuery(dialog.buildCatalogueUrl(ETAddOnDownloader::Contents)).queryItemValue("type"),
                 QStringLiteral("contents"));
        QCOMPARE(QUrlQuery(dialog.buildCatalogueUrl(ETAddOnDownloader::Cliparts)).queryItemValue("type"),
                 QStringLiteral("cliparts"));
        QVERIFY(scripted.requests().isEmpty());
    }

    // A catalogue address with a login in it is no catalogue: the login
    // would go with every page and into the log.
    void catalogueAddressWithALoginIsRefused()
    {
        const QByteArray config = ZelkTest::readFile(m_resources + QStringLiteral("/default.xml"));
        const auto restore = qScopeGuard([&] {
            ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config);
            ETApplicationConfig::instance()->load();
        });
        QVERIFY(!ETAddOnDownloader::catalogueServer().isEmpty());
        QByteArray withLogin = config;
        withLogin.replace("http://127.0.0.1", "http://anna:geheim@127.0.0.1");
        QVERIFY(withLogin != config);
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), withLogin));
        ETApplicationConfig::instance()->load();
        QVERIFY(ETAddOnDownloader::catalogueServer().isEmpty());
    }

    void window()
    {
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Mehr herunterladen..."));
        QCOMPARE(dialog.size(), QSize(800, 600));
        QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
        QVERIFY(dialog.windowFlags() & Qt::WindowSystemMenuHint);
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(dialog.pageStack()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 1, 1, 3}));
        QCOMPARE(grid->columnStretch(0), 2);
        QPushButton* close = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Schließen"))
                close = button;
        QVERIFY(close);
        grid->getItemPosition(grid->indexOf(close), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column}), QList<int>({1, 2}));

        QListView* list = dialog.listView();
        QCOMPARE(list->viewMode(), QListView::IconMode);
        QCOMPARE(list->gridSize(), QSize(160, 70));
        QCOMPARE(list->width(), 165);
        auto* delegate = qobject_cast<ETImageListDelegate*>(list->itemDelegate());
        QVERIFY(delegate);
        QVERIFY(!delegate->highlightColor().isValid());

        const QModelIndex first = dialog.listModel()->index(0, 0);
        QCOMPARE(first.data(Qt::UserRole + 1).toInt(), 0);
        QCOMPARE(first.data(Qt::SizeHintRole).toSize(), QSize(160, 80));
        QCOMPARE(dialog.listModel()->flags(first), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        for (int row2 = 0; row2 < dialog.listModel()->rowCount(); ++row2)
            QVERIFY(!dialog.listModel()->item(row2)->icon().isNull());
        // Each of the four pages was checked once and loaded once, with its picture.
        QCOMPARE(requestedPaths().count(QStringLiteral("/layout/default/bild.png")), 4);
        QCOMPARE(m_server.requests().size(), 12);
        QVERIFY(scripted.requests().isEmpty());
    }

    void pages_data()
    {
        QTest::addColumn<int>("productType");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<bool>("selected");

        const QStringList all = {QStringLiteral("Hintergründe"), QStringLiteral("Inhalte"), QStringLiteral("Cliparts"),
                                 QStringLiteral("Passepartout")};
        QTest::newRow("theme book, backgrounds") << 6 << "urlaub" << 0 << all << 0 << true;
        QTest::newRow("theme book, masks") << 6 << "urlaub" << 3 << all << 3 << true;
        QTest::newRow("theme book, contents") << 6 << "urlaub" << 1 << all << 1 << true;
        QTest::newRow("normal theme, contents: none raised")
            << 6 << "normal" << 1
            << QStringList{QStringLiteral("Hintergründe"), QStringLiteral("Cliparts"), QStringLiteral("Passepartout")}
            << 0 << false;
        QTest::newRow("normal theme in capitals, cliparts")
            << 6 << "Normal" << 2
            << QStringList{QStringLiteral("Hintergründe"), QStringLiteral("Cliparts"), QStringLiteral("Passepartout")}
            << 1 << true;
        QTest::newRow("no backgrounds, backgrounds: none raised")
            << 7 << "urlaub" << 0
            << QStringList{QStringLiteral("Inhalte"), QStringLiteral("Cliparts"), QStringLiteral("Passepartout")} << 0
            << false;
        QTest::newRow("no backgrounds, normal theme, masks")
            << 7 << "normal" << 3 << QStringList{QStringLiteral("Cliparts"), QStringLiteral("Passepartout")} << 1
            << true;
    }

    void pages()
    {
        QFETCH(int, productType);
        QFETCH(QString, theme);
        QFETCH(int, kind);
        QFETCH(QStringList, labels);
        QFETCH(int, shownRow);
        QFETCH(bool, selected);

        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(::theme(theme.toLower()), ETProductType(productType), kind);
        QStringList shown;
        for (int row = 0; row < dialog.listModel()->rowCount(); ++row)
            shown << dialog.listModel()->item(row)->text();
        QCOMPARE(shown, labels);
        QCOMPARE(dialog.pageStack()->count(), labels.size());
        QCOMPARE(dialog.pageStack()->currentIndex(), shownRow);
        QCOMPARE(dialog.listView()->currentIndex().isValid(), selected);
        if (selected)
            QCOMPARE(dialog.listView()->currentIndex().row(), shownRow);
        // The entry's kind names the page shown for it.
        for (int row = 0; row < dialog.listModel()->rowCount(); ++row) {
            const int entryKind = dialog.listModel()->item(row)->data(ETAddOnDownloader::KindRole).toInt();
            QCOMPARE(dialog.pageStack()->widget(row), dialog.pageOfKind(entryKind));
        }
        QVERIFY(scripted.requests().isEmpty());
    }

    void changeTab()
    {
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Backgrounds);
        const QModelIndex masks = dialog.listModel()->index(3, 0);
        QTest::mouseClick(dialog.listView()->viewport(), Qt::LeftButton, {},
                          dialog.listView()->visualRect(masks).center());
        QCOMPARE(dialog.pageStack()->currentWidget(), dialog.pageOfKind(ETAddOnDownloader::Masks));
        dialog.changeTab(dialog.listModel()->index(1, 0));
        QCOMPARE(dialog.pageStack()->currentWidget(), dialog.pageOfKind(ETAddOnDownloader::Contents));
    }

    void pageLoadsAndFollowsPlainLinks()
    {
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        ETAddOnWebView* view = dialog.pageOfKind(ETAddOnDownloader::Cliparts);
        QVERIFY(view);
        QVERIFY(view->toPlainText().contains(QStringLiteral("Neue Motive")));
        QCOMPARE(QUrlQuery(view->url()).queryItemValue("type"), QStringLiteral("cliparts"));
        // Its picture came from the catalogue server; a local file is not read.
        const QVariant picture = view->document()->resource(QTextDocument::ImageResource, QUrl("bild.png"));
        QCOMPARE(qvariant_cast<QImage>(picture).size(), QSize(220, 90));
        const QVariant local = view->document()->resource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"));
        QVERIFY(local.toByteArray().isEmpty());
        QVERIFY(requestedPaths().contains(QStringLiteral("/layout/default/bild.png")));

        QSignalSpy installs(view->page(), &ETAddOnWebPage::downloadAndInstall);
        emit view->anchorClicked(QUrl(QStringLiteral("herbst.php?page=2")));
        QCOMPARE(view->url(), m_server.url(QStringLiteral("/layout/default/herbst.php?page=2")));
        QVERIFY(view->toPlainText().contains(QStringLiteral("Seite zwei")));
        QCOMPARE(installs.count(), 0);
        // A page that is missing keeps the page shown.
        QSignalSpy finished(view, &ETAddOnWebView::loadFinished);
        emit view->anchorClicked(QUrl(QStringLiteral("fehlt.php")));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(view->toPlainText().contains(QStringLiteral("Seite zwei")));
        QVERIFY(scripted.requests().isEmpty());
    }

    // A catalogue page beyond the program's HTML bounds, or longer than
    // they allow, is not laid out (deep tables took the window's thread for
    // minutes, thousands of levels ended the program, 300 MB took gigabytes):
    // a link to it shows a note that names it, at once.
    void pageBeyondTheBoundsIsNamedNotShown_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<qint64>("announcedBeyond");
        const auto nested = [](int depth) {
            return "<html><body><p>Tiefe Seite</p>" + QByteArray("<table><tr><td>").repeated(depth) + "innen"
                + QByteArray("</td></tr></table>").repeated(depth) + "</body></html>";
        };
        QTest::newRow("tables nested 20 deep") << nested(20) << false << qint64(0);
        QTest::newRow("tables nested 3000 deep") << nested(3000) << false << qint64(0);
        // The body as sent, announced 300 MB long.
        const QByteArray long_ = "<html><body><p>Lange Seite</p>" + QByteArray("<p>Motiv</p>").repeated(2000);
        QTest::newRow("300 MB announced") << long_ << false << qint64(300) * 1024 * 1024 - long_.size();
        QTest::newRow("5 MB without a length")
            << "<html><body><p>Lange Seite</p>" + QByteArray("<p>Motiv</p>").repeated(5 * 1024 * 1024 / 12) << true << qint64(0);
    }
    void pageBeyondTheBoundsIsNamedNotShown()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, chunked);
        QFETCH(qint64, announcedBeyond);
        ZelkHttpServer::Reply reply{200, page, int(announcedBeyond), "text/html; charset=utf-8"};
        reply.chunked = chunked;
        m_server.setRoute("/layout/default/gross.php", reply);
        m_server.setRoute("/layout/default/start.php",
                          ZelkHttpServer::Reply{200, "<html><body><p>Start</p><a href=\"gross.php?x=1\">Gross</a></body></html>",
                                                0, "text/html; charset=utf-8"});
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        ETAddOnWebView* view = dialog.pageOfKind(ETAddOnDownloader::Cliparts);
        view->loadUrl(m_server.url(QStringLiteral("/layout/default/start.php")));
        QVERIFY(view->toPlainText().contains(QStringLiteral("Start")));
        // Shown: a page shown is laid out.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ZelkTest::MessageRecorder recorder;
        QSignalSpy finished(view, &ETAddOnWebView::loadFinished);
        // The window's thread's own processor time tells the work done on it
        // (a page laid out whole takes tens of seconds of it); the time on
        // the clock only catches a hang, as a busy machine stretches it.
        const auto windowThreadMs = [] {
            timespec spent{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
            return qint64(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
        };
        const qint64 spentBefore = windowThreadMs();
        QElapsedTimer clock;
        clock.start();
        emit view->anchorClicked(QUrl(QStringLiteral("gross.php?x=1")));
        view->viewport()->repaint();
        const qint64 spent = windowThreadMs() - spentBefore;
        QVERIFY2(spent < 10000, qPrintable(QStringLiteral("%1 ms of processor time on the window's thread").arg(spent)));
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QStringLiteral("answered after %1 ms").arg(clock.elapsed())));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        const QString address = m_server.url(QStringLiteral("/layout/default/gross.php")).toString();
        QCOMPARE(view->toPlainText(),
                 QStringLiteral("Die Seite %1 ist zu umfangreich oder zu tief verschachtelt und wird nicht angezeigt.")
                     .arg(address));
        QVERIFY(recorder.contains(QStringLiteral("page beyond the bounds not shown: %1").arg(address)));
        QVERIFY(scripted.requests().isEmpty());
        ZelkTest::shot(&dialog, QStringLiteral("addon-page-refused"));
    }

    // A link that names a window opens in a dialog of its own; links of the
    // page itself are followed in the view.
    void newWindowLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("newWindow");
        QTest::newRow("_blank") << "info.php" << true;
        QTest::newRow("a named window") << "info.php?x=2" << true;
        QTest::newRow("_self") << "herbst.php?page=2" << false;
        QTest::newRow("_TOP") << "herbst.php?page=2&b=1" << false;
        QTest::newRow("no target") << "herbst.php?page=3" << false;
    }

    void newWindowLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, newWindow);
        m_server.setRoute("/layout/default/fenster.php",
                          ZelkHttpServer::Reply{200,
                                                "<html><body><a href=\"info.php\" target=\"_blank\">Info</a> "
                                                "<a target='hilfe' href='info.php?x=2'>Hilfe</a> "
                                                "<a href=\"herbst.php?page=2\" target=\"_self\">Selbst</a> "
                                                "<a href=\"herbst.php?page=2&amp;b=1\" target=\"_TOP\">Oben</a> "
                                                "<a href=\"herbst.php?page=3\">Weiter</a></body></html>",
                                                0, "text/html; charset=utf-8"});
        m_server.setRoute("/layout/default/info.php",
                          ZelkHttpServer::Reply{200, "<html><body><p>Über die Pakete</p></body></html>", 0,
                                                "text/html; charset=utf-8"});
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        ETAddOnWebView* view = dialog.pageOfKind(ETAddOnDownloader::Cliparts);
        const QUrl page = m_server.url(QStringLiteral("/layout/default/fenster.php"));
        view->loadUrl(page);
        QCOMPARE(view->url(), page);

        emit view->anchorClicked(QUrl(link));
        const QUrl target = page.resolved(QUrl(link));
        auto* window = view->findChild<QDialog*>(QStringLiteral("ETAddOnWindow"));
        QCOMPARE(window != nullptr, newWindow);
        if (!newWindow) {
            QCOMPARE(view->url(), target);
            return;
        }
        QCOMPARE(view->url(), page);
        QVERIFY(window->isVisible());
        QVERIFY(window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Mehr herunterladen..."));
        QCOMPARE(window->size(), QSize(600, 600));
        auto* shown = window->findChild<ETAddOnWebView*>();
        QVERIFY(shown);
        QCOMPARE(shown->url(), target);
        QVERIFY(shown->toPlainText().contains(QStringLiteral("Über die Pakete")));
        QPointer<QDialog> guard(window);
        QPushButton* close = ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Schließen"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!guard || !guard->isVisible());
        QVERIFY(scripted.requests().isEmpty());
    }

    // An install link on a page that opened in its own window installs as
    // one of the catalogue page does.
    void installLinkOfANewWindow()
    {
        removeAddOns();
        m_server.setRoute("/layout/default/fenster.php",
                          ZelkHttpServer::Reply{200, "<html><body><a href=\"paket.php\" target=\"_blank\">Paket</a></body></html>",
                                                0, "text/html; charset=utf-8"});
        m_server.setRoute("/layout/default/paket.php",
                          ZelkHttpServer::Reply{200,
                                                "<html><body><a href=\"install.php?x=1&amp;MAGICWORD&amp;file1="
                                                    + encoded(packageUrl(QStringLiteral("sterne.zip"))).toUtf8()
                                                    + "\">Installieren</a></body></html>",
                                                0, "text/html; charset=utf-8"});
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        ETAddOnWebView* view = dialog.pageOfKind(ETAddOnDownloader::Cliparts);
        view->loadUrl(m_server.url(QStringLiteral("/layout/default/fenster.php")));
        emit view->anchorClicked(QUrl(QStringLiteral("paket.php")));
        auto* window = view->findChild<QDialog*>(QStringLiteral("ETAddOnWindow"));
        QVERIFY(window);
        auto* shown = window->findChild<ETAddOnWebView*>();
        QVERIFY(shown && shown->toPlainText().contains(QStringLiteral("Installieren")));
        m_server.clearRequests();
        emit shown->anchorClicked(QUrl(QStringLiteral("install.php?x=1&MAGICWORD&file1=")
                                       + encoded(packageUrl(QStringLiteral("sterne.zip")))));
        QCOMPARE(requestedPaths(), QStringList{QStringLiteral("/packages/sterne.zip")});
        QVERIFY(installed(QStringLiteral("cliparts/sterne/stern.xml")));
        QCOMPARE(scripted.lastRequest().text, kDone);
    }

    // A catalogue server that cannot be reached is named once, and each page
    // says so; a page the server refuses is named for that page.
    void unreachableServerNamedOnce()
    {
        quint16 closedPort = 0;
        {
            ZelkHttpServer gone;
            QVERIFY(gone.start());
            closedPort = gone.port();
        }
        const QByteArray config = ZelkTest::readFile(m_resources + QStringLiteral("/default.xml"));
        const auto restore = qScopeGuard([&] {
            ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config);
            ETApplicationConfig::instance()->load();
        });
        QByteArray unreachable = config;
        unreachable.replace(m_server.url(QString()).toString().toUtf8(),
                            "http://127.0.0.1:" + QByteArray::number(closedPort));
        QVERIFY(unreachable != config);
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), unreachable));
        ETApplicationConfig::instance()->load();

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("[3501]")), qPrintable(scripted.lastRequest().text));
        QCOMPARE(dialog.pageStack()->count(), 4);
        for (int i = 0; i < dialog.pageStack()->count(); ++i) {
            auto* page = qobject_cast<ETAddOnWebView*>(dialog.pageStack()->widget(i));
            QVERIFY(page);
            QVERIFY2(page->toPlainText().contains(QStringLiteral("nicht erreichbar")), qPrintable(page->toPlainText()));
        }
        QVERIFY(scripted.errors().isEmpty());
    }

    void navigationDecision_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("installs");

        const QString catalogue = QStringLiteral("http://127.0.0.1:%1/layout/default/index.php").arg(m_server.port());
        const QString foreign = QStringLiteral("http://127.0.0.2:%1/index.php").arg(m_server.port());
        QTest::newRow("plain link") << catalogue + "?type=masks" << catalogue << true << false;
        QTest::newRow("other web server") << QStringLiteral("https://example.org/x") << catalogue << true << false;
        QTest::newRow("magic link") << catalogue + "?a=1&MAGICWORD&file1=x" << catalogue << false << true;
        QTest::newRow("magic word is case-sensitive") << catalogue + "?a=1&magicword&file1=x" << catalogue << true
                                                      << false;
        QTest::newRow("magic word needs its ampersand") << catalogue + "?MAGICWORD&file1=x" << catalogue << true
                                                        << false;
        QTest::newRow("magic link on another server's page")
            << catalogue + "?a=1&MAGICWORD&file1=x" << foreign << false << false;
        QTest::newRow("magic link on another port")
            << catalogue + "?a=1&MAGICWORD&file1=x"
            << QStringLiteral("http://127.0.0.1:%1/x").arg(m_server.port() + 1) << false << false;
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << catalogue << false << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << catalogue << false << false;
    }

    void navigationDecision()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(bool, accepted);
        QFETCH(bool, installs);

        ETAddOnWebPage webPage(m_server.url(QString()));
        QSignalSpy spy(&webPage, &ETAddOnWebPage::downloadAndInstall);
        QCOMPARE(webPage.acceptNavigationRequest(QUrl(link), QUrl(page)), accepted);
        QCOMPARE(spy.count(), installs ? 1 : 0);
        if (installs)
            QCOMPARE(spy.first().first().toUrl(), QUrl(link));
    }

    void magicLinks_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("downloaded");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("message");

        QTest::newRow("file1 installs one package, file2 ignored")
            << "file1=" + encoded(packageUrl("herbst.zip")) + "&file2=" + encoded(packageUrl("sterne.zip"))
            << QStringList{"/packages/herbst.zip"}
            << QStringList{"backgrounds/herbst/herbst.xml", "backgrounds/herbst/herbst.jpg"} << 1 << kDone;
        QTest::newRow("file1 wins over SESSION")
            << "SESSION=drei&file1=" + encoded(packageUrl("sterne.zip")) << QStringList{"/packages/sterne.zip"}
            << QStringList{"cliparts/sterne/stern.xml"} << 1 << kDone;
        QTest::newRow("session ending in a line feed: empty lines are no entries")
            << QStringLiteral("SESSION=zwei")
            << QStringList{"/sessions/zwei.ses", "/packages/herbst.zip", "/packages/sterne.zip"}
            << QStringList{"backgrounds/herbst/herbst.xml", "backgrounds/herbst/herbst.jpg", "cliparts/sterne/stern.xml"}
            << 2 << kDone;
        QTest::newRow("entry leading outside the folder is refused")
            << "file1=" + encoded(packageUrl("boese.zip")) << QStringList{"/packages/boese.zip"}
            << QStringList{"masks/gut.txt"} << 1 << kDone;
        QTest::newRow("package on another server is refused")
            << "file1=" + encoded(QStringLiteral("http://127.0.0.2:%1/packages/herbst.zip").arg(m_server.port()))
            << QStringList() << QStringList() << 1 << kSomeFailed;
        QTest::newRow("empty package is no archive")
            << "file1=" + encoded(packageUrl("leer.zip")) << QStringList{"/packages/leer.zip"} << QStringList() << 1
            << kSomeFailed;
    }

    void magicLinks()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, downloaded);
        QFETCH(QStringList, files);
        QFETCH(int, total);
        QFETCH(QString, message);

        removeAddOns();
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        ETAddOnWebView* view = dialog.pageOfKind(ETAddOnDownloader::Cliparts);
        m_server.clearRequests();

        // Reports of an earlier row are passed on before this one counts.
        ETFileSystemWatcher::instance()->emitFilesChanged();
        QSignalSpy changed(ETFileSystemWatcher::instance(), &ETFileSystemWatcher::filesChanged);
        QString counter;
        int maximum = -1;
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request&) {
            auto* progress = dialog.findChild<ETAddOnInstallationProgressDialog*>();
            if (progress) {
                counter = progress->filesCounterLabel()->text();
                maximum = progress->filesProgressBar()->maximum();
            }
        });
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);

        // The link is clicked on the catalogue page and handed to the dialog.
        const QUrl link = magicLink(query);
        emit view->anchorClicked(link);
        QCOMPARE(view->url().path(), QStringLiteral("/layout/default/index.php"));

        QCOMPARE(requestedPaths(), downloaded);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QCOMPARE(scripted.lastRequest().text, message);
        QCOMPARE(maximum, total);
        QCOMPARE(counter, QStringLiteral("Fortschritt: Paket %1 von %1").arg(total));
        QVERIFY(!dialog.findChild<ETAddOnInstallationProgressDialog*>());

        QStringList expectedPaths;
        for (const QString& file : files) {
            QVERIFY2(installed(file), qPrintable(file));
            expectedPaths << QFileInfo(m_addOnDir + file).absoluteFilePath();
        }
        QVERIFY(!QFile::exists(QFileInfo(m_addOnDir + QStringLiteral("../ausserhalb.txt")).absoluteFilePath()));
        if (!expectedPaths.isEmpty()) {
            QVERIFY(changed.wait(5000));
            QStringList reported = changed.first().first().toStringList();
            reported.sort();
            expectedPaths.sort();
            QCOMPARE(reported, expectedPaths);
        }
        QVERIFY(scripted.errors().isEmpty());
    }

    void linkWithoutPackages()
    {
        removeAddOns();
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        m_server.clearRequests();
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        dialog.downloadAndInstall(magicLink(QStringLiteral("file2=x&session=drei")));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QCOMPARE(scripted.lastRequest().text, kNoChoice);
        QCOMPARE(scripted.lastRequest().icon, QMessageBox::Warning);
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!dialog.findChild<ETAddOnInstallationProgressDialog*>());
    }

    void failedDownloadGoesOn()
    {
        removeAddOns();
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        m_server.clearRequests();
        // The network error of the missing package, then the closing message.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        dialog.downloadAndInstall(QStringList{packageUrl(QStringLiteral("fehlt.zip")), packageUrl(QStringLiteral("sterne.zip"))});
        QCOMPARE(requestedPaths(), QStringList({"/packages/fehlt.zip", "/packages/sterne.zip"}));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QCOMPARE(scripted.lastRequest().text, kSomeFailed);
        QVERIFY(installed(QStringLiteral("cliparts/sterne/stern.xml")));
        QVERIFY(scripted.errors().isEmpty());
    }

    void missingSession()
    {
        removeAddOns();
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        m_server.clearRequests();
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The id is one path segment of the session address.
        dialog.downloadAndInstall(magicLink(QStringLiteral("SESSION=") + encoded(QStringLiteral("../fehlt"))));
        QCOMPARE(requestedPaths(), QStringList({"/sessions/..%2Ffehlt.ses"}));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QCOMPARE(scripted.lastRequest().text, kSomeFailed);
        QVERIFY(scripted.errors().isEmpty());
    }

    void cancel_data()
    {
        QTest::addColumn<int>("cancelDuring");
        QTest::addColumn<QStringList>("downloaded");

        QTest::newRow("during the second of three")
            << 2 << QStringList{"/sessions/drei.ses", "/packages/herbst.zip", "/packages/sterne.zip"};
        QTest::newRow("during the last")
            << 3
            << QStringList{"/sessions/drei.ses", "/packages/herbst.zip", "/packages/sterne.zip",
                           "/packages/rahmen.zip"};
    }

    void cancel()
    {
        QFETCH(int, cancelDuring);
        QFETCH(QStringList, downloaded);

        removeAddOns();
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        m_server.clearRequests();

        // While a package downloads, the progress window is open: Cancel is
        // pressed when bytes of the chosen package arrive.
        QPointer<ETAddOnInstallationProgressDialog> watched;
        bool pressed = false;
        bool stillOpen = false;
        QTimer finder;
        finder.setInterval(0);
        connect(&finder, &QTimer::timeout, this, [&] {
            auto* progress = dialog.findChild<ETAddOnInstallationProgressDialog*>();
            if (!progress || progress == watched)
                return;
            watched = progress;
            connect(progress->downloadProgressBar(), &QProgressBar::valueChanged, progress, [&, progress](int value) {
                if (pressed || value <= 0 || progress->filesProgressBar()->value() != cancelDuring - 1)
                    return;
                pressed = true;
                progress->buttonBox()->button(QDialogButtonBox::Cancel)->click();
                stillOpen = progress->isVisible() && progress->isCancelled();
            });
        });
        finder.start();
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        dialog.downloadAndInstall(magicLink(QStringLiteral("SESSION=drei")));
        finder.stop();

        QVERIFY(pressed);
        QVERIFY(stillOpen);
        QCOMPARE(requestedPaths(), downloaded);
        QCOMPARE(scripted.lastRequest().text, kAborted);
        QCOMPARE(scripted.lastRequest().icon, QMessageBox::Information);
        QVERIFY(installed(QStringLiteral("backgrounds/herbst/herbst.xml")));
        QVERIFY(installed(QStringLiteral("cliparts/sterne/stern.xml")));
        QCOMPARE(installed(QStringLiteral("masks/rahmen/oval.xml")), cancelDuring == 3);
    }

    // The server takes long before it sends a package (a lab that hangs):
    // Cancel, Escape or the close button give the package up at once, and it
    // is not installed when the server answers after all.
    void cancelWhileTheServerHangs_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Abbrechen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close button") << 2;
    }
    void cancelWhileTheServerHangs()
    {
        QFETCH(int, how);
        removeAddOns();
        m_server.setRoute("/packages/langsam.zip",
                          ZelkHttpServer::Reply{200, fixtureBytes(QStringLiteral("herbst.zip")), 0,
                                                "application/octet-stream", 4000});
        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        m_server.clearRequests();
        QElapsedTimer clock;
        bool pressed = false;
        QTimer finder;
        finder.setInterval(20);
        connect(&finder, &QTimer::timeout, this, [&] {
            auto* progress = dialog.findChild<ETAddOnInstallationProgressDialog*>();
            if (pressed || !progress || !progress->isVisible() || m_server.requests().isEmpty())
                return;
            pressed = true;
            clock.start();
            if (how == 0)
                progress->buttonBox()->button(QDialogButtonBox::Cancel)->click();
            else if (how == 1)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                progress->close();
        });
        finder.start();
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        dialog.downloadAndInstall(magicLink(QStringLiteral("file1=") + encoded(packageUrl(QStringLiteral("langsam.zip")))));
        finder.stop();
        QVERIFY(pressed);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, kAborted);
        QVERIFY(!installed(QStringLiteral("backgrounds/herbst/herbst.xml")));
        QVERIFY(scripted.errors().isEmpty());
    }

    void progressDialog()
    {
        ETAddOnInstallationProgressDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("ETAddOnInstallationProgressDialog"));
        QCOMPARE(dialog.size(), QSize(385, 250));
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zusatzpakete installieren"));
        QVERIFY(!dialog.isCancelled());
        QCOMPARE(dialog.filesCounterLabel()->text(), QStringLiteral("Fortschritt: Paket 1 von 2"));

        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid);
        const QList<QPair<QString, QList<int>>> places = {
            {"label", {0, 0, 1, 2}},     {"label_3", {1, 0, 1, 1}},
            {"myFilesCounterLabel", {2, 0, 1, 2}}, {"myProgressBar", {3, 0, 1, 2}},
            {"label_4", {4, 0, 1, 2}},   {"myDownloadProgressBar", {5, 0, 1, 2}},
            {"buttonBox", {6, 0, 1, 2}},
        };
        for (const auto& place : places) {
            auto* widget = dialog.findChild<QWidget*>(place.first);
            QVERIFY2(widget, qPrintable(place.first));
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), place.second);
        }
        QCOMPARE(dialog.findChild<QLabel*>("label_4")->text(), QStringLiteral("Aktuelles Paket:"));
        QCOMPARE(dialog.findChild<QLabel*>("label_3")->text(), QStringLiteral("Bitte warten Sie ..."));
        QCOMPARE(dialog.buttonBox()->standardButtons(), QDialogButtonBox::Cancel);

        dialog.setNumOfTotalFiles(3);
        QCOMPARE(dialog.filesCounterLabel()->text(), QStringLiteral("Fortschritt: Paket 0 von 3"));
        dialog.setCurrentFileNumber(2);
        QCOMPARE(dialog.filesCounterLabel()->text(), QStringLiteral("Fortschritt: Paket 2 von 3"));
        dialog.setNumOfTotalFiles(0);
        QCOMPARE(dialog.filesCounterLabel()->text(), QStringLiteral("Fortschritt: Paket 0 von 0"));

        dialog.downloadProgress(300, 1200);
        QCOMPARE(dialog.downloadProgressBar()->maximum(), 1200);
        QCOMPARE(dialog.downloadProgressBar()->value(), 300);
        // Beyond 32 bits the proportion stays.
        dialog.downloadProgress(qint64(3) << 32, qint64(4) << 32);
        QVERIFY(dialog.downloadProgressBar()->maximum() > 0);
        QCOMPARE(double(dialog.downloadProgressBar()->value()) / dialog.downloadProgressBar()->maximum(), 0.75);
        // Size unknown: busy.
        dialog.downloadProgress(10, -1);
        QCOMPARE(dialog.downloadProgressBar()->maximum(), 0);

        dialog.show();
        dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(dialog.isCancelled());
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }

    void screenshots()
    {
        const QString shots = ZelkTest::screenshotFolder();
        if (shots.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        const QByteArray page =
            "<html><body style=\"font-family: 'DejaVu Sans'\"><h2>Cliparts f\xc3\xbcr Ihr Fotobuch</h2>"
            "<p>W\xc3\xa4hlen Sie ein Paket aus und klicken Sie auf <b>Installieren</b>.</p>"
            "<p><img src=\"bild.png\"></p>"
            "<table cellpadding=\"4\"><tr><td><b>Herbstbl\xc3\xa4tter</b><br>24 Motive</td>"
            "<td><a href=\"install.php?x=1&amp;MAGICWORD&amp;file1=packages/herbst.zip\">Installieren</a></td></tr>"
            "<tr><td><b>Sterne</b><br>12 Motive</td>"
            "<td><a href=\"install.php?x=1&amp;MAGICWORD&amp;file1=packages/sterne.zip\">Installieren</a></td></tr>"
            "</table><p><a href=\"herbst.php?page=2\">Weitere Pakete ...</a></p></body></html>";
        m_server.setRoute("/layout/default/index.php", ZelkHttpServer::Reply{200, page, 0, "text/html; charset=utf-8"});

        ZelkScriptedRequester scripted;
        ETAddOnDownloader dialog(theme(QStringLiteral("urlaub")), ETProductType(6), ETAddOnDownloader::Cliparts);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(900);
        QVERIFY(dialog.grab().save(shots + QStringLiteral("/ETAddOnDownloader.png")));

        ETAddOnInstallationProgressDialog progress(&dialog);
        progress.setNumOfTotalFiles(3);
        progress.setCurrentFileNumber(1);
        progress.downloadProgress(420, 1000);
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        QTest::qWait(200);
        QVERIFY(progress.grab().save(shots + QStringLiteral("/ETAddOnInstallationProgressDialog.png")));
    }
};

ZELK_TEST_MAIN(TestAddOnDownloader)
#include "tst_addondownloader.moc"
