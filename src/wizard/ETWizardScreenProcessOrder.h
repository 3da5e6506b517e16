// The wizard page on which the order is processed: once shown it empties
// the order folder, makes sure the disk has room for the order, runs the
// order-processing thread while the GUI keeps processing its events, shows
// progress, the pictures being prepared and, when the lab asks for it, the
// web payment form; after the thread it burns the order CD for CD orders,
// reports failures (saying what failed), empties the order folder again and
// either lets the wizard go on or closes it. It processes at most once.
//
// The cart lines of an order the lab finished go at once for an online
// order, for an order on CD only once its CD is written: until then a CD
// sent by mail keeps its prepared files (ETMailOrderCDStore), so that a
// later run can still write the CD the lab waits for.
//
// A cancel after the lab has confirmed every order of an online run comes
// too late: it is refused and the wizard goes on to the confirmation. A
// cancel that stops a later order of the run tells which orders the lab
// took before.
//
// When the payment form cannot be loaded the customer is told why and may
// try again, choose another pay method (the run ends, the wizard goes back
// to the pay methods and the page processes again when it is reached) or
// end the order (it stays in the cart).
//
// The screen owns its thread, made by a factory that tests replace, and
// deletes it once its results were read.
#pragma once

#include "ETMailOrderCDStore.h"
#include "ETWizardScreenOrder.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class ETNetworkingError;
class ETOrder;
class ETProcessOrderThread;
class ETProcessOrderWidgetBurn;
class ETProcessOrderWidgetFormBasedPayment;
class ETProcessOrderWidgetPrepare;
class ETProcessOrderWidgetShowProgress;
class QLabel;
class QStackedWidget;

class ETWizardScreenProcessOrder : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    using ThreadFactory = std::function<ETProcessOrderThread*()>;

    explicit ETWizardScreenProcessOrder(ETWizard* wizard);
    ~ETWizardScreenProcessOrder() override;

    // The maker of the order-processing thread of screens built later; an
    // empty function restores the program's.
    static void setThreadFactory(ThreadFactory factory);

    bool atShow() override;
    bool autoAdvance() override;

    // The parts of the page, for the wizard's other screens and tests.
    QLabel* paymentHint() const { return m_paymentHint; }
    QStackedWidget* pages() const { return m_pages; }
    ETProcessOrderWidgetPrepare* pictureWidget() const { return m_picture; }
    ETProcessOrderWidgetFormBasedPayment* paymentWidget() const { return m_payment; }
    ETProcessOrderWidgetBurn* burnWidget() const { return m_burn; }
    ETProcessOrderWidgetShowProgress* progressWidget() const { return m_progressDisplay; }

public slots:
    // Names the order and amount above the payment form that follows.
    void namePaymentOrder(int keyAccount, int number, int count);
    void raiseFormBasedPayment(const QString& urlStart, const QString& urlSuccess, const QString& urlFailure);
    void raiseDiashow();
    void showNetworkingError();
    // Cancels the run and waits, processing events, until the thread has
    // ended; returns at once when no thread runs. False when the lab has
    // confirmed every order of an online run: the cancel comes too late,
    // the run goes on to the confirmation.
    bool cancel() override;
    void displayFailure(const QString& message);
    void setProgress(int percent);
    void beginAction(uint action);
    void endAction(uint action);
    void beginBurn();
    void endBurn();
    void formBasedPaymentFailure();
    // The payment form could not be loaded: retry, another pay method, or
    // the end of the order, as the customer chooses.
    void formBasedPaymentUnavailable(const QString& reason);

signals:
    void guiReady();

protected:
    using ETWizardScreen::setProgress;

private:
    // Makes the order-processing thread and connects it to the page.
    void makeThread();
    // Makes the page ready for a new run and shows the pay methods (after
    // the current showing); false when the wizard has no pay methods page.
    bool returnToPayMethods();
    // Runs the thread to its end in a local event loop.
    void runThread();
    // Waits in a local event loop until the thread has ended.
    void waitForThread();
    // Abandoned: the wizard was closed without a burn (no image target, or
    // the user did not insert a blank disc). ImageFailed: the image could
    // not be made.
    enum class BurnResult { Burnt, Failed, ImageFailed, Abandoned };
    BurnResult burnCD();
    // Deletes the order folder with everything in it and makes it again.
    static void emptyOrderFolder();
    // The lines of the orders the lab finished are removed from the cart, so
    // that they are not ordered twice (orders on CD once their CD is
    // written); a kept CD order is done with.
    // Orders the lab took stay in the cart until the wizard ends.
    void placeFinishedOrders(const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished);
    static void emptyFinishedOrders(const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished);
    // Orders of a CD sent by mail that the lab finished but whose CD was not
    // written keep their files and lines for a later run; true when one was
    // kept.
    static bool keepFinishedOrders(const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished);
    static QString keptOrderNote();
    // After an online run that did not end well: which orders the lab took
    // all the same (with their numbers; they leave the cart) and that the
    // others stay; empty when it took none. Read before the lines go.
    static QString placedOrdersText(const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished);
    // Whether the order folder (and the CD image's folder) have room for the
    // order; tells the user what is needed when not.
    bool enoughSpace();
    bool roomFor(const QString& folder, qint64 needed);

    // A broken connection: the order was not sent whole and can be sent
    // again; with askRetry the question whether to try at once.
    static QString connectionBrokenTitle();
    static QString connectionBrokenText(const ETNetworkingError& error, bool askRetry);

    std::unique_ptr<ETProcessOrderThread> m_thread;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_paymentHint = nullptr;
    ETProcessOrderWidgetPrepare* m_picture = nullptr;
    ETProcessOrderWidgetFormBasedPayment* m_payment = nullptr;
    ETProcessOrderWidgetBurn* m_burn = nullptr;
    ETProcessOrderWidgetShowProgress* m_progressDisplay = nullptr;
    bool m_started = false;
    bool m_cancelRequested = false;
    // The customer chose another pay method when the form failed.
    bool m_choosePayMethod = false;
    // The user declined to repeat a failed request during the run.
    bool m_errorAnswered = false;
    // Why the burn failed, when the burner could tell.
    QString m_burnFailure;
};
