#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class ETCustomerWidgetHandler;
class QGridLayout;
class QWidget;

// The customer record of the running program: the e-mail address, password,
// billing and shipping address, payment data, newsletter consent and
// loyalty data the order wizard collects and the lab requests carry, one
// text per field key of the customer field table (looked up lower-cased, so
// callers may write a key in any case). Part of it is kept in the settings
// store between runs ("customer_data/<key>"); the card and bank fields and
// the password never are: the card and bank data live in memory for one run,
// and a password an earlier version left in the store moves into the secret
// store. The record reads the user's data from lab replies, writes the
// shipping address into the order declaration, and offers the form
// operations through which the wizard's screens build, check, fill and read
// their entry widgets. The lab requests reach it, and the store list with
// the store chosen for pick-up (ETStore), through the cart's customer access.
class ETCustomer : public QObject
{
    Q_OBJECT

public:
    // The object name of a form's message line (addFieldMessages()).
    static constexpr const char* FieldMessagesName = "customerFieldMessages";
    // The most messages the line shows at once (its room).
    static constexpr int FieldMessagesShown = 3;

    // The process-wide record, created on first use and never destroyed.
    static ETCustomer* instance();

    // A record with every field empty and the newsletter consent at its
    // configured default (the program uses instance()).
    ETCustomer();

    // The field's value, empty when unset.
    QString value(const QString& key) const;
    // In memory only.
    void setValue(const QString& key, const QString& value);

    // Reads the settings store: every field but the coupon code, the
    // security question and answer, the card and the bank fields (these keep
    // their values in memory; stored ones of an earlier version are removed).
    // A plain stored password moves into the secret store.
    void load();
    // Writes every non-empty field but the password, the coupon code, the
    // security question and answer, the card and the bank fields. An empty
    // field writes nothing, so the stored value stays.
    void save();
    // The same for the given fields only.
    void save(const QStringList& keys);

    // 0 deliver to the billing address, 1 a shipping address was entered or
    // changed, 2 a shown shipping address was left as it was.
    int shippingMode() const { return m_shippingMode; }
    void setShippingMode(int mode) { m_shippingMode = mode; }

    // Membership in customer.xml's must and suppress lists (exact keys); a
    // shipping field is mandatory also when its billing field is.
    bool isMandatory(const QString& key);
    bool isSuppressed(const QString& key);

    QStringList salutations() const;
    // The id of the ordering details' country named by "country"
    // ("shipcountry"); empty when none matches.
    QString country() const;
    QString shipCountry() const;
    // The billing address as rich text, one "<br>"-ended line per address
    // line of the customer configuration; empty lines left out.
    QString addressHtml() const;
    // The billing address, line by line: company, name (salutation, title,
    // first and last name), street, zip and city, country; empty lines left
    // out.
    QStringList addressLines() const;
    // The shipping address of the shipping fields, in the same lines.
    QStringList shippingAddressLines() const;

    // Fills every field but the shipping ones from the content of a
    // "userinfo" reply, by protocol name; a missing element keeps the value
    // and warns "Feld nicht gefunden: <key>" (once a key for the record:
    // every reply of a lab lacks the same ones).
    void readUserInfo(const QDomNode& content);
    // Fills the shipping fields from the shipping entries of an
    // "addressinfo" reply's content; a later entry wins.
    void readAddressInfo(const QDomNode& content);
    // The non-empty shipping fields as attributes by protocol name, and
    // "iso_country" with the shipping country's id.
    void writeShippingAttributes(QDomElement element) const;

    // Form operations over a page holding entry widgets named key + "Edit".
    std::unique_ptr<ETCustomerWidgetHandler> createHandler(QWidget* page, const QString& key);
    bool hasWidget(QWidget* page, const QString& key);
    // The key's label at (row, column), right-aligned, and its widget at
    // column + 1 (two columns when wide); "*" at column + 2 for a mandatory
    // line edit when markRequired. Nothing for a suppressed key.
    void addFieldWidget(QWidget* page, const QString& key, QObject* receiver, QGridLayout* grid, int row, int column,
                        bool wide, bool markRequired);
    // The key's widget alone across the columns (the newsletter consent).
    void addWideFieldWidget(QWidget* page, const QString& key, QGridLayout* grid, int row, int firstColumn,
                            int lastColumn);
    // The line under a form that tells what is wrong with its fields (hidden
    // while nothing is), at (row, column) across columnSpan columns; with
    // tellMissing it also names the mandatory fields still empty (for a form
    // whose introduction does not say what its stars mean).
    void addFieldMessages(QWidget* page, QGridLayout* grid, int row, int column, int columnSpan,
                          bool tellMissing = false);
    // Whether every field's input is acceptable; mandatory fields (and
    // e-mail fields) turn yellow while invalid and white when valid, and the
    // form's message line says what is wrong.
    bool checkFields(QWidget* page);
    bool fieldsUnchanged(QWidget* page);
    void storeFields(QWidget* page);
    void loadFields(QWidget* page);

    // Makes the record the lab requests read.
    static void installAccess();

signals:
    // Emitted by the country and card-type boxes of the forms; the delivery
    // country's box tells its own, which only the delivery postal code
    // follows.
    void countryChanged(const QString& countryName);
    void shipCountryChanged(const QString& countryName);
    void creditcardChanged(const QString& cc);

private:
    // The property of the message line set by tellMissing.
    static constexpr const char* TellsMissingFields = "customerTellsMissingFields";

    void readFieldLists();
    // The address lines of the billing fields, or of the fields whose keys
    // begin with the prefix ("ship").
    QStringList addressLinesOf(const QString& prefix) const;
    QString newsLetterDefault() const;
    // Warns "Feld nicht gefunden: <key>" unless it did for the key before.
    void fieldNotFound(const QString& key);

    QHash<QString, QString> m_values;
    // The keys warned about; a reply may be read on the order's thread.
    std::mutex m_notFoundMutex;
    QSet<QString> m_notFound;
    int m_shippingMode = 0;
    QStringList m_mustFields;
    QStringList m_suppressedFields;
};
