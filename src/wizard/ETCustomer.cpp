/*
 * Holds the customer's data as one in-memory map of texts and moves it between the settings store,
 * the secret store, the lab's XML and the form widgets. Construction leaves the fields blank
 * except for the newsletter consent, load fills them from the stores, and the lab's replies
 * overwrite what they contain. Forms never touch the map directly: a short-lived handler, made by
 * createHandler for one page and key, checks, loads or stores each field. Storing a form only
 * changes the record in memory, so save has to follow if the data is to last. Lab requests reach
 * the same record through the access object set up by installAccess.
 */
#include "ETCustomer.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETCountryRegistry.h"
#include "ETCustomerAccess.h"
#include "ETCustomerConfig.h"
#include "ETCustomerDescription.h"
#include "ETCustomerWidgetHandlerCheckBox.h"
#include "ETCustomerWidgetHandlerComboBox.h"
#include "ETCustomerWidgetHandlerLineEdit.h"
#include "ETCustomerWidgetHandlerValidUntil.h"
#include "ETGenericKeyAccountController.h"
#include "ETPlatformIndependent.h"
#include "ETSecretStore.h"
#include "ETStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QThread>
#include <QUrl>

#include <utility>

namespace {

// The customer record as the lab requests see it.
class ETCustomerRecordAccess : public ETCustomerAccess
{
public:
    QString value(const QString& key) const override { return ETCustomer::instance()->value(key); }
    // This is the country's id from the registry, whereas value("country") gives the display name.
    QString country() const override { return ETCustomer::instance()->country(); }
    QStringList accountFieldKeys() const override { return ETCustomerDescription::accountFieldKeys(); }
    QStringList addressLines() const override { return ETCustomer::instance()->addressLines(); }
    QStringList shippingAddressLines() const override { return ETCustomer::instance()->shippingAddressLines(); }
    int shippingAddressMode() const override { return ETCustomer::instance()->shippingMode(); }
    void writeShippingAttributes(QDomElement& element) const override
    {
        ETCustomer::instance()->writeShippingAttributes(element);
    }
    void readUserInfo(const QDomNode& content) override { ETCustomer::instance()->readUserInfo(content); }
    void readAddressInfo(const QDomNode& content) override { ETCustomer::instance()->readAddressInfo(content); }
    // The program's store list and the store chosen in the wizard.
    QStringList storeAddressLines() const override { return ETStore::selectedAddressLines(); }
    void replaceStores(const QList<Store>& stores) override
    {
        // The old stores are cleared before the new ones are appended, so an empty list leaves no
        // stores at all.
        ETStore::clearStores();
        for (const Store& store : stores)
            ETStore::appendStore(new ETStore(store.id, store.name, store.street, store.zip, store.city));
    }
    int selectedStoreId() const override { return ETStore::selectedId(); }
};

// ETAddressManager uses the same prefix for the current address and its history, so a change here
// must be made there too.
const QString StoreGroup = QStringLiteral("customer_data/");

// Never offered to the forms from the store, never written to it.
bool customerKeyStaysOutOfStore(const QString& key)
{
    return key == QLatin1String("pseudo_coupon") || key == QLatin1String("securityQ")
           || key == QLatin1String("securityA");
}

// Card and bank data: kept in memory for the run, never in the store.
bool customerKeyIsPaymentData(const QString& key)
{
    // The decision rests on the key's group in ETCustomerDescription, so a new card or bank field
    // placed in one of these groups is kept out of the store by load and save without further
    // changes.
    const int group = ETCustomerDescription::group(key);
    return group == ETCustomerDescription::CreditCard || group == ETCustomerDescription::BankAccount;
}

} // namespace

void ETCustomer::fieldNotFound(const QString& key)
{
    // Every reply of the lab lacks the same fields (each login and each key
    // account of an order reads them): each is worth one line.
    {
        // The lock covers only the look-up and the insertion, so that two threads cannot both
        // report the same key. It is released at the end of this block, before anything is logged.
        std::scoped_lock lock(m_notFoundMutex);
        if (m_notFound.contains(key))
            return;
        m_notFound.insert(key);
    }
    // The key only: the value may be a card number or a password.
    qWarning().noquote() << QStringLiteral("Feld nicht gefunden: ") + key;
}

ETCustomer* ETCustomer::instance()
{
    // The lambda runs once, under the language's guard for local statics, so no other thread can
    // get the record before it has been moved to its final thread.
    static ETCustomer* customer = [] {
        // The new object belongs to the calling thread, and QObject::moveToThread has to be called
        // from the object's own thread, so the move must happen here and cannot be left to the GUI
        // thread.
        auto* record = new ETCustomer();
        // The forms connect to its signals: it belongs to the GUI thread even
        // when a lab request of the order run asks first.
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
            record->moveToThread(app->thread());
        return record;
    }();
    return customer;
}

ETCustomer::ETCustomer()
{
    // Each known key gets an entry from the start, so the record is complete, though blank, before
    // load or a login.
    for (const QString& key : ETCustomerDescription::allKeys())
        setValue(key, QString());
    readFieldLists();
    // This has to come after the loop, which would blank the consent again.
    setValue(QStringLiteral("accept_news_letter"), newsLetterDefault());
}

QString ETCustomer::newsLetterDefault() const
{
    return ETApplicationConfig::instance()->acceptNewsLetter() ? QStringLiteral("1") : QStringLiteral("0");
}

void ETCustomer::readFieldLists()
{
    // Both lists are read together. isMandatory and isSuppressed read them again whenever the list
    // of mandatory fields is empty, so a configuration that arrives after construction is still
    // picked up.
    m_mustFields = ETCustomerConfig::instance()->mustFields();
    m_suppressedFields = ETCustomerConfig::instance()->suppressedFields();
}

QString ETCustomer::value(const QString& key) const
{
    // Keys are lower-cased here and in setValue, so "securityQ" and "securityq" name the same
    // entry. An unknown key gives an empty text.
    return m_values.value(key.toLower());
}

void ETCustomer::setValue(const QString& key, const QString& value)
{
    m_values.insert(key.toLower(), value);
}

void ETCustomer::load()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    // The first pass works on the settings store alone. A password found there is only noted, and
    // is handed to the secret store after the settings are closed.
    config->openSettings();
    // The flag is kept apart from the text because an entry can exist and still be empty.
    bool hadPlainPassword = false;
    QString plainPassword;
    const QString passwordKey = StoreGroup + QStringLiteral("password");
    for (const QString& key : ETCustomerDescription::allKeys()) {
        if (customerKeyStaysOutOfStore(key))
            continue;
        const QString storeKey = StoreGroup + key;
        if (customerKeyIsPaymentData(key)) {
            // An earlier version wrote card and bank data in clear.
            config->remove(storeKey);
            continue;
        }
        if (storeKey == passwordKey) {
            hadPlainPassword = config->contains(storeKey);
            if (hadPlainPassword) {
                plainPassword = config->stringValue(storeKey, QString());
                config->remove(storeKey);
            }
            continue;
        }
        // A key without an entry becomes empty, so load replaces what the record held instead of
        // merging with it.
        setValue(key, config->stringValue(storeKey, QString()));
    }
    config->closeSettings();

    ETSecretStore* secrets = ETSecretStore::instance();
    const QString secretName = QString::fromLatin1(ETSecretStore::CustomerPassword);
    // Once the plain entry has been removed, the next load finds none and takes the password from
    // the secret store in the other branch.
    if (hadPlainPassword) {
        if (!plainPassword.isEmpty())
            secrets->setPassword(secretName, plainPassword);
        qInfo("ETCustomer::load() moved the stored password out of the settings store");
        setValue(QStringLiteral("password"), plainPassword);
    } else {
        setValue(QStringLiteral("password"), secrets->password(secretName));
    }

    if (value(QStringLiteral("accept_news_letter")) != QLatin1String("1"))
        setValue(QStringLiteral("accept_news_letter"), newsLetterDefault());
}

void ETCustomer::save()
{
    save(ETCustomerDescription::allKeys());
}

void ETCustomer::save(const QStringList& keys)
{
    const QStringList stored = ETCustomerDescription::allKeys();
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    for (const QString& key : keys) {
        // Names the description does not know are dropped without a message. The password is
        // skipped because its place is the secret store, from which load reads it.
        if (!stored.contains(key) || key == QLatin1String("password") || customerKeyStaysOutOfStore(key)
            || customerKeyIsPaymentData(key))
            continue;
        const QString text = value(key);
        if (!text.isEmpty())
            config->setValue(StoreGroup + key, text);
    }
    config->closeSettings();
}

bool ETCustomer::isMandatory(const QString& key)
{
    if (m_mustFields.isEmpty())
        readFieldLists();
    if (m_mustFields.contains(key))
        return true;
    // A delivery address is an address: the fields a billing address must
    // have, its shipping counterpart must have too (while the shipping form
    // is in use: disabled fields count as valid).
    const QString shipping = QStringLiteral("ship");
    // "shipcountry" loses its first four characters and is mandatory if "country" is. The group
    // test keeps out keys that merely begin with "ship" but are not part of the delivery address.
    return key.startsWith(shipping) && ETCustomerDescription::group(key) == ETCustomerDescription::Shipping
        && m_mustFields.contains(key.mid(shipping.size()));
}

bool ETCustomer::isSuppressed(const QString& key)
{
    if (m_mustFields.isEmpty())
        readFieldLists();
    return m_suppressedFields.contains(key);
}

QStringList ETCustomer::salutations() const
{
    if (ETApplicationConfig::instance()->isGreatBritain())
        return {tr("Mr"), tr("Mrs"), tr("Miss"), tr("Ms"), tr("Dr"), tr("Prof"), tr("Rev"), tr("Sir"), tr("Lady")};
    QStringList list{tr("Herr"), tr("Frau"), tr("Prof.")};
    // The text is fetched once so that it can be tested: a translation that renders it as "UNUSED"
    // removes this entry from the list for its language.
    const QString doctor = tr("Dr.");
    if (doctor != QLatin1String("UNUSED"))
        list << doctor;
    list << tr("Firma");
    return list;
}

QString ETCustomer::country() const
{
    // The record stores the display name, so the id has to be looked up. A name the registry does
    // not list gives an empty id.
    return ETCountryRegistry::instance()->idOfName(value(QStringLiteral("country")));
}

QString ETCustomer::shipCountry() const
{
    return ETCountryRegistry::instance()->idOfName(value(QStringLiteral("shipcountry")));
}

QString ETCustomer::addressHtml() const
{
    QString html;
    // The configuration lists the keys line by line. A line of "zip" and "city" with 12345 and
    // Berlin becomes "12345 Berlin <br>", and a line whose fields are all empty is left out.
    for (const QStringList& line : ETCustomerConfig::instance()->addressLines()) {
        QString text;
        for (const QString& key : line) {
            // "void" adds a space even when the fields around it are empty. That makes the text
            // non-empty, so a line made up of "void" alone still produces a line break.
            if (key == QLatin1String("void")) {
                text += QLatin1Char(' ');
                continue;
            }
            const QString part = value(key);
            if (!part.isEmpty())
                text += part + QLatin1Char(' ');
        }
        if (!text.isEmpty())
            html += text + QStringLiteral("<br>");
    }
    return html;
}

QStringList ETCustomer::addressLines() const
{
    return addressLinesOf(QString());
}

QStringList ETCustomer::shippingAddressLines() const
{
    return addressLinesOf(QStringLiteral("ship"));
}

QStringList ETCustomer::addressLinesOf(const QString& prefix) const
{
    // The prefix selects the address: "city" is read as "city" for billing and as "shipcity" for
    // shipping. Trimming makes a field of blanks count as empty.
    const auto field = [this, &prefix](const char* key) { return value(prefix + QString::fromLatin1(key)).trimmed(); };
    // Empty parts are skipped before joining, so a missing title leaves no double space between
    // salutation and first name.
    const auto joined = [&field](std::initializer_list<const char*> keys) {
        QStringList parts;
        for (const char* key : keys) {
            const QString part = field(key);
            if (!part.isEmpty())
                parts << part;
        }
        return parts.join(QLatin1Char(' '));
    };
    // The address addition ("c/o ...") is part of where the post goes.
    QStringList lines{field("company_name"), joined({"salutation", "title", "firstname", "lastname"}), field("street"),
                      field("city_part"), joined({"zip", "city"}), field("country")};
    // An empty QString equals a null one, so this removes blank fields as well as joined lines
    // that had no parts.
    lines.removeAll(QString());
    return lines;
}

void ETCustomer::readUserInfo(const QDomNode& content)
{
    // Delivery fields are left out here because they come from a different part of the reply,
    // which readAddressInfo reads.
    const QStringList shipping = ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping);
    // Missing keys are collected first and reported only after the loop, when it is known whether
    // the reply held any customer data.
    QStringList missing;
    int found = 0;
    for (const QString& key : ETCustomerDescription::allKeys()) {
        if (shipping.contains(key))
            continue;
        // The lookup uses the protocol name, which may differ from the record's key. An element
        // that is present but empty counts as found and clears the field.
        const QDomElement element = content.firstChildElement(ETCustomerDescription::protocolName(key));
        if (!element.isNull()) {
            setValue(key, element.text());
            ++found;
        } else if (key != QLatin1String("password")) {
            // A lab need not send the password back: the typed one stays.
            missing << key;
        }
    }
    // A reply without any customer data is one thing to tell, not forty.
    if (found == 0) {
        qWarning("ETCustomer::readUserInfo() the reply holds no customer data; the record stays as it is");
    } else {
        for (const QString& key : std::as_const(missing))
            fieldNotFound(key);
    }
    const QDomElement loyalty = content.firstChildElement(QStringLiteral("loyalty_partner_data"));
    // Without this element the loyalty fields stay as the loop above left them.
    if (loyalty.isNull())
        return;
    const QString type = loyalty.attribute(QStringLiteral("type"));
    // The prefix has six characters, so "3083420000000001" becomes "0000000001". The type is
    // compared without regard to case, but it is stored as the lab wrote it.
    QString id = loyalty.attribute(QStringLiteral("loyalty_id"));
    // The lab sends a PAYBACK number with its card prefix.
    if (type.toLower() == QLatin1String("payback") && id.startsWith(QLatin1String("308342")))
        id = id.mid(6);
    setValue(QStringLiteral("loyalty_type"), type);
    setValue(QStringLiteral("loyalty_id"), id);
}

void ETCustomer::readAddressInfo(const QDomNode& content)
{
    const QStringList shipping = ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping);
    const QDomElement addresses = content.firstChildElement(QStringLiteral("addresses"));
    // If "addresses" is absent, the first child is null and nothing is read. With several shipping
    // entries, a later one overwrites the attributes it shares with an earlier one.
    for (QDomNode entry = addresses.firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        const QDomElement data = entry.firstChildElement(QStringLiteral("address_data"));
        // Text nodes and entries without "address_data" give a null element here; its type reads
        // as empty, so they are skipped too.
        if (data.attribute(QStringLiteral("type")) != QLatin1String("shipping"))
            continue;
        for (const QString& key : shipping) {
            const QString name = ETCustomerDescription::protocolName(key);
            // Testing for the attribute itself tells an absent one, which keeps the old value,
            // from an empty one, which clears it.
            if (data.hasAttribute(name))
                setValue(key, data.attribute(name));
            else
                fieldNotFound(key);
        }
    }
}

// QDomElement is a handle to shared data, so although it is passed by value the attributes end up
// in the caller's document.
void ETCustomer::writeShippingAttributes(QDomElement element) const
{
    for (const QString& key : ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping)) {
        const QString text = value(key);
        if (!text.isEmpty())
            element.setAttribute(ETCustomerDescription::protocolName(key), text);
    }
    // The id is written even when it is empty, which happens if the delivery country is not one
    // the registry lists.
    element.setAttribute(QStringLiteral("iso_country"), shipCountry());
}

// Picks the kind of handler for a key and binds it to the page. The caller owns the result, and
// most callers drop it after one question, so a handler is cheap to make and holds no lasting
// state of the form by itself.
std::unique_ptr<ETCustomerWidgetHandler> ETCustomer::createHandler(QWidget* page, const QString& key)
{
    if (key == QLatin1String("accept_news_letter"))
        return std::make_unique<ETCustomerWidgetHandlerCheckBox>(this, page, key, ETCustomerDescription::label(key));
    if (key == QLatin1String("salutation") || key == QLatin1String("shipsalutation"))
        return std::make_unique<ETCustomerWidgetHandlerComboBox>(this, page, key, salutations(), QString());
    ETCountryRegistry* countries = ETCountryRegistry::instance();
    // A state field is a selection only if some country lists states. Otherwise it falls through
    // to the plain line edit at the end, so the customer can still type one.
    const bool stateKey = key == QLatin1String("state_province") || key == QLatin1String("shipstate_province");
    if (key == QLatin1String("country") || key == QLatin1String("shipcountry") || (stateKey && countries->hasStates()))
        return std::make_unique<ETCustomerWidgetHandlerComboBox>(this, page, key, countries->countryNames(),
                                                                 countries->defaultCountryName());
    if (key == QLatin1String("validuntil"))
        return std::make_unique<ETCustomerWidgetHandlerValidUntil>(this, page, key);
    return std::make_unique<ETCustomerWidgetHandlerLineEdit>(this, page, key);
}

bool ETCustomer::hasWidget(QWidget* page, const QString& key)
{
    // The temporary handler lives until the end of this expression, long enough for its widget to
    // be compared with null. ETAddressManager relies on this answer to pick the address fields.
    return createHandler(page, key)->widget() != nullptr;
}

void ETCustomer::addFieldWidget(QWidget* page, const QString& key, QObject* receiver, QGridLayout* grid, int row,
                                int column, bool wide, bool markRequired)
{
    if (!page || !grid || isSuppressed(key))
        return;
    // A key without a label is shown under its own name, so the row never has an empty
    // description.
    const QString text = ETCustomerDescription::label(key);
    auto* label = new QLabel(text.isEmpty() ? key : text, page);
    // The name follows from the key: the label beside "city" is called "cityDescription".
    label->setObjectName(key + QStringLiteral("Description"));
    std::unique_ptr<ETCustomerWidgetHandler> handler = createHandler(page, key);
    // createWidget may give the handler a parent. In that case the unique_ptr has to let go below,
    // or the handler would be destroyed at the end of this method while its widget still needs it.
    QWidget* widget = handler->createWidget(receiver);
    // A handler that follows the billing country belongs to its widget now.
    if (handler->parent())
        handler.release();
    // Only line edits get the asterisk, in the third cell of the row; a selection or check box is
    // left unmarked even if it is mandatory.
    if (isMandatory(key) && markRequired && qobject_cast<QLineEdit*>(widget))
        grid->addWidget(new QLabel(tr("*"), page), row, column + 2);
    grid->addWidget(label, row, column, Qt::AlignRight);
    // With column 0 the label takes cell 0 and the field cell 1; a wide field takes cells 1 and 2.
    grid->addWidget(widget, row, column + 1, 1, wide ? 2 : 1);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ETCustomer::addWideFieldWidget(QWidget* page, const QString& key, QGridLayout* grid, int row, int firstColumn,
                                    int lastColumn)
{
    if (!page || !grid || isSuppressed(key))
        return;
    const bool newsLetter = key == QLatin1String("accept_news_letter");
    const QString url = ETApplicationConfig::instance()->acceptNewsLetterURL();
    QWidget* widget = nullptr;
    // If a newsletter address is configured, a link takes the place of the check box and no
    // handler is made for the field.
    if (newsLetter && !url.isEmpty()) {
        auto* link = new QLabel(tr("<a href=\"%1\">Anmeldung zum Newsletter</a>").arg(url), page);
        // The label is also the context object of the connection, so the connection ends when the
        // label is destroyed.
        connect(link, &QLabel::linkActivated, link,
                [](const QString& address) { ETPlatformIndependent::startBrowser(QUrl(address)); });
        widget = link;
    } else {
        std::unique_ptr<ETCustomerWidgetHandler> handler = createHandler(page, key);
        widget = handler->createWidget(nullptr);
        if (handler->parent())
            handler.release();
    }
    if (newsLetter) {
        ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
        // The generic edition shows the newsletter field only once a partner has been selected,
        // even if the application configuration offers it; other editions follow the configuration
        // alone.
        widget->setVisible(ETApplicationConfig::instance()->offerNewsLetter()
                           && (!partners->isGenericEdition() || partners->hasPartnerSelected()));
    }
    // lastColumn is included: columns 0 to 2 give a span of 3.
    grid->addWidget(widget, row, firstColumn, 1, lastColumn - firstColumn + 1);
}

void ETCustomer::addFieldMessages(QWidget* page, QGridLayout* grid, int row, int column, int columnSpan,
                                 bool tellMissing)
{
    if (!page || !grid)
        return;
    auto* messages = new QLabel(page);
    // checkFields finds the line by this name. A page without such a line is still checked, but
    // shows no messages.
    messages->setObjectName(QString::fromLatin1(FieldMessagesName));
    messages->setWordWrap(true);
    // The wish is kept on the label itself, because checkFields gets nothing but the page and
    // reads it back from there.
    messages->setProperty(TellsMissingFields, tellMissing);
    QPalette palette = messages->palette();
    palette.setColor(QPalette::WindowText, QColor(0xb0, 0, 0));
    messages->setPalette(palette);
    // The line has the same room whatever it tells, room for as many
    // messages as it shows at most: the form around it stays where it is
    // while the messages come and go as the user types, so that a click
    // lands where the user aimed.
    QSizePolicy policy = messages->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    messages->setSizePolicy(policy);
    messages->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QStringList lines;
    // The label is filled with sample lines just to be measured. They are joined with the same
    // line break that checkFields uses, so the height fits the real messages.
    for (int line = 0; line < FieldMessagesShown; ++line)
        lines << QStringLiteral("X");
    messages->setText(lines.join(QStringLiteral("<br>")));
    // The height has to be taken while the sample text is set; after clear() the size hint would
    // no longer reflect the full number of lines.
    messages->setFixedHeight(messages->sizeHint().height());
    messages->clear();
    messages->hide();
    grid->addWidget(messages, row, column, 1, columnSpan);
}

bool ETCustomer::checkFields(QWidget* page)
{
    if (!page)
        return false;
    // The loop does not stop at the first invalid field, because each field needs its colour and
    // message brought up to date.
    bool valid = true;
    QStringList messages;
    QStringList missing;
    for (const QString& key : ETCustomerDescription::allKeys()) {
        const std::unique_ptr<ETCustomerWidgetHandler> handler = createHandler(page, key);
        const bool fieldValid = handler->isValid();
        // E-mail fields are coloured even when they are optional, since a filled-in address can be
        // invalid. White is set again as soon as the field is valid.
        if (isMandatory(key) || ETCustomerWidgetHandlerLineEdit::isEmailKey(key)) {
            if (QWidget* widget = handler->widget())
                ETAppearanceConfig::setBackgroundColor(widget, fieldValid ? QColor(Qt::white) : QColor(Qt::yellow));
        }
        // The cast gives null for selections, check boxes and fields that are not on the page, so
        // none of them is named as missing. A disabled line edit is not named either.
        auto* edit = qobject_cast<QLineEdit*>(handler->widget());
        if (edit && edit->isEnabled() && edit->text().isEmpty() && isMandatory(key))
            missing << QStringLiteral("„%1“").arg(ETCustomerDescription::label(key));
        // A valid field may have something to tell too: a key it refused.
        const QString message = handler->message();
        // Two fields with the same complaint, such as a billing and a delivery field, produce the
        // message once.
        if (!message.isEmpty() && !messages.contains(message))
            messages << message;
        valid = valid && fieldValid;
    }
    if (auto* line = page->findChild<QLabel*>(QString::fromLatin1(FieldMessagesName))) {
        // The list of missing fields goes to the front, so it is among the messages shown and
        // takes up one of their places.
        if (!missing.isEmpty() && line->property(TellsMissingFields).toBool())
            messages.prepend(tr("Bitte füllen Sie noch aus: %1.").arg(missing.join(QStringLiteral(", "))));
        // As many as the line has room for; the next shows once one of
        // these is mended.
        line->setToolTip(messages.size() > FieldMessagesShown ? messages.join(QLatin1Char('\n')) : QString());
        // mid() returns what there is if fewer messages exist. When some are cut off, the tool tip
        // set above carries the complete list.
        line->setText(messages.mid(0, FieldMessagesShown).join(QStringLiteral("<br>")));
        line->setVisible(!messages.isEmpty());
    }
    return valid;
}

bool ETCustomer::fieldsUnchanged(QWidget* page)
{
    if (!page)
        return false;
    // One changed field settles the answer, so the loop ends there. A null page counts as changed.
    for (const QString& key : ETCustomerDescription::allKeys()) {
        if (!createHandler(page, key)->isUnchanged())
            return false;
    }
    return true;
}

void ETCustomer::storeFields(QWidget* page)
{
    // The values go through the handlers into the record in memory; this method does not call
    // save.
    for (const QString& key : ETCustomerDescription::allKeys())
        createHandler(page, key)->storeToCustomer();
}

void ETCustomer::loadFields(QWidget* page)
{
    for (const QString& key : ETCustomerDescription::allKeys()) {
        const std::unique_ptr<ETCustomerWidgetHandler> handler = createHandler(page, key);
        // Keys the page has no widget for are skipped, so a form may show any part of the record.
        if (handler->widget())
            handler->loadFromCustomer();
    }
}

void ETCustomer::installAccess()
{
    // The object is static because install receives its address and requests use it later. It
    // holds no data of its own and asks ETCustomer::instance() at each call, so it cannot become
    // outdated.
    static ETCustomerRecordAccess access;
    ETCustomerAccess::install(&access);
}
