// Photo books ordered online one after the other in one run of the
// program, through the main window against the local lab: the second order
// reaches the lab with the file names of the first ("data.qpt", "qpt.log",
// the pictures' names), not with numbered ones, and the lab receives the
// program's log with each of them. So do two product groups ordered in one
// checkout, each of them an order of its own at the lab. After an order
// the program searches for updates ("Die Software befindet sich auf dem
// neuesten Stand.") only while "Automatische Suche nach Updates" is on in
// the preferences.
#include "OrderEndToEndSupport.h"
#include "PreferencesDialogSupport.h"
#include "ZelkTestLab.h"

#include "ETConfigGeneral.h"

#include <QCheckBox>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The file names the last order declaration the lab received names, sorted.
QStringList ordersInOneRunDeclaredNames(const ZelkHttpServer& lab)
{
    const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(lab);
    QStringList names;
    if (declarations.isEmpty())
        return names;
    OrderEndToEnd::declaredFiles(declarations.last().documentElement(), &names);
    std::sort(names.begin(), names.end());
    return names;
}

// The files of the lab's newest order folders (the last count of them, in
// the order they came), each sorted and joined by blanks.
QStringList ordersInOneRunReceivedFolders(const QString& received, int count)
{
    QStringList folders = QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs);
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return a.mid(6).toInt() < b.mid(6).toInt();
    });
    QStringList orders;
    for (const QString& folder : folders.mid(std::max<qsizetype>(0, folders.size() - count))) {
        QStringList names = QDir(received + QLatin1Char('/') + folder).entryList(QDir::Files);
        std::sort(names.begin(), names.end());
        orders << names.join(QLatin1Char(' '));
    }
    return orders;
}

// The files of the lab's newest order folder, sorted.
QStringList ordersInOneRunReceivedNames(const QString& received)
{
    const QStringList orders = ordersInOneRunReceivedFolders(received, 1);
    return orders.isEmpty() ? QStringList() : orders.first().split(QLatin1Char(' '));
}

} // namespace

class TestOrdersInOneRun : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;
    QString m_received;

private slots:
    void initTestCase()
    {
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors, m_received);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        OrderEndToEnd::shortenSleeps();
    }

    void everyOrderSendsTheNamesOfAFirstOrder()
    {
        QStringList declared;
        QStringList received;
        for (int order = 0; order < 2; ++order) {
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 3)));
            QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
            m_labs.clear();
            const QString failed = OrderEndToEnd::orderToTheEnd(180000);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            declared << ordersInOneRunDeclaredNames(m_labs.lab(0)).join(QLatin1Char(' '));
            received << ordersInOneRunReceivedNames(m_received).join(QLatin1Char(' '));
        }
        for (int order = 0; order < 2; ++order) {
            const QStringList names = declared.at(order).split(QLatin1Char(' '));
            QVERIFY2(names.contains(QStringLiteral("data.qpt")), qPrintable(declared.at(order)));
            QVERIFY2(names.contains(QStringLiteral("qpt.log")), qPrintable(declared.at(order)));
            QVERIFY2(received.at(order).split(QLatin1Char(' ')).contains(QStringLiteral("qpt.log")),
                     qPrintable(received.at(order)));
        }
        // The same book twice: the same names twice.
        QCOMPARE(declared.at(1), declared.at(0));
        QCOMPARE(received.at(1), received.at(0));
    }

    // A photo book and a desk calendar, two product groups, ordered in one
    // checkout: each group is an order of its own at the lab, and each
    // comes with the names of a single order.
    void everyGroupOfOneCheckoutSendsTheNamesOfAFirstOrder()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 3)));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QVERIFY(OrderEndToEnd::productIntoCart(QStringLiteral("YRQ9"), m_pictures.mid(3, 2), 1));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();
        const QString failed = OrderEndToEnd::orderToTheEnd(240000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declarations.size(), 2);
        const QStringList received = ordersInOneRunReceivedFolders(m_received, 2);
        QCOMPARE(received.size(), 2);
        for (int order = 0; order < 2; ++order) {
            QStringList declared;
            OrderEndToEnd::declaredFiles(declarations.at(order).documentElement(), &declared);
            const QStringList names = received.at(order).split(QLatin1Char(' '));
            for (const QString& name : {QStringLiteral("data.qpt"), QStringLiteral("qpt.log"), QStringLiteral("I.jpg")}) {
                QVERIFY2(declared.contains(name), qPrintable(declared.join(QLatin1Char(' '))));
                QVERIFY2(names.contains(name), qPrintable(received.at(order)));
            }
            QVERIFY2(names.filter(QRegularExpression(QStringLiteral("^(data|qpt)_"))).isEmpty(),
                     qPrintable(received.at(order)));
        }
        QVERIFY(ETOrderGroup::instance()->isEmpty());
    }

    void updateSearchAfterAnOrderFollowsThePreference_data()
    {
        QTest::addColumn<bool>("search");
        QTest::newRow("switched off") << false;
        QTest::newRow("switched on") << true;
    }

    void updateSearchAfterAnOrderFollowsThePreference()
    {
        QFETCH(bool, search);
        const QString failed = PreferencesDialogTest::run(QStringLiteral("Verzeichnisse"), [search](QWidget* page) {
            for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
                if (box->text() == QLatin1String("Automatische Suche nach Updates") && box->isChecked() != search)
                    PreferencesDialogTest::clickIndicator(box);
            }
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(ETConfigGeneral::instance()->showWarningLastUpdate(), search);

        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 3)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        ZelkScriptedRequester scripted;
        if (search)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 180000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QStringList told;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            told << request.title + QStringLiteral(": ") + request.text;
        QCOMPARE(told.size(), search ? 1 : 0);
        if (search)
            QVERIFY2(told.first().contains(QStringLiteral("neuesten Stand")), qPrintable(told.first()));
    }
};

ZELK_TEST_MAIN(TestOrdersInOneRun)
#include "tst_ordersinonerun.moc"
