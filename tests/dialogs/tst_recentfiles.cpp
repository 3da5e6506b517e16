/*
 * Runs ETRecentFilesManager against real files in a temporary folder and checks three things
 * together: the lists it returns, the numbered keys in the settings store and the actions in its
 * menu. Qt Test calls init() before each test function, so a manager starts with an empty store
 * unless the test writes keys first. A test makes files with project(), adds their paths and
 * compares list and store, because an add is written to the store at once. A manager constructed
 * later reads the same store, which is how loading is tested.
 */
#include "PreferencesTestSupport.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETMenu.h"
#include "ETRecentFilesManager.h"

#include <QAction>
#include <QSignalSpy>

#include <memory>

using namespace PreferencesTestSupport;

// The recent projects and background saves: their order, their keys in the
// settings store and the menu of the open button.
class TestRecentFiles : public QObject
{
    Q_OBJECT

    QString m_folder;

    // A new existing project file.
    QString project(const QString& name)
    {
        // The file has to exist on disk, since the manager drops paths whose file is gone. A
        // failed write gives a null string instead of a path.
        const QString path = m_folder + QLatin1Char('/') + name;
        return ZelkTest::writeFile(path, "<project/>") ? path : QString();
    }

    // Turns the menu into one string per action, with "---" for a separator, so that a single
    // comparison covers texts, order and separators.
    static QStringList menuTexts(ETMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
        return texts;
    }

private slots:
    // Qt Test runs no test function when initTestCase() fails, so an empty result from the demo
    // resources stops the whole class here.
    void initTestCase() { QVERIFY(!useDemoResources().isEmpty()); }

    void init()
    {
        emptyStore();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("projects"));
    }

    void addingAListedProjectMovesItToTheTop()
    {
        ETRecentFilesManager manager;
        const QStringList paths = {project(QStringLiteral("a.qpt")), project(QStringLiteral("b.qpt")), project(QStringLiteral("c.qpt")), project(QStringLiteral("d.qpt"))};
        for (const QString& path : paths)
            manager.addFile(path);
        QCOMPARE(manager.files(), (QStringList{paths[3], paths[2], paths[1], paths[0]}));
        // Adding b again moves it instead of listing it twice: d, c, b, a becomes b, d, c, a.
        manager.addFile(paths[1]);
        QCOMPARE(manager.files(), (QStringList{paths[1], paths[3], paths[2], paths[0]}));
        QCOMPARE(stored(QStringLiteral("recent.file.0")), paths[1]);
        QCOMPARE(stored(QStringLiteral("recent.file.3")), paths[0]);
        // Four entries use the keys 0 to 3. A duplicate of b left in the store would show at key
        // 4.
        QCOMPARE(stored(QStringLiteral("recent.file.4")), QString());
    }

    void aSixthProjectDropsTheOldest()
    {
        ETRecentFilesManager manager;
        QStringList paths;
        for (int i = 0; i < 6; ++i) {
            paths << project(QStringLiteral("p%1.qpt").arg(i));
            manager.addFile(paths.last());
        }
        // The list holds five entries. After p0 to p5 have been added the newest, p5, is first and
        // p0 has fallen off the end.
        QCOMPARE(manager.files(), (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
        QCOMPARE(stored(QStringLiteral("recent.file.5")), QString());
    }

    void deletedFilesAreDropped()
    {
        ETRecentFilesManager manager;
        QStringList paths;
        for (int i = 0; i < 5; ++i) {
            paths << project(QStringLiteral("p%1.qpt").arg(i));
            manager.addFile(paths.last());
        }
        // The manager still lists p2 when its file goes. The next add must remove p2 before it
        // applies the limit of five: the list p4, p3, p2, p1, p0 then becomes neu, p4, p3, p1, p0.
        // Cutting to five first would have lost p0 as well.
        QVERIFY(QFile::remove(paths[2]));
        const QString added = project(QStringLiteral("neu.qpt"));
        manager.addFile(added);
        QCOMPARE(manager.files(), (QStringList{added, paths[4], paths[3], paths[1], paths[0]}));

        // Loading drops them as well, and the store loses them at once.
        QVERIFY(QFile::remove(paths[4]));
        ETRecentFilesManager reloaded;
        QCOMPARE(reloaded.files(), (QStringList{added, paths[3], paths[1], paths[0]}));
        // The entries close up after p4 is gone: p3 moves from key 2 to key 1, and key 4, which
        // held p0, is cleared because only four entries remain.
        QCOMPARE(stored(QStringLiteral("recent.file.1")), paths[3]);
        QCOMPARE(stored(QStringLiteral("recent.file.4")), QString());
    }

    // Another copy of the program running at once adds its file meanwhile:
    // the file added here goes on top of the other copy's list.
    void theOtherCopysFileStays_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("recent projects") << QStringLiteral("recent.file.");
        // The position follows the prefix directly, without another dot, so the first background
        // key is "recent.file.saveinbackground0".
        QTest::newRow("background saves") << QStringLiteral("recent.file.saveinbackground");
    }
    void theOtherCopysFileStays()
    {
        QFETCH(QString, prefix);
        const bool background = prefix.endsWith(QLatin1String("saveinbackground"));
        ETRecentFilesManager manager;
        const QString first = project(QStringLiteral("hier.qpt"));
        const QString other = project(QStringLiteral("dort.qpt"));
        const QString last = project(QStringLiteral("wieder-hier.qpt"));
        const auto add = [&manager, background](const QString& path) {
            if (background)
                manager.addBackgroundFile(path);
            else
                manager.addFile(path);
        };
        add(first);
        // These two writes bypass the manager and leave dort, hier in the store. A list built only
        // from this manager's own adds would be wieder-hier, hier and would lose dort, so the next
        // add has to take in what the store holds by then.
        store(prefix + QLatin1Char('0'), other);
        store(prefix + QLatin1Char('1'), first);
        add(last);
        const QStringList expected{last, other, first};
        QCOMPARE(background ? manager.backgroundFiles() : manager.files(), expected);
        for (int position = 0; position < expected.size(); ++position)
            QCOMPARE(stored(prefix + QString::number(position)), expected.at(position));
    }

    void pathsAreComparedAsWritten()
    {
        ETRecentFilesManager manager;
        const QString path = project(QStringLiteral("buch.qpt"));
        // Both spellings name the same file on disk, but the strings differ, so neither replaces
        // the other and two entries result.
        const QString other = m_folder + QStringLiteral("/./buch.qpt");
        manager.addFile(path);
        manager.addFile(other);
        QCOMPARE(manager.files(), (QStringList{other, path}));
    }

    void loadingStopsAtTheFirstMissingPosition()
    {
        const QString first = project(QStringLiteral("eins.qpt"));
        const QString third = project(QStringLiteral("drei.qpt"));
        // Position 1 is left unset. Loading takes eins from 0 and stops, so drei at 2 is not
        // listed, and its leftover key is cleared as well.
        store(QStringLiteral("recent.file.0"), first);
        store(QStringLiteral("recent.file.2"), third);
        store(QStringLiteral("recent.file.saveinbackground0"), third);
        ETRecentFilesManager manager;
        QCOMPARE(manager.files(), QStringList{first});
        QCOMPARE(manager.backgroundFiles(), QStringList{third});
        QCOMPARE(stored(QStringLiteral("recent.file.2")), QString());
        // The background keys share the recent prefix and are not taken for
        // recent entries.
        QCOMPARE(stored(QStringLiteral("recent.file.saveinbackground0")), third);
    }

    void backgroundFiles()
    {
        ETRecentFilesManager manager;
        QStringList paths;
        for (int i = 0; i < 6; ++i) {
            paths << project(QStringLiteral("restore%1.qpt").arg(i));
            manager.addBackgroundFile(paths.last());
        }
        // The six adds leave 5, 4, 3, 2, 1, as restore0 was pushed out. Adding restore3 again
        // moves it to the front: 3, 5, 4, 2, 1.
        manager.addBackgroundFile(paths[3]);
        QCOMPARE(manager.backgroundFiles(), (QStringList{paths[3], paths[5], paths[4], paths[2], paths[1]}));
        QCOMPARE(stored(QStringLiteral("recent.file.saveinbackground0")), paths[3]);
        QCOMPARE(stored(QStringLiteral("recent.file.saveinbackground4")), paths[1]);
        QCOMPARE(stored(QStringLiteral("recent.file.0")), QString());
    }

    void withoutEntriesTheMenuHoldsOnlyOpen()
    {
        ETRecentFilesManager manager;
        ETMenu* menu = manager.updateMenu();
        QCOMPARE(menu->actions().size(), 1);
        // Compares pointers: the entry is the registry's own action, not a new one with the same
        // text.
        QCOMPARE(menu->actions().first(), ETActionRegistry::instance()->getAction(112));
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Öffnen"));
    }

    void menuEntries()
    {
        ETRecentFilesManager manager;
        const QString a = project(QStringLiteral("a.qpt"));
        const QString b = project(QStringLiteral("b.qpt"));
        const QString restore = project(QStringLiteral("r.qpt"));
        manager.addFile(a);
        manager.addFile(b);
        manager.addBackgroundFile(restore);
        // A background save does not refill the menu.
        QCOMPARE(menuTexts(manager.menu()),
                 (QStringList{QStringLiteral("1 ") + b, QStringLiteral("2 ") + a, QStringLiteral("---"),
                              QStringLiteral("Öffnen")}));
        // updateMenu() refills the menu, and the background save now gets its own section between
        // two separators.
        ETMenu* menu = manager.updateMenu();
        QCOMPARE(menuTexts(menu),
                 (QStringList{QStringLiteral("1 ") + b, QStringLiteral("2 ") + a, QStringLiteral("---"),
                              QStringLiteral("- ") + restore, QStringLiteral("---"), QStringLiteral("Öffnen")}));
        // The data of an action is the bare path, without the "1 " or "- " that its text puts in
        // front. Separators count as actions, so the background entry is at index 3.
        QCOMPARE(menu->actions().at(0)->data().toString(), b);
        QCOMPARE(menu->actions().at(3)->data().toString(), restore);

        // Index 1 is a, the older project. Choosing it must emit the signal once, with the path as
        // a QFileInfo.
        QSignalSpy chosen(menu, &ETMenu::fileInfoTriggered);
        menu->actions().at(1)->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<QFileInfo>().absoluteFilePath(), a);
    }

    void onlyBackgroundEntries()
    {
        ETRecentFilesManager manager;
        const QString restore = project(QStringLiteral("r.qpt"));
        manager.addBackgroundFile(restore);
        // The separator above the background section is there even when no recent project stands
        // before it.
        QCOMPARE(menuTexts(manager.updateMenu()),
                 (QStringList{QStringLiteral("---"), QStringLiteral("- ") + restore, QStringLiteral("---"),
                              QStringLiteral("Öffnen")}));
    }
};

ZELK_TEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
