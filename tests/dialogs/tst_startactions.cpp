// The start actions: availability against the catalogue, the product
// chooser of a group, what running an action asks of the application
// controller, the help page and the not-orderable notice.
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETStartScreenActionBrowse.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenActionLoad.h"
#include "ETStartScreenActionNone.h"
#include "StartScreenTestSupport.h"
#include "ZelkScriptedRequester.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QRadioButton>


using Answer = ZelkScriptedRequester::Answer;
using StartScreenTestSupport::FakeCatalogue;
using StartScreenTestSupport::RecordingApplication;

namespace {

// The open chooser dialog, found while the scripted requester answers it.
QDialog* openChooser()
{
    // The chooser has no parent, so it can only be found among the top level windows; its title
    // tells it from any others.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->windowTitle() == "Bitte auswählen")
            return dialog;
    }
    // Null while no chooser is open.
    return nullptr;
}

} // namespace

// Each test gets a fresh fake catalogue and a fresh recording application. The catalogue logs the
// lookups in "asked", the application the requests in "calls", and the tests compare these lists
// with the expected order. Questions are answered by a scripted requester that a test creates for
// itself, so no window waits for a user.
class TestStartActions : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Both fakes live from init() to cleanup() of a single test.
    std::unique_ptr<FakeCatalogue> m_catalogue;
    std::unique_ptr<RecordingApplication> m_application;

    // Product type ids of the catalogue: a photo book and a calendar.
    static QString book() { return ETProductType(6).articleCode(); }
    // The test rows spell this one as YRQ6.
    static QString calendar() { return ETProductType(106).articleCode(); }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        // The rows below contain BKQ6 as plain text. If the mapping of product 6 changes, it fails
        // here with a clear cause and not in many places later.
        QCOMPARE(book(), QStringLiteral("BKQ6"));
    }

    void init()
    {
        m_catalogue = std::make_unique<FakeCatalogue>();
        m_application = std::make_unique<RecordingApplication>();
        // The ordering details are a shared instance that outlives the test; without this, the
        // order source of the store delivery test would stay for the tests after it.
        ETOrderingDetails::instance()->setOrderSources({});
        // The catalogue: a book (type code and name), a calendar known by
        // name only, a premium print size, the DVD slideshow and a book
        // that cannot go to a store.
        m_catalogue->add(book(), QStringLiteral("Fotobuch A4"), 8);
        // With an empty type code it can be found by its name alone, which makes the second lookup
        // testable.
        m_catalogue->add(QString(), calendar(), 8);
        m_catalogue->add(QStringLiteral("P13"), QStringLiteral("Premiumabzug 10x13"), 128);
        // The last argument takes the store delivery away from this product.
        m_catalogue->add(QStringLiteral("BKQ7"), QStringLiteral("Fotobuch XL"), 8, false);
        m_catalogue->add(QStringLiteral("BKQ8"), QStringLiteral("Fotobuch Mini"), 8);
    }
    void cleanup()
    {
        // Destroyed in reverse order of creation. Without the reset, the assignment in init()
        // would build the new fake while the old one still exists.
        m_application.reset();
        m_catalogue.reset();
    }

    void availability_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("withDvd");
        QTest::addColumn<bool>("available");
        // foto, premiumfoto and poster are known words: they are available without a catalogue
        // entry and in any case.
        QTest::newRow("foto") << "foto" << false << true;
        QTest::newRow("Foto in capitals") << "Foto" << false << true;
        QTest::newRow("PREMIUMFOTO") << "PREMIUMFOTO" << false << true;
        QTest::newRow("poster") << "poster" << false << true;
        // dvd is a word as well, but it also needs a product of that name.
        QTest::newRow("dvd without product") << "dvd" << false << false;
        QTest::newRow("dvd with product") << "dvd" << true << true;
        QTest::newRow("type code") << "BKQ6" << false << true;
        // Found by name after the lookup by type code has failed.
        QTest::newRow("name") << "YRQ6" << false << true;
        QTest::newRow("unknown") << "BKQ99" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void availability()
    {
        QFETCH(QString, id);
        QFETCH(bool, withDvd);
        QFETCH(bool, available);
        if (withDvd)
            m_catalogue->add(QString(), QStringLiteral("dvd"), 0);
        ETStartScreenActionCreate action(id, QStringLiteral("normal"), true, QString());
        QCOMPARE(action.isAvailable(), available);
    }

    void catalogueIsAskedForEveryProduct()
    {
        ETStartScreenActionCreate action(QStringLiteral("YRQ6"), QStringLiteral("normal"), true, QString());
        QVERIFY(action.isAvailable());
        // The type code is tried first, the name only when that finds nothing. 1023 is 0x3FF and
        // so contains the flags 1, 8, 32, 128 and 512 that occur in this class.
        QCOMPARE(m_catalogue->asked, QStringList({"code YRQ6 1023", "name YRQ6 1023"}));
    }

    void frameNeedsContentProduct_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("none") << QStringList() << false << QStringList {"content 6 QRN5", "content 6 LWX8"};
        // The first class that has content ends the search, so LWX8 is not asked for.
        QTest::newRow("QRN5") << QStringList {"QRN5"} << true << QStringList {"content 6 QRN5"};
        QTest::newRow("LWX8") << QStringList {"LWX8"} << true << QStringList {"content 6 QRN5", "content 6 LWX8"};
        // Content of another class does not help: the same two questions are asked and both fail.
        QTest::newRow("other class") << QStringList {"WXG1"} << false
                                     << QStringList {"content 6 QRN5", "content 6 LWX8"};
    }
    void frameNeedsContentProduct()
    {
        QFETCH(QStringList, classes);
        QFETCH(bool, available);
        QFETCH(QStringList, asked);
        for (const QString& productClass : classes)
            m_catalogue->contents << qMakePair(6, productClass);
        // The frame in the last argument is what makes the content necessary; the book itself is
        // in the catalogue.
        ETStartScreenActionCreate action(book(), QStringLiteral("normal"), true, QStringLiteral("Rahmen1"));
        // Drops whatever was asked before, so that only the queries of isAvailable() are compared.
        m_catalogue->asked.clear();
        QCOMPARE(action.isAvailable(), available);
        // The product lookup is logged as well; only the content queries and their order matter
        // here.
        m_catalogue->asked.removeIf([](const QString& line) { return !line.startsWith(QLatin1String("content")); });
        QCOMPARE(m_catalogue->asked, asked);
        // Words need no frame content.
        ETStartScreenActionCreate poster(QStringLiteral("poster"), QStringLiteral("normal"), true,
                                         QStringLiteral("Rahmen1"));
        QVERIFY(poster.isAvailable());
    }

    void groupAvailability_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("available");
        // A group is available as soon as one of its ids is.
        QTest::newRow("one known id") << "BKQ99,BKQ6" << true;
        QTest::newRow("no known id") << "BKQ98,BKQ99" << false;
        // Empty pieces are skipped and do not count as products.
        QTest::newRow("empty pieces only") << ",," << false;
        QTest::newRow("word among empty pieces") << ",poster," << true;
    }
    void groupAvailability()
    {
        QFETCH(QString, ids);
        QFETCH(bool, available);
        ETStartScreenActionCreate action(ids, QStringLiteral("normal"), true, QString());
        action.setGroup(true);
        QCOMPARE(action.isAvailable(), available);
        // Without the group flag the whole text is one id.
        action.setGroup(false);
        // No product and no word contains the commas, so even the rows that are available as a
        // group fail.
        QVERIFY(!action.isAvailable());
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("premiumfoto") << "premiumfoto" << "Fotos in Premium-Qualität";
        QTest::newRow("foto") << "foto" << "Fotos in Standard-Qualität";
        // Display names compare the words with case, unlike isAvailable(): "Foto" is available but
        // has no name to show.
        QTest::newRow("Foto is no word") << "Foto" << "";
        QTest::newRow("type code") << "BKQ6" << "Fotobuch A4";
        // The chooser looks up type codes only.
        QTest::newRow("name only") << "YRQ6" << "";
        // Without a display name the chooser leaves the product out, although it could be started
        // alone.
        QTest::newRow("poster") << "poster" << "";
    }
    void displayNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        // The name depends on the id passed in, so an action without a product of its own is
        // enough.
        ETStartScreenActionCreate action;
        QCOMPARE(action.productDisplayName(id), name);
    }

    void chooserWithoutOrWithOneListedProductAsksNothing_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("chosen");
        // Each of the three is available, yet none has a display name, so nothing can be listed
        // and the answer is empty.
        QTest::newRow("no display text") << "YRQ6,poster,Foto" << "";
        // poster and the unknown BKQ99 have no name and the empty piece is skipped; BKQ6 alone
        // remains and is taken without a dialog.
        QTest::newRow("one listed") << "poster,BKQ6,,BKQ99" << "BKQ6";
    }
    void chooserWithoutOrWithOneListedProductAsksNothing()
    {
        QFETCH(QString, ids);
        QFETCH(QString, chosen);
        ZelkScriptedRequester scripted;
        ETStartScreenActionCreate action(ids, QStringLiteral("normal"), true, QString());
        action.setGroup(true);
        QCOMPARE(action.chooseProduct(ids), chosen);
        action.execute();
        // No answer was scripted; zero requests, after the direct call and after execute(), show
        // that no dialog was opened.
        QCOMPARE(scripted.count(), 0);
        // An empty choice ends execute() without a call. Otherwise the quality check is recorded
        // before the project, so the last entry is compared.
        if (chosen.isEmpty())
            QVERIFY(m_application->calls.isEmpty());
        else
            QCOMPARE(m_application->calls.last(), QStringLiteral("newProject(BKQ6,normal,true)"));
    }

    void chooserOfThreeProducts()
    {
        ZelkScriptedRequester scripted;
        QStringList radioTexts;
        bool firstChecked = false;
        QList<int> radioIds;
        QSize fixedSize;
        // Called while the dialog is open, the one moment when its buttons can be read. The values
        // are copied out and compared after execute() has returned.
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request&) {
            QDialog* dialog = openChooser();
            QVERIFY(dialog);
            const QList<QRadioButton*> radios = dialog->findChildren<QRadioButton*>();
            for (QRadioButton* radio : radios) {
                radioTexts << radio->text();
                // The id comes from the button group, as the radio button itself does not know it.
                radioIds << radio->group()->id(radio);
            }
            firstChecked = !radios.isEmpty() && radios.first()->isChecked();
            // A fixed size shows as equal minimum and maximum. The default QSize is invalid and
            // marks a dialog that can be resized.
            fixedSize = dialog->minimumSize() == dialog->maximumSize() ? dialog->minimumSize() : QSize();
        });
        // Queued beforehand, because the request is answered inside execute() and does not return
        // to the test until then.
        scripted << Answer::buttonText(QStringLiteral("Abbrechen"));
        ETStartScreenActionCreate action(QStringLiteral("foto,,premiumfoto,BKQ6"), QStringLiteral("normal"), true,
                                         QString());
        action.setGroup(true);
        action.execute();

        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Bitte auswählen"));
        QVERIFY(asked.labels.contains(QStringLiteral("Bitte wählen Sie eines der folgenden Produkte aus:")));
        QCOMPARE(asked.buttonTexts, QStringList({"OK", "Abbrechen"}));
        QCOMPARE(asked.windowFlags & (Qt::Dialog | Qt::WindowTitleHint), Qt::Dialog | Qt::WindowTitleHint);
        QVERIFY(!asked.parent);
        QCOMPARE(radioTexts,
                 QStringList({"Fotos in Standard-Qualität", "Fotos in Premium-Qualität", "Fotobuch A4"}));
        // The radio ids are the positions over all pieces, the empty one
        // included.
        QCOMPARE(radioIds, QList<int>({0, 2, 3}));
        // One product is preselected, so that OK has an answer without any click.
        QVERIFY(firstChecked);
        QVERIFY(fixedSize.isValid());
        QVERIFY(scripted.errors().isEmpty());
        // Cancelled: nothing happens, not even the log line.
        QVERIFY(m_application->calls.isEmpty());
        QVERIFY(!StartScreenTestSupport::programLog().contains(QLatin1String("SP: XC=foto")));
    }

    void chooserAnswersTheSelectedProduct()
    {
        ZelkScriptedRequester scripted;
        scripted.setOnRequest([](const ZelkScriptedRequester::Request&) {
            QDialog* dialog = openChooser();
            QVERIFY(dialog);
            const QList<QRadioButton*> radios = dialog->findChildren<QRadioButton*>();
            QCOMPARE(radios.size(), 3);
            // Checking the third button unchecks the preselected first one. It stands for BKQ6,
            // the third piece of the list.
            radios.at(2)->setChecked(true);
        });
        scripted << Answer::buttonText(QStringLiteral("OK"));
        ETStartScreenActionCreate action(QStringLiteral("foto,premiumfoto,BKQ6"), QStringLiteral("winter"), false,
                                         QString());
        action.setGroup(true);
        action.execute();
        // The quality check gets the flag 8 of the chosen product and comes before the project.
        // The style and the final flag are the action's own and apply to whichever product was
        // chosen.
        QCOMPARE(m_application->calls, QStringList({"checkQualityChange(8)", "newProject(BKQ6,winter,false)"}));
        // The log names the chosen product, not the whole list of the group.
        QVERIFY(StartScreenTestSupport::programLog().contains(QLatin1String("SP: XC=BKQ6")));
    }

    void storeDeliveryMarksUndeliverableProducts_data()
    {
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<bool>("marked");
        // The mark depends on the order sources as well as on the product: with delivery type 1
        // nothing is marked.
        QTest::newRow("store delivery offered") << 0 << true;
        QTest::newRow("post only") << 1 << false;
    }
    void storeDeliveryMarksUndeliverableProducts()
    {
        QFETCH(int, deliveryType);
        QFETCH(bool, marked);
        ETOrderingDetails::instance()->setOrderSources({ETOrderSource {0, deliveryType}});
        ZelkScriptedRequester scripted;
        QStringList radioTexts;
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request&) {
            const QList<QRadioButton*> radios = openChooser()->findChildren<QRadioButton*>();
            for (QRadioButton* radio : radios)
                radioTexts << radio->text();
        });
        scripted << Answer::buttonText(QStringLiteral("Abbrechen"));
        // chooseProduct() splits the text it is given, so neither ids nor the group flag have to
        // be set.
        ETStartScreenActionCreate action;
        // Cancelling answers with an empty text, which execute() takes as nothing to do.
        QVERIFY(action.chooseProduct(QStringLiteral("BKQ6,BKQ7,BKQ8")).isEmpty());
        const QString note = QStringLiteral("Achtung: Mit (*) markierte Produkte können nicht in die Filiale "
                                            "geliefert werden. Sie können die Produkte per Postversand zu Ihnen "
                                            "nach Hause bestellen.");
        // BKQ7 is the one product entered without store delivery; its neighbours keep their plain
        // names.
        if (marked)
            QCOMPARE(radioTexts, QStringList({"Fotobuch A4", "Fotobuch XL (*)", "Fotobuch Mini"}));
        else
            QCOMPARE(radioTexts, QStringList({"Fotobuch A4", "Fotobuch XL", "Fotobuch Mini"}));
        // The explanation of the mark appears together with the mark and is absent otherwise.
        QCOMPARE(scripted.lastRequest().labels.contains(note), marked);
    }

    void executeRoutes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("calls");
        // execute() does not ask isAvailable(): the catalogue of this test has no dvd product, yet
        // the action runs.
        QTest::newRow("dvd") << "dvd" << "" << QStringList {"checkQualityChange(512)", "changeTo(1)"};
        QTest::newRow("poster") << "poster" << "" << QStringList {"checkQualityChange(32)", "gotoFotoMode(32)"};
        // The words carry fixed flags: 32 for poster, 128 for foto and 1 for premiumfoto. The same
        // number goes to the quality check and, if that changes nothing, to the photo mode.
        QTest::newRow("foto") << "foto" << "" << QStringList {"checkQualityChange(128)", "gotoFotoMode(128)"};
        QTest::newRow("premiumfoto") << "premiumfoto" << ""
                                     << QStringList {"checkQualityChange(1)", "gotoFotoMode(1)"};
        // Not a word, so the flag 128 comes from the catalogue entry; it leads to the photo mode
        // instead of a new project.
        QTest::newRow("print product of flag 128")
            << "P13" << "" << QStringList {"checkQualityChange(128)", "gotoFotoMode(128)"};
        QTest::newRow("book by type code")
            << "BKQ6" << "" << QStringList {"checkQualityChange(8)", "newProject(BKQ6,normal,true)"};
        // The lookup by name works here too, and the id is passed on as it was written.
        QTest::newRow("calendar by name")
            << "YRQ6" << "" << QStringList {"checkQualityChange(8)", "newProject(YRQ6,normal,true)"};
        QTest::newRow("book with frame")
            << "BKQ6" << "Rahmen1"
            << QStringList {"checkQualityChange(8)", "newProjectWithTemplate(BKQ6,normal,Rahmen1,true)"};
    }
    void executeRoutes()
    {
        QFETCH(QString, id);
        QFETCH(QString, frame);
        QFETCH(QStringList, calls);
        ETStartScreenActionCreate action(id, QStringLiteral("normal"), true, frame);
        action.execute();
        QCOMPARE(m_application->calls, calls);
        QVERIFY(StartScreenTestSupport::programLog().contains(QStringLiteral("SP: XC=%1").arg(id)));
    }

    void qualityQuestionChangesThePrintsMode()
    {
        // The quality check is set to answer 128 with 1. The photo mode must then follow the
        // answer and not the flag of the product.
        m_application->qualityChanges.insert(128, 1);
        ETStartScreenActionCreate action(QStringLiteral("P13"), QStringLiteral("normal"), true, QString());
        action.execute();
        QCOMPARE(m_application->calls, QStringList({"checkQualityChange(128)", "gotoFotoMode(1)"}));
    }

    void unknownProductOnlyWarns()
    {
        ZelkTest::MessageRecorder recorder;
        // The words are compared with case here, so "Foto" is looked up as a product and not
        // found, although isAvailable() accepts it.
        ETStartScreenActionCreate action(QStringLiteral("Foto"), QStringLiteral("normal"), true, QString());
        QVERIFY(action.isAvailable());
        action.execute();
        QVERIFY(recorder.contains(QStringLiteral("ETStartScreenActionCreate::execute Konnte Produkt nicht finden: Foto")));
        QVERIFY(m_application->calls.isEmpty());
    }

    void descriptions()
    {
        QCOMPARE(ETStartScreenActionCreate(QStringLiteral("BKQ6"), QStringLiteral("winter"), true, QString())
                     .description(),
                 QStringLiteral("BKQ6: winter"));
        QCOMPARE(ETStartScreenActionLoad(QStringLiteral("x"), QStringLiteral("y")).description(),
                 QStringLiteral("x: y"));
        QCOMPARE(ETStartScreenActionBrowse(QStringLiteral("a.html")).description(), QStringLiteral("a.html"));
        QCOMPARE(ETStartScreenActionNone(QStringLiteral("bestellen")).description(), QStringLiteral("bestellen"));
        // Neither kind needs a product, so even an action without ids is available.
        QVERIFY(ETStartScreenActionLoad().isAvailable());
        QVERIFY(ETStartScreenActionNone().isAvailable());
    }

    void loadAsksForAProject()
    {
        ETStartScreenActionLoad action(QStringLiteral("BKQ6"), QStringLiteral("normal"));
        action.execute();
        // The two texts of the action are not passed on; the application asks for the file itself.
        QCOMPARE(m_application->calls, QStringList({"loadProjectFromFile()"}));
    }

    void browseOpensTheHelpPage()
    {
        // The page has to exist: canonicalFilePath() is empty for a missing file, and two empty
        // paths would compare as equal below.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/help/fotobuch.html"), "<html></html>"));
        QList<QUrl> opened;
        // The opener keeps a reference to the local list, so it has to be removed before this
        // function ends. Answering true reports the page as opened.
        ETPlatformIndependent::setUrlOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        ETStartScreenActionBrowse action(QStringLiteral("fotobuch.html"));
        action.execute();
        ETPlatformIndependent::setUrlOpener(nullptr);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().isLocalFile());
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QFileInfo(opened.first().toLocalFile()).canonicalFilePath(),
                 QFileInfo(m_resources + QStringLiteral("/help/fotobuch.html")).canonicalFilePath());
    }

    void browseRefusesTargetsOutsideTheHelpFolder_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("parent folder") << "../keyaccount.xml";
        // One folder down and three up ends two levels above the help folder, although the path
        // begins inside it.
        QTest::newRow("deeper escape") << "a/../../../etc/passwd";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("empty") << "";
    }
    void browseRefusesTargetsOutsideTheHelpFolder()
    {
        QFETCH(QString, target);
        // Creates the file that the first row points to, so that row is refused for its place and
        // not because the file is missing.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/keyaccount.xml"), "<x/>"));
        QList<QUrl> opened;
        ETPlatformIndependent::setUrlOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        ZelkTest::MessageRecorder recorder;
        ETStartScreenActionBrowse action(target);
        // A refused target already shows as an empty address; execute() then logs a warning and
        // leaves the opener alone.
        QVERIFY(action.address().isEmpty());
        action.execute();
        // Removed before the comparisons, as a failing one returns at once and would leave an
        // opener with a dangling reference.
        ETPlatformIndependent::setUrlOpener(nullptr);
        QVERIFY(opened.isEmpty());
        QVERIFY(recorder.contains(QStringLiteral("ETStartScreenActionBrowse::execute")));
    }

    void unknownActionShowsTheNotice()
    {
        ZelkScriptedRequester scripted;
        scripted << Answer::button(QMessageBox::Ok);
        ETStartScreenActionNone action(QStringLiteral("bestellen"));
        action.execute();
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Hinweis"));
        QCOMPARE(asked.icon, QMessageBox::Information);
        // Split at the line breaks so that each sentence is compared as a line of its own, in
        // order.
        QCOMPARE(asked.text.split(QLatin1Char('\n')),
                 QStringList({"Dieser Artikel kann mit Ihrer augenblicklichen Software-Version leider noch nicht "
                              "bestellt werden.",
                              "Eventuell steht eine neue Software für Sie im Internet bereit.",
                              "Bitte gehen Sie mit dem Mauszeiger in der Menüleiste auf die Schaltfläche "
                              "\"Update\" und folgen den Hinweisen.",
                              "Sie können damit eine neue Software downloaden und installieren."}));
        QVERIFY(scripted.errors().isEmpty());
        // The notice is all that happens; the application is not asked for anything.
        QVERIFY(m_application->calls.isEmpty());
    }
};

// A class with Q_OBJECT in a source file needs the .moc include that follows; without it the
// program does not link.
ZELK_TEST_MAIN(TestStartActions)
#include "tst_startactions.moc"
