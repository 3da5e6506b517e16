/*
 * Checks how ETImageList sorts pictures, converts them to and from item lists, and turns dropped
 * data into pictures and back. Pictures come from the item registry, which returns the same object
 * for the same file, so lists can be compared by pointer. The download slots start a local HTTP
 * server, put its address into the mime data and then look at the resulting list, the temp folder,
 * the registry and the number of requests. Registry and temp folder are shared by the whole run,
 * so what one slot registers or downloads is still there for the next.
 */
#include "ZelkHttpServer.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETImageList.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"

#include <QMimeData>

#include <memory>

namespace {

QString imageListPicture(const QString& name)
{
    return ZelkTest::fixture(QStringLiteral("model/pictures/") + name);
}

// Asking twice for one path gives the same pointer. The callers here only borrow it and never
// delete it.
ETImage* registered(const QString& path)
{
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

QStringList namesOf(const ETImageList& images)
{
    QStringList names;
    for (ETImage* image : images)
        names << image->fileInfo().fileName();
    return names;
}

QStringList pathsOf(const ETImageList& images)
{
    QStringList paths;
    for (ETImage* image : images)
        paths << image->absoluteFilePath();
    return paths;
}

std::unique_ptr<QMimeData> urlData(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Hidden and system entries are included, so a leftover part file with a leading dot would be
// noticed too. The fixed order by name lets two listings be compared directly.
QStringList filesIn(const QDir& folder)
{
    return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestImageList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ETImageLoader::installServices(); }

    void sortingByName()
    {
        ETImageList images{registered(imageListPicture(QStringLiteral("holiday.jpg"))),
                           registered(imageListPicture(QStringLiteral("DSC_9.JPG"))),
                           registered(imageListPicture(QStringLiteral("dsc_10.jpg"))),
                           registered(imageListPicture(QStringLiteral("dsc_2.jpg")))};
        // The second argument chooses between name (false) and date (true). Numbers count by value
        // and upper case makes no difference: 2, 9, 10, where plain text order would put dsc_10
        // before dsc_2 and separate DSC_9 from the others.
        QCOMPARE(namesOf(ETImageList::sorted(images, false)),
                 QStringList({"dsc_2.jpg", "DSC_9.JPG", "dsc_10.jpg", "holiday.jpg"}));
        // Names without a number are ordered by their whole name.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("names"));
        // All four files have the same content, so nothing but the name can decide their order.
        for (const QString& name : {QStringLiteral("zebra.jpg"), QStringLiteral("apfel.jpg"), QStringLiteral("img10.jpg"),
                                    QStringLiteral("img2.jpg")})
            QVERIFY(QFile::copy(imageListPicture(QStringLiteral("dsc_2.jpg")), folder + QLatin1Char('/') + name));
        ETImageList plain{registered(folder + QStringLiteral("/zebra.jpg")), registered(folder + QStringLiteral("/img10.jpg")),
                          registered(folder + QStringLiteral("/apfel.jpg")), registered(folder + QStringLiteral("/img2.jpg"))};
        QCOMPARE(namesOf(ETImageList::sorted(plain, false)),
                 QStringList({"apfel.jpg", "img2.jpg", "img10.jpg", "zebra.jpg"}));
    }

    void sortingByFolderFirst()
    {
        const QString root = ZelkTest::makeTempDir(QStringLiteral("folders"));
        QVERIFY(QDir(root).mkpath(QStringLiteral("A-first")));
        QVERIFY(QDir(root).mkpath(QStringLiteral("b-second")));
        QVERIFY(QFile::copy(imageListPicture(QStringLiteral("dsc_2.jpg")), root + QStringLiteral("/b-second/a1.jpg")));
        QVERIFY(QFile::copy(imageListPicture(QStringLiteral("dsc_2.jpg")), root + QStringLiteral("/A-first/z9.jpg")));
        QVERIFY(QFile::copy(imageListPicture(QStringLiteral("dsc_2.jpg")), root + QStringLiteral("/A-first/z10.jpg")));
        ETImageList images{registered(root + QStringLiteral("/b-second/a1.jpg")),
                           registered(root + QStringLiteral("/A-first/z10.jpg")),
                           registered(root + QStringLiteral("/A-first/z9.jpg"))};
        // By name alone a1.jpg would come first. The folder is compared before the name, so both
        // pictures of A-first lead, and among them 9 comes before 10.
        QCOMPARE(namesOf(ETImageList::sorted(images, false)), QStringList({"z9.jpg", "z10.jpg", "a1.jpg"}));
    }

    void sortingByDate()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("dates"));
        // Undated and dated pictures alternate, and the later date comes before the earlier one,
        // so the input is in no way sorted already.
        QStringList names{QStringLiteral("undated1.jpg"), QStringLiteral("late.jpg"), QStringLiteral("undated2.jpg"),
                          QStringLiteral("early.jpg")};
        ETImageList images;
        for (const QString& name : names) {
            QVERIFY(QFile::copy(imageListPicture(QStringLiteral("dsc_2.jpg")), folder + QLatin1Char('/') + name));
            ETImage* image = registered(folder + QLatin1Char('/') + name);
            image->dateTime(); // the record is read before the date is set
            images << image;
        }
        // An invalid QDateTime stands for a picture without a date.
        images.at(0)->metaData()->setValue(ETMetaData::DateTime, QDateTime());
        images.at(1)->metaData()->setValue(ETMetaData::DateTime, QDateTime(QDate(2010, 5, 1), QTime(10, 0)));
        images.at(2)->metaData()->setValue(ETMetaData::DateTime, QDateTime());
        images.at(3)->metaData()->setValue(ETMetaData::DateTime, QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
        // Pictures without a date follow all dated ones and do not count as oldest. undated1 stays
        // ahead of undated2, which is their order in the input as well as by name.
        QCOMPARE(namesOf(ETImageList::sorted(images, true)),
                 QStringList({"early.jpg", "late.jpg", "undated1.jpg", "undated2.jpg"}));
    }

    void conversions()
    {
        ETImage* a = registered(imageListPicture(QStringLiteral("dsc_2.jpg")));
        ETImage* b = registered(imageListPicture(QStringLiteral("dsc_10.jpg")));
        const ETOrderableItemList items = ETImageList::toItemList(ETImageList{a, b});
        QCOMPARE(items, ETOrderableItemList({a, b}));
        // There and back must give the same pointers in the same order; the pictures are not
        // copied.
        QCOMPARE(ETImageList(items), ETImageList({a, b}));
    }

    void canDecode_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("decodable");
        // A web address is accepted without a picture suffix, because the address does not tell
        // what the server will send. Names under .invalid never resolve, so the answer has to come
        // from the address alone. In a mixed list one usable entry is enough: notes.txt is refused
        // by itself but does no harm beside alpha.png.
        QTest::addRow("web server without picture suffix")
            << QList<QUrl>{QUrl(QStringLiteral("http://photos.example.invalid/show?id=3"))} << true;
        QTest::addRow("folder") << QList<QUrl>{QUrl::fromLocalFile(imageListPicture(QStringLiteral("sub")))} << true;
        QTest::addRow("text file") << QList<QUrl>{QUrl::fromLocalFile(imageListPicture(QStringLiteral("notes.txt")))} << false;
        QTest::addRow("picture") << QList<QUrl>{QUrl::fromLocalFile(imageListPicture(QStringLiteral("DSC_9.JPG")))} << true;
        QTest::addRow("text and picture")
            << QList<QUrl>{QUrl::fromLocalFile(imageListPicture(QStringLiteral("notes.txt"))),
                           QUrl::fromLocalFile(imageListPicture(QStringLiteral("alpha.png")))}
            << true;
        QTest::addRow("no urls") << QList<QUrl>{} << false;
    }

    void canDecode()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, decodable);
        auto data = urlData(urls);
        QCOMPARE(ETImageList::canDecodeMimeData(data.get()), decodable);
    }

    void dropOfFilesAndFolders()
    {
        auto data = urlData({QUrl::fromLocalFile(imageListPicture(QStringLiteral("notes.txt"))),
                             QUrl::fromLocalFile(imageListPicture(QStringLiteral("dsc_2.jpg"))),
                             QUrl::fromLocalFile(imageListPicture(QStringLiteral("sub")))});
        const ETImageList images(data.get());
        // The text file is passed over without an error. The folder is searched with its
        // subfolders, and its own pictures come before those further down.
        QCOMPARE(pathsOf(images),
                 QStringList({QFileInfo(imageListPicture(QStringLiteral("dsc_2.jpg"))).absoluteFilePath(),
                              QFileInfo(imageListPicture(QStringLiteral("sub/beach.jpg"))).absoluteFilePath(),
                              QFileInfo(imageListPicture(QStringLiteral("sub/deeper/alps.jpg"))).absoluteFilePath()}));
        QCOMPARE(images.at(0), registered(imageListPicture(QStringLiteral("dsc_2.jpg"))));
        // The cast selects the constructor for mime data; a null pointer gives an empty list.
        QVERIFY(ETImageList(static_cast<const QMimeData*>(nullptr)).isEmpty());
    }

    void mimeDataOfLocalPictures()
    {
        ETImage* a = registered(imageListPicture(QStringLiteral("dsc_2.jpg")));
        ETImage* b = registered(imageListPicture(QStringLiteral("holiday.jpg")));
        // mimeData() returns a plain pointer, which the caller has to delete or hand on.
        std::unique_ptr<QMimeData> data(ETImageList::mimeData(ETImageList{a, b}));
        QCOMPARE(data->urls(), QList<QUrl>({QUrl::fromLocalFile(a->absoluteFilePath()),
                                            QUrl::fromLocalFile(b->absoluteFilePath())}));
        // The addresses are the only format offered, with no plain text or picture data beside
        // them.
        QCOMPARE(data->formats(), QStringList(QStringLiteral("text/uri-list")));
        // A drop of that data gives the same pictures again.
        QCOMPARE(ETImageList(data.get()), ETImageList({a, b}));
    }

    void dropOfAnOnlinePicture()
    {
        ZelkHttpServer server;
        QVERIFY(server.start());
        const QByteArray jpeg = ZelkTest::readFile(imageListPicture(QStringLiteral("dsc_10.jpg")));
        // A route holds the status and the body to send; the bytes are kept in jpeg to compare
        // them with the downloaded file.
        server.setRoute("/album/beach.jpg", {200, jpeg});
        const QUrl address = server.url(QStringLiteral("/album/beach.jpg"));

        auto data = urlData({address});
        const ETImageList images(data.get());
        QCOMPARE(images.size(), 1);
        ETImage* image = images.first();
        QCOMPARE(image->fileInfo().absolutePath(), ETPlatformIndependent::instance()->tempDir().absolutePath());
        QCOMPARE(image->fileInfo().fileName(), QStringLiteral("beach.jpg"));
        QCOMPARE(ZelkTest::readFile(image->absoluteFilePath()), jpeg);
        // The picture is registered under its web address as well as its file, and that is how the
        // second drop below finds it without another request.
        QCOMPARE(ETItemRegistry::instance()->imageForUrl(address), image);
        std::unique_ptr<QMimeData> dragged(ETImageList::mimeData(images));
        // Dragging the picture on passes its web address and not the path of the temp file.
        QCOMPARE(dragged->urls(), QList<QUrl>({address}));
        QCOMPARE(server.requests().size(), 1);

        // A second drop downloads nothing.
        const ETImageList again(data.get());
        QCOMPARE(again, images);
        QCOMPARE(server.requests().size(), 1);
    }

    void dropWithBasicAuthentication()
    {
        ZelkHttpServer server;
        QVERIFY(server.start());
        server.setRoute("/private/me.jpg", {200, ZelkTest::readFile(imageListPicture(QStringLiteral("dsc_2.jpg")))});
        QUrl address = server.url(QStringLiteral("/private/me.jpg"));
        address.setUserName(QStringLiteral("anna"));
        address.setPassword(QStringLiteral("geheim"));
        // Has to exist before the drop, so that it catches all messages of the download.
        ZelkTest::MessageRecorder recorder;
        auto data = urlData({address});
        const ETImageList images(data.get());
        QCOMPARE(images.size(), 1);
        // One request is enough: the name and password go along with the first one and do not wait
        // for the server to ask for them.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().headers.value("authorization"),
                 QByteArray("Basic ") + QByteArray("anna:geheim").toBase64());
        // The password stays out of what the picture keeps and of the log.
        const QUrl kept = images.first()->sourceUrl();
        QVERIFY(kept.password().isEmpty());
        QCOMPARE(kept.userName(), QStringLiteral("anna"));
        for (const QString& message : recorder.messages())
            QVERIFY2(!message.contains(QStringLiteral("geheim")), qPrintable(message));
    }

    void failedDownloadsLeaveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("missing");
        QTest::addRow("not found") << 404 << 0;
        QTest::addRow("server error") << 500 << 0;
        // The status is 200 here, so it cannot reveal the failure; the download has to notice that
        // the body is shorter than announced.
        QTest::addRow("cut short") << 200 << 500;
    }

    void failedDownloadsLeaveNothing()
    {
        QFETCH(int, status);
        QFETCH(int, missing);
        ZelkHttpServer server;
        QVERIFY(server.start());
        // The status is part of the name, so each row has an address of its own, such as
        // /failing404.jpg, and cannot be answered from an earlier row.
        const QByteArray name = "/failing" + QByteArray::number(status) + ".jpg";
        server.setRoute(name, {status, ZelkTest::readFile(imageListPicture(QStringLiteral("dsc_2.jpg"))), missing});
        const QDir temp = ETPlatformIndependent::instance()->tempDir();
        const QStringList before = filesIn(temp);
        auto data = urlData({server.url(QString::fromLatin1(name))});
        QVERIFY(ETImageList(data.get()).isEmpty());
        // A failed download is not tried again within the same drop.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(filesIn(temp), before);
        // A failed address must not be registered; otherwise a later drop would find an entry with
        // no file behind it.
        QCOMPARE(ETItemRegistry::instance()->imageForUrl(server.url(QString::fromLatin1(name))), nullptr);
    }

    void unsafeNamesInTheAddress_data()
    {
        QTest::addColumn<QString>("path");
        // None of these paths ends in a name that could serve for the saved picture: it is empty,
        // made of dots, hidden or has a suffix that is not a picture's.
        QTest::addRow("empty path") << "";
        QTest::addRow("root") << "/";
        QTest::addRow("dot") << "/.";
        QTest::addRow("up and out") << "/../x";
        QTest::addRow("hidden") << "/a/.profile";
        QTest::addRow("not a picture") << "/run.sh";
    }

    void unsafeNamesInTheAddress()
    {
        QFETCH(QString, path);
        ZelkHttpServer server;
        QVERIFY(server.start());
        const QByteArray jpeg = ZelkTest::readFile(imageListPicture(QStringLiteral("dsc_2.jpg")));
        // Whatever path the client asks for, the server sends the picture.
        for (const QByteArray& route : {QByteArray("/"), QByteArray("/x"), QByteArray("/a/.profile"),
                                        QByteArray("/run.sh"), QByteArray("/.")})
            server.setRoute(route, {200, jpeg});
        QUrl address = server.url(QString());
        address.setPath(path);
        auto data = urlData({address});
        const ETImageList images(data.get());
        QCOMPARE(images.size(), 1);
        const QFileInfo file = images.first()->fileInfo();
        QCOMPARE(file.absolutePath(), ETPlatformIndependent::instance()->tempDir().absolutePath());
        // The name from the address is dropped altogether, even for run.sh, and replaced by one
        // beginning with "download" and the suffix jpg. Only the beginning is compared, because
        // the rows share the temp folder and a later one may find the plain name taken.
        QVERIFY2(file.fileName().startsWith(QStringLiteral("download")), qPrintable(file.fileName()));
        QCOMPARE(file.suffix(), QStringLiteral("jpg"));
    }

    void onlyWebAddressesAreFetched()
    {
        // The suffix is that of a picture, so it is the scheme alone that leads to the refusal.
        auto data = urlData({QUrl(QStringLiteral("ftp://127.0.0.1/x.jpg"))});
        QVERIFY(ETImageList(data.get()).isEmpty());
    }
};

ZELK_TEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
