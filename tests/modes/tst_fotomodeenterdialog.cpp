// The dialog that the prints mode offers as it is entered: its texts, the
// preselected way, its place over the main window, what OK starts, the
// switch that keeps it away, and when it is not shown at all.
#include "FotoModeTestSupport.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationControl.h"
#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETFotoModeController.h"
#include "ETFotoModeEnterDialog.h"
#include "ETProductType.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>

#include <memory>

using namespace FotoModeTest;

namespace {

// The application as far as the dialog meets it: a main window of known
// place and size around the stack of mode pages.
class FotoModeEnterDialogApplication : public ETApplicationControl
{
public:
    // Lays out the window that shownCentredOverTheMainWindow computes with. The geometry is fixed
    // here, so changing a number means changing the expected point there as well.
    FotoModeEnterDialogApplication()
    {
        // The odd width makes the rounding count: for a dialog 600 pixels wide, (1001 - 600) / 2.0
        // is 200.5 and rounds to 201, so the dialog would start at x = 301.
        window.setGeometry(100, 80, 1001, 700);
        pages = new QStackedWidget(&window);
    }
    // The mode is fixed, and the changes below report success without doing anything, so a test
    // sees just what the prints controller does by itself.
    ETProgramModeID currentModeID() const override { return ProgramModeFoto; }
    bool changeTo(int) override { return true; }
    bool raiseHomePage() override { return true; }
    void gotoFotoMode(ETProductGroup) override {}
    ETProductGroup checkQualityChange(ETProductGroup group) override { return group; }
    void newProject(const ETProductType&, const QString&, bool) override {}
    void newProjectWithTemplate(const ETProductType&, const QString&, const QString&, bool) override {}
    void loadProjectFromFile() override {}
    // The stack is a child of the window, yet the dialog's parent is expected to be the window
    // itself, not the stack.
    QStackedWidget* modeStack() const override { return pages; }

    // Held by value and parent of the stack: the window's destructor deletes the stack, so pages
    // must not be deleted separately.
    QWidget window;
    QStackedWidget* pages = nullptr;
};

// Texts by which the tests find the controls and script their answers. They have to match the
// dialog's visible texts letter by letter.
const QString fotoModeEnterDialogOk = QStringLiteral("Ok");
const QString fotoModeEnterDialogNotAgain = QStringLiteral("Diesen Dialog nicht wieder zeigen.");

} // namespace

// Drives the dialog in two ways: some tests build it directly and look at its widgets, the others
// call activate() on the prints controller and let a ZelkScriptedRequester answer what opens.
// Configuration, preferences and controllers are singletons that outlive a test, so init() puts
// the settings back before each test and data row.
class TestFotoModeEnterDialog : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_home;
    // Installed by address in initTestCase() and taken out again in cleanupTestCase(), before this
    // object is destroyed with the test class.
    FotoModeEnterDialogApplication m_application;

    ETFotoModeController* prints() const { return ETFotoModeController::instance(); }

    // Replaces appearance.xml in the test's resources and reads it in again. Needs m_resources, so
    // it cannot be used before initTestCase() has set it. False means the file could not be
    // written; the old configuration then stays loaded.
    bool useAppearance(const QByteArray& xml)
    {
        if (!ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"), xml))
            return false;
        ETAppearanceConfig::instance()->load();
        return true;
    }

private slots:
    void initTestCase()
    {
        // Comes first because the picture copies below and the useDefaults() calls in the tests
        // work in this folder.
        m_resources = setUpResources();
        QVERIFY(!m_resources.isEmpty());
        // The dialog's pictures, as the edition ships them.
        for (const char* picture : {"icons/head/auswassi_01.png", "icons/head/assistentlogo_df.png",
                                    "icons/wizard/symb_d03_fassi_ausw_01.png"}) {
            const QString name = QString::fromLatin1(picture);
            // QFile::copy() does not create folders, so the picture's subfolder has to exist
            // before the copy. It does not overwrite either: a target already there makes the
            // check fail.
            QVERIFY(QDir().mkpath(QFileInfo(m_resources + QLatin1Char('/') + name).path()));
            QVERIFY2(QFile::copy(ZelkTest::sourceResourcesDir() + QLatin1Char('/') + name,
                                 m_resources + QLatin1Char('/') + name),
                     picture);
        }
        m_home = ZelkTest::makeTempDir(QStringLiteral("home"));
        // The folder in which the choosers of photoShowWithoutPicturesAsksForAFolder are expected
        // to start.
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        ETApplicationControl::install(&m_application);
    }

    void cleanupTestCase() { ETApplicationControl::install(nullptr); }

    void init()
    {
        // Undoes what an earlier test or row left behind. After the OK row of notAgainIsStored,
        // for instance, the preference is off, and without this reset the Cancel row would wait
        // for a dialog that does not open.
        QVERIFY(useDefaults(m_resources, QStringLiteral("standard")));
        QVERIFY(useAppearance("<appearance/>"));
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
    }

    void textsAndPictures()
    {
        // Built without a parent and never shown: texts, ids and pictures are there as soon as the
        // constructor returns.
        ETFotoModeEnterDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Assistenten Auswahl"));
        QVERIFY(!dialog.parentWidget());
        auto* tabs = dialog.findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Bitte wählen Sie"));
        QVERIFY(tabs->widget(0)->minimumWidth() >= 500);
        // The ids are what preselection compares with checkedId(): 2 is the photo show, 1 the
        // assistant, 3 the classic way.
        QCOMPARE(dialog.choices()->button(2)->text(), QStringLiteral("ZELK Fotoschau"));
        QCOMPARE(dialog.choices()->button(1)->text(), QStringLiteral("ZELK Bildauswahl-Assistent"));
        QCOMPARE(dialog.choices()->button(3)->text(), QStringLiteral("Die klassische Bildauswahl"));
        QStringList labels;
        bool picture = false;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            labels << label->text();
            // One label with a picture 180 pixels wide is enough. Labels without a picture return
            // a null pixmap and are passed over.
            if (!label->pixmap().isNull() && label->pixmap().width() == 180)
                picture = true;
        }
        QVERIFY(labels.contains(QStringLiteral("Auswählen wie gewohnt.")));
        QVERIFY(labels.contains(QStringLiteral("In voller Bildschirmgröße betrachten, bearbeiten und auswählen.")));
        QVERIFY(labels.contains(QStringLiteral("<b>Um Sie optimal bei Ihrer Bildwahl zu unterstützen, stellen wir "
                                               "Ihnen drei Wege zur Verfügung:</b>")));
        QVERIFY(picture);
        QVERIFY(buttonWithText<QPushButton>(&dialog, fotoModeEnterDialogOk));
        QVERIFY(buttonWithText<QPushButton>(&dialog, QStringLiteral("Abbrechen")));
        QVERIFY(buttonWithText<QCheckBox>(&dialog, fotoModeEnterDialogNotAgain));
    }

    // Shown in the program's font, every wrapped text has the lines it
    // needs at its width.
    void wrappedTextsAreNotCut()
    {
        // QApplication::setFont() works on the whole application. The guard below puts the old
        // font back even when a failing check leaves the function early.
        const QFont before = QApplication::font();
        QApplication::setFont(ETAppearanceConfig::instance()->font());
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        ETFotoModeEnterDialog dialog(nullptr);
        dialog.adjustSize();
        dialog.show();
        // The labels' final sizes are known once the layout has run for the shown window, so the
        // heights are measured after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int wrapped = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->wordWrap())
                continue;
            ++wrapped;
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        }
        // Without the count the loop would also pass if no label wrapped at all.
        QCOMPARE(wrapped, 5);
    }

    // The number in a row's name is the configured default, the second column the id of the button
    // expected to be checked. Both 0 and the unknown 7 end at button 2.
    void preselection_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("checked");
        QTest::newRow("default 0: photo show") << "standard" << 2;
        QTest::newRow("default 1: assistant") << "enter-assistant" << 1;
        QTest::newRow("default 3: classic") << "enter-classic" << 3;
        QTest::newRow("default 7: photo show") << "enter-unknown" << 2;
    }
    void preselection()
    {
        QFETCH(QString, variant);
        QFETCH(int, checked);
        // Has to run before the dialog is built: the checked button is read right after the
        // constructor.
        QVERIFY(useDefaults(m_resources, variant));
        ETFotoModeEnterDialog dialog(nullptr);
        QCOMPARE(dialog.choices()->checkedId(), checked);
    }

    // Entering the mode shows the dialog as a window of the main window (so
    // that it cannot fall behind it unseen), centred over the main window
    // and 50 pixels below its top.
    void shownCentredOverTheMainWindow()
    {
        ZelkScriptedRequester scripted;
        QPoint place;
        int width = 0;
        // Place and size can be read only while the dialog is open, which is during activate().
        // The callback copies them into locals that are still there afterwards.
        scripted.setOnDialog([&](QDialog* dialog) {
            place = dialog->pos();
            width = dialog->width();
        });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        prints()->activate();
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request shown = scripted.lastRequest();
        QCOMPARE(shown.className, QStringLiteral("ETFotoModeEnterDialog"));
        QCOMPARE(shown.title, QStringLiteral("Assistenten Auswahl"));
        QCOMPARE(shown.parent, &m_application.window);
        QVERIFY(shown.modal);
        QVERIFY(width > 0);
        // x is the window's 100 plus half the width left over, rounded; y is the window's 80 plus
        // 50, so 130.
        QCOMPARE(place, QPoint(100 + qRound((1001 - width) / 2.0), 80 + 50));
        QVERIFY(scripted.errors().isEmpty());
    }

    // One reason is enough to keep the dialog away: the first row has a plain appearance and the
    // preference off, the second has the preference on and the white-label assistant.
    void notShown_data()
    {
        QTest::addColumn<bool>("preference");
        QTest::addColumn<QByteArray>("appearance");
        QTest::newRow("switched off") << false << QByteArray("<appearance/>");
        QTest::newRow("white-label assistant")
            << true << QByteArray("<appearance><assistant whiteLabelAssistant=\"yes\"/></appearance>");
    }
    void notShown()
    {
        QFETCH(bool, preference);
        QFETCH(QByteArray, appearance);
        QVERIFY(useAppearance(appearance));
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(preference);
        // No answer is queued, and the count of 0 shows that nothing asked for one.
        ZelkScriptedRequester scripted;
        prints()->activate();
        QCOMPARE(scripted.count(), 0);
    }

    // The photo show insists on pictures: without any the user is told so
    // and chooses a folder; a folder without pictures asks again, and a
    // cancelled chooser ends the choice without a show.
    void photoShowWithoutPicturesAsksForAFolder()
    {
        // The controller lives for the whole run, so the test compares with the count before
        // instead of expecting 0.
        const int starts = ETBestShowController::instance()->startCount();
        const QString empty = ZelkTest::makeTempDir(QStringLiteral("empty"));
        ZelkScriptedRequester scripted;
        // The answers are used up in order: 0 OK in the dialog, 1 the message, 2 the empty folder,
        // 3 the message again, 4 cancel in the second chooser.
        scripted << ZelkScriptedRequester::Answer::buttonText(fotoModeEnterDialogOk)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok) << ZelkScriptedRequester::Answer::file(empty)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok) << ZelkScriptedRequester::Answer::cancel();
        prints()->activate();
        const QList<ZelkScriptedRequester::Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.at(0).kind, ZelkScriptedRequester::Request::Dialog);
        for (int i : {1, 3}) {
            QCOMPARE(asked.at(i).kind, ZelkScriptedRequester::Request::MessageBox);
            QCOMPARE(asked.at(i).title, QStringLiteral("Keine Bilder"));
            QCOMPARE(asked.at(i).text, QStringLiteral("Im aktuellen Ordner befinden sich keine Bilder. Bitte wählen "
                                                      "Sie einen Ordner mit Bildern aus."));
        }
        for (int i : {2, 4}) {
            QCOMPARE(asked.at(i).kind, ZelkScriptedRequester::Request::ExistingDirectory);
            QCOMPARE(asked.at(i).title, QStringLiteral("Wählen Sie einen Ordner"));
            // Holds for both choosers: the second one starts in the pictures home again, not in
            // the empty folder picked just before.
            QCOMPARE(asked.at(i).directory, QDir::toNativeSeparators(QFileInfo(m_home).absoluteFilePath()));
            QVERIFY(asked.at(i).options.testFlag(QFileDialog::ShowDirsOnly));
        }
        QCOMPARE(ETBestShowController::instance()->startCount(), starts);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }

    void assistantChoiceStartsTheAssistant()
    {
        QVERIFY(useDefaults(m_resources, QStringLiteral("enter-assistant")));
        ZelkScriptedRequester scripted;
        // The first answer confirms the preselected assistant, the second closes the assistant's
        // own dialog, which would otherwise keep activate() from returning.
        scripted << ZelkScriptedRequester::Answer::buttonText(fotoModeEnterDialogOk)
                 << ZelkScriptedRequester::Answer::escapeKey();
        prints()->activate();
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETAutoBookDialog"));
        QVERIFY(scripted.errors().isEmpty());
    }

    void classicChoiceStartsNothing()
    {
        QVERIFY(useDefaults(m_resources, QStringLiteral("enter-classic")));
        const int starts = ETBestShowController::instance()->startCount();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(fotoModeEnterDialogOk);
        prints()->activate();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(ETBestShowController::instance()->startCount(), starts);
        // OK without the tick leaves the preference as init() set it.
        QVERIFY(ETConfigEditor::instance()->showFotoModeEnterDialog());
    }

    // The ticked box is stored after OK and after Cancel, not after Escape.
    void notAgainIsStored_data()
    {
        // An empty button text stands for the Escape key.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("shownAgain");
        QTest::newRow("OK") << fotoModeEnterDialogOk << false;
        QTest::newRow("Cancel") << "Abbrechen" << false;
        QTest::newRow("Escape") << "" << true;
    }
    void notAgainIsStored()
    {
        QFETCH(QString, button);
        QFETCH(bool, shownAgain);
        QVERIFY(useDefaults(m_resources, QStringLiteral("enter-classic")));
        ETConfigEditor* editor = ETConfigEditor::instance();
        // Stores the preference that init() switched on. In the Escape row nothing else is
        // expected to be stored, and the load() further down would otherwise bring back the false
        // saved by the Cancel row.
        editor->save();
        {
            ZelkScriptedRequester scripted;
            ZelkScriptedRequester::Answer answer = button.isEmpty()
                ? ZelkScriptedRequester::Answer::escapeKey()
                : ZelkScriptedRequester::Answer::buttonText(button);
            // The box is ticked in all three rows, so the way of closing alone makes the
            // difference.
            scripted << answer.tick(fotoModeEnterDialogNotAgain);
            prints()->activate();
            QCOMPARE(scripted.count(), 1);
            QVERIFY(scripted.errors().isEmpty());
        }
        QCOMPARE(editor->showFotoModeEnterDialog(), shownAgain);
        // What was saved is what the next start reads.
        editor->setShowFotoModeEnterDialog(!shownAgain);
        // The value in memory was just turned to the opposite, so the check below can pass only if
        // load() brings back the stored one.
        editor->load();
        QCOMPARE(editor->showFotoModeEnterDialog(), shownAgain);
        ZelkScriptedRequester scripted;
        // Queued in every row, but used only after Escape; in the other two rows the dialog stays
        // away and the count is 0.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        prints()->activate();
        QCOMPARE(scripted.count(), shownAgain ? 1 : 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
ZELK_TEST_MAIN(TestFotoModeEnterDialog)
#include "tst_fotomodeenterdialog.moc"
