#pragma once

#include "ETXMLReader.h"

#include <QDebug>
#include <QDomElement>
#include <QString>

#include <memory>
#include <vector>

class QObject;

// Reading of the calendar files of the resource folder (colour and layout
// schemas, names), which are read once per run.
class ETCalendariumResourceFile
{
public:
    // The root element of the resource file of that name (the newer copy of
    // the writable and the shipped resource folder); a null element when the
    // file cannot be read or is not well-formed, so that a half-read file
    // never yields half a list. The reading function reports either failure.
    static QDomElement readRoot(const QString& name);

    // A singleton created by whichever thread asks first belongs to the
    // program's main thread, where its users live.
    static void adoptByMainThread(QObject* object);

    // The first schema of exactly that name, or null.
    template <typename Schema>
    static Schema* findSchema(const std::vector<std::unique_ptr<Schema>>& schemas, const QString& name)
    {
        for (const auto& schema : schemas) {
            if (schema->name() == name)
                return schema.get();
        }
        return nullptr;
    }

    // Appends the schemas of a schema file: one per named "calendararea"
    // child of the root, in the order of first appearance. A repeated name
    // is read again into the schema already there (compared with the stored
    // name, so after a translation that changes it a repeat becomes a second
    // schema); a name of blanks only is dropped with a warning.
    template <typename Schema>
    static void loadSchemas(const QString& fileName, std::vector<std::unique_ptr<Schema>>& schemas)
    {
        const QDomElement root = readRoot(fileName);
        const ETXMLReader reader;
        for (QDomElement element = root.firstChildElement(QStringLiteral("calendararea")); !element.isNull();
             element = element.nextSiblingElement(QStringLiteral("calendararea"))) {
            const QString name = element.attribute(QStringLiteral("schema"));
            if (name.isEmpty())
                continue;
            if (Schema* existing = findSchema(schemas, name)) {
                existing->read(reader, element);
                continue;
            }
            auto schema = std::make_unique<Schema>();
            schema->read(reader, element);
            if (schema->name().isEmpty()) {
                qWarning().noquote() << QStringLiteral("Namenloses Schema in %1").arg(fileName);
                continue;
            }
            schemas.push_back(std::move(schema));
        }
    }
};
