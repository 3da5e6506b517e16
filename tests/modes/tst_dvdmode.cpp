// The DVD slideshow mode: the theme table, the playing-time gauge, the
// questions on leaving and what reaches the cart, the pictures of other
// orders offered on entering, a slideshow taken from the cart, use counts,
// editing a picture in the viewer and sorting.
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETApplicationControl.h"
#include "ETBestShowController.h"
#include "ETCartSlideshowAccess.h"
#include "ETDVDModeController.h"
#include "ETDVDModeFactory.h"
#include "ETDVDOptions.h"
#include "ETFotoBookGauge.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemDVD.h"
#include "ETMetaData.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETProgramModeID.h"
#include "ETVersionConfig.h"
#include "ZelkScriptedRequester.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDomDocument>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

// Key accounts under which the order group keeps two separate orders. The controller's own order
// is the first one, as initTestCase() checks; the second serves as another order holding pictures.
constexpr int DvdModeTestPremium = 7001;
constexpr int DvdModeTestStandard = 7128;
// Also written literally as article="1500" in the cart XML of cartSlideshowIsShownAndTakenOut(),
// so a change here has to be made there too.
constexpr int DvdModeTestDvdArticle = 1500;

ETDVDModeController* dvdModeTestController()
{
    return ETDVDModeController::instance();
}

ETOrder* dvdModeTestOrder(int keyAccount)
{
    return ETOrderGroup::instance()->orderForKeyAccount(keyAccount);
}

ETProductAbstract* dvdModeTestArticle(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// The cart restores its DVD line into the mode's slideshow, as the program's
// own access does.
class DvdModeTestCartAccess : public ETCartSlideshowAccess
{
public:
    // Asked afresh on every call rather than kept as a pointer, because entering the mode can
    // replace the controller's slideshow with the one from the cart.
    ETItemDVD* currentSlideshow() override { return ETDVDModeController::instance()->slideshow(); }
};

} // namespace

// Drives the real page, controller, order group and slideshow together. Those are application-wide
// objects which outlive a single test, so init() builds a fresh page and cleanup() puts the shared
// state back. A test usually fills the list model, queues answers in a scripted requester, calls
// activate() or mayLeave() and then looks at the cart lines and the page's widgets. Qt Test runs
// init() and cleanup() around each data row as well.
class TestDvdMode : public QObject
{
    Q_OBJECT

    QString m_pictures;
    // Owns the pictures handed out as raw pointers by photo() and placeholders(). The model, the
    // slideshow and the orders may still refer to them between tests, so they are kept until
    // cleanupTestCase(). Growing the vector moves the unique_ptrs and not the pictures, so earlier
    // pointers stay valid.
    std::vector<std::unique_ptr<ETImage>> m_photos;
    std::unique_ptr<QWidget> m_page;
    DvdModeTestCartAccess m_access;

    ETImageListModel* model() const { return dvdModeTestController()->imageListModel(); }
    // Found by object name, like the other widgets in these tests. findChild() returns null for a
    // name it does not know and the callers dereference the result, so the name has to match the
    // one the page factory sets.
    ETFotoBookGauge* gauge() const { return m_page->findChild<ETFotoBookGauge*>(QStringLiteral("dvdmodeGauge")); }

    // A photo of the given name in the pictures folder.
    ETImage* photo(const QString& name, const QColor& colour = Qt::darkCyan)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(m_pictures).absoluteFilePath(name);
        // A file that is already there is reused and the colour is then ignored. A second call
        // with the same name gives a new ETImage for the same file. Null is returned when the
        // picture can't be written.
        if (!QFileInfo::exists(path) && !image.save(path))
            return nullptr;
        m_photos.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        return m_photos.back().get();
    }

    // Pictures that are never drawn: the list only counts them.
    ETImageList placeholders(int count)
    {
        ETImageList list;
        for (int i = 0; i < count; ++i) {
            // No file is written for these names. That keeps a list of several hundred entries
            // cheap, but such pictures are no use to a test that reads pixels or metadata.
            m_photos.push_back(std::make_unique<ETImage>(
                QFileInfo(QDir(m_pictures).absoluteFilePath(QStringLiteral("none%1.jpg").arg(i)))));
            list << m_photos.back().get();
        }
        return list;
    }

    // The answer to the leave question with the cart as the next mode.
    bool leaveToCart() { return dvdModeTestController()->mayLeave(ProgramModeCart); }

    // Looks at the premium order alone. Its lines can also hold plain pictures, for which the cast
    // gives null, so they are skipped.
    QList<ETOrderItem*> dvdLines() const
    {
        QList<ETOrderItem*> lines;
        const QList<ETOrderItem*> all = dvdModeTestOrder(DvdModeTestPremium)->orderItems();
        for (ETOrderItem* line : all) {
            if (qobject_cast<ETItemDVD*>(line->orderableItem()))
                lines << line;
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        // The resource folder is a temporary copy of the fixture because previewAddress() writes
        // and removes a default.xml in it. Both folders are set before the first use of the
        // product registry and the controller below.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        // Stops the run early if the fixture's product data lacks the DVD article, which the cart
        // tests need to add and to recognise a line.
        QVERIFY(dvdModeTestArticle(DvdModeTestDvdArticle));
        QCOMPARE(dvdModeTestController()->dvdOrder(), dvdModeTestOrder(DvdModeTestPremium));
        // Needed by the test that reads a cart: the restored DVD line goes into the mode's
        // slideshow through this access. The pointer refers to a member of this object and is
        // taken back in cleanupTestCase().
        ETCartSlideshowAccess::install(&m_access);
    }

    void init()
    {
        m_page.reset(ETDVDModeFactory().createPage(nullptr));
        m_page->resize(900, 600);
        // The tests reach the list through the controller and not through the page, so the model
        // has to be there once the page has been created.
        QVERIFY(model());
    }

    // Runs after a failed test too, since a failing QVERIFY or QCOMPARE merely returns from the
    // test function. Anything a test changes in the shared objects therefore belongs here and not
    // at the end of the test.
    void cleanup()
    {
        m_page.reset();
        ETOrderGroup::instance()->removeAll();
        // Fetched here and not remembered from init(), because a test may have made the controller
        // take over a different slideshow.
        ETItemDVD* slideshow = dvdModeTestController()->slideshow();
        slideshow->setImages({}, {});
        slideshow->setCoverImage(nullptr);
        slideshow->options()->setTitle(QStringLiteral("Meine Bilder"));
        // The gauge tests count on these 15 seconds per picture, and
        // themeBoxListsTheNamesInOrder() expects the theme set below.
        slideshow->options()->setImageDuration(15);
        slideshow->options()->setTheme(QStringLiteral("Chillout"));
        // Drops the lambda of the edit tests, one of which refers to a local variable of a test
        // function that has ended by now.
        ETBestShowController::setRunner(nullptr);
    }

    void cleanupTestCase()
    {
        // Taken back before the test object, and m_access with it, is destroyed.
        ETCartSlideshowAccess::install(nullptr);
        m_photos.clear();
    }

    // "Musik/Effekte Vorschau...": a web address as it is, a name as a page
    // of the resource folder, never a page outside it.
    void previewAddress_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("address");
        QTest::newRow("none") << "" << "";
        QTest::newRow("web address") << "https://dvd.zelk-color.example/musik" << "https://dvd.zelk-color.example/musik";
        QTest::newRow("page of the edition") << "help/dvd_vorschau.html" << "RESOURCES/help/dvd_vorschau.html";
        // The dot-dot in this name never climbs above the resource folder, so the cleaned form
        // help/dvd.html is accepted. The next row starts with one that does climb out.
        QTest::newRow("cleaned name") << "./help/../help/dvd.html" << "RESOURCES/help/dvd.html";
        QTest::newRow("out of the folder") << "../geheim.html" << "";
        QTest::newRow("absolute path") << "/etc/passwd" << "";
    }
    void previewAddress()
    {
        QFETCH(QString, configured);
        QFETCH(QString, address);
        const QString resources = ETPlatformIndependent::instance()->resourceDir();
        // The address comes from the imagedvdurl attribute of the configuration, so each row
        // writes its own default.xml and loads it before asking.
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/default.xml"),
                                    QStringLiteral("<config><imageordering imagedvdurl=\"%1\"/></config>")
                                        .arg(configured)
                                        .toUtf8()));
        ETApplicationConfig::instance()->load();
        // RESOURCES/ in a row stands for the temporary resource folder. The prefix has ten
        // characters, so mid(10) turns RESOURCES/help/dvd.html into help/dvd.html, which is then
        // made an absolute file URL.
        QUrl expected(address);
        if (address.startsWith(QLatin1String("RESOURCES/")))
            expected = QUrl::fromLocalFile(QDir(resources).absoluteFilePath(address.mid(10)));
        QCOMPARE(ETDVDModeController::previewAddress(), expected);
        // Removing the file and loading again keeps this row's address out of the configuration
        // the later tests see.
        QVERIFY(QFile::remove(resources + QStringLiteral("/default.xml")));
        ETApplicationConfig::instance()->load();
    }

    // The number is not the position in the list of names: Chillout is third in the theme box but
    // has number 9. A name outside the table gives 0.
    void themeNumbers_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("number");
        QTest::newRow("Beach") << QStringLiteral("Beach") << 2;
        QTest::newRow("Chillout") << QStringLiteral("Chillout") << 9;
        QTest::newRow("Wedding") << QStringLiteral("Wedding") << 10;
        QTest::newRow("unknown") << QStringLiteral("x") << 0;
    }

    void themeNumbers()
    {
        QFETCH(QString, theme);
        QFETCH(int, number);
        QCOMPARE(ETDVDOptions::themeNumber(theme), number);
        ETDVDOptions options;
        options.setTheme(theme);
        QCOMPARE(options.currentThemeNumber(), number);
        // The order run asks the same table.
        QCOMPARE(ETItemDVD::themeNumberOf(theme), number);
    }

    // Checks both the order of the names and the selected entry, which has to follow the
    // slideshow's options when the page is built.
    void themeBoxListsTheNamesInOrder()
    {
        auto* box = m_page->findChild<QComboBox*>(QStringLiteral("dvdmodeTheme"));
        QVERIFY(box);
        QCOMPARE(box->count(), 9);
        QCOMPARE(box->itemText(0), QStringLiteral("Beach"));
        QCOMPARE(box->itemText(2), QStringLiteral("Chillout"));
        QCOMPARE(box->currentText(), QStringLiteral("Chillout"));
        QCOMPARE(ETDVDOptions::themeNames(), (QStringList{"Beach", "Birthday", "Chillout", "Diashow", "Fotoalbum",
                                                          "Paparazzi", "RandomCut", "SimpleCut", "Wedding"}));
    }

    // With 15 seconds a picture, 360 pictures take 5400 seconds, exactly 90 minutes, and 365 take
    // 5475 seconds, shown as 91:15. Seconds are left out when they are zero, and exactly one
    // minute uses the singular wording.
    void gaugeAndPlayingTimeQuestion_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("timeQuestion");
        QTest::newRow("exactly full") << 360 << QStringLiteral("90 Minuten von 90 Minuten sind auf der DVD verbraucht.")
                                      << false;
        QTest::newRow("one minute over") << 365
                                         << QStringLiteral("91:15 Minuten von 90 Minuten sind auf der DVD verbraucht.")
                                         << true;
        QTest::newRow("under a minute") << 3 << QStringLiteral("0:45 Minuten von 90 Minuten sind auf der DVD verbraucht.")
                                        << false;
        QTest::newRow("one minute") << 4 << QStringLiteral("1 Minute von 90 Minuten ist auf der DVD verbraucht.")
                                    << false;
        QTest::newRow("between minutes") << 7
                                         << QStringLiteral("1:45 Minuten von 90 Minuten sind auf der DVD verbraucht.")
                                         << false;
        // Whole minutes decide the question: 90:15 is not asked about.
        QTest::newRow("within the last minute")
            << 361 << QStringLiteral("90:15 Minuten von 90 Minuten sind auf der DVD verbraucht.") << false;
    }

    // Checks the gauge and the leave question with the same list, as both depend on the playing
    // time.
    void gaugeAndPlayingTimeQuestion()
    {
        QFETCH(int, pictures);
        QFETCH(QString, text);
        QFETCH(bool, timeQuestion);
        // Adding to the model is enough to update the gauge; the test makes no call to refresh it.
        model()->addImages(placeholders(pictures), false);
        QCOMPARE(gauge()->text(), text);

        ZelkScriptedRequester scripted;
        // A list that is too long brings up the playing-time question first, and No keeps the user
        // in the mode. Otherwise the question about the cart comes up, and its "Nein" leaves
        // without ordering.
        if (timeQuestion)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        else
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nein, DVD nicht bestellen"));
        QCOMPARE(leaveToCart(), !timeQuestion);
        // One request in either case: after No to the playing time, the cart question must not
        // follow.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text.contains(QStringLiteral("Spielzeit der DVD ist überschritten")),
                 timeQuestion);
        QVERIFY(scripted.errors().isEmpty());
        QVERIFY(dvdLines().isEmpty());
    }

    void durationBoxUpdatesTheGauge()
    {
        model()->addImages(placeholders(8), false);
        auto* seconds = m_page->findChild<QSpinBox*>(QStringLiteral("dvdmodeDuration"));
        QCOMPARE(seconds->value(), 15);
        // Changing the box has to reach the slideshow's options as well as the gauge: 8 pictures
        // at 30 seconds make 240 seconds, or 4 minutes, where 15 seconds would give 2.
        seconds->setValue(30);
        QCOMPARE(dvdModeTestController()->options()->imageDuration(), 30);
        QCOMPARE(gauge()->text(), QStringLiteral("4 Minuten von 90 Minuten sind auf der DVD verbraucht."));
    }

    void emptyListLeavesWithoutQuestion()
    {
        // No answers are queued, as no question is expected; the count of 0 proves that none was
        // asked.
        ZelkScriptedRequester scripted;
        QVERIFY(leaveToCart());
        QCOMPARE(scripted.count(), 0);
        QVERIFY(dvdLines().isEmpty());
        // No next mode: nothing is asked either.
        model()->addImages(placeholders(2), false);
        // The list now holds two pictures, which would bring up the question on the way to the
        // cart. ProgramModeNone as the target is what suppresses it.
        QVERIFY(dvdModeTestController()->mayLeave(ProgramModeNone));
        QCOMPARE(scripted.count(), 0);
    }

    void leaveQuestionAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<int>("lines");
        QTest::newRow("Ja") << QStringLiteral("Ja, DVD in den Warenkorb legen") << true << 1;
        QTest::newRow("Nein") << QStringLiteral("Nein, DVD nicht bestellen") << true << 0;
        QTest::newRow("Abbrechen") << QStringLiteral("Abbrechen, DVD weiter bearbeiten") << false << 0;
    }

    // Two pictures stay far below the playing-time limit, so the cart question is the first and
    // sole one. The second picture gets a rotation and is made the cover, to show that both reach
    // the cart line along with the order of the pictures.
    void leaveQuestionAnswers()
    {
        QFETCH(QString, button);
        QFETCH(bool, leaves);
        QFETCH(int, lines);
        ETImage* first = photo(QStringLiteral("a.jpg"));
        ETImage* second = photo(QStringLiteral("b.jpg"), Qt::yellow);
        model()->addImages({first, second}, false);
        model()->setQuarterTurns({{second, 3}});
        model()->setCoverImage(second);

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(button);
        QCOMPARE(leaveToCart(), leaves);
        QVERIFY(scripted.errors().isEmpty());
        // The labels are compared in order, so a change to the wording or to the sequence of the
        // buttons has to be made here too.
        QCOMPARE(scripted.lastRequest().buttonTexts,
                 (QStringList{"Ja, DVD in den Warenkorb legen", "Nein, DVD nicht bestellen",
                              "Abbrechen, DVD weiter bearbeiten"}));
        QCOMPARE(dvdLines().size(), lines);
        // "Nein" and "Abbrechen" put no line into the cart, so there is nothing more to look at.
        if (lines == 0)
            return;
        ETOrderItem* line = dvdLines().first();
        QCOMPARE(line->amount(), 1);
        QCOMPARE(line->product(), dvdModeTestArticle(DvdModeTestDvdArticle));
        auto* slideshow = qobject_cast<ETItemDVD*>(line->orderableItem());
        // The cart line holds the mode's own slideshow object and not a copy. Later changes to the
        // slideshow would therefore show in the cart line as well.
        QCOMPARE(slideshow, dvdModeTestController()->slideshow());
        QCOMPARE(slideshow->images(), (ETImageList{first, second}));
        QCOMPARE(slideshow->rotationOf(first), 0);
        // The three quarter turns were set in the model, not in the slideshow. Finding them here
        // shows that leaving carries the model's state over.
        QCOMPARE(slideshow->rotationOf(second), 3);
        QCOMPARE(slideshow->coverImage(), second);
    }

    // Three lines in two orders lead to an offer of one picture. The shared picture lies in both
    // orders but counts once, whatever its amount, and the other one is left out because the
    // slideshow already has it.
    void picturesOfOtherOrdersOfferedOnce()
    {
        ETImage* shared = photo(QStringLiteral("shared.jpg"));
        ETImage* onDvd = photo(QStringLiteral("ondvd.jpg"), Qt::red);
        // Put into the slideshow directly and not through the model, so it is activate() that has
        // to bring it into the list.
        dvdModeTestController()->slideshow()->addImage(onDvd, 0);
        QVERIFY(dvdModeTestOrder(DvdModeTestPremium)->addItem(shared, dvdModeTestArticle(1130), 1));
        QVERIFY(dvdModeTestOrder(DvdModeTestPremium)->addItem(onDvd, dvdModeTestArticle(1130), 1));
        QVERIFY(dvdModeTestOrder(DvdModeTestStandard)->addItem(shared, dvdModeTestArticle(2130), 2));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        dvdModeTestController()->activate();
        QCOMPARE(scripted.count(), 1);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Es befindet sich 1 Bild in einer anderen Bestellung")));
        // Accepted pictures are added behind those the slideshow already had.
        QCOMPARE(model()->images(), (ETImageList{onDvd, shared}));
    }

    void cartSlideshowIsShownAndTakenOut()
    {
        ETImage* first = photo(QStringLiteral("c.jpg"));
        // The user put the picture into a cart before: the cart noted it.
        QVERIFY(dvdModeTestOrder(DvdModeTestPremium)->addItem(first, dvdModeTestArticle(1130), 1));
        QVERIFY(ETOrderSaver::instance()->writeCart(
            {dvdModeTestOrder(DvdModeTestPremium)},
            QFileInfo(ZelkTest::makeTempDir(QStringLiteral("earlier")) + QStringLiteral("/order.qpt"))));
        // Empties the order again, so that the line counted after readCart() can come from the XML
        // alone.
        ETOrderGroup::instance()->removeAll();
        // Both values go into a single arg() call, which replaces %1 and %2 in one pass. With two
        // chained calls, a percent sign and digit in the path could be taken for a place marker.
        const QString cart = QStringLiteral(
                                 "<foto version=\"2.0\" programversion=\"%2\" count=\"1\"><dvd article=\"1500\" title=\"Hochzeit\" theme=\"Wedding\" "
                                 "duration=\"7\"><image rotation=\"1\" path=\"%1\"/></dvd></foto>")
                                 .arg(first->fileInfo().absoluteFilePath(),
                                      QString::number(ETVersionConfig::instance()->versionAsNumber()));
        QDomDocument doc;
        QVERIFY(doc.setContent(cart));
        int productType = 0;
        ETOrderSaver::instance()->readCart(doc.documentElement(), &productType);
        // Makes sure the line is really in the cart first; otherwise its absence after activate()
        // would prove nothing.
        QCOMPARE(dvdLines().size(), 1);

        ZelkScriptedRequester scripted;
        dvdModeTestController()->activate();
        QCOMPARE(scripted.count(), 0);
        // Entering the mode takes the line out of the cart without asking, and its contents move
        // to the page: theme, title, duration and the picture's quarter turn are checked against
        // the XML attributes below.
        QVERIFY(dvdLines().isEmpty());
        QCOMPARE(m_page->findChild<QComboBox*>(QStringLiteral("dvdmodeTheme"))->currentText(), QStringLiteral("Wedding"));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("dvdmodeTitle"))->text(), QStringLiteral("Hochzeit"));
        QCOMPARE(m_page->findChild<QSpinBox*>(QStringLiteral("dvdmodeDuration"))->value(), 7);
        QCOMPARE(model()->images().size(), 1);
        QCOMPARE(model()->quarterTurns(model()->images().first()), 1);
    }

    void anotherCartSlideshowReplacesTheOwnOne()
    {
        // A QPointer becomes null when its object is deleted, which is how the test can tell that
        // the replaced slideshow was really destroyed.
        QPointer<ETItemDVD> own = dvdModeTestController()->slideshow();
        // Built by hand instead of through readCart(), so the cart holds a slideshow different
        // from the one the controller has.
        auto* other = new ETItemDVD;
        other->options()->setTheme(QStringLiteral("Beach"));
        other->addImage(photo(QStringLiteral("d.jpg")), 2);
        QVERIFY(dvdModeTestOrder(DvdModeTestPremium)->addItem(other, dvdModeTestArticle(DvdModeTestDvdArticle), 1));

        ZelkScriptedRequester scripted;
        dvdModeTestController()->activate();
        // The controller takes over the very object from the cart line. Removing that line must
        // therefore not delete it: the checks below still read from it.
        QCOMPARE(dvdModeTestController()->slideshow(), other);
        QVERIFY(own.isNull());
        QVERIFY(dvdLines().isEmpty());
        QCOMPARE(model()->images(), other->images());
        QCOMPARE(m_page->findChild<QComboBox*>(QStringLiteral("dvdmodeTheme"))->currentText(), QStringLiteral("Beach"));
    }

    // Three visits in a row. "Ja" puts the slideshow into the cart and the next visit takes it out
    // again; "Nein" leaves the cart empty, yet the third visit still shows the picture.
    void enterAndLeaveAgain()
    {
        ETImage* first = photo(QStringLiteral("e.jpg"));
        ZelkScriptedRequester scripted;
        dvdModeTestController()->activate();
        model()->addImages({first}, false);
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
        QVERIFY(leaveToCart());
        QCOMPARE(dvdLines().size(), 1);

        dvdModeTestController()->activate();
        QVERIFY(dvdLines().isEmpty());
        QCOMPARE(model()->images(), (ETImageList{first}));
        // Queued just before the second leaving; the same requester serves the whole test and
        // gives its answers in the order they were added.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nein, DVD nicht bestellen"));
        QVERIFY(leaveToCart());
        QVERIFY(dvdLines().isEmpty());

        // The slideshow stays with the mode: the next visit shows it again.
        dvdModeTestController()->activate();
        QCOMPARE(model()->images(), (ETImageList{first}));
        QVERIFY(scripted.errors().isEmpty());
    }

    void useCountsFollowTheList()
    {
        ETImage* picture = photo(QStringLiteral("f.jpg"));
        // Compared with the count before, so the test checks the change made by the list and not
        // an absolute number.
        const int before = picture->bookReferences();
        model()->addImages({picture}, false);
        QCOMPARE(picture->bookReferences(), before + 1);
        model()->removeImages({picture});
        QCOMPARE(picture->bookReferences(), before);
    }

    void editPutsTheViewersResultInPlace()
    {
        ETImage* first = photo(QStringLiteral("g.jpg"));
        ETImage* second = photo(QStringLiteral("h.jpg"), Qt::blue);
        model()->addImages({first, second}, false);
        QList<ETImage*> shown;
        // Stands in for the viewer: it notes which pictures it was given and hands back a result
        // at once, so no window has to be operated. The lambda writes to the local list above and
        // must not run after this test.
        ETBestShowController::setRunner([&shown](ETBestShowController* viewer) {
            shown = viewer->images();
            QImage edited(20, 12, QImage::Format_RGB32);
            edited.fill(Qt::magenta);
            viewer->setEditedImage(edited);
        });
        dvdModeTestController()->edit(model()->index(1, 0));
        // The viewer gets the picture at the index alone, not the whole list.
        QCOMPARE(shown, (QList<ETImage*>{second}));
        ETImage* edited = model()->imageAt(1);
        // The result is a new picture in the same row. The one shown is not altered, and its
        // neighbour in row 0 stays where it was.
        QVERIFY(edited && edited != second);
        QCOMPARE(model()->imageAt(0), first);
        QCOMPARE(edited->metaData()->value(ETMetaData::Orientation).toInt(), 1);
        // The files written by photo() are 40 by 30, so this size proves that the picture holds
        // the viewer's result and not the source file.
        QCOMPARE(edited->size(), QSize(20, 12));
        QCOMPARE(edited->bookReferences(), 1);

        // Without a result nothing changes; an invalid index asks nothing.
        ETBestShowController::setRunner([](ETBestShowController*) {});
        dvdModeTestController()->edit(model()->index(0, 0));
        QCOMPARE(model()->imageAt(0), first);
        dvdModeTestController()->edit(QModelIndex());
    }

    // The edited picture is derived from the shown one: its use counts for
    // its original too (the browser marks the original as used), and taking
    // the edited picture out of the list releases both.
    void editedPictureCountsForItsOriginal()
    {
        ETImage* original = photo(QStringLiteral("edit_count.jpg"));
        model()->addImages({original}, false);
        QCOMPARE(original->bookReferences(), 1);
        ETBestShowController::setRunner([](ETBestShowController* viewer) {
            QImage edited(16, 16, QImage::Format_RGB32);
            edited.fill(Qt::yellow);
            viewer->setEditedImage(edited);
        });
        dvdModeTestController()->edit(model()->index(0, 0));
        ETImage* edited = model()->imageAt(0);
        QVERIFY(edited && edited != original);
        QCOMPARE(edited->masterImage(), original);
        QCOMPARE(edited->bookReferences(), 1);
        // Still 1 although the original is no longer in the list itself: its own use ended, and
        // that of the edited picture now counts for it.
        QCOMPARE(original->bookReferences(), 1);
        model()->removeImages({edited});
        // Read after the picture has left the list, so removing it must release the use without
        // deleting the object.
        QCOMPARE(edited->bookReferences(), 0);
        QCOMPARE(original->bookReferences(), 0);
    }

    // Releasing the last use points the record back at the source file; the
    // rating, title and keywords given in the viewer stay with the picture.
    void releasingAPictureKeepsItsMetadata()
    {
        ETImage* picture = photo(QStringLiteral("keep_metadata.jpg"));
        picture->setRating(4);
        picture->setTitle(QStringLiteral("Am Strand"));
        picture->setKeywords({QStringLiteral("Meer")});
        model()->addImages({picture}, false);
        model()->removeImages({picture});
        QCOMPARE(picture->bookReferences(), 0);
        QCOMPARE(picture->rating(), 4);
        QCOMPARE(picture->title(), QStringLiteral("Am Strand"));
        QCOMPARE(picture->keywords(), QStringList{QStringLiteral("Meer")});
        QCOMPARE(picture->fileInfo().fileName(), QStringLiteral("keep_metadata.jpg"));
    }

    void sortsByNameAndTime()
    {
        ETImage* b = photo(QStringLiteral("sort_b.jpg"));
        ETImage* a = photo(QStringLiteral("sort_a.jpg"));
        ETImage* c = photo(QStringLiteral("sort_c.jpg"));
        // The records are read before the dates are set.
        for (ETImage* picture : {a, b, c})
            picture->metaData()->value(ETMetaData::Width);
        a->metaData()->setValue(ETMetaData::DateTime, QDateTime(QDate(2020, 5, 3), QTime(12, 0)));
        b->metaData()->setValue(ETMetaData::DateTime, QDateTime(QDate(2020, 5, 1), QTime(12, 0)));
        c->metaData()->setValue(ETMetaData::DateTime, QDateTime(QDate(2020, 5, 2), QTime(12, 0)));
        // Neither sorting expects this starting order, so each has to move something: by date it
        // becomes b, c, a (1, 2 and 3 May), by name a, b, c.
        model()->addImages({b, a, c}, false);
        dvdModeTestController()->sortRHSByDate();
        QCOMPARE(model()->images(), (ETImageList{b, c, a}));
        dvdModeTestController()->sortRHSByFilename();
        QCOMPARE(model()->images(), (ETImageList{a, b, c}));
    }
};

// The test class with its Q_OBJECT macro is defined in a .cpp file, so the generated moc code has
// to be included after it, as done below.
ZELK_TEST_MAIN(TestDvdMode)
#include "tst_dvdmode.moc"
