// Set-up shared by the tests of the project-file entry and the older
// readers: the demo resources, a program version new enough for every
// fixture, scrambled copies of the PBF fixtures and the log's text.
#pragma once

#include "DemoResources.h"
#include "ETLogger.h"
#include "ETRequesterController.h"
#include "ETVersionConfig.h"
#include "ETXMLFileReaders.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace ProjectEntryTestSupport {

// The demo resources, program version 9.0.0 and the requester showing
// parse errors; false when a step failed.
inline bool prepare()
{
    if (DemoResources::useCopy().isEmpty())
        return false;
    ETVersionConfig::instance()->setVersion(QStringLiteral("9.0.0"));
    // Parse errors reach the user through the requester.
    ETRequesterController::connectProgramSeams();
    return true;
}

inline QString fixture(const QString& name)
{
    return ZelkTest::fixture(QStringLiteral("projectfiles/") + name);
}

// Writes the plain PBF text scrambled as the old program stored it.
inline bool writeScrambled(const QString& path, const QByteArray& plain)
{
    return ZelkTest::writeFile(path, scrambleXmlBytes(plain));
}

// The program log as text (closed first, so that its buffer is written).
inline QString logText()
{
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::instance()->path())));
}

} // namespace ProjectEntryTestSupport
