// Set-up shared by the tests of the prints mode: private resource folders
// with the premium-print, poster and standard-print catalogue of the
// fixtures (each group an 89 × 127 and a 131 × 131 format), the
// "default.xml" variants, small generated photos and the page's widgets.
#pragma once

#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationConfig.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace FotoModeTest {

// Article ids of the fixtures' catalogue.
enum Article {
    Premium9x13 = 1089,
    Premium13x13 = 1131,
    Poster9x13 = 3289,
    Poster13x13 = 3231,
    Standard9x13 = 8089,
    Standard13x13 = 8131
};

// Private resource and writable folders holding the prints catalogue and the
// standard "default.xml"; the resource folder, empty when a step failed.
inline QString setUpResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("modes/prints")), resources)
        || !ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    return resources;
}

// Puts the "default.xml" variant of the name in place and reads it again.
inline bool useDefaults(const QString& resources, const QString& variant)
{
    const QString target = resources + QStringLiteral("/default.xml");
    QFile::remove(target);
    if (!QFile::copy(ZelkTest::fixture(QStringLiteral("modes/defaults/%1.xml").arg(variant)), target))
        return false;
    ETApplicationConfig::instance()->setFileName(QStringLiteral("default.xml"));
    return true;
}

inline ETOrder* order(int group)
{
    return ETOrderGroup::instance()->findOrderForProductType(group);
}

inline ETProductAbstract* article(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// A 40 × 30 JPEG photo in the folder; its path, empty when it could not be
// written.
inline QString writePhoto(const QString& folder, const QString& name, const QColor& colour = Qt::darkCyan)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).absoluteFilePath(name);
    return image.save(path) ? path : QString();
}

// The page's button showing the text; null when there is none.
using ZelkTest::buttonWithText;

} // namespace FotoModeTest
