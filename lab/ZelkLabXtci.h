// The lab's answers to the requests of a conversation with an order server:
// server choice, session and sub sessions, lists (also "unchanged", 533),
// version check and CD order declaration, and servers that fail. The tests
// put them on the XTCI routes of their lab; zelk-lab plays the demo
// edition's conversation with them.
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace ZelkLabXtci {

// The answer to a request with root element root: root's name with
// "_request" turned into "_response", the code and the content; the
// attribute "server_timestamp" only when timestamp is not empty.
ZelkHttpServer::Reply reply(const QByteArray& root, int errorCode, const QByteArray& content,
                            const QByteArray& timestamp);

// "xtci2_request": the server to use and, when servers is not empty, a new
// server list ("xtci_servers") of (url, dtd_url) entries.
ZelkHttpServer::Reply serverChoice(const QByteArray& url, const QByteArray& dtdUrl,
                                   const QList<QPair<QByteArray, QByteArray>>& servers = {});
// A server list file as "xtci_servers.xml" holds it.
QByteArray serverList(const QList<QPair<QByteArray, QByteArray>>& servers);

// One "sub_session" of a session or login reply; a null value leaves the
// attribute out.
struct SubSession
{
    QByteArray id;
    QByteArray keyAccount;
};
// "session_request": the session id, the remote session id (left out when
// null) and the sub sessions, nested one level below the content.
ZelkHttpServer::Reply session(const QByteArray& ocsid, const QByteArray& remoteId = QByteArray(),
                              const QList<SubSession>& subSessions = {});

// "version_request": "client" with deprecated "yes"/"no", then one
// "update" per (version, link, text).
struct Update
{
    QByteArray version;
    QByteArray link;
    QByteArray text;
};
ZelkHttpServer::Reply version(bool deprecated, const QList<Update>& updates, int errorCode = 0);

// "cdorderdeclaration_request": the order description in Base64.
ZelkHttpServer::Reply cdDeclaration(const QByteArray& orderText);

// A list (price list, ordering details, partners): the list's children as
// content.
ZelkHttpServer::Reply list(const QByteArray& root, const QByteArray& children, const QByteArray& timestamp);
// The list is unchanged since the client's copy: 533 and no content.
ZelkHttpServer::Reply unchanged(const QByteArray& root, const QByteArray& timestamp);

// The answer that changes nothing on the client: 533 (unchanged) for the
// price list and the ordering details, else code 0 and an empty content.
ZelkHttpServer::Reply quiet(const QByteArray& root);

// "orderdeclaration_request": the form-based payment address and the
// addresses the payment ends at (left out when null).
ZelkHttpServer::Reply declaration(const QByteArray& formBasedPaymentUrl, const QByteArray& successUrl,
                                  const QByteArray& failureUrl, int errorCode = 0);
// "orderfinish_request": the order number, the order text (sent in Base64)
// and, when paymentUrl is not null, "payment" with both addresses.
ZelkHttpServer::Reply finish(const QByteArray& orderId, const QByteArray& orderText,
                             const QByteArray& paymentUrl = QByteArray(), const QByteArray& returnUrl = QByteArray(),
                             int errorCode = 0);

// One file of an upload-control answer: the client's file name, where to
// post it, its upload id and the order's byte total.
struct UploadFile
{
    QByteArray fileName;
    QByteArray url;
    QByteArray id;
    qint64 totalBytes = 0;
};
// "uploadctrl_request": the files still needed (code 0), the order
// complete (53), or wait (32).
ZelkHttpServer::Reply uploadControl(const QList<UploadFile>& files, int errorCode = 0);
// The answer to a posted file.
ZelkHttpServer::Reply uploadAnswer(int errorCode = 0);

// The form-based payment page: it sends the browser on to the address
// the test scripts (the declaration's success or failure address).
ZelkHttpServer::Reply paymentRedirect(const QByteArray& target);

// A SOAP answer of the partner's identity service that holds the body as
// it is (for example a "TID" somewhere inside).
ZelkHttpServer::Reply soap(const QByteArray& body);

// The requests the server received, in order: a lab request by the name
// of its root element, any other (a posted file) by its path.
QStringList receivedRoots(const ZelkHttpServer& server);

// A server that takes every request and resets the connection unanswered.
void makeFailing(ZelkHttpServer& server);

// The demo edition's conversation: a session id for every session request,
// the ordering details of resourceFolder's "orderingdetails4100.xml", two
// shops for the store search, the price lists unchanged, every upload
// complete at once, every order finished with a number of its own ("A-1",
// "A-2", ... in the order they finish) and a thank-you order text, else
// code 0 and an empty content.
std::function<ZelkHttpServer::Reply(const QByteArray& root)> demo(const QString& resourceFolder);

// The demo's number of its n-th order ("A-<n>") and the answer that
// finishes it under that number.
QByteArray demoOrderNumber(int order);
ZelkHttpServer::Reply demoFinish(int order);

} // namespace ZelkLabXtci

// The demo lab of an order from the wizard: what zelk-lab plays for the demo
// edition and what the order tests run against. It answers the lab requests
// on the controller path (the other XTCI routes of the server come first):
// a session of its own for every session request, the ordering details of
// the resource folder, a new user's account (a later login must bring its
// e-mail and password; a login of an unknown or wrong one is refused with
// error 2; a registration of an e-mail that has an account, in any letter
// case, is refused with error 68 and leaves that account as it was), the
// logged-in customer's data ("userinfo", error 50 without a login) and its
// changes ("userchange"), the declaration without payment form, an upload
// control that asks for every file the declaration names until all came,
// with the order's byte total (the sizes the declaration gives; not the
// print contents named by "$CONTENT/" paths, which the lab holds), else the
// answers of demo(). The uploaded files are kept in the received folder, in
// a sub-folder "order-<n>" per declared order (counted on from the folders
// already there), under the names the declaration gives (their folders left
// out; a name an earlier file of the order has already gets a number:
// "bild.jpg", "bild-2.jpg"); a finished order adds "order.json" there with
// what the lab knows of it beside the files (pay method, payment, the
// customer's loyalty programme) and "orderdeclaration.xml" with the
// declaration as the client sent it (the products and their amounts and
// parts, add-ons included, the coupon, the delivery, the payment and the
// prices; the session id left out); a file of the order with one of these
// two names is kept under a numbered one. The accounts are kept in the data
// folder ("lab-accounts.json", the password only as a salted key), so they
// outlive the lab's run.
//
// An order the lab does not hold is never taken as complete: without a
// declaration in this run of the lab (a lab started anew has dropped the
// orders that were not finished) its upload control, its uploads and its
// finish are refused with error 27 (the upload broken off: the customer
// starts the order again), and so is the finish of an online order whose
// declared files have not all come; its payment form ends at the failure
// address without a payment.
//
// For the pay methods named in formPayMethods the declaration asks for the
// lab's web payment form: a small page on the server (PaymentFormPath) with
// a demo card, "Jetzt bezahlen" and "Abbrechen", which ends at the success
// or the failure address the declaration names. For DebitPayMethod (the
// direct debit of the demo's ordering details) the form asks for the
// account instead, holder and IBAN: without a holder or with an IBAN whose
// check digits do not fit it is not paid but shown again with a notice.
//
// Coupons: the check of DemoCoupon (in any letter case) answers a coupon of
// 10 percent on every article; UsedDemoCoupon has been used already (error
// 802), and every other code does not exist (error 513).
//
// Pictures to publish: an order position that asks for the export of its
// pictures ("image_export" of type "locr" with its "album_name") hands the
// pictures it uploaded to pictureExport when the order is finished, with the
// login and the session id that the declaration names for the export. Its
// pictures are its parts of type "file" that hold a photo of the customer or
// a whole page: not a shadow or a clipart (the even one of an area's two
// layers, "position_z"), nor a mask or any other part.
namespace ZelkLabXtci::DemoOrderLab {

// The lab's own files in an order's folder.
constexpr const char* OrderInfoFile = "order.json";
constexpr const char* DeclarationFile = "orderdeclaration.xml";

constexpr const char* DemoCoupon = "ZELK-DEMO-10";

// The direct debit of the demo's ordering details ("Lastschrift").
constexpr int DebitPayMethod = 2;
constexpr const char* UsedDemoCoupon = "ZELK-DEMO-ALT";

// The pictures of one order position to publish at a photo service.
struct PictureExport
{
    QString type;
    QString login;
    QString sessionId;
    QString album;
    // The kept files, as paths in the order's folder, in declaration order.
    QStringList files;
};

struct Options
{
    QString resourceFolder;
    QString receivedFolder;
    // Where the accounts are kept; empty: the received folder. With neither,
    // they last for the run only.
    QString dataFolder;
    // Where the controller and the uploads are answered.
    QByteArray controllerPath = "/xtci2.1/controller";
    QByteArray uploadPath = "/upload";
    // Run on the connection's thread when the first upload control of an
    // order arrives (the files are ready then).
    std::function<void()> uploadStarts;
    // The pay methods (ids of the ordering details) paid through the web
    // payment form; none: the lab never asks for it.
    QList<int> formPayMethods;
    // Run on the connection's thread for every order position of a finished
    // order that asks for its pictures to be published; false: the service
    // refused them (the lab says so on its error output).
    std::function<bool(const PictureExport&)> pictureExport;
};

// The web payment form's pages: the form ("?order=<n>"), where it is sent,
// and the addresses it ends at.
constexpr const char* PaymentFormPath = "/payment/form";
constexpr const char* PaymentPayPath = "/payment/pay";
constexpr const char* PaymentSuccessPath = "/payment/success";
constexpr const char* PaymentFailurePath = "/payment/failure";

// Takes the server's lab requests (its XTCI fallback is dropped). Call after
// the server has started.
void install(ZelkHttpServer& server, const Options& options);

} // namespace ZelkLabXtci::DemoOrderLab
