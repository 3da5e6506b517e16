/*
 * Writes two text files from the product catalogue, the theme list and the ordering details.
 * writeLists() opens both files first, then fills them section by section, and finally flushes and
 * closes both. Order codes and theme descriptions pass through sets, which drop duplicates and
 * sort them, so the output does not depend on catalogue order there. The helpers print their own
 * warnings, and writeLists() only combines their results.
 */
#include "ETProductListDump.h"

#include "ETLogInfo.h"
#include "ETOrderingDetails.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETThemeLookup.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <set>

namespace {

const char* const kTypesFile = "produktListeTypen.txt";
const char* const kNamesFile = "produktListeNamen.txt";

bool openForWriting(QFile& file)
{
    // Truncate empties a list left by an earlier run.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return true;
    qWarning().noquote() << QStringLiteral("ETProductListDump::writeLists: %1 kann nicht geschrieben werden: %2")
                                .arg(file.fileName(), file.errorString());
    return false;
}

// Flushes and closes; false (after a warning) when a write failed.
bool finish(QFile& file, QTextStream& stream)
{
    // The stream buffers text, so a write error may show only after this flush.
    stream.flush();
    // Read before close(), which can reset the file's error; the test after it catches an error
    // raised by closing itself.
    const bool ok = stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    file.close();
    if (!ok || file.error() != QFileDevice::NoError) {
        qWarning().noquote() << QStringLiteral("ETProductListDump::writeLists: Fehler beim Schreiben von %1: %2")
                                    .arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

QString capabilityLine(const char* name, bool offered)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(name),
                                          offered ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

} // namespace

bool ETProductListDump::writeLists()
{
    QFile typesFile(QString::fromLatin1(kTypesFile));
    QFile namesFile(QString::fromLatin1(kNamesFile));
    // Both files are tried before the test, so each one that fails gets its warning. If only one
    // opens, it is left empty.
    const bool typesOpen = openForWriting(typesFile);
    const bool namesOpen = openForWriting(namesFile);
    if (!typesOpen || !namesOpen)
        return false;

    logInfo(QStringLiteral("Ausgabe aller order.txt Typen ... "));

    QTextStream types(&typesFile);
    QTextStream names(&namesFile);
    types.setEncoding(QStringConverter::Utf8);
    names.setEncoding(QStringConverter::Utf8);

    const QList<ETProductAbstract*> products = ETProductRegistry::instance()->allProducts();
    bool premium = false;
    bool poster = false;
    bool standard = false;
    for (const ETProductAbstract* product : products) {
        // The flags are gathered first so that each kind is written at most once and in a fixed
        // order, whatever the order of the products.
        const int type = product->keyAccountProductType();
        premium = premium || type == 1;
        poster = poster || type == 32;
        standard = standard || type == 128;
    }
    if (premium)
        types << "foto\n";
    if (poster)
        types << "poster\n";
    if (standard)
        types << "standardfoto\n";

    // Sorted as text, not by number: "BKQ10" comes before "BKQ6".
    std::set<QString> typeCodes;
    for (const ETProductAbstract* product : products) {
        // Names are not made distinct: two products with the same name give two lines.
        names << product->name() << '\n';
        // simplified() turns line breaks and runs of spaces into single spaces, which keeps each
        // code on one line. Products without an order type add nothing.
        const QString code = product->orderTxtValue(QStringLiteral("TYPE")).simplified();
        if (!code.isEmpty())
            typeCodes.insert(code);
    }
    for (const QString& code : typeCodes)
        types << code << '\n';

    std::set<QString> themes;
    const QList<ETThemeLookup::Theme> themeList = ETThemeLookup::instance()->themes();
    for (const ETThemeLookup::Theme& theme : themeList) {
        const QString description = theme.description.simplified();
        if (!description.isEmpty())
            themes.insert(description);
    }
    // The prefix sets themes apart from the order codes in the same file.
    for (const QString& theme : themes)
        types << "theme-" << theme << '\n';

    const ETOrderingDetails* details = ETOrderingDetails::instance();
    types << capabilityLine("canCDMailOrder", details->canCDMailOrder()) << '\n';
    types << capabilityLine("canCDPOS", details->canCDPOS()) << '\n';
    types << capabilityLine("canOnlineMailOrder", details->canOnlineMailOrder()) << '\n';
    types << capabilityLine("canOnlinePOS", details->canOnlinePOS()) << '\n';

    // Both calls run before the results are combined; joined directly with &&, a failure of the
    // first would skip flushing and checking the second.
    const bool typesWritten = finish(typesFile, types);
    const bool namesWritten = finish(namesFile, names);
    return typesWritten && namesWritten;
}
