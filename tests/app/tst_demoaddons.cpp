// The add-on catalogue of the demo edition as a new user of scripts/run
// meets it: the lab library started as zelk-lab starts it (ZelkLabDemo),
// the program with the options scripts/run passes ("-S <lab> -Y -O <the
// lab's services file>"), which name the catalogue too. In the editor's
// "Design" panel, "mehr herunterladen..." opens the catalogue's pages; an
// "Installieren" link installs the background package, which the
// "Hintergrund" list then offers at once on the cover and on the inner
// pages (under its category and "Alles anzeigen..."); the link about the
// packages opens in a
// window of its own; the list of all packages installs the clipart too,
// which the "Clipart" list offers; while the list of packages does not
// come, the progress window shows and its Cancel or closing the catalogue
// stops the wait for good. A catalogue that cannot be reached is
// named once; one that does not answer shows a wait window at once, whose
// "Abbrechen" or Escape ends the wait, and after the time-out the message that the
// server does not answer. Nothing is asked of a host other than 127.0.0.1. Screenshots
// are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkLabAddOns.h"
#include "ZelkLabDemo.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETAbstractDecoration.h"
#include "ETAddOnDownloader.h"
#include "ETAddOnInstallationProgressDialog.h"
#include "ETAddOnWebView.h"
#include "ETApplicationConfig.h"
#include "ETDecorationListModel.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"
#include "ETRoot.h"
#include "ETPlatformIndependent.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"
#include "zelk.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QFileInfo>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The names of the templates a list shows.
QStringList demoAddOnsTemplateNames(const ETTemplateListView* list)
{
    QStringList names;
    auto* model = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (ETTemplate* shown = model->templateAt(model->index(row, 0)))
            names << shown->name();
    }
    return names;
}

// The names each entry of the tab's category box lists, chosen by keys as
// a user chooses them: entry text, then the names.
QMap<QString, QStringList> demoAddOnsNamesByCategory(QWidget* tab)
{
    QMap<QString, QStringList> names;
    auto* box = tab->findChild<QComboBox*>();
    auto* list = tab->findChild<ETTemplateListView*>();
    if (!box || !list || !box->isVisible())
        return names;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Down);
        // The list follows its filter a moment later.
        QTest::qWait(250);
        names.insert(box->currentText(), demoAddOnsTemplateNames(list));
    }
    return names;
}

// The files of the decorations a clipart list shows.
QStringList demoAddOnsDecorationFiles(const QListView* list)
{
    QStringList files;
    auto* model = list ? qobject_cast<ETDecorationListModel*>(list->model()) : nullptr;
    if (!model)
        return files;
    for (const ETAbstractDecoration* decoration : model->decorations()) {
        for (const QString& file : decoration->svgFilePaths())
            files << QFileInfo(file).fileName();
    }
    return files;
}

// Clicks the link of the view whose address holds the text, where the user
// sees it; false when the page has no such link.
bool demoAddOnsClickLink(ETAddOnWebView* view, const QString& addressPart)
{
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || !fragment.charFormat().anchorHref().contains(addressPart))
                continue;
            QTextCursor cursor(view->document());
            cursor.setPosition(fragment.position() + 1);
            view->setTextCursor(cursor);
            view->ensureCursorVisible();
            const QPoint at = view->cursorRect(cursor).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

} // namespace

class TestDemoAddOns : public QObject
{
    Q_OBJECT

    QString m_received;
    QString m_services;
    std::unique_ptr<ZelkLabDemo> m_lab;

    // Clicks "mehr herunterladen..." of the tab; the add-on window runs
    // through the scripted requester, which hands it to onWindow while it
    // is shown.
    bool downloadMore(QWidget* tab, ZelkScriptedRequester& scripted,
                      const std::function<void(ETAddOnDownloader*)>& onWindow)
    {
        auto* more = ZelkTest::buttonWithText<QPushButton>(tab, QStringLiteral("mehr herunterladen..."));
        if (!more || !more->isVisible())
            return false;
        bool shown = false;
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* downloader = qobject_cast<ETAddOnDownloader*>(dialog);
            if (!downloader)
                return;
            shown = true;
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return;
            onWindow(downloader);
        });
        QTest::mouseClick(more, Qt::LeftButton);
        scripted.setOnDialog({});
        return shown;
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        m_lab = OrderEndToEnd::startDemoLab(resources, m_received);
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        m_services = ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/lab-services.xml");
        QVERIFY(m_lab->writeServicesSettings(m_services));
        // The demo's own configuration names a catalogue on another host.
        QVERIFY(!QUrl(ETApplicationConfig::instance()->addOnCatalogueURL()).host().startsWith(QLatin1String("127.")));
        const ZelkOptionResult started = readOptions({QStringLiteral("zelk"), QStringLiteral("-S"),
                                                      m_lab->orderServerOption(), QStringLiteral("-Y"),
                                                      QStringLiteral("-O"), m_services});
        QCOMPARE(started.outcome, ZelkOptionResult::Continue);
        const QUrl catalogue(ETApplicationConfig::instance()->addOnCatalogueURL());
        QCOMPARE(catalogue.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(catalogue.port(), int(m_lab->serviceServer().port()));
        QCOMPARE(catalogue.scheme(), QStringLiteral("https"));

        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startTemplateRegistry());
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
    }

    void cleanupTestCase()
    {
        m_lab.reset();
    }

    // "Hintergrund" > "mehr herunterladen...": the catalogue's backgrounds
    // page with its package and preview; "Installieren" installs it and the
    // list offers the new background; the page about the packages opens in
    // a window of its own.
    void backgroundFromTheCatalogue()
    {
        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        auto* list = tab->findChild<ETTemplateListView*>();
        QVERIFY(list);
        const QString name = QString::fromUtf8(ZelkLabAddOns::BackgroundName);
        QVERIFY(!demoAddOnsTemplateNames(list).isEmpty());
        QVERIFY(!demoAddOnsTemplateNames(list).contains(name));

        ZelkScriptedRequester scripted;
        // The add-on window, closed at the end; the installation's message.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Schließen"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool pageShown = false;
        bool previewShown = false;
        bool installed = false;
        QString windowTitle;
        QSize windowSize;
        QString windowText;
        QString windowClose;
        QVERIFY(downloadMore(tab, scripted, [&](ETAddOnDownloader* downloader) {
            ETAddOnWebView* page = downloader->pageOfKind(ETAddOnDownloader::Backgrounds);
            pageShown = page && downloader->pageStack()->currentWidget() == page && page->isVisible()
                && page->toPlainText().contains(name);
            if (!pageShown)
                return;
            const QVariant preview =
                page->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("vorschau_abendrot.png")));
            previewShown = qvariant_cast<QImage>(preview).size() == QSize(240, 160);
            AppTest::shot(downloader, QStringLiteral("demo-addons-catalogue"));
            installed = demoAddOnsClickLink(page, QStringLiteral("MAGICWORD&file1="));

            // The page about the packages: a window of its own.
            if (!demoAddOnsClickLink(page, QStringLiteral("info.php")))
                return;
            auto* window = page->findChild<QDialog*>(QStringLiteral("ETAddOnWindow"));
            if (!window || !QTest::qWaitForWindowExposed(window))
                return;
            windowTitle = window->windowTitle();
            windowSize = window->size();
            if (auto* view = window->findChild<ETAddOnWebView*>())
                windowText = view->toPlainText();
            // The catalogue page stays as it was.
            if (!page->toPlainText().contains(name))
                windowText.clear();
            AppTest::shot(window, QStringLiteral("demo-addons-window"));
            if (auto* close = ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Schließen"))) {
                windowClose = close->text();
                QTest::mouseClick(close, Qt::LeftButton);
            }
        }));
        QVERIFY(pageShown);
        QVERIFY(previewShown);
        QVERIFY(installed);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().at(1).text, QStringLiteral("Installation der Zusatzpakete abgeschlossen."));
        QCOMPARE(windowTitle, QStringLiteral("Mehr herunterladen..."));
        QCOMPARE(windowSize, QSize(600, 600));
        QVERIFY2(windowText.contains(QStringLiteral("Demo-Labor")), qPrintable(windowText));
        QCOMPARE(windowClose, QStringLiteral("Schließen"));

        // The package's files in the add-on folder, the background in the list.
        const QString addOns = ETPlatformIndependent::instance()->addOnDir();
        QVERIFY(QFileInfo::exists(addOns + QLatin1String(ZelkLabAddOns::BackgroundList)));
        QVERIFY(QFileInfo::exists(addOns + QLatin1String(ZelkLabAddOns::BackgroundPicture)));
        QTRY_VERIFY_WITH_TIMEOUT(demoAddOnsTemplateNames(list).contains(name), 20000);
        ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Background_Selection);
        const QModelIndex shown = list->model()->index(int(demoAddOnsTemplateNames(list).indexOf(name)), 0);
        list->scrollTo(shown);
        QTest::qWait(300);
        AppTest::shot(dock, QStringLiteral("demo-addons-background-panel"));
    }

    // The installed background at once on an inner page: in the list as it
    // opens (the theme's colours), under each of its categories and
    // "Alles anzeigen...", not under another category; and on the cover
    // again.
    void backgroundOnEveryPage()
    {
        const QString name = QString::fromUtf8(ZelkLabAddOns::BackgroundName);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->currentDoublePage().pages().size(), 2);
        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        auto* list = tab->findChild<ETTemplateListView*>();
        // The list of the inner pages (which holds the colours of inner
        // pages only, "Schwarz" among them) offers it.
        QTRY_VERIFY2(demoAddOnsTemplateNames(list).contains(QStringLiteral("Schwarz"))
                         && demoAddOnsTemplateNames(list).contains(name),
                     qPrintable(demoAddOnsTemplateNames(list).join(',')));
        list->scrollTo(list->model()->index(int(demoAddOnsTemplateNames(list).indexOf(name)), 0));
        QTest::qWait(300);
        AppTest::shot(ETDockWidgetManager::instance()->dockWidget(Background_Selection),
                      QStringLiteral("demo-addons-background-inner-page"));
        const QMap<QString, QStringList> inner = demoAddOnsNamesByCategory(tab);
        for (const QString& entry : {QStringLiteral("Alles anzeigen..."), QStringLiteral("Farben und Töne"),
                                     QStringLiteral("Natur und Landschaft")})
            QVERIFY2(inner.value(entry).contains(name), qPrintable(entry + QStringLiteral(": ") + inner.value(entry).join(',')));
        QVERIFY(inner.contains(QStringLiteral("Muster und Strukturen")));
        QVERIFY(!inner.value(QStringLiteral("Muster und Strukturen")).contains(name));
        auto* box = tab->findChild<QComboBox*>();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        QTRY_VERIFY(demoAddOnsTemplateNames(list).contains(name));

        // Back to the cover by a click on its spread in the storyboard.
        auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
        QVERIFY(storyboard);
        ETDockWidgetManager::instance()->dockWidget(Storyboard)->raise();
        const QModelIndex cover = storyboard->model()->index(0, 0);
        storyboard->scrollTo(cover);
        QTest::mouseClick(storyboard->viewport(), Qt::LeftButton, {}, storyboard->visualRect(cover).center());
        QTRY_VERIFY(ETPhotoFunController::instance()->currentDoublePage().pages().value(0)->isCover());
        QTRY_VERIFY2(!demoAddOnsTemplateNames(list).contains(QStringLiteral("Schwarz"))
                         && demoAddOnsTemplateNames(list).contains(name),
                     qPrintable(demoAddOnsTemplateNames(list).join(',')));
    }

    // "Clipart" > "mehr herunterladen...": the cliparts page; "Alle
    // Demo-Pakete installieren" installs every package of the catalogue's
    // list, and the clipart list offers the new clipart.
    void everyPackageFromTheCatalogueList()
    {
        QWidget* tab = AppTest::designTab(QStringLiteral("Clipart"));
        QVERIFY(tab);
        auto* list = tab->findChild<QListView*>();
        QVERIFY(list);
        QVERIFY(!demoAddOnsDecorationFiles(list).contains(QStringLiteral("segelboot.svg")));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Schließen"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool pageShown = false;
        bool clicked = false;
        m_lab->serviceServer().clearRequests();
        QVERIFY(downloadMore(tab, scripted, [&](ETAddOnDownloader* downloader) {
            ETAddOnWebView* page = downloader->pageOfKind(ETAddOnDownloader::Cliparts);
            pageShown = page && downloader->pageStack()->currentWidget() == page
                && page->toPlainText().contains(QStringLiteral("Segelboot"));
            if (pageShown)
                clicked = demoAddOnsClickLink(page, QStringLiteral("SESSION="));
        }));
        QVERIFY(pageShown);
        QVERIFY(clicked);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.requests().at(1).text, QStringLiteral("Installation der Zusatzpakete abgeschlossen."));
        QStringList asked;
        for (const ZelkHttpServer::Request& request : m_lab->serviceServer().requests())
            asked << QString::fromLatin1(request.path);
        QVERIFY(asked.contains(QStringLiteral("/sessions/%1.ses").arg(QLatin1String(ZelkLabAddOns::AllSession))));
        QVERIFY(asked.contains(QStringLiteral("/packages/%1.zip").arg(QLatin1String(ZelkLabAddOns::ClipartPackage))));
        const QString addOns = ETPlatformIndependent::instance()->addOnDir();
        QVERIFY(QFileInfo::exists(addOns + QLatin1String(ZelkLabAddOns::ClipartPicture)));
        QTRY_VERIFY_WITH_TIMEOUT(demoAddOnsDecorationFiles(list).contains(QStringLiteral("segelboot.svg")), 20000);
        QTest::qWait(300);
        AppTest::shot(ETDockWidgetManager::instance()->dockWidget(Background_Selection),
                      QStringLiteral("demo-addons-clipart-panel"));
    }

    // "Alle Demo-Pakete installieren" while the catalogue server does not
    // answer: the progress window shows at once while the package list is
    // asked for; its Cancel, or closing the catalogue, stops the wait at
    // once, and nothing is installed or said later.
    void silentPackageListShowsProgressAndStops_data()
    {
        QTest::addColumn<bool>("closeCatalogue");
        QTest::newRow("Cancel") << false;
        QTest::newRow("catalogue closed") << true;
    }
    void silentPackageListShowsProgressAndStops()
    {
        QFETCH(bool, closeCatalogue);
        QWidget* tab = AppTest::designTab(QStringLiteral("Clipart"));
        QVERIFY(tab);
        ZelkHttpServer& server = m_lab->serviceServer();
        const QByteArray sessionPath = "/sessions/" + QByteArray(ZelkLabAddOns::AllSession) + ".ses";
        ZelkHttpServer::Reply silent;
        silent.silent = true;

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Schließen"));
        if (!closeCatalogue)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool clicked = false;
        QString progressTitle;
        QString progressCounter;
        qint64 waited = -1;
        QVERIFY(downloadMore(tab, scripted, [&](ETAddOnDownloader* downloader) {
            ETAddOnWebView* page = downloader->pageOfKind(ETAddOnDownloader::Cliparts);
            if (!page)
                return;
            server.clearRequests();
            server.setFault(sessionPath, silent, 1, 10);
            // While the list is asked for: the progress window, then the
            // user's way out.
            QTimer poll;
            connect(&poll, &QTimer::timeout, downloader, [&] {
                auto* progress = downloader->findChild<ETAddOnInstallationProgressDialog*>();
                if (!progress || !progress->isVisible() || server.requests().isEmpty())
                    return;
                poll.stop();
                progressTitle = progress->windowTitle();
                progressCounter = progress->filesCounterLabel()->text();
                AppTest::shot(progress, QStringLiteral("demo-addons-waiting-for-the-list"));
                if (closeCatalogue)
                    downloader->close();
                else
                    QTest::mouseClick(progress->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            });
            poll.start(50);
            QElapsedTimer clock;
            clock.start();
            clicked = demoAddOnsClickLink(page, QStringLiteral("SESSION="));
            waited = clock.elapsed();
        }));
        server.clearFaults();
        QVERIFY(clicked);
        QCOMPARE(progressTitle, QStringLiteral("Zusatzpakete installieren"));
        QVERIFY2(progressCounter.isEmpty(), qPrintable(progressCounter));
        // Far below the list's time-out of two minutes.
        QVERIFY2(waited >= 0 && waited < 30000, qPrintable(QString::number(waited)));
        // The lab answers again: still nothing is fetched or said.
        QTest::qWait(500);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QStringList told;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            told << request.text;
        if (closeCatalogue)
            QCOMPARE(scripted.count(), 1);
        else
            QCOMPARE(told.mid(1), QStringList{QStringLiteral("Die Installation der Zusatzpakete wurde abgebrochen.")});
        for (const ZelkHttpServer::Request& request : server.requests())
            QVERIFY2(!request.path.startsWith("/packages/"), request.path.constData());
    }

    // "mehr herunterladen..." while the catalogue server takes the request
    // and does not answer (a frozen lab, a slow line): a wait window shows
    // at once. Its "Abbrechen" or Escape ends the wait at once, and nothing
    // opens;
    // left alone, the wait ends after the time-out with the message that
    // the server does not answer and the offer to try again, and the
    // catalogue's pages say it cannot be reached.
    void silentCatalogueShowsItsWait_data()
    {
        // How the user ends the wait: the button, the key, or not at all.
        QTest::addColumn<QString>("cancelBy");
        // The wait (the program waits two minutes): long where the user
        // cancels, short where the time-out is awaited.
        QTest::addColumn<int>("timeout");
        QTest::newRow("Abbrechen") << QStringLiteral("Abbrechen") << 30;
        QTest::newRow("Escape") << QStringLiteral("Escape") << 30;
        QTest::newRow("time-out") << QString() << 2;
    }
    void silentCatalogueShowsItsWait()
    {
        QFETCH(QString, cancelBy);
        QFETCH(int, timeout);
        const bool cancel = !cancelBy.isEmpty();
        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        auto* more = ZelkTest::buttonWithText<QPushButton>(tab, QStringLiteral("mehr herunterladen..."));
        QVERIFY(more && more->isVisible());
        ZelkHttpServer& server = m_lab->serviceServer();
        ZelkHttpServer::Reply silent;
        silent.silent = true;
        server.clearRequests();
        server.setFault("/layout/default/index.php", silent, 1, 10);
        ETAddOnDownloader::setPageTimeout(timeout);
        const auto restore = qScopeGuard([&server] {
            server.clearFaults();
            ETAddOnDownloader::setPageTimeout(0);
        });

        ZelkScriptedRequester scripted;
        if (!cancel)
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"))
                     << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Schließen"));
        QStringList pages;
        scripted.setOnDialog([&](QDialog* dialog) {
            if (auto* downloader = qobject_cast<ETAddOnDownloader*>(dialog)) {
                for (int i = 0; i < downloader->pageStack()->count(); ++i) {
                    if (auto* page = qobject_cast<ETAddOnWebView*>(downloader->pageStack()->widget(i)))
                        pages << page->toPlainText();
                }
            }
        });
        // The wait window, looked for from the click on.
        QElapsedTimer clock;
        qint64 waitShownAfter = -1;
        QString waitText;
        QString waitButton;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (waitShownAfter >= 0 || server.requests().isEmpty())
                return;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* wait = qobject_cast<QProgressDialog*>(window);
                if (!wait || !wait->isVisible())
                    continue;
                waitShownAfter = clock.elapsed();
                waitText = wait->labelText();
                if (auto* button = wait->findChild<QPushButton*>())
                    waitButton = button->text();
                AppTest::shot(wait, QStringLiteral("demo-addons-catalogue-wait"));
                if (cancelBy == QStringLiteral("Escape"))
                    QTest::keyClick(wait, Qt::Key_Escape);
                else if (cancel && wait->findChild<QPushButton*>())
                    QTest::mouseClick(wait->findChild<QPushButton*>(), Qt::LeftButton);
                return;
            }
        });
        poll.start(50);
        clock.start();
        QTest::mouseClick(more, Qt::LeftButton);
        const qint64 waited = clock.elapsed();
        poll.stop();
        scripted.setOnDialog({});

        QVERIFY2(waitShownAfter >= 0 && waitShownAfter < waited, qPrintable(QString::number(waitShownAfter)));
        QVERIFY2(waitText.contains(QStringLiteral("Katalog")), qPrintable(waitText));
        QCOMPARE(waitButton, QStringLiteral("Abbrechen"));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        if (cancel) {
            // Ended at once, far before the time-out: no message, no
            // catalogue window.
            QVERIFY2(waited < 15000, qPrintable(QString::number(waited)));
            QCOMPARE(scripted.count(), 0);
            return;
        }
        // The message that the server does not answer, with a way to try
        // again; then the catalogue with its notes.
        QCOMPARE(scripted.count(), 2);
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        QCOMPARE(told.title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QVERIFY2(told.text.contains(QStringLiteral("Server antwortet nicht")), qPrintable(told.text));
        QVERIFY2(told.buttonTexts.contains(QStringLiteral("Noch einmal versuchen")),
                 qPrintable(told.buttonTexts.join(QLatin1Char('|'))));
        QCOMPARE(scripted.requests().at(1).className, QStringLiteral("ETAddOnDownloader"));
        QVERIFY(!pages.isEmpty());
        for (const QString& text : std::as_const(pages))
            QVERIFY2(text.contains(QStringLiteral("nicht erreichbar")), qPrintable(text));
    }

    // A catalogue whose server does not answer: one message, and pages
    // that say so.
    void unreachableCatalogueIsNamedOnce()
    {
        quint16 closedPort = 0;
        {
            ZelkHttpServer gone;
            QVERIFY(gone.start());
            closedPort = gone.port();
        }
        QByteArray settings = ZelkTest::readFile(m_services);
        const QByteArray root = m_lab->serviceServer().url(QString()).toString(QUrl::StripTrailingSlash).toUtf8();
        const QByteArray element = "<addoncatalogue url=\"" + root + "\"/>";
        QVERIFY(settings.contains(element));
        settings.replace(element, "<addoncatalogue url=\"https://127.0.0.1:" + QByteArray::number(closedPort) + "\"/>");
        const QString unreachable =
            ZelkTest::makeTempDir(QStringLiteral("unreachable")) + QStringLiteral("/services.xml");
        QVERIFY(ZelkTest::writeFile(unreachable, settings));
        QVERIFY(ETApplicationConfig::instance()->setServicesFile(unreachable));

        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Schließen"));
        QStringList pages;
        QVERIFY(downloadMore(tab, scripted, [&](ETAddOnDownloader* downloader) {
            for (int i = 0; i < downloader->pageStack()->count(); ++i) {
                if (auto* page = qobject_cast<ETAddOnWebView*>(downloader->pageStack()->widget(i)))
                    pages << page->toPlainText();
            }
            AppTest::shot(downloader, QStringLiteral("demo-addons-unreachable"));
        }));
        QVERIFY(ETApplicationConfig::instance()->setServicesFile(m_services));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The network error once, then the add-on window.
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QVERIFY2(scripted.requests().first().text.contains(QStringLiteral("[3501]")),
                 qPrintable(scripted.requests().first().text));
        QCOMPARE(scripted.requests().at(1).className, QStringLiteral("ETAddOnDownloader"));
        // Backgrounds, cliparts and masks (the book's theme has no contents).
        QCOMPARE(pages.size(), 3);
        for (const QString& text : std::as_const(pages))
            QVERIFY2(text.contains(QStringLiteral("nicht erreichbar")), qPrintable(text));
    }

    // The catalogue refused the connection when the window opened (the lab
    // was not running); the user cancelled the network error. A click on a
    // page's entry asks the catalogue again: while it still refuses, the
    // network error comes once more and the page keeps its note; once the
    // catalogue runs again, the page shows, and so does the next page
    // chosen. A page shown is not asked for again.
    void refusedCatalogueIsAskedAgainOnTheNextClick()
    {
        quint16 port = 0;
        {
            ZelkHttpServer gone;
            QVERIFY(gone.start());
            port = gone.port();
        }
        QByteArray settings = ZelkTest::readFile(m_services);
        const QByteArray root = m_lab->serviceServer().url(QString()).toString(QUrl::StripTrailingSlash).toUtf8();
        const QByteArray element = "<addoncatalogue url=\"" + root + "\"/>";
        QVERIFY(settings.contains(element));
        settings.replace(element, "<addoncatalogue url=\"http://127.0.0.1:" + QByteArray::number(port) + "\"/>");
        const QString refused = ZelkTest::makeTempDir(QStringLiteral("refused")) + QStringLiteral("/services.xml");
        QVERIFY(ZelkTest::writeFile(refused, settings));
        QVERIFY(ETApplicationConfig::instance()->setServicesFile(refused));
        const auto restoreServices =
            qScopeGuard([this] { ETApplicationConfig::instance()->setServicesFile(m_services); });

        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Schließen"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
        ZelkHttpServer back;
        QStringList before;
        QStringList stillRefused;
        QStringList after;
        QString cliparts;
        bool clicked = true;
        QVERIFY(downloadMore(tab, scripted, [&](ETAddOnDownloader* downloader) {
            const auto pageText = [downloader](int kind) {
                ETAddOnWebView* view = downloader->pageOfKind(kind);
                return view ? view->toPlainText() : QStringLiteral("no page");
            };
            const auto clickEntry = [downloader](int kind) {
                QListView* list = downloader->listView();
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    const QModelIndex index = list->model()->index(row, 0);
                    if (index.data(ETAddOnDownloader::KindRole).toInt() != kind)
                        continue;
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                    return true;
                }
                return false;
            };
            before << pageText(ETAddOnDownloader::Backgrounds) << pageText(ETAddOnDownloader::Cliparts);
            // Still refused: the network error once more, the note stays.
            clicked = clicked && clickEntry(ETAddOnDownloader::Backgrounds);
            stillRefused << pageText(ETAddOnDownloader::Backgrounds);
            // The catalogue runs again.
            back.setRoute("/layout/default/index.php",
                          ZelkHttpServer::Reply{200, "<html><body><p>Neue Pakete im Katalog</p></body></html>",
                                                0, "text/html; charset=utf-8"});
            if (!back.start(port))
                return;
            clicked = clicked && clickEntry(ETAddOnDownloader::Backgrounds);
            after << pageText(ETAddOnDownloader::Backgrounds);
            AppTest::shot(downloader, QStringLiteral("demo-addons-refused-then-back"));
            clicked = clicked && clickEntry(ETAddOnDownloader::Cliparts);
            cliparts = pageText(ETAddOnDownloader::Cliparts);
            // A page shown is not fetched again by a click.
            clicked = clicked && clickEntry(ETAddOnDownloader::Backgrounds);
        }));
        QVERIFY(clicked);
        QVERIFY2(back.port() == port, "the port of the catalogue was taken meanwhile");
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(before.size(), 2);
        for (const QString& text : std::as_const(before))
            QVERIFY2(text.contains(QStringLiteral("nicht erreichbar")), qPrintable(text));
        QVERIFY2(stillRefused.value(0).contains(QStringLiteral("nicht erreichbar")), qPrintable(stillRefused.value(0)));
        // The network error at the start and at the click while refused.
        QStringList titles;
        for (const auto& request : scripted.requests())
            titles << request.title;
        QCOMPARE(titles.count(QStringLiteral("Ein Fehler ist aufgetreten")), 2);
        QVERIFY2(after.value(0).contains(QStringLiteral("Neue Pakete im Katalog")), qPrintable(after.value(0)));
        QVERIFY2(cliparts.contains(QStringLiteral("Neue Pakete im Katalog")), qPrintable(cliparts));
        // Backgrounds: its check and its page; cliparts the same; nothing more.
        QCOMPARE(back.requests().size(), 4);
    }
};

ZELK_TEST_MAIN(TestDemoAddOns)
#include "tst_demoaddons.moc"
