#include "ETOrderValue.h"

#include "ETAPMBill.h"
#include "ETCustomerAccess.h"
#include "ETItemDVD.h"
#include "ETItemPrintFun.h"
#include "ETOptimizeJobAccess.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

ETOrderValue::Customer ETOrderValue::Customer::taken()
{
    const ETCustomerAccess* access = ETCustomerAccess::instance();
    Customer customer;
    customer.shippingAddressMode = access->shippingAddressMode();
    QDomDocument scratch;
    QDomElement address = scratch.createElement(QStringLiteral("shipping_address"));
    access->writeShippingAttributes(address);
    const QDomNamedNodeMap attributes = address.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        customer.shippingAddress.append(qMakePair(attribute.nodeName(), attribute.nodeValue()));
    }
    customer.storeId = access->selectedStoreId();
    for (const char* key : {"cardtype", "otf_method", "accountowner", "bankname", "bankleitzahl", "account", "zip",
                            "city", "street"}) {
        const QString name = QLatin1String(key);
        customer.payment.insert(name, access->value(name));
    }
    for (const char* key : {"title", "salutation", "lastname", "firstname", "phone", "fax", "email", "street", "zip",
                            "city_part", "city", "state_province", "country", "company_name"}) {
        const QString name = QLatin1String(key);
        customer.fields.insert(name, access->value(name));
    }
    customer.isoCountry = access->country();
    customer.voucher = access->value(QStringLiteral("pseudo_coupon"));
    return customer;
}

std::unique_ptr<ETAPMBill> ETOrderValue::bill(const Order& order) const
{
    return std::make_unique<ETAPMBill>(order.billKeyAccount, priceKey, order.productCounts);
}

QString ETOrderValue::Line::orderText() const
{
    QStringList lines = orderTextLines;
    if (lines.isEmpty())
        return QString();
    // The job names the files its preparation made.
    if (kind == Kind::Product && job)
        lines << ETOptimizeJobAccess::instance()->orderTxt(job.get(), nullptr, nullptr, nullptr);
    return lines.join(QLatin1Char('\n'));
}

QString ETOrderValue::Line::htmlRow(int index) const
{
    return QStringLiteral("<tr><td>%1</td><td>").arg(index) + htmlCells;
}

void ETOrderValue::Line::write(QDomDocument& document, QDomNode& root, int index, ETAPMBill* bill) const
{
    if (kind != Kind::Product)
        return;
    ETItemPrintFun::writePosition(job.get(), description, document, root, amount, product, index, bill,
                                  positionOptimize, archive);
}

ETOrderValue::Show ETOrderValue::Show::of(ETItemDVD& dvd)
{
    Show show;
    for (ETImage* picture : dvd.images()) {
        show.pictures << picture;
        show.rotations << dvd.rotationOf(picture);
    }
    show.titlePicture = dvd.titlePicture();
    show.themeName = dvd.themeName();
    show.themeNumber = dvd.themeNumber();
    show.title = dvd.title();
    show.imageDuration = dvd.imageDuration();
    return show;
}
