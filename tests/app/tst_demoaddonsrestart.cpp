// The add-on packages of the demo catalogue after a restart: the program
// runs once in this test's home as its own process (tst_demoaddons.cpp:
// the background and the clipart installed from the catalogue of the local
// lab), then starts again here in the same home, without a catalogue, and
// offers both from the add-on folder as the start reads it: the background
// on the cover and on the inner pages (in the list as it opens, under its
// categories and "Alles anzeigen..."), the clipart in its list. Screenshots are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkLabAddOns.h"
#include "ZelkTest.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationListModel.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETKeyAccountManager.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPlatformIndependent.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListView>

namespace {

QStringList addOnsRestartNames(QWidget* tab)
{
    QStringList names;
    auto* list = tab ? tab->findChild<ETTemplateListView*>() : nullptr;
    auto* model = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (ETTemplate* shown = model->templateAt(model->index(row, 0)))
            names << shown->name();
    }
    return names;
}

// The entry of the tab's category box chosen by keys; true once the box
// shows it.
bool addOnsRestartChooseCategory(QWidget* tab, const QString& entry)
{
    auto* box = tab ? tab->findChild<QComboBox*>() : nullptr;
    if (!box || box->findText(entry) < 0)
        return false;
    box->setFocus();
    const int steps = box->findText(entry) - box->currentIndex();
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    return box->currentText() == entry;
}

} // namespace

class TestDemoAddOnsRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The first run: the catalogue's packages installed in this home.
        QByteArray output;
        QVERIFY2(AppTest::runEarlierClass(QStringLiteral("demoaddons"), &output), output.right(4000).constData());
        // The second start, on the demo resources, with no catalogue; the
        // key accounts are read before the registries, as the program's
        // start reads them: they name the add-on folder.
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETKeyAccountManager::instance();
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        const QString addOns = ETPlatformIndependent::instance()->addOnDir();
        if (!QFileInfo::exists(addOns + QLatin1String(ZelkLabAddOns::BackgroundList)))
            QSKIP(qPrintable(QStringLiteral("the first run installed nothing in %1 (its lab could not start)").arg(addOns)));
        QVERIFY(AppTest::startTemplateRegistry());
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
    }

    void backgroundOnTheCoverAndInside()
    {
        const QString name = QString::fromUtf8(ZelkLabAddOns::BackgroundName);
        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        QVERIFY(ETPhotoFunController::instance()->currentDoublePage().pages().value(0)->isCover());
        QTRY_VERIFY2(!addOnsRestartNames(tab).isEmpty() && !addOnsRestartNames(tab).contains(QStringLiteral("Schwarz"))
                         && addOnsRestartNames(tab).contains(name),
                     qPrintable(addOnsRestartNames(tab).join(QLatin1Char(','))));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->currentDoublePage().pages().size(), 2);
        // The list as it opens (the theme's colours, "Schwarz", a colour of
        // the inner pages only, among them), then the background's other
        // category and everything.
        QTRY_VERIFY2(addOnsRestartNames(tab).contains(QStringLiteral("Schwarz")) && addOnsRestartNames(tab).contains(name),
                     qPrintable(addOnsRestartNames(tab).join(QLatin1Char(','))));
        auto* list = tab->findChild<ETTemplateListView*>();
        list->scrollTo(list->model()->index(int(addOnsRestartNames(tab).indexOf(name)), 0));
        QTest::qWait(300);
        list->viewport()->update();
        QTest::qWait(300);
        AppTest::shot(ETDockWidgetManager::instance()->dockWidget(Background_Selection),
                      QStringLiteral("demo-addons-restart-inner-page"));
        AppTest::windowShot(QStringLiteral("demo-addons-restart-window"));
        QTRY_VERIFY(addOnsRestartChooseCategory(tab, QStringLiteral("Natur und Landschaft")));
        QTRY_VERIFY2(addOnsRestartNames(tab).contains(name), qPrintable(addOnsRestartNames(tab).join(QLatin1Char(','))));
        QVERIFY(addOnsRestartChooseCategory(tab, QStringLiteral("Alles anzeigen...")));
        QTRY_VERIFY2(addOnsRestartNames(tab).contains(name), qPrintable(addOnsRestartNames(tab).join(QLatin1Char(','))));
    }

    void clipartInItsList()
    {
        QWidget* tab = AppTest::designTab(QStringLiteral("Clipart"));
        QVERIFY(tab);
        auto* list = tab->findChild<QListView*>();
        auto* model = list ? qobject_cast<ETDecorationListModel*>(list->model()) : nullptr;
        QVERIFY(model);
        QTRY_VERIFY(addOnsRestartChooseCategory(tab, QStringLiteral("Alles anzeigen...")));
        const auto offered = [model] {
            for (const ETAbstractDecoration* decoration : model->decorations()) {
                for (const QString& file : decoration->svgFilePaths()) {
                    if (QFileInfo(file).fileName() == QLatin1String("segelboot.svg"))
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY(offered());
    }
};

ZELK_TEST_MAIN(TestDemoAddOnsRestart)
#include "tst_demoaddonsrestart.moc"
