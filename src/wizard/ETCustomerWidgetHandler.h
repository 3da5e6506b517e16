#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ETCustomer;
class QWidget;

// Binds one entry field of a customer form to one field key of the customer
// record: builds the widget in the form's page, validates its input and
// moves values between widget and record. The handler does not hold its
// widget: it finds it among the page's descendants by the object name
// key + "Edit" (depth-first, children in order), so any number of handlers
// may serve one field; the record's form operations make one per use.
class ETCustomerWidgetHandler : public QObject
{
    Q_OBJECT

public:
    ETCustomerWidgetHandler(ETCustomer* customer, QWidget* page, const QString& key);
    ~ETCustomerWidgetHandler() override;

    // Builds the widget in the page; the receiver (may be null) gets the
    // widget's changes for the form's integrity check.
    virtual QWidget* createWidget(QObject* receiver) = 0;
    // Sets the record's value to value() when the widget exists.
    virtual void storeToCustomer();
    // Shows the record's value in the widget.
    virtual void loadFromCustomer() = 0;
    virtual bool isValid() = 0;
    // The widget's value as the record keeps it.
    virtual QString value() = 0;
    // What the user is told about input that isValid() refuses for its form
    // (an e-mail address that is none, a password unlike its confirmation),
    // or about a key the field refused; empty when there is nothing to
    // tell, also for a field left empty.
    virtual QString message();

    QString key() const { return m_key; }
    QWidget* page() const { return m_page; }
    // The entry widget, null when the page has none.
    QWidget* widget() const;
    QString customerValue() const;
    // True without widget; else whether widget and record hold the same
    // text (a null and an empty text alike).
    bool isUnchanged();
    // "state_province" or "shipstate_province".
    bool isStateField() const;

    // The first descendant of the parent (depth-first, children in order)
    // with that object name; null when none.
    static QWidget* findField(QWidget* parent, const QString& name);

signals:
    void countryChanged(const QString& country);

public slots:
    // Follows the chosen billing country; nothing here.
    virtual void setRegExpForCountry(const QString& country);

protected:
    ETCustomer* customer() const { return m_customer; }

private:
    ETCustomer* m_customer;
    QPointer<QWidget> m_page;
    QString m_key;
};
