// Precompiled header shared by every test executable (single class headers,
// so that it stays small and fast to load).
#pragma once
#ifdef __cplusplus
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWidget>
#endif
