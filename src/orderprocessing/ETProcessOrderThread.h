// The order run on a worker thread of its own, started by the processing
// screen with the cart's order value taken at that moment (the run reads
// that value, never the cart): prepares every order of the value with
// an optimizer, declares, uploads and finishes it with the lab (online and
// CD by mail) or writes "order.txt" for a CD burnt here, and lays out the
// order-CD folder for both CD ways. Every order, whatever its way, is
// prepared in a sub-folder of the order folder named after its key
// account, so that every order has the file names of a single one. Where
// it needs the user (the web payment form, a network error, a failure
// message) it emits a signal and polls the screen's answer once a second;
// every such wait also ends when the run is cancelled.
//
// The order ways: online (input source 0), CD sent by mail (input source 1
// with a pay method other than 0), CD burnt here (input source 1, pay
// method 0). An order of a CD sent by mail that the lab finished in an
// earlier run (its CD was not written) takes its kept files back instead
// of being prepared and sent again; a CD without any order is refused.
//
// Once the lab has confirmed every order of an online run (each finish
// answered with its order number) the run is done: a cancel that comes
// later is refused, and the run ends as a success.
//
// The flags that the GUI writes and the worker polls are atomic, the
// address reached by the payment form lies under the thread's mutex.
#pragma once

#include "ETMailOrderCDStore.h"
#include "ETOrderValue.h"
#include "ETThread.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

class ETLabSession;
class ETOptimizer;
class ETOrder;

class ETProcessOrderThread : public ETThread
{
    Q_OBJECT

public:
    // The pay method whose payment address opens in the user's browser.
    static constexpr int BrowserPayMethod = 15;

    ETProcessOrderThread();
    ~ETProcessOrderThread() override;

    // What the run sends, taken by the starter before start(); without it
    // the run has no order.
    void setOrderValue(ETOrderValue value);
    // The lab session of the wizard's run, taken by the starter before
    // start(): the run's requests carry its session ids and the order ids
    // the lab answers go into it. Without one the run has a session of its
    // own.
    void setLabSession(std::shared_ptr<ETLabSession> session);

    // The broken files of the last optimizer; empty without one.
    virtual QStringList brokenFiles() const;
    // The files the last optimizer could not write (the order folder's
    // disk full or not writable); empty without one.
    virtual QStringList unwrittenFiles() const;
    // The orders the lab finished during this run, in order; kept after a
    // later order failed. An order whose finish failed is never among them.
    virtual QList<ETOrder*> finishedOrders() const;
    // The answer to displayNetworkingError(): repeat the request or not.
    void setRetryAnswer(bool retry);
    // Whether the run is finishing an order with the lab: a request that
    // failed then may have finished the order all the same.
    bool isFinishing() const { return m_finishing; }
    // Whether the lab has confirmed every order of this online run: a
    // cancel is too late then.
    virtual bool isConfirmed() const { return m_confirmed; }
    // Whether a cancel cut an order's finish on its way to the lab: whether
    // the lab took that order is not known.
    virtual bool isFinishUncertain() const { return m_finishCut; }

    // What the lab answered when it finished the order in this run (or in
    // an earlier one, for an order of a CD sent by mail taken back from the
    // store); empty when it did not.
    ETMailOrderCDStore::LabOrder labOrder(const ETOrder* order) const;
    // The sub-folder of the order folder that holds a finished order of a
    // CD sent by mail: named after the order id, or still after the key
    // account when storing the lab's order text failed; empty when neither
    // exists.
    static QString mailOrderFolder(const QDir& orderFolder, int keyAccount, const QString& orderId);

    // A lab order id turned into the name of the order's CD sub-folder:
    // "-" becomes "_"; empty when the result is not 1 to 64 letters, digits
    // or "_".
    static QString orderFolderName(const QString& orderId);

public slots:
    // Refused once the lab has confirmed every order of the run.
    void cancel() override;
    void formBasedPaymentSuccess(QString reachedUrl);
    // Cancels the run.
    void formBasedPaymentFailure();
    void guiIsReady();

signals:
    void startNewTask(QString taskName, int taskTotalSteps);
    void indicateProgress(int step);
    void incrementProgress();
    void baseBytesTransmitted(int bytesSoFar);
    void startFormBasedPayment(QString startUrl, QString urlSuccess, QString urlFailure);
    // Right before startFormBasedPayment(): the payment is for the cart
    // order of the key account, the number-th of the run's count orders.
    void formBasedPaymentOrder(int keyAccount, int number, int count);
    void raiseDiashow();
    void currentlyProcessedImage(QString filename);
    void workingOnImage(QImage image);
    void failure(QString text);
    void displayNetworkingError();

protected:
    void run() override;

private:
    bool orderRun();
    bool isBurntHere() const;
    // A new optimizer; the one before is deleted.
    ETOptimizer* newOptimizer();
    // Prepares the order in a sub-folder of the order folder named after
    // its key account, which stays current: backToOrderFolder() ends that.
    bool prepareOrder(const ETOrderValue::Order& order);
    // The order folder of the run's start is current again.
    void backToOrderFolder();
    bool preparation();
    bool transmitOrder(const ETOrderValue::Order& order);
    bool askForRetry();
    bool declare(const ETOrderValue::Order& order);
    // formBasedPaymentOrder() for the order.
    void emitPaymentOrder(const ETOrderValue::Order& order);
    bool upload(const ETOrderValue::Order& order);
    bool finish(const ETOrderValue::Order& order);
    // The lab's order text as the order's "order.txt", then the key-account
    // sub-folder renamed to the order id.
    bool storeMailOrder(const ETOrderValue::Order& order, const ETMailOrderCDStore::LabOrder& labOrder);
    // An order of a CD sent by mail that the lab finished in an earlier run:
    // its kept folder comes back, nothing is sent again.
    bool takeBackKeptOrder(const ETOrderValue::Order& order, const ETMailOrderCDStore::LabOrder& labOrder);
    // The lab confirmed the order: it counts as finished whatever follows.
    void noteFinished(ETOrder* order, const ETMailOrderCDStore::LabOrder& labOrder);
    bool writeOrderTxt();
    // Emits failure(text) and waits until the screen calls guiIsReady() or
    // the run is cancelled.
    void reportFailure(const QString& text);
    // Sleeps in steps of one second while the flag is set and the run is
    // not cancelled.
    void waitWhile(const std::atomic<bool>& flag);
    QString reachedUrl();
    void openPaymentInBrowser(const QString& url);

    std::atomic<bool> m_paymentFormOpen{false};
    std::atomic<bool> m_waitingForGui{false};
    std::atomic<bool> m_waitingForErrorAnswer{false};
    std::atomic<bool> m_retryAnswer{false};
    std::atomic<bool> m_finishing{false};
    // Written under the thread's mutex, so that a cancel sees it or comes
    // before it.
    std::atomic<bool> m_confirmed{false};
    std::atomic<bool> m_finishCut{false};
    // Guarded by the thread's mutex.
    QString m_reachedUrl;

    // Set before the run starts, read only while it runs.
    ETOrderValue m_value;
    std::shared_ptr<ETLabSession> m_session;
    // The order folder of the run.
    QDir m_orderFolder;
    bool m_orderFolderSet = false;
    std::unique_ptr<ETOptimizer> m_optimizer;
    // Each order of the value with its guard, made with the value.
    QList<QPair<const ETOrder*, QPointer<ETOrder>>> m_orderGuards;
    mutable std::mutex m_finishedMutex;
    QList<QPointer<ETOrder>> m_finished;
    QList<QPair<const ETOrder*, ETMailOrderCDStore::LabOrder>> m_labOrders;
};
