// libFuzzer target: a cart file. The input is parsed as XML and, made a
// document of this program and format version, read into the cart over the
// program's shipped catalogue; "@PICTURES@" in the input names a folder of
// the cart folder holding a.jpg (a picture the cart keeps), so that picture
// lines are restored too. The target aborts when a restored line has no
// product, or a product of another order's type, or an amount the cart does
// not allow, or a picture other than those of that folder, or when the
// answered product type is more than one flag. The cart is emptied after
// each input.
// fuzz-library: zelkonline zelkeditor zelkcanvas zelkcore
// fuzz-packages: Qt6Xml
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETProductAbstract.h"
#include "ETVersionConfig.h"
#include "project_fuzz_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_pictures;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QDir dir(zelkfuzz::setUpProjectFuzzing(argc, argv));
    // The cart folder lies in the user's data folder: a private one here.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("daten"))));
    g_pictures = ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(QStringLiteral("bilder"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    if (!QDir().mkpath(g_pictures) || !photo.save(g_pictures + QStringLiteral("/a.jpg"), "JPEG"))
        std::abort();
    g_pictures = QFileInfo(g_pictures).canonicalFilePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bytes.replace("@PICTURES@", QFile::encodeName(g_pictures));
    QDomDocument document;
    // A document that does not parse keeps what was read before the error.
    (void)document.setContent(bytes);
    QDomElement root = document.documentElement();
    if (root.isNull())
        return 0;
    root.setAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    root.setAttribute(QStringLiteral("programversion"), QString::number(ETVersionConfig::instance()->versionAsNumber()));

    int productType = 0;
    ETOrderSaver::instance()->readCart(root, &productType);
    if (productType < 0 || (productType & (productType - 1)) != 0)
        std::abort();
    ETOrderGroup* cart = ETOrderGroup::instance();
    for (ETOrder* order : cart->orders()) {
        for (ETOrderItem* line : order->orderItems()) {
            if (!line->product() || line->product()->keyAccountProductType() != order->productType())
                std::abort();
            if (line->amount() < 1 || line->amount() > ETOrderItem::MaximumAmount)
                std::abort();
            if (auto* picture = qobject_cast<ETImage*>(line->orderableItem());
                picture && QFileInfo(picture->absoluteFilePath()).canonicalPath() != g_pictures)
                std::abort();
        }
    }
    cart->removeAll();
    // The removed lines are deleted as the event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
