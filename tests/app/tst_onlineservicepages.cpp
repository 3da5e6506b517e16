// The web-album pages as a user meets them in the program's main window, on
// a copy of the demo resources with locr, Flickr and the media center
// switched on, the media center answered by the local lab's store over TLS:
// a new book from the start page, the image dock's "Webalben" tab with the
// overview of the three services, a click on the media center's logo, the
// log-in through its button and the folder tree, a folder's pictures.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabMediacenter.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETLoginDialog.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageMediacenterControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETRoot.h"

#include <QBuffer>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The configuration without its media center element (a test names its own).
QByteArray onlineServicePagesWithoutMediacenter(QByteArray config)
{
    const qsizetype start = config.indexOf("<mediacenter ");
    if (start >= 0)
        config.remove(start, config.indexOf("/>", start) + 2 - start);
    return config;
}

void onlineServicePagesShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZELK_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QByteArray onlineServicePagesPhoto(const QColor& tone)
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), tone.lighter(150));
    painter.fillRect(QRect(0, 80, 160, 40), QColor(70, 140, 60));
    painter.setBrush(QColor(250, 220, 80));
    painter.drawEllipse(QPoint(120, 30), 14, 14);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

class TestOnlineServicePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabMediacenter> m_routes;
    ZelkHttpServer m_store;
    bool m_started = false;

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        QByteArray certificate;
        QByteArray key;
        m_started = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_store.startTls(certificate, key);
        if (!m_started)
            QSKIP("no openssl command or no TLS backend");
        m_routes = std::make_unique<ZelkLabMediacenter>(m_store);
        m_routes->setUser("anna", "geheim");
        m_routes->setDemoStore({onlineServicePagesPhoto(QColor(40, 90, 200)), onlineServicePagesPhoto(QColor(200, 120, 40)),
                                onlineServicePagesPhoto(QColor(120, 60, 160))});
        // The store's authority beside the shipped ones.
        const QString bundle = resources + QStringLiteral("/ca-bundle.crt");
        QVERIFY(ZelkTest::writeFile(bundle, ZelkTest::readFile(bundle) + '\n' + certificate));
        QByteArray config = ZelkTest::readFile(resources + QStringLiteral("/default.xml"));
        for (const char* service : {"useFlickrService", "useLocrService", "useQuandisService"}) {
            const QByteArray off = QByteArray("<") + service + ">false</" + service + ">";
            QVERIFY(config.contains(off));
            config.replace(off, QByteArray("<") + service + ">true</" + service + ">");
        }
        config = onlineServicePagesWithoutMediacenter(config);
        config.replace("</config>", "<locr root=\"https://www.locr.invalid\"/>\n<mediacenter store=\"https://127.0.0.1:"
                                        + QByteArray::number(m_store.port())
                                        + "\" web=\"https://www.morvel.invalid\" portal=\"https://portal.morvel.invalid\"/>\n"
                                          "</config>");
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), config));
        ETApplicationConfig::instance()->load();
        QVERIFY(!ETMediacenterAPI::storeRoot().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void mediaCenterFromTheOverview()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QMainWindow* window = ETRoot::mainWindow();
        // The image dock's "Webalben" tab.
        QTabWidget* tabs = nullptr;
        for (QTabWidget* candidate : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < candidate->count(); ++i) {
                if (candidate->tabText(i) == QStringLiteral("Webalben") && candidate->isVisible())
                    tabs = candidate;
            }
        }
        QVERIFY(tabs);
        int webalben = 0;
        while (tabs->tabText(webalben) != QStringLiteral("Webalben"))
            ++webalben;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(webalben).center());
        QCOMPARE(tabs->currentIndex(), webalben);
        QComboBox* services = ETLeftSideController::instance()->serviceBox();
        QVERIFY(services && services->isVisible());
        QCOMPARE(services->count(), 4);
        QCOMPARE(services->itemText(0), QStringLiteral("Verfügbare Services"));
        QCOMPARE(services->itemText(3), QStringLiteral("Meine Bilder bei der Morvel (Mediencenter)"));
        auto* pages = tabs->currentWidget()->findChild<QStackedWidget*>();
        QVERIFY(pages);
        QCOMPARE(pages->currentIndex(), 0);
        QList<ETOnlineServicePushButton*> logos;
        for (ETOnlineServicePushButton* logo : pages->currentWidget()->findChildren<ETOnlineServicePushButton*>()) {
            if (logo->isVisible())
                logos << logo;
        }
        QCOMPARE(logos.size(), 3);
        QDockWidget* dock = nullptr;
        for (QWidget* parent = tabs; parent && !dock; parent = parent->parentWidget())
            dock = qobject_cast<QDockWidget*>(parent);
        QVERIFY(dock);
        onlineServicePagesShot(dock, QStringLiteral("webalben-overview"));

        // The media center's logo opens its page.
        QTest::mouseClick(logos.at(2), Qt::LeftButton);
        QCOMPARE(services->currentIndex(), 3);
        QCOMPARE(pages->currentWidget()->objectName(), ETMediacenterAPI::instance()->name());
        QPushButton* login = nullptr;
        for (QPushButton* button : pages->currentWidget()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Anmelden"))
                login = button;
        }
        QVERIFY(login && login->isVisible());

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        scripted.setOnDialog([](QDialog* dialog) {
            auto* form = qobject_cast<ETLoginDialog*>(dialog);
            QVERIFY(form);
            form->setUserName(QStringLiteral("anna"));
            form->setPassword(QStringLiteral("geheim"));
        });
        QTest::mouseClick(login, Qt::LeftButton);
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(login->text(), QStringLiteral("\"anna\" abmelden"));

        auto* tree = pages->currentWidget()->findChild<ETPageOnlineServicesTreeView*>();
        QVERIFY(tree && tree->isVisible());
        const QAbstractItemModel* albums = tree->model();
        const QModelIndex root = albums->index(0, 0);
        QCOMPARE(root.data().toString(), QStringLiteral("Alle Bilder"));
        QCOMPARE(albums->rowCount(root), 3);
        QVERIFY(tree->isExpanded(root));
        const QModelIndex familie = albums->index(1, 0, root);
        QCOMPARE(familie.data().toString(), QStringLiteral("Familie"));
        tree->expand(familie);

        // A click on a folder shows its pictures.
        const QModelIndex urlaub = albums->index(0, 0, root);
        QCOMPARE(urlaub.data().toString(), QStringLiteral("Urlaub Rom"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(urlaub).center());
        QTRY_COMPARE(ETPageMediacenterControllerOnlineService::instance()->picturesModel()->rowCount(), 3);
        QCOMPARE(tree->currentIndex(), urlaub);
        onlineServicePagesShot(dock, QStringLiteral("webalben-mediacenter"));

        // Logging out empties the page.
        QTest::mouseClick(login, Qt::LeftButton);
        QCOMPARE(login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(albums->rowCount(), 0);
    }
};

ZELK_TEST_MAIN(TestOnlineServicePages)
#include "tst_onlineservicepages.moc"
