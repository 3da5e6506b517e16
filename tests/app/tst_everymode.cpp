// Every way of ordering the demo edition sells, reached as a new user
// reaches it: from the start page of the shipped layout, by clicks on its
// side buttons, tabs and tiles. Premium prints, standard prints and posters
// enter the prints mode, where a picture dropped on the grid, a format and
// an amount make the line that goes into the cart; the picture DVD takes
// pictures and a style, shows its music preview page and goes into the
// cart; a framed picture opens in the editor with its frame; a new photo
// book asks its binding before its assistant. The quality question shows
// its seal, and the tips of the day name the edition's products.
// With ZELK_SCREENSHOTS set, the start page's new side and tabs, the
// prints page, the DVD page, the framed picture and the dialogs are saved
// there.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestWidgets.h"

#include "ETAmountLineEdit.h"
#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDVDModeController.h"
#include "ETDVDOptions.h"
#include "ETImageListView.h"
#include "ETItemDVD.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListView.h"
#include "ETPlatformIndependent.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductAbstract.h"
#include "ETProgramMode.h"
#include "ETRoot.h"
#include "ETSelectBookTypeDialog.h"
#include "ETShowTipOfTheDayDialog.h"
#include "ETTemplateFrame.h"
#include "ETStartScreen.h"
#include "ETStartScreenSideWidget.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

// The sides of the demo start page.
constexpr int EveryModeGiftsSide = 1;
constexpr int EveryModePrintsSide = 2;

void everyModeScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (folder.isEmpty())
        return;
    // The layouts asked for by the last changes first: grab() does not run them.
    QCoreApplication::processEvents();
    QVERIFY(widget->grab().save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png"))));
}

// Drops the files on the list view's viewport, as a drag from a file
// manager does.
void everyModeDrop(QAbstractItemView* view, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
}

// Steps the closed combo box with the arrow keys to the entry of the text,
// as a user does; false when the box has no such entry.
bool everyModeChoose(QComboBox* box, const QString& text)
{
    const int wanted = box->findText(text);
    if (wanted < 0)
        return false;
    box->setFocus();
    for (int steps = 0; box->currentIndex() != wanted && steps < 50; ++steps)
        QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    return box->currentIndex() == wanted;
}

// The enter dialog of the prints mode, answered with the classic choice.
void everyModeClassicChoice(ZelkScriptedRequester& scripted)
{
    scripted.setOnDialog([](QDialog* dialog) {
        if (QRadioButton* classic =
                ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
            QTest::mouseClick(classic, Qt::LeftButton);
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
}

} // namespace

class TestEveryMode : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_resources;
    QString m_pictures;
    QList<QUrl> m_opened;

    template <class Widget>
    Widget* named(const char* name) const
    {
        return m_window->findChild<Widget*>(QString::fromLatin1(name));
    }

    ETStartScreen* screen() const { return m_window->findChild<ETStartScreen*>(); }

private slots:
    void initTestCase()
    {
        m_resources = AppTest::setUpDemoResources();
        QVERIFY(!m_resources.isEmpty());
        // The demo's own appearance: on Linux the menu bar.
        QVERIFY(AppTest::useDemoAppearance(m_resources));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void init() { ETOrderGroup::instance()->removeAll(); }

    void cleanupTestCase()
    {
        ETPlatformIndependent::setUrlOpener({});
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The side "Fotos & Poster": its tiles shown, each with its info text.
    void startPageOffersPrintsAndTheDvd()
    {
        QCOMPARE(screen()->sideColumn()->count(), 3);
        QVERIFY(AppTest::showStartTab(EveryModePrintsSide, 0));
        for (const char* id : {"premiumfoto", "foto", "poster"})
            QVERIFY2(AppTest::startButton(QString::fromLatin1(id) + QStringLiteral(": normal"))->isVisible(), id);
        everyModeScreenshot(m_window, QStringLiteral("startpage-prints"));
        QVERIFY(AppTest::showStartTab(EveryModePrintsSide, 1));
        QVERIFY(AppTest::startButton(QStringLiteral("dvd: normal"))->isVisible());
        everyModeScreenshot(m_window, QStringLiteral("startpage-dvd"));
        QVERIFY(AppTest::showStartTab(EveryModeGiftsSide, 1));
        QVERIFY(AppTest::startButton(QStringLiteral("30x40QV: normal"))->isVisible());
        everyModeScreenshot(m_window, QStringLiteral("startpage-gifts"));
    }

    // A picture in, a format and an amount chosen, into the cart.
    void printsIntoTheCart_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("indexCaption");
        QTest::newRow("premium prints") << "premiumfoto" << 1 << "13x18 Premium" << true;
        QTest::newRow("standard prints") << "foto" << 128 << "20x30" << false;
        QTest::newRow("posters") << "poster" << 32 << "Poster 30x45" << false;
    }
    void printsIntoTheCart()
    {
        QFETCH(QString, tile);
        QFETCH(int, group);
        QFETCH(QString, format);
        QFETCH(bool, indexCaption);
        ZelkScriptedRequester scripted;
        everyModeClassicChoice(scripted);
        QVERIFY(AppTest::showStartTab(EveryModePrintsSide, 0));
        QVERIFY(AppTest::clickShownTile(tile + QStringLiteral(": normal")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);

        auto* grid = named<ETOrderListView>("fotomodeLines");
        QVERIFY(grid && grid->isVisible());
        everyModeDrop(grid, {m_pictures + QStringLiteral("/urlaub1.jpg")});
        ETOrder* order = ETOrderGroup::instance()->findOrderForProductType(group);
        QVERIFY(order);
        QCOMPARE(order->count(), 1);

        auto* formats = named<QComboBox>("fotomodeFormat");
        QVERIFY(everyModeChoose(formats, format));
        auto* amount = named<ETAmountLineEdit>("fotomodeAmount");
        QTest::mouseClick(amount, Qt::LeftButton);
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, QStringLiteral("3"));
        ETOrderItem* line = order->orderItems().value(0);
        QVERIFY(line);
        QCOMPARE(line->product()->name(), format);
        QCOMPARE(line->amount(), 3);

        // Premium prints under 13.1 cm get an index print whose caption can
        // be set; its date is written the German way.
        auto* caption = named<QLineEdit>("fotomodeIndexCaption");
        QCOMPARE(caption->isVisible(), indexCaption);
        if (indexCaption) {
            QVERIFY(caption->isEnabled());
            QVERIFY2(QRegularExpression(QStringLiteral("^Bestellung vom \\d\\d\\.\\d\\d\\.\\d\\d$"))
                         .match(caption->text())
                         .hasMatch(),
                     qPrintable(caption->text()));
            QCOMPARE(caption->text(),
                     QStringLiteral("Bestellung vom ")
                         + QLocale(QLocale::German, QLocale::Germany).toString(QDate::currentDate(), QLocale::ShortFormat));
        }
        everyModeScreenshot(m_window, QStringLiteral("prints-") + tile);

        QTest::mouseClick(named<QAbstractButton>("fotomodeToCart"), Qt::LeftButton);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QCOMPARE(order->totalAmount(), 3);
    }

    // Standard prints asked for while premium prints are in the cart: the
    // question shows the seal; the prints change their quality and keep
    // their format.
    void qualityQuestionShowsItsSeal()
    {
        {
            ZelkScriptedRequester scripted;
            everyModeClassicChoice(scripted);
            QVERIFY(AppTest::showStartTab(EveryModePrintsSide, 0));
            QVERIFY(AppTest::clickShownTile(QStringLiteral("premiumfoto: normal")));
            everyModeDrop(named<ETOrderListView>("fotomodeLines"), {m_pictures + QStringLiteral("/urlaub2.jpg")});
            QVERIFY(everyModeChoose(named<QComboBox>("fotomodeFormat"), QStringLiteral("13x18 Premium")));
        }
        ZelkScriptedRequester scripted;
        bool sealShown = false;
        scripted.setOnDialog([&](QDialog* dialog) {
            if (dialog->windowTitle() != QStringLiteral("Hinweis")) {
                if (QRadioButton* classic =
                        ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
                    QTest::mouseClick(classic, Qt::LeftButton);
                return;
            }
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (!label->pixmap().isNull())
                    sealShown = label->pixmap().width() >= 64;
            }
            everyModeScreenshot(dialog, QStringLiteral("quality-seal"));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Standardqualität"))
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        QVERIFY(AppTest::showStartTab(EveryModePrintsSide, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("foto: normal")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(sealShown);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        ETOrder* standard = ETOrderGroup::instance()->findOrderForProductType(128);
        QVERIFY(standard);
        QCOMPARE(standard->count(), 1);
        QCOMPARE(standard->orderItems().first()->product()->name(), QStringLiteral("13x18"));
    }

    // The picture DVD: pictures, a style and its preview page, into the cart.
    void dvdIntoTheCart()
    {
        QVERIFY(AppTest::showStartTab(EveryModePrintsSide, 1));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        auto* list = named<ETImageListView>("dvdmodeImages");
        QVERIFY(list && list->isVisible());
        everyModeDrop(list, {m_pictures + QStringLiteral("/urlaub0.jpg"), m_pictures + QStringLiteral("/urlaub1.jpg"),
                             m_pictures + QStringLiteral("/urlaub2.jpg")});
        QCOMPARE(list->model()->rowCount(), 3);
        QVERIFY(everyModeChoose(named<QComboBox>("dvdmodeTheme"), QStringLiteral("Beach")));
        QCOMPARE(ETDVDModeController::instance()->options()->theme(), QStringLiteral("Beach"));

        // "Musik/Effekte Vorschau..." shows the edition's own page.
        m_opened.clear();
        auto* preview = named<QAbstractButton>("dvdmodePreview");
        QCOMPARE(preview->toolTip(), QStringLiteral("Musik/Effekte Vorschau..."));
        QTest::mouseClick(preview, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        const QFileInfo page(m_opened.first().toLocalFile());
        QVERIFY2(page.isFile(), qPrintable(m_opened.first().toString()));
        QCOMPARE(page.canonicalFilePath(),
                 QFileInfo(m_resources + QStringLiteral("/help/dvd_vorschau.html")).canonicalFilePath());
        everyModeScreenshot(m_window, QStringLiteral("dvd-page"));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
        QTest::mouseClick(named<QAbstractButton>("dvdmodeToCart"), Qt::LeftButton);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ETOrder* order = ETDVDModeController::instance()->dvdOrder();
        QVERIFY(order);
        ETOrderItem* line = order->dvdOrderItem();
        QVERIFY(line);
        QCOMPARE(line->product()->name(), QStringLiteral("Bilder-DVD"));
        auto* slideshow = qobject_cast<ETItemDVD*>(line->orderableItem());
        QVERIFY(slideshow);
        QCOMPARE(slideshow->images().size(), 3);
        QCOMPARE(slideshow->options()->theme(), QStringLiteral("Beach"));
    }

    // The tips of the day with the edition's translations, as the program
    // installs them: every tip names the products in the edition's words.
    void tipsNameTheProducts()
    {
        ETRoot::installTranslators(QStringLiteral("de"));
        ETShowTipOfTheDayDialog dialog;
        QSet<QString> seen;
        for (int shown = 0; shown < 40; ++shown) {
            QVERIFY2(!dialog.tipText().contains(QLatin1String("PRODUCT_")), qPrintable(dialog.tipText()));
            seen.insert(dialog.currentTip());
            QTest::mouseClick(dialog.nextTipButton(), Qt::LeftButton);
        }
        // The three general tips and two of each of the seven product lines.
        QCOMPARE(seen.size(), 17);
        QVERIFY(seen.contains(QStringLiteral("mit „ZELK Premium-Fotos“ Abzüge auf Premium-Fotopapier gemeint sind ?")));
    }

    // A new photo book with its assistant asks its binding first; the book
    // takes the binding chosen.
    void newBookAsksItsBinding()
    {
        ETConfigEditor::instance()->setEnableAssistant(true);
        ZelkScriptedRequester scripted;
        QStringList bindings;
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* bookType = qobject_cast<ETSelectBookTypeDialog*>(dialog);
            if (!bookType)
                return;
            for (QRadioButton* button : bookType->findChildren<QRadioButton*>())
                bindings << button->text();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            everyModeScreenshot(dialog, QStringLiteral("book-type"));
            QTest::mouseClick(bookType->findChildren<QRadioButton*>().last(), Qt::LeftButton);
        });
        // The binding, then the assistant, which the user leaves.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                 << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(AppTest::showStartTab(0, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("BKQ7: normal")));
        ETConfigEditor::instance()->setEnableAssistant(false);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.requests().first().title, QStringLiteral("ZELK FOTOBUCH Assistent"));
        QCOMPARE(bindings.size(), 2);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->productType().id(), 18);
    }

    // The framed picture opens with its frame round the page.
    void framedPictureOpensWithItsFrame()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(AppTest::showStartTab(EveryModeGiftsSide, 1));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("30x40QV: normal")));
        // A book of the test before is left out of the cart.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        for (const ZelkScriptedRequester::Request& asked : scripted.requests())
            QCOMPARE(asked.title, QStringLiteral("Verlassen des Editors"));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        QCOMPARE(model->productType().name(), QStringLiteral("30x40QV"));
        ETPhotoFunPage* page = model->pageListModel()->page(0);
        QVERIFY(page && page->frame());
        QCOMPARE(page->frame()->name(), QStringLiteral("Holz Natur"));
        // The wood shows round the page in the editor.
        QCoreApplication::processEvents();
        const QImage shown = m_window->grab().toImage();
        int wood = 0;
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > c.green() + 25 && c.green() > c.blue() + 15 && c.red() > 90 && c.red() < 230)
                    ++wood;
            }
        }
        everyModeScreenshot(m_window, QStringLiteral("framed-picture"));
        QVERIFY2(wood > 2000, qPrintable(QString::number(wood)));
    }
};

ZELK_TEST_MAIN(TestEveryMode)
#include "tst_everymode.moc"
