// The assistant dialog as a user meets it in the program's main window, on
// a copy of the demo resources: the program started with 40 pictures, a new
// photo book from the start page, the assistant chosen in the menu "Fenster";
// the dialog opens on its help page, "Assistent verwenden" shows the tabs
// with the pictures in the pool, the gauge and the recommendation; cancel
// closes it and the next run starts with an empty pool. A calendar's
// assistant offers its month layouts. Every way to cancel the assistant of
// a new product (its binding question, its dialog) cancels it. Screenshots
// are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETAutoLayoutAccessAdapter.h"
#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogProductSettingsAbstract.h"
#include "ETAutoBookDialogProductSettingsCalendar.h"
#include "ETAutoBookDialogTabContent.h"
#include "ETAutoBookDialogTabCover.h"
#include "ETFotoBookBindingSelection.h"
#include "ETAutoBookDialogTabHelp.h"
#include "ETAutoBookDialogTabOptionsBackground.h"
#include "ETAutoBookDialogTabOptionsLayout.h"
#include "ETAutoBookGroupBoxBackground.h"
#include "ETAutoBookGroupBoxLayout.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoBookDialogTabOptionsLayoutFixed.h"
#include "ETAutoBookDialogTemplateLabel.h"
#include "ETConfigEditor.h"
#include "ETDecorationRegistry.h"
#include "ETFotoBookGauge.h"
#include "ETImageListModelClustered.h"
#include "ETKeyAccountTexts.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETProgramStartHandler.h"
#include "ETPushButton.h"
#include "ETRequesterController.h"
#include "ETRoot.h"
#include "ETStartScreen.h"
#include "ETStartScreenAction.h"
#include "ETSurroundingMaker.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "zelk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

QPushButton* assistantDialogButton(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// Chooses the menu entry and, once the modal dialog runs, hands it to the
// driver; the dialog is closed afterwards in any case. False when no
// dialog came.
bool assistantDialogRun(const QString& entry, const std::function<void(ETAutoBookDialog*)>& driver)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ETAutoBookDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        (void)QTest::qWaitForWindowExposed(dialog);
        driver(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    if (!AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry))
        return false;
    return seen;
}

// Leaves the product in the editor for the start page and starts the
// product of the tile there. Leaving asks nothing that is kept: every
// question the way there is answered with OK, nothing saved.
bool assistantDialogStartFromStartPage(const QString& code)
{
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([](QDialog* dialog) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(false);
    });
    for (int i = 0; i < 4; ++i)
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    return AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln"))
        && ETApplicationController::instance()->currentModeID() == ProgramModeStartPage
        && AppTest::startProduct(code);
}

// A theme content of the number of pages (a chain of templates), kept by
// the registry.
ETTemplate* assistantDialogContent(const QString& name, int pages)
{
    ETTemplate* first = nullptr;
    ETTemplate* last = nullptr;
    for (int i = 0; i < pages; ++i) {
        auto* page = new ETTemplate();
        page->setName(QStringLiteral("%1 %2").arg(name).arg(i));
        page->setCategory(3);
        page->setPageTypeMask(16);
        page->setSize(QSize(300, 200));
        ETTemplateRegistry::instance()->addTemplate(page);
        if (last)
            last->setNextTemplate(page, false);
        else
            first = page;
        last = page;
    }
    return first;
}

// Drops the contents onto the dialog's selection of contents.
void assistantDialogDropContents(ETAutoBookDialog* dialog, const ETTemplateList& contents)
{
    ETTemplateListView* view = dialog->contentTab()->selectionView();
    std::unique_ptr<QMimeData> data(contents.toMimeData());
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
}

} // namespace

class TestAssistantDialog : public QObject
{
    Q_OBJECT

    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        // The demo's appearance: Linux shows the menu bar.
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        // 40 pictures handed to the program at its start.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 40; ++i) {
            const QColor colour = QColor::fromHsv((i * 37) % 360, 160, 230);
            ETImage* image = ZelkPhotoGenerator::write(folder, QStringLiteral("urlaub_%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                                                       ZelkPhotoGenerator::solid(QSize(160, 120), colour),
                                                       QDateTime(QDate(2011, 7, 1 + i / 10), QTime(9, i)));
            QVERIFY(image);
            m_pictures << image->absoluteFilePath();
        }
        ETProgramStartHandler::instance()->handleArguments(m_pictures);

        // A new product does not start the assistant by itself here: the
        // menu starts it.
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(true);
        // The program's seams and services, as its start installs them.
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void bookAssistantFromTheMenu()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        const QString entry = ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...");
        QVERIFY(AppTest::menuEntry(QStringLiteral("Fenster"), entry));

        bool checked = false;
        QVERIFY(assistantDialogRun(entry, [&](ETAutoBookDialog* dialog) {
            // It opens on the help page, without the button row.
            ETAutoBookDialogTabHelp* help = dialog->helpPage();
            if (!help || !help->isVisible() || dialog->tabWidget()->isVisible())
                return;
            if (assistantDialogButton(dialog, QStringLiteral("Fotobuch erstellen")))
                return;
            AppTest::shot(dialog, QStringLiteral("assistant-book-help"));
            QTest::mouseClick(assistantDialogButton(help, QStringLiteral("Assistent verwenden")), Qt::LeftButton);
            if (!dialog->tabWidget()->isVisible())
                return;
            // The pictures the program was started with lie in the pool.
            if (dialog->images().size() != 40 || dialog->tabWidget()->tabText(dialog->tabWidget()->currentIndex())
                                                      != QStringLiteral("Bilder"))
                return;
            ETAutoBookDialogTabImages* images = dialog->imagesTab();
            if (!images->gauge() || images->gauge()->value() <= 0.0)
                return;
            if (!images->descriptionLabel()->text().startsWith(QStringLiteral("<b>Empfehlung:</b> 40 Bilder")))
                return;
            QPushButton* ok = assistantDialogButton(dialog, QStringLiteral("Fotobuch erstellen"));
            if (!ok || !ok->isEnabled())
                return;
            AppTest::shot(dialog, QStringLiteral("assistant-book-pictures"));
            // "Gruppierung anzeigen" groups the pool.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("applybutton")), Qt::LeftButton);
            if (images->poolModel()->clusters().isEmpty())
                return;
            AppTest::shot(dialog, QStringLiteral("assistant-book-grouped"));
            // At most three examples of each kind of background and layout.
            dialog->tabWidget()->setCurrentWidget(dialog->backgroundTab());
            AppTest::shot(dialog, QStringLiteral("assistant-book-backgrounds"));
            for (int fading : {0, 1, 2}) {
                if (dialog->backgroundTab()->box()->examples(fading).size() > 3)
                    return;
            }
            dialog->tabWidget()->setCurrentWidget(dialog->layoutTab());
            AppTest::shot(dialog, QStringLiteral("assistant-book-layouts"));
            for (int bit : {1, 2, 4, 8}) {
                if (dialog->layoutTab()->box()->examples(bit).size() > 3)
                    return;
            }
            // Another binding on "Einband" becomes the book's type.
            dialog->tabWidget()->setCurrentWidget(dialog->coverTab());
            AppTest::shot(dialog, QStringLiteral("assistant-book-binding"));
            const QList<QAbstractButton*> bindings = dialog->coverTab()->bindingSelection()->buttonGroup()->buttons();
            for (QAbstractButton* binding : bindings) {
                if (binding->isChecked())
                    continue;
                QTest::mouseClick(binding, Qt::LeftButton, Qt::NoModifier, QPoint(8, binding->height() / 2));
                const int chosen = dialog->coverTab()->bindingSelection()->buttonGroup()->id(binding);
                if (!binding->isChecked() || dialog->productType().id() != chosen
                    || dialog->productSettings()->productType().binding() != ETProductType(chosen).binding())
                    return;
                break;
            }
            dialog->tabWidget()->setCurrentIndex(dialog->tabWidget()->count() - 2);
            AppTest::shot(dialog, QStringLiteral("assistant-book-grouping"));
            dialog->tabWidget()->setCurrentIndex(dialog->tabWidget()->count() - 1);
            AppTest::shot(dialog, QStringLiteral("assistant-book-selection"));
            QTest::mouseClick(assistantDialogButton(dialog, QStringLiteral("Abbrechen")), Qt::LeftButton);
            checked = dialog->result() == QDialog::Rejected && !dialog->isVisible();
        }));
        QVERIFY(checked);

        // The next run: the pictures were handed over once. Beside the
        // slider of the pictures per page its value shows, also before any
        // picture lies in the pool and when the user moves the slider.
        bool empty = false;
        QStringList averages;
        QVERIFY(assistantDialogRun(entry, [&](ETAutoBookDialog* dialog) {
            empty = dialog->images().isEmpty();
            ETAutoBookDialogTabHelp* help = dialog->helpPage();
            if (help && help->isVisible())
                QTest::mouseClick(assistantDialogButton(help, QStringLiteral("Assistent verwenden")), Qt::LeftButton);
            auto* slider = dialog->findChild<QSlider*>(QStringLiteral("imagesperpage"));
            auto* value = dialog->findChild<QLabel*>(QStringLiteral("imagesperpagevalue"));
            if (!slider || !value || !slider->isVisible())
                return;
            averages << QString::number(slider->value()) + value->text();
            QTest::keyClick(slider, Qt::Key_Right);
            averages << QString::number(slider->value()) + value->text();
            AppTest::shot(dialog, QStringLiteral("assistant-book-empty"));
        }));
        QVERIFY(empty);
        QCOMPARE(averages, (QStringList{QStringLiteral("30 (3.0)"), QStringLiteral("31 (3.1)")}));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
    }

    // A theme book offers its contents first; contents must leave two pages
    // for pictures, and a book of nothing is asked about.
    void themeBookContents()
    {
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    box->setChecked(false);
            });
            for (int i = 0; i < 4; ++i)
                scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            ETApplicationController::instance()->newProject(ETProductType(QStringLiteral("BKQ6")),
                                                            QStringLiteral("hochzeit"), false);
            QCoreApplication::processEvents();
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        const QString entry = ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...");
        // Two contents of the theme in two categories.
        const ETProductType book(QStringLiteral("BKQ6"));
        for (const QString& category : {QStringLiteral("Liebe"), QStringLiteral("Feier")}) {
            ETTemplate* content = assistantDialogContent(QStringLiteral("theme ") + category, 1);
            content->setThemes({QStringLiteral("hochzeit")});
            content->setItemTypes(book.templateFamilyFlag());
            content->setProducts({book});
            content->setSubcategory(category);
        }

        bool checked = false;
        QVERIFY(assistantDialogRun(entry, [&](ETAutoBookDialog* dialog) {
            if (!dialog->contentTab() || dialog->tabWidget()->tabText(0) != QStringLiteral("Inhalte"))
                return;
            // The category box: everything first, then the categories by name.
            auto* categories = dialog->contentTab()->findChild<QComboBox*>(QStringLiteral("contentcategories"));
            if (!categories || categories->itemText(0) != QStringLiteral("Alles anzeigen..."))
                return;
            QStringList named;
            for (int i = 1; i < categories->count(); ++i)
                named << categories->itemText(i);
            QStringList sorted = named;
            sorted.sort();
            if (named != sorted || !named.contains(QStringLiteral("Liebe")) || !named.contains(QStringLiteral("Feier")))
                return;
            ETTemplateListModel* source = dialog->contentTab()->sourceModel();
            categories->setCurrentIndex(categories->findText(QStringLiteral("Liebe")));
            if (source->subCategoryFilter() != QStringLiteral("Liebe"))
                return;
            if (!QTest::qWaitFor([source] { return source->rowCount() == 1; }))
                return;
            categories->setCurrentIndex(0);
            if (!source->subCategoryFilter().isEmpty())
                return;
            const int pages = dialog->pageCount();
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            // Contents of all pages but one.
            assistantDialogDropContents(dialog, {assistantDialogContent(QStringLiteral("too much"), pages - 1)});
            if (dialog->contentTab()->pagesUsed(false) != pages - 1 || dialog->pageCount() != pages)
                return;
            AppTest::shot(dialog, QStringLiteral("assistant-theme-contents"));
            dialog->tabWidget()->setCurrentIndex(3);
            QTest::mouseClick(assistantDialogButton(dialog, QStringLiteral("Fotobuch erstellen")), Qt::LeftButton);
            if (scripted.count() != 1 || !scripted.lastRequest().text.contains(QStringLiteral("passt nicht in das Buch"))
                || !dialog->isVisible() || dialog->tabWidget()->currentIndex() != 1)
                return;
            // Two pages fewer fit.
            dialog->contentTab()->selectionView()->selectAll();
            dialog->contentTab()->deleteSelectedContent();
            assistantDialogDropContents(dialog, {assistantDialogContent(QStringLiteral("fits"), pages - 2)});
            QTest::mouseClick(assistantDialogButton(dialog, QStringLiteral("Fotobuch erstellen")), Qt::LeftButton);
            checked = scripted.count() == 1 && dialog->result() == QDialog::Accepted
                && dialog->settings().contentTemplates.size() == 1;
        }));
        QVERIFY(checked);

        // No pictures and no contents: the question, and "Nein" keeps the dialog.
        bool asked = false;
        QVERIFY(assistantDialogRun(entry, [&](ETAutoBookDialog* dialog) {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            QTest::mouseClick(assistantDialogButton(dialog, QStringLiteral("Fotobuch erstellen")), Qt::LeftButton);
            asked = scripted.count() == 1 && scripted.lastRequest().text.contains(QStringLiteral("leeres Fotobuch"))
                && dialog->isVisible();
        }));
        QVERIFY(asked);
    }

    void calendarAssistantOffersMonthLayouts()
    {
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        QVERIFY(assistantDialogStartFromStartPage(QStringLiteral("YRQ9")));
        const QString entry = ETKeyAccountTexts::instance()->text(14) + QStringLiteral("...");
        bool checked = false;
        QVERIFY(assistantDialogRun(entry, [&](ETAutoBookDialog* dialog) {
            if (dialog->helpPage() || !dialog->fixedLayoutTab())
                return;
            QTest::mouseClick(dialog->tabWidget()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                              dialog->tabWidget()->tabBar()->tabRect(2).center());
            if (dialog->tabWidget()->currentWidget() != dialog->fixedLayoutTab())
                return;
            AppTest::shot(dialog, QStringLiteral("assistant-calendar-layouts"));
            auto* calendar = qobject_cast<ETAutoBookDialogProductSettingsCalendar*>(dialog->productSettings());
            ETAutoBookDialogTabOptionsLayoutFixed* layouts = dialog->fixedLayoutTab();
            // The month layouts chosen while the dialog was built.
            if (!calendar || (layouts->templateModel()->rowCount() > 0
                              && calendar->lowerTemplate() != layouts->lowerLabel()->currentTemplate()))
                return;
            checked = true;
        }));
        QVERIFY(checked);
    }

    // The calendars the start page offers take every background colour: the
    // assistant's background choice is open, not held to black.
    void startPageCalendarsTakeEveryBackground_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("Wandkalender A4 hoch") << QStringLiteral("YRQ8");
        QTest::newRow("Tischkalender") << QStringLiteral("YRQ9");
    }

    void startPageCalendarsTakeEveryBackground()
    {
        QFETCH(QString, code);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        QVERIFY(assistantDialogStartFromStartPage(code));
        const QString entry = ETKeyAccountTexts::instance()->text(14) + QStringLiteral("...");
        bool checked = false;
        bool blackOnly = true;
        QVERIFY(assistantDialogRun(entry, [&](ETAutoBookDialog* dialog) {
            if (dialog->helpPage() || !dialog->backgroundTab())
                return;
            ETAutoBookGroupBoxBackground* box = dialog->backgroundTab()->box();
            blackOnly = box->isBlackOnly();
            for (QLabel* label : box->findChildren<QLabel*>())
                blackOnly = blackOnly || label->text().contains(QStringLiteral("schwarzer Hintergrundfarbe"));
            checked = true;
        }));
        QVERIFY(checked);
        QVERIFY(!blackOnly);
    }

    // Every way to cancel cancels: the binding question of a new photo book
    // (its first question) leaves no assistant behind it, and the
    // assistant's own dialog, at its help page or its tabs, builds nothing.
    // Each entry of the answers acts on the next window that comes, its
    // steps joined by "+"; "Escape" is the key, "Schließen" the window's
    // close button, any other step the button of that text.
    void everyCancelCancels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("windows");
        const QStringList bindingOnly{QStringLiteral("ETSelectBookTypeDialog")};
        const QStringList bindingAndAssistant{QStringLiteral("ETSelectBookTypeDialog"),
                                              QStringLiteral("ETAutoBookDialog")};
        QTest::newRow("binding: Abbrechen") << "BKQ7" << QStringList{"Abbrechen"} << bindingOnly;
        QTest::newRow("binding: Escape") << "BKQ7" << QStringList{"Escape"} << bindingOnly;
        QTest::newRow("binding: close button") << "BKQ7" << QStringList{"Schließen"} << bindingOnly;
        QTest::newRow("assistant: Assistent nicht verwenden")
            << "BKQ7" << QStringList{"Ok", "Assistent nicht verwenden"} << bindingAndAssistant;
        QTest::newRow("assistant: Abbrechen")
            << "BKQ7" << QStringList{"Ok", "Assistent verwenden+Abbrechen"} << bindingAndAssistant;
        QTest::newRow("assistant: Escape")
            << "BKQ7" << QStringList{"Ok", "Assistent verwenden+Escape"} << bindingAndAssistant;
        QTest::newRow("assistant: close button")
            << "BKQ7" << QStringList{"Ok", "Assistent verwenden+Schließen"} << bindingAndAssistant;
        QTest::newRow("calendar: Abbrechen")
            << "YRQ9" << QStringList{"Assistent verwenden+Abbrechen"} << QStringList{"ETAutoBookDialog"};
    }
    void everyCancelCancels()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, windows);
        ETConfigEditor::instance()->setEnableAssistant(true);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(true);
        const auto restore = qScopeGuard([] {
            ETConfigEditor::instance()->setEnableAssistant(false);
            ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        });
        // The windows as they come, answered by the user; one more than
        // asked for is closed and counted.
        QStringList seen;
        QStringList failures;
        QTimer user;
        user.setInterval(20);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A progress window (the templates still loading) is no question.
            if (!dialog || !dialog->isVisible() || qobject_cast<QProgressDialog*>(dialog)
                || dialog->property("tstAnswered").toBool())
                return;
            dialog->setProperty("tstAnswered", true);
            seen << QString::fromLatin1(dialog->metaObject()->className());
            if (seen.size() > answers.size()) {
                dialog->reject();
                return;
            }
            for (const QString& step : answers.at(seen.size() - 1).split(QLatin1Char('+'))) {
                if (step == QLatin1String("Escape")) {
                    QWidget* focus = dialog->focusWidget();
                    QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
                } else if (step == QStringLiteral("Schließen")) {
                    dialog->close();
                } else if (QPushButton* button = assistantDialogButton(dialog, step)) {
                    QTest::mouseClick(button, Qt::LeftButton);
                } else {
                    failures << QStringLiteral("%1 has no button \"%2\"").arg(seen.last(), step);
                    dialog->reject();
                    return;
                }
            }
        });
        {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        user.start();
        const bool started = AppTest::startProduct(code);
        user.stop();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(seen, windows);
        QVERIFY(started);
        QVERIFY(!QApplication::activeModalWidget());
        // The new product, as it came: no picture on any page.
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        for (ETPhotoFunPage* page : model->pageListModel()->normalPages()) {
            for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(IMAGEAREA)) {
                auto* picture = qobject_cast<ETPhotoFunImage*>(area);
                QVERIFY(!picture || !picture->image());
            }
        }
    }

    // The photo prints' dialog over the main window, for a look.
    void printsDialog()
    {
        ETAutoBookDialog dialog(ETRoot::mainWindow(), nullptr, ETProductType(300), 0, false,
                                QStringLiteral("Auswahl starten"), QStringLiteral("icons/head/fotoassi_01.png"),
                                QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.tabWidget()->count(), 2);
        QVERIFY(!dialog.imagesTab()->gauge());
        AppTest::shot(&dialog, QStringLiteral("assistant-prints"));
    }
};

ZELK_TEST_MAIN(TestAssistantDialog)
#include "tst_assistantdialog.moc"
