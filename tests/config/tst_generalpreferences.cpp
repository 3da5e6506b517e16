/*
 * Checks the general preferences: how stored text is converted, which defaults apply, when setters
 * write and signal, and which folders the program uses for its content. The tests share one
 * ETConfigGeneral instance, so they usually go through loadWith(), which resets the store and
 * loads again. Tests of the content folders instead change the root path and put the earlier one
 * back at the end. The appearance source is global too and is removed after each test.
 */
#include "ConfigTestSupport.h"
#include "ETAppearanceDefaults.h"
#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"
#include "PreferenceTestSupport.h"
#include "ZelkTest.h"

#include <QSignalSpy>
#include <QWidget>

namespace PTS = PreferenceTestSupport;

class TestGeneralPreferences : public QObject
{
    Q_OBJECT

private:
    ETConfigGeneral* config() { return ETConfigGeneral::instance(); }

    // Loads again from a store holding only the given values (and a
    // distribution channel, so that loading does not save).
    void loadWith(const QList<QPair<QString, QVariant>>& values)
    {
        // The channel goes in before the given values, so a test could still override it, and
        // everything has to be in place before load(). If load() saved, keys would appear in the
        // store and the checks for missing keys would fail.
        PTS::clear();
        PTS::put(QStringLiteral("distributionchannel"), QStringLiteral("beta"));
        for (const auto& value : values)
            PTS::put(value.first, value.second);
        config()->load();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("preferences")).isEmpty());
    }

    // Runs after each data row as well, so the appearance set in verticalTabsFollowTheAppearance()
    // does not become the default of later tests.
    void cleanup()
    {
        ETAppearanceDefaults::setSource({});
    }

    // Only "false" in any case, "0" and the empty string are off, which matches the way QVariant
    // turns a string into a bool. Any other text is on, so even "no" gives true.
    void storedTipOfTheDay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("false") << QStringLiteral("false") << false;
        QTest::newRow("FALSE") << QStringLiteral("FALSE") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no is true") << QStringLiteral("no") << true;
        QTest::newRow("1") << QStringLiteral("1") << true;
    }
    void storedTipOfTheDay()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        loadWith({{QStringLiteral("showTipOfTheDay"), stored}});
        QCOMPARE(config()->showTipOfTheDay(), expected);
    }

    // A stored value that cannot be read does not bring back the default: "abc" gives 0, not 70.
    // The other two sizes have no stored value and keep their defaults of 200 and 70.
    void storedIconSizeThatIsNoNumberIsZero()
    {
        loadWith({{QStringLiteral("IconSizeLeft"), QStringLiteral("abc")}});
        QCOMPARE(config()->defaultIconSizeLeft(), 0);
        QCOMPARE(config()->defaultIconSizeRight(), 200);
        QCOMPARE(config()->defaultIconSizeWizard(), 70);
    }

    void defaultsOfAnEmptyStore()
    {
        loadWith({});
        ETConfigGeneral* c = config();
        QCOMPARE(c->showWarningLastUpdate(), true);
        QCOMPARE(c->filterController(), QStringLiteral("1,1,8"));
        // Compared with the platform's answer instead of a fixed path, since the home folder
        // depends on the machine.
        QCOMPARE(c->lastDataDirectory(), ETPlatformIndependent::instance()->homeDir());
        QCOMPARE(c->defaultIconSizeLeft(), 70);
        QCOMPARE(c->showFilenamesInBrowser(), false);
        QCOMPARE(c->doubleClickActionIsStartBestShow(), true);
        QCOMPARE(c->animatedWindows(), false);
        QCOMPARE(c->lockDockWidgets(), true);
        QCOMPARE(c->saveInBackground(), false);
        QCOMPARE(c->saveInBackgroundValue(), 15);
        QCOMPARE(c->enableLocrWizardScreen(), false);
        QCOMPARE(c->genericMasterKeyAccount(), 0);
        QCOMPARE(c->downloadPicturesFromInternet(), QString());
    }

    // The two flags are opposites: tabs on top mean that the title bar is not vertical. Both
    // directions are tested, so a fixed result could not pass.
    void verticalTabsFollowTheAppearance_data()
    {
        QTest::addColumn<bool>("tabsOnTop");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("tabs on top") << true << false;
        QTest::newRow("tabs at the side") << false << true;
    }
    void verticalTabsFollowTheAppearance()
    {
        QFETCH(bool, tabsOnTop);
        QFETCH(bool, vertical);
        // The flag is captured by value, because the function is kept by the appearance and called
        // later, when loadWith() loads the preferences.
        ETAppearanceDefaults::setSource([tabsOnTop] {
            ETAppearanceDefaults values;
            values.dockTabsOnTop = tabsOnTop;
            return values;
        });
        loadWith({});
        QCOMPARE(config()->dockWidgetVerticalTitleBar(), vertical);
        // A stored value wins over the appearance.
        loadWith({{QStringLiteral("dockWidgetVericalTitleBar"), vertical ? QStringLiteral("0") : QStringLiteral("1")}});
        // The stored value was chosen as the opposite of what the appearance gives. With tabs on
        // top the appearance says false, "1" is stored, and true must come out.
        QCOMPARE(config()->dockWidgetVerticalTitleBar(), !vertical);
    }

    // The stored keys are spelled differently from the methods that use them. They have to stay as
    // they are, or settings saved earlier would no longer be found; the last two checks make sure
    // that the methods' spelling is not written.
    void keysKeepTheirStoredSpelling()
    {
        loadWith({});
        config()->setSaveInBackground(true);
        config()->setDockWidgetVerticalTitleBar(true);
        config()->save();
        QCOMPARE(PTS::stored(QStringLiteral("saveInBackround")), QVariant(QStringLiteral("1")));
        QCOMPARE(PTS::stored(QStringLiteral("dockWidgetVericalTitleBar")), QVariant(QStringLiteral("1")));
        QVERIFY(!PTS::has(QStringLiteral("saveInBackground")));
        QVERIFY(!PTS::has(QStringLiteral("dockWidgetVerticalTitleBar")));
    }

    // The limit lies between 28 and 29 days: after 28 days the update is still in time, after 29
    // it is overdue. With the warning switched off the answer is false however old the update is.
    void lastUpdateOverdue_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("overdue");
        QTest::newRow("28 days") << 28 << true << false;
        QTest::newRow("29 days") << 29 << true << true;
        QTest::newRow("today") << 0 << true << false;
        QTest::newRow("29 days, warning off") << 29 << false << false;
        QTest::newRow("a year, warning off") << 365 << false << false;
    }
    void lastUpdateOverdue()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, warn);
        QFETCH(bool, overdue);
        // The date is counted back from today, so the rows keep their meaning on whatever day the
        // test runs. It is stored as ISO text, the form the preferences use themselves.
        loadWith({{QStringLiteral("dateOfLastUpdate"), QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate)},
                  {QStringLiteral("showWarningLastUpdate"), warn ? QStringLiteral("1") : QStringLiteral("0")}});
        QCOMPARE(config()->isLastUpdateOverdue(), overdue);
    }

    void showFilenamesSignalsOnlyChangesButAlwaysSaves()
    {
        loadWith({});
        // Created after loading, so that signals sent by load() are not counted.
        QSignalSpy spy(config(), &ETConfigGeneral::showTextInBrowserChanged);
        PTS::drop(QStringLiteral("showFilenamesInBrowser"));
        // The value is false already, so no signal may follow. The key was removed just before,
        // and finding it again proves that the setter writes even without a change.
        config()->setShowFilenamesInBrowser(false);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(PTS::stored(QStringLiteral("showFilenamesInBrowser")), QVariant(QStringLiteral("0")));
        config()->setShowFilenamesInBrowser(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(PTS::stored(QStringLiteral("showFilenamesInBrowser")), QVariant(QStringLiteral("1")));
    }

    // These setters write their key and close the settings on their own, so a caller needs no
    // save(). The checks read the store before save() is called for the first time.
    void ownSettersStoreAtOnce()
    {
        loadWith({});
        config()->setDefaultIconSizeLeft(120);
        config()->setDefaultIconSizeRight(150);
        config()->setDefaultIconSizeWizard(90);
        config()->setGenericMasterKeyAccount(4711);
        config()->setLastPayment(3);
        QVERIFY(!config()->isSettingsOpen());
        QCOMPARE(PTS::stored(QStringLiteral("IconSizeLeft")), QVariant(QStringLiteral("120")));
        QCOMPARE(PTS::stored(QStringLiteral("IconSizeRight")), QVariant(QStringLiteral("150")));
        QCOMPARE(PTS::stored(QStringLiteral("IconSizeWizard")), QVariant(QStringLiteral("90")));
        QCOMPARE(PTS::stored(QStringLiteral("GenericMasterKeyAccount")), QVariant(QStringLiteral("4711")));
        QCOMPARE(PTS::stored(QStringLiteral("lastPayment")), QVariant(QStringLiteral("3")));
        // save() leaves them to their setters.
        PTS::drop(QStringLiteral("IconSizeLeft"));
        // Removed along with the left icon size, so that either key could return only through the
        // save() below.
        PTS::drop(QStringLiteral("dateOfFirstInstallation"));
        config()->save();
        QVERIFY(!PTS::has(QStringLiteral("IconSizeLeft")));
        QVERIFY(!PTS::has(QStringLiteral("dateOfFirstInstallation")));
    }

    // The views set their sliders to the stored size whenever they are
    // built: an unchanged size is not written to the settings file again.
    void unchangedIconSizesAreNotWritten_data()
    {
        // One row for each icon size, as the three setters have to behave alike.
        QTest::addColumn<QString>("key");
        QTest::newRow("left") << "IconSizeLeft";
        QTest::newRow("right") << "IconSizeRight";
        QTest::newRow("wizard") << "IconSizeWizard";
    }
    void unchangedIconSizesAreNotWritten()
    {
        QFETCH(QString, key);
        loadWith({});
        ETConfigGeneral* general = config();
        // Chooses the setter that belongs to the key, and current() below chooses the matching
        // getter. Both must treat the keys alike, or the test would compare two different sizes.
        const auto set = [general, &key](int size) {
            if (key == QLatin1String("IconSizeLeft"))
                general->setDefaultIconSizeLeft(size);
            else if (key == QLatin1String("IconSizeRight"))
                general->setDefaultIconSizeRight(size);
            else
                general->setDefaultIconSizeWizard(size);
        };
        // Asks the preferences anew on each call, so after a change it gives the new size and not
        // the one from the start.
        const auto current = [general, &key] {
            return key == QLatin1String("IconSizeLeft")    ? general->defaultIconSizeLeft()
                   : key == QLatin1String("IconSizeRight") ? general->defaultIconSizeRight()
                                                           : general->defaultIconSizeWizard();
        };
        set(current());
        // The store holds no size, so the current one is the default. Setting it again must not
        // create the key.
        QVERIFY(!PTS::has(key));
        set(current() + 10);
        // A real change is written. For the left size the default of 70 becomes 80, and as
        // current() is read after the change, "80" is expected.
        QCOMPARE(PTS::stored(key), QVariant(QString::number(current())));
        PTS::drop(key);
        set(current());
        // The key was removed after 80 had been stored. Setting 80 once more must not write it,
        // which shows that the comparison is made with the value in memory and not with the store.
        QVERIFY(!PTS::has(key));
        QVERIFY(!general->isSettingsOpen());
    }

    // These setters reach the store without an explicit save(), which the checks directly after
    // each call prove.
    void folderSettersSave()
    {
        loadWith({});
        config()->setLastDataDirectory(QStringLiteral("/data/projects"));
        QCOMPARE(PTS::stored(QStringLiteral("lastDataDirectory")), QVariant(QStringLiteral("/data/projects")));
        config()->setLastIsoDirectory(QStringLiteral("/data/iso"));
        QCOMPARE(PTS::stored(QStringLiteral("lastIsoDirectory")), QVariant(QStringLiteral("/data/iso")));
        config()->setFilterController(QStringLiteral("0,1,5"));
        QCOMPARE(PTS::stored(QStringLiteral("filtercontroller")), QVariant(QStringLiteral("0,1,5")));
        // Starts from a new store with only this value, so the result comes from loading and not
        // from the setter above. The text has commas but has to come back as one string.
        loadWith({{QStringLiteral("filtercontroller"), QStringLiteral("0,1,5")}});
        QCOMPARE(config()->filterController(), QStringLiteral("0,1,5"));
    }

    // With nothing stored the tip is on, so setting it to true changes nothing and sends no
    // signal; only the step to false does.
    void tipOfTheDaySignalsOnlyChanges()
    {
        loadWith({});
        QSignalSpy spy(config(), &ETConfigGeneral::showTipOfTheDayChanged);
        config()->setShowTipOfTheDay(true);
        QCOMPARE(spy.count(), 0);
        config()->setShowTipOfTheDay(false);
        QCOMPARE(spy.count(), 1);
    }

    // The search starts in the folder above the program's. It prefers "Resources/photofun", then
    // takes "Resources" alone, then "photofun" without "Resources", and finally the folder itself.
    void contentRootWalk_data()
    {
        QTest::addColumn<QStringList>("folders"); // created below the test folder
        QTest::addColumn<QString>("program");     // the program's folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("beside the program folder")
            << QStringList {QStringLiteral("app/bin"), QStringLiteral("app/Resources/photofun")}
            << QStringLiteral("app/bin") << QStringLiteral("app/Resources/photofun");
        // A build folder named "Debug" is skipped first: "app/bin/Debug" counts as "app/bin", so
        // the search looks in "app" and not in "app/bin". The same goes for "Release" below.
        QTest::newRow("Debug stands for its parent")
            << QStringList {QStringLiteral("app/bin/Debug"), QStringLiteral("app/Resources/photofun")}
            << QStringLiteral("app/bin/Debug") << QStringLiteral("app/Resources/photofun");
        QTest::newRow("Release stands for its parent")
            << QStringList {QStringLiteral("app/bin/Release"), QStringLiteral("app/Resources/photofun")}
            << QStringLiteral("app/bin/Release") << QStringLiteral("app/Resources/photofun");
        QTest::newRow("no photofun") << QStringList {QStringLiteral("app/bin"), QStringLiteral("app/Resources")}
                                     << QStringLiteral("app/bin") << QStringLiteral("app/Resources");
        QTest::newRow("no Resources, photofun below") << QStringList {QStringLiteral("app/bin"), QStringLiteral("app/photofun")}
                                                      << QStringLiteral("app/bin") << QStringLiteral("app/photofun");
        // With neither folder present the result is still a path, the parent of the program's
        // folder, and not an empty string.
        QTest::newRow("nothing") << QStringList {QStringLiteral("app/bin")} << QStringLiteral("app/bin")
                                 << QStringLiteral("app");
    }
    void contentRootWalk()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, program);
        QFETCH(QString, expected);
        // Each row gets its own base folder, so folders made for an earlier row cannot be found by
        // mistake.
        const QString base = ZelkTest::makeTempDir(QStringLiteral("root"));
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(base + QLatin1Char('/') + folder));
        // The program's folder is passed in, so the walk can be tested without moving the program
        // or touching the root path of the shared instance.
        QCOMPARE(ETConfigGeneral::photoFunRootPathFor(base + QLatin1Char('/') + program),
                 base + QLatin1Char('/') + expected);
    }

    void subDirectoriesAreCreated()
    {
        const QString root = ZelkTest::makeTempDir(QStringLiteral("photofun"));
        // Kept so that the shared instance can get its root back at the end; later tests would
        // otherwise work in this temporary folder.
        const QString before = config()->photoFunRootPath();
        config()->setPhotoFunRootPath(root);
        QCOMPARE(config()->categoriesDirectory(), root + QStringLiteral("/categories"));
        // Only the getter was called before this, so the folder exists because asking for it
        // creates it.
        QVERIFY(QFileInfo(root + QStringLiteral("/categories")).isDir());
        QCOMPARE(config()->iconsDirectory(), root + QStringLiteral("/icons"));
        QVERIFY(QFileInfo(root + QStringLiteral("/icons")).isDir());
        // An empty name stands for the root itself, returned without a slash at the end.
        QCOMPARE(config()->photoFunSubDirectory(QString()), root);
        QCOMPARE(config()->categoriesFile(QStringLiteral("000-user-layouts.xml")),
                 root + QStringLiteral("/categories/000-user-layouts.xml"));
        config()->setPhotoFunRootPath(before);
    }

    void resourceSubDirectoriesAreCreated()
    {
        // Folders of the program's resource folder, not of the content root.
        const QString resources = ETPlatformIndependent::instance()->resourceDir();
        // The folder must be missing beforehand, or the check after the call could not show that
        // the call created it.
        QVERIFY(!QFileInfo::exists(resources + QStringLiteral("/decorations")));
        // Both sides are made absolute, so a different way of writing the resource folder does not
        // make the comparison fail.
        QCOMPARE(config()->decorationsDirectory().absolutePath(),
                 QDir(resources + QStringLiteral("/decorations")).absolutePath());
        QVERIFY(QFileInfo(resources + QStringLiteral("/decorations")).isDir());
        // A nested name works as well: "surroundings" and "frames" are both created if needed.
        QCOMPARE(config()->resourceSubDirectory(QStringLiteral("surroundings/frames")).absolutePath(),
                 QDir(resources + QStringLiteral("/surroundings/frames")).absolutePath());
        QVERIFY(QFileInfo(resources + QStringLiteral("/surroundings/frames")).isDir());
    }

    // Content is gathered from the root and from the add-on packs below the add-on folder. The
    // packs are laid out so that some folders match by name but lie in a place that is not
    // searched.
    void contentDirectoriesOfRootAndAddOns()
    {
        const QString root = ZelkTest::makeTempDir(QStringLiteral("photofun"));
        const QString before = config()->photoFunRootPath();
        config()->setPhotoFunRootPath(root);
        const QString addOns = ETPlatformIndependent::instance()->addOnDir();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/decorations")));
        // The add-on path is joined without a slash, so addOnDir() has to end with one.
        QVERIFY(QDir().mkpath(addOns + QStringLiteral("pack1/cliparts/decorations")));
        QVERIFY(QDir().mkpath(addOns + QStringLiteral("pack1/masks/v1/decorations")));
        QVERIFY(QDir().mkpath(addOns + QStringLiteral("pack1/backgrounds/categories")));
        QVERIFY(QDir().mkpath(addOns + QStringLiteral("pack1/other/decorations")));

        const QStringList found = config()->contentDirectories(QStringLiteral("decorations"));
        // absolutePath() drops the slash at the end, which is why the expected paths below add it
        // again.
        const QString packs = QDir(addOns).absolutePath();
        // The root comes first, then the packs, and each path ends with a slash.
        // "backgrounds/categories" is missing because another name was asked for, and
        // "other/decorations" because a matching last folder alone is not enough.
        QCOMPARE(found, (QStringList {root + QStringLiteral("/decorations/"),
                                      packs + QStringLiteral("/pack1/cliparts/decorations/"),
                                      packs + QStringLiteral("/pack1/masks/v1/decorations/")}));
        // Folders that do not exist are left out and not created, so a name found nowhere gives an
        // empty list.
        QCOMPARE(config()->contentDirectories(QStringLiteral("thematictranslations")), QStringList());
        // The add-on folder is shared by the tests, so the pack has to go before another test
        // counts its folders.
        QVERIFY(QDir(addOns).removeRecursively());
        config()->setPhotoFunRootPath(before);
    }

    void contentDirectoriesListTheWritableRootAfterTheShippedOne()
    {
        const QString root = ZelkTest::makeTempDir(QStringLiteral("shipped"));
        const QString writable = ZelkTest::makeTempDir(QStringLiteral("writable"));
        // Both the root and the writable folder outlast this test, so both are remembered for the
        // end.
        const QString beforeRoot = config()->photoFunRootPath();
        const QString beforeWritable = ETPlatformIndependent::instance()->writeableResourceDir();
        config()->setPhotoFunRootPath(root);
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(writable));
        const QString addOns = ETPlatformIndependent::instance()->addOnDir();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/categories")));
        QVERIFY(QDir().mkpath(writable + QStringLiteral("/photofun/categories")));
        QVERIFY(QDir().mkpath(addOns + QStringLiteral("pack1/tc/categories")));

        // The order is fixed: the shipped root, then the writable "photofun" folder, then the
        // add-ons. Code that walks the list meets the shipped content first.
        QCOMPARE(config()->contentDirectories(QStringLiteral("categories")),
                 (QStringList {root + QStringLiteral("/categories/"), writable + QStringLiteral("/photofun/categories/"),
                               QDir(addOns).absolutePath() + QStringLiteral("/pack1/tc/categories/")}));
        // The writable folder is listed once when it is the content root.
        config()->setPhotoFunRootPath(writable + QStringLiteral("/photofun"));
        QCOMPARE(config()->contentDirectories(QStringLiteral("categories")).first(),
                 writable + QStringLiteral("/photofun/categories/"));
        // Two entries remain, the writable folder and the pack. Listing the folder once as root
        // and once as writable folder would give three.
        QCOMPARE(config()->contentDirectories(QStringLiteral("categories")).size(), 2);

        QVERIFY(QDir(addOns).removeRecursively());
        config()->setPhotoFunRootPath(beforeRoot);
        // An earlier writable folder is put back only if there was one; an empty path is not
        // handed to the setter.
        if (!beforeWritable.isEmpty())
            QVERIFY(ETPlatformIndependent::setWriteableResourceDir(beforeWritable));
    }

    void userDataDirectoryIsPrivateAndCreated()
    {
        // Asking for the path also creates the folder, as the check for a directory below shows.
        const QString path = config()->userDataDirectory(QStringLiteral("thumbs"));
        QCOMPARE(path, ETPlatformIndependent::instance()->tempDir().absolutePath() + QStringLiteral("/thumbs"));
        QVERIFY(QFileInfo(path).isDir());
        // Makes sure that the test writes inside its own temporary area and not into the user's
        // real data.
        QVERIFY(path.startsWith(ZelkTest::tempRoot()));
    }

    void windowGeometry()
    {
        QWidget window;
        window.resize(640, 480);
        window.move(20, 30);
        config()->saveWindowGeometry(&window, QStringLiteral("mainwindow"));
        // Left open: the next close writes it.
        QVERIFY(config()->isSettingsOpen());
        // saveWindowGeometry() leaves the settings open, so they are closed here before the store
        // is read.
        config()->closeSettings();
        QCOMPARE(PTS::stored(QStringLiteral("mainwindow/size")).toSize(), QSize(640, 480));
        // Compared with the window's own position and not with (20, 30), because a window system
        // may place a window elsewhere than asked.
        QCOMPARE(PTS::stored(QStringLiteral("mainwindow/pos")).toPoint(), window.pos());
        QCOMPARE(PTS::stored(QStringLiteral("mainwindow/maximized")).toBool(), false);
    }

    void saveInBackgroundFolderFromAnotherThread()
    {
        loadWith({{QStringLiteral("saveInBackgroundFolder"), QStringLiteral("/restore/here")}});
        // Written by the other thread and read here only after wait() has returned, so it needs no
        // lock.
        QString seen;
        QThread* reader = ETThreadSanitizer::createThread([&seen, this] { seen = config()->saveInBackgroundFolder(); });
        reader->start();
        // The limit of ten seconds turns a deadlock in the preferences into a failed test instead
        // of a hanging one. The thread must have ended before it is deleted, since destroying a
        // running QThread aborts the program.
        QVERIFY(ETThreadSanitizer::wait(reader, 10000));
        delete reader;
        QCOMPARE(seen, QStringLiteral("/restore/here"));
    }
};

ZELK_TEST_MAIN(TestGeneralPreferences)
#include "tst_generalpreferences.moc"
