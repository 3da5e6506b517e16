// Precompiled header shared by every test executable.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtXml>
#include <QtTest>
#endif
