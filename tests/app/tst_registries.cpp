// The registries of the program start: the template registry is set up on a
// worker and its notices reach the watcher, the category translations are
// read from the resources, the clipart registry exists.
#include "ZelkTest.h"

#include "DemoResources.h"

#include "ETConfigGeneral.h"
#include "ETDecorationRegistry.h"
#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryWatcher.h"
#include "ETThematicCategoryTranslationRegistry.h"
#include "zelk.h"

#include <QSignalSpy>

class TestRegistries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        const QString root = ZelkTest::makeTempDir(QStringLiteral("photofun"));
        ETConfigGeneral::instance()->setPhotoFunRootPath(root);
        QVERIFY(ZelkTest::writeFile(root + QStringLiteral("/thematictranslations/start_de.ts"),
                                    "<TS language=\"de\"><context><message><source>Wedding</source>"
                                    "<translation>Hochzeit</translation></message></context></TS>"));
    }

    void startSetsUpTheRegistries()
    {
        QSignalSpy relayed(ETTemplateRegistryWatcher::instance(), &ETTemplateRegistryWatcher::templatesReloaded);
        ETTemplateRegistry::instance()->reloadTemplates();
        QCOMPARE(relayed.count(), 0);

        initRegistries();
        // Once the job ran on its worker, the registry's notices are passed on.
        QTRY_VERIFY_WITH_TIMEOUT((ETTemplateRegistry::instance()->reloadTemplates(), relayed.count() > 0), 20000);
        const qsizetype seen = relayed.count();
        ETTemplateRegistry::instance()->reloadTemplates();
        QCOMPARE(relayed.count(), seen + 1);

        QCOMPARE(ETThematicCategoryTranslationRegistry::instance()->translate(QStringLiteral("Wedding"),
                                                                                QLocale(QStringLiteral("de_DE"))),
                 QStringLiteral("Hochzeit"));
        QVERIFY(ETDecorationRegistry::instance());
    }
};

ZELK_TEST_MAIN(TestRegistries)
#include "tst_registries.moc"
