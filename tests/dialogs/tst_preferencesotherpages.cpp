/*
 * Exercises four option pages through their widgets and checks what ends up in the settings store,
 * the secret store, the shared singletons and the emitted signals. A typical test puts values in
 * the store, reloads the config groups, builds a page without a parent, calls readSettings(),
 * works the widgets and calls writeSettings(), which stands for OK. The order counts: a page shows
 * what the groups held when it was read, so the reload has to come before that. Config groups,
 * image cache, action registry and the demo resource files are shared between tests, so a test
 * that alters a resource file puts it back itself.
 */
#include "PreferencesTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETImageCache.h"
#include "ETNetworkingCurl.h"
#include "ETPhotoFunFactory.h"
#include "ETPreferencesDockWidgets.h"
#include "ETPreferencesGeneral.h"
#include "ETPreferencesMemory.h"
#include "ETPreferencesProxy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>

using namespace PreferencesTestSupport;

// The options pages "Fenster", "Verzeichnisse", "Geschwindigkeit" and
// "Netzwerk".
class TestPreferencesOtherPages : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Asks the secret store directly instead of ETConfigNetwork, so a test can tell where the
    // password was really put and not just that the config group still remembers it.
    static QString secretProxyPassword()
    {
        return ETSecretStore::instance()->password(QString::fromLatin1(ETSecretStore::ProxyPassword));
    }

private slots:
    // The path is kept because some tests edit files in that folder. If it is empty, the failed
    // check here makes Qt Test skip all the test functions.
    void initTestCase()
    {
        m_resources = useDemoResources();
        QVERIFY(!m_resources.isEmpty());
        useEdition(allProductLines());
    }

    // Qt Test calls this before each test function and again before each data row, so a value
    // stored by one row is gone from the store when the next one starts.
    void init() { emptyStore(); }

    // "Netzwerk"

    void authModes()
    {
        QComboBox box;
        ETNetworkingCurl::fillProxyAuthModes(&box);
        QCOMPARE(box.count(), 3);
        const QStringList texts = {QStringLiteral("Basic"), QStringLiteral("Digest"), QStringLiteral("NTLM")};
        // The item data is a bit value and not the index: index 2 carries 8. The item data is what
        // gets stored, so changing these numbers would change the meaning of settings that already
        // exist.
        const QList<int> bits = {1, 2, 8};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(box.itemText(i), texts.at(i));
            QCOMPARE(box.itemData(i).toInt(), bits.at(i));
        }
    }

    void proxyChoice_data()
    {
        QTest::addColumn<QString>("choice");
        // The ids do not follow the order of the rows: the own proxy is 1 and the system proxy is
        // 2.
        QTest::addColumn<int>("buttonId");
        QTest::addColumn<QString>("stores");
        QTest::addColumn<bool>("ownFieldsEnabled");
        QTest::newRow("none") << QStringLiteral("no") << 0 << QStringLiteral("no") << false;
        QTest::newRow("system") << QStringLiteral("sys") << 2 << QStringLiteral("sys") << false;
        QTest::newRow("own") << QStringLiteral("my") << 1 << QStringLiteral("my") << true;
        // Reading "xy" checks button 0, and writing then stores "no", so a plain OK replaces the
        // unknown text.
        QTest::newRow("unknown counts as none") << QStringLiteral("xy") << 0 << QStringLiteral("no") << false;
    }
    void proxyChoice()
    {
        QFETCH(QString, choice);
        QFETCH(int, buttonId);
        QFETCH(QString, stores);
        QFETCH(bool, ownFieldsEnabled);
        store(QStringLiteral("HttpProxyChoice"), choice);
        // The page takes its values from the config groups, so they have to pick up the stored
        // text before readSettings().
        reloadGroups();
        ETPreferencesProxy page(nullptr);
        page.readSettings();
        QCOMPARE(page.choiceGroup()->checkedId(), buttonId);
        QCOMPARE(page.hostField()->isEnabled(), ownFieldsEnabled);
        QCOMPARE(page.portField()->isEnabled(), ownFieldsEnabled);
        QCOMPARE(page.authenticationBox()->isEnabled(), ownFieldsEnabled);
        // No widget is touched between reading and writing, so the "stores" column shows what a
        // plain OK does to each value.
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("HttpProxyChoice")), stores);
    }

    void emptyPortShows8080AndStoresIt()
    {
        // init() has emptied the store, so no port is set. The 8080 is filled in by reading, and
        // the first OK turns it into a stored value.
        ETPreferencesProxy page(nullptr);
        page.readSettings();
        QCOMPARE(page.portField()->text(), QStringLiteral("8080"));
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("HttpProxyPort")), QStringLiteral("8080"));
    }

    void portIsStoredAsTypedUpToFiveCharacters()
    {
        ETPreferencesProxy page(nullptr);
        page.readSettings();
        // The port is handled as text with no check for digits, so "80a" comes back unchanged.
        // setText() also works while the field is disabled.
        page.portField()->setText(QStringLiteral("80a"));
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("HttpProxyPort")), QStringLiteral("80a"));
        // The port field is enabled only for the own proxy, and a disabled widget ignores key
        // presses, so this has to come before keyClicks().
        page.choiceGroup()->button(ETPreferencesProxy::OwnProxy)->setChecked(true);
        page.portField()->clear();
        QCOMPARE(page.portField()->maxLength(), 5);
        // Seven keys are typed and the length limit drops the last two, leaving "12345".
        QTest::keyClicks(page.portField(), QStringLiteral("1234567"));
        QCOMPARE(page.portField()->text(), QStringLiteral("12345"));
    }

    // The box shows whether authentication takes effect, not the stored
    // flag, and OK stores what it shows.
    void authenticationShowsWhatTakesEffect_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no proxy with the flag on") << QStringLiteral("no") << QStringLiteral("pw") << false;
        QTest::newRow("own proxy without password") << QStringLiteral("my") << QString() << false;
        QTest::newRow("own proxy with login and password") << QStringLiteral("my") << QStringLiteral("pw") << true;
    }
    // Flag and login are the same in each row, so only the proxy choice and the password decide
    // whether the box is checked.
    void authenticationShowsWhatTakesEffect()
    {
        QFETCH(QString, choice);
        QFETCH(QString, password);
        QFETCH(bool, shown);
        store(QStringLiteral("HttpProxyChoice"), choice);
        store(QStringLiteral("HttpProxyUseAuth"), QStringLiteral("1"));
        store(QStringLiteral("HttpProxyLogin"), QStringLiteral("anna"));
        reloadGroups();
        // The password goes through the config group because it has no place in the settings file,
        // so store() could not supply it. Saving and reloading afterwards makes sure that the page
        // sees what was kept and not what is merely in memory. The empty password is set as well,
        // so that row does not depend on what was there before.
        ETConfigNetwork::instance()->setProxyPassword(password);
        ETConfigNetwork::instance()->save();
        reloadGroups();
        ETPreferencesProxy page(nullptr);
        page.readSettings();
        QCOMPARE(page.authenticationBox()->isChecked(), shown);
        QCOMPARE(page.loginField()->isEnabled(), shown);
        page.writeSettings();
        // With "no" as the choice the flag starts as "1", the box shows unchecked, and OK writes
        // "0". The stored flag is therefore lost when authentication has no effect at the time of
        // OK.
        QCOMPARE(stored(QStringLiteral("HttpProxyUseAuth")), shown ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Writing takes the flag from the box as it stands, even without a password. Only the next
    // reading applies the rule that authentication needs one, so the store can hold "1" while the
    // box shows off.
    void ownProxyWithAuthenticationButNoPasswordShowsItOffNextTime()
    {
        ETPreferencesProxy page(nullptr);
        page.readSettings();
        page.choiceGroup()->button(ETPreferencesProxy::OwnProxy)->setChecked(true);
        page.authenticationBox()->setChecked(true);
        QVERIFY(page.passwordField()->isEnabled());
        page.loginField()->setText(QStringLiteral("anna"));
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("HttpProxyUseAuth")), QStringLiteral("1"));
        page.readSettings();
        QVERIFY(!page.authenticationBox()->isChecked());
        QVERIFY(!page.passwordField()->isEnabled());
    }

    void thePasswordNeverReachesTheSettingsFile()
    {
        const QString password = QStringLiteral("Geheim-Kennwort-42");
        {
            // The block destroys the first page before anything is checked, so the results below
            // cannot come from its widgets.
            ETPreferencesProxy page(nullptr);
            page.readSettings();
            page.choiceGroup()->button(ETPreferencesProxy::OwnProxy)->setChecked(true);
            page.hostField()->setText(QStringLiteral("proxy.example"));
            page.portField()->setText(QStringLiteral("3128"));
            page.authenticationBox()->setChecked(true);
            page.loginField()->setText(QStringLiteral("anna"));
            page.passwordField()->setText(password);
            // Index 2 is NTLM, whose item data 8 is the value expected in the store below.
            page.modeChoice()->setCurrentIndex(2);
            QCOMPARE(page.passwordField()->echoMode(), QLineEdit::Password);
            page.writeSettings();
        }
        // The whole file is searched for the password's bytes, because looking at one key would
        // miss a password written under another.
        QVERIFY(!storeFile().contains(password.toUtf8()));
        QCOMPARE(stored(QStringLiteral("HttpProxyPassword")), QString());
        QCOMPARE(secretProxyPassword(), password);
        QCOMPARE(stored(QStringLiteral("HttpProxyAuthMode")), QStringLiteral("8"));
        // Applied at once to the program's network access.
        const QNetworkProxy proxy = ETConfigNetwork::instance()->networkAccessManager()->proxy();
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example"));
        // QCOMPARE needs the same type on both sides, and QNetworkProxy::port() returns a quint16.
        QCOMPARE(proxy.port(), quint16(3128));
        QCOMPARE(proxy.user(), QStringLiteral("anna"));
        QCOMPARE(proxy.password(), password);

        // After the reload the second page can show the password only if it was fetched back from
        // the secret store.
        reloadGroups();
        ETPreferencesProxy again(nullptr);
        again.readSettings();
        QCOMPARE(again.passwordField()->text(), password);
        QVERIFY(again.authenticationBox()->isChecked());
        QCOMPARE(again.modeChoice()->currentText(), QStringLiteral("NTLM"));
    }

    void unknownAuthModeShowsBasic()
    {
        // 5 is none of the item values 1, 2 and 8. The page then has to choose index 0; an index
        // of -1 would leave the box blank.
        store(QStringLiteral("HttpProxyAuthMode"), QStringLiteral("5"));
        reloadGroups();
        ETPreferencesProxy page(nullptr);
        page.readSettings();
        QCOMPARE(page.modeChoice()->currentIndex(), 0);
    }

    // "Fenster"

    void flexibleDocksAreStoredInverted()
    {
        // The box says "flexible" while the setting says "locked", so checked is stored as "0" and
        // unchecked as "1". With an empty store the box is unchecked, which means that docks are
        // locked by default.
        ETPreferencesDockWidgets page(nullptr);
        page.readSettings();
        QVERIFY(!page.flexibleDocksBox()->isChecked());
        page.flexibleDocksBox()->setChecked(true);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("lockDockWidgets")), QStringLiteral("0"));
        page.flexibleDocksBox()->setChecked(false);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("lockDockWidgets")), QStringLiteral("1"));
    }

    void windowSignals_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("nothing changed") << false;
        QTest::newRow("everything changed") << true;
    }
    // The dock preferences are announced twice on every OK; the picture
    // browser's only on a change.
    void windowSignals()
    {
        QFETCH(bool, change);
        ETPreferencesDockWidgets page(nullptr);
        page.readSettings();
        if (change) {
            // Toggling, rather than setting a fixed state, makes each box differ from what was
            // read, whatever its default is.
            for (QCheckBox* box : {page.flexibleDocksBox(), page.verticalTabsBox(), page.doubleClickBox(),
                                   page.fileNamesBox()})
                box->setChecked(!box->isChecked());
        }
        ETConfigGeneral* general = ETConfigGeneral::instance();
        // The spies are created after reading and toggling, so they count only the signals sent by
        // writeSettings().
        QSignalSpy docks(general, &ETConfigGeneral::dockWidgetConfiguationChanged);
        QSignalSpy doubleClick(general, &ETConfigGeneral::doubleClickActionChanged);
        QSignalSpy fileNames(general, &ETConfigGeneral::showTextInBrowserChanged);
        page.writeSettings();
        // The count is 2 in both rows, so code connected to this signal has to cope with being
        // called when nothing is different.
        QCOMPARE(docks.count(), 2);
        QCOMPARE(doubleClick.count(), change ? 1 : 0);
        QCOMPARE(fileNames.count(), change ? 1 : 0);
    }

    // Writing and applying are separate steps: writeSettings() stores the groups, and
    // applySettings() rebuilds the tool bars if there is a change to carry out. Checked means that
    // a group's actions are folded into a menu action, here 146 for group 28. Unchecked puts
    // action 28 itself on the bar.
    void changedToolBarGroupsRebuildTheToolBarsOnce()
    {
        QToolBar toolBar;
        ETPhotoFunFactory::instance()->addEditorToolBar(1, &toolBar);
        ETActionRegistry::instance()->fillToolBar(1, &toolBar);
        QAction* editMenu = ETActionRegistry::instance()->getAction(146);
        QVERIFY(toolBar.actions().contains(editMenu));

        ETPreferencesDockWidgets page(nullptr);
        QSignalSpy refilled(ETPhotoFunFactory::instance(), &ETPhotoFunFactory::toolBarsRefilled);
        page.readSettings();
        QVERIFY(page.toolBarGroupBox(28)->isChecked());
        // Going through both steps without touching a box must not rebuild anything.
        page.writeSettings();
        page.applySettings();
        QCOMPARE(refilled.count(), 0);

        page.toolBarGroupBox(28)->setChecked(false);
        page.writeSettings();
        // Stored with the writing, before any tool bar is rebuilt.
        QCOMPARE(refilled.count(), 0);
        // Of the four groups 28 to 31, the list names those that are still checked, so unchecking
        // 28 leaves the other three.
        QCOMPARE(stored(QStringLiteral("MenuedActions")), QStringLiteral("29,30,31"));
        page.applySettings();
        QCOMPARE(refilled.count(), 1);
        QVERIFY(!toolBar.actions().contains(editMenu));
        QVERIFY(toolBar.actions().contains(ETActionRegistry::instance()->getAction(28)));
        QCOMPARE(ETConfigEditor::instance()->menuedActions(), (QSet<int>{29, 30, 31}));
        // The first applySettings() has used up the change, so a second call leaves the count at
        // 1.
        page.applySettings();
        QCOMPARE(refilled.count(), 1);
    }

    void toolBarGroupsFollowTheAppearanceUntilStored()
    {
        // The store is empty here, so the checked groups come from the list in the appearance
        // file. Two names are added to it, and the test expects exactly two boxes to be checked.
        QVERIFY(editResource(m_resources, QStringLiteral("appearance.xml"), "<infobox",
                             "<menuedactions list=\"frame,text\"/>\n <infobox"));
        ETAppearanceConfig::instance()->load();
        reloadGroups();
        ETPreferencesDockWidgets page(nullptr);
        page.readSettings();
        // The file is put back before the boxes are checked, because a failing QCOMPARE leaves the
        // function at once and later tests would find the altered file. The page has already read
        // its state, so this does not change the boxes.
        QVERIFY(editResource(m_resources, QStringLiteral("appearance.xml"), "<menuedactions list=\"frame,text\"/>\n",
                             ""));
        ETAppearanceConfig::instance()->load();
        // Collected in ascending order, since comparing lists also compares the order.
        QList<int> checked;
        for (int group : {28, 29, 30, 31}) {
            if (page.toolBarGroupBox(group)->isChecked())
                checked << group;
        }
        QCOMPARE(checked, (QList<int>{29, 31}));
    }

    void relativePictureFolderIsStoredAsTypedAndShownAbsolute()
    {
        ETPreferencesDockWidgets page(nullptr);
        page.readSettings();
        page.picturesHomeField()->setText(QStringLiteral("bilder/urlaub"));
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("picturesHome")), QStringLiteral("bilder/urlaub"));
        page.readSettings();
        // A relative folder is resolved against the current working directory: started in /home/x,
        // the field shows /home/x/bilder/urlaub while the store keeps bilder/urlaub.
        QCOMPARE(page.picturesHomeField()->text(), QDir::current().absoluteFilePath(QStringLiteral("bilder/urlaub")));
    }

    void resettingTheWindowLayoutActsAtOnce()
    {
        ETConfigGeneral::instance()->setLockDockWidgets(false);
        QMainWindow window;
        // The window is the parent and deletes the dock, so there is no delete here.
        auto* dock = new ETDockWidget(QStringLiteral("Bilder"), &window);
        dock->setWidget(new QWidget);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.show();
        ETDockWidgetManager::instance()->addDockWidget(File_Selection, dock);
        dock->setFloating(true);
        QVERIFY(dock->isFloating());

        ETPreferencesDockWidgets page(nullptr);
        page.readSettings();
        const QByteArray before = storeFile();
        // The click alone has to dock the widget again; writeSettings() is not called in this
        // test.
        page.resetLayoutButton()->click();
        QVERIFY(!dock->isFloating());
        QCOMPARE(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        // Nothing to undo on Cancel, and nothing was stored.
        QCOMPARE(storeFile(), before);
        // The manager outlives this test, but the dock is deleted with the window. Registering
        // nullptr under the same id keeps the manager from holding on to a deleted widget.
        ETDockWidgetManager::instance()->addDockWidget(File_Selection, nullptr);
    }

    // The three folder choosers: a chosen folder fills the field, a
    // cancelled one leaves it; nothing is stored before OK.
    void folderChoosers_data()
    {
        // The number is an index into the list of fields in folderChoosers(), so the two have to
        // be kept in the same order.
        QTest::addColumn<int>("chooser");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("cancel");
        const QString pictures = QStringLiteral("Verzeichnis, in dem Sie ihre Bilder speichern");
        const QString data = QStringLiteral("Verzeichnis für die Daten der Applikation");
        const QString recovery = QStringLiteral("Verzeichnis, in dem Ihre Daten zwischengespeichert werden");
        QTest::newRow("pictures, chosen") << 0 << pictures << false;
        QTest::newRow("pictures, cancelled") << 0 << pictures << true;
        QTest::newRow("data, chosen") << 1 << data << false;
        QTest::newRow("data, cancelled") << 1 << data << true;
        QTest::newRow("recovery, chosen") << 2 << recovery << false;
        QTest::newRow("recovery, cancelled") << 2 << recovery << true;
    }
    void folderChoosers()
    {
        QFETCH(int, chooser);
        QFETCH(QString, caption);
        QFETCH(bool, cancel);
        // Both pages are built for each row although a row uses only one of them, which lets a
        // single list hold all three choosers.
        ETPreferencesDockWidgets windows(nullptr);
        ETPreferencesGeneral folders(nullptr);
        windows.readSettings();
        folders.readSettings();
        // The recovery folder's browse button is disabled while this box is off, and click() does
        // nothing on a disabled button, so no folder would be asked for.
        folders.saveInBackgroundBox()->setChecked(true);
        const QList<QPair<QLineEdit*, QPushButton*>> fields = {
            {windows.picturesHomeField(), windows.picturesHomeBrowseButton()},
            {folders.dataFolderField(), folders.dataFolderBrowseButton()},
            {folders.recoveryFolderField(), folders.recoveryFolderBrowseButton()}};
        QLineEdit* field = fields.at(chooser).first;
        // Start and chosen folder differ, so the field's text shows whether the answer was taken
        // over or ignored.
        const QString start = ZelkTest::makeTempDir(QStringLiteral("start"));
        const QString chosen = ZelkTest::makeTempDir(QStringLiteral("chosen"));
        field->setText(start);
        const QByteArray before = storeFile();

        ZelkScriptedRequester scripted;
        // The answer has to be queued before the click, because the folder request is made and
        // answered while click() is still running.
        scripted << (cancel ? ZelkScriptedRequester::Answer::cancel() : ZelkScriptedRequester::Answer::file(chosen));
        fields.at(chooser).second->click();
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.kind, ZelkScriptedRequester::Request::ExistingDirectory);
        QCOMPARE(asked.title, caption);
        // The chooser opens at the folder now in the field, even though that folder has not been
        // stored.
        QCOMPARE(asked.directory, start);
        QVERIFY(asked.options.testFlag(QFileDialog::ShowDirsOnly));
        QCOMPARE(field->text(), cancel ? start : chosen);
        QCOMPARE(storeFile(), before);
        QVERIFY(scripted.errors().isEmpty());
    }

    // "Verzeichnisse"

    void recoveryControlsFollowTheirCheckBox()
    {
        ETPreferencesGeneral page(nullptr);
        // Checked before any reading: a new page already starts with the interval disabled and at
        // 15.
        QVERIFY(!page.intervalBox()->isEnabled());
        QCOMPARE(page.intervalBox()->value(), 15);
        // This key is spelled "saveInBackround", unlike the one for the interval below. The text
        // has to match the key in use, or the page would not find the value.
        store(QStringLiteral("saveInBackround"), QStringLiteral("1"));
        store(QStringLiteral("saveInBackgroundValue"), QStringLiteral("7"));
        reloadGroups();
        page.readSettings();
        QVERIFY(page.intervalBox()->isEnabled());
        QVERIFY(page.recoveryFolderField()->isEnabled());
        QCOMPARE(page.intervalBox()->value(), 7);
        page.saveInBackgroundBox()->setChecked(false);
        QVERIFY(!page.recoveryFolderBrowseButton()->isEnabled());
        // The interval is written even while its controls are disabled, so 9 is kept for when the
        // box is checked again.
        page.intervalBox()->setValue(9);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("saveInBackround")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("saveInBackgroundValue")), QStringLiteral("9"));
    }

    void tipOfTheDayAnnouncedOnlyOnAChange()
    {
        ETPreferencesGeneral page(nullptr);
        page.readSettings();
        QSignalSpy tips(ETConfigGeneral::instance(), &ETConfigGeneral::showTipOfTheDayChanged);
        // Nothing differs from what was read, so this first OK has to stay silent. The second one,
        // after the box is cleared, sends the single signal.
        page.writeSettings();
        QCOMPARE(tips.count(), 0);
        page.tipOfTheDayBox()->setChecked(false);
        page.writeSettings();
        QCOMPARE(tips.count(), 1);
        QCOMPARE(stored(QStringLiteral("showTipOfTheDay")), QStringLiteral("0"));
    }

    // An edition without tips hides the box; it is read and written all
    // the same.
    void tipBoxHiddenWhereTheEditionShowsNoTips()
    {
        // The edition's setting is needed only while the page is being constructed, as that is
        // when the box gets hidden. The file is restored right after, before the checks that could
        // end the test early, and the box has to stay hidden although tips are allowed again.
        QVERIFY(editResource(m_resources, QStringLiteral("default.xml"), "<showTipOfTheDay enabled=\"yes\"/>",
                             "<showTipOfTheDay enabled=\"no\"/>"));
        ETApplicationConfig::instance()->load();
        ETPreferencesGeneral page(nullptr);
        QVERIFY(editResource(m_resources, QStringLiteral("default.xml"), "<showTipOfTheDay enabled=\"no\"/>",
                             "<showTipOfTheDay enabled=\"yes\"/>"));
        ETApplicationConfig::instance()->load();
        // A child widget also reports isHidden() as long as its parent has never been shown. Only
        // after show() does it prove that the box was hidden on purpose.
        page.show();
        page.readSettings();
        QVERIFY(page.tipOfTheDayBox()->isHidden());
        QVERIFY(page.tipOfTheDayBox()->isChecked());
        page.tipOfTheDayBox()->setChecked(false);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("showTipOfTheDay")), QStringLiteral("0"));
    }

    void dataFolderShownAbsoluteAndStoredAsTyped()
    {
        ETPreferencesGeneral page(nullptr);
        page.readSettings();
        // The field shows the folder in use as an absolute path, while a relative name typed into
        // it is stored without being expanded.
        QCOMPARE(page.dataFolderField()->text(), QDir(ETConfigGeneral::instance()->directorySave()).absolutePath());
        page.dataFolderField()->setText(QStringLiteral("daten"));
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("DirectorySave")), QStringLiteral("daten"));
    }

    // "Geschwindigkeit"

    void imageCacheResizedOnEveryOk()
    {
        ETPreferencesMemory page(nullptr);
        page.readSettings();
        const int megabytes = page.cacheSizeSlider()->value();
        QCOMPARE(page.cacheSizeLabel()->text(), QStringLiteral("%1 MB").arg(megabytes));
        // The cache is resized without the page knowing. OK with an untouched slider has to set it
        // back, so the page may not skip the resize when its own value is unchanged.
        ETImageCache::instance()->setCacheSize(4000);
        page.writeSettings();
        QCOMPARE(ETImageCache::instance()->maxCost(ETImageCacheSizeFull), megabytes * 1024 / 4);
        page.cacheSizeSlider()->setValue(512);
        QCOMPARE(page.cacheSizeLabel()->text(), QStringLiteral("512 MB"));
        page.writeSettings();
        // The limit for one image size is the slider's megabytes times 1024, divided by 4: 512
        // gives 131072. The full size above follows the same formula.
        QCOMPARE(ETImageCache::instance()->maxCost(ETImageCacheSizeThumbnail), 512 * 1024 / 4);
        QCOMPARE(stored(QStringLiteral("imageCacheSize")), QStringLiteral("512"));
    }

    void lazyChildCountAnnouncedOnEveryOk()
    {
        ETPreferencesMemory page(nullptr);
        page.readSettings();
        QSignalSpy lazy(ETConfigMemory::instance(), &ETConfigMemory::directoriesLazyChildCountChanged);
        // Nothing has been changed, yet the signal is expected. Its argument carries the state of
        // the box, so a receiver can tell from it whether anything is different.
        page.writeSettings();
        QCOMPARE(lazy.count(), 1);
        QCOMPARE(lazy.last().first().toBool(), false);
        page.lazyChildCountBox()->setChecked(true);
        page.writeSettings();
        QCOMPARE(lazy.count(), 2);
        QCOMPARE(lazy.last().first().toBool(), true);
    }

    // Checked only for exactly the first value of the pair; stored as the
    // pair's values.
    void valuePairs_data()
    {
        // One row covers reading and both ways of writing. A stored 3 for anti-aliasing shows
        // unchecked and becomes "2" on OK with the box off, and a thumbnail size of 150 becomes
        // "100" in the same way, so values outside the pair do not survive OK.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("storesWhenUnchecked");
        QTest::addColumn<QString>("storesWhenChecked");
        QTest::newRow("anti-aliasing 1") << QStringLiteral("useAntiAliasing") << QStringLiteral("1") << true
                                         << QStringLiteral("2") << QStringLiteral("1");
        QTest::newRow("anti-aliasing 2") << QStringLiteral("useAntiAliasing") << QStringLiteral("2") << false
                                         << QStringLiteral("2") << QStringLiteral("1");
        QTest::newRow("anti-aliasing 3") << QStringLiteral("useAntiAliasing") << QStringLiteral("3") << false
                                         << QStringLiteral("2") << QStringLiteral("1");
        QTest::newRow("thumbnails 200") << QStringLiteral("thumbResSize") << QStringLiteral("200") << true
                                        << QStringLiteral("100") << QStringLiteral("200");
        QTest::newRow("thumbnails 150") << QStringLiteral("thumbResSize") << QStringLiteral("150") << false
                                        << QStringLiteral("100") << QStringLiteral("200");
    }
    void valuePairs()
    {
        QFETCH(QString, key);
        QFETCH(QString, storedValue);
        QFETCH(bool, checked);
        QFETCH(QString, storesWhenUnchecked);
        QFETCH(QString, storesWhenChecked);
        store(key, storedValue);
        reloadGroups();
        ETPreferencesMemory page(nullptr);
        page.readSettings();
        // Any key other than "useAntiAliasing" is taken to mean the thumbnail box, so rows for a
        // third setting would need another case here.
        QCheckBox* box = key == QLatin1String("useAntiAliasing") ? page.antiAliasingBox()
                                                                  : page.thumbnailResolutionBox();
        QCOMPARE(box->isChecked(), checked);
        // Both states are written by the same page, one after the other, so the second comparison
        // also shows that a page can be written more than once.
        box->setChecked(false);
        page.writeSettings();
        QCOMPARE(stored(key), storesWhenUnchecked);
        box->setChecked(true);
        page.writeSettings();
        QCOMPARE(stored(key), storesWhenChecked);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code that moc generates for it has to be
// included at the end, after the class is complete.
ZELK_TEST_MAIN(TestPreferencesOtherPages)
#include "tst_preferencesotherpages.moc"
