#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationActionContext.h"
#include "ETAppearanceConfig.h"
#include "ETPhotoFunController.h"
#include "ETPlatformIndependent.h"
#include "ZelkEditorCommandProbe.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMenu>

namespace {

bool firstUseWritePicture(const QString& path, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture.save(path, "PNG");
}

} // namespace

// The menus are filled at start-up before the editor exists: filling them
// neither makes the editor controller (with its empty document) nor reads
// the actions' icon files. Both happen when an action is first used, and
// the action then works as one made after them.
class TestActionsOnFirstUse : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(QDir(m_resources).mkpath(QStringLiteral("icons/editor")));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"), "<appearance/>"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        ETAppearanceConfig::instance()->load();
        ETApplicationActionContext::install();
    }

    // One process: the editor controller is made once, by the first trigger.
    void editorCommandsMakeTheEditorWhenTriggered()
    {
        ZelkTest::failOnDeadConnections();
        ETActionRegistry registry(nullptr);
        QMenu menu;
        // "Speichern", "Fett", "Zoomen", and the picture list's "Bild als
        // Hintergrund links" without an owner: all go to the editor.
        registry.fillMenu({29, 17, 31, 79}, &menu);
        QCOMPARE(menu.actions().size(), 4);
        QVERIFY(!ETPhotoFunController::instanceIfMade());

        // The probe listens from the editor's making on.
        ZelkEditorCommandProbe probe(nullptr);
        ETPhotoFunController::setFirstUseBuilder([&probe] { probe.watch(ETPhotoFunController::instance()); });
        registry.getAction(31)->trigger();
        ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
        QVERIFY(editor);
        QCOMPARE(editor, ETPhotoFunController::instance());
        registry.getAction(17)->setChecked(true);
        registry.getAction(17)->setChecked(false);
        registry.getAction(79)->trigger();
        QCOMPARE(probe.commands(),
                 QStringList({QStringLiteral("zoomIn"), QStringLiteral("toggleTextBold(1)"),
                              QStringLiteral("toggleTextBold(0)"), QStringLiteral("currentImage2BackgroundLeft")}));
        // An action made now that the editor is there reaches it directly,
        // once per trigger as before.
        probe.clearCommands();
        ETActionRegistry later(nullptr);
        later.getAction(32)->trigger();
        registry.getAction(31)->trigger();
        QCOMPARE(probe.commands(), QStringList({QStringLiteral("zoomOut"), QStringLiteral("zoomIn")}));
    }

    // The icon file is read when the icon is first asked for: a file
    // replaced after the action was made shows with its new picture.
    void iconFileIsReadAtFirstUse()
    {
        const QString file = m_resources + QStringLiteral("/icons/editor/icon_imagezoomin.png");
        QVERIFY(firstUseWritePicture(file, 16));
        ETActionRegistry registry(nullptr);
        QAction* zoom = registry.getAction(31);
        QVERIFY(firstUseWritePicture(file, 24));
        const QIcon icon = zoom->icon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(24, 24)}));
        const QImage shown = icon.pixmap(QSize(24, 24)).toImage();
        QCOMPARE(shown.size(), QSize(24, 24));
        QCOMPARE(shown.pixelColor(12, 12), QColor(Qt::red));
        // A copy answers the same; an action without an icon file has none.
        QCOMPARE(QIcon(icon).availableSizes(), QList<QSize>({QSize(24, 24)}));
        QVERIFY(registry.getAction(32)->icon().isNull());
    }
};

ZELK_TEST_MAIN(TestActionsOnFirstUse)
#include "tst_actionsonfirstuse.moc"
