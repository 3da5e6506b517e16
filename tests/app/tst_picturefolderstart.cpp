// Where the picture folder trees start for a new user whose home has no
// "Pictures" folder: the picture panel's tree at the home folder (not at
// the file system's root), and it marks the folder the photo viewer's folder
// button loaded into the panel's list; the book assistant's tree starts on
// the folder the panel shows. The viewer's folder chooser starts at home too.
// A start folder changed in the options ("Fenster") acts at once; one that
// is not there is refused with a word, as is a folder for the program's
// temporary files or recovery information that cannot be made; the folder
// chosen for books is where the project chooser opens next. A search for similar pictures that
// finds none leaves the list on the folder's pictures.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "BookAssistantSupport.h"
#include "DemoResources.h"
#include "PreferencesDialogSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "../config/PreferenceTestSupport.h"
#include "ETBestShowController.h"
#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETFilterController.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesDockWidgets.h"
#include "ETPreferencesGeneral.h"
#include "ETRoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

ETDirView* pictureFolderTree()
{
    return ETLeftSideController::instance()->dirView();
}

// Whether the tree marks the folder and shows its row.
bool pictureFolderMarked(ETDirView* folders, const QString& path)
{
    if (folders->currentDirectory() != path)
        return false;
    QTreeView* tree = folders->tree();
    const QModelIndex row = folders->model()->index(path);
    return row.isValid() && tree->currentIndex() == row && tree->viewport()->rect().intersects(tree->visualRect(row));
}

} // namespace

// Where a user clicks a folder's row: on the part the panel shows. A row
// deep in the tree starts far to the right and runs past the panel's edge
// (the tests' home lies deep in a temporary folder), so its centre may lie
// outside the panel.
QPoint visiblePartOfRow(QTreeView* tree, const QModelIndex& row)
{
    const QRect shown = tree->visualRect(row).intersected(tree->viewport()->rect());
    return shown.isEmpty() ? tree->visualRect(row).center() : shown.center();
}

class TestPictureFolderStart : public QObject
{
    Q_OBJECT

    QString m_holiday;
    QString m_other;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        // The test's own home: pictures in folders of their own, no "Pictures".
        const QString home = QDir::homePath();
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/Pictures")));
        m_holiday = home + QStringLiteral("/Bilder/Urlaub");
        m_other = home + QStringLiteral("/Bilder/Test");
        QImage picture(300, 200, QImage::Format_RGB32);
        for (const QString& folder : {m_holiday, m_other}) {
            QVERIFY(QDir().mkpath(folder));
            for (int i = 0; i < 2; ++i) {
                picture.fill(QColor::fromHsv(120 * i, 200, 200));
                QVERIFY(picture.save(folder + QStringLiteral("/bild%1.jpg").arg(i)));
            }
        }
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startBookAtFirstSpread());
        QTRY_VERIFY(pictureFolderTree()->isVisible());
    }

    // The tree marks the home folder and shows its row.
    void treeStartsAtHome()
    {
        QTRY_VERIFY2_WITH_TIMEOUT(pictureFolderMarked(pictureFolderTree(), QDir::homePath()),
                                  qPrintable(pictureFolderTree()->currentDirectory()), 30000);
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-folder-start"));
    }

    // A folder clicked in the tree, one of its pictures double-clicked: the
    // photo viewer. Its folder button, another folder chosen: the panel's
    // list and its tree show that folder.
    void viewerFolderIsMarkedInTheTree()
    {
        ETDirView* folders = pictureFolderTree();
        QTreeView* tree = folders->tree();
        QTRY_VERIFY_WITH_TIMEOUT(folders->model()->index(m_holiday).isValid(), 30000);
        // Its row shown: the folders above it opened, as a user opens them.
        const QModelIndex holiday = folders->model()->index(m_holiday);
        for (QModelIndex above = holiday.parent(); above.isValid(); above = above.parent())
            tree->expand(above);
        tree->scrollTo(holiday);
        QTRY_VERIFY_WITH_TIMEOUT(tree->visualRect(folders->model()->index(m_holiday)).intersects(tree->viewport()->rect()), 30000);
        ETImageListModel* list = ETLeftSideController::instance()->directoryModel();
        // While a deep home is still being read, the tree's start mark may
        // take a click back: the user clicks again.
        for (int click = 0; click < 5 && list->images().size() != 2; ++click) {
            tree->scrollTo(folders->model()->index(m_holiday));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                              visiblePartOfRow(tree, folders->model()->index(m_holiday)));
            QTest::qWaitFor([&] { return list->images().size() == 2; }, 8000);
        }
        QCOMPARE(list->images().size(), 2);
        QCOMPARE(folders->currentDirectory(), m_holiday);

        BestShowWindowAnswers answers;
        answers << ZelkScriptedRequester::Answer::file(m_other);
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowOtherFolder")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        ETImageListView* view = ETLeftSideController::instance()->panelView();
        const QPoint onPicture = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);
        QTRY_VERIFY_WITH_TIMEOUT(answers.viewerRan, 30000);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        // The folder chooser starts at home, there being no "Pictures".
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.lastRequest().kind, ZelkScriptedRequester::Request::ExistingDirectory);
        QCOMPARE(QDir(answers.lastRequest().directory).absolutePath(), QDir::homePath());

        QCOMPARE(list->images().first()->fileInfo().absolutePath(), m_other);
        QTRY_VERIFY2_WITH_TIMEOUT(pictureFolderMarked(folders, m_other), qPrintable(folders->currentDirectory()), 30000);
        // Marked, not loaded again: the list keeps the pictures the viewer showed.
        QTest::qWait(400);
        QCOMPARE(list->images().size(), 2);
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-folder-after-viewer"));
    }

    // The book assistant's picture tree starts on the folder the panel shows.
    void assistantTreeStartsOnThePanelsFolder()
    {
        const ETImageListModel* list = ETLeftSideController::instance()->directoryModel();
        QVERIFY(!list->images().isEmpty());
        const QString shown = list->images().first()->fileInfo().absolutePath();
        QString assistantFolder = QStringLiteral("(no tree)");
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&assistantFolder](QDialog* window) {
            if (auto* folders = window->findChild<ETDirView*>())
                assistantFolder = folders->currentDirectory();
        });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                         ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...")));
        QCOMPARE(assistantFolder, shown);
    }

    // The options' start folder of the browser set to a folder that is not
    // there: OK refuses it with a word, the dialog stays on its page and
    // nothing is stored; Cancel then leaves it as it was.
    void missingStartFolderIsRefused()
    {
        const QString missing = QDir::homePath() + QStringLiteral("/Bilder/Fehlt");
        const QString before = ETConfigGeneral::instance()->picturesHome();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool refusedOpen = false;
        const QString failure = PreferencesDialogTest::run(
            QStringLiteral("Fenster"),
            [&](QWidget* widget) {
                auto* page = qobject_cast<ETPreferencesDockWidgets*>(widget);
                if (!page)
                    return;
                PreferencesDialogTest::type(page->picturesHomeField(), missing);
                QTest::mouseClick(ETPreferencesDialog::instance()->okButton(), Qt::LeftButton);
                refusedOpen = ETPreferencesDialog::instance()->isVisible()
                    && ETPreferencesDialog::instance()->pageStack()->currentWidget() == page;
            },
            false);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(ETConfigGeneral::instance()->picturesHome(), before);
        QVERIFY(refusedOpen);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QVERIFY2(scripted.lastRequest().text.contains(missing), qPrintable(scripted.lastRequest().text));
    }

    // "Verzeichnisse": a folder for the temporary files, or for the recovery
    // information while saving in the background is on, that cannot be made
    // (a file stands where a folder of its path should be) is refused on OK
    // with a word naming it; the dialog stays on its page and nothing is
    // stored. A folder that is not there yet but can be made is made and
    // stored.
    void unusableFolderIsRefused_data()
    {
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<QString>("below");
        QTest::addColumn<bool>("refused");
        QTest::newRow("temporary files, not to be made") << false << QStringLiteral("datei.txt/neu") << true;
        QTest::newRow("recovery, not to be made") << true << QStringLiteral("datei.txt/neu") << true;
        QTest::newRow("temporary files, made") << false << QStringLiteral("Daten/neu") << false;
        QTest::newRow("recovery, made") << true << QStringLiteral("Sicherung/neu") << false;
    }
    void unusableFolderIsRefused()
    {
        QFETCH(bool, recovery);
        QFETCH(QString, below);
        QFETCH(bool, refused);
        const QString blocker = QDir::homePath() + QStringLiteral("/datei.txt");
        QVERIFY(ZelkTest::writeFile(blocker, "kein Ordner"));
        const QString folder = QDir::homePath() + QLatin1Char('/') + below;
        ETConfigGeneral* general = ETConfigGeneral::instance();
        const QString dataBefore = general->directorySave();
        const QString recoveryBefore = general->saveInBackgroundFolder();
        const bool backgroundBefore = general->saveInBackground();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool stayedOpen = false;
        const QString failure = PreferencesDialogTest::run(
            QStringLiteral("Verzeichnisse"),
            [&](QWidget* widget) {
                auto* page = qobject_cast<ETPreferencesGeneral*>(widget);
                if (!page)
                    return;
                if (recovery) {
                    if (!page->saveInBackgroundBox()->isChecked())
                        PreferencesDialogTest::clickIndicator(page->saveInBackgroundBox());
                    PreferencesDialogTest::type(page->recoveryFolderField(), folder);
                } else {
                    PreferencesDialogTest::type(page->dataFolderField(), folder);
                }
                QTest::mouseClick(ETPreferencesDialog::instance()->okButton(), Qt::LeftButton);
                stayedOpen = ETPreferencesDialog::instance()->isVisible()
                    && ETPreferencesDialog::instance()->pageStack()->currentWidget() == page;
            },
            false);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(stayedOpen, refused);
        QVERIFY2(scripted.errors().isEmpty() || !refused, qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        if (refused) {
            QCOMPARE(scripted.count(), 1);
            QVERIFY2(scripted.lastRequest().text.contains(folder), qPrintable(scripted.lastRequest().text));
            QCOMPARE(general->directorySave(), dataBefore);
            QCOMPARE(general->saveInBackgroundFolder(), recoveryBefore);
            QCOMPARE(general->saveInBackground(), backgroundBefore);
            QVERIFY(!QFileInfo::exists(folder));
        } else {
            QCOMPARE(scripted.count(), 0);
            QVERIFY(QFileInfo(folder).isDir());
            QCOMPARE(recovery ? general->saveInBackgroundFolder() : general->directorySave(), folder);
            // Back as it was for the next rows.
            general->setDirectorySave(dataBefore);
            general->setSaveInBackground(backgroundBefore);
            general->setSaveInBackgroundFolder(recoveryBefore);
            general->save();
        }
    }

    // While the panel shows another folder, the options' start folder of
    // the browser set to the holiday pictures: after OK the tree marks it and
    // the list shows its pictures, without a restart.
    void startFolderChangedInTheOptionsActsAtOnce()
    {
        ETDirView* folders = pictureFolderTree();
        QTRY_VERIFY_WITH_TIMEOUT(pictureFolderMarked(folders, m_other), 30000);
        const QString failure = PreferencesDialogTest::run(QStringLiteral("Fenster"), [&](QWidget* widget) {
            if (auto* page = qobject_cast<ETPreferencesDockWidgets*>(widget))
                PreferencesDialogTest::type(page->picturesHomeField(), m_holiday);
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(ETConfigGeneral::instance()->picturesHome(), m_holiday);

        QTRY_VERIFY2_WITH_TIMEOUT(pictureFolderMarked(folders, m_holiday), qPrintable(folders->currentDirectory()),
                                  30000);
        ETLeftSideController* pictures = ETLeftSideController::instance();
        QTRY_COMPARE_WITH_TIMEOUT(pictures->panelView()->imageListModel(), pictures->directoryModel(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(pictures->directoryModel()->images().size() == 2
                                     && pictures->directoryModel()->images().first()->fileInfo().absolutePath()
                                         == m_holiday,
                                 10000);
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("picture-folder-start-changed"));
    }

    // A picture of the list, "Ähnliche finden..." from its context menu,
    // both kinds of likeness switched off in the dialog: nothing is found,
    // the user is told so, and the list keeps the folder's pictures instead
    // of an empty "Suchergebnisse".
    void similarSearchWithoutHitsKeepsTheFolder()
    {
        ETLeftSideController* pictures = ETLeftSideController::instance();
        ETImageListView* view = pictures->panelView();
        QTRY_COMPARE_WITH_TIMEOUT(pictures->directoryModel()->images().size(), 2, 10000);
        QCOMPARE(view->imageListModel(), pictures->directoryModel());
        ETFilterController::setDialogRunner([](QDialog* dialog) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                if (box->isChecked())
                    PreferencesDialogTest::clickIndicator(box);
            }
            return true;
        });
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QPoint onPicture = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);
        bool chosen = false;
        QStringList entries;
        QTimer::singleShot(0, [&chosen, &entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                entries << action->text();
                if (action->isVisible() && action->text() == QStringLiteral("Ähnliche finden...")) {
                    chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, onPicture, view->viewport()->mapToGlobal(onPicture));
        QApplication::sendEvent(view->viewport(), &menuEvent);
        ETFilterController::setDialogRunner({});
        QVERIFY2(chosen, qPrintable(entries.join(QLatin1Char('|'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Es wurden keine ähnlichen Bilder gefunden."));
        QCOMPARE(view->imageListModel(), pictures->directoryModel());
        QCOMPARE(view->imageListModel()->images().size(), 2);
        QCOMPARE(pictures->sourceChooser()->currentText(), QStringLiteral("Aktuelles Verzeichnis"));
    }

    // The folder for books chosen in the options ("Verzeichnisse"): the
    // project chooser opens there afterwards, and the page says that the
    // program's temporary files stay in its own folder.
    void dataFolderChosenIsWhereProjectsAreOffered()
    {
        const QString folder = QDir::homePath() + QStringLiteral("/Meine Projekte");
        QVERIFY(QDir().mkpath(folder));
        ETConfigGeneral* general = ETConfigGeneral::instance();
        const QString dataBefore = general->directorySave();
        const auto restore = qScopeGuard([&] {
            general->setDirectorySave(dataBefore);
            general->save();
        });
        QString note;
        const QString failure = PreferencesDialogTest::run(QStringLiteral("Verzeichnisse"), [&](QWidget* widget) {
            auto* page = qobject_cast<ETPreferencesGeneral*>(widget);
            if (!page)
                return;
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text().contains(QStringLiteral("Temporäre Dateien")))
                    note = label->text();
            }
            PreferencesDialogTest::type(page->dataFolderField(), folder);
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(general->directorySave(), folder);
        QVERIFY2(note.contains(QStringLiteral("eigenen, nur für Sie lesbaren Ordner")), qPrintable(note));

        // (A book open in the editor is not put into the cart on the way.)
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No) << ZelkScriptedRequester::Answer::cancel();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QStringList choosers;
        for (const ZelkScriptedRequester::Request& request : scripted.requests()) {
            if (request.kind == ZelkScriptedRequester::Request::OpenFile)
                choosers << QFileInfo(request.directory).absoluteFilePath();
        }
        QCOMPARE(choosers, QStringList{folder});
    }
};

ZELK_TEST_MAIN(TestPictureFolderStart)
#include "tst_picturefolderstart.moc"
