// The user's own layouts: what a saved page becomes in "000-user-layouts.xml"
// and in the registry, names that stay unique, deleting, a broken or
// unwritable file, and what counts as a user layout.
#include "ChooserTestSupport.h"

#include "ETCalendariumParameters.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPageGeometry.h"
#include "ETPhotoFunText.h"
#include "ETTemplateFactoryXML.h"
#include "ETTemplateFileDiscovery.h"
#include "ETUserTemplateHandler.h"

#include <QRegularExpression>
#include <QTranslator>

using namespace ChooserTestSupport;

namespace {

// A page of a book outside any document.
class Page : public ETPhotoFunPage
{
public:
    // The page gets no document, so it carries its geometry itself: 3000 x 2100 without margins.
    // The tests find these numbers again in the "total" element and in the size of the saved
    // template.
    explicit Page(ETPhotoFunPageType type = NORMALPAGE)
        : ETPhotoFunPage(nullptr, type), myGeometry(QSize(3000, 2100), ETPhotoFunMargins(), ETPhotoFunMargins(), 1, 0)
    {
    }
    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }

private:
    ETPhotoFunPageGeometry myGeometry;
};

// Translates the user-layout mark as another language would.
class EnglishTranslator : public QTranslator
{
public:
    // The context is not looked at, so the mark is translated wherever it is asked for. For other
    // texts the null string makes Qt go on to the next translator and at last to the source text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(source) == QLatin1String("Eigenes Layout"))
            return QStringLiteral("Own layout");
        Q_UNUSED(context);
        return QString();
    }
    // QTranslator counts as empty until it has loaded a file, and installTranslator() returns
    // false for an empty one. Without this override the QVERIFY around the installation would
    // fail.
    bool isEmpty() const override { return false; }
};

// The tags come in document order and only from direct children. Text and comments between the
// elements are skipped, so layout white space in the file does not matter.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// Reads the file from disk at each call, so the tests see what was really written and not the
// document the handler holds in memory.
QDomElement fileRoot()
{
    return readXmlFile(QFileInfo(ETUserTemplateHandler::userLayoutsFile()));
}

// The elements belong to the file as it was when this was called. After another save or a deletion
// the list has to be fetched again.
QList<QDomElement> templateElements()
{
    QList<QDomElement> elements;
    const QDomElement root = fileRoot();
    for (QDomElement e = root.firstChildElement(QStringLiteral("template")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("template")))
        elements << e;
    return elements;
}

// Gives the first match in registry order, or nullptr, which the deletion test uses to show that a
// layout is gone.
ETTemplate* registryTemplateNamed(const QString& name)
{
    for (ETTemplate* templ : ETTemplateRegistry::instance()->templates())
        if (templ->name() == name)
            return templ;
    return nullptr;
}

} // namespace

// Handler, registry and theme factory are single objects that live through the whole program, so
// init() clears the file, the handler and the registry before each test. The installed themes are
// not part of that: a test that changes them must put them back itself.
class TestUserLayouts : public QObject
{
    Q_OBJECT

    QStringList m_notCreated;
    // Filled, like the list above, by the handlers that initTestCase() sets. They hold the paths
    // reported since the last startOver().
    QStringList m_parseErrors;

    // A fresh run: no file, nothing in memory, nothing in the registry.
    void startOver()
    {
        // The result is ignored on purpose of the first run: a file that does not exist is no
        // error here.
        QFile::remove(ETUserTemplateHandler::userLayoutsFile());
        QFile::remove(ETUserTemplateHandler::userLayoutsFile() + QLatin1Char('~'));
        // Removing the file is not enough. The handler keeps its document in memory, and the next
        // save would write the layouts of the previous test into the new file.
        ETUserTemplateHandler::instance()->resetDocument();
        ETTemplateRegistry::instance()->removeAllTemplates();
        m_notCreated.clear();
        m_parseErrors.clear();
    }

    // A page with one area of every kind.
    static void fill(Page& page)
    {
        // A QRect made from two points includes both corners: 100 to 1099 is 1000 wide and 200 to
        // 999 is 800 high. The 5 comes back as the rotation in the file.
        page.addArea(new ETPhotoFunImage(&page, QRect(QPoint(100, 200), QPoint(1099, 999)), 5, 1), false);
        page.addArea(new ETPhotoFunText(&page, QRect(QPoint(1200, 100), QPoint(2800, 400)), 0, 0), false);
        // This area has the same class as the text area before it. Only the page number flag sets
        // it apart, and it alone decides that the area is not saved.
        auto* number = new ETPhotoFunText(&page, QRect(QPoint(1400, 1900), QPoint(1600, 2000)), 0, 0);
        number->setPageNumber(true);
        page.addArea(number, false);
        page.addArea(new ETPhotoFunClipart(&page, QRect(10, 10, 100, 100), 0, 1), false);
        page.addArea(new ETPhotoFunHole(&page, QRect(20, 20, 50, 50), 0), false);
        // Font, font size 2, colour schema and layout schema are the four values that the calendar
        // area must carry into the file; each has a different value, so that mixed-up attributes
        // are noticed.
        const ETCalendariumParameters parameters(QString(), QStringLiteral("Liberation Sans"), 2,
                                                 QStringLiteral("Meeresblau"), QStringLiteral("Monatsblatt"), 0,
                                                 QString());
        page.addArea(new ETPhotoFunCalendarium(&page, QRect(QPoint(100, 1100), QPoint(2900, 2000)), 0, parameters),
                     false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!useResources().isEmpty());
        ETThemeFactory* themes = ETThemeFactory::instance();
        // The ids of the installed themes go into the file, so the factory is emptied and given
        // exactly two. The expected "holz,schlicht" depends on these themes and on their order.
        themes->removeAllThemes();
        themes->addTheme(fixtureTheme(QStringLiteral("holz")));
        themes->addTheme(fixtureTheme(QStringLiteral("schlicht")));
        QCOMPARE(themes->themeIds(), QStringList({"holz", "schlicht"}));
        ETUserTemplateHandler::setFileNotCreatedHandler([this](const QString& path) { m_notCreated << path; });
        setXmlParseErrorHandler([this](const QString& path, int, int, const QString&) { m_parseErrors << path; });
        QVERIFY(ETUserTemplateHandler::userLayoutsFile().endsWith(QLatin1String("/photofun/categories/000-user-layouts.xml")));
    }

    // Qt Test calls init() before each test function and also before each data row, so every row
    // starts without a file and finds its own layout at position 0.
    void init() { startOver(); }

    void firstSaveWritesTheFileAndTheRegistry()
    {
        Page page;
        fill(page);
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));

        const QDomElement root = fileRoot();
        QCOMPARE(root.tagName(), QStringLiteral("templates"));
        QCOMPARE(root.attribute(QStringLiteral("sort")), QStringLiteral("prepend"));
        QCOMPARE(root.attribute(QStringLiteral("theme")), QStringLiteral("holz,schlicht"));
        const QList<QDomElement> elements = templateElements();
        QCOMPARE(elements.size(), 1);
        const QDomElement layout = elements.first();
        QCOMPARE(layout.attribute(QStringLiteral("type")), QStringLiteral("FOTOBOOK"));
        const QString name = layout.attribute(QStringLiteral("name"));
        // The name is the time of saving down to the millisecond, for example
        // 2026-07-08T09:10:11.012.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
        QCOMPARE(layout.attribute(QStringLiteral("category")), QStringLiteral("Layouts"));
        QCOMPARE(layout.attribute(QStringLiteral("pagetype")), QStringLiteral("NORMAL"));
        QCOMPARE(layout.attribute(QStringLiteral("autoThumb")), QStringLiteral("layout"));
        // A photo book names no products.
        QVERIFY(!layout.hasAttribute(QStringLiteral("product")));
        QVERIFY(layout.hasAttribute(QStringLiteral("orientation")));
        // Page numbers, cliparts and holes are left out.
        QCOMPARE(childTags(layout),
                 QStringList({"total", "description", "imagearea", "freetextarea", "calendararea"}));
        const QDomElement total = layout.firstChildElement(QStringLiteral("total"));
        QCOMPARE(total.attribute(QStringLiteral("width")), QStringLiteral("3000"));
        QCOMPARE(total.attribute(QStringLiteral("height")), QStringLiteral("2100"));
        // This text is more than a description: it is the mark by which a user layout is
        // recognised, as aLanguageChangeEndsEarlierUserLayouts() shows.
        QCOMPARE(layout.firstChildElement(QStringLiteral("description")).text(), QStringLiteral("Eigenes Layout"));
        const QDomElement image = layout.firstChildElement(QStringLiteral("imagearea"));
        // The edges are written as QRect gives them, with the last row and column included: bottom
        // is 200 + 800 - 1 = 999 and right is 100 + 1000 - 1 = 1099.
        QCOMPARE(image.attribute(QStringLiteral("top")), QStringLiteral("200"));
        QCOMPARE(image.attribute(QStringLiteral("left")), QStringLiteral("100"));
        QCOMPARE(image.attribute(QStringLiteral("bottom")), QStringLiteral("999"));
        QCOMPARE(image.attribute(QStringLiteral("right")), QStringLiteral("1099"));
        QCOMPARE(image.attribute(QStringLiteral("rotation")), QStringLiteral("5"));
        const QDomElement calendar = layout.firstChildElement(QStringLiteral("calendararea"));
        QCOMPARE(calendar.attribute(QStringLiteral("colorschema")), QStringLiteral("Meeresblau"));
        QCOMPARE(calendar.attribute(QStringLiteral("layoutschema")), QStringLiteral("Monatsblatt"));
        QCOMPARE(calendar.attribute(QStringLiteral("font")), QStringLiteral("Liberation Sans"));
        QCOMPARE(calendar.attribute(QStringLiteral("fontsize")), QStringLiteral("2"));

        // The registry holds the layout as read back, in front.
        const ETTemplateList all = ETTemplateRegistry::instance()->templates();
        // first() must not be called on an empty list, so this check stands before it.
        QVERIFY(!all.isEmpty());
        ETTemplate* saved = all.first();
        QCOMPARE(saved->name(), name);
        QVERIFY(ETTemplateRegistry::instance()->isUserTemplate(saved));
        // The file says "Layouts" and the template read back says 1, so the name is turned into a
        // number on reading.
        QCOMPARE(saved->category(), 1);
        QCOMPARE(saved->themes(), QStringList({"holz", "schlicht"}));
        // Six areas were on the page and three remain: image, text and calendar.
        QCOMPARE(saved->areas().size(), 3);
        QCOMPARE(saved->areas().imageAreaCount(), 1);
        // The same rectangle as in fill() shows that writer and reader agree on the meaning of the
        // edges. An error of one in width or height would appear here.
        QCOMPARE(saved->areas().first().rect(), QRect(QPoint(100, 200), QPoint(1099, 999)));
        QCOMPARE(saved->size(), QSize(3000, 2100));
    }

    // A photo book gives an empty product list. The other types name several products each, and
    // the calendar row builds its expected codes with articleCode() instead of spelling them out.
    void layoutsNameTheirProducts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("products");
        QTest::newRow("photo book") << 6 << "FOTOBOOK" << QString();
        QTest::newRow("calendar 107")
            << 107 << "CALENDAR" << ETProductType::articleCode(107) + QLatin1Char(',') + ETProductType::articleCode(110);
        QTest::newRow("poster") << 401 << "FRAME" << "20x30QV,30x45QV,40x60QV";
        QTest::newRow("canvas") << 402 << "FRAME" << "DKQ101,DKQ102";
    }

    void layoutsNameTheirProducts()
    {
        QFETCH(int, type);
        QFETCH(QString, products);
        QCOMPARE(ETUserTemplateHandler::productCodes(ETProductType(type)), products);
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(type));
        // value(0) gives a null element when nothing was saved. Its attributes are empty, so the
        // checks below fail instead of the program ending on a bad index.
        const QDomElement layout = templateElements().value(0);
        QTEST(layout.attribute(QStringLiteral("type")), "kind");
        // attribute() returns an empty text both for a missing and for an empty attribute, so only
        // hasAttribute() can show that a photo book leaves it out.
        QCOMPARE(layout.hasAttribute(QStringLiteral("product")), !products.isEmpty());
        QCOMPARE(layout.attribute(QStringLiteral("product")), products);
    }

    void registryNamesAreWrittenInCapitals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("pageType");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("pageTypeName");
        QTest::addColumn<QString>("orientationName");
        QTest::addColumn<int>("orientationRead");
        QTest::newRow("book") << 4 << 16u << 2 << "FOTOBOOK" << "NORMAL" << "LANDSCAPE" << 2;
        // Orientation 3 is 1 and 2 together and has no name of its own. It is written as
        // "portrait" and comes back as 1, which is why the value read has a separate column.
        QTest::newRow("gift, combined orientation") << 8 << 64u << 3 << "FRAME" << "FULLCOVER" << "portrait" << 1;
        QTest::newRow("calendar, slim") << 256 << 16u << 16 << "CALENDAR" << "NORMAL" << "LANDSCAPE_SLIM" << 16;
        QTest::newRow("no kind, no orientation") << 0 << 16u << 0 << "unknown" << "NORMAL" << "portrait" << 1;
    }

    // The template is filled by hand and given straight to writeTemplate(), so combinations can be
    // tried without a page or a product type that leads to them.
    void registryNamesAreWrittenInCapitals()
    {
        QFETCH(int, kind);
        QFETCH(uint, pageType);
        QFETCH(int, orientation);
        ETTemplate layout;
        layout.setItemTypes(kind);
        layout.setPageTypeMask(pageType);
        layout.setOrientation(orientation);
        layout.setName(QStringLiteral("2026-07-08T09:10:11.012"));
        layout.setDescription(QStringLiteral("Eigenes Layout"));
        layout.setSize(QSize(3000, 2100));
        const QDomElement element = ETUserTemplateHandler::instance()->writeTemplate(&layout);
        QTEST(element.attribute(QStringLiteral("type")), "kindName");
        QTEST(element.attribute(QStringLiteral("pagetype")), "pageTypeName");
        QTEST(element.attribute(QStringLiteral("orientation")), "orientationName");
        // The reader takes every name back.
        std::unique_ptr<ETTemplate> read(ETTemplateFactoryXML::instance()->createTemplate(element, QString()));
        QTEST(read->orientation(), "orientationRead");
        // Only the bits that were written are compared; the reader may set more.
        QCOMPARE(read->pageTypeMask() & pageType, pageType);
        // Kind 0 is written as "unknown", a name that stands for no kind, so there is no value to
        // compare after reading.
        if (kind != 0)
            QCOMPARE(read->itemTypes(), kind);
    }

    // The theme list is written to the root when the file is made and stays as it is on later
    // saves. The template in the registry gets the themes installed now, so the second layout has
    // three themes in this run and two once it is read from the file.
    void aThemeInstalledLaterServesOnlyThisRun()
    {
        Page page;
        ETUserTemplateHandler* handler = ETUserTemplateHandler::instance();
        handler->saveUserTemplate(&page, ETProductType(6));
        ETThemeFactory::instance()->addTheme(fixtureTheme(QStringLiteral("neu")));
        handler->saveUserTemplate(&page, ETProductType(6));
        ETTemplate* second = ETTemplateRegistry::instance()->templates().first();
        QCOMPARE(second->themes(), QStringList({"holz", "schlicht", "neu"}));

        // What the loader makes of the file after a restart: the root's themes.
        const QDomElement root = fileRoot();
        QCOMPARE(root.attribute(QStringLiteral("theme")), QStringLiteral("holz,schlicht"));
        const QList<QDomElement> elements = templateElements();
        QCOMPARE(elements.size(), 2);
        // New layouts are added at the end, so last() is the second one. The caller owns the
        // template that createTemplate() returns, hence the unique_ptr.
        std::unique_ptr<ETTemplate> reloaded(
            ETTemplateFactoryXML::instance()->createTemplate(elements.last(), root.attribute(QStringLiteral("theme"))));
        QCOMPARE(reloaded->name(), second->name());
        QCOMPARE(reloaded->themes(), QStringList({"holz", "schlicht"}));

        // init() does not reset the themes, so the two from initTestCase() are restored here.
        // Otherwise "neu" would appear in the theme lists of later tests.
        ETThemeFactory::instance()->removeAllThemes();
        ETThemeFactory::instance()->addTheme(fixtureTheme(QStringLiteral("holz")));
        ETThemeFactory::instance()->addTheme(fixtureTheme(QStringLiteral("schlicht")));
    }

    void savedFileIsFoundByTheLoader()
    {
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));
        // The name is taken from the file before the registry is emptied, so that the layout can
        // be found again after loading.
        const QString name = templateElements().value(0).attribute(QStringLiteral("name"));
        // As at the next start: the content folders are looked through anew
        // (the discovery lists the files it found when it was made).
        ETTemplateRegistry::instance()->removeAllTemplates();
        // Without the reset the discovery would still use its earlier list, made before this file
        // was written.
        ETTemplateFileDiscovery::resetInstance();
        ETTemplateRegistry::instance()->loadTemplates(ETProductType(6));
        ETTemplate* loaded = registryTemplateNamed(name);
        QVERIFY(loaded);
        QVERIFY(ETTemplateRegistry::instance()->isUserTemplate(loaded));
        QCOMPARE(ETTemplateRegistry::instance()->templates().first(), loaded);
    }

    // Three saves in a row can fall into the same millisecond, so the time alone does not make a
    // name unique. The names must differ even then, because deleting finds the element by its
    // name.
    void layoutsOfOneSecondStayApart()
    {
        Page page;
        ETUserTemplateHandler* handler = ETUserTemplateHandler::instance();
        handler->saveUserTemplate(&page, ETProductType(6));
        handler->saveUserTemplate(&page, ETProductType(6));
        handler->saveUserTemplate(&page, ETProductType(6));
        QList<QDomElement> elements = templateElements();
        QCOMPARE(elements.size(), 3);
        QStringList names;
        for (const QDomElement& element : elements)
            names << element.attribute(QStringLiteral("name"));
        // A set drops duplicates, so a size of 3 means three different names.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
        for (const QString& name : names)
            QVERIFY2(registryTemplateNamed(name), qPrintable(name));

        // Deleting the middle one removes exactly its element.
        ETTemplateRegistry::instance()->removeUserTemplate(registryTemplateNamed(names.at(1)));
        // Read again from disk, since the old list still shows three elements. First and third
        // must remain in their order.
        elements = templateElements();
        QCOMPARE(elements.size(), 2);
        QCOMPARE(elements.at(0).attribute(QStringLiteral("name")), names.at(0));
        QCOMPARE(elements.at(1).attribute(QStringLiteral("name")), names.at(2));
        QVERIFY(!registryTemplateNamed(names.at(1)));
    }

    // The shipped template has the name of a saved layout but another description. If the handler
    // went by the name alone, it would delete the user's layout from the file.
    void shippedTemplatesAreNotDeleted()
    {
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));
        ETTemplate shipped;
        shipped.setName(templateElements().value(0).attribute(QStringLiteral("name")));
        shipped.setDescription(QStringLiteral("Ein Layout"));
        ETUserTemplateHandler::instance()->removeTemplate(&shipped);
        QCOMPARE(templateElements().size(), 1);
    }

    void unparsableFileIsSetAsideAndReported()
    {
        const QString path = ETUserTemplateHandler::userLayoutsFile();
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("templates/choosers/user-layouts-broken.xml")), path));
        // The bytes are read before saving, because afterwards a new file stands under this path
        // and the old content is only in the copy set aside.
        const QByteArray broken = ZelkTest::readFile(path);
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));
        QCOMPARE(m_parseErrors, QStringList({path}));
        const QDir folder = QFileInfo(path).dir();
        // The end of the name varies, so the file is found by a pattern, and exactly one is
        // expected.
        const QStringList aside = folder.entryList({QStringLiteral("000-user-layouts.xml.broken-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ZelkTest::readFile(folder.filePath(aside.first())), broken);
        QCOMPARE(templateElements().size(), 1);
        // startOver() does not know the files set aside, so this one is removed here.
        QFile::remove(folder.filePath(aside.first()));
    }

    void existingFileKeepsItsLayouts()
    {
        const QString path = ETUserTemplateHandler::userLayoutsFile();
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("templates/choosers/user-layouts.xml")), path));
        // QFile::copy() takes over the permissions of the source. With a read-only fixture the
        // save would fail, so the owner gets write access.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));
        const QList<QDomElement> elements = templateElements();
        QCOMPARE(elements.size(), 2);
        QCOMPARE(elements.first().attribute(QStringLiteral("name")), QStringLiteral("2026-01-02T10:11:12.000"));
        // The file keeps the theme list it came with, although "holz" and "schlicht" are the
        // themes installed now.
        QCOMPARE(fileRoot().attribute(QStringLiteral("theme")), QStringLiteral("normal,holz"));
        QVERIFY(m_parseErrors.isEmpty());
    }

    void unwritableFileIsReported()
    {
        // A file where the categories folder should be: nothing can be written.
        const QString path = ETUserTemplateHandler::userLayoutsFile();
        const QString folder = QFileInfo(path).absolutePath();
        // An ordinary file in place of the folder makes writing fail for any user, also for one
        // whom permission bits would not stop.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(ZelkTest::writeFile(folder, "kein Ordner"));
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));
        QCOMPARE(m_notCreated.size(), 1);
        QCOMPARE(m_notCreated.first(), path);
        // The layout is kept for this run.
        const ETTemplateList all = ETTemplateRegistry::instance()->templates();
        QVERIFY(!all.isEmpty() && ETTemplateRegistry::instance()->isUserTemplate(all.first()));
        // The folder is put back because startOver() only removes files, and later tests that save
        // need it.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
    }

    void aLanguageChangeEndsEarlierUserLayouts()
    {
        Page page;
        ETUserTemplateHandler::instance()->saveUserTemplate(&page, ETProductType(6));
        ETTemplate* saved = ETTemplateRegistry::instance()->templates().first();
        QVERIFY(ETUserTemplateHandler::instance()->isUserTemplate(saved));
        EnglishTranslator english;
        QVERIFY(QCoreApplication::installTranslator(&english));
        // The mark is translated anew at each question. The saved layout still says "Eigenes
        // Layout" while the mark is now "Own layout", so it no longer counts as a user layout.
        QVERIFY(!ETUserTemplateHandler::instance()->isUserTemplate(saved));
        QVERIFY(!ETTemplateRegistry::instance()->isUserTemplate(saved));
        QCoreApplication::removeTranslator(&english);
        // With the translator gone the same template counts again, which shows that the answer is
        // worked out each time and not stored in the template.
        QVERIFY(ETUserTemplateHandler::instance()->isUserTemplate(saved));
    }
};

ZELK_TEST_MAIN(TestUserLayouts)
#include "tst_userlayouts.moc"
