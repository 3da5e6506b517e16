#pragma once

#include "ETXMLConfig.h"

#include <QDateTime>

// The program's version and build information from "version.xml"; program
// start can replace the version ("-V").
class ETVersionConfig : public ETXMLConfig
{
public:
    static ETVersionConfig* instance();

    // Replaces the version of the file; an empty text removes the override.
    void setVersion(const QString& version);
    // The override when set, else "version"/"number" (default "1.0.0").
    QString version() const;
    // Every dot-separated part folded in: value * 1000 + part (2.7.1 gives
    // 2007001); a part that is not a number counts as 0.
    int versionAsNumber() const;
    // Parts shorter than three characters padded to two digits (2.7.1 gives
    // "02.07.01"): the folder of the per-user writable resources.
    QString versionDirectoryName() const;
    // "build"/"date" as ISO 8601; the current time when the attribute is
    // empty or missing, an invalid value when it is not ISO 8601.
    QDateTime buildDate() const;
    // buildDate as "yyyyMMddhhmmss"; empty for an invalid date.
    QString buildDateString() const;
    QString distributionChannel() const;
    QString softwareSource() const;

private:
    ETVersionConfig();

    QString m_versionOverride;
};
