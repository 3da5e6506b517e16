// Decorations and their registry: what a decoration file yields, the preview
// pictures and fadings, the registry's reading order, progress, failures and
// reloads, and files that try to reach pictures outside their decoration
// folder.
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETDecorationClipart.h"
#include "ETDecorationFading.h"
#include "ETDecorationRegistry.h"
#include "ETFileSystemWatcher.h"
#include "ETSplashStatus.h"

#include <QDirIterator>
#include <QPainter>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

namespace {

// Kind, unique name and sorted categories of each decoration, one line each.
QStringList describe(const QList<ETAbstractDecoration*>& decorations)
{
    // The leading number is the value of the kind: 1 for a clipart and 3 for a fading, as in "1
    // clipart_star.svg [Himmel,Sterne]". Name and categories go into one arg() call, which fills
    // both places at once, so a percent sign in a name is not taken for a place marker.
    QStringList lines;
    for (const ETAbstractDecoration* decoration : decorations) {
        lines << QStringLiteral("%1 %2 [%3]")
                     .arg(int(decoration->type()))
                     .arg(decoration->uniqueName(), decoration->categories().names().join(QLatin1Char(',')));
    }
    return lines;
}

// A decoration that counts how often it makes its preview.
class CountingDecoration : public ETAbstractDecoration
{
public:
    CountingDecoration()
        : ETAbstractDecoration(ETThematicCategorySet())
    {
    }
    ETDecorationType type() const override { return DECORATION_CLIPART; }
    QString uniqueName() const override { return QStringLiteral("clipart_zaehler.svg"); }
    // Raised by createImage and read by previewIsMadeOncePerSize, which calls image() and sees
    // from this count whether the base class used its stored picture.
    int made = 0;

protected:
    // Called by the base class when it has no stored preview to hand out. The plain green lets the
    // test notice when a caller's changes reach the stored picture.
    QImage createImage(const QSize& size) override
    {
        ++made;
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        return picture;
    }
};

// Every file below the folder with its size and modification time.
QStringList listing(const QString& folder)
{
    // Folders are listed as well as files, hidden ones too, so that a new cache file or an empty
    // folder also shows up when two listings are compared.
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so without sorting two listings of the same content could
    // differ.
    entries.sort();
    return entries;
}

// Loads the SVG at once, so that previews show it and not the placeholder.
void loadNow(ETAbstractDecoration* decoration)
{
    // The drawing itself is thrown away; what counts is that paint() loads the picture, which
    // image() alone does not wait for. A decoration that is neither clipart nor fading is left as
    // it is.
    QImage scratch(4, 4, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    if (auto* clipart = qobject_cast<ETDecorationClipart*>(decoration))
        clipart->paint(&painter, QRectF(0, 0, 4, 4), 4);
    else if (auto* fading = qobject_cast<ETDecorationFading*>(decoration))
        fading->paint(&painter, QRectF(0, 0, 4, 4), 4);
}

} // namespace

// Most tests fill a registry of their own with loadXML or filesChangedA, so they see just the
// decorations they read; only watcherReachesTheProgramsRegistry uses the shared one. The
// decoration folder, however, is common to all tests, and the XML files they write stay in it. A
// test that reads the whole folder therefore checks first entries, contained names or differences,
// not a total.
class TestDecorations : public QObject
{
    Q_OBJECT

    QString m_root;
    // An absolute path, because path() builds from it the names that are compared with the
    // absolute paths the registry and its decorations report.
    QString m_folder;

    QString path(const QString& relative) const { return m_folder + QLatin1Char('/') + relative; }

    // A decoration file in the decoration folder; its decorations read by a
    // registry of its own.
    std::unique_ptr<ETDecorationRegistry> readFile(const QString& name, const QByteArray& xml)
    {
        // Gives null when the file cannot be written or read as XML, so callers check the pointer
        // first. An entry that yields no decoration is no failure: the registry is then returned
        // empty. A second call with the same name overwrites the file.
        auto registry = std::make_unique<ETDecorationRegistry>();
        const QString file = path(name);
        if (!ZelkTest::writeFile(file, xml) || !registry->loadXML(QFileInfo(file)))
            return nullptr;
        return registry;
    }

private slots:
    void initTestCase()
    {
        m_root = ZelkTest::makeTempDir(QStringLiteral("content"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("decorations/content")), m_root));
        ETConfigGeneral::instance()->setPhotoFunRootPath(m_root);
        m_folder = QFileInfo(m_root + QStringLiteral("/decorations")).absoluteFilePath();
        // A picture outside the content, reached through a link inside.
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside")) + QStringLiteral("/secret.svg");
        // The outside picture is a copy of a good one, so when it is refused the reason is its
        // place and not its content.
        QVERIFY(QFile::copy(path(QStringLiteral("x/star.svg")), outside));
        QVERIFY(QFile::link(outside, path(QStringLiteral("link.svg"))));
        // A second way out: here the folder on the way is the link, and the file in it is an
        // ordinary one.
        QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), path(QStringLiteral("linkedfolder"))));
    }

    // Runs after each test and each data row, even a failed one. progressOnTheSplashScreen
    // installs a function that refers to a local list, which must not be called once that test has
    // ended.
    void cleanup() { ETSplashStatus::install(nullptr); }

    void decorationFileEntries_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QStringList>("expected");
        // The place marker takes the category list; filled with an empty string it gives "1
        // clipart_star.svg []".
        const QString star = QStringLiteral("1 clipart_star.svg [%1]");
        // The kind is matched after trimming and without regard to case: " Clipart " counts as
        // "clipart".
        QTest::newRow("kind word in any case, white space simplified")
            << QByteArray("<decoration type=\" Clipart \"><clipart file=\"x/star.svg\"/></decoration>")
            << QStringList{star.arg(QString())};
        // The child element must fit the kind: a fading entry with only a clipart child gives
        // nothing, and the other way round in the next row.
        QTest::newRow("fading without a fading child")
            << QByteArray("<decoration type=\"fading\"><clipart file=\"soft.svg\"/></decoration>") << QStringList();
        QTest::newRow("clipart without a clipart child")
            << QByteArray("<decoration type=\"clipart\"><fading file=\"soft.svg\"/></decoration>") << QStringList();
        // From the first decoration element on, siblings are read by their type whatever their
        // tag. The first one counts as the start even though its own kind is unknown.
        QTest::newRow("other element after the first decoration")
            << QByteArray("<decoration type=\"unknown\"/><item type=\"clipart\"><clipart file=\"x/star.svg\"/></item>")
            << QStringList{star.arg(QString())};
        // The reverse case: an item before the first decoration element is skipped, though it
        // would be a valid clipart after it.
        QTest::newRow("other element before the first decoration")
            << QByteArray("<item type=\"clipart\"><clipart file=\"y/star.svg\"/></item>"
                          "<decoration type=\"fading\"><fading file=\"soft.svg\"/></decoration>")
            << QStringList{QStringLiteral("3 fading_soft.svg []")};
        // A comment between two entries is passed over and does not end the reading, so both
        // neighbours appear.
        QTest::newRow("comment gives nothing")
            << QByteArray("<decoration type=\"clipart\"><clipart file=\"x/star.svg\"/></decoration><!-- kein Eintrag -->"
                          "<decoration type=\"fading\"><fading file=\"soft.svg\"/></decoration>")
            << QStringList{star.arg(QString()), QStringLiteral("3 fading_soft.svg []")};
        QTest::newRow("repeated category kept once, every category list read")
            << QByteArray("<decoration type=\"clipart\"><categories><category>Sterne</category><category>Sterne</category>"
                          "<!-- x --></categories><categories><category>Himmel</category></categories>"
                          "<clipart file=\"x/star.svg\"/></decoration>")
            << QStringList{star.arg(QStringLiteral("Himmel,Sterne"))};
        // The whole attribute is compared, not split at the comma, so "clipart, fading" is no
        // known kind although both children are there.
        QTest::newRow("kind is one word") << QByteArray("<decoration type=\"clipart, fading\"><clipart file=\"x/star.svg\"/>"
                                                        "<fading file=\"soft.svg\"/></decoration>")
                                          << QStringList();
        QTest::newRow("no kind") << QByteArray("<decoration><clipart file=\"x/star.svg\"/></decoration>") << QStringList();
        QTest::newRow("image masks come from no file")
            << QByteArray("<decoration type=\"imagemask\"><clipart file=\"x/star.svg\"/></decoration>") << QStringList();
        // Reading a file does not look for the picture. The decoration is listed all the same, and
        // missingPictureGivesEmptyPreview shows what it draws.
        QTest::newRow("missing picture still gives a decoration")
            << QByteArray("<decoration type=\"clipart\"><clipart file=\"fehlt.svg\"/></decoration>")
            << QStringList{QStringLiteral("1 clipart_fehlt.svg []")};
    }
    void decorationFileEntries()
    {
        QFETCH(QByteArray, entries);
        QFETCH(QStringList, expected);
        // The entries need a common root element to be well-formed XML. Each row overwrites
        // entries.xml and reads it into a new registry.
        auto registry = readFile(QStringLiteral("entries.xml"), "<decorations>" + entries + "</decorations>");
        QVERIFY(registry);
        QCOMPARE(describe(registry->decorations()), expected);
    }

    void sameFileNameGivesOneUniqueName()
    {
        ETDecorationRegistry registry;
        QVERIFY(registry.loadXML(QFileInfo(path(QStringLiteral("cliparts.xml")))));
        QCOMPARE(describe(registry.decorations()),
                 QStringList({QStringLiteral("1 clipart_star.svg [Himmel,Sterne]"), QStringLiteral("1 clipart_star.svg [Herbst]"),
                              QStringLiteral("1 clipart_missing.svg [Leer]")}));
        ETAbstractDecoration* found = ETAbstractDecoration::findByUniqueName(registry.decorations(), QStringLiteral("clipart_star.svg"));
        // The name is built from kind and file name without the folder, so two star.svg share it;
        // the search returns the first in the list.
        QCOMPARE(found, registry.decorations().first());
        QCOMPARE(found->svgFilePaths(), QStringList{path(QStringLiteral("x/star.svg"))});
        // The search is case-sensitive.
        QVERIFY(!ETAbstractDecoration::findByUniqueName(registry.decorations(), QStringLiteral("Clipart_star.svg")));
    }

    void filterByCategories()
    {
        ETDecorationRegistry registry;
        QVERIFY(registry.loadXML(QFileInfo(path(QStringLiteral("cliparts.xml")))));
        const QList<ETAbstractDecoration*> all = registry.decorations();
        // An empty set matches nothing; it does not mean "no filter".
        QVERIFY(ETAbstractDecoration::filterByCategories(all, ETThematicCategorySet()).isEmpty());
        // One matching category is enough, and the result keeps the order of the input: the second
        // star through "Herbst", the missing picture through "Leer".
        const QList<ETAbstractDecoration*> autumn =
            ETAbstractDecoration::filterByCategories(all, ETThematicCategorySet{ETThematicCategory(QStringLiteral("Herbst")),
                                                                                ETThematicCategory(QStringLiteral("Leer"))});
        QCOMPARE(autumn, QList<ETAbstractDecoration*>({all.at(1), all.at(2)}));
        QVERIFY(ETAbstractDecoration::filterByType(all, DECORATION_FADING).isEmpty());
    }

    void missingPictureGivesEmptyPreview()
    {
        ETDecorationRegistry registry;
        QVERIFY(registry.loadXML(QFileInfo(path(QStringLiteral("cliparts.xml")))));
        ETAbstractDecoration* missing = registry.decorations().last();
        // Without this the preview could be the placeholder, and the check for empty pixels would
        // say nothing about the missing file.
        loadNow(missing);
        const QImage preview = missing->image(QSize(16, 16));
        // The preview still has the requested size, so callers need no special case for a picture
        // that cannot be loaded.
        QCOMPARE(preview.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                QCOMPARE(qAlpha(preview.pixel(x, y)), 0);
    }

    void previewIsMadeOncePerSize()
    {
        CountingDecoration decoration;
        QImage first = decoration.image(QSize(64, 64));
        // The second request for the same size must come from the stored picture, so the count
        // stays at 1.
        decoration.image(QSize(64, 64));
        QCOMPARE(decoration.made, 1);
        // The copy handed out is the caller's own.
        first.fill(Qt::red);
        QCOMPARE(decoration.image(QSize(64, 64)).pixel(0, 0), QColor(Qt::green).rgba());
        QCOMPARE(decoration.made, 1);
        // Another size cannot use the stored 64 x 64 picture and is made anew, the second one.
        QCOMPARE(decoration.image(QSize(32, 32)).size(), QSize(32, 32));
        QCOMPARE(decoration.made, 2);
        decoration.clearImageCache();
        // The size is unchanged here, so only the clearing before it can explain the third
        // picture.
        decoration.image(QSize(32, 32));
        QCOMPARE(decoration.made, 3);
    }

    void clipartPreviewKeepsAspectRatio()
    {
        // x/star.svg is a red 200 x 100 rectangle.
        ETDecorationClipart clipart(ETThematicCategorySet(), QFileInfo(path(QStringLiteral("x/star.svg"))));
        // The ratio is height by width: 100 / 200.
        QCOMPARE(clipart.ratio(), 0.5);
        loadNow(&clipart);
        const QImage preview = clipart.image(QSize(64, 64));
        QCOMPARE(preview.format(), QImage::Format_ARGB32);
        // At a width of 64 the picture is 64 x 0.5 = 32 high and centred, so it covers rows 16 to
        // 47. Rows 4 and 59 lie in the transparent bands, row 32 in the middle.
        for (int x : {0, 32, 63}) {
            QCOMPARE(qAlpha(preview.pixel(x, 4)), 0);
            QCOMPARE(preview.pixel(x, 32), qRgba(255, 0, 0, 255));
            QCOMPARE(qAlpha(preview.pixel(x, 59)), 0);
        }
        // Rows 17 and 46 are just inside the picture, 14 and 49 just outside. The rows right at
        // the edge are left out, as smoothing may blend them.
        QCOMPARE(preview.pixel(10, 17), qRgba(255, 0, 0, 255));
        QCOMPARE(qAlpha(preview.pixel(10, 14)), 0);
        QCOMPARE(preview.pixel(10, 46), qRgba(255, 0, 0, 255));
        QCOMPARE(qAlpha(preview.pixel(10, 49)), 0);
    }

    void fadingMakesDarkPartsTransparent()
    {
        // soft.svg: black on its left half, white on its right half.
        ETDecorationFading fading(ETThematicCategorySet(), QFileInfo(path(QStringLiteral("soft.svg"))));
        // Each pixel gets a colour of its own and full opacity, so a shifted or recoloured pixel
        // shows up in the comparison as well as a wrong alpha.
        QImage photo(100, 100, QImage::Format_ARGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                photo.setPixel(x, y, qRgba(x, y, 200, 255));
        const QImage original = photo;
        fading.applyToImage(&photo, 4);
        for (int y = 0; y < 100; ++y) {
            // The left half lies under the black part of the fading and loses all its opacity; the
            // right half, from column 50 on, lies under white and must stay exactly as it was.
            for (int x = 0; x < 50; ++x)
                QCOMPARE(qAlpha(photo.pixel(x, y)), 0);
            for (int x = 50; x < 100; ++x)
                QCOMPARE(photo.pixel(x, y), original.pixel(x, y));
        }
        // The preview shows the sample picture faded the same way.
        const QImage preview = fading.image(QSize(40, 40));
        // Column 5 of 40 is under the black half, column 35 under the white one. There only some
        // opacity is asked for, not a certain colour.
        QCOMPARE(qAlpha(preview.pixel(5, 20)), 0);
        QVERIFY(qAlpha(preview.pixel(35, 20)) > 0);
    }

    void filesAreFoundShortPathsFirst()
    {
        ETDecorationRegistry registry;
        const QStringList files = registry.findFiles();
        // b.xml comes before a/z.xml although "a" sorts before "b": the shorter path wins. Files
        // the tests write into this folder need longer names than these two, as entries.xml has,
        // or they would take their places.
        QCOMPARE(files.first(), path(QStringLiteral("b.xml")));
        QCOMPARE(files.at(1), path(QStringLiteral("a/z.xml")));
        // The path starts with the same characters as the decoration folder, so a mere comparison
        // of text beginnings would wrongly include it.
        QVERIFY(!files.contains(m_root + QStringLiteral("/decorations2/sibling.xml")));

        ZelkTest::MessageRecorder recorder;
        // Reading a list succeeds even with a broken file in it; the only trace of that file is
        // the warning.
        QVERIFY(registry.loadXML(files));
        const QStringList names = describe(registry.decorations());
        QCOMPARE(names.mid(0, 2), QStringList({QStringLiteral("1 clipart_b.svg [Bienen]"), QStringLiteral("1 clipart_z.svg [Zebras]")}));
        // The broken file is reported and the others are read all the same.
        QVERIFY(recorder.warnings().contains(QStringLiteral("ETDecorationRegistry::loadXML could not read file %1")
                                                 .arg(path(QStringLiteral("broken.xml")))));
        QVERIFY(names.contains(QStringLiteral("3 fading_soft.svg [Herbst]")));
        QVERIFY(names.contains(QStringLiteral("1 clipart_missing.svg [Leer]")));
    }

    void progressOnTheSplashScreen()
    {
        QStringList paths;
        for (int i = 0; i < 25; ++i) {
            // The numbers are padded to two digits, from many/00.xml to many/24.xml.
            paths << path(QStringLiteral("many/%1.xml").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(ZelkTest::writeFile(paths.last(), "<decorations/>"));
        }
        QStringList shown;
        ETSplashStatus::install([&shown](const QString& text) { shown << text; });
        ETDecorationRegistry registry;
        // An empty root element is a valid file that merely adds no decoration.
        QVERIFY(registry.loadXML(paths));
        // The text changes with every tenth file, counted before it is read: 0, 10 and 20 of 25
        // give 0, 40 and 80 percent. No 100% follows at the end.
        QCOMPARE(shown, QStringList({QStringLiteral("Lade Cliparts: 0%"), QStringLiteral("Lade Cliparts: 40%"),
                                     QStringLiteral("Lade Cliparts: 80%")}));
    }

    void reportedFilesOutsideDecorationFoldersAreNotRead_data()
    {
        QTest::addColumn<QStringList>("files");
        // These lie in the decoration folder but do not end in .xml, so here the file name
        // decides.
        QTest::newRow("pictures and text") << QStringList{QStringLiteral("decorations/neu.svg"), QStringLiteral("decorations/neu.txt")};
        QTest::newRow("sibling folder with a longer name") << QStringList{QStringLiteral("decorations2/sibling.xml")};
        QTest::newRow("templates folder") << QStringList{QStringLiteral("templates/deko.xml")};
    }
    void reportedFilesOutsideDecorationFoldersAreNotRead()
    {
        QFETCH(QStringList, files);
        QStringList paths;
        for (const QString& file : files) {
            paths << m_root + QLatin1Char('/') + file;
            if (!QFileInfo::exists(paths.last())) {
                // The content is a valid decoration entry whatever the file's name, so if nothing
                // is read, the name or the folder is the reason. A file already in the copied
                // content is left as it is.
                QVERIFY(ZelkTest::writeFile(paths.last(), "<decorations><decoration type=\"clipart\">"
                                                          "<clipart file=\"n.svg\"/></decoration></decorations>"));
            }
        }
        ETDecorationRegistry registry;
        QSignalSpy reloaded(&registry, &ETDecorationRegistry::decorationsReloaded);
        registry.filesChangedA(paths);
        // Reports without a usable file are not announced at all, which spares listeners a
        // pointless recomputation. The registry emits during the call, so the count can be checked
        // at once.
        QCOMPARE(reloaded.count(), 0);
        QVERIFY(registry.decorations().isEmpty());
    }

    void changedFileAddsOnlyItsNewDecorations()
    {
        const QString file = path(QStringLiteral("wachsend.xml"));
        const QByteArray first = "<decoration type=\"clipart\"><clipart file=\"x/star.svg\"/></decoration>";
        QVERIFY(ZelkTest::writeFile(file, "<d>" + first + "</d>"));
        ETDecorationRegistry registry;
        QSignalSpy reloaded(&registry, &ETDecorationRegistry::decorationsReloaded);
        registry.filesChangedA({file});
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(registry.decorations().size(), 1);
        // Kept to check below that a second reading leaves this very object in place.
        ETAbstractDecoration* old = registry.decorations().first();

        // Both additions resemble the old entry: one has the same unique name but another folder,
        // the other the same picture but another kind. Both must count as new.
        QVERIFY(ZelkTest::writeFile(file, "<d>" + first + "<decoration type=\"clipart\"><clipart file=\"y/star.svg\"/>"
                                                          "</decoration><decoration type=\"fading\"><fading file=\"x/star.svg\"/>"
                                                          "</decoration></d>"));
        registry.filesChangedA({file});
        QCOMPARE(reloaded.count(), 2);
        QCOMPARE(describe(registry.decorations()),
                 QStringList({QStringLiteral("1 clipart_star.svg []"), QStringLiteral("1 clipart_star.svg []"),
                              QStringLiteral("3 fading_star.svg []")}));
        // The object itself survives, not just an equal one, so pointers held elsewhere, such as
        // in a list model, stay valid after a reload.
        QCOMPARE(registry.decorations().first(), old);
    }

    void watcherReachesTheProgramsRegistry()
    {
        ETDecorationRegistry* registry = ETDecorationRegistry::instance();
        QVERIFY(registry->decorations().size() >= 4);
        // Compared by difference, since the shared registry may also hold decorations from files
        // that earlier tests have written.
        const qsizetype before = registry->decorations().size();
        const QString file = path(QStringLiteral("addon/neu.xml"));
        QVERIFY(ZelkTest::writeFile(file, "<d><decoration type=\"clipart\"><categories><category>Neu</category></categories>"
                                          "<clipart file=\"neu.svg\"/></decoration></d>"));
        // The watcher's signal is emitted by hand, so the test does not depend on when the system
        // reports a change. The registry has read the file by the time emit returns.
        emit ETFileSystemWatcher::instance()->filesChanged({file});
        QCOMPARE(registry->decorations().size(), before + 1);
        QVERIFY(registry->allCategories().contains(ETThematicCategory(QStringLiteral("Neu"))));
    }

    void picturesOutsideTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // The values are relative to the folder of the XML file, here the decoration folder
        // itself.
        QTest::newRow("up and out") << "../../../x.svg" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // The path starts inside but comes out one level above the folder: "a/.." cancels out and
        // "../b.svg" remains.
        QTest::newRow("down and further up") << "a/../../b.svg" << false;
        QTest::newRow("sibling folder with a longer name") << "../decorations2/n.svg" << false;
        // The link's own path lies inside, so it can be refused only when its target is looked at.
        QTest::newRow("link leading out") << "link.svg" << false;
        QTest::newRow("through a linked folder") << "linkedfolder/secret.svg" << false;
        // Going up is allowed as long as the result stays inside: this comes down to x/star.svg.
        QTest::newRow("down and up inside") << "a/../x/star.svg" << true;
        // Neither folder nor file exists. The place alone decides, so the entry is accepted like
        // any other missing picture.
        QTest::newRow("missing picture inside") << "nirgends/neu.svg" << true;
    }
    void picturesOutsideTheFolderAreRefused()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        ZelkTest::MessageRecorder recorder;
        auto registry = readFile(QStringLiteral("boese.xml"),
                                 QStringLiteral("<d><decoration type=\"clipart\"><clipart file=\"%1\"/></decoration></d>").arg(value).toUtf8());
        // A refused picture does not make the whole file fail: the registry is there and merely
        // holds no decoration.
        QVERIFY(registry);
        QCOMPARE(registry->decorations().size(), accepted ? 1 : 0);
        const QStringList warnings = recorder.warnings();
        // The warning has to name both the XML file and the refused value, so that the entry can
        // be found. For accepted values no such line may appear.
        const bool warned = std::any_of(warnings.cbegin(), warnings.cend(), [&](const QString& line) {
            return line.contains(path(QStringLiteral("boese.xml"))) && line.contains(value);
        });
        QCOMPARE(warned, !accepted);
    }

    void showingDecorationsLeavesTheContentUntouched()
    {
        // Taken before anything is read, so that traces of searching and reading count as well as
        // those of drawing.
        const QStringList before = listing(m_root);
        ETDecorationRegistry registry;
        QVERIFY(registry.loadXML(registry.findFiles()));
        // The hostile file gives nothing, the others a decoration each.
        const QList<ETAbstractDecoration*> decorations = registry.decorations();
        QVERIFY(std::none_of(decorations.cbegin(), decorations.cend(),
                             [](const ETAbstractDecoration* d) { return d->categories().contains(ETThematicCategory(QStringLiteral("Böse"))); }));
        for (ETAbstractDecoration* decoration : decorations) {
            // Loading, preview and, for fadings, use on a photo are gone through one after the
            // other, as each could leave a file behind.
            loadNow(decoration);
            decoration->image(QSize(64, 64));
            if (auto* fading = qobject_cast<ETDecorationFading*>(decoration)) {
                QImage photo(20, 20, QImage::Format_ARGB32);
                photo.fill(Qt::blue);
                fading->applyToImage(&photo, 4);
            }
        }
        // A file added, removed, resized or written anew since the first listing makes a line
        // differ.
        QCOMPARE(listing(m_root), before);
    }
};

ZELK_TEST_MAIN(TestDecorations)
#include "tst_decorations.moc"
