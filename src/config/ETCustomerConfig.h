#pragma once

#include "ETSignOnOptions.h"
#include "ETXMLConfig.h"

#include <QList>
#include <QStringList>

// The rules of the order wizard's customer form from "customer.xml":
// required and hidden fields, the address layout, the preselected country,
// what the customer may change, and the sign-on options.
class ETCustomerConfig : public ETXMLConfig
{
public:
    static ETCustomerConfig* instance();

    // Texts of the "mustfield" children of "customer", in document order.
    QStringList mustFields() const;
    // Texts of the "suppress" children of "customer", in document order.
    QStringList suppressedFields() const;
    // One list of field keys per child of "address"; without any line the
    // default layout (salutation firstname lastname / company_name /
    // street / zip city).
    QList<QStringList> addressLines() const;
    // "countries"/"primaryCountry"; a null text when missing.
    QString primaryCountry() const;
    // "modify"/"enabled", default true: the wizard offers the address screens.
    bool modifyEnabled() const;
    // "user_data"/"logindata_editing", default true.
    bool loginDataEditing() const;
    // The "sign_on_options" element of the file as last loaded.
    ETSignOnOptions signOnOptions() const;

private:
    ETCustomerConfig();
    QStringList customerFieldTexts(const QString& nodeName) const;
};
