#include "ZelkLabXtci.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace ZelkLabXtci {

namespace {

QByteArray escaped(const QByteArray& text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

QByteArray serverEntries(const QList<QPair<QByteArray, QByteArray>>& servers)
{
    QByteArray entries;
    for (const auto& server : servers)
        entries += "<server><url>" + escaped(server.first) + "</url><dtd_url>" + escaped(server.second)
            + "</dtd_url></server>";
    return entries;
}

} // namespace

ZelkHttpServer::Reply reply(const QByteArray& root, int errorCode, const QByteArray& content,
                            const QByteArray& timestamp)
{
    QByteArray name = root;
    if (name.endsWith("_request"))
        name.chop(int(qstrlen("_request")));
    name += "_response";
    ZelkHttpServer::Reply answer;
    answer.contentType = "text/xml";
    const QByteArray stamp = timestamp.isEmpty() ? QByteArray() : " server_timestamp=\"" + timestamp + "\"";
    answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + name + stamp + ">\n <head>\n  <errorcode>"
        + QByteArray::number(errorCode) + "</errorcode>\n  <errortext>" + (errorCode == 0 ? "OK" : "error")
        + "</errortext>\n </head>\n <content>" + content + "</content>\n</" + name + ">\n";
    return answer;
}

ZelkHttpServer::Reply serverChoice(const QByteArray& url, const QByteArray& dtdUrl,
                                   const QList<QPair<QByteArray, QByteArray>>& servers)
{
    QByteArray content = "<url>" + escaped(url) + "</url><dtd_url>" + escaped(dtdUrl) + "</dtd_url>";
    if (!servers.isEmpty())
        content += "<xtci_servers>" + serverEntries(servers) + "</xtci_servers>";
    return reply("xtci2_request", 0, content, QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1());
}

QByteArray serverList(const QList<QPair<QByteArray, QByteArray>>& servers)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xtci_servers>" + serverEntries(servers) + "</xtci_servers>\n";
}

ZelkHttpServer::Reply session(const QByteArray& ocsid, const QByteArray& remoteId,
                              const QList<SubSession>& subSessions)
{
    QByteArray content = "<ocsid>" + escaped(ocsid) + "</ocsid>";
    if (!remoteId.isNull())
        content += "<remote_session_id>" + escaped(remoteId) + "</remote_session_id>";
    if (!subSessions.isEmpty()) {
        content += "<sub_sessions>";
        for (const SubSession& sub : subSessions) {
            content += "<sub_session";
            if (!sub.id.isNull())
                content += " sub_session_id=\"" + escaped(sub.id) + "\"";
            if (!sub.keyAccount.isNull())
                content += " keyacc_id=\"" + escaped(sub.keyAccount) + "\"";
            content += "/>";
        }
        content += "</sub_sessions>";
    }
    return reply("session_request", 0, content, QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1());
}

ZelkHttpServer::Reply version(bool deprecated, const QList<Update>& updates, int errorCode)
{
    QByteArray content = QByteArray("<client deprecated=\"") + (deprecated ? "yes" : "no") + "\"/>";
    for (const Update& update : updates)
        content += "<update version=\"" + escaped(update.version) + "\" link=\"" + escaped(update.link) + "\">"
            + escaped(update.text) + "</update>";
    return reply("version_request", errorCode, content, QByteArray());
}

ZelkHttpServer::Reply cdDeclaration(const QByteArray& orderText)
{
    return reply("cdorderdeclaration_request", 0, "<ordertxt>" + orderText.toBase64() + "</ordertxt>", QByteArray());
}

ZelkHttpServer::Reply list(const QByteArray& root, const QByteArray& children, const QByteArray& timestamp)
{
    return reply(root, 0, children, timestamp);
}

ZelkHttpServer::Reply unchanged(const QByteArray& root, const QByteArray& timestamp)
{
    return reply(root, 533, QByteArray(), timestamp);
}

ZelkHttpServer::Reply quiet(const QByteArray& root)
{
    const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
    if (root == "pricelist_request" || root == "orderingdetails_request")
        return unchanged(root, now);
    return reply(root, 0, QByteArray(), now);
}

ZelkHttpServer::Reply declaration(const QByteArray& formBasedPaymentUrl, const QByteArray& successUrl,
                                  const QByteArray& failureUrl, int errorCode)
{
    QByteArray content;
    if (!formBasedPaymentUrl.isNull())
        content += "<form_based_payment_url>" + escaped(formBasedPaymentUrl) + "</form_based_payment_url>";
    if (!successUrl.isNull())
        content += "<url_success>" + escaped(successUrl) + "</url_success>";
    if (!failureUrl.isNull())
        content += "<url_failure>" + escaped(failureUrl) + "</url_failure>";
    return reply("orderdeclaration_request", errorCode, content, QByteArray());
}

ZelkHttpServer::Reply finish(const QByteArray& orderId, const QByteArray& orderText, const QByteArray& paymentUrl,
                             const QByteArray& returnUrl, int errorCode)
{
    QByteArray content = "<ord_id>" + escaped(orderId) + "</ord_id><ordertxt>" + orderText.toBase64() + "</ordertxt>";
    if (!paymentUrl.isNull())
        content += "<payment><payment_url>" + escaped(paymentUrl) + "</payment_url><return_url>" + escaped(returnUrl)
            + "</return_url></payment>";
    return reply("orderfinish_request", errorCode, content, QByteArray());
}

ZelkHttpServer::Reply uploadControl(const QList<UploadFile>& files, int errorCode)
{
    QByteArray content;
    for (const UploadFile& file : files)
        content += "<file><submitted_bytes>0</submitted_bytes><total_bytes>" + QByteArray::number(file.totalBytes)
            + "</total_bytes><filename>" + escaped(file.fileName) + "</filename><uplurl>" + escaped(file.url)
            + "</uplurl><uplid>" + escaped(file.id) + "</uplid></file>";
    return reply("uploadctrl_request", errorCode, content, QByteArray());
}

ZelkHttpServer::Reply uploadAnswer(int errorCode)
{
    return reply("upload_request", errorCode, QByteArray(), QByteArray());
}

ZelkHttpServer::Reply paymentRedirect(const QByteArray& target)
{
    ZelkHttpServer::Reply answer{302, "<html><body>Zahlung</body></html>", 0, "text/html"};
    answer.headers.append(qMakePair(QByteArray("Location"), target));
    return answer;
}

ZelkHttpServer::Reply soap(const QByteArray& body)
{
    ZelkHttpServer::Reply answer;
    answer.contentType = "text/xml";
    answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
                  "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    return answer;
}

QStringList receivedRoots(const ZelkHttpServer& server)
{
    QStringList roots;
    for (const ZelkHttpServer::Request& request : server.requests())
        roots << QString::fromLatin1(request.root.isEmpty() ? request.path : request.root);
    return roots;
}

void makeFailing(ZelkHttpServer& server)
{
    server.setXtciFallback([](const QByteArray&) { return ZelkHttpServer::Reply::resetUnanswered(); });
}

QByteArray demoOrderNumber(int order)
{
    return "A-" + QByteArray::number(order);
}

ZelkHttpServer::Reply demoFinish(int order)
{
    const QByteArray number = demoOrderNumber(order);
    return finish(number, "Demo-Bestellung " + number + "\nVielen Dank f\xc3\xbcr Ihre Bestellung.\n");
}

std::function<ZelkHttpServer::Reply(const QByteArray& root)> demo(const QString& resourceFolder)
{
    QByteArray details;
    QFile file(QDir(resourceFolder).filePath(QStringLiteral("orderingdetails4100.xml")));
    if (file.open(QIODevice::ReadOnly)) {
        details = file.readAll();
        // The list's children: what lies inside its root element.
        const qsizetype start = details.indexOf("<orderingdetails");
        const qsizetype open = start < 0 ? -1 : details.indexOf('>', start);
        const qsizetype close = details.lastIndexOf("</orderingdetails>");
        details = open < 0 || close < open ? QByteArray() : details.mid(open + 1, close - open - 1);
    }
    // Every finished order gets a number of its own.
    auto finished = std::make_shared<std::atomic<int>>(0);
    return [details, finished](const QByteArray& root) {
        const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
        if (root == "session_request")
            return session("demo-session");
        if (root == "orderingdetails_request" && !details.isEmpty())
            return list(root, details, now);
        // Two shops to pick the order up from.
        if (root == "locationlist_request")
            return list(root,
                        "<location><loc_id>101</loc_id><name>Foto Zelk am Markt</name><street>Marktplatz 3</street>"
                        "<zip>51147</zip><city>K\xc3\xb6ln</city></location>"
                        "<location><loc_id>102</loc_id><name>Foto Zelk im Bahnhof</name><street>Bahnhofstra\xc3\x9f"
                        "e 1</street><zip>50667</zip><city>K\xc3\xb6ln</city></location>",
                        now);
        // The demo lab keeps no files: every order is complete at once.
        if (root == "uploadctrl_request")
            return uploadControl({}, 53);
        if (root == "orderfinish_request")
            return demoFinish(++*finished);
        return quiet(root);
    };
}

} // namespace ZelkLabXtci

// The demo lab of an order from the wizard.
namespace ZelkLabXtci::DemoOrderLab {

namespace {

// A customer's account: the password only as a salted key, the customer's
// fields as the registration sent them (in order), the loyalty partner's
// attributes.
struct DemoOrderLabAccount
{
    QByteArray salt;
    QByteArray key;
    QList<QPair<QString, QString>> fields;
    QList<QPair<QString, QString>> loyalty;
};

// An order position's request to publish its pictures: the service, the
// album and the indexes of its files among the order's declared files.
struct DemoOrderLabExport
{
    QString type;
    QString album;
    QList<int> files;
};

struct DemoOrderLabState
{
    std::mutex mutex;
    QHash<QString, DemoOrderLabAccount> accounts; // by e-mail, lower case
    QHash<QString, QString> logins;               // session id -> e-mail of its login
    QString accountsFile;                         // empty: kept for the run only
    int sessions = 0;
    QByteArray declaration;               // the current order's declaration as received
    QStringList files;                    // the declared files of the current order
    QStringList storedNames;              // the names they are kept under
    QHash<QString, qint64> fileSizes;     // their sizes as declared
    QSet<int> received;                   // their indexes that came
    int orders = 0;                       // the last declared order's number
    bool unfinished = false;              // whether it is declared but not finished
    bool uploadStarted = false;
    bool onCd = false;                    // whether its files come on a CD (none are sent)
    QSet<int> declaredOrders;             // orders declared in this run and not dropped
    int payMethod = -1;                   // the current order's pay method
    bool formPayment = false;             // whether it is paid through the form
    QSet<int> paidOrders;                 // orders paid in the form
    QHash<int, int> formPayMethods;       // the pay method of each order paid in the form
    QString exportLogin;                  // the current order's export login
    QString exportSessionId;              // and the session id it names
    QList<DemoOrderLabExport> exports;    // its positions' exports
};

// The request's document, parsed once however many of its values the
// answer asks for. A connection's thread serves one request: the document
// parsed last on this thread is that of the request being answered while
// the body is the same (the same bytes, shared with the one parsed). A body
// longer than the server lets through as XML is none: it is not parsed.
const QDomDocument& demoOrderLabDocument(const QByteArray& body)
{
    thread_local QByteArray parsedBody;
    thread_local QDomDocument document;
    if (!body.isSharedWith(parsedBody)) {
        parsedBody = body;
        document = QDomDocument();
        if (body.size() <= ZelkHttpServer::MaxXmlBytes && !document.setContent(body))
            document = QDomDocument();
    }
    return document;
}

QString demoOrderLabText(const QByteArray& body, const QString& element)
{
    return demoOrderLabDocument(body).documentElement().firstChildElement(element).text();
}

// The "filename" attributes below the element, in document order (the DOM
// of this Qt knows no "*" for every element: the tree is walked). A print
// content named by its content path ("$CONTENT/...") lies at the lab
// already: no file is asked for.
void demoOrderLabCollectFileNames(const QDomElement& element, QStringList* names, QSet<QString>* seen)
{
    const QString name = element.attribute(QStringLiteral("filename"));
    if (!name.isEmpty() && !name.startsWith(QLatin1String("$CONTENT/")) && !seen->contains(name)) {
        seen->insert(name);
        names->append(name);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        demoOrderLabCollectFileNames(child, names, seen);
}

QStringList demoOrderLabFileNames(const QByteArray& body)
{
    QStringList names;
    QSet<QString> seen;
    const QDomElement root = demoOrderLabDocument(body).documentElement();
    if (!root.isNull())
        demoOrderLabCollectFileNames(root, &names, &seen);
    return names;
}

// The code with which the lab refuses an order it does not hold: the upload
// had to be broken off, the customer is to start the order again.
constexpr int OrderNotHeld = 27;

// Whether the lab holds the order of that number: its declaration came in
// this run of the lab. A lab started anew has dropped the orders that were
// not finished and holds none until the next declaration; a payment or a
// finish for another number is no order of its own.
bool demoOrderLabHolds(const DemoOrderLabState& state, int order)
{
    return !state.declaration.isEmpty() && order == state.orders;
}

// Whether the lab knows the order of that number for its payment form: it
// was declared in this run of the lab and not dropped (finished or not).
bool demoOrderLabKnows(const DemoOrderLabState& state, int order)
{
    return state.declaredOrders.contains(order);
}

// Whether the current order is whole: declared in this run and every file it
// names has come (an order on CD brings its files on the disc).
bool demoOrderLabWhole(const DemoOrderLabState& state)
{
    if (!demoOrderLabHolds(state, state.orders))
        return false;
    if (state.onCd)
        return true;
    for (int i = 0; i < state.files.size(); ++i) {
        if (!state.received.contains(i))
            return false;
    }
    return true;
}

// The "filesize" attributes below the element by the "filename" beside
// them.
void demoOrderLabCollectFileSizes(const QDomElement& element, QHash<QString, qint64>* sizes)
{
    const QString name = element.attribute(QStringLiteral("filename"));
    if (!name.isEmpty() && element.hasAttribute(QStringLiteral("filesize")))
        sizes->insert(name, element.attribute(QStringLiteral("filesize")).toLongLong());
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        demoOrderLabCollectFileSizes(child, sizes);
}

QHash<QString, qint64> demoOrderLabFileSizes(const QByteArray& body)
{
    QHash<QString, qint64> sizes;
    const QDomElement root = demoOrderLabDocument(body).documentElement();
    if (!root.isNull())
        demoOrderLabCollectFileSizes(root, &sizes);
    return sizes;
}

// The "meta_data" value of the name below an "image_export" element.
QString demoOrderLabMetaData(const QDomElement& exportElement, const QString& name)
{
    for (QDomElement meta = exportElement.firstChildElement(QStringLiteral("meta_data")); !meta.isNull();
         meta = meta.nextSiblingElement(QStringLiteral("meta_data"))) {
        if (meta.attribute(QStringLiteral("name")) == name)
            return meta.attribute(QStringLiteral("value"));
    }
    return QString();
}

// Whether the part is one of the customer's pictures or a whole page: a
// part of type "file" whose layer ("position_z") is not one an order gives
// to what lies around a picture. An area's layers come in pairs (twice its
// place in the stack plus the product's base): the even one holds its shadow
// picture (a black shape that only makes sense beneath the picture), or a
// clipart, which is no picture of the customer either; the odd one holds the
// photo. A whole page carries no layer.
bool demoOrderLabIsPicture(const QDomElement& element)
{
    if (element.tagName() != QLatin1String("part") || element.attribute(QStringLiteral("type")) != QLatin1String("file"))
        return false;
    if (!element.hasAttribute(QStringLiteral("position_z")))
        return true;
    bool ok = false;
    const int layer = element.attribute(QStringLiteral("position_z")).toInt(&ok);
    return ok && layer % 2 != 0;
}

// The indexes (among the declared names) of the pictures below the element
// (demoOrderLabIsPicture), in document order.
void demoOrderLabCollectPictures(const QDomElement& element, const QStringList& names, QList<int>* files)
{
    const bool picture = demoOrderLabIsPicture(element);
    if (picture) {
        const qsizetype index = names.indexOf(element.attribute(QStringLiteral("filename")));
        if (index >= 0 && !files->contains(int(index)))
            files->append(int(index));
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        demoOrderLabCollectPictures(child, names, files);
}

// The declaration's requests to publish pictures: the login and session id
// that its own "image_export" names, and every order position (below the
// root at any depth) with an "image_export" of its own, with the album its
// "album_name" names and its picture files.
void demoOrderLabReadExports(const QByteArray& body, const QStringList& names, DemoOrderLabState* state)
{
    state->exportLogin.clear();
    state->exportSessionId.clear();
    state->exports.clear();
    QDomDocument document;
    if (!document.setContent(body))
        return;
    const QDomElement root = document.documentElement();
    const QDomElement account = root.firstChildElement(QStringLiteral("image_export"));
    state->exportLogin = demoOrderLabMetaData(account, QStringLiteral("login"));
    state->exportSessionId = demoOrderLabMetaData(account, QStringLiteral("locr_session_id"));
    const QDomNodeList positions = root.elementsByTagName(QStringLiteral("orderposition"));
    for (int i = 0; i < positions.count(); ++i) {
        const QDomElement position = positions.at(i).toElement();
        const QDomElement request = position.firstChildElement(QStringLiteral("image_export"));
        if (request.isNull())
            continue;
        DemoOrderLabExport wanted;
        wanted.type = request.attribute(QStringLiteral("type"));
        wanted.album = demoOrderLabMetaData(request, QStringLiteral("album_name"));
        demoOrderLabCollectPictures(position, names, &wanted.files);
        state->exports.append(wanted);
    }
}

// The coupon check of the demo: one coupon to try, one used already, no
// other.
ZelkHttpServer::Reply demoOrderLabCouponCheck(const QByteArray& body, const QByteArray& now)
{
    const QByteArray root = "couponcheck_request";
    const QString code = demoOrderLabText(body, QStringLiteral("couponid")).simplified();
    if (code.compare(QLatin1String(DemoCoupon), Qt::CaseInsensitive) == 0)
        return reply(root, 0,
                     "<coupons><coupon type=\"percent\" price=\"10\" minimum_price=\"0\" campaign_no=\"DEMO-10\"/>"
                     "</coupons>",
                     now);
    if (code.compare(QLatin1String(UsedDemoCoupon), Qt::CaseInsensitive) == 0)
        return reply(root, 802, QByteArray(), now);
    return reply(root, 513, QByteArray(), now);
}

// The names the files are kept under in the order's folder: their own names
// without the client's folders; a name that an earlier file of the order
// already has (the same name in two folders) gets a number, "bild-2.jpg",
// that no other file of the order has. Each name goes on from the number
// its last repeat got (a number passed over stays taken), so that many
// files of one name are numbered in one pass.
QStringList demoOrderLabStoredNames(const QStringList& files)
{
    QStringList own;
    own.reserve(files.size());
    for (const QString& file : files)
        own.append(file.mid(file.lastIndexOf(QLatin1Char('/')) + 1));
    const QSet<QString> ownNames(own.cbegin(), own.cend());
    // The lab's own files of the order are never overwritten by an upload.
    QSet<QString> taken{QLatin1String(OrderInfoFile), QLatin1String(DeclarationFile)};
    taken.reserve(files.size() + 2);
    QHash<QString, int> lastNumber;
    QStringList names;
    names.reserve(files.size());
    for (const QString& name : std::as_const(own)) {
        QString stored = name;
        if (taken.contains(stored)) {
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            const QString stem = dot > 0 ? name.left(dot) : name;
            const QString suffix = dot > 0 ? name.mid(dot) : QString();
            int& n = lastNumber[name];
            n = qMax(n, 1);
            while (taken.contains(stored) || ownNames.contains(stored))
                stored = stem + QLatin1Char('-') + QString::number(++n) + suffix;
        }
        taken.insert(stored);
        names.append(stored);
    }
    return names;
}

QByteArray demoOrderLabPasswordKey(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, 10000, 32);
}

void demoOrderLabSetPassword(DemoOrderLabAccount* account, const QString& password)
{
    account->salt.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(account->salt.data()), 4);
    account->key = demoOrderLabPasswordKey(password, account->salt);
}

void demoOrderLabSetValue(QList<QPair<QString, QString>>* values, const QString& name, const QString& value)
{
    for (auto& entry : *values) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    values->append(qMakePair(name, value));
}

QList<QPair<QString, QString>> demoOrderLabAttributes(const QDomElement& element)
{
    QList<QPair<QString, QString>> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(qMakePair(map.item(i).nodeName(), map.item(i).nodeValue()));
    std::sort(attributes.begin(), attributes.end());
    return attributes;
}

// Takes the customer's fields of a registration or change into the account;
// the session id, the password and the security answer are no fields.
void demoOrderLabTakeFields(const QDomElement& request, DemoOrderLabAccount* account)
{
    for (QDomElement field = request.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
        const QString name = field.tagName();
        if (name == QLatin1String("ocsid") || name == QLatin1String("pwd") || name == QLatin1String("sec_answer"))
            continue;
        if (name == QLatin1String("loyalty_partner_data"))
            account->loyalty = demoOrderLabAttributes(field);
        else
            demoOrderLabSetValue(&account->fields, name, field.text());
    }
}

QJsonArray demoOrderLabPairs(const QList<QPair<QString, QString>>& values)
{
    QJsonArray array;
    for (const auto& value : values)
        array.append(QJsonArray{value.first, value.second});
    return array;
}

QList<QPair<QString, QString>> demoOrderLabPairs(const QJsonArray& array)
{
    QList<QPair<QString, QString>> values;
    for (const QJsonValue& value : array) {
        const QJsonArray pair = value.toArray();
        if (pair.size() == 2)
            values.append(qMakePair(pair.at(0).toString(), pair.at(1).toString()));
    }
    return values;
}

// Reads the accounts file; one that cannot be read is moved aside (never
// overwritten) and the lab starts without accounts.
void demoOrderLabLoadAccounts(DemoOrderLabState* state)
{
    QFile file(state->accountsFile);
    if (!file.exists())
        return;
    QJsonParseError error{};
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    file.close();
    if (!document.isObject()) {
        const QString aside = state->accountsFile + QStringLiteral(".unreadable");
        QFile::remove(aside);
        QFile::rename(state->accountsFile, aside);
        qWarning().noquote() << QStringLiteral("zelk-lab: %1 could not be read; moved to %2").arg(state->accountsFile, aside);
        return;
    }
    for (const QJsonValue& value : document.object().value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString email = entry.value(QStringLiteral("email")).toString().toLower();
        if (email.isEmpty())
            continue;
        DemoOrderLabAccount account;
        account.salt = QByteArray::fromBase64(entry.value(QStringLiteral("salt")).toString().toLatin1());
        account.key = QByteArray::fromBase64(entry.value(QStringLiteral("key")).toString().toLatin1());
        account.fields = demoOrderLabPairs(entry.value(QStringLiteral("fields")).toArray());
        account.loyalty = demoOrderLabPairs(entry.value(QStringLiteral("loyalty")).toArray());
        state->accounts.insert(email, account);
    }
}

// Writes the accounts file whole (a new file renamed over the old one),
// readable by its owner only.
bool demoOrderLabSaveAccounts(const DemoOrderLabState& state)
{
    if (state.accountsFile.isEmpty())
        return true;
    QStringList emails = state.accounts.keys();
    emails.sort();
    QJsonArray accounts;
    for (const QString& email : std::as_const(emails)) {
        const DemoOrderLabAccount& account = state.accounts[email];
        accounts.append(QJsonObject{{QStringLiteral("email"), email},
                                    {QStringLiteral("salt"), QString::fromLatin1(account.salt.toBase64())},
                                    {QStringLiteral("key"), QString::fromLatin1(account.key.toBase64())},
                                    {QStringLiteral("fields"), demoOrderLabPairs(account.fields)},
                                    {QStringLiteral("loyalty"), demoOrderLabPairs(account.loyalty)}});
    }
    QSaveFile file(state.accountsFile);
    const bool saved = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(QJsonDocument(QJsonObject{{QStringLiteral("accounts"), accounts}}).toJson()) >= 0 && file.commit();
    if (!saved)
        qWarning().noquote() << QStringLiteral("zelk-lab: could not write %1").arg(state.accountsFile);
    return saved;
}

// The highest n of the folders "order-<n>" in the folder.
int demoOrderLabLastOrder(const QString& folder)
{
    int last = 0;
    const QStringList orders = QDir(folder).entryList({QStringLiteral("order-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : orders)
        last = qMax(last, name.mid(int(qstrlen("order-"))).toInt());
    return last;
}

// Drops the files of an order that was declared but never finished (its
// folder has no "order.json"): the client broke off, or the lab stopped
// during the upload, and the client sends the order again as a new one.
// Kept, they would stand beside the complete order as a second, half one.
void demoOrderLabDropUnfinished(const QString& receivedFolder, int order)
{
    const QDir folder(QDir(receivedFolder).filePath(QStringLiteral("order-%1").arg(order)));
    if (!folder.exists() || folder.exists(QLatin1String(OrderInfoFile)))
        return;
    if (QDir(folder).removeRecursively())
        qInfo().noquote() << QStringLiteral("zelk-lab: order %1 was never finished; its files are dropped").arg(order);
    else
        qWarning().noquote() << QStringLiteral("zelk-lab: could not remove the unfinished order %1").arg(folder.path());
}

// Drops every unfinished order of the folder (demoOrderLabDropUnfinished).
void demoOrderLabDropAllUnfinished(const QString& receivedFolder)
{
    const QStringList orders =
        QDir(receivedFolder).entryList({QStringLiteral("order-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : orders) {
        bool ok = false;
        const int order = name.mid(int(qstrlen("order-"))).toInt(&ok);
        if (ok && name == QStringLiteral("order-%1").arg(order))
            demoOrderLabDropUnfinished(receivedFolder, order);
    }
}


// The id attribute of the declaration's child element.
int demoOrderLabIdOf(const QByteArray& body, const QString& element)
{
    const QDomElement root = demoOrderLabDocument(body).documentElement();
    if (root.isNull())
        return -1;
    bool ok = false;
    const int id = root.firstChildElement(element).attribute(QStringLiteral("id")).toInt(&ok);
    return ok ? id : -1;
}

bool demoOrderLabAsksForm(const QByteArray& body)
{
    return demoOrderLabDocument(body).documentElement().attribute(QStringLiteral("form_based_payment"))
        == QLatin1String("1");
}

ZelkHttpServer::Reply demoOrderLabRedirect(const QByteArray& target)
{
    ZelkHttpServer::Reply answer{303, "<html><body>Weiter</body></html>", 0, "text/html; charset=UTF-8"};
    answer.headers.append(qMakePair(QByteArray("Location"), target));
    return answer;
}

ZelkHttpServer::Reply demoOrderLabPage(const QByteArray& title, const QByteArray& body)
{
    return ZelkHttpServer::Reply{200,
                                 "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" + title
                                     + "</title>\n<style>body { font-family: sans-serif; margin: 1.5em } "
                                       "input, button { font: inherit; padding: 0.2em 0.5em } input { width: 16em }"
                                       "</style></head>\n<body>\n"
                                     + body + "\n</body></html>\n",
                                 0, "text/html; charset=UTF-8"};
}

// The form of the demo for a card: a test card that is never charged. It
// names the order it pays by the number the order is finished with.
ZelkHttpServer::Reply demoOrderLabPaymentForm(int order)
{
    const QByteArray number = QByteArray::number(order);
    return demoOrderLabPage(
        "Zahlung",
        "<h2>Zahlung mit Kreditkarte</h2>\n"
        "<p id=\"order\">Bestellung " + demoOrderNumber(order) + "</p>\n"
        "<p>Demo-Labor: Es wird nichts abgebucht. Die Testkarte ist schon eingetragen; bitte geben Sie keine "
        "echten Kartendaten ein.</p>\n"
        "<form method=\"post\" action=\"" + QByteArray(PaymentPayPath) + "\">\n"
        "<input type=\"hidden\" name=\"order\" value=\"" + number + "\">\n"
        "<p><label>Karteninhaber<br><input name=\"holder\" value=\"Demo Kunde\" size=\"30\"></label></p>\n"
        "<p><label>Kartennummer<br><input name=\"card\" value=\"4111 1111 1111 1111\" size=\"30\"></label></p>\n"
        "<p><label>G\xc3\xbcltig bis<br><input name=\"valid\" value=\"12/30\" style=\"width: 5em\"></label></p>\n"
        // "Jetzt bezahlen" has the focus: Return pays.
        "<p><button type=\"submit\" name=\"action\" value=\"pay\" id=\"pay\" autofocus>Jetzt bezahlen</button>\n"
        "<button type=\"submit\" name=\"action\" value=\"cancel\" id=\"cancel\">Abbrechen</button></p>\n"
        "</form>");
}

// Whether the text is an IBAN whose check digits fit (blanks between its
// groups allowed): two letters of the country, two check digits, then 11 to
// 30 letters or digits; taken as a number with the first four at the end
// and letters as 10 to 35, it leaves 1 over 97.
bool demoOrderLabIbanFits(const QByteArray& text)
{
    QByteArray iban = text.toUpper();
    iban.replace(' ', QByteArray());
    if (iban.size() < 15 || iban.size() > 34 || !std::isalpha(uchar(iban.at(0))) || !std::isalpha(uchar(iban.at(1)))
        || !std::isdigit(uchar(iban.at(2))) || !std::isdigit(uchar(iban.at(3))))
        return false;
    const QByteArray turned = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const char c : turned) {
        if (std::isdigit(uchar(c)))
            rest = (rest * 10 + (c - '0')) % 97;
        else if (c >= 'A' && c <= 'Z')
            rest = (rest * 100 + (c - 'A' + 10)) % 97;
        else
            return false;
    }
    return rest == 1;
}

// The form of the demo for a direct debit: the account the order is
// debited from, holder and IBAN, without which it cannot be paid. A demo
// account is filled in; nothing is debited from it. After a refused try
// the form shows again with what was typed and says what is missing.
ZelkHttpServer::Reply demoOrderLabDebitForm(int order, const QByteArray& holder = "Demo Kunde",
                                            const QByteArray& iban = "DE02 1203 0000 0000 2020 51",
                                            bool refused = false)
{
    const QByteArray number = QByteArray::number(order);
    const auto attribute = [](const QByteArray& text) {
        return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
    };
    return demoOrderLabPage(
        "Zahlung",
        "<h2>Zahlung per Lastschrift</h2>\n"
        "<p id=\"order\">Bestellung " + demoOrderNumber(order) + "</p>\n"
        "<p>Demo-Labor: Es wird nichts abgebucht. Ein Testkonto ist schon eingetragen; bitte geben Sie keine "
        "echte Bankverbindung ein.</p>\n"
        + (refused ? QByteArray("<p id=\"refused\" style=\"color: #b00000\">Bitte geben Sie den Kontoinhaber und eine "
                                "g\xc3\xbcltige IBAN ein.</p>\n")
                   : QByteArray())
        + "<form method=\"post\" action=\"" + QByteArray(PaymentPayPath) + "\">\n"
        "<input type=\"hidden\" name=\"order\" value=\"" + number + "\">\n"
        "<p><label>Kontoinhaber<br><input name=\"holder\" value=\"" + attribute(holder) + "\" size=\"30\" "
        "required></label></p>\n"
        "<p><label>IBAN<br><input name=\"iban\" value=\"" + attribute(iban) + "\" size=\"34\" required>"
        "</label></p>\n"
        "<p>Mit \xe2\x80\x9eJetzt bezahlen\xe2\x80\x9c erteilen Sie das Lastschriftmandat f\xc3\xbcr diese Bestellung.</p>\n"
        "<p><button type=\"submit\" name=\"action\" value=\"pay\" id=\"pay\" autofocus>Jetzt bezahlen</button>\n"
        "<button type=\"submit\" name=\"action\" value=\"cancel\" id=\"cancel\" formnovalidate>Abbrechen</button>"
        "</p>\n"
        "</form>");
}

// What the lab knows of a finished order, beside its files.
void demoOrderLabWriteOrderInfo(const QString& folder, const QJsonObject& info)
{
    if (!QDir().mkpath(folder))
        return;
    QSaveFile file(QDir(folder).filePath(QLatin1String(OrderInfoFile)));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(info).toJson()) < 0 || !file.commit())
        qWarning().noquote() << QStringLiteral("zelk-lab: could not write %1").arg(file.fileName());
}

// The order's declaration as the client sent it, beside its files: which
// product in which amount, the coupon, the delivery, the payment and the
// prices, as the lab has to make and charge it. Only the session id is left
// out: it named a conversation that has ended.
void demoOrderLabWriteDeclaration(const QString& folder, const QByteArray& declaration)
{
    if (declaration.isEmpty() || !QDir().mkpath(folder))
        return;
    QByteArray kept = declaration;
    const qsizetype open = kept.indexOf("<ocsid>");
    const qsizetype close = open < 0 ? -1 : kept.indexOf("</ocsid>", open);
    if (close > open)
        kept.remove(open + qsizetype(qstrlen("<ocsid>")), close - open - qsizetype(qstrlen("<ocsid>")));
    QSaveFile file(QDir(folder).filePath(QLatin1String(DeclarationFile)));
    if (!file.open(QIODevice::WriteOnly) || file.write(kept) < 0 || !file.commit())
        qWarning().noquote() << QStringLiteral("zelk-lab: could not write %1").arg(file.fileName());
}

// Finishes the current order: its declaration ("orderdeclaration.xml") and
// what the lab knows of it ("order.json") go beside its files, and the
// pictures of its positions that ask to be published (those that came) go
// to exports, once: a second finish of the same order publishes nothing
// more.
ZelkHttpServer::Reply demoOrderLabFinish(DemoOrderLabState* state, const QString& sessionId, const Options& options,
                                         QList<PictureExport>* exports)
{
    std::scoped_lock lock(state->mutex);
    QJsonObject info{{QStringLiteral("pay_method"), state->payMethod},
                     {QStringLiteral("payment"),
                      state->formPayment ? (state->paidOrders.contains(state->orders) ? QStringLiteral("paid")
                                                                                       : QStringLiteral("open"))
                                         : QStringLiteral("none")}};
    const auto account = state->accounts.constFind(state->logins.value(sessionId));
    if (!sessionId.isEmpty() && account != state->accounts.cend() && !account->loyalty.isEmpty()) {
        QJsonObject loyalty;
        for (const auto& attribute : account->loyalty)
            loyalty.insert(attribute.first, attribute.second);
        info.insert(QStringLiteral("loyalty"), loyalty);
    }
    // The order is finished under the number of its declaration (again when
    // the client asks twice). One the lab does not hold whole is refused:
    // taken, it would be an order without its pictures (a lab started anew
    // knows none of the orders declared before).
    if (!demoOrderLabWhole(*state)) {
        qInfo().noquote() << QStringLiteral("zelk-lab: the finish of an order the lab does not hold whole is refused");
        return reply("orderfinish_request", OrderNotHeld, QByteArray(),
                     QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1());
    }
    state->unfinished = false;
    info.insert(QStringLiteral("order_id"), QString::fromLatin1(demoOrderNumber(state->orders)));
    if (options.receivedFolder.isEmpty()) {
        // No files kept: none to publish either.
        state->exports.clear();
        return demoFinish(state->orders);
    }
    const QString folder = QDir(options.receivedFolder).filePath(QStringLiteral("order-%1").arg(state->orders));
    demoOrderLabWriteDeclaration(folder, state->declaration);
    demoOrderLabWriteOrderInfo(folder, info);
    for (const DemoOrderLabExport& wanted : std::exchange(state->exports, {})) {
        PictureExport picture{wanted.type, state->exportLogin, state->exportSessionId, wanted.album, {}};
        for (const int index : wanted.files) {
            if (state->received.contains(index))
                picture.files << QDir(folder).filePath(state->storedNames.value(index));
        }
        exports->append(picture);
    }
    return demoFinish(state->orders);
}

} // namespace

void install(ZelkHttpServer& server, const Options& options)
{
    auto state = std::make_shared<DemoOrderLabState>();
    const QString dataFolder = options.dataFolder.isEmpty() ? options.receivedFolder : options.dataFolder;
    if (!dataFolder.isEmpty() && QDir().mkpath(dataFolder)) {
        state->accountsFile = QDir(dataFolder).filePath(QStringLiteral("lab-accounts.json"));
        demoOrderLabLoadAccounts(state.get());
    }
    if (!options.receivedFolder.isEmpty()) {
        // Numbers stay unique: a dropped half order's number is not given
        // again.
        state->orders = demoOrderLabLastOrder(options.receivedFolder);
        demoOrderLabDropAllUnfinished(options.receivedFolder);
    }
    const auto conversation = demo(options.resourceFolder);
    const QByteArray uploadUrl = server.url(QString::fromLatin1(options.uploadPath)).toString().toUtf8();
    const QByteArray serverRoot = server.url(QString()).toString(QUrl::StripTrailingSlash).toUtf8();
    server.setXtciFallback(nullptr);
    server.setRouteHandler(options.controllerPath, [state, conversation, uploadUrl, serverRoot, options](
                                                       const ZelkHttpServer::Request& request) {
        const QByteArray& root = request.root;
        const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
        const QString sessionId = demoOrderLabText(request.body, QStringLiteral("ocsid"));
        if (root == "session_request") {
            std::scoped_lock lock(state->mutex);
            const quint32 random = QRandomGenerator::system()->generate();
            return session("demo-" + QByteArray::number(++state->sessions) + '-' + QByteArray::number(random, 16));
        }
        if (root == "useradd_request") {
            const QDomDocument& document = demoOrderLabDocument(request.body);
            const QString email = demoOrderLabText(request.body, QStringLiteral("email")).toLower();
            if (email.isEmpty())
                return reply(root, 5, QByteArray(), now);
            DemoOrderLabAccount account;
            demoOrderLabSetPassword(&account, demoOrderLabText(request.body, QStringLiteral("pwd")));
            demoOrderLabTakeFields(document.documentElement(), &account);
            std::scoped_lock lock(state->mutex);
            // An e-mail has one account: registering it again takes nothing
            // from the customer who has it.
            if (state->accounts.contains(email))
                return reply(root, 68, QByteArray(), now);
            state->accounts.insert(email, account);
            demoOrderLabSaveAccounts(*state);
            return reply(root, 0, QByteArray(), now);
        }
        if (root == "login_request") {
            const QString login = demoOrderLabText(request.body, QStringLiteral("login")).toLower();
            const QString password = demoOrderLabText(request.body, QStringLiteral("pwd"));
            std::scoped_lock lock(state->mutex);
            const auto account = state->accounts.constFind(login);
            const bool known =
                account != state->accounts.cend() && demoOrderLabPasswordKey(password, account->salt) == account->key;
            if (known && !sessionId.isEmpty())
                state->logins.insert(sessionId, login);
            return reply(root, known ? 0 : 2, QByteArray(), now);
        }
        if (root == "userinfo_request") {
            std::scoped_lock lock(state->mutex);
            const auto account = state->accounts.constFind(state->logins.value(sessionId));
            if (sessionId.isEmpty() || account == state->accounts.cend())
                return reply(root, 50, QByteArray(), now);
            QByteArray content;
            for (const auto& field : account->fields) {
                const QByteArray name = field.first.toUtf8();
                content += '<' + name + '>' + escaped(field.second.toUtf8()) + "</" + name + '>';
            }
            if (!account->loyalty.isEmpty()) {
                content += "<loyalty_partner_data";
                for (const auto& attribute : account->loyalty)
                    content += ' ' + attribute.first.toUtf8() + "=\"" + escaped(attribute.second.toUtf8()) + '"';
                content += "/>";
            }
            return reply(root, 0, content, now);
        }
        if (root == "userchange_request") {
            const QDomDocument& document = demoOrderLabDocument(request.body);
            const QDomElement change = document.documentElement();
            std::scoped_lock lock(state->mutex);
            QString email = state->logins.value(sessionId);
            if (sessionId.isEmpty() || !state->accounts.contains(email))
                return reply(root, 50, QByteArray(), now);
            DemoOrderLabAccount account = state->accounts.value(email);
            const QDomElement newEmail = change.firstChildElement(QStringLiteral("email"));
            if (!newEmail.isNull() && newEmail.text().toLower() != email) {
                const QString wanted = newEmail.text().toLower();
                if (wanted.isEmpty() || state->accounts.contains(wanted))
                    return reply(root, 5, QByteArray(), now);
                state->accounts.remove(email);
                for (auto it = state->logins.begin(); it != state->logins.end(); ++it) {
                    if (it.value() == email)
                        it.value() = wanted;
                }
                email = wanted;
            }
            const QString password = change.firstChildElement(QStringLiteral("pwd")).text();
            if (!password.isEmpty())
                demoOrderLabSetPassword(&account, password);
            demoOrderLabTakeFields(change, &account);
            state->accounts.insert(email, account);
            demoOrderLabSaveAccounts(*state);
            return reply(root, 0, QByteArray(), now);
        }
        if (root == "couponcheck_request")
            return demoOrderLabCouponCheck(request.body, now);
        if (root == "endsession_request") {
            std::scoped_lock lock(state->mutex);
            state->logins.remove(sessionId);
        }
        if (root == "orderdeclaration_request") {
            std::scoped_lock lock(state->mutex);
            state->declaration = request.body;
            state->files = demoOrderLabFileNames(request.body);
            state->storedNames = demoOrderLabStoredNames(state->files);
            state->fileSizes = demoOrderLabFileSizes(request.body);
            demoOrderLabReadExports(request.body, state->files, state.get());
            state->received.clear();
            state->uploadStarted = false;
            if (state->unfinished) {
                state->declaredOrders.remove(state->orders);
                if (!options.receivedFolder.isEmpty())
                    demoOrderLabDropUnfinished(options.receivedFolder, state->orders);
            }
            ++state->orders;
            state->declaredOrders.insert(state->orders);
            state->unfinished = true;
            state->onCd = demoOrderLabIdOf(request.body, QStringLiteral("input_source")) == 1;
            state->payMethod = demoOrderLabIdOf(request.body, QStringLiteral("pay_method"));
            state->formPayment =
                demoOrderLabAsksForm(request.body) && options.formPayMethods.contains(state->payMethod);
            if (!state->formPayment)
                return declaration(QByteArray(), QByteArray(), QByteArray());
            state->formPayMethods.insert(state->orders, state->payMethod);
            return declaration(
                serverRoot + PaymentFormPath + "?order=" + QByteArray::number(state->orders),
                serverRoot + PaymentSuccessPath, serverRoot + PaymentFailurePath);
        }
        if (root == "uploadctrl_request") {
            bool first = false;
            QList<UploadFile> missing;
            {
                std::scoped_lock lock(state->mutex);
                // No declaration in this run: the lab knows no order whose
                // files it could ask for, and none is complete.
                if (!demoOrderLabHolds(*state, state->orders))
                    return uploadControl({}, OrderNotHeld);
                first = !state->uploadStarted;
                state->uploadStarted = true;
                // The order's bytes in all, for the client's progress.
                qint64 total = 0;
                for (const QString& file : std::as_const(state->files))
                    total += state->fileSizes.value(file);
                for (int i = 0; i < state->files.size(); ++i) {
                    if (!state->received.contains(i))
                        missing.append({state->files.at(i).toUtf8(), uploadUrl, QByteArray::number(i), total});
                }
            }
            if (first && options.uploadStarts)
                options.uploadStarts();
            return missing.isEmpty() ? uploadControl({}, 53) : uploadControl(missing);
        }
        if (root == "orderfinish_request") {
            QList<PictureExport> exports;
            const ZelkHttpServer::Reply finished = demoOrderLabFinish(state.get(), sessionId, options, &exports);
            // The service takes the pictures outside the order's state.
            for (const PictureExport& picture : std::as_const(exports)) {
                if (!options.pictureExport || !options.pictureExport(picture))
                    qWarning().noquote() << QStringLiteral("zelk-lab: the pictures for the %1 album \"%2\" were not "
                                                           "published (login \"%3\")")
                                                .arg(picture.type, picture.album, picture.login);
            }
            return finished;
        }
        return conversation(root);
    });
    // The web payment form.
    // A form for an order the lab does not know (declared before the lab
    // started anew, or dropped unfinished) ends at once at the failure
    // address: nothing is paid for it.
    server.setRouteHandler(PaymentFormPath, [state, serverRoot](const ZelkHttpServer::Request& request) {
        const int order = request.queryItem("order").toInt();
        {
            std::scoped_lock lock(state->mutex);
            if (!demoOrderLabKnows(*state, order))
                return demoOrderLabRedirect(serverRoot + PaymentFailurePath + "?order=" + QByteArray::number(order)
                                            + "&status=unknown");
        }
        return state->formPayMethods.value(order) == DebitPayMethod ? demoOrderLabDebitForm(order)
                                                                    : demoOrderLabPaymentForm(order);
    });
    server.setRouteHandler(PaymentPayPath, [state, serverRoot](const ZelkHttpServer::Request& request) {
        QByteArray order;
        QByteArray action;
        QByteArray holder;
        QByteArray iban;
        // A form's blanks come as "+" (a typed "+" as "%2B").
        for (const auto& item : ZelkHttpServer::parseQuery(QByteArray(request.body).replace('+', "%20"))) {
            if (item.first == "order")
                order = item.second;
            else if (item.first == "action")
                action = item.second;
            else if (item.first == "holder")
                holder = item.second;
            else if (item.first == "iban")
                iban = item.second;
        }
        bool ok = false;
        const int number = order.toInt(&ok);
        if (request.method != "POST" || !ok)
            return ZelkHttpServer::Reply{400, "bad request", 0, "text/plain"};
        if (action != "pay")
            return demoOrderLabRedirect(serverRoot + PaymentFailurePath + "?order=" + order);
        std::scoped_lock lock(state->mutex);
        if (!demoOrderLabKnows(*state, number))
            return demoOrderLabRedirect(serverRoot + PaymentFailurePath + "?order=" + order + "&status=unknown");
        // A debit without its account cannot be charged: the form again.
        if (state->formPayMethods.value(number) == DebitPayMethod
            && (holder.trimmed().isEmpty() || !demoOrderLabIbanFits(iban)))
            return demoOrderLabDebitForm(number, holder, iban, true);
        state->paidOrders.insert(number);
        return demoOrderLabRedirect(serverRoot + PaymentSuccessPath + "?order=" + order + "&status=paid");
    });
    server.setRoute(PaymentSuccessPath,
                    demoOrderLabPage("Zahlung erfolgreich",
                                     "<h2>Zahlung erfolgreich</h2>\n<p>Vielen Dank! Ihre Bestellung wird jetzt "
                                     "\xc3\xbc" "bertragen.</p>"));
    server.setRoute(PaymentFailurePath,
                    demoOrderLabPage("Zahlung abgebrochen",
                                     "<h2>Zahlung abgebrochen</h2>\n<p>Die Zahlung wurde nicht ausgef\xc3\xbchrt.</p>"));
    server.setRouteHandler(options.uploadPath, [state, options](const ZelkHttpServer::Request& request) {
        bool ok = false;
        const int index = request.part("uplid").data.toInt(&ok);
        std::scoped_lock lock(state->mutex);
        if (!demoOrderLabHolds(*state, state->orders))
            return uploadAnswer(OrderNotHeld);
        if (!ok || index < 0 || index >= state->files.size())
            return uploadAnswer(1);
        // Only the file's own name: the client's folders are no business of
        // the lab, and nothing lands outside the order's folder.
        const QString name = state->storedNames.value(index);
        const QString folder = QDir(options.receivedFolder).filePath(QStringLiteral("order-%1").arg(state->orders));
        if (name.isEmpty() || name == QLatin1String("..") || !QDir().mkpath(folder))
            return uploadAnswer(1);
        // A form without the file's part holds no file: nothing is kept.
        const ZelkHttpServer::Request::Part upload = request.part("upload");
        if (upload.name.isEmpty() || upload.data.isEmpty())
            return uploadAnswer(1);
        QSaveFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(upload.data) < 0 || !file.commit())
            return uploadAnswer(1);
        state->received.insert(index);
        return uploadAnswer(0);
    });
}

} // namespace ZelkLabXtci::DemoOrderLab
