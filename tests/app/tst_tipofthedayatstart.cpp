// "Tipp des Tages anzeigen" as a user of the demo edition meets it: the
// option is set in the preferences, the program starts with its last update
// long past and asks whether to search for one; the user says "Update" and
// the lab answers that the program is up to date. At the next start the
// search is not due: the tip of the day shows when the option is on, and
// nothing at all when it is off.
#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "PreferencesDialogSupport.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETProgramUpdateController.h"
#include "ETProgramUpdateDialog.h"
#include "ETShowTipOfTheDayDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

class TestTipOfTheDayAtStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabDemo> m_lab;

    // Runs the program's start-up hook; the modal windows it opens are
    // answered as the user would ("Update" for the update question,
    // "Beenden" for the tip) and named in the list, the tip with its text.
    QStringList startUp()
    {
        QStringList seen;
        QPointer<QWidget> handled;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The progress of the lab's requests runs by itself.
            if (!modal || modal == handled || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal))
                return;
            handled = modal;
            if (auto* question = qobject_cast<ETProgramUpdateDialog*>(modal)) {
                seen << QStringLiteral("update question");
                QTest::mouseClick(question->updateButton(), Qt::LeftButton);
            } else if (auto* tip = qobject_cast<ETShowTipOfTheDayDialog*>(modal)) {
                seen << QStringLiteral("tip: ") + tip->tipText();
                QTest::mouseClick(tip->finishButton(), Qt::LeftButton);
            } else {
                seen << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        user.start();
        ETProgramUpdateController::instance()->autoUpdate();
        return seen;
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        m_lab = OrderEndToEnd::startDemoEdition(resources, ZelkTest::makeTempDir(QStringLiteral("lab-received")));
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_lab.reset(); }

    void tipAtTheNextStartFollowsThePreference_data()
    {
        QTest::addColumn<bool>("tips");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void tipAtTheNextStartFollowsThePreference()
    {
        QFETCH(bool, tips);
        const QString failed = PreferencesDialogTest::run(QStringLiteral("Verzeichnisse"), [tips](QWidget* page) {
            for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
                const bool wanted = box->text() == QLatin1String("Tipp des Tages anzeigen") ? tips
                    : box->text() == QLatin1String("Automatische Suche nach Updates")       ? true
                                                                                             : box->isChecked();
                if (box->isChecked() != wanted)
                    PreferencesDialogTest::clickIndicator(box);
            }
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // The last search for updates lies two months back.
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->setDateOfLastUpdate(QDate::currentDate().addDays(-60));
        general->save();

        ZelkScriptedRequester scripted;
        // "Die Software befindet sich auf dem neuesten Stand."
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QStringList first = startUp();
        QVERIFY2(first == QStringList{QStringLiteral("update question")}, qPrintable(first.join(QLatin1Char('|'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("neuesten Stand")),
                 qPrintable(scripted.lastRequest().text));

        // The next start reads the stored preferences again.
        general->load();
        const QStringList next = startUp();
        if (tips) {
            QCOMPARE(next.size(), 1);
            QVERIFY2(next.first().startsWith(QStringLiteral("tip: "))
                         && next.first().contains(QStringLiteral("Wussten Sie schon")),
                     qPrintable(next.first()));
            QVERIFY(general->showTipOfTheDay());
        } else {
            QCOMPARE(next, QStringList());
        }
        // Nothing else was asked.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
    }
};

ZELK_TEST_MAIN(TestTipOfTheDayAtStart)
#include "tst_tipofthedayatstart.moc"
