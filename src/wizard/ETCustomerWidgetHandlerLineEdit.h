#pragma once

#include "ETCustomerWidgetHandler.h"

// A customer field entered as one line of text: the field table gives its
// width, its maximum length and the pattern its input must match as a whole
// (characters that cannot lead to a match are refused). The postal code
// follows the billing country: its pattern becomes the country's, and a
// country without one (or with one that is no valid expression) disables and
// empties it. The delivery postal code follows the delivery country in the
// same way, except that its page alone enables it (it stays off while the
// parcel goes to the billing address); a delivery country without a pattern
// takes any postal code. Password fields echo dots; a mandatory password must equal its
// confirmation. An e-mail field takes an address of the form name@domain
// or, when it is not mandatory, nothing. A key the field refuses (a letter
// in a postal code or a phone number, a character past its length), and an
// entry the pattern does not yet accept, are explained in the form's
// message line: the field says what it takes.
class ETCustomerWidgetHandlerLineEdit : public ETCustomerWidgetHandler
{
    Q_OBJECT

public:
    using ETCustomerWidgetHandler::ETCustomerWidgetHandler;

    QWidget* createWidget(QObject* receiver) override;
    void loadFromCustomer() override;
    bool isValid() override;
    QString value() override;
    QString message() override;

    // The fields that hold an e-mail address ("email", "contact_email").
    static bool isEmailKey(const QString& key);
    // A text of the form name@domain.tld, without blanks.
    static bool isEmailAddress(const QString& text);
    // What a field of the key with the pattern takes, for the user ("Die
    // Postleitzahl in Deutschland hat 5 Ziffern."); the country is the one
    // the postal code follows.
    static QString inputRule(const QString& key, const QString& pattern, const QString& country);

public slots:
    void setRegExpForCountry(const QString& country) override;

private:
    // The country the form's postal code follows: the one its country box
    // shows, else the default one.
    QString formCountry() const;
};
